#pragma once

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

// A fresh editor instance each time, so a new record starts from the
// dialog's design values.
template <class D>
D *LoadFreshEditor(const QString &name)
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.unload(name);
    return qobject_cast<D *>(registry.load(name));
}

// Opens the editor name on the record key with caption: shown only when the
// record could be read, unloaded afterwards.
template <class D>
void OpenRecordEditor(const QString &name, const QString &caption, const QString &key)
{
    QPointer<D> editor = LoadFreshEditor<D>(name);
    if (!editor)
        return;
    editor->setWindowTitle(caption);
    editor->pboolAdd = false;
    if (editor->Sp_GetAgent(key))
        editor->exec();
    if (editor)
        WindowRegistry::instance().unload(name);
}

// Opens the editor name for a new record.
template <class D>
void OpenNewRecordEditor(const QString &name)
{
    if (D *editor = LoadFreshEditor<D>(name)) {
        editor->pboolAdd = true;
        editor->exec(); // the registry's instances delete themselves on close
    }
}
