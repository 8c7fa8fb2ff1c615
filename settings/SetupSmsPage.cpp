#include "dlgSetup.h"

#include "SetupPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {
const char *const kSmsCaptions[8] = {"고객가입시",      "고객탈퇴/삭제",   "대여예약시", "대여완료시",
                                     "대여예정일 변경", "반납예정일 변경", "상품변경시", "대여취소시"};
} // namespace

using namespace SetupPage;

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
        PLSMSTitle[size_t(i)] = framed(box, p.panel);
        p.grid->addWidget(ChkSMS[size_t(i)], p.row, 0);
        p.grid->addWidget(PLSMSTitle[size_t(i)], p.row++, 1, 1, 3);
    }
    p.finish();
}
