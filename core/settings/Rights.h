#pragma once

#include <QString>

#include <vector>

// One row of the logged-in user's rights matrix (AdminView joined with
// AdminModule). A flag is false only when stored as "0".
struct UserRight {
    QString moduleCd;
    QString screenName; // AdminModule.SubGroupNm
    bool read = true;
    bool readSum = true;
    bool insert = true;
    bool update = true;
    bool del = true;
    bool print = true;
    bool etcService = true;
};

// Replaces the table with CurrentAdminId's rows, in the order the query gives
// them. Does nothing for an empty CurrentAdminId; keeps the old table when the
// query fails. Needs an open connection; neither opens nor closes it.
void LoadUserRights();
const std::vector<UserRight> &UserRightTable();
// Empties the table (program start; tests).
void ClearUserRights();

// True when the logged-in user holds the right on the screen moduleCd (exact,
// case-sensitive code). An empty CurrentAdminId holds every right. A held-back
// right shows the refusal box (not for S); an unknown code is false, no box.
bool CanRead(const QString &moduleCd);
bool CanReadSum(const QString &moduleCd);
bool CanInsert(const QString &moduleCd);
bool CanUpdate(const QString &moduleCd);
bool CanDelete(const QString &moduleCd);
bool CanPrint(const QString &moduleCd);
bool CanUseEtcService(const QString &moduleCd);

// The refusal box for the right letter kind (R, S, I, U, D, P, E) on the
// screen menuName; "S" shows nothing.
void ShowNoRightMessage(const QString &kind, const QString &menuName);
