/*
 * Provides the shared parts of the template editor dialogs. The constructor lays out heading and
 * subtitle, and subclasses add their fields to root and then call addButtons, so Save and Close
 * come last. F12 and the Save button call the subclass's save(). That save writes through
 * WriteTemplateRecord and can refresh an open manager window through RefreshTemplateManager. Keys
 * and both buttons are ignored while BusyFlag is nonzero.
 */
#include "TemplateEditing.h"

#include "AppState.h"
#include "Db.h"
#include "E_Mail_GroupSelect.h"
#include "Input.h"
#include "MsgBox.h"
#include "WindowRegistry.h"

#include "ActionGuard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

TemplateEditor::TemplateEditor(const QString &name, const QString &caption, const QString &subtitle, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    root = new QVBoxLayout(this);
    heading = new QLabel(caption, this);
    root->addWidget(heading);
    root->addWidget(new QLabel(subtitle, this));
}

void TemplateEditor::addButtons()
{
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    BtnSave = new QPushButton(QStringLiteral("저장(F2)"), this);
    auto *close = new QPushButton(QStringLiteral("닫기(E)"), this);
    for (QPushButton *b : {BtnSave, close}) {
        // Auto-default is off so that Enter in a field presses neither Save nor Close.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);
    connect(BtnSave, &QPushButton::clicked, this, Guarded(this, [this] {
                if (BusyFlag == 0)
                    save();
            }));
    connect(close, &QPushButton::clicked, this, [this] {
        if (BusyFlag == 0)
            this->close();
    });
}

void TemplateEditor::keyPressEvent(QKeyEvent *e)
{
    // Even Esc is ignored while busy, so the dialog cannot close in the middle of a write.
    if (BusyFlag != 0)
        return;
    if (e->key() == Qt::Key_F12)
        save();
    else if (e->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyPressEvent(e);
}

bool WriteTemplateRecord(QWidget *editor, QWidget *nameBox, const TemplateWrite &w)
{
    SetBusyCursor(-1, editor);
    // The open is tried once more when the first attempt fails.
    if (!DbOpen() && !DbOpen()) {
        SetBusyCursor(0, editor);
        return false;
    }
    if (w.isNew) {
        if (!DbOpenProc(w.sameNameProcedure, {w.name})) {
            SetBusyCursor(0, editor);
            return false;
        }
        // Any row from the same-name procedure means the name is taken. The connection is closed
        // and busy state ended before the box is shown.
        if (DbRecordset.RecordCount() > 0) {
            DbClose();
            SetBusyCursor(0, editor);
            MsgBox(w.takenText, MsgIcon::Critical, MsgButtons::OK, w.takenTitle);
            nameBox->setFocus();
            return false;
        }
    }
    // The connection is closed whether or not the procedure succeeded, and busy state ends before
    // the result is returned.
    const bool saved = DbOpenProc(w.procedure, w.args);
    DbClose();
    SetBusyCursor(0, editor);
    return saved;
}

void RefreshTemplateManager(const std::function<void(E_Mail_GroupSelect &)> &refresh)
{
    auto *manager =
        qobject_cast<E_Mail_GroupSelect *>(WindowRegistry::instance().find(QStringLiteral("E_Mail_GroupSelect")));
    // Does nothing when the manager window is not loaded or no connection can be opened.
    if (!manager || !DbOpenWithRetry())
        return;
    refresh(*manager);
    DbClose();
}
