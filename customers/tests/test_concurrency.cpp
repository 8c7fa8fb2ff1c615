/*
 * Races several database sessions that save companies through sI_Company at the same moment. It
 * checks that a registration number is stored once per round, whether it is typed with dashes or
 * without, and that companies without a number never collide. newCompany builds the editor's
 * parameter list. Workstations::race runs the callback on every workstation in every round, and
 * expectOneSavedPerRound then judges the outcome.
 */
#include "CustomersTest.h"
#include "Workstations.h"

namespace {
// Reuses the customer fixture, so each engine from TestEngines starts with the business catalog
// and the two staff rows.
class CompanyWorkstations : public CustomersTest {};

// The company editor's parameters of a new company.
ProcArgs newCompany(const QString &name, const QString &regNo)
{
    // Every parameter is a VarChar input with size 0. The four filled values come first and every
    // other field follows as null.
    QVector<DbParam> v;
    const auto add = [&v](const char *n, const QVariant &value) {
        v << DbParam{QString::fromLatin1(n), DbType::VarChar, ParamDir::Input, 0, value};
    };
    add("@CorpNm", name);
    add("@CorpStatus", QStringLiteral("1"));
    add("@CorpType", QStringLiteral("B8002"));
    add("@OwnRegNo", regNo);
    // The remaining editor fields go as null variants, so only the name, status, kind and number
    // vary between workstations.
    for (const char *n : {"@AgentID", "@RepreNm", "@TelNo1", "@TelNo2", "@HPhoneNo", "@FaxNo", "@UpTae", "@JongMok",
                          "@ZipCode", "@Address1", "@Address2", "@EMail", "@HomePage", "@BankCd", "@AccountNo",
                          "@DepJuminNo", "@Depositer", "@PayDay", "@PayRemark", "@UserFiled1", "@UserFiled2",
                          "@UserFiled3", "@UserFiled4", "@Remark", "@AdminID"})
        add(n, {});
    return ProcArgs(v);
}
} // namespace

// Two workstations found the registration number free and save at once, one
// typed with dashes, the other without.
TEST_P(CompanyWorkstations, OneRegistrationNumberSavedAtOnceIsStoredOnceTheOthersGetTheMessage)
{
    constexpr int kRounds = 5;
    // The shared connection is closed while the workstations race on their own sessions, and it is
    // reopened after the race.
    DbClose();
    const Workstations::Race race = Workstations::race(db->target(), 3, kRounds, [](Workstations::Context &w) {
        // Each round gets its own number: round 0 gives 2148610000. Odd-indexed workstations send
        // the bare digits and even ones send 214-86-10000, so the duplicate check has to compare
        // digits only.
        const QString digits = QStringLiteral("21486%1").arg(10000 + w.round);
        const QString regNo = w.index % 2 ? digits : digits.left(3) + u'-' + digits.mid(3, 2) + u'-' + digits.mid(5);
        ProcArgs a = newCompany(QStringLiteral("거래처%1").arg(w.index), regNo);
        CallProcedure(w.session, QStringLiteral("sI_Company"), a);
    });
    // In every round exactly one of the three saves must succeed, and the other two must fail with
    // the duplicate-number message.
    Workstations::expectOneSavedPerRound(race, 3, kRounds,
                                         QString::fromUtf8("거래처 등록 : 이미 등록된 사업자번호입니다.. 확인하여 주십시오.!"));
    // Companies without a number are no twins.
    ASSERT_TRUE(DbOpen());
    // Both companies with an empty number must save, so the duplicate rule skips empty numbers.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a = newCompany(QStringLiteral("무번호%1").arg(i), QString());
            CallProcedure(s, QStringLiteral("sI_Company"), a);
        }));
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyWorkstations, testing::ValuesIn(TestEngines()), EngineParamName);
