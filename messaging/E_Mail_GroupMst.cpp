#include "E_Mail_GroupMst.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "E_Mail_GroupSelect.h"
#include "Input.h"
#include "MsgBox.h"
#include "TemplateEditing.h"
#include "WindowRegistry.h"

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
    : QDialog(parent)
{
    setObjectName(QStringLiteral("E_Mail_GroupMst"));
    setWindowTitle(QStringLiteral("이메일 양식분류"));
    auto *root = new QVBoxLayout(this);
    LblTitle = new QLabel(QStringLiteral("양식 분류 등록"), this);
    root->addWidget(LblTitle);
    root->addWidget(new QLabel(QStringLiteral("이메일 양식 분류를 설정합니다."), this));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("양식 분류 :"), this));
    txtGroupNm = new QLineEdit(this);
    row->addWidget(txtGroupNm, 1);
    root->addLayout(row);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    BtnSave = new QPushButton(QStringLiteral("저장(F2)"), this);
    auto *close = new QPushButton(QStringLiteral("닫기(E)"), this);
    for (QPushButton *b : {BtnSave, close}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);
    InstallByteLimit(txtGroupNm, 40);
    OnKeyPress(txtGroupNm, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter && BusyFlag == 0) {
            keyAscii = 0;
            save();
        }
    });
    connect(BtnSave, &QPushButton::clicked, this, Guarded(this, [this] {
                if (BusyFlag == 0)
                    save();
            }));
    connect(close, &QPushButton::clicked, this, [this] {
        if (BusyFlag == 0)
            this->close();
    });
}

void E_Mail_GroupMst::setCategory(const QString &code, const QString &name)
{
    pboolAdd = false;
    setWindowTitle(QStringLiteral("양식분류 수정"));
    LblTitle->setText(QStringLiteral("양식분류 수정"));
    txtGroupNm->setText(name);
    txtGroupNm->setProperty(kTag, code);
}

void E_Mail_GroupMst::keyPressEvent(QKeyEvent *e)
{
    if (BusyFlag != 0)
        return;
    if (e->key() == Qt::Key_F12)
        save();
    else if (e->key() == Qt::Key_Escape)
        close();
    else
        QDialog::keyPressEvent(e);
}

void E_Mail_GroupMst::save()
{
    const QString name = txtGroupNm->text().trimmed();
    const QString title = pboolAdd ? kTitleNew : QStringLiteral("이메일 양식분류 수정");
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("이메일 양식분류명을 입력하여 주십시오."), MsgIcon::Critical, MsgButtons::OK, kTitleNew);
        txtGroupNm->setFocus();
        return;
    }
    // A rename keeps the name as typed; a new name is checked and stored trimmed.
    const TemplateWrite write{pboolAdd,
                              QStringLiteral("sR_MailGroupMst_SameName"),
                              name,
                              QStringLiteral("이미 등록된 양식분류입니다. 확인하여 주십시오.!"),
                              QStringLiteral("기 등록된 양식분류"),
                              pboolAdd ? QStringLiteral("sI_MailGroupMst") : QStringLiteral("sU_MailGroupMst"),
                              pboolAdd ? QVariantList{name}
                                       : QVariantList{txtGroupNm->property(kTag).toString().trimmed(), txtGroupNm->text()}};
    if (!WriteTemplateRecord(this, txtGroupNm, write))
        return;
    MsgBox(pboolAdd ? QStringLiteral("정상적으로 양식분류를 등록 하였습니다.") : QStringLiteral("정상적으로 양식분류를 수정 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, title);
    accept();
    RefreshTemplateManager([](E_Mail_GroupSelect &m) { m.GetGroupMst(); });
}
