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
    // Only a successful save accepts the dialog; it may be gone when the
    // call returns, so the signal tells.
    bool saved = false;
    QObject::connect(dialog, &QDialog::accepted, dialog, [&saved] { saved = true; });
    dialog->Sp_GetContract(contractId);
    // A load that failed, or a save, leaves the dialog loaded but hidden.
    if (dialog)
        registry.unload(kContractDialog);
    return saved;
}

