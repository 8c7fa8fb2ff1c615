#include "ShellWindows.h"

#include "MDIDialogBar.h"
#include "WindowRegistry.h"

void RegisterShellWindows()
{
    // The main window loads it into its "메인메뉴" pane.
    WindowRegistry::instance().registerWindow(QStringLiteral("MDIDialogBar"), WindowKind::Modeless,
                                              [] { return new MDIDialogBar; });
}
