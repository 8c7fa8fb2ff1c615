#include "Core.h"

#include "DbSchema.h"
#include "dlgUpdateView.h"
#include "frmSpreadPrint.h"

extern const char *const kCoreSchema;

void RegisterCore()
{
    RegisterSchema(100, QStringLiteral("core"), kCoreSchema);
    RegisterPrintWindows();
    RegisterColumnViewWindow();
}
