#pragma once

#include <QChar>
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

// Whether the logged-in user holds one right, and the refusal box's text when
// a held-back right has one.
struct RightCheck {
    bool held = false;
    QString refusal;
};

// The right letter kind (R, S, I, U, D, P, E) on the screen moduleCd (exact,
// case-sensitive code). An empty CurrentAdminId holds every right. A held-back
// right carries its refusal (none for S); an unknown code is not held and
// carries none.
RightCheck CheckUserRight(const QString &moduleCd, QChar kind);

// The refusal text for the right letter kind on the screen menuName; empty for S.
QString NoRightText(QChar kind, const QString &menuName);
