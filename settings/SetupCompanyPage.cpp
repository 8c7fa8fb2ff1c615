/*
 * Builds the business page's fifteen boxes, gives them Enter and length rules, and moves their
 * text between a Setup row and the save list. Each box is addressed by a Box value from RegNo to
 * UsePoint. The caption array caps and the column array kCompanyColumns follow that same order, so
 * the three must change together. buildCompanyPage has to run before the other three methods,
 * because they read the txtUpdate and PLtxtBack boxes that textBox sets up. UsePoint is the one
 * numeric box: it gets an amount rule and is saved through SetupAmount rather than as text.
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

// The business page: registration, address and contact of the business.
void dlgSetup::buildCompanyPage(QWidget *area)
{
    Page p(area, u8("사업자 설정"), u8("사업자 설정"));
    PLSetup = p.panel;
    const char *caps[15] = {"사업자번호", "상 호 명", "대표자명", "법인번호", "생년월일",
                            "우편번호",   "주    소", "상세주소", "업    태", "종    목",
                            "대표번호",   "팩스번호", "홈페이지", "이 메 일", "이용포인트"};
    std::array<QLabel *, 15> labels{};
    // The Box value indexes caps and labels directly, so RegNo must be 0 and UsePoint 14, matching
    // the fifteen captions.
    for (int i = Box::RegNo; i <= Box::UsePoint; ++i) {
        labels[size_t(i)] = caption(u8(caps[i]), p.panel);
        textBox(i, p.panel);
    }
    // Only these three captions are kept in LblCaption; the other labels are reachable only
    // through the local array.
    for (int i : {Box::RegNo, Box::Company, Box::Representative})
        LblCaption[size_t(i)] = labels[size_t(i)];
    // The registration box and its grey note share one grid cell; stretch factor 1 gives the spare
    // width to the box.
    auto *regRow = new QWidget(p.panel);
    auto *rl = new QHBoxLayout(regRow);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(PLtxtBack[Box::RegNo], 1);
    rl->addWidget(note(u8("(계산서,출력물 발행시 사용되는 정보)"), regRow));
    // With no second pair, field spans the widget over columns 1 to 3.
    p.field(labels[Box::RegNo], regRow);
    p.field(labels[Box::Company], PLtxtBack[Box::Company], labels[Box::Representative], PLtxtBack[Box::Representative]);
    p.field(labels[Box::CorporateNo], PLtxtBack[Box::CorporateNo], labels[Box::Birth], PLtxtBack[Box::Birth]);
    auto *zipRow = new QWidget(p.panel);
    auto *zl = new QHBoxLayout(zipRow);
    zl->setContentsMargins(0, 0, 0, 0);
    // The same lookup also runs when Enter is pressed in the zip box, through installCompanyRules.
    BtnSerchJuSo = MakeLookupButton(u8("우편번호 검색"), zipRow);
    zl->addWidget(PLtxtBack[Box::Zip]);
    zl->addWidget(BtnSerchJuSo);
    // The stretch keeps the zip box and its button together at the left.
    zl->addStretch();
    p.field(labels[Box::Zip], zipRow);
    p.field(labels[Box::Address], PLtxtBack[Box::Address]);
    p.field(labels[Box::Detail], PLtxtBack[Box::Detail]);
    p.field(labels[Box::BusinessType], PLtxtBack[Box::BusinessType], labels[Box::BusinessItem],
            PLtxtBack[Box::BusinessItem]);
    p.field(labels[Box::MainPhone], PLtxtBack[Box::MainPhone], labels[Box::Fax], PLtxtBack[Box::Fax]);
    p.field(labels[Box::HomePage], PLtxtBack[Box::HomePage]);
    p.field(labels[Box::Email], PLtxtBack[Box::Email]);
    auto *pointRow = new QWidget(p.panel);
    auto *pl = new QHBoxLayout(pointRow);
    pl->setContentsMargins(0, 0, 0, 0);
    txtUpdate[Box::UsePoint]->setAlignment(Qt::AlignCenter);
    txtUpdate[Box::UsePoint]->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
    pl->addWidget(PLtxtBack[Box::UsePoint]);
    pl->addWidget(new QLabel(u8("%    (대여 1회 이용시 포인트 증가액)"), pointRow));
    pl->addStretch();
    p.field(labels[Box::UsePoint], pointRow);
    // The trailing stretch keeps the rows at the top of the panel.
    p.finish();
}

void dlgSetup::installCompanyRules()
{
    // Enter goes down the form; the zip box searches, the last box saves.
    installRules(
        {
            {Box::RegNo, {12, true, InputRule::BusinessNo}},
            {Box::Company, {40}},
            {Box::Representative, {30}},
            {Box::CorporateNo, {14, true}},
            {Box::Birth, {14, true}},
            {Box::Zip, {7, true}},
            {Box::Address, {80}},
            {Box::Detail, {80}},
            {Box::BusinessType, {40}},
            {Box::BusinessItem, {40}},
            {Box::MainPhone, {15, true, InputRule::Phone}},
            {Box::Fax, {15, true, InputRule::Phone}},
            {Box::HomePage, {80}},
            {Box::Email, {80}},
            {Box::UsePoint, {0, true}},
        },
        txtUpdate.data(), PLtxtBack.data(), [this](int i) {
            // Every other box moves focus to index i+1, which is the next row in form order, for
            // example Detail to BusinessType, because the Box values are consecutive. UsePoint,
            // the last box, is handled before this step, so i+1 never runs past the array.
            if (i == Box::Zip)
                BtnSerchJuSo_Click();
            else if (i == Box::UsePoint)
                BtnFunc_Click(Func::Save);
            else
                enterTo(txtUpdate[size_t(i + 1)]);
        });
    // UsePoint is an INTEGER column.
    InstallAmountBox(txtUpdate[Box::UsePoint], 9);
}

namespace {
// The Setup columns of the business page's boxes, RegNo to UsePoint.
const char *const kCompanyColumns[15] = {"OwnRegNo", "CompanyNm", "RepreNm", "CorpRegNo", "JuminNo",
                                         "Zipcode",  "Address1",  "Address2", "Uptae",    "JongMok",
                                         "TelNo",    "FaxNo",     "Homepage", "Remark",   "UsePoint"};
} // namespace

void dlgSetup::loadCompanyPage(const Recordset &row)
{
    // Every box, UsePoint included, is filled with its column's trimmed text.
    for (int i = Box::RegNo; i <= Box::UsePoint; ++i)
        txtUpdate[size_t(i)]->setText(storedText(row, kCompanyColumns[i]));
}

void dlgSetup::collectCompanyPage(std::vector<SetupValue> &save) const
{
    // The loop stops before UsePoint (< rather than <=), so that box is saved only once, as an
    // amount, on the next line.
    for (int i = Box::RegNo; i < Box::UsePoint; ++i)
        addColumn(save, QString::fromLatin1(kCompanyColumns[i]), savedText(txtUpdate[size_t(i)]));
    addColumn(save, QStringLiteral("UsePoint"), SetupAmount(txtUpdate[Box::UsePoint]->text()));
}
