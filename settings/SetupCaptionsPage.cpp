/*
 * Builds the custom captions page: twelve framed caption boxes under two headings, and a row of
 * three radio buttons that chooses the reservation item view. installCaptionsRules sets each box's
 * byte limit and Enter target. Load reads the boxes from the GoodEtc columns and the view from
 * OrderView, and collect writes the same columns back.
 */
#include "dlgSetup.h"

#include "AppState.h"
#include "Db.h"
#include "Input.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

namespace {
// Item caption boxes: caption and design text.
const char *const kGoodCaptions[12] = {"상품색상",   "상품단위",   "보증인명",   "전화번호(보)", "배송회사", "운송장번호",
                                       "사용자정의", "사용자정의", "사용자정의", "사용자정의",   "생년월일", "휴대번호(보)"};
} // namespace

using namespace SetupPage;

// The custom captions page (no tree node).
void dlgSetup::buildCaptionsPage(QWidget *area)
{
    Page p(area, u8("맞춤형 설정"), QString());
    PLUSEUSE = p.panel;
    p.notes({"※ 명칭 설정시 프로그램 전체에 적용이 됩니다."});
    for (int i = 0; i < 12; ++i) {
        txtGoodNm[size_t(i)] = lineBox(p.panel);
        PLtxtGoodNm[size_t(i)] = framed(txtGoodNm[size_t(i)], p.panel);
        // Boxes from Guarantor onward start with their own caption as text; the boxes before it
        // stay empty until a stored value is loaded.
        if (i >= Caption::Guarantor)
            txtGoodNm[size_t(i)]->setText(u8(kGoodCaptions[i]));
    }
    const auto cap = [&p](int i) { return caption(u8(kGoodCaptions[i]), p.panel); };
    // withNote puts the framed box, stretched, on one row beside a note saying where that caption
    // is used.
    const auto withNote = [&p, this](int i, const char *text) {
        auto *row = new QWidget(p.panel);
        auto *l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(PLtxtGoodNm[size_t(i)], 1);
        l->addWidget(note(u8(text), row));
        return row;
    };
    p.title(u8("상품관리"));
    p.field(cap(Caption::Colour), withNote(Caption::Colour, "※ 상품등록시"));
    p.field(cap(Caption::Unit), withNote(Caption::Unit, "※ 상품등록시"));
    p.title(u8("대여접수"));
    p.field(cap(Caption::Guarantor), PLtxtGoodNm[Caption::Guarantor], cap(Caption::GuarantorBirth),
            PLtxtGoodNm[Caption::GuarantorBirth]);
    p.field(cap(Caption::GuarantorPhone), PLtxtGoodNm[Caption::GuarantorPhone], cap(Caption::GuarantorMobile),
            PLtxtGoodNm[Caption::GuarantorMobile]);
    p.field(cap(Caption::DeliveryCompany), PLtxtGoodNm[Caption::DeliveryCompany]);
    p.field(cap(Caption::WaybillNo), PLtxtGoodNm[Caption::WaybillNo]);
    p.field(cap(Caption::ReturnField1), withNote(Caption::ReturnField1, "※ 5. 출고/반납의 항목"));
    p.field(cap(Caption::ReturnField2), withNote(Caption::ReturnField2, "※ 5. 출고/반납의 항목"));
    p.field(cap(Caption::ContractField1), withNote(Caption::ContractField1, "※ 1. 계약정보의 항목"));
    p.field(cap(Caption::ContractField2), withNote(Caption::ContractField2, "※ 1. 계약정보의 항목"));
    auto *opts = new QWidget(p.panel);
    auto *ol = new QHBoxLayout(opts);
    ol->setContentsMargins(0, 0, 0, 0);
    const char *names[3] = {"규격,색상", "바코드,시리얼", "바코드,요금표"};
    for (int i = 0; i < 3; ++i) {
        OptOrderView[size_t(i)] = new QRadioButton(u8(names[i]), opts);
        ol->addWidget(OptOrderView[size_t(i)]);
    }
    ol->addStretch();
    // SizeColour is checked until loadCaptionsPage checks the stored choice.
    OptOrderView[OrderView::SizeColour]->setChecked(true);
    p.field(caption(u8("예약상품보기"), p.panel), opts);
    p.finish();
}

void dlgSetup::installCaptionsRules()
{
    // Enter: the guarantor's rows go across, then down; the last goes to the
    // save button (no next box).
    const std::pair<int, int> next[] = {
        {Caption::Colour, Caption::Unit},
        {Caption::Unit, Caption::Guarantor},
        {Caption::Guarantor, Caption::GuarantorBirth},
        {Caption::GuarantorPhone, Caption::GuarantorMobile},
        {Caption::DeliveryCompany, Caption::WaybillNo},
        {Caption::WaybillNo, Caption::ReturnField1},
        {Caption::ReturnField1, Caption::ReturnField2},
        {Caption::ReturnField2, Caption::ContractField1},
        {Caption::ContractField1, Caption::ContractField2},
        {Caption::ContractField2, -1},
        {Caption::GuarantorBirth, Caption::GuarantorPhone},
        {Caption::GuarantorMobile, Caption::DeliveryCompany},
    };
    for (const auto &[box, to] : next) {
        const size_t i = size_t(box);
        InstallByteLimit(txtGoodNm[i], 20);
        InstallFocusColour(txtGoodNm[i], PLtxtGoodNm[i]);
        // The target is captured by value under a new name, because each handler outlives the
        // loop. While BusyFlag is set, Enter does nothing.
        onEnter(txtGoodNm[i], false, [this, following = to] {
            if (BusyFlag)
                return;
            if (following < 0)
                focusTo(BtnFunc[Func::Save]);
            else
                enterTo(txtGoodNm[size_t(following)]);
        });
    }
}

// The rental edition's captions: shown as stored, so a save writes them back
// unchanged.
void dlgSetup::loadCaptionsPage(const Recordset &row)
{
    // Column names run GoodEtc1 upward, from the box index plus 1; a null column leaves the box's
    // default caption in place.
    for (int i = Caption::Colour; i <= Caption::GuarantorMobile; ++i) {
        const QString column = QStringLiteral("GoodEtc") + QString::number(i + 1);
        if (!row.IsNull(column))
            txtGoodNm[size_t(i)]->setText(row.Text(column).trimmed());
    }
    // StoredPosition is given the OrderView value, the three buttons and 0 as fallback; the
    // position it returns picks the button to check.
    OptOrderView[size_t(StoredPosition(row.Value(QStringLiteral("OrderView")), 3, 0))]->setChecked(true);
}

void dlgSetup::collectCaptionsPage(std::vector<SetupValue> &save) const
{
    for (int i = Caption::Colour; i <= Caption::GuarantorMobile; ++i)
        addColumn(save, QStringLiteral("GoodEtc") + QString::number(i + 1), savedText(txtGoodNm[size_t(i)]), true);
    // Saves the enum value of the checked button, falling back to BarcodeFees when neither of the
    // first two buttons is checked.
    addColumn(save, QStringLiteral("OrderView"),
              OptOrderView[OrderView::SizeColour]->isChecked()      ? OrderView::SizeColour
              : OptOrderView[OrderView::BarcodeSerial]->isChecked() ? OrderView::BarcodeSerial
                                                                    : OrderView::BarcodeFees,
              true);
}
