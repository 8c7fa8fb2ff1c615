#include "ProcSupport.h"
#include "TestSupport.h"
#include "Workstations.h"

namespace {
class StaffWorkstations : public BusinessDbTest {};

// The editor's parameters of a new staff member with the given login ID.
ProcArgs newStaff(const QString &name, const QString &loginId)
{
    QVector<DbParam> v;
    const auto add = [&v](const char *n, const QVariant &value) {
        v << DbParam{QString::fromLatin1(n), DbType::VarChar, ParamDir::Input, 0, value};
    };
    add("@AdminNm", name);
    add("@JuminNo", {});
    add("@LoginID", loginId);
    add("@Passwd", QStringLiteral("secret1"));
    add("@Approve", QStringLiteral("1"));
    add("@UseType", QStringLiteral("0"));
    for (const char *n : {"@Buseo", "@Jikwi", "@TelNo", "@HPhoneNo", "@ZipCode", "@Address1", "@Address2", "@MailAddr",
                          "@Remark", "@AgentID"})
        add(n, {});
    return ProcArgs(v);
}
} // namespace

// Two workstations checked the same free login ID and save at once.
TEST_P(StaffWorkstations, OneLoginIdSavedAtOnceIsTakenOnceTheOthersGetTheMessage)
{
    // Few rounds: every save hashes a password, which takes its time.
    constexpr int kRounds = 2;
    const Workstations::Race race = Workstations::race(db->target(), 2, kRounds, [](Workstations::Context &w) {
        ProcArgs a = newStaff(QStringLiteral("직원%1").arg(w.index), QStringLiteral("same%1").arg(w.round));
        CallProcedure(w.session, QStringLiteral("sI_Admin"), a);
    });
    Workstations::expectOneSavedPerRound(
        race, 2, kRounds, QStringLiteral("중복 ID : 이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StaffWorkstations, testing::ValuesIn(TestEngines()), EngineParamName);

// Both workstations loaded one staff record and save it at the same moment.
TEST_P(StaffWorkstations, TwoSavesOfOneLoadedStaffRecordAtOnceTheLaterIsToldItChanged)
{
    constexpr int kRounds = 6;
    QString id;
    db->run([&](DbSession &s) {
        ProcArgs a = newStaff(QStringLiteral("직원"), QStringLiteral("shared"));
        DbTransaction tx(s);
        CallProcedure(s, QStringLiteral("sI_Admin"), a);
        tx.commit();
        id = a.text(QStringLiteral("@AdminID"));
    });
    const Workstations::Race race = Workstations::saveLoadedAtOnce(
        db->target(), kRounds, QStringLiteral("sGet_Admin"), id, [&](Workstations::Context &w, const QVariant &version) {
            ProcArgs a = newStaff(QStringLiteral("직원%1-%2").arg(w.round).arg(w.index), QStringLiteral("shared"));
            a.setOutput(QStringLiteral("@AdminID"), id);
            a.setOutput(QStringLiteral("@ROW_VERSION"), version);
            a.setOutput(QStringLiteral("@Passwd"), QVariant()); // an empty box keeps the password
            CallProcedure(w.session, QStringLiteral("sU_Admin"), a);
        });
    Workstations::expectOneSavedPerRound(race, 2, kRounds, kRowChangedText);
}
