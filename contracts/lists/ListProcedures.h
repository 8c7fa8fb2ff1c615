#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Registers the contract lists' procedures: sGet_/sR_WContract_MST_CTE (41
// positional arguments; the page procedure then takes the first and last
// row, a seek mode "N"/"P"/"L" and the CONTRACTID of the page shown),
// sGet_/sR_RContract_Report_CTE (13), sGet_/sR_RContract_Log_CTE (9) and the
// contract delete sD_WContract_MST.
void RegisterContractListProcedures();

// The sales-group and channel values that bound every list of the logged-in
// user, from the current user: empty for head office. A group user
// (CurrentAgentId "H…") is held to the group; a channel user to the group
// and the channels above and at the user's own channel.
struct ListScope {
    QString head;
    QString agent1;
    QString agent2;
};
ListScope CurrentListScope();

// The value a scope position filters by: the user's own when it has one,
// else what the window sent (trimmed; blank is none).
QVariant ScopedArgument(const QString &own, const QVariant &sent);

// An id typed or held without its leading zeros, as stored: "123", "W123"
// and "w000000000123" are "W000000000123" for prefix "W" and 12 digits.
// Anything else comes back trimmed, unchanged; blank gives Null.
QVariant PaddedId(const QVariant &value, QChar prefix, int digits);

// The names of the change types "01" to "18" (계약상태 … 관리담당).
const QStringList &ChangeTypeCaptions();
