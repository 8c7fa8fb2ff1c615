/*
 * Builds, loads and collects the electronic tax invoice page. It has seven account boxes indexed
 * by the Tax constants, and buttons that open the service's sign-up page and main web page. The
 * boxes map one to one onto kTaxColumns in the Setup row. Password and link key are secrets:
 * loading leaves them empty, with a placeholder when something is stored, and collecting flags
 * them apart from the rest. Input rules give each box a byte limit, and Enter moves through the
 * boxes in index order.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SetupPage;

// The electronic tax invoice page: the service account and its sign-up.
void dlgSetup::buildTaxInvoicePage(QWidget *area)
{
    Page p(area, u8("전자세금계산서"), u8("전자세금계산서"));
    PLETAX = p.panel;
    // Captions must stay in Tax index order, Address to Email, the same order as kTaxColumns.
    const char *caps[7] = {"개설주소", "사용자ID", "비밀번호", "연동 KEY", "담당자명", "연 락 처", "이 메 일"};
    std::array<QLabel *, 7> labels{};
    for (int i = 0; i < 7; ++i) {
        txtUpdateTax[size_t(i)] = lineBox(p.panel);
        PLtxTax[size_t(i)] = framed(txtUpdateTax[size_t(i)], p.panel);
        labels[size_t(i)] = caption(u8(caps[i]), p.panel);
    }
    // Only the password is masked; the link key shows as typed.
    txtUpdateTax[Tax::Password]->setEchoMode(QLineEdit::Password);
    p.field(labels[Tax::Address], PLtxTax[Tax::Address]);
    p.field(labels[Tax::User], PLtxTax[Tax::User], labels[Tax::Password], PLtxTax[Tax::Password]);
    p.field(labels[Tax::LinkKey], PLtxTax[Tax::LinkKey]);
    auto *sep = new QFrame(p.panel);
    sep->setFrameShape(QFrame::HLine);
    p.wide(sep);
    p.field(labels[Tax::Contact], PLtxTax[Tax::Contact], labels[Tax::Phone], PLtxTax[Tax::Phone]);
    p.field(labels[Tax::Email], PLtxTax[Tax::Email]);
    BtnE_Tax = MakeLookupButton(u8("전자세금계산서 가입하기"), p.panel);
    BtnE_Tax_Install = MakeLookupButton(u8("수동설치       "), p.panel);
    auto *buttons = new QWidget(p.panel);
    auto *bl = new QHBoxLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(BtnE_Tax);
    bl->addWidget(BtnE_Tax_Install);
    bl->addStretch();
    p.wide(buttons);
    p.notes({"※ 가비아 전자세금계산서(하이웍스빌)은 기본료가 없으며 건당 발행", "요금 또한 발생하지 않습니다. ",
             "※ 가입 하신후 상단 정보를 기재 하시면 프로그램과 자동연동이 되어", "전자세금계산서 발행이 가능합니다.",
             "※ TARNWELL(TARNWELL)와 가비아 전자세금계산서 상호 파트너 제휴"});
    p.finish();
}

void dlgSetup::installTaxInvoiceRules()
{
    // Enter in the last box opens the sign-up.
    installRules(
        {
            {Tax::Address, {255}}, {Tax::User, {50}},    {Tax::Password, {50}},
            {Tax::LinkKey, {255}}, {Tax::Contact, {50}}, {Tax::Phone, {15, false, InputRule::Phone}},
            {Tax::Email, {80}},
        },
        txtUpdateTax.data(), PLtxTax.data(), [this](int i) {
            if (i == Tax::Email)
                BtnE_Tax_Click();
            else
                enterTo(txtUpdateTax[size_t(i + 1)]);
        });
}

namespace {
// The Setup columns of the account's boxes, Address to Email.
const char *const kTaxColumns[7] = {"T_Domain", "T_ID", "T_PWD", "T_KEY", "T_man", "T_Tel", "T_Email"};
} // namespace

void dlgSetup::loadTaxInvoicePage(const Recordset &row)
{
    for (int i = Tax::Address; i <= Tax::Email; ++i)
        if (i != Tax::Password && i != Tax::LinkKey)
            txtUpdateTax[size_t(i)]->setText(storedText(row, kTaxColumns[i]));
    // The two secrets bypass the loop: their boxes are cleared, and loadSecret records only
    // whether a value is stored.
    loadSecret(Secret::TaxPassword, txtUpdateTax[Tax::Password], row, kTaxColumns[Tax::Password]);
    loadSecret(Secret::TaxKey, txtUpdateTax[Tax::LinkKey], row, kTaxColumns[Tax::LinkKey]);
}

void dlgSetup::collectTaxInvoicePage(std::vector<SetupValue> &save) const
{
    // The trailing flag is true only for password and link key, the two boxes that load empty.
    for (int i = Tax::Address; i <= Tax::Email; ++i)
        addColumn(save, QString::fromLatin1(kTaxColumns[i]), savedText(txtUpdateTax[size_t(i)]), false,
                  i == Tax::Password || i == Tax::LinkKey);
}
