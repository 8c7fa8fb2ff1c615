/*
 * Base for modal edit dialogs. InstallFormKeys routes F2 and Escape from the dialog and its
 * children to FormKey as save or close. SaveNamedRecord checks a name with a procedure, asks
 * before a duplicate, writes and reports success. It then hides the dialog and calls FinishSave,
 * which refreshes the target list window and accepts.
 */
#include "EditDialog.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "MsgBox.h"
#include "ProcSupport.h"
#include "WindowRegistry.h"

#include <QKeyEvent>

EditDialog::EditDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
}

// Call this after the child widgets exist; widgets created later get no filter.
void EditDialog::InstallFormKeys()
{
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool EditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        const int key = static_cast<QKeyEvent *>(event)->key();
        // w->window() == this restricts the keys to this dialog's own widgets. The key is consumed
        // even when no action runs.
        if (w && w->window() == this && (key == Qt::Key_F2 || key == Qt::Key_Escape)) {
            const ActionGuard guard(this);
            // A key queued behind the save that closed the dialog reaches it
            // hidden: it must not save a second time.
            if (guard && !BusyFlag && isVisible())
                RunAction([this, key] { FormKey(key == Qt::Key_F2 ? Func::Save : Func::Close); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool EditDialog::SaveNamedRecord(const QString &sameNameProcedure, const QVariantList &sameNameArgs,
                                 const QString &question, const std::function<bool(bool nameFree)> &write,
                                 const QString &what, const QString &title, const QString &ownList,
                                 const QStringList &known)
{
    // An unreachable server has shown its box; no "save failed" after it.
    if (!DbOpen() && !DbOpen())
        return false;
    // Any rows from the same-name procedure mean the name is taken.
    if (!DbOpenProc(sameNameProcedure, sameNameArgs))
        return false; // reported; the dialog keeps what was typed
    // On a No answer the connection is closed before returning false.
    const auto asked = [&] {
        if (MsgBox(question, MsgIcon::Information, MsgButtons::YesNo, QStringLiteral("중복명칭 확인!!!"))
            == MsgAnswer::Yes)
            return true;
        DbClose();
        return false;
    };
    const bool nameFree = DbRecordset.RecordCount() == 0;
    if (!nameFree && !asked())
        return false;
    // write receives whether the name was free. The second call passes false, as if the user had
    // accepted a duplicate.
    bool written = write(nameFree);
    // Another workstation saved the name since the check.
    if (written && nameFree && DbCommandFoundSameName()) {
        if (!asked())
            return false;
        written = write(false);
    }
    DbClose();
    if (!written)
        return false;
    // pboolAdd picks the verb for both the message text and the title.
    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 ") + what + QStringLiteral("를 ") + verb + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, title + QLatin1Char(' ') + verb + QStringLiteral("완료"));
    hide();
    pFrm = pFrm.trimmed();
    FinishSave(ownList, known);
    return true;
}

void EditDialog::SaveOrClose(int index, const std::function<void()> &save)
{
    // While BusyFlag is set, both save and close are ignored.
    if (BusyFlag != 0)
        return;
    if (index == Func::Save)
        save();
    else
        close();
}

void EditDialog::FinishSave(const QString &ownList, const QStringList &known)
{
    m_saved = true;
    // A pFrm set by the caller overrides ownList. Only ownList or a window in known is refreshed,
    // and pFrm is cleared before accept.
    const QString target = pFrm.isEmpty() ? ownList : pFrm;
    if (target == ownList || known.contains(target))
        RefreshListWindow(target);
    pFrm.clear();
    accept();
}

