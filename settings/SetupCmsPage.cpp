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
    for (int i = Cms::WithdrawalFee; i <= Cms::MonthlyLimit; ++i)
        txtCMS[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCMS[Cms::ProgramPath]->setReadOnly(true);
    txtCMS[Cms::WorkFolder]->setReadOnly(true);
    const auto cap = [&p](const char *t) { return caption(u8(t), p.panel); };
    auto *idCap = cap("이용기관번호");
    idCap->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    p.field(idCap, PLtxtCMS[Cms::InstitutionNo], nullptr, note(u8("※ 10자리 식별번호"), p.panel));
    p.field(cap("수납은행코드"), PLtxtCMS[Cms::BankCode], nullptr, note(u8("※ 지점코드 7자리"), p.panel));
    p.field(cap("수납계좌번호"), PLtxtCMS[Cms::AccountNo]);
    p.field(cap("출금수수료"), PLtxtCMS[Cms::WithdrawalFee], cap("불능수수료"), PLtxtCMS[Cms::FailureFee]);
    p.field(cap("건당출금한도"), PLtxtCMS[Cms::LimitPerCharge], cap("월간출금한도"), PLtxtCMS[Cms::MonthlyLimit]);
    p.field(cap("납부번호체계"), cbCMS[CmsList::NumberScheme], cap("실입금일"), cbCMS[CmsList::PaidDay]);
    p.field(cap("전송기관타입"), cbCMS[CmsList::SenderType], new QLabel(QString(), p.panel), cbCMS[CmsList::ArrearsBilling]);
    p.field(cap("요금청구방식"), cbCMS[CmsList::BillingTiming]);
    p.field(cap("통장기재방식"), cbCMS[CmsList::PassbookFormat]);
    p.field(cap("통장기재문구"), PLtxtCMS[Cms::PassbookText]);
    p.field(cap("부분출금방식"), cbCMS[CmsList::PartialWithdrawal]);
    BtnCMS[CmsFolder::Program] = MakeLookupButton(u8("지정"), p.panel);
    BtnCMS[CmsFolder::Work] = MakeLookupButton(u8("지정"), p.panel);
    p.field(cap("CMSPRO경로"), PLtxtCMS[Cms::ProgramPath], nullptr, BtnCMS[CmsFolder::Program]);
    p.field(cap("CMS업무폴더"), PLtxtCMS[Cms::WorkFolder], nullptr, BtnCMS[CmsFolder::Work]);
    p.finish();
}
