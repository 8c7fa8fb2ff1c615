/*
 * Registers the sales organisation's windows in the window registry under their shared names.
 */
#include "Organisation.h"
#include "OrganisationWindows.h"

#include "WindowRegistry.h"
#include "dlgUpdateAgent.h"
#include "dlgUpdateAgentHead.h"
#include "frmAgent.h"
#include "frmAgentHead.h"
#include "frmAgentTree.h"

// List screens and the tree open as MDI children and the two editors open modally. Each factory
// makes a new window on every load.
void RegisterOrganisationWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(kAgentHeadListName, WindowKind::MdiChild, [] { return new frmAgentHead; });
    r.registerWindow(kAgentHeadEditorName, WindowKind::Modal, [] { return new dlgUpdateAgentHead; });
    r.registerWindow(kAgentListName, WindowKind::MdiChild, [] { return new frmAgent; });
    r.registerWindow(kAgentEditorName, WindowKind::Modal, [] { return new dlgUpdateAgent; });
    r.registerWindow(kAgentTreeName, WindowKind::MdiChild, [] { return new frmAgentTree; });
}
