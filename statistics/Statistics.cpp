#include "Statistics.h"

#include "DbSchema.h"
#include "SalesTotals.h"
#include "WashCounts.h"
#include "WindowRegistry.h"
#include "StatisticsProcedures.h"

extern const char *const kStatisticsSchema;

void RegisterStatistics()
{
    RegisterSchema(1500, QStringLiteral("statistics"), kStatisticsSchema);
    RegisterStatisticsProcedures();
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(QStringLiteral("frmTOTAl_DT"), WindowKind::MdiChild, [] { return new frmTOTAl_DT; });
    r.registerWindow(QStringLiteral("frmTOTAl_CODE"), WindowKind::MdiChild, [] { return new frmTOTAl_CODE; });
    r.registerWindow(QStringLiteral("frmContract_Status"), WindowKind::MdiChild, [] { return new frmContract_Status; });
    r.registerWindow(QStringLiteral("frmCustomerDaySum"), WindowKind::MdiChild, [] { return new frmCustomerDaySum; });
}
