#pragma once

#include "ListScreen.h"
#include "WindowRegistry.h"

#include <QPointer>
#include <QString>

// Window names of the sales organisation in the window registry.
inline const QString kAgentHeadListName = QStringLiteral("frmAgentHead");
inline const QString kAgentHeadEditorName = QStringLiteral("dlgUpdateAgentHead");
inline const QString kAgentListName = QStringLiteral("frmAgent");
inline const QString kAgentEditorName = QStringLiteral("dlgUpdateAgent");
inline const QString kAgentTreeName = QStringLiteral("frmAgentTree");
inline const QString kAgentPickerName = QStringLiteral("dlgSerchAgent");

// The rights codes of the three screens.
inline const QString kAgentHeadScreen = QStringLiteral("E0000");
inline const QString kAgentScreen = QStringLiteral("E0001");
inline const QString kAgentTreeScreen = QStringLiteral("E0002");

// Opens the editor name on the record key with caption: shown only when the
// record could be read, unloaded afterwards.
template <class D>
void OpenRecordEditor(const QString &name, const QString &caption, const QString &key)
{
    OpenRecord(name, caption, key, [](EditDialog *d, const QString &k) {
        auto *editor = static_cast<D *>(d);
        if (editor->Sp_GetAgent(k))
            editor->exec();
    });
}
