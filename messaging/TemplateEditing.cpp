#include "TemplateEditing.h"

#include "AppState.h"
#include "Db.h"
#include "E_Mail_GroupSelect.h"
#include "Input.h"
#include "MsgBox.h"
#include "WindowRegistry.h"

#include <QWidget>

bool WriteTemplateRecord(QWidget *editor, QWidget *nameBox, const TemplateWrite &w)
{
    SetBusyCursor(-1, editor);
    if (!DbOpen() && !DbOpen()) {
        SetBusyCursor(0, editor);
        return false;
    }
    if (w.isNew) {
        if (!DbOpenProc(w.sameNameProcedure, {w.name})) {
            SetBusyCursor(0, editor);
            return false;
        }
        if (DbRecordset.RecordCount() > 0) {
            DbClose();
            SetBusyCursor(0, editor);
            MsgBox(w.takenText, MsgIcon::Critical, MsgButtons::OK, w.takenTitle);
            nameBox->setFocus();
            return false;
        }
    }
    const bool saved = DbOpenProc(w.procedure, w.args);
    DbClose();
    SetBusyCursor(0, editor);
    return saved;
}

void RefreshTemplateManager(const std::function<void(E_Mail_GroupSelect &)> &refresh)
{
    auto *manager =
        qobject_cast<E_Mail_GroupSelect *>(WindowRegistry::instance().find(QStringLiteral("E_Mail_GroupSelect")));
    if (!manager || !(DbOpen() || DbOpen()))
        return;
    refresh(*manager);
    DbClose();
}
