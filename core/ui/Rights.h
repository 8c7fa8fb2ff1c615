#pragma once

#include "UserRights.h"

#include <QString>

// True when the logged-in user holds the right on the screen moduleCd (see
// CheckUserRight). A held-back right shows the refusal box (not for S); an
// unknown code is false, no box.
bool CanRead(const QString &moduleCd);
bool CanReadSum(const QString &moduleCd);
bool CanInsert(const QString &moduleCd);
bool CanUpdate(const QString &moduleCd);
bool CanDelete(const QString &moduleCd);
bool CanPrint(const QString &moduleCd);
bool CanUseEtcService(const QString &moduleCd);
