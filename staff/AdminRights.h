#pragma once

#include <QString>

#include <utility>
#include <vector>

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

// A rights code and its seven flags.
using RightsRow = std::pair<QString, QString>;

// The rights matrix's save: writes every row in one transaction. A row the
// person does not have (deleted meanwhile) raises the procedure message
// kRightsRowMissingText and nothing is written. Throws DbException.
void SaveAdminRights(DbSession &session, const QString &adminId, const std::vector<RightsRow> &rows);

inline const QString kRightsRowMissingText
    = QStringLiteral("권한설정 실패 : 해당 직원의 권한정보가 없습니다. 직원정보를 다시 확인하여 주십시오.");
