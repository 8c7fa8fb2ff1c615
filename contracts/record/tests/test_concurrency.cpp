#include "ContractProcedures.h"
#include "ContractsTest.h"
#include "ProcSupport.h"
#include "Workstations.h"


namespace {
using namespace ContractArgs;

class ContractWorkstations : public ContractsTest {
protected:
    QString newCustomer()
    {
        ProcArgs out;
        EXPECT_TRUE(callNamed(QStringLiteral("sI_WCONTRACT__CUSTOMER"), customerParams(N, u8("김민준")), &out));
        return out.text(QStringLiteral("@CUSTID"));
    }
    QString newContract(const QString &custId)
    {
        QString id;
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(contractParams(custId));
            id = CallProcedure(s, QStringLiteral("sI_WContract_MST"), a).Text(QStringLiteral("CONTRACTID"));
        }));
        return id;
    }
};
} // namespace

// Both workstations renew the same running contract: the end of the old
// contract and the renewed contract in one transaction, as the dialog's
// save (the end first here: the renewed contract's new key would otherwise
// queue the two saves before either read the old one).
TEST_P(ContractWorkstations, OneContractRenewedTwiceAtOnceIsRenewedOnce)
{
    constexpr int kRounds = 12;
    const QString cust = newCustomer();
    QStringList ids;
    for (int i = 0; i < kRounds; ++i)
        ids << newContract(cust);
    DbClose();
    const Workstations::Race race = Workstations::race(db->target(), 2, kRounds, [&](Workstations::Context &w) {
        ProcArgs end(QVector<DbParam>{p(QStringLiteral("@ContractID"), ids[w.round]),
                                      p(QStringLiteral("@CON_STATUS"), u8("2")),
                                      p(QStringLiteral("@AdminID"), u8("A000000001"))});
        CallProcedure(w.session, QStringLiteral("sU_WContract_MST_EXTENSION"), end);
        ProcArgs renewal(contractParams(cust, {{QStringLiteral("@CON_S_DATE"), u8("2025-03-04")}}));
        CallProcedure(w.session, QStringLiteral("sI_WContract_MST"), renewal);
    });
    Workstations::expectOneSavedPerRound(race, 2, kRounds, kRenewRunningOnlyText);
    ASSERT_TRUE(DbOpen());
    // Each old contract ended once, with one renewal beside it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM WContract_MST WHERE CON_STATUS = '2'")).toInt(), kRounds);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM WContract_MST")).toInt(), 2 * kRounds);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RContract_Log")).toInt(), kRounds);
}

// Both workstations loaded the contract, then save it at the same moment:
// the later save does not silently undo the earlier one.
TEST_P(ContractWorkstations, TwoSavesOfOneLoadedContractAtOnceTheLaterIsToldItChanged)
{
    constexpr int kRounds = 8;
    const QString cust = newCustomer();
    const QString id = newContract(cust);
    DbClose();
    const Workstations::Race race = Workstations::saveLoadedAtOnce(
        db->target(), kRounds, QStringLiteral("sGet_WContract_MST"), id,
        [&](Workstations::Context &w, const QVariant &version) {
            QVector<DbParam> v = contractParams(
                cust, {{QStringLiteral("@REMARK3"), QStringLiteral("round %1 by %2").arg(w.round).arg(w.index)}});
            v << p(QStringLiteral("@CONTRACTID"), id)
              << DbParam{QStringLiteral("@ROW_VERSION"), DbType::Integer, ParamDir::Input, 0, version};
            ProcArgs save(v);
            CallProcedure(w.session, QStringLiteral("sU_WContract_MST"), save);
        });
    Workstations::expectOneSavedPerRound(race, 2, kRounds, kRowChangedText);
}

INSTANTIATE_TEST_SUITE_P(Engines, ContractWorkstations, testing::ValuesIn(TestEngines()), EngineParamName);
