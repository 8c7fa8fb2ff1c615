/*
 * Builds, length-limits, loads and collects the two deposit accounts of the setup dialog. The page
 * has six text boxes, Bank1 to Account2, and each maps to one Setup column by its offset from
 * Bank1.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "Input.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using namespace SetupPage;

// The deposit account page: two bank accounts printed on the forms.
void dlgSetup::buildAccountPage(QWidget *area)
{
    Page p(area, u8("입금계좌 설정"), u8("계좌설정"));
    PLACCOUNT = p.panel;
    const char *caps[3] = {"입금은행", "예금주명", "계좌번호"};
    for (int i = Box::Bank1; i <= Box::Account2; ++i) {
        textBox(i, p.panel);
        // Captions repeat every three boxes: Holder2 is at offset 4, and 4 % 3 = 1 picks 예금주명.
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

void dlgSetup::installAccountRules()
{
    installRules(
        {
            {Box::Bank1, {40}}, {Box::Holder1, {40}}, {Box::Account1, {30, true}},
            {Box::Bank2, {40}}, {Box::Holder2, {40}}, {Box::Account2, {30, true}},
        },
        txtUpdate.data(), PLtxtBack.data(), [this](int i) {
            // Enter on the last box saves the page; on any other box it moves to the next box by
            // index.
            if (i == Box::Account2)
                BtnFunc_Click(Func::Save);
            else
                enterTo(txtUpdate[size_t(i + 1)]);
        });
}

namespace {
// The Setup columns of Bank1 to Account2.
const char *const kAccountColumns[6] = {"BankNm1", "Despoiter1", "AccountNo1", "BankNm2", "Despoiter2", "AccountNo2"};
} // namespace

void dlgSetup::loadAccountPage(const Recordset &row)
{
    // kAccountColumns is indexed by offset from Bank1, so load and collect use the same column for
    // each box.
    for (int i = Box::Bank1; i <= Box::Account2; ++i)
        txtUpdate[size_t(i)]->setText(storedText(row, kAccountColumns[i - Box::Bank1]));
}

void dlgSetup::collectAccountPage(std::vector<SetupValue> &save) const
{
    for (int i = Box::Bank1; i <= Box::Account2; ++i)
        addColumn(save, QString::fromLatin1(kAccountColumns[i - Box::Bank1]), savedText(txtUpdate[size_t(i)]));
}
