/*
 * Registers the wash module at start-up. It registers the schema under order 700 with hooks for
 * schema steps 2 to 4, the wash procedures, dashboard figure 5 (the count of this week's pending
 * washes), a demo seed and the four wash windows. seedDemoWashes reads the running contracts that
 * have no washes yet and inserts a wash through sI_WContract_WASH for each day and type whose
 * weekday flag is "1", all in one transaction.
 */
#include "Wash.h"

#include "CurrentUser.h"
#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "ProcSupport.h"
#include "WashArgs.h"
#include "WashProcedures.h"
#include "WindowRegistry.h"
#include "dlgContract_Sub_Serch.h"
#include "dlgUpdateContract_Sub.h"
#include "frmContract_Setp3.h"
#include "frmContract_Setp4.h"

#include <QDate>

extern const char *const kContractsWashSchema;

namespace {
// Every demo parameter is an input VarChar of size 0, whatever value it carries.
DbParam param(const char *name, const QVariant &value)
{
    return DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, value};
}

// Two weeks of washes before today (done) and one after (pending) on the
// weekdays of each running demo contract; a contract that has washes
// already is left alone, so seeding twice adds nothing.
void seedDemoWashes(DbSession &s)
{
    // Builds OUT_0..OUT_6 and then IN_0..IN_6, so these columns start at c[2], after CONTRACTID
    // and REG_ADMIN.
    QStringList days;
    for (const char *kind : {"OUT_", "IN_"})
        for (int d = 0; d < 7; ++d)
            days << QString::fromLatin1(kind) + QString::number(d);
    // The NOT EXISTS clause is what makes a second seeding add nothing.
    const Recordset contracts = s.query(
        QStringLiteral("SELECT W.CONTRACTID, W.REG_ADMIN, ") + days.join(QStringLiteral(", "))
        + QStringLiteral(" FROM WContract_MST W WHERE W.CON_STATUS = '1' AND NOT EXISTS "
                         "(SELECT 1 FROM WContract_SUB S WHERE S.CONTRACTID = W.CONTRACTID) ORDER BY W.CONTRACTID"));
    const QDate today = QDate::currentDate();
    // All inserts are committed together by tx.commit() at the end.
    DbTransaction tx(s);
    for (const QVariantList &c : contracts.Rows()) {
        // 22 days: 14 before today, today itself and 7 after. Days before today are stored as done
        // ("1"), the rest as pending ("0").
        for (int offset = -14; offset <= 7; ++offset) {
            const QDate day = today.addDays(offset);
            // dayOfWeek runs from 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0 and leaves
            // Monday..Saturday at 1..6.
            const int weekday = day.dayOfWeek() % 7; // 0 Sunday
            for (int type = 0; type < 2; ++type) {
                // For example, an inside wash (type 1) on a Wednesday (weekday 3) reads c[2 + 7 +
                // 3] = c[12], which is IN_3.
                if (c[2 + type * 7 + weekday].toString() != QLatin1String("1"))
                    continue;
                // WASH_SEQ 0 marks a new wash. Only the day a week back gets a remark; the others
                // get a Null @REMARK.
                ProcArgs a(QVector<DbParam>{
                    param("@ContractID", c[0]), param("@WASH_SEQ", 0), param("@WASH_DATE", IsoDate(day)),
                    param("@WASH_STATUS", offset < 0 ? QStringLiteral("1") : QStringLiteral("0")),
                    param("@WASH_TYPE", QString::number(type)),
                    param("@REMARK", offset == -7 ? QVariant(QStringLiteral("지하 주차장 출입카드 경비실 수령"))
                                                  : QVariant()),
                    param("@REG_ADMIN", c[1])});
                CallProcedure(s, QStringLiteral("sI_WContract_WASH"), a);
            }
        }
    }
    tx.commit();
}
} // namespace

void RegisterWash()
{
    RegisterSchema(700, QStringLiteral("contracts-wash"), kContractsWashSchema);
    // Steps 2, 3 and 4 of the contracts-wash schema add the weekday column, the kept counts and
    // the replaced count triggers.
    RegisterSchemaStepHook(QStringLiteral("contracts-wash"), 2, InstallWashWeekday);
    RegisterSchemaStepHook(QStringLiteral("contracts-wash"), 3, InstallWashCounts);
    RegisterSchemaStepHook(QStringLiteral("contracts-wash"), 4, ReplaceWashCountTriggers);
    RegisterWashProcedures();
    // The dashboard's 세차현황: the wash list's 미결 tab as it opens (this
    // week's washes), nothing searched.
    RegisterDashboardFigure(5, [](DbSession &s) {
        // The other fields keep their defaults. dateField is WashDate, so from and to fill
        // WashFrom and WashTo, as Sunday to Saturday of the current week.
        WashListQuery q;
        q.status = QStringLiteral("0");
        q.currentHeadId = CurrentHeadId;
        q.currentPreAgentId1 = CurrentPreAgentId1;
        q.currentPreAgentId2 = CurrentPreAgentId2;
        q.from = WeekSunday(QDate::currentDate());
        q.to = WeekSaturday(QDate::currentDate());
        ProcArgs args(WashListArguments(q));
        // The figure is the TCnt counter of the list procedure.
        return CallProcedure(s, QStringLiteral("sGet_WContract_SUB_CTE"), args).Text(QStringLiteral("TCnt")).toLongLong();
    });
    // After the demo contracts, whose washes these are.
    static const bool seeded = (RegisterDemoSeed(1070, seedDemoWashes), true);
    Q_UNUSED(seeded);
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(kWashDialog, WindowKind::Modal, [] { return new dlgUpdateContract_Sub; });
    r.registerWindow(kWashList, WindowKind::MdiChild, [] { return new frmContract_Setp3; });
    r.registerWindow(kWashSchedule, WindowKind::MdiChild, [] { return new frmContract_Setp4; });
    r.registerWindow(kWashSearchPanel, WindowKind::Modeless, [] { return new dlgContract_Sub_Serch; });
}
