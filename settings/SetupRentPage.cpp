#include "dlgSetup.h"

#include "SetupPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace SetupPage;

// The program page of the rental edition (no tree node).
void dlgSetup::buildRentPage(QWidget *area)
{
    Page p(area, u8("프로그램 설정"), u8("프로그램 설정"));
    PLRENT = p.panel;
    for (size_t i = 1; i < CbRentType.size(); ++i)
        CbRentType[i] = new QComboBox(p.panel);
    ChkAutoOrderNo = new QCheckBox(u8(" (대여타입+년월일+일련번호 5자리)"), p.panel);
    ChkRentAmt = new QCheckBox(u8(" (1일 요금 * 일수계산방식) - 사용문의 필요"), p.panel);
    const auto cap = [&p](const char *t) { return caption(u8(t), p.panel); };
    p.field(cap("초기메인화면 설정"), new QFrame(p.panel));
    p.field(cap("기본 대여타입"), CbRentType[Rent::RentalType]);
    p.field(cap("월렌탈 계약기간"), CbRentType[Rent::ContractPeriod]);
    p.field(cap("생년월일 필수 항목"), CbRentType[Rent::BirthRequired]);
    p.field(cap("전화번호 필수 항목"), CbRentType[Rent::PhoneRequired]);
    p.field(cap("대여일시 날짜 형식"), CbRentType[Rent::DateFormat]);
    p.field(cap("처음 대여시 고객등급"), CbRentType[Rent::FirstGrade]);
    p.field(cap("몇회이상 이용시 고객등급"), CbRentType[Rent::VisitsForGrade], nullptr, CbRentType[Rent::GradeAfterVisits]);
    p.field(cap("대여시 보증인 필수"), CbRentType[Rent::GuarantorRequired]);
    p.field(cap("상품인도 및 반납"), CbRentType[Rent::Delivery]);
    p.field(cap("계약번호 자동부여"), ChkAutoOrderNo, nullptr, CbRentType[Rent::OrderNoLength]);
    auto *rateRow = new QWidget(p.panel);
    auto *rl = new QHBoxLayout(rateRow);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(CbRentType[Rent::LateSurcharge]);
    rl->addWidget(new QLabel(u8("%  (초과된 기간요금 * 할증 %)"), rateRow));
    rl->addStretch();
    p.field(cap("반납 초과시 할증요율"), rateRow);
    p.field(cap("요금계산방식"), ChkRentAmt);
    p.field(cap("업종 특화"), CbRentType[Rent::Industry], nullptr, CbRentType[Rent::RoundingUnit]);
    p.finish();
}
