#include "dlgSetup.h"

#include "LookupParts.h"
#include "SetupPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SetupPage;

// The automatic bank transfer page.
void dlgSetup::buildCmsPage(QWidget *area)
{
    Page p(area, u8("자동이체 설정"), u8("계좌 자동이체"));
    PLCMS = p.panel;
    for (int i = 0; i < 10; ++i) {
        txtCMS[size_t(i)] = lineBox(p.panel);
        PLtxtCMS[size_t(i)] = framed(txtCMS[size_t(i)], p.panel);
    }
    for (size_t i = 0; i < cbCMS.size(); ++i)
        cbCMS[i] = new QComboBox(p.panel);
    for (int i = 3; i <= 6; ++i)
        txtCMS[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCMS[8]->setReadOnly(true);
    txtCMS[9]->setReadOnly(true);
    const auto cap = [&p](const char *t) { return caption(u8(t), p.panel); };
    auto *idCap = cap("이용기관번호");
    idCap->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    p.field(idCap, PLtxtCMS[0], nullptr, note(u8("※ 10자리 식별번호"), p.panel));
    p.field(cap("수납은행코드"), PLtxtCMS[1], nullptr, note(u8("※ 지점코드 7자리"), p.panel));
    p.field(cap("수납계좌번호"), PLtxtCMS[2]);
    p.field(cap("출금수수료"), PLtxtCMS[3], cap("불능수수료"), PLtxtCMS[4]);
    p.field(cap("건당출금한도"), PLtxtCMS[5], cap("월간출금한도"), PLtxtCMS[6]);
    p.field(cap("납부번호체계"), cbCMS[1], cap("실입금일"), cbCMS[0]);
    p.field(cap("전송기관타입"), cbCMS[2], new QLabel(QString(), p.panel), cbCMS[6]);
    p.field(cap("요금청구방식"), cbCMS[5]);
    p.field(cap("통장기재방식"), cbCMS[3]);
    p.field(cap("통장기재문구"), PLtxtCMS[7]);
    p.field(cap("부분출금방식"), cbCMS[4]);
    BtnCMS[0] = MakeLookupButton(u8("지정"), p.panel);
    BtnCMS[1] = MakeLookupButton(u8("지정"), p.panel);
    p.field(cap("CMSPRO경로"), PLtxtCMS[8], nullptr, BtnCMS[0]);
    p.field(cap("CMS업무폴더"), PLtxtCMS[9], nullptr, BtnCMS[1]);
    p.finish();
}
