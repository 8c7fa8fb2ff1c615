#include "ContractLink.h"

#include "WindowRegistry.h"
#include "dlgUpdateContract.h"

#include <QPointer>

bool OpenContractDialog(const QString &contractId, const QString &caller)
{
    WindowRegistry &registry = WindowRegistry::instance();
    // A fresh instance, so nothing of an earlier contract stays in it.
    registry.unload(kContractDialog);
    QPointer<dlgUpdateContract> dialog = qobject_cast<dlgUpdateContract *>(registry.load(kContractDialog));
    if (!dialog)
        return false;
    dialog->pboolAdd = false;
    dialog->pFrm = caller;
    dialog->Sp_GetContract(contractId);
    const bool saved = dialog && dialog->saved();
    // A load that failed, or a save, leaves the dialog loaded but hidden.
    if (dialog)
        registry.unload(kContractDialog);
    return saved;
}

