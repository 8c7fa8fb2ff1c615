#pragma once

#include <QString>

class DbSession;

// The seven flags of one rights row in matrix order (IsRead, IsReadSum,
// IsInsert, IsUpdate, IsDelete, IsPrint, IsEtcService), one character each.
inline constexpr int kRightFlagCount = 7;
inline const QString kAllRights = QStringLiteral("1111111");
inline const QString kNoRights = QStringLiteral("0000000");

// The rights matrix's save of one row: writes flags to adminId's row for
// moduleCd. Returns the rows changed (0 when the person has no such row).
// Throws DbException; a flags text of another length is a statement error.
int UpdateAdminView(DbSession &session, const QString &adminId, const QString &moduleCd, const QString &flags);
