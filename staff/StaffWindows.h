#pragma once

#include <QString>

// Window names and rights codes of the staff windows.
inline const QString kStaffListName = QStringLiteral("frmAdmin");
inline const QString kStaffEditorName = QStringLiteral("dlgUpdateAdmin");
inline const QString kRightsMatrixName = QStringLiteral("dlgUpdateAdminView");
inline const QString kLoginHistoryName = QStringLiteral("frmLoginHistory");
inline const QString kStaffScreen = QStringLiteral("Z0002");
inline const QString kStaffRightsScreen = QStringLiteral("E0003");
inline const QString kLoginHistoryScreen = QStringLiteral("Z0003");

inline const QString kAdminOnlyRightsText = QStringLiteral(
    "관리자 권한만이 사용자 권한설정을 변경 하실수가 있습니다. 관리자에게 문의하시길 바랍니다.");

// Opens the rights matrix of one staff member modally (its openers have
// admitted the user).
void OpenRightsMatrix(const QString &adminId, const QString &name);

// Registers the staff list, the staff editor, the rights matrix and the
// login history list in the window registry; call once at start.
void RegisterStaffWindows();
