#include "Statistics.h"

#include "Db.h"
#include "DbSchema.h"
#include "SalesTotals.h"
#include "WashCounts.h"
#include "WindowRegistry.h"
#include "StatisticsProcedures.h"

extern const char *const kStatisticsSchema;

void RegisterStatistics()
{
    RegisterSchema(1500, QStringLiteral("statistics"), kStatisticsSchema);
    // The embedded engine plans by its statistics: without those of the new
    // indexes it reads a contract through its key, not through the index that
    // covers the counts. A catalog that has none yet gets them all at its
    // first connection; the others get these.
    RegisterSchemaStepHook(QStringLiteral("statistics"), 2, [](DbSession &s) {
        DbAnalyzeTables(s, {QStringLiteral("CAR_MST"), QStringLiteral("WContract_MST")});
    });
    RegisterStatisticsProcedures();
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(QStringLiteral("frmTOTAl_DT"), WindowKind::MdiChild, [] { return new frmTOTAl_DT; });
    r.registerWindow(QStringLiteral("frmTOTAl_CODE"), WindowKind::MdiChild, [] { return new frmTOTAl_CODE; });
    r.registerWindow(QStringLiteral("frmContract_Status"), WindowKind::MdiChild, [] { return new frmContract_Status; });
    r.registerWindow(QStringLiteral("frmCustomerDaySum"), WindowKind::MdiChild, [] { return new frmCustomerDaySum; });
}
