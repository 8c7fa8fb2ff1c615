/*
 * Modal dialogs: PickerDialog's DoModal gives 0 when a row or saved choice was taken and 1 when
 * cancelled, and EditDialog refreshes a list window after a save.
 */
#include "PickerDialog.h"

#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QKeyEvent>

PickerDialog::PickerDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
}

int PickerDialog::DoModal()
{
    // Starts at 1, so a close that sets nothing counts as cancelled.
    m_choice = 1;
    exec();
    return m_choice;
}

void PickerDialog::Choose()
{
    // 0 only when fpSpread exists, has rows and a current row above 0; an empty grid gives 1 and a
    // rejected dialog.
    m_choice = (fpSpread && fpSpread->MaxRows() > 0 && fpSpread->ActiveRow() > 0) ? 0 : 1;
    hide();
    done(m_choice == 0 ? Accepted : Rejected);
}

void PickerDialog::ChooseSaved()
{
    m_choice = 0;
    hide();
    done(Accepted);
}

void PickerDialog::Cancel()
{
    m_choice = 1;
    hide();
    done(Rejected);
}

void PickerDialog::reject()
{
    // A close by the window's own button also leaves the result at 1.
    m_choice = 1;
    QDialog::reject();
}

void PickerDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // F2 picks the current row and Escape goes through Cancel; other keys get QDialog's handling.
    case Qt::Key_F2:
        Choose();
        return;
    case Qt::Key_Escape:
        Cancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

EditDialog::EditDialog(QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
}

void EditDialog::FinishSave(const QString &ownList, const QStringList &known)
{
    m_saved = true;
    // An empty pFrm means the dialog's own list; the target is refreshed only when it is that list
    // or in known, and pFrm is cleared for the next save.
    const QString target = pFrm.isEmpty() ? ownList : pFrm;
    if (target == ownList || known.contains(target))
        RefreshListWindow(target);
    pFrm.clear();
    accept();
}
