/*
 * Registers the payments module at start: its schema, its procedures and the four windows the
 * WindowRegistry can then create by name. The criteria panel is modeless, so it can stay open
 * beside the lists that read its codes, while the three lists open as MDI children.
 */
#include "Payments.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "ProcSupport.h"
#include "WindowRegistry.h"
#include "dlgContract_Etc_Serch.h"
#include "frmContract_Delay.h"
#include "frmContract_Payment.h"
#include "frmContract_Payment_Status.h"
#include "PaymentProcedures.h"

#include <QDate>

#include <algorithm>
#include <utility>

extern const char *const kPaymentsSchema;


void RegisterPayments()
{
    RegisterSchema(550, QStringLiteral("payments"), kPaymentsSchema);
    RegisterPaymentProcedures();
    // The demo contracts' payments are seeded with their history.
    WindowRegistry &r = WindowRegistry::instance();
    // kEtcSearchPanel is also the name that PanelValues::read and the lists' searchPanel look up.
    r.registerWindow(kEtcSearchPanel, WindowKind::Modeless, [] { return new dlgContract_Etc_Serch; });
    r.registerWindow(QStringLiteral("frmContract_Payment"), WindowKind::MdiChild, [] { return new frmContract_Payment; });
    r.registerWindow(QStringLiteral("frmContract_Delay"), WindowKind::MdiChild, [] { return new frmContract_Delay; });
    r.registerWindow(QStringLiteral("frmContract_Payment_Status"), WindowKind::MdiChild,
                     [] { return new frmContract_Payment_Status; });
}
