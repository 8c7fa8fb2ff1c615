/*
 * Registers the contract lists with the rest of the program: their schema under "contracts-lists",
 * hooks that run at numbered steps of that schema, the list procedures, a dashboard figure, a demo
 * seed and the windows the registry can open by name. The step hooks call the search-index
 * installers in step order, and step 12 refreshes WContract_MST's statistics again before adding
 * the name lead index. The demo seed adds four customers, each with one contract. Each customer is
 * inserted first, so that the id it returns goes into its contract.
 */
#include "ContractsLists.h"

#include "ContractListArgs.h"
#include "ContractSearchIndex.h"
#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "ListProcedures.h"
#include "ProcSupport.h"
#include "WindowRegistry.h"
#include "dlgContract_Mst_Serch.h"
#include "dlgContract_Sub_OrderBy.h"
#include "frmContract_Change.h"
#include "frmContract_DayReport.h"
#include "frmContract_Setp1.h"
#include "frmContract_Setp2.h"

#include <QDate>

// The schema text that RegisterContractsLists passes to RegisterSchema.
extern const char *const kContractsListsSchema;

namespace {

// One demo customer and contract. A null pointer becomes SQL NULL through utf8. outDays holds
// seven '0'/'1' characters, one for each of @OUT_0 to @OUT_6. A startMonthsAgo of 0 leaves the
// period empty and dates the contract today.
struct DemoRequest {
    const char *name, *mobile, *plate, *car, *status;
    int startMonthsAgo; // 0: no period
    qint64 base;
    const char *outCycle, *outDays, *requests;
};

// Every parameter is an input VarChar of size 0, numbers such as @BASE_AMT included; the value
// keeps its own QVariant type.
void addParam(QVector<DbParam> &p, const QString &name, const QVariant &value)
{
    p << DbParam{name, DbType::VarChar, ParamDir::Input, 0, value};
}

// A null pointer gives a null QVariant, so the procedure receives NULL rather than an empty
// string.
QVariant utf8(const char *text)
{
    return text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// A few more requests and contracts in the states the lists tell apart
// (완료, 중지, 상담), each with its customer, through the contract record's
// procedures.
void seedDemoRequests(DbSession &s)
{
    // The admin with the lowest id registers every demo row and is named as its contract admin.
    const QVariant admin = ArgText(s.scalar(QStringLiteral("SELECT AdminID FROM Admin ORDER BY AdminID LIMIT 1")));
    const DemoRequest requests[] = {
        {"정하늘", "010-4242-1010", "55바 1234", "00007", "2", 14, 30000, "01", "0010000", "계약기간 만료로 완료"},
        {"강도윤", "010-7777-3131", "71사 9090", "00016", "4", 4, 35000, "02", "0100100", "장기 출장으로 일시 중지"},
        {"윤서아", "010-3030-5656", "28아 4321", nullptr, "0", 0, 25000, nullptr, "0000000", "주 2회 외부세차 문의"},
        {"한지우", "010-6060-2828", "19자 7070", "00014", "1", 1, 30000, "01", "0000010", "토요일 오전 희망"},
    };
    const QDate today = QDate::currentDate();
    // All eight procedure calls (four customers, four contracts) run in this one transaction,
    // which is committed only after the loop.
    DbTransaction tx(s);
    for (const DemoRequest &r : requests) {
        QVector<DbParam> c;
        addParam(c, QStringLiteral("@CUSTNM"), utf8(r.name));
        addParam(c, QStringLiteral("@HTELNO"), utf8(r.mobile));
        for (const char *n : {"@TARGET_NM", "@TARGET_NO1", "@TARGET_NO2", "@REMARK"})
            addParam(c, QString::fromLatin1(n), QVariant());
        addParam(c, QStringLiteral("@CAR_TYPE_ID"), utf8(r.car));
        addParam(c, QStringLiteral("@CAR_NO"), utf8(r.plate));
        addParam(c, QStringLiteral("@cHeadID"), QVariant());
        addParam(c, QStringLiteral("@REG_ADMIN"), admin);
        addParam(c, QStringLiteral("@CUSTID"), QVariant());
        ProcArgs customer(c);
        CallProcedure(s, QStringLiteral("sI_WCONTRACT__CUSTOMER"), customer);
        // The customer procedure hands the new id back through @CUSTID, which is then read from
        // its arguments and bound to the contract.
        const QVariant customerId = customer.value(QStringLiteral("@CUSTID"));
        // Example: for 정하늘 (14), start is today minus 14 months, the contract date is two days
        // earlier, and the end is start plus one year minus one day. That end has already passed,
        // in keeping with status 완료. For 윤서아 (0), the contract is dated today and the period is
        // NULL.
        const bool running = r.startMonthsAgo > 0;
        const QDate start = today.addMonths(-r.startMonthsAgo);
        QVector<DbParam> p;
        addParam(p, QStringLiteral("@CON_STATUS"), utf8(r.status));
        addParam(p, QStringLiteral("@CON_DATE"), IsoDate(running ? start.addDays(-2) : today));
        addParam(p, QStringLiteral("@CON_S_DATE"), running ? QVariant(IsoDate(start)) : QVariant());
        addParam(p, QStringLiteral("@CON_E_DATE"), running ? QVariant(IsoDate(start.addYears(1).addDays(-1))) : QVariant());
        addParam(p, QStringLiteral("@JOIN_TYPE"), QStringLiteral("B7001"));
        addParam(p, QStringLiteral("@CUSTID"), customerId);
        addParam(p, QStringLiteral("@TARGET_SIDO"), QStringLiteral("서울특별시"));
        for (const char *n : {"@TARGET_GUGUN", "@TARGET_DONG", "@TARGET_NM", "@TARGET_NO1", "@TARGET_NO2",
                              "@cHeadID", "@cAgentID1", "@cAgentID2", "@REMARK1", "@REMARK3"})
            addParam(p, QString::fromLatin1(n), QVariant());
        addParam(p, QStringLiteral("@CAR_TYPE_ID"), utf8(r.car));
        addParam(p, QStringLiteral("@CAR_NO"), utf8(r.plate));
        addParam(p, QStringLiteral("@BASE_AMT"), r.base);
        addParam(p, QStringLiteral("@DOWN_AMT"), 0);
        addParam(p, QStringLiteral("@TOTAL_AMT"), r.base);
        addParam(p, QStringLiteral("@WASH_OUT_TYPE"), utf8(r.outCycle));
        addParam(p, QStringLiteral("@WASH_IN_TYPE"), QVariant());
        for (int d = 0; d < 7; ++d) {
            // outDays is indexed without a length check, so every entry needs seven characters.
            // With "0010000", @OUT_2 is "1" and the other days are "0", while every @IN_ day is
            // "0".
            addParam(p, QStringLiteral("@OUT_%1").arg(d), QString(QLatin1Char(r.outDays[d])));
            addParam(p, QStringLiteral("@IN_%1").arg(d), QStringLiteral("0"));
        }
        addParam(p, QStringLiteral("@cAdminID"), admin);
        addParam(p, QStringLiteral("@REMARK2"), utf8(r.requests));
        addParam(p, QStringLiteral("@REG_ADMIN"), admin);
        ProcArgs contract(p);
        CallProcedure(s, QStringLiteral("sI_WContract_MST"), contract);
    }
    tx.commit();
}
} // namespace

void RegisterContractsLists()
{
    // Literal names: registration may run while other files' statics are
    // still being made (a benchmark registers at static initialisation).
    RegisterSchema(510, QStringLiteral("contracts-lists"), kContractsListsSchema);
    // Each hook belongs to one schema step number; steps 4, 8 and 9 get none.
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 1, InstallContractListObjects);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 2, FillContractFindTable);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 3, ReinstallContractCountTriggers);
    // Step 4's table is counted with the columns step 6 adds.
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 5, OptimizeContractFindTable);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 6, InstallContractDelayCounts);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 7, InstallContractArrearsCounts);
    // Recomputes WContract_MST's table statistics. It runs at step 10, and again at step 12 before
    // the lead index is added.
    const auto weighIndexes = [](DbSession &s) { DbAnalyzeTables(s, {QStringLiteral("WContract_MST")}); };
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 10, weighIndexes);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 11, InstallContractNameFind);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 12, [weighIndexes](DbSession &s) {
        weighIndexes(s);
        InstallContractNameLeadIndex(s);
    });
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 13, InstallContractKeyRanges);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 14, InstallContractFindFigures);
    RegisterSchemaStepHook(QStringLiteral("contracts-lists"), 15, ReplaceContractCountTriggers);
    RegisterContractListProcedures();
    // The dashboard's 계약현황: the contract list's 계약 tab, nothing searched.
    RegisterDashboardFigure(4, [](DbSession &s) {
        // With an empty search bar and no tab argument, this is the contract tab's count in the
        // current list scope, read from the procedure's TCnt text.
        ProcArgs args(ContractListArguments(ContractSearchBar{}, std::nullopt, CurrentListScope()));
        return CallProcedure(s, QStringLiteral("sGet_WContract_MST_CTE"), args).Text(QStringLiteral("TCnt")).toLongLong();
    });
    // Being a function-local static, the seed is registered once per process, even when
    // RegisterContractsLists runs more than once. The comma expression registers the seed and
    // yields true.
    static const bool seeded = (RegisterDemoSeed(1060, seedDemoRequests), true);
    Q_UNUSED(seeded);
    WindowRegistry &registry = WindowRegistry::instance();
    // Each window is registered under its class name with a factory that makes a new instance: the
    // forms as MDI children, the two dialogs as modeless windows.
    registry.registerWindow(QStringLiteral("frmContract_Setp1"), WindowKind::MdiChild, [] { return new frmContract_Setp1; });
    registry.registerWindow(QStringLiteral("frmContract_Setp2"), WindowKind::MdiChild, [] { return new frmContract_Setp2; });
    registry.registerWindow(QStringLiteral("frmContract_DayReport"), WindowKind::MdiChild,
                            [] { return new frmContract_DayReport; });
    registry.registerWindow(QStringLiteral("frmContract_Change"), WindowKind::MdiChild,
                            [] { return new frmContract_Change; });
    registry.registerWindow(QStringLiteral("dlgContract_Mst_Serch"), WindowKind::Modeless,
                            [] { return new dlgContract_Mst_Serch; });
    registry.registerWindow(QStringLiteral("dlgContract_Sub_OrderBy"), WindowKind::Modeless,
                            [] { return new dlgContract_Sub_OrderBy; });
}
