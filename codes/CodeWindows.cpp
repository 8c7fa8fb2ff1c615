/*
 * Registers the start-up pieces of the code windows: the lookup procedures, a demo public catalog
 * seeded with zip codes, and eleven window factories in the window registry. Each factory is keyed
 * by the name that callers pass to the registry's load, so a name there must match one registered
 * here.
 */
#include "CodeWindows.h"

#include "Demo.h"
#include "FrmCAR.h"
#include "WindowRegistry.h"
#include "ZipCode.h"
#include "dlgBankCode.h"
#include "dlgBasicCode.h"
#include "dlgSerchAddress.h"
#include "dlgSerchAdmin.h"
#include "dlgSerchAgent.h"
#include "dlgSerchCAR.h"
#include "dlgUpdateBasicCode.h"
#include "dlgUpdateCAR.h"
#include "frmbasicCode.h"
#include "procedures_lookup.h"

void RegisterCodeWindows()
{
    // The lookup procedures are registered before any window that may call them can be opened.
    RegisterLookupProcedures();
    // The seeding runs later, on a session given to the lambda, not during this call.
    RegisterDemoCatalog(kPublicCatalog, [](DbSession &s) { SeedZipCodes(s); });

    WindowRegistry &r = WindowRegistry::instance();
    // Modal entries are the dialogs shown over a screen; MdiChild entries are list screens opened
    // inside the main window.
    r.registerWindow(QStringLiteral("dlgSerchAddress"), WindowKind::Modal, [] { return new dlgSerchAddress; });
    r.registerWindow(QStringLiteral("dlgSerchAgent"), WindowKind::Modal, [] { return new dlgSerchAgent; });
    r.registerWindow(QStringLiteral("dlgSerchAdmin"), WindowKind::Modal, [] { return new dlgSerchAdmin; });
    r.registerWindow(QStringLiteral("dlgBankCode"), WindowKind::Modal, [] { return new dlgBankCode; });
    r.registerWindow(QStringLiteral("FrmCAR"), WindowKind::MdiChild, [] { return new FrmCAR; });
    r.registerWindow(QStringLiteral("dlgUpdateCAR"), WindowKind::Modal, [] { return new dlgUpdateCAR; });
    r.registerWindow(QStringLiteral("dlgSerchCAR"), WindowKind::Modal, [] { return new dlgSerchCAR; });
    r.registerWindow(QStringLiteral("frmbasicCode"), WindowKind::MdiChild, [] { return new frmbasicCode; });
    r.registerWindow(QStringLiteral("dlgBasicCode"), WindowKind::Modal, [] { return new dlgBasicCode; });
    r.registerWindow(QStringLiteral("dlgUpdateBasicCode"), WindowKind::Modal, [] { return new dlgUpdateBasicCode; });
    r.registerWindow(QStringLiteral("dlgUpdateBasicCd"), WindowKind::Modal, [] { return new dlgUpdateBasicCd; });
}
