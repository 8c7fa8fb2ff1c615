/*
 * Wires the core subsystem at start: database UI hooks, the core schema, then the print and
 * column-view windows.
 */
#include "Core.h"

#include "AppState.h"
#include "DbSchema.h"
#include "dlgUpdateView.h"
#include "frmSpreadPrint.h"

extern const char *const kCoreSchema;

void RegisterCore()
{
    InstallDbUiHooks();
    RegisterSchema(100, QStringLiteral("core"), kCoreSchema);
    RegisterPrintWindows();
    RegisterColumnViewWindow();
}
