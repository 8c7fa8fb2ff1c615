#include "ContractSearchIndex.h"
#include "PaymentsTest.h"
#include "TaxStore.h"
#include "Workstations.h"

#include <QSet>

namespace {
using namespace ContractArgs;

// Payments saved on a contract while other workstations change its status.
class PaymentWorkstations : public PaymentsTest {
protected:
    static void savePayment(DbSession &s, const QString &contract, const char *status, qint64 amount)
    {
        ProcArgs a(QVector<DbParam>{
            p(QStringLiteral("@CONTRACTID"), contract),
            DbParam{QStringLiteral("@PAYMENT_SEQ"), DbType::Integer, ParamDir::InputOutput, 0, {}},
            p(QStringLiteral("@PAIDMONTH"), u8("2026-11")), p(QStringLiteral("@PAID_DATE"), u8("2026-11-05")),
            p(QStringLiteral("@PAID_STATUS"), QString::fromLatin1(status)), p(QStringLiteral("@PAY_TYPE"), u8("01")),
            p(QStringLiteral("@PAID_TYPE"), u8("1")), p(QStringLiteral("@PAID_AMT"), amount), p(QStringLiteral("@REMARK"), N),
            p(QStringLiteral("@REG_ADMIN"), u8("A000000001")),
            DbParam{QStringLiteral("@runflag"), DbType::VarChar, ParamDir::Output, 1, {}},
            DbParam{QStringLiteral("@retVal"), DbType::VarChar, ParamDir::Output, 200, {}}});
        DbTransaction tx(s);
        CallProcedure(s, QStringLiteral("sI_Payment"), a);
        tx.commit();
        if (a.text(QStringLiteral("@runflag")) != QLatin1String("T"))
            throw DbException(DbErr::Raised, a.text(QStringLiteral("@retVal")));
    }
    // The contract dialog's save of a contract with another status.
    static void saveStatus(DbSession &s, const QString &contract, const QString &customer, const char *status)
    {
        QVector<DbParam> v = contractParams(customer, {{QStringLiteral("@CON_STATUS"), QString::fromLatin1(status)}});
        v.prepend(p(QStringLiteral("@CONTRACTID"), contract));
        ProcArgs a(v);
        DbTransaction tx(s);
        CallProcedure(s, QStringLiteral("sU_WContract_MST"), a);
        tx.commit();
    }
    static qint64 checkCounts()
    {
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sU_WContract_MST_CNT_Check"), {}));
        return DbRecordset.Value(0).toLongLong();
    }
};
} // namespace

TEST_P(PaymentWorkstations, KeptContractCountsStayExactWhilePaymentsAndStatusesChangeAtOnce)
{
    constexpr int kRounds = 30;
    const QStringList contracts{QStringLiteral("W000000000001"), QStringLiteral("W000000000002"),
                                QStringLiteral("W000000000003")};
    const QStringList customers{QStringLiteral("C000000000001"), QStringLiteral("C000000000002"),
                                QStringLiteral("C000000000003")};
    DbClose();
    const QStringList failures = Workstations::run(db->target(), 4, [&](Workstations::Context &w) {
        for (int round = 0; round < kRounds; ++round) {
            const int c = round % 3;
            w.sync();
            if (w.index < 2)
                savePayment(w.session, contracts[c], (round + w.index) % 2 ? "1" : "0", 1000 * (round + 1));
            else
                saveStatus(w.session, contracts[c], customers[c], (round / 3 + w.index) % 2 ? "1" : "2");
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Payment WHERE PAIDMONTH = '2026-11'")).toInt(), 2 * kRounds);
    EXPECT_EQ(checkCounts(), 0) << "kept counts differ from a recount";

    // A kept row gone wrong (written past the triggers) is found and repaired.
    exec(QStringLiteral("UPDATE WContract_MST_CNT SET PAID_AMT = PAID_AMT + 1 WHERE CNT > 0"));
    const qint64 wrong = scalar(QStringLiteral("SELECT count(*) FROM WContract_MST_CNT WHERE CNT > 0")).toLongLong();
    EXPECT_EQ(checkCounts(), wrong);
    EXPECT_EQ(checkCounts(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PaymentWorkstations, testing::ValuesIn(TestEngines()), EngineParamName);

namespace {
// One save of each table with generated keys, as its editor sends it; each
// gives the key it was given ("table key").
QString saveCustomer(DbSession &s, const QString &name)
{
    QVector<DbParam> v{p(QStringLiteral("@CUSTNM"), name), p(QStringLiteral("@HTELNO"), QStringLiteral("010-1234-5678")),
                       p(QStringLiteral("@REG_ADMIN"), u8("A000000001"))};
    for (const char *n : {"@CUST_STATUS", "@CUST_TYPE", "@CUST_LEVEL", "@TELNO", "@TARGET_NM", "@TARGET_NO1",
                          "@TARGET_NO2", "@ZIPCODE", "@ADDRESS1", "@ADDRESS2", "@EMAIL", "@CAR_TYPE_ID", "@CAR_NO",
                          "@REV_SMS", "@REV_EMAIL", "@REMARK"})
        v << p(QString::fromLatin1(n), N);
    v << DbParam{QStringLiteral("@CUSTID"), DbType::VarChar, ParamDir::Output, 0, {}};
    ProcArgs a(v);
    CallProcedure(s, QStringLiteral("sI_Customer"), a);
    return QStringLiteral("Customer ") + a.text(QStringLiteral("@CUSTID"));
}

QString saveContract(DbSession &s, const QString &customer)
{
    ProcArgs a(contractParams(customer));
    return QStringLiteral("WContract_MST ")
           + CallProcedure(s, QStringLiteral("sI_WContract_MST"), a).Text(QStringLiteral("CONTRACTID"));
}

// The @runflag/@retVal answer of a save: its failure as an exception.
void requireRunFlag(const ProcArgs &a)
{
    if (a.text(QStringLiteral("@runflag")) != QLatin1String("T"))
        throw DbException(DbErr::Raised, a.text(QStringLiteral("@retVal")));
}

QString saveWash(DbSession &s, const QString &contract)
{
    ProcArgs a(QVector<DbParam>{p(QStringLiteral("@ContractID"), contract), p(QStringLiteral("@WASH_SEQ"), N),
                                p(QStringLiteral("@WASH_DATE"), u8("2026-11-05")), p(QStringLiteral("@WASH_STATUS"), u8("0")),
                                p(QStringLiteral("@WASH_TYPE"), u8("0")), p(QStringLiteral("@REMARK"), N),
                                p(QStringLiteral("@REG_ADMIN"), u8("A000000001"))});
    const Recordset r = CallProcedure(s, QStringLiteral("sI_WContract_WASH"), a);
    requireRunFlag(a);
    return QStringLiteral("WContract_SUB %1/%2").arg(r.Text(0), r.Text(1));
}

QString savePaymentOf(DbSession &s, const QString &contract, qint64 amount)
{
    ProcArgs a(QVector<DbParam>{
        p(QStringLiteral("@CONTRACTID"), contract),
        DbParam{QStringLiteral("@PAYMENT_SEQ"), DbType::Integer, ParamDir::InputOutput, 0, {}},
        p(QStringLiteral("@PAIDMONTH"), u8("2026-11")), p(QStringLiteral("@PAID_DATE"), u8("2026-11-05")),
        p(QStringLiteral("@PAID_STATUS"), amount % 2 ? u8("1") : u8("0")), p(QStringLiteral("@PAY_TYPE"), u8("01")),
        p(QStringLiteral("@PAID_TYPE"), u8("1")), p(QStringLiteral("@PAID_AMT"), amount), p(QStringLiteral("@REMARK"), N),
        p(QStringLiteral("@REG_ADMIN"), u8("A000000001"))});
    CallProcedure(s, QStringLiteral("sI_Payment"), a);
    requireRunFlag(a);
    return QStringLiteral("Payment %1/%2").arg(contract, a.text(QStringLiteral("@PAYMENT_SEQ")));
}

QString saveTaxInvoice(DbSession &s, const QString &customer, int worker, int n)
{
    TaxInvoice inv;
    inv.ownRegNo = QStringLiteral("123-45-67890");
    inv.custCd = customer;
    inv.self = {QStringLiteral("123-45-67890"), u8("데모 세차"), u8("김세차"), u8("서울"), u8("서비스"), u8("세차")};
    inv.target = {QStringLiteral("214-86-12345"), u8("상대"), u8("박대표"), u8("부산"), u8("도소매"), QString()};
    inv.bookNo = QStringLiteral("2026%1").arg(worker, 4, 10, QLatin1Char('0'));
    inv.indexNo = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
    inv.makeDt = QStringLiteral("2026-11-05");
    inv.items = {TaxItem{QStringLiteral("2026-11-05"), u8("세차"), QString(), 1, 10000, 10000, 1000, QString()}};
    inv.putAmt = 10000;
    inv.putVatAmt = 1000;
    inv.putTAmt = 11000;
    return QStringLiteral("TaxMst %1").arg(SaveTaxInvoice(s, inv, 0, QString(), QStringLiteral("A000000001")));
}

QString saveScheduleEntry(DbSession &s, const QString &subject)
{
    ProcArgs a(QVector<DbParam>{p(QStringLiteral("@MonthDt"), u8("2026-11-05")), p(QStringLiteral("@MonthTime"), u8("09:30")),
                                p(QStringLiteral("@MLoop"), u8("0")), p(QStringLiteral("@EMonthDt"), N),
                                p(QStringLiteral("@SubJect"), subject), p(QStringLiteral("@MContent"), N),
                                p(QStringLiteral("@MResult"), N), p(QStringLiteral("@MonthType"), u8("0")),
                                p(QStringLiteral("@KnewType"), u8("0")), p(QStringLiteral("@AdminID"), u8("A000000001")),
                                DbParam{QStringLiteral("@MonthID"), DbType::VarChar, ParamDir::Output, 0, {}}});
    CallProcedure(s, QStringLiteral("sI_DaysMonth"), a);
    return QStringLiteral("DaysMonth ") + a.text(QStringLiteral("@MonthID"));
}
} // namespace

// Four workstations saving at once, each its editors' saves in turn: every
// save succeeds, every key is its own, and the kept counts equal a recount.
TEST_P(PaymentWorkstations, FourWorkstationsSavingEveryKindOfRecordAtOnce)
{
    // Workstations share a catalog on the server; an embedded one takes one
    // writer at a time and only queues these saves.
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "a server's run";
    constexpr int kWorkstations = 4;
    constexpr int kSaves = 200;
    DbClose();
    QMutex lock;
    QStringList keys;
    const QStringList failures = Workstations::run(db->target(), kWorkstations, [&](Workstations::Context &w) {
        QStringList mine;
        QString customer = QStringLiteral("C000000000001");
        QString contract = QStringLiteral("W000000000001");
        w.sync();
        for (int i = 0; i < kSaves; ++i) {
            DbTransaction tx(w.session);
            QString key;
            switch (i % 6) {
            case 0:
                key = saveCustomer(w.session, QStringLiteral("고객%1-%2").arg(w.index).arg(i));
                customer = key.section(u' ', 1);
                break;
            case 1:
                key = saveContract(w.session, customer);
                break;
            case 2:
                // The shared contracts too: their washes and payments meet.
                key = saveWash(w.session, i % 4 ? contract : QStringLiteral("W000000000002"));
                break;
            case 3:
                key = savePaymentOf(w.session, i % 4 ? QStringLiteral("W000000000001") : contract, 1000 + i);
                break;
            case 4:
                key = saveTaxInvoice(w.session, customer, w.index, i);
                break;
            default:
                key = saveScheduleEntry(w.session, QStringLiteral("일정%1-%2").arg(w.index).arg(i));
                break;
            }
            tx.commit();
            if (key.startsWith(QLatin1String("WContract_MST ")))
                contract = key.section(u' ', 1);
            mine << key;
        }
        const QMutexLocker l(&lock);
        keys << mine;
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(keys.size(), kWorkstations * kSaves) << "every save succeeded";
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << "every key is its own";
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(checkCounts(), 0) << "kept counts differ from a recount";
}
