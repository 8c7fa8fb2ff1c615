#pragma once

#include <QString>

// Opens the contract dialog on a contract for editing, with pFrm set to the
// calling list; true when the contract was saved. A contract that cannot be
// read is reported by the dialog and not shown.
bool OpenContractDialog(const QString &contractId, const QString &caller);

