#include "AppState.h"
#include "ContractListArgs.h"
#include "ContractProcedures.h"
#include "ContractSearchIndex.h"
#include "DbSchema.h"
#include "PaymentsTest.h"
#include "TaxStore.h"
#include "WashProcedures.h"
#include "Workstations.h"

#include <QElapsedTimer>
#include <QSet>

#include <atomic>
#include <thread>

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

namespace {
// The customer editor's save of another name.
void renameCustomer(DbSession &s, const QString &customer, const QString &name)
{
    ProcArgs a(QVector<DbParam>{p(QStringLiteral("@CUSTID"), customer), p(QStringLiteral("@CUSTNM"), name),
                                p(QStringLiteral("@HTELNO"), QStringLiteral("010-1111-2222"))});
    for (const char *n : {"@CUST_STATUS", "@CUST_TYPE", "@CUST_LEVEL", "@TELNO", "@TARGET_NM", "@TARGET_NO1", "@TARGET_NO2",
                          "@ZIPCODE", "@ADDRESS1", "@ADDRESS2", "@EMAIL", "@CAR_TYPE_ID", "@CAR_NO", "@REV_SMS",
                          "@REV_EMAIL", "@REMARK", "@REG_ADMIN"})
        a.setOutput(QString::fromLatin1(n), QVariant());
    CallProcedure(s, QStringLiteral("sU_Customer"), a);
}
} // namespace

// A customer renamed while other workstations pay, change and add its
// contracts: every save succeeds, and a name search counts what a recount
// over the customers' names finds (the kept counts, the name's among them,
// equal a recount).
TEST_P(PaymentWorkstations, NameCountsStayExactWhileCustomersAreRenamedAndTheirContractsChangeAtOnce)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "a server's run";
    constexpr int kRounds = 40;
    const QString customer = QStringLiteral("C000000000001");
    const QString contract = QStringLiteral("W000000000001");
    DbClose();
    const QStringList failures = Workstations::run(db->target(), 4, [&](Workstations::Context &w) {
        for (int round = 0; round < kRounds; ++round) {
            w.sync();
            DbTransaction tx(w.session);
            switch (w.index) {
            case 0:
                renameCustomer(w.session, customer, round % 2 ? u8("김민준") : u8("이서연 김민준"));
                break;
            case 1:
                savePaymentOf(w.session, contract, 1000 + round);
                break;
            case 2: {
                QVector<DbParam> v = contractParams(customer, {{QStringLiteral("@CON_STATUS"), round % 2 ? u8("1") : u8("2")}});
                v.prepend(p(QStringLiteral("@CONTRACTID"), contract));
                ProcArgs a(v);
                CallProcedure(w.session, QStringLiteral("sU_WContract_MST"), a);
                break;
            }
            default:
                saveContract(w.session, customer);
                break;
            }
            tx.commit();
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(checkCounts(), 0) << "kept counts differ from a recount";
}

namespace {
// The contract dialog's save of contract, its customer's fields as shown
// (ContractCustomerField order) after those loaded.
ContractSave dialogSave(const QString &contract, const QString &customer, const QStringList &loaded,
                        const QStringList &shown)
{
    ContractSave v;
    v.adding = false;
    v.contractId = contract;
    v.admin = u8("A000000001");
    v.customerId = customer;
    v.customerLoaded = loaded;
    v.customerShown = shown;
    v.status = u8("1");
    v.date = u8("2024-03-01");
    v.start = u8("2024-03-04");
    v.end = u8("2025-03-03");
    v.carClass = u8("00007");
    v.plate = u8("12가 3456");
    v.baseFee = 30000;
    v.total = 30000;
    v.outsideCycle = u8("02");
    v.outsideDays[1] = true;
    v.salesGroup = u8("H00001");
    v.branchOffice = u8("G00001");
    v.branch = u8("G00002");
    v.manager = u8("A000000001");
    return v;
}
} // namespace

// Everyday saves of one customer's records from two workstations at once,
// each beside a contract-dialog save of the customer's contract Y that edits
// the customer: none waits in a circle (every save succeeds), and the kept
// counts and the name table equal a recount.
TEST_P(PaymentWorkstations, SavesBesideAContractDialogSaveThatEditsItsCustomerNeverDeadlock)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "a server's run";
    constexpr int kRounds = 20;
    const QString customer = QStringLiteral("C000000000001");
    QString contract;
    // Registered this month, as the new contracts are: one kept-count row.
    ASSERT_TRUE(DbRun([&](DbSession &s) { contract = saveContract(s, customer).section(u' ', 1); }));
    DbClose();
    const QStringList loaded{u8("김민준"), u8("010-1111-2222"), {}, {}, {}, u8("00007"), u8("12가 3456"), u8("H00001")};
    struct Case {
        const char *name;
        int field; // the customer's field the dialog edits
        QString edited; // its text in a round (%1)
        std::function<void(DbSession &, int round)> beside;
    };
    const Case cases[]{
        {"ANewContractOfTheCustomer", ContractCustomerField::Mobile, u8("010-2000-%1"),
         [&](DbSession &s, int) { saveContract(s, customer); }},
        {"APaymentOnTheContractWhileTheCustomerIsRenamed", ContractCustomerField::Name, u8("김민준 %1"),
         [&](DbSession &s, int round) { savePaymentOf(s, contract, 1000 + round); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Workstations::Race race = Workstations::race(db->target(), 2, kRounds, [&](Workstations::Context &w) {
            if (w.index == 0) {
                c.beside(w.session, w.round);
                return;
            }
            QStringList shown = loaded;
            shown[c.field] = c.edited.arg(w.round, 4, 10, QLatin1Char('0'));
            SaveContract(w.session, dialogSave(contract, customer, loaded, shown));
        });
        EXPECT_TRUE(race.failures.isEmpty()) << race.failures.join(u'\n').toStdString();
        EXPECT_TRUE(race.refused.isEmpty()) << race.refused.join(u'\n').toStdString();
        EXPECT_EQ(race.saved, 2 * kRounds);
        ASSERT_TRUE(DbOpen());
        EXPECT_EQ(checkCounts(), 0) << "kept counts differ from a recount";
        DbClose();
    }
}

// The name table's check compares and repairs by ranges of contracts: a
// range gone wrong is found and written again while another workstation's
// payment holds a contract of another range (one check of the whole table
// would wait for it, and every save for the check).
TEST_P(PaymentWorkstations, TheNameTablesCheckRepairsByRangesBesideASaveUnderWay)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "the name table is the server's";
    for (const qint64 rangeSize : {1, 2}) {
        SCOPED_TRACE(rangeSize);
        exec(QStringLiteral("UPDATE WContract_NameFind SET PAID_AMT = PAID_AMT + 1 WHERE CONTRACTID = 'W000000000003'"));
        const qint64 damaged =
            scalar(QStringLiteral("SELECT count(*) FROM WContract_NameFind WHERE CONTRACTID = 'W000000000003'"))
                .toLongLong();
        ASSERT_GT(damaged, 0);
        qint64 found = -1;
        WithDbConnection(db->target(), [&](DbSession &other) {
            DbTransaction held(other);
            savePaymentOf(other, QStringLiteral("W000000000001"), 1001);
            EXPECT_TRUE(DbRun([&](DbSession &s) { found = CheckContractNameFind(s, rangeSize); }));
        });
        // Each wrong row counts once as missing and once as extra.
        EXPECT_EQ(found, 2 * damaged);
        qint64 again = -1;
        EXPECT_TRUE(DbRun([&](DbSession &s) { again = CheckContractNameFind(s, rangeSize); }));
        EXPECT_EQ(again, 0);
    }
    EXPECT_EQ(checkCounts(), 0);
}

// The contracts' check as the program runs it, with a row to repair, while
// a payment save on another workstation holds the contract (as it does from
// its start) and goes on once the check waits for that contract. The check
// takes the contract before the kept rows, as the saves do, so neither
// waits for the other in a circle: the payment is saved without a box, and
// the check reports the wrong rows and leaves every count exact. Payment
// figures damaged through their triggers took the contract's arrears count
// and name rows along: the check writes the figures alone and reports and
// repairs those too.
TEST_P(PaymentWorkstations, TheContractsCheckRepairsBesideAPaymentUnderWayOnItsContract)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "a server's run";
    const QString contract = QStringLiteral("W000000000003");
    ASSERT_TRUE(DbRun([&](DbSession &s) { savePaymentOf(s, contract, 1000); }));
    const qint64 nameRows =
        scalar(QStringLiteral("SELECT count(*) FROM WContract_NameFind WHERE CONTRACTID = ?"), {contract}).toLongLong();
    struct Case {
        const char *name;
        const char *damage;
        qint64 found; // each wrong name row counts as missing and as extra
    };
    const Case cases[]{
        {"ItsPaymentFigures", "UPDATE WContract_Delay SET PAID_AMT = PAID_AMT + 1 WHERE CONTRACTID = ?",
         1 + 1 + 2 * nameRows},
        {"ItsNameRows", "UPDATE WContract_NameFind SET PAID_AMT = PAID_AMT + 1 WHERE CONTRACTID = ?", 2 * nameRows},
    };
    int saved = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        qint64 damaged = 0;
        ASSERT_TRUE(DbRun([&](DbSession &s) { damaged = s.exec(QString::fromLatin1(c.damage), {contract}); }));
        ASSERT_GT(damaged, 0);
        std::atomic<bool> held{false}, checked{false};
        QString failure;
        std::thread other([&] {
            try {
                WithDbConnection(db->target(), [&](DbSession &s) {
                    DbTransaction tx(s);
                    s.query(QStringLiteral("SELECT 1 FROM WContract_MST WHERE CONTRACTID = ? FOR NO KEY UPDATE"),
                            {contract});
                    held = true;
                    // Until the check waits for a lock (or has ended).
                    while (!checked.load()
                           && s.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                      "current_database() AND wait_event_type = 'Lock'"))
                                      .toInt()
                                  == 0)
                        std::this_thread::yield();
                    savePaymentOf(s, contract, 2000 + saved);
                    tx.commit();
                });
            } catch (const DbException &e) {
                failure = e.error().description;
            }
            held = true;
        });
        while (!held.load())
            std::this_thread::yield();
        const bool checkedOnce = DbOpenProc(QStringLiteral("sU_WContract_MST_CNT_Check"));
        const qint64 found = checkedOnce ? DbRecordset.Value(0).toLongLong() : -1;
        checked = true;
        other.join();
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        ++saved;
        EXPECT_TRUE(checkedOnce) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
        if (!checkedOnce)
            continue;
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(checkCounts(), 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Payment WHERE CONTRACTID = ?"), {contract}).toInt(), 1 + saved);
}

// The washes' weekday counts made wrong past their triggers, one way at a
// time: the contracts' check finds the row and leaves the counts equal to a
// recount.
TEST_P(PaymentWorkstations, TheContractsCheckRepairsTheWashesWeekdayCounts)
{
    QStringList washes;
    for (int i = 0; i < 12; ++i)
        washes << QStringLiteral("('W00000000000%1', %2, '%3', '%4', '%5')")
                      .arg(1 + i % 3)
                      .arg(i + 1)
                      .arg(QDate(2026, 11, 1).addDays(i).toString(Qt::ISODate))
                      .arg(i % 2)
                      .arg(i / 3 % 2);
    exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES ")
         + washes.join(QStringLiteral(", ")));
    const QString kept = QStringLiteral("SELECT WASH_WDAY, WASH_TYPE, WASH_STATUS, CNT FROM WContract_SUB_CNT WHERE CNT "
                                        "<> 0 ORDER BY 1, 2, 3");
    std::vector<QVariantList> exact;
    ASSERT_TRUE(DbRun([&](DbSession &s) { exact = s.query(kept).Rows(); }));
    ASSERT_FALSE(exact.empty());
    const char *const wrongs[] = {
        "UPDATE WContract_SUB_CNT SET CNT = CNT + 1 WHERE (WASH_WDAY, WASH_TYPE, WASH_STATUS) IN (SELECT WASH_WDAY, "
        "WASH_TYPE, WASH_STATUS FROM WContract_SUB_CNT WHERE CNT > 0 ORDER BY 1, 2, 3 LIMIT 1)",
        "DELETE FROM WContract_SUB_CNT WHERE (WASH_WDAY, WASH_TYPE, WASH_STATUS) IN (SELECT WASH_WDAY, WASH_TYPE, "
        "WASH_STATUS FROM WContract_SUB_CNT WHERE CNT > 0 ORDER BY 1 DESC, 2, 3 LIMIT 1)",
        "INSERT INTO WContract_SUB_CNT (WASH_WDAY, WASH_TYPE, WASH_STATUS, CNT) VALUES (-1, '9', '9', 4)",
    };
    for (const char *wrong : wrongs) {
        SCOPED_TRACE(wrong);
        ASSERT_TRUE(DbRun([&](DbSession &s) { ASSERT_EQ(s.exec(QString::fromUtf8(wrong)), 1); }));
        EXPECT_EQ(checkCounts(), 1);
        ASSERT_TRUE(DbRun([&](DbSession &s) { EXPECT_EQ(s.query(kept).Rows(), exact); }));
        EXPECT_EQ(checkCounts(), 0);
    }
}

// A recount on another workstation between the contracts' check's moment
// and its repair, for each kept table in turn: what the check found wrong is
// of a moment before the recount wrote every count afresh, so the check
// counts again instead of adding it to the fresh counts (the payment
// figures, recounted for their contracts, come out right either way). The
// embedded catalog's case: on the server the recount replaces triggers, and
// its locks of several tables meet the check's reads of them in the other
// order, so the server ends one of the two; the car models' counts, which it
// recounts without, have this case on both engines.
TEST_P(PaymentWorkstations, ARecountWhileTheContractsCheckCountsLeavesEveryKeptTableExact)
{
    if (GetParam().driver == QLatin1String("QPSQL"))
        GTEST_SKIP() << "the embedded catalog's case";
    ASSERT_EQ(scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(), "wal");
    ASSERT_TRUE(DbRun([](DbSession &s) {
        for (int i = 0; i < 6; ++i)
            savePaymentOf(s, QStringLiteral("W00000000000%1").arg(1 + i % 3), 1000 + i);
    }));
    const std::pair<QString, QString> wrongs[] = {
        {QStringLiteral("WContract_MST_CNT"), QStringLiteral("CNT")},
        {QStringLiteral("WContract_Delay"), QStringLiteral("PAID_AMT")},
        {QStringLiteral("WContract_Delay_CNT"), QStringLiteral("CNT")},
        {QStringLiteral("WContract_MST_KeyCNT"), QStringLiteral("CNT")},
    };
    const auto counts = [&](DbSession &s) {
        std::vector<std::vector<QVariantList>> rows;
        for (const auto &wrong : wrongs)
            rows.push_back(s.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4, 5").arg(wrong.first)).Rows());
        return rows;
    };
    for (const auto &wrong : wrongs) {
        const QString &table = wrong.first;
        SCOPED_TRACE(table.toStdString());
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            ASSERT_GT(s.exec(QStringLiteral("UPDATE %1 SET %2 = %2 + 2").arg(table, wrong.second)), 0);
        }));
        bool recounted = false;
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            WithDbConnection(db->target(), [&](DbSession &other) {
                CheckContractCounts(s, {2, [&](const QString &checked) {
                                            if (checked != table || recounted)
                                                return;
                                            recounted = true;
                                            DbTransaction tx(other);
                                            RebuildContractCounts(other);
                                            tx.commit();
                                        }});
            });
        }));
        ASSERT_TRUE(recounted);
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            const auto checked = counts(s);
            DbTransaction tx(s);
            RebuildContractCounts(s);
            tx.commit();
            EXPECT_EQ(checked, counts(s)) << "a kept table differs from a recount";
        }));
    }
}

// Saves between the contracts' check's moment and its repair, on kept rows
// the check found missing (the table emptied, as an import or a restore may
// leave it): each save's change is kept in a row it makes, the check adds
// its error to that row, and every kept table ends equal to a recount.
TEST_P(PaymentWorkstations, SavesOnKeptRowsTheCheckFoundMissingAreCountedOnce)
{
    const bool server = GetParam().driver == QLatin1String("QPSQL");
    if (!server) {
        ASSERT_EQ(scalar(QStringLiteral("PRAGMA journal_mode = WAL")).toString(), "wal");
    }
    QStringList washes;
    for (int i = 0; i < 8; ++i)
        washes << QStringLiteral("('W000000000001', %1, '2026-11-0%2', '%3', '0')").arg(i + 1).arg(1 + i % 4).arg(i % 2);
    exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES ")
         + washes.join(QStringLiteral(", ")));
    ASSERT_TRUE(DbRun([](DbSession &s) {
        savePayment(s, QStringLiteral("W000000000001"), "0", 1000);
        savePayment(s, QStringLiteral("W000000000002"), "0", 2000);
        savePayment(s, QStringLiteral("W000000000002"), "1", 3000);
    }));
    QStringList tables{QStringLiteral("WContract_MST_CNT"), QStringLiteral("WContract_Delay_CNT"),
                       QStringLiteral("WContract_SUB_CNT")};
    if (!server)
        tables << QStringLiteral("WContract_MST_KeyCNT");
    const QString washCounts = QStringLiteral("SELECT WASH_WDAY, WASH_TYPE, WASH_STATUS, CNT FROM WContract_SUB_CNT "
                                              "WHERE CNT <> 0 ORDER BY 1, 2, 3");
    const QString washRecount = QStringLiteral("SELECT COALESCE(WASH_WDAY, -1), WASH_TYPE, WASH_STATUS, count(*) FROM "
                                               "WContract_SUB GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
    const auto counts = [&](DbSession &s) {
        std::vector<std::vector<QVariantList>> rows;
        for (const QString &t : tables)
            if (t != QLatin1String("WContract_SUB_CNT"))
                rows.push_back(s.query(QStringLiteral("SELECT * FROM %1 WHERE CNT <> 0 ORDER BY 1, 2, 3, 4, 5").arg(t)).Rows());
        return rows;
    };
    int round = 0;
    for (const QString &table : tables) {
        SCOPED_TRACE(table.toStdString());
        ++round;
        exec(QStringLiteral("DELETE FROM ") + table);
        bool saved = false;
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            WithDbConnection(db->target(), [&](DbSession &other) {
                CheckContractCounts(s, {2, [&](const QString &checked) {
                                            if (checked != table || saved)
                                                return;
                                            saved = true;
                                            // A status moved off its key, a payment of a contract in
                                            // arrears paid, a wash gone.
                                            saveStatus(other, QStringLiteral("W000000000002"),
                                                       QStringLiteral("C000000000002"), round % 2 ? "2" : "1");
                                            savePayment(other, QStringLiteral("W000000000001"), round % 2 ? "1" : "0",
                                                        100 * round);
                                            DbTransaction tx(other);
                                            other.exec(QStringLiteral("DELETE FROM WContract_SUB WHERE CONTRACTID = "
                                                                      "'W000000000001' AND WASH_SEQ = ?"),
                                                       {round});
                                            tx.commit();
                                        }});
            });
        }));
        ASSERT_TRUE(saved);
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            EXPECT_EQ(s.query(washCounts).Rows(), s.query(washRecount).Rows()) << "the washes' weekday counts";
            const auto checked = counts(s);
            DbTransaction tx(s);
            RebuildContractCounts(s);
            tx.commit();
            EXPECT_EQ(checked, counts(s)) << "a kept table differs from a recount";
        }));
    }
}

namespace {
// Workstations add payments and washes to contracts that another one deletes.
class ContractChildren : public PaymentWorkstations {
protected:
    static QStringList newContracts(int n)
    {
        QStringList ids;
        for (int i = 0; i < n; ++i) {
            ids << QStringLiteral("W1%1").arg(i, 11, 10, QLatin1Char('0'));
            exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CUSTID, REG_DATE) "
                                "VALUES (?, '1', 'C000000000001', '2024-01-01 00:00:00')"),
                 {ids.last()});
        }
        return ids;
    }
    static qint64 orphans(const char *table)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 X WHERE NOT EXISTS (SELECT 1 FROM WContract_MST W "
                                     "WHERE W.CONTRACTID = X.CONTRACTID)")
                          .arg(QLatin1String(table)))
            .toLongLong();
    }
    // The payment list's 수납현황 count with no filter.
    static qint64 listedPayments()
    {
        QVariantList args;
        for (int i = 0; i < 18; ++i)
            args << N;
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sGet_Payment_CTE"), args));
        return DbRecordset.Value(QStringLiteral("TCnt")).toLongLong();
    }
};
} // namespace

// One workstation deletes contracts while three add payments and washes to
// them: nothing outlives its contract, and the list counts what exists.
TEST_P(ContractChildren, ContractsDeletedWhileChildrenAreAddedLeaveNoOrphans)
{
    constexpr int kContracts = 40;
    constexpr int kAddsPerRound = 4;
    const QStringList ids = newContracts(kContracts);
    DbClose();
    QMutex lock;
    int added = 0, refused = 0;
    const QStringList failures = Workstations::run(db->target(), 4, [&](Workstations::Context &w) {
        for (int round = 0; round < kContracts; ++round) {
            w.sync();
            if (w.index == 0) {
                DbTransaction tx(w.session);
                ProcArgs del(QVariantList{ids[round]});
                CallProcedure(w.session, QStringLiteral("sD_WContract_MST"), del);
                tx.commit();
                continue;
            }
            for (int k = 0; k < kAddsPerRound; ++k) {
                try {
                    DbTransaction tx(w.session);
                    if (w.index == 3)
                        saveWash(w.session, ids[round]);
                    else
                        savePaymentOf(w.session, ids[round], 1000 + k);
                    tx.commit();
                    const QMutexLocker l(&lock);
                    ++added;
                } catch (const DbException &e) {
                    // Too late: the contract is gone, and the save says so.
                    if (e.error().number != DbErr::Raised || e.error().description != kNoContractText)
                        throw;
                    const QMutexLocker l(&lock);
                    ++refused;
                }
            }
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    EXPECT_EQ(added + refused, kContracts * 3 * kAddsPerRound);
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM WContract_MST WHERE CONTRACTID LIKE 'W1%'")).toInt(), 0);
    EXPECT_EQ(orphans("Payment"), 0);
    EXPECT_EQ(orphans("WContract_SUB"), 0);
    EXPECT_EQ(listedPayments(), scalar(QStringLiteral("SELECT count(*) FROM Payment")).toLongLong());
    EXPECT_EQ(checkCounts(), 0) << "kept counts differ from a recount";
}

// Two workstations delete contracts whose washes run through the week in
// opposite orders while a third records washes: the kept wash counts are
// locked in one order whatever the order of the rows, so no delete waits for
// the other in a circle, and the counts equal a recount after.
TEST_P(ContractChildren, WashCountsStayExactWhileContractsGoWithTheirWashesAtOnce)
{
    constexpr int kRounds = 12;
    constexpr int kKeys = 28;   // each weekday with each type and status
    constexpr int kWeeks = 10;  // the keys run through kWeeks times
    const QStringList ids = newContracts(2 * kRounds);
    for (int c = 0; c < ids.size(); ++c) {
        QStringList rows;
        for (int i = 0; i < kKeys * kWeeks; ++i) {
            const int k = c % 2 ? kKeys - 1 - i % kKeys : i % kKeys; // Saturday first in every other contract
            rows << QStringLiteral("('%1', %2, '%3', '%4', '%5')")
                        .arg(ids[c])
                        .arg(i + 1)
                        .arg(QDate(2026, 11, 1).addDays(7 * (i / kKeys) + k / 4).toString(Qt::ISODate)) // a Sunday
                        .arg(k % 2)
                        .arg(k / 2 % 2);
        }
        exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES ")
             + rows.join(QStringLiteral(", ")));
    }
    DbClose();
    const QStringList failures = Workstations::run(db->target(), 3, [&](Workstations::Context &w) {
        for (int round = 0; round < kRounds; ++round) {
            w.sync();
            DbTransaction tx(w.session);
            if (w.index < 2) {
                ProcArgs del(QVariantList{ids[2 * round + w.index]});
                CallProcedure(w.session, QStringLiteral("sD_WContract_MST"), del);
            } else {
                saveWash(w.session, QStringLiteral("W000000000001"));
            }
            tx.commit();
        }
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(orphans("WContract_SUB"), 0);
    EXPECT_TRUE(DbRun([](DbSession &s) { EXPECT_EQ(CheckWashCounts(s), 0) << "kept wash counts differ from a recount"; }));
}

// The catalog itself refuses a child without its contract, in Korean, and
// a contract deleted by any statement takes its children along.
TEST_P(ContractChildren, TheCatalogRefusesChildrenWithoutTheirContract)
{
    const struct {
        const char *what;
        const char *sql;
    } cases[] = {
        {"payment", "INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAID_AMT) VALUES ('W999999999999', 1, 100)"},
        {"wash", "INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ) VALUES ('W999999999999', 1)"},
        {"note", "INSERT INTO RContract_Report (IDX, ContractID, ReportDt, RegDt) "
                 "VALUES (9999, 'W999999999999', '2026-11-05', '2026-11-05 10:00:00')"},
        {"payment moved", "UPDATE Payment SET CONTRACTID = 'W999999999999' WHERE CONTRACTID = 'W000000000003'"},
    };
    pay(QStringLiteral("W000000000003"), QStringLiteral("2026-11-05"), "1", "01", QStringLiteral("1"), 40000);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        ASSERT_TRUE(DbOpen());
        EXPECT_FALSE(DbExecute(QString::fromLatin1(c.sql)));
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("☞ : ") + DbText::NoParent
                                         + QStringLiteral("\r\n\r\n데이터베이스 저장 프로시저 내부시스템 오류"));
    }
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([](DbSession &s) { saveWash(s, QStringLiteral("W000000000003")); }));
    exec(QStringLiteral("DELETE FROM WContract_MST WHERE CONTRACTID = 'W000000000003'"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Payment WHERE CONTRACTID = 'W000000000003'")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM WContract_SUB WHERE CONTRACTID = 'W000000000003'")).toInt(), 0);
}

// A catalog made before the engine tied children to their contracts: the
// upgrade removes the children a racing delete left and ties them.
TEST_P(ContractChildren, TheUpgradeRemovesOrphansAndTiesChildrenToTheirContract)
{
    if (GetParam().driver == QLatin1String("QPSQL")) {
        for (const char *t : {"Payment", "WContract_SUB", "RContract_Report"})
            exec(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT FK_%1_Contract").arg(QLatin1String(t)));
    } else {
        for (const char *t : {"TR_Payment_Contract_INSERT", "TR_Payment_Contract_UPDATE", "TR_WContract_SUB_Contract_INSERT",
                              "TR_WContract_SUB_Contract_UPDATE", "TR_RContract_Report_Contract_INSERT",
                              "TR_RContract_Report_Contract_UPDATE", "TR_WContract_MST_Children"})
            exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(t)));
    }
    exec(QStringLiteral("UPDATE SchemaVersion SET Version = 5 WHERE Component = 'contracts-record'"));
    pay(QStringLiteral("W000000000002"), QStringLiteral("2026-11-05"), "1", "01", QStringLiteral("1"), 35000);
    pay(QStringLiteral("W000000000003"), QStringLiteral("2026-11-05"), "1", "01", QStringLiteral("1"), 40000);
    ASSERT_TRUE(DbRun([](DbSession &s) { saveWash(s, QStringLiteral("W000000000003")); }));
    exec(QStringLiteral("DELETE FROM WContract_MST WHERE CONTRACTID = 'W000000000003'"));
    ASSERT_EQ(orphans("Payment"), 1);
    ASSERT_EQ(orphans("WContract_SUB"), 1);

    ASSERT_TRUE(DbRun([](DbSession &s) { InstallSchema(s); }));
    EXPECT_EQ(orphans("Payment"), 0);
    EXPECT_EQ(orphans("WContract_SUB"), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Payment WHERE CONTRACTID = 'W000000000002'")).toInt(), 1);
    EXPECT_FALSE(DbExecute(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAID_AMT) "
                                          "VALUES ('W000000000003', 9, 100)")));
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
}


// Another workstation holds a lock: the whole contract table, or the key
// counter row of a save stuck half way. A search and a new customer's save
// wait the lock time-out, then the busy box in Korean, the busy state ended;
// the next action works once the lock is gone. On SQLite (write-ahead log)
// the search reads the last commit without waiting; the save waits.
TEST_P(ContractChildren, AHeldLockEndsInTheBusyBoxWithinTheLockTimeout)
{
    const bool pg = GetParam().driver == QLatin1String("QPSQL");
    ASSERT_TRUE(DbRun([](DbSession &s) { saveCustomer(s, u8("먼저 등록")); })); // the counter row exists
    SetDbLockTimeout(1);
    DbCloseAll(); // connections from now on wait one second
    QVariantList search;
    for (int i = 0; i < ContractListArg::Count; ++i)
        search << N;
    search[ContractListArg::Status] = QStringLiteral("C");
    const struct {
        const char *name;
        const char *lockSql; // after BEGIN on the holder's connection
        std::function<bool()> action;
        bool reads = false;
    } cases[] = {
        {"search over a locked contract table", "LOCK TABLE WContract_MST IN ACCESS EXCLUSIVE MODE",
         [&] {
             return DbOpen() && DbOpenProc(QStringLiteral("sGet_WContract_MST_CTE"), search)
                    && DbOpenProc(QStringLiteral("sR_WContract_MST_CTE"), search + QVariantList{1, 25});
         },
         true},
        {"new customer over a locked key counter", "UPDATE KeyCounter SET LastValue = LastValue",
         [&] { return DbOpen() && DbRun([](DbSession &s) { saveCustomer(s, u8("새 고객")); }); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        DbForgetFailedOpen();
        WithDbConnection(db->target(), [&](DbSession &holder) {
            // SQLite locks the whole file: an exclusive lock keeps readers out too.
            holder.exec(pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN EXCLUSIVE"));
            if (pg)
                holder.exec(QString::fromLatin1(c.lockSql));
            QElapsedTimer clock;
            clock.start();
            EXPECT_EQ(c.action(), c.reads && !pg);
            DbClose();
            EXPECT_LT(clock.elapsed(), 30000) << "waited past the lock time-out";
            holder.exec(QStringLiteral("ROLLBACK"));
        });
        if (c.reads && !pg) {
            EXPECT_EQ(boxes.count(), 0u);
            continue;
        }
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + DbText::LockWait);
        EXPECT_EQ(BusyFlag, 0);
        boxes.clear();
        DbForgetFailedOpen(); // the user's next click
        EXPECT_TRUE(c.action());
        DbClose();
        EXPECT_EQ(boxes.count(), 0u);
    }
    SetDbLockTimeout(5);
    DbCloseAll();
}

INSTANTIATE_TEST_SUITE_P(Engines, ContractChildren, testing::ValuesIn(TestEngines()), EngineParamName);
