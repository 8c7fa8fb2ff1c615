#pragma once

#include "KeptCounts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Registers the wash procedures: sGet_WContract_SUB (one wash with its
// contract header), sI_WContract_WASH and sU_WContract_SUB (the nine-parameter
// saves answering @runflag "T" or "F" with @retVal), and the list pair
// sGet_WContract_SUB_CTE (counters) and sR_WContract_SUB_CTE (one page).
void RegisterWashProcedures();

class DbSession;
// The generated weekday column WASH_WDAY of the washes and its index.
void InstallWashWeekday(DbSession &s);
// The triggers that keep WContract_SUB_CNT (the washes by weekday, type and
// status), and the count of the washes stored so far.
void InstallWashCounts(DbSession &s);
// Replaces SQLite's triggers of WContract_SUB_CNT by those of today.
void ReplaceWashCountTriggers(DbSession &s);
// Compares WContract_SUB_CNT with a recount and repairs it; gives the number
// of kept rows that were wrong (0: exact). Part of sU_WContract_MST_CNT_Check.
qint64 CheckWashCounts(DbSession &s, const KeptCheck &how = {});

inline const QString kNoWashText = QStringLiteral("해당 세차 정보가 없습니다.");
inline const QString kBadWashDateText = QStringLiteral("세차예정일을 yyyy-mm-dd 형식으로 입력하여 주십시오.");
inline const QString kBadWashCodeText = QStringLiteral("세차구분과 세차상태를 확인하여 주십시오.");

// The page's fields, in the order of the wash lists' 22 grid columns.
const QStringList &WashPageFields();
