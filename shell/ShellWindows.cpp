/*
 * Registers four shell windows by name with the window registry. Each has a factory lambda that
 * returns a new instance, and a kind: modeless, MDI child or modal.
 */
#include "ShellWindows.h"

#include "MDIDialogBar.h"
#include "MDIProperties.h"
#include "frmMaininformation.h"
#include "frmNotice.h"
#include "WindowRegistry.h"

void RegisterShellWindows()
{
    // The main window loads it into its "메인메뉴" pane.
    WindowRegistry::instance().registerWindow(QStringLiteral("MDIDialogBar"), WindowKind::Modeless,
                                              [] { return new MDIDialogBar; });
    // The dashboard is the only MDI child here. frmMaininformation sets kDashboardWindow as its
    // own object name.
    WindowRegistry::instance().registerWindow(kDashboardWindow, WindowKind::MdiChild,
                                              [] { return new frmMaininformation; });
    WindowRegistry::instance().registerWindow(kNoticeWindow, WindowKind::Modeless, [] { return new frmNotice; });
    WindowRegistry::instance().registerWindow(QStringLiteral("MDIProperties"), WindowKind::Modal,
                                              [] { return new MDIProperties; });
}
