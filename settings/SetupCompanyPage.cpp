#include "dlgSetup.h"

#include "LookupParts.h"
#include "SetupPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SetupPage;

// The business page: registration, address and contact of the business.
void dlgSetup::buildCompanyPage(QWidget *area)
{
    Page p(area, u8("사업자 설정"), u8("사업자 설정"));
    PLSetup = p.panel;
    const char *caps[15] = {"사업자번호", "상 호 명", "대표자명", "법인번호", "생년월일",
                            "우편번호",   "주    소", "상세주소", "업    태", "종    목",
                            "대표번호",   "팩스번호", "홈페이지", "이 메 일", "이용포인트"};
    std::array<QLabel *, 15> labels{};
    for (int i = 0; i < 15; ++i) {
        labels[size_t(i)] = caption(u8(caps[i]), p.panel);
        textBox(i, p.panel);
    }
    for (int i = 0; i < 3; ++i)
        LblCaption[size_t(i)] = labels[size_t(i)];
    auto *regRow = new QWidget(p.panel);
    auto *rl = new QHBoxLayout(regRow);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(PLtxtBack[0], 1);
    rl->addWidget(note(u8("(계산서,출력물 발행시 사용되는 정보)"), regRow));
    p.field(labels[0], regRow);
    p.field(labels[1], PLtxtBack[1], labels[2], PLtxtBack[2]);
    p.field(labels[3], PLtxtBack[3], labels[4], PLtxtBack[4]);
    auto *zipRow = new QWidget(p.panel);
    auto *zl = new QHBoxLayout(zipRow);
    zl->setContentsMargins(0, 0, 0, 0);
    BtnSerchJuSo = MakeLookupButton(u8("우편번호 검색"), zipRow);
    zl->addWidget(PLtxtBack[5]);
    zl->addWidget(BtnSerchJuSo);
    zl->addStretch();
    p.field(labels[5], zipRow);
    p.field(labels[6], PLtxtBack[6]);
    p.field(labels[7], PLtxtBack[7]);
    p.field(labels[8], PLtxtBack[8], labels[9], PLtxtBack[9]);
    p.field(labels[10], PLtxtBack[10], labels[11], PLtxtBack[11]);
    p.field(labels[12], PLtxtBack[12]);
    p.field(labels[13], PLtxtBack[13]);
    auto *pointRow = new QWidget(p.panel);
    auto *pl = new QHBoxLayout(pointRow);
    pl->setContentsMargins(0, 0, 0, 0);
    txtUpdate[14]->setAlignment(Qt::AlignCenter);
    txtUpdate[14]->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
    pl->addWidget(PLtxtBack[14]);
    pl->addWidget(new QLabel(u8("%    (대여 1회 이용시 포인트 증가액)"), pointRow));
    pl->addStretch();
    p.field(labels[14], pointRow);
    p.finish();
}
