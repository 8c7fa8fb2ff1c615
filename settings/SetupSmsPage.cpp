/*
 * Builds, loads and collects the automatic text message page, which has eight events. Each event
 * has a check box that turns sending on and a 40-pixel message box beside it. Index i of ChkSMS,
 * txtUpdateSMSTitle and both tables here is one event, and its Setup columns are SMS_Auto(i+1) and
 * SMS_Msg(i+1). Loading shows the stored message, or the default text when the stored one is
 * blank. Collecting writes both columns back for every event.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "Input.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The loops over Sms::SignUp..Sms::RentalCancelled index this array and kSmsDefaults with the same
// i, so both must keep one event order.
const char *const kSmsCaptions[8] = {"고객가입시",      "고객탈퇴/삭제",   "대여예약시", "대여완료시",
                                     "대여예정일 변경", "반납예정일 변경", "상품변경시", "대여취소시"};
} // namespace

using namespace SetupPage;

namespace {
// The messages shown while none is stored.
const char *const kSmsDefaults[8] = {
    "[보내는사람]입니다. [받는사람]님 회원가입이 완료되었습니다. 감사합니다. -[보내는사람]",
    "[받는사람]님 그 동안 [보내는사람]을 이용하여 주셔서 감사합니다. - [보내는사람]",
    "[받는사람] 고객님! [대여예정일],[상품명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
    "[받는사람]고객님 [보내는사람]를 이용해 주셔서 감사합니다. 다음에 또 뵙겠습니다.[보내는사람]",
    "[받는사람] 고객님! [대여예정일]로 변경,[상품명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
    "[받는사람] 고객님! [반납예정일]로 변경,[상품명칭] 계약번호 :[계약번호]입니다.[보내는사람]",
    "[받는사람] 고객님! [상품명칭]으로 변경, 계약번호:[계약번호]입니다.-[보내는사람]",
    "[받는사람] 고객님! [대여예정일]에 계약번호 :[계약번호]가 취소완료!-[보내는사람]",
};
} // namespace

// The automatic text message page (no tree node).
void dlgSetup::buildSmsPage(QWidget *area)
{
    Page p(area, u8("문자메시지 자동발송 설정"), QString());
    PLSMSAUTO = p.panel;
    for (const char *warning : {"※ 주의 [받는사람],[보내는사람],[회신번호],[대여예정일],[반납예정일]",
                                "[차량명칭],[계약번호]의 용어변경 불가!! \"[\",\"]\"기호까지 ",
                                "반드시 있어야 자동으로 변환하여 메시지가 발송이 됩니다."}) {
        auto *w = new QLabel(u8(warning), p.panel);
        w->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        p.wide(w);
    }
    for (int i = 0; i < 8; ++i) {
        ChkSMS[size_t(i)] = new QCheckBox(u8(kSmsCaptions[i]), p.panel);
        auto *box = new QPlainTextEdit(p.panel);
        box->setFixedHeight(40);
        box->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: rgb(247, 247, 247); }"));
        txtUpdateSMSTitle[size_t(i)] = box;
        // PLSMSTitle keeps the frame around each box so that ChkSMS_Click can recolour box and
        // frame together.
        PLSMSTitle[size_t(i)] = framed(box, p.panel);
        p.grid->addWidget(ChkSMS[size_t(i)], p.row, 0);
        p.grid->addWidget(PLSMSTitle[size_t(i)], p.row++, 1, 1, 3);
    }
    p.finish();
}

void dlgSetup::installSmsRules()
{
    for (int i = Sms::SignUp; i <= Sms::RentalCancelled; ++i) {
        // InstallByteLimit caps every message box at 160.
        InstallByteLimit(txtUpdateSMSTitle[size_t(i)], 160);
        onEnter(txtUpdateSMSTitle[size_t(i)], false, [this, i] {
            // Enter normally moves to the next message box; in GoodsChanged it saves, and in the
            // last box it only moves focus to the save button.
            if (i == Sms::GoodsChanged)
                BtnFunc_Click(Func::Save);
            else if (i == Sms::RentalCancelled)
                focusTo(BtnFunc[Func::Save]);
            else
                enterTo(txtUpdateSMSTitle[size_t(i + 1)]);
        });
    }
}

void dlgSetup::loadSmsPage(const Recordset &row)
{
    for (int i = Sms::SignUp; i <= Sms::RentalCancelled; ++i) {
        const QString n = QString::number(i + 1);
        // NULL, or any stored value other than 0 or 1, leaves the event unchecked.
        ChkSMS[size_t(i)]->setChecked(StoredFlag(row.Value(QStringLiteral("SMS_Auto") + n), false));
        const QString msg = row.Text(QStringLiteral("SMS_Msg") + n).trimmed();
        // A blank or all-space stored message shows the default, so saving without editing stores
        // that default.
        txtUpdateSMSTitle[size_t(i)]->setPlainText(msg.isEmpty() ? u8(kSmsDefaults[i]) : msg);
    }
}

void dlgSetup::collectSmsPage(std::vector<SetupValue> &save) const
{
    for (int i = Sms::SignUp; i <= Sms::RentalCancelled; ++i)
        addColumn(save, QStringLiteral("SMS_Auto") + QString::number(i + 1), savedFlag(ChkSMS[size_t(i)]));
    for (int i = Sms::SignUp; i <= Sms::RentalCancelled; ++i)
        addColumn(save, QStringLiteral("SMS_Msg") + QString::number(i + 1),
                  SetupText(txtUpdateSMSTitle[size_t(i)]->toPlainText()));
}
