/*
 * Builds the rental program page from the CbRentType lists and two check boxes, and maps them to
 * Setup columns. The lists are created with no items. Loading checks each stored number against
 * the list's current count, so items must be present before loadRentPage runs. Depending on the
 * column, collecting saves a list position, a raw index, a basic-code number or the number shown
 * in the list's text.
 */
#include "dlgSetup.h"

#include "ComboFill.h"
#include "Db.h"
#include "SetupPage.h"
#include "SetupStore.h"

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
    // An empty frame fills the control cell of this row.
    p.field(cap("초기메인화면 설정"), new QFrame(p.panel));
    p.field(cap("기본 대여타입"), CbRentType[Rent::RentalType]);
    p.field(cap("월렌탈 계약기간"), CbRentType[Rent::ContractPeriod]);
    p.field(cap("생년월일 필수 항목"), CbRentType[Rent::BirthRequired]);
    p.field(cap("전화번호 필수 항목"), CbRentType[Rent::PhoneRequired]);
    p.field(cap("대여일시 날짜 형식"), CbRentType[Rent::DateFormat]);
    p.field(cap("처음 대여시 고객등급"), CbRentType[Rent::FirstGrade]);
    // Both grade-by-visits lists share one row, at columns 1 and 3.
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

void dlgSetup::loadRentPage(const Recordset &row)
{
    const auto value = [&row](const char *column) { return row.Value(QString::fromLatin1(column)); };
    // A NULL or odd stored value keeps the opening value of its control.
    const auto position = [&value](QComboBox *combo, const char *column, int fallback, int offset = 0) {
        const std::optional<qint64> n = StoredNumber(value(column));
        const qint64 p = n ? *n - offset : -1;
        combo->setCurrentIndex(p >= 0 && p < combo->count() ? int(p) : fallback);
    };
    position(CbRentType[Rent::BirthRequired], "StpType1", 1);
    position(CbRentType[Rent::PhoneRequired], "StpType2", 1);
    position(CbRentType[Rent::DateFormat], "StpType3", 0);
    position(CbRentType[Rent::VisitsForGrade], "StpType5", 0);
    position(CbRentType[Rent::GuarantorRequired], "StpType7", 0);
    position(CbRentType[Rent::Delivery], "StpType8", 1);
    position(CbRentType[Rent::RentalType], "StpType9", 0);
    position(CbRentType[Rent::ContractPeriod], "StpType10", 0);
    position(CbRentType[Rent::Industry], "ProgramType", 0);
    position(CbRentType[Rent::RoundingUnit], "AmtUp", 0);
    position(CbRentType[Rent::OrderNoLength], "AutoOrderLen", 7, 7);
    position(CbRentType[Rent::LateSurcharge], "OverRate", 0);
    // Unlike the lists, this flag is read with true as the second argument.
    ChkAutoOrderNo->setChecked(StoredFlag(value("AutoOrderNo"), true));

    // The stored grade is passed on as text only when it reads as a number; otherwise an empty
    // string is passed.
    const QString grade4 = StoredNumber(value("StpType4")) ? storedText(row, "StpType4") : QString();
    const QString grade6 = StoredNumber(value("StpType6")) ? storedText(row, "StpType6") : QString();
    FillBasicCodeCombo(CbRentType[Rent::FirstGrade], QStringLiteral("15"), grade4, u8("  --  초기 대여시  --"),
                       QStringLiteral("0"));
    FillBasicCodeCombo(CbRentType[Rent::GradeAfterVisits], QStringLiteral("15"), grade6, u8("  --  몇회 이용후  --"),
                       QStringLiteral("0"));
}

void dlgSetup::collectRentPage(std::vector<SetupValue> &save) const
{
    // The basic-code number of the chosen grade; NULL for the heading.
    const auto code = [](const QComboBox *combo) {
        // Index 0, the heading, and -1, no selection, both save NULL; any other item saves its
        // item data as an integer.
        return combo->currentIndex() < 1 ? QVariant() : QVariant(combo->currentData().toInt());
    };
    const auto entryNumber = [](const QComboBox *combo) {
        // The list's shown text is saved as a number, so "10" saves 10 and blank or non-numeric
        // text saves NULL.
        bool ok = false;
        const int n = combo->currentText().trimmed().toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    };
    addColumn(save, QStringLiteral("StpType1"), savedPosition(CbRentType[Rent::BirthRequired]));
    addColumn(save, QStringLiteral("StpType2"), savedPosition(CbRentType[Rent::PhoneRequired]));
    addColumn(save, QStringLiteral("StpType3"), savedPosition(CbRentType[Rent::DateFormat]));
    addColumn(save, QStringLiteral("StpType4"), code(CbRentType[Rent::FirstGrade]));
    addColumn(save, QStringLiteral("StpType5"), savedIndex(CbRentType[Rent::VisitsForGrade]));
    addColumn(save, QStringLiteral("StpType6"), code(CbRentType[Rent::GradeAfterVisits]));
    addColumn(save, QStringLiteral("StpType7"), savedPosition(CbRentType[Rent::GuarantorRequired]));
    addColumn(save, QStringLiteral("StpType8"), savedPosition(CbRentType[Rent::Delivery]));
    addColumn(save, QStringLiteral("StpType9"), savedPosition(CbRentType[Rent::RentalType]));
    addColumn(save, QStringLiteral("StpType10"), savedPosition(CbRentType[Rent::ContractPeriod]));
    // ProgramType, AmtUp and OverRate are insertOnly, so they are written only on the first save.
    addColumn(save, QStringLiteral("ProgramType"), savedPosition(CbRentType[Rent::Industry]), true);
    addColumn(save, QStringLiteral("AmtUp"), savedIndex(CbRentType[Rent::RoundingUnit]), true);
    addColumn(save, QStringLiteral("AutoOrderNo"), savedFlag(ChkAutoOrderNo));
    // Loading selects index stored−7 but saving reads the item's text, so the two agree only while
    // the item at position k reads k+7.
    addColumn(save, QStringLiteral("AutoOrderLen"), entryNumber(CbRentType[Rent::OrderNoLength]));
    addColumn(save, QStringLiteral("OverRate"), entryNumber(CbRentType[Rent::LateSurcharge]), true);
}
