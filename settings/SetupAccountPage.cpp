#include "dlgSetup.h"

#include "SetupPage.h"

#include <QFrame>
#include <QLabel>

using namespace SetupPage;

// The deposit account page: two bank accounts printed on the forms.
void dlgSetup::buildAccountPage(QWidget *area)
{
    Page p(area, u8("입금계좌 설정"), u8("계좌설정"));
    PLACCOUNT = p.panel;
    const char *caps[3] = {"입금은행", "예금주명", "계좌번호"};
    for (int i = Box::Bank1; i <= Box::Account2; ++i) {
        textBox(i, p.panel);
        p.field(caption(u8(caps[(i - Box::Bank1) % 3]), p.panel), PLtxtBack[size_t(i)]);
        if (i == Box::Account1) {
            auto *sep = new QFrame(p.panel);
            sep->setFrameShape(QFrame::HLine);
            p.wide(sep);
        }
    }
    p.notes({"※ 인쇄물 출력시 표기되는 입금계좌를 입력하여 주십시오.!", "※ 입금계좌는 현재 최대 2계좌까지 지원합니다."});
    p.finish();
}
