#pragma once

#include <QString>

// What other subsystems use of the contract dialog's history tabs.

// The wash dialog of the wash work, opened by the washes tab by this registry
// name (the action does nothing while no such window is registered). It is an
// EditDialog (pboolAdd, pFrm) that also implements WashEntryDialog.
inline const QString kWashDialog = QStringLiteral("dlgUpdateContract_Sub");

class WashEntryDialog {
public:
    virtual ~WashEntryDialog() = default;
    // Loads the contract's header and, for WSH_SEQ other than 0, that wash,
    // then shows the dialog modally; a blank IDX shows nothing.
    virtual void Sp_GetContract(const QString &IDX, int WSH_SEQ) = 0;
};

// Called by the wash, payment and progress-note dialogs after a save when
// their pFrm is "dlgUpdateContract": reloads that history tab (0 washes, 1
// payments, 2 progress notes) of the open contract dialog; nothing when the
// contract dialog is not open.
void RefreshContractHistory(int nTab);
