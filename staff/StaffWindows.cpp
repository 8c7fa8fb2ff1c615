/*
 * Registers the four staff windows in the window registry by name and kind, and opens one staff
 * member's rights matrix as a modal dialog. The matrix is given the member's id and name and loads
 * that member's rights before it is shown.
 */
#include "StaffWindows.h"

#include "WindowRegistry.h"
#include "dlgUpdateAdmin.h"
#include "dlgUpdateAdminView.h"
#include "frmAdmin.h"
#include "frmLoginHistory.h"

#include <QLabel>

void OpenRightsMatrix(const QString &adminId, const QString &name)
{
    WindowRegistry &registry = WindowRegistry::instance();
    // Any instance left from an earlier opening is dropped before loading, so the matrix shown is
    // filled for this member only.
    registry.unload(kRightsMatrixName);
    auto *matrix = qobject_cast<dlgUpdateAdminView *>(registry.load(kRightsMatrixName));
    if (!matrix)
        return;
    matrix->PLTitle->setProperty("Tag", adminId);
    matrix->Panel1->setText(adminId);
    matrix->PLTitle->setText(name);
    matrix->ShowUserAdmin(adminId);
    matrix->exec(); // unloads itself
}

void RegisterStaffWindows()
{
    WindowRegistry &r = WindowRegistry::instance();
    r.registerWindow(kStaffListName, WindowKind::MdiChild, [] { return new frmAdmin; });
    r.registerWindow(kStaffEditorName, WindowKind::Modal, [] { return new dlgUpdateAdmin; });
    r.registerWindow(kRightsMatrixName, WindowKind::Modal, [] { return new dlgUpdateAdminView; });
    r.registerWindow(kLoginHistoryName, WindowKind::MdiChild, [] { return new frmLoginHistory; });
}
