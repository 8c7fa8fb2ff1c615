/*
 * Adds or renames one email template category through a single name box. setCategory switches the
 * dialog into rename mode and stores the category code on the box's Tag property; otherwise
 * pboolAdd decides which stored procedures save uses. save checks the name, lets
 * WriteTemplateRecord run the duplicate-name check and the write, and on success closes the dialog
 * and refreshes the category grid of the open template manager.
 */
#include "E_Mail_GroupMst.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "E_Mail_GroupSelect.h"
#include "Input.h"
#include "MsgBox.h"
#include "TemplateEditing.h"
#include "WindowRegistry.h"
#include "MessagingProcedures.h"
#include "PositionalArgs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kTag = "Tag";
const QString kTitleNew = QStringLiteral("이메일 양식분류 등록");
}

E_Mail_GroupMst::E_Mail_GroupMst(QWidget *parent)
    : TemplateEditor(QStringLiteral("E_Mail_GroupMst"), QStringLiteral("이메일 양식분류"),
                     QStringLiteral("이메일 양식 분류를 설정합니다."), parent)
{
    heading->setText(QStringLiteral("양식 분류 등록"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("양식 분류 :"), this));
    txtGroupNm = new QLineEdit(this);
    row->addWidget(txtGroupNm, 1);
    root->addLayout(row);
    addButtons();
    InstallByteLimit(txtGroupNm, 40);
    OnKeyPress(txtGroupNm, [this](int &keyAscii) {
        // Enter saves only when no database action is running; setting keyAscii to 0 swallows the
        // key so it is not handled again.
        if (keyAscii == KeyAscii::Enter && BusyFlag == 0) {
            keyAscii = 0;
            save();
        }
    });
}

void E_Mail_GroupMst::setCategory(const QString &code, const QString &name)
{
    // Clearing pboolAdd makes save run the rename procedure with the code kept on the Tag
    // property.
    pboolAdd = false;
    setWindowTitle(QStringLiteral("양식분류 수정"));
    LblTitle->setText(QStringLiteral("양식분류 수정"));
    txtGroupNm->setText(name);
    txtGroupNm->setProperty(kTag, code);
}

void E_Mail_GroupMst::save()
{
    const QString name = txtGroupNm->text().trimmed();
    const QString title = pboolAdd ? kTitleNew : QStringLiteral("이메일 양식분류 수정");
    // A blank or spaces-only name stops here with the focus back in the box and nothing written.
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("이메일 양식분류명을 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::OK, kTitleNew);
        txtGroupNm->setFocus();
        return;
    }
    // A rename keeps the name as typed; a new name is checked and stored trimmed.
    PositionalArgs<CategoryRenameArg::Index> rename;
    rename[CategoryRenameArg::Code] = txtGroupNm->property(kTag).toString().trimmed();
    rename[CategoryRenameArg::Name] = txtGroupNm->text();
    const TemplateWrite write{pboolAdd,
                              QStringLiteral("sR_MailGroupMst_SameName"),
                              name,
                              kCategoryTakenText,
                              QStringLiteral("기 등록된 양식분류"),
                              pboolAdd ? QStringLiteral("sI_MailGroupMst") : QStringLiteral("sU_MailGroupMst"),
                              pboolAdd ? QVariantList{name} : rename.list()};
    // On a false result the dialog stays open so the name can be corrected.
    if (!WriteTemplateRecord(this, txtGroupNm, write))
        return;
    MsgBox(pboolAdd ? QStringLiteral("정상적으로 양식분류를 등록 하였습니다.") : QStringLiteral("정상적으로 양식분류를 수정 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, title);
    accept();
    // Refreshing after accept rereads the categories into the manager's grid, so a new or renamed
    // category shows there at once.
    RefreshTemplateManager([](E_Mail_GroupSelect &m) { m.GetGroupMst(); });
}
