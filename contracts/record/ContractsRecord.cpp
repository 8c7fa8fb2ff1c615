/*
 * Registers the contract record: its schema, and two schema-step hooks that make contracts block
 * customer deletes and tie payment, wash and progress-note rows to their contract. It also
 * registers the record's procedures, the demo seeds, the dialog windows, and use checks that count
 * the contracts naming a sales group, channel or customer. seedDemoContracts stores contracts
 * through sI_WContract_MST and edits one through sU_WContract_MST. seedDemoHistory then reads back
 * the running contracts and adds payments, washes and a progress note for each. Both seeds act as
 * the first admin by id and commit one transaction each.
 */
#include "ContractsRecord.h"

#include "ContractProcedures.h"
#include "CustomerKeys.h"
#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "Organisation.h"
#include "ProcSupport.h"
#include "WindowRegistry.h"
#include "dlgFTPFileTrans.h"
#include "dlgUpdateContract.h"
#include "dlgUpdateContract_Report.h"
#include "dlgUpdatePayment.h"

#include <QDate>

// The schema text handed to RegisterSchema below.
extern const char *const kContractsRecordSchema;

namespace {
// A demo contract as literals: a null pointer is sent as Null, and each day string must hold seven
// '0'/'1' characters, Sunday first.
struct DemoContract {
    const char *customer; // the demo customer's name
    const char *status;
    int startMonthsAgo; // 0: an intake without a period
    const char *join, *apt, *dong, *ho, *car, *plate, *location;
    // Whole amounts; discount is zero or negative, and the total sent is their sum.
    qint64 base, discount;
    const char *outCycle, *outDays, *inCycle, *inDays;
    const char *requests;
};

QVariant text(const char *value)
{
    // A null pointer becomes an invalid QVariant, which is sent as Null.
    return value ? QVariant(QString::fromUtf8(value)) : QVariant();
}

// The parameters of one contract as the dialog sends them.
QVector<DbParam> contractParams(const DemoContract &c, const QString &customerId, const QVariant &admin)
{
    // A running contract starts startMonthsAgo months before today, is signed three days before
    // its start and ends one day short of a year after it. An intake is signed today and gets a
    // Null start and end.
    const QDate today = QDate::currentDate();
    const bool running = c.startMonthsAgo > 0;
    const QDate start = today.addMonths(-c.startMonthsAgo);
    QVector<DbParam> p;
    const auto add = [&p](const QString &name, const QVariant &value) {
        // Every parameter goes as a VarChar input, amounts included.
        p << DbParam{name, DbType::VarChar, ParamDir::Input, 0, value};
    };
    add(QStringLiteral("@CON_STATUS"), text(c.status));
    add(QStringLiteral("@CON_DATE"), IsoDate(running ? start.addDays(-3) : today));
    add(QStringLiteral("@CON_S_DATE"), running ? QVariant(IsoDate(start)) : QVariant());
    add(QStringLiteral("@CON_E_DATE"), running ? QVariant(IsoDate(start.addYears(1).addDays(-1))) : QVariant());
    add(QStringLiteral("@JOIN_TYPE"), text(c.join));
    add(QStringLiteral("@CUSTID"), customerId);
    add(QStringLiteral("@TARGET_SIDO"), QStringLiteral("서울특별시"));
    add(QStringLiteral("@TARGET_GUGUN"), QVariant());
    add(QStringLiteral("@TARGET_DONG"), QVariant());
    add(QStringLiteral("@TARGET_NM"), text(c.apt));
    add(QStringLiteral("@TARGET_NO1"), text(c.dong));
    add(QStringLiteral("@TARGET_NO2"), text(c.ho));
    add(QStringLiteral("@CAR_TYPE_ID"), text(c.car));
    add(QStringLiteral("@CAR_NO"), text(c.plate));
    add(QStringLiteral("@BASE_AMT"), c.base);
    add(QStringLiteral("@DOWN_AMT"), c.discount);
    // For example, 30000 with a discount of -5000 sends 25000.
    add(QStringLiteral("@TOTAL_AMT"), c.base + c.discount);
    add(QStringLiteral("@WASH_OUT_TYPE"), text(c.outCycle));
    add(QStringLiteral("@WASH_IN_TYPE"), text(c.inCycle));
    // Sends @OUT_0..@OUT_6 and @IN_0..@IN_6 as the one-character flags of the day strings, index 0
    // being Sunday.
    for (int d = 0; d < 7; ++d) {
        add(QStringLiteral("@OUT_%1").arg(d), QString(QLatin1Char(c.outDays[d])));
        add(QStringLiteral("@IN_%1").arg(d), QString(QLatin1Char(c.inDays[d])));
    }
    // The sales columns stay Null; the manager and the registering user are both admin.
    add(QStringLiteral("@cHeadID"), QVariant());
    add(QStringLiteral("@cAgentID1"), QVariant());
    add(QStringLiteral("@cAgentID2"), QVariant());
    add(QStringLiteral("@cAdminID"), admin);
    add(QStringLiteral("@REMARK1"), text(c.location));
    add(QStringLiteral("@REMARK2"), text(c.requests));
    add(QStringLiteral("@REMARK3"), QVariant());
    add(QStringLiteral("@REG_ADMIN"), admin);
    return p;
}

// A few contracts and intakes for the demo customers, by the demo manager;
// one is edited afterwards, so the change log has rows.
void seedDemoContracts(DbSession &s)
{
    // The first admin by id stands in as the demo manager for every contract.
    const QVariant admin = ArgText(s.scalar(QStringLiteral("SELECT AdminID FROM Admin ORDER BY AdminID LIMIT 1")));
    // Gives the first CUSTID with that name, or "" when there is none.
    const auto customer = [&s](const char *name) {
        return s.scalar(QStringLiteral("SELECT CUSTID FROM Customer WHERE CUSTNM = ? ORDER BY CUSTID LIMIT 1"),
                        {QString::fromUtf8(name)})
            .toString();
    };
    // Two running contracts (status "1", five and two months in), an intake (status "0", no
    // period) and a cancelled one (status "3") without an apartment.
    const DemoContract contracts[] = {
        {"김민준", "1", 5, "B7001", "B88001", "101", "1203", "00007", "12가 3456", "지하 2층 B구역 17번",
         30000, -5000, "02", "0100100", "10", "0100000", "외부 주 2회(월,목), 실내 월 1회"},
        {"이서연", "1", 2, "B7004", "B88002", "23", "502", "00016", "45나 6789", "지상 주차장 동편",
         35000, 0, "01", "0000010", "00", "0000000", "금요일 오전 세차 희망"},
        {"최유나", "0", 0, "B7002", "B88001", "105", "801", "00014", "90마 7788", nullptr,
         25000, 0, nullptr, "0000000", nullptr, "0000000", "주 1회 외부세차 상담, 가격 문의"},
        {"박지훈", "3", 8, "B7003", nullptr, nullptr, nullptr, "00024", "33라 4455", "송도 오피스텔 지하 3층",
         40000, -4000, "08", "0000001", "00", "0000000", "이사로 인한 계약 취소"},
    };
    // The commit comes only after every contract and the edit are stored.
    DbTransaction tx(s);
    for (const DemoContract &c : contracts) {
        const QString customerId = customer(c.customer);
        // A demo customer that is not found is skipped rather than failing the seed.
        if (customerId.isEmpty())
            continue;
        ProcArgs insert(contractParams(c, customerId, admin));
        // The new contract's id is read from the CONTRACTID the procedure returns.
        const QString id = CallProcedure(s, QStringLiteral("sI_WContract_MST"), insert).Text(QStringLiteral("CONTRACTID"));
        // The address comparison picks the first element only. Its edit resends every parameter
        // with @CONTRACTID in front, so only the discount and the total differ (30000 - 7000 =
        // 23000).
        if (&c == &contracts[0]) {
            // The first contract's discount grew at a later call.
            DemoContract edited = c;
            edited.discount = -7000;
            QVector<DbParam> p = contractParams(edited, customerId, admin);
            p.prepend(DbParam{QStringLiteral("@CONTRACTID"), DbType::VarChar, ParamDir::Input, 0, id});
            ProcArgs update(p);
            CallProcedure(s, QStringLiteral("sU_WContract_MST"), update);
        }
    }
    tx.commit();
}
// A payment for the month that begins on month. A paid one is dated four days in and an unpaid one
// nine days in. @PAYMENT_SEQ is sent without a value, and @runflag and @retVal are outputs that
// the caller checks.
QVector<DbParam> paymentParams(const QString &id, const QDate &month, bool paid, const char *payType,
                               const char *paidType, qint64 amount, const QVariant &admin)
{
    const auto p = [](const char *name, DbType type, const QVariant &value) {
        return DbParam{QString::fromLatin1(name), type, ParamDir::Input, 0, value};
    };
    return {p("@CONTRACTID", DbType::Char, id),
            DbParam{QStringLiteral("@PAYMENT_SEQ"), DbType::Integer, ParamDir::InputOutput, 0, QVariant()},
            p("@PAIDMONTH", DbType::Char, month.toString(QStringLiteral("yyyy-MM"))),
            p("@PAID_DATE", DbType::Char, IsoDate(month.addDays(paid ? 4 : 9))),
            p("@PAID_STATUS", DbType::Char, paid ? QStringLiteral("1") : QStringLiteral("0")),
            p("@PAY_TYPE", DbType::Char, QString::fromLatin1(payType)),
            p("@PAID_TYPE", DbType::Char, paidType ? QVariant(QString::fromLatin1(paidType)) : QVariant()),
            p("@PAID_AMT", DbType::BigInt, amount),
            p("@REMARK", DbType::VarChar, QVariant()),
            p("@REG_ADMIN", DbType::Char, admin),
            DbParam{QStringLiteral("@runflag"), DbType::VarChar, ParamDir::Output, 1, QVariant()},
            DbParam{QStringLiteral("@retVal"), DbType::VarChar, ParamDir::Output, 200, QVariant()}};
}

// The running demo contracts' history: monthly payments (the last one in
// arrears), washes of the past weeks and a progress note each.
void seedDemoHistory(DbSession &s)
{
    const QVariant admin = ArgText(s.scalar(QStringLiteral("SELECT AdminID FROM Admin ORDER BY AdminID LIMIT 1")));
    // Columns 3 to 9 are OUT_0 to OUT_6, read by the wash loop below.
    const Recordset running = s.query(QStringLiteral(
        "SELECT CONTRACTID, CON_S_DATE, TOTAL_AMT, OUT_0, OUT_1, OUT_2, OUT_3, OUT_4, OUT_5, OUT_6 FROM WContract_MST "
        "WHERE CON_STATUS = '1' ORDER BY CONTRACTID"));
    const QDate today = QDate::currentDate();
    DbTransaction tx(s);
    for (const QVariantList &c : running.Rows()) {
        const QString id = c[0].toString();
        const QDate start = QDate::fromString(c[1].toString(), QStringLiteral("yyyy-MM-dd"));
        // A contract whose start does not parse as yyyy-MM-dd gets no history.
        if (!start.isValid())
            continue;
        const qint64 fee = c[2].toLongLong();
        // Runs from the first of the start month up to the current month inclusive, so a start
        // five months ago gives six payments. Each one is pay type "01" for the full total, and
        // all but the current month's are paid with paid type "1".
        for (QDate month(start.year(), start.month(), 1); month <= today; month = month.addMonths(1)) {
            const bool current = month.year() == today.year() && month.month() == today.month();
            ProcArgs pay(paymentParams(id, month, !current, "01", current ? nullptr : "1", fee, admin));
            CallProcedure(s, QStringLiteral("sI_Payment"), pay);
            // Any runflag other than "T" ends the seed with the procedure's message.
            if (pay.text(QStringLiteral("@runflag")) != QLatin1String("T"))
                RaiseError(pay.text(QStringLiteral("@retVal")));
        }
        // Outside washes on the contract's weekdays over the last three
        // weeks (done) and the next one (pending).
        for (QDate d = today.addDays(-21); d <= today.addDays(7); d = d.addDays(1)) {
            // dayOfWeek is 1 for Monday to 7 for Sunday; % 7 turns Sunday into 0, so Sunday reads
            // column 3 (OUT_0) and Monday column 4 (OUT_1). Days before the start are skipped.
            if (d < start || c[3 + d.dayOfWeek() % 7].toString() != QLatin1String("1"))
                continue;
            const bool done = d < today;
            // The lambda gives the contract's current highest WASH_SEQ, keyed per contract id, so
            // each contract numbers its washes on its own.
            const qint64 seq = DbNextNumber(s, QStringLiteral("WContract_SUB.WASH_SEQ.") + id, [&s, &id] {
                return s.scalar(QStringLiteral("SELECT max(WASH_SEQ) FROM WContract_SUB WHERE CONTRACTID = ?"), {id})
                    .toLongLong();
            });
            // A done wash carries a remark, an execution time of 11:00 that day and the admin; a
            // pending one leaves these Null. WASH_TYPE is always '0'.
            s.exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, "
                                  "REMARK, WASH_EX_DATE, WASH_EX_ADMIN, REG_DATE, REG_ADMIN) "
                                  "VALUES (?, ?, ?, ?, '0', ?, ?, ?, ?, ?)"),
                   {id, seq, IsoDate(d), done ? QStringLiteral("1") : QStringLiteral("0"),
                    done ? QVariant(QStringLiteral("외부 세차 완료")) : QVariant(),
                    done ? QVariant(IsoDate(d) + QStringLiteral(" 11:00:00")) : QVariant(), done ? admin : QVariant(),
                    NowText(s), admin});
        }
        // One progress note per contract, dated two days before today, with no file attached.
        ProcArgs note(QVector<DbParam>{
            DbParam{QStringLiteral("@ContractID"), DbType::Char, ParamDir::Input, 0, id},
            DbParam{QStringLiteral("@ReportDt"), DbType::Char, ParamDir::Input, 0, IsoDate(today.addDays(-2))},
            DbParam{QStringLiteral("@ReportType"), DbType::Char, ParamDir::Input, 0, QStringLiteral("B26003")},
            DbParam{QStringLiteral("@Report"), DbType::VarChar, ParamDir::Input, 0,
                    QStringLiteral("세차 시간 변경 문의 전화, 오전 세차로 안내")},
            DbParam{QStringLiteral("@FileNm"), DbType::VarChar, ParamDir::Input, 0, QVariant()},
            DbParam{QStringLiteral("@Path_Local"), DbType::VarChar, ParamDir::Input, 0, QVariant()},
            DbParam{QStringLiteral("@Path_Server"), DbType::VarChar, ParamDir::Input, 0, QVariant()},
            DbParam{QStringLiteral("@AdminID"), DbType::Char, ParamDir::Input, 0, admin}});
        CallProcedure(s, QStringLiteral("sI_RContract_Report"), note);
    }
    tx.commit();
}

// SQLite cannot add a foreign key to a table that exists; rows stored before
// are not checked on PostgreSQL either (NOT VALID), only what changes after.
void refuseDeletingCustomersOfContracts(DbSession &s)
{
    // On SQLite, a BEFORE DELETE trigger aborts the delete of any customer that a contract still
    // names, giving the same text as SQLite's own foreign-key failure.
    if (s.dialect().isPostgres())
        s.exec(QStringLiteral("ALTER TABLE WContract_MST ADD CONSTRAINT FK_WContract_MST_Customer "
                              "FOREIGN KEY (CUSTID) REFERENCES Customer (CUSTID) NOT VALID"));
    else
        s.exec(QStringLiteral("CREATE TRIGGER TR_Customer_Contracts BEFORE DELETE ON Customer FOR EACH ROW "
                              "WHEN EXISTS (SELECT 1 FROM WContract_MST WHERE CUSTID = OLD.CUSTID) "
                              "BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed'); END"));
}

// The tables whose rows belong to a contract, with their contract column.
constexpr std::pair<const char *, const char *> kContractChildren[] = {
    {"Payment", "CONTRACTID"}, {"WContract_SUB", "CONTRACTID"}, {"RContract_Report", "ContractID"}};

// Orphan rows are deleted first, because on PostgreSQL a plain ADD CONSTRAINT checks existing rows
// and would fail on them. PostgreSQL then gets cascading foreign keys. SQLite gets insert and
// update triggers per child table, plus one delete trigger on WContract_MST.
void tieChildrenToContracts(DbSession &s)
{
    for (const auto &[table, column] : kContractChildren) {
        const QString t = QString::fromLatin1(table), c = QString::fromLatin1(column);
        s.exec(QStringLiteral("DELETE FROM %1 WHERE NOT EXISTS (SELECT 1 FROM WContract_MST W WHERE W.CONTRACTID = "
                              "%1.%2)")
                   .arg(t, c));
        if (s.dialect().isPostgres()) {
            s.exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT FK_%1_Contract FOREIGN KEY (%2) REFERENCES "
                                  "WContract_MST (CONTRACTID) ON DELETE CASCADE")
                       .arg(t, c));
            continue;
        }
        // SQLite adds no foreign key to a table that exists.
        for (const char *when : {"INSERT", "UPDATE OF"})
            s.exec(QStringLiteral("CREATE TRIGGER TR_%1_Contract_%3 BEFORE %4 %5 ON %1 FOR EACH ROW WHEN NOT EXISTS "
                                  "(SELECT 1 FROM WContract_MST WHERE CONTRACTID = NEW.%2) "
                                  "BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint failed'); END")
                       .arg(t, c, QString::fromLatin1(when).section(u' ', 0, 0), QString::fromLatin1(when),
                            qstrcmp(when, "INSERT") == 0 ? QString() : c));
    }
    // This stands in for ON DELETE CASCADE. Its body is one "DELETE FROM <child> WHERE <column> =
    // OLD.CONTRACTID; " per child table, and the trailing "; " is why END follows %1 directly.
    if (!s.dialect().isPostgres()) {
        QString deletes;
        for (const auto &[table, column] : kContractChildren)
            deletes += QStringLiteral("DELETE FROM %1 WHERE %2 = OLD.CONTRACTID; ")
                           .arg(QString::fromLatin1(table), QString::fromLatin1(column));
        s.exec(QStringLiteral("CREATE TRIGGER TR_WContract_MST_Children AFTER DELETE ON WContract_MST FOR EACH ROW "
                              "BEGIN %1END")
                   .arg(deletes));
    }
}
} // namespace

void RegisterContractsRecord()
{
    RegisterSchema(500, QStringLiteral("contracts-record"), kContractsRecordSchema);
    // Hooks on steps 5 and 6 of this schema: the customer guard, then the child ties.
    RegisterSchemaStepHook(QStringLiteral("contracts-record"), 5, refuseDeletingCustomersOfContracts);
    RegisterSchemaStepHook(QStringLiteral("contracts-record"), 6, tieChildrenToContracts);
    RegisterContractRecordProcedures();
    // After the demo customers, whose contracts these are.
    static const bool seeded = (RegisterDemoSeed(1050, seedDemoContracts), RegisterDemoSeed(1060, seedDemoHistory), true);
    Q_UNUSED(seeded);
    WindowRegistry &registry = WindowRegistry::instance();
    // Each factory returns a new dialog for its registry name.
    registry.registerWindow(kContractDialog, WindowKind::Modal, [] { return new dlgUpdateContract; });
    registry.registerWindow(kPaymentDialog, WindowKind::Modal, [] { return new dlgUpdatePayment; });
    registry.registerWindow(kReportDialog, WindowKind::Modal, [] { return new dlgUpdateContract_Report; });
    registry.registerWindow(kFtpTransferDialog, WindowKind::Modal, [] { return new dlgFTPFileTrans; });
    // A sales group or channel named by a contract is not deleted.
    static const bool checked = (RegisterAgentUseCheck({QStringLiteral("계약"), QStringLiteral("건"),
                                                        [](DbSession &s, const QString &id) {
                                                            // Rows are counted, so a contract that names the
                                                            // same id as both group and agent counts once.
                                                            return s.scalar(QStringLiteral(
                                                                                "SELECT count(*) FROM WContract_MST "
                                                                                "WHERE cHeadID = ? OR cAgentID1 = ? "
                                                                                "OR cAgentID2 = ?"),
                                                                            {id, id, id})
                                                                .toLongLong();
                                                        }}),
                                 true);
    Q_UNUSED(checked);
    // Nor is a customer named by a contract.
    static const bool customerChecked
        = (RegisterUseCheck(kCustomerUses, {QStringLiteral("계약"), QStringLiteral("건"),
                                            [](DbSession &s, const QString &id) {
                                                // Counts the contracts whose CUSTID is this
                                                // customer; the check refuses the delete while the
                                                // count is above zero.
                                                return s.scalar(QStringLiteral("SELECT count(*) FROM WContract_MST "
                                                                               "WHERE CUSTID = ?"),
                                                                {id})
                                                    .toLongLong();
                                            }}),
           true);
    Q_UNUSED(customerChecked);
}
