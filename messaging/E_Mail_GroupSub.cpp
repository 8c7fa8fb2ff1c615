/*
 * Adds or edits one mail template made of a category, a title and a body. The constructor fills
 * the category combo on its own connection; GetGroupSubData then switches to edit mode, loads the
 * template and refills the combo with its category first, keeping the template code on the title
 * box's Tag property. save checks the fields, builds the insert or update arguments and passes
 * them with the duplicate-title check to WriteTemplateRecord, then refreshes the manager's
 * template grid for the saved category.
 */
#include "E_Mail_GroupSub.h"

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

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kEMailGroupSubTag = "Tag";

} // namespace

E_Mail_GroupSub::E_Mail_GroupSub(QWidget *parent)
    : TemplateEditor(QStringLiteral("E_Mail_GroupSub"), QStringLiteral("메일양식 등록"),
                     QStringLiteral("발송하실 이메일에 대한 양식을 설정합니다."), parent)
{
    auto *form = new QFormLayout;
    CbGroup = new QComboBox(this);
    form->addRow(QStringLiteral("양식분류 :"), CbGroup);
    txtTitle = new QLineEdit(this);
    PLtxtBack = new QFrame(this);
    PLtxtBack->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QHBoxLayout(PLtxtBack);
    panel->setContentsMargins(2, 2, 2, 2);
    txtTitle->setParent(PLtxtBack);
    txtTitle->setFrame(false);
    panel->addWidget(txtTitle);
    form->addRow(QStringLiteral("제    목 :"), PLtxtBack);
    txtBody = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("본문내용 :"), txtBody);
    root->addLayout(form, 1);
    addButtons();
    InstallByteLimit(txtTitle, 200);
    InstallFocusColour(txtTitle, PLtxtBack);
    OnKeyPress(CbGroup, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            MoveFocusOnEnter(keyAscii, txtTitle);
    });
    OnKeyPress(txtTitle, [this](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        // Enter in the title moves to the body and selects its text, so typing replaces the whole
        // body.
        MoveFocusOnEnter(keyAscii, txtBody);
        SelectAllText(txtBody);
    });
    resize(520, 420);
    // The combo is filled at construction, before any edit-mode call, with no preferred category.
    if (DbOpenWithRetry()) {
        FillMailGroupCombo(QString());
        DbClose();
    }
}

// Categories by name; the wanted one first.
void E_Mail_GroupSub::FillMailGroupCombo(const QString &selectCd)
{
    CbGroup->clear();
    if (DbOpenProc(QStringLiteral("sR_MailGroupMst"), {QStringLiteral("1")})) {
        const Recordset r = DbRecordset;
        for (const QVariantList &row : r.Rows()) {
            // A row whose code matches selectCd is inserted at the top so setCurrentIndex(0)
            // selects it: codes 3, 5, 7 with selectCd "5" give the order 5, 3, 7.
            if (!selectCd.isEmpty() && row.value(0).toString() == selectCd)
                CbGroup->insertItem(0, row.value(1).toString(), row.value(0).toLongLong());
            else
                CbGroup->addItem(row.value(1).toString(), row.value(0).toLongLong());
        }
    }
    // The placeholder carries 0, which save treats as no category and refuses.
    if (CbGroup->count() == 0)
        CbGroup->addItem(QStringLiteral(" - 메일분류 -"), 0);
    CbGroup->setCurrentIndex(0);
}

void E_Mail_GroupSub::GetGroupSubData(const QString &nSubCd)
{
    // Edit mode is set before the code is checked, so a blank code still leaves the dialog in edit
    // mode with empty fields.
    pboolAdd = false;
    setWindowTitle(QStringLiteral("메일양식 수정"));
    lblTitle1->setText(QStringLiteral("메일양식 수정"));
    if (nSubCd.trimmed().isEmpty() || !DbOpenWithRetry())
        return;
    if (DbOpenProc(QStringLiteral("sGet_MailGroupSub"), {nSubCd.trimmed()}) && DbRecordset.RecordCount() > 0) {
        const Recordset r = DbRecordset;
        const auto t = [&r](const char *f) { return r.Text(QString::fromLatin1(f)).trimmed(); };
        txtTitle->setText(t("GSubNm"));
        txtTitle->setProperty(kEMailGroupSubTag, t("GSubCd"));
        txtBody->setPlainText(t("GBody"));
        // The combo is refilled on the still-open connection with the template's category placed
        // first and selected.
        FillMailGroupCombo(t("GroupCd"));
    }
    DbClose();
}

void E_Mail_GroupSub::save()
{
    if (!CheckRequiredText(txtTitle, QStringLiteral("제목:")) || !CheckRequiredText(txtBody, QStringLiteral("본문내용:")))
        return;
    const QVariant group = CbGroup->currentData();
    // No category to file it under: it would show nowhere.
    if (group.toLongLong() == 0)
        return;
    const QString title = txtTitle->text().trimmed();
    const QString body = txtBody->toPlainText().trimmed();
    QVariantList args;
    if (pboolAdd) {
        PositionalArgs<TemplateInsertArg::Index> a;
        a[TemplateInsertArg::Category] = group;
        a[TemplateInsertArg::Title] = title;
        a[TemplateInsertArg::Body] = body;
        args = a.list();
    } else {
        PositionalArgs<TemplateUpdateArg::Index> a;
        // Updates address the template by the code stored on the title box during GetGroupSubData.
        a[TemplateUpdateArg::Code] = txtTitle->property(kEMailGroupSubTag).toString().trimmed();
        a[TemplateUpdateArg::Category] = group;
        a[TemplateUpdateArg::Title] = title;
        a[TemplateUpdateArg::Body] = body;
        args = a.list();
    }
    const TemplateWrite write{pboolAdd,
                              QStringLiteral("sR_MailGroupSub_SameName"),
                              title,
                              kTemplateTakenText,
                              QStringLiteral("기 등록된 양식"),
                              pboolAdd ? QStringLiteral("sI_MailGroupSub") : QStringLiteral("sU_MailGroupSub"),
                              args};
    if (!WriteTemplateRecord(this, txtTitle, write))
        return;
    MsgBox(pboolAdd ? QStringLiteral("정상적으로 이메일 양식을 등록 하였습니다.") : QStringLiteral("정상적으로 이메일 양식을 수정 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("이메일 양식"));
    accept();
    // The manager's template grid is reread for the category saved here, which may differ from the
    // one it showed before.
    RefreshTemplateManager([group](E_Mail_GroupSelect &m) { m.GetGroupSub(group); });
}
