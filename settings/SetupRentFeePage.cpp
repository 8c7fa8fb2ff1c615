/*
 * Builds one check box per fee plan, laid out in two columns of ten. Their state is stored as a
 * single RentAmt string with one "0" or "1" character per plan, where character i is kFeePlans[i].
 */
#include "dlgSetup.h"

#include "Db.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {
const char *const kFeePlans[dlgSetup::FeePlan::Count] = {
    " 6시 요금",   " 10시 요금",  " 12시 요금",        " 1일 요금",   " 2일 요금",
    " 3일 요금",   " 4일 요금",   " 5일 요금",         " 6일 요금",   " 7일 요금",
    " 10일 요금",  " 15일 요금",  " 1개월(월렌탈료)", " 3개월 요금", " 5개월 요금",
    " 6개월 요금", " 10개월 요금", " 12개월 요금",     " 24개월 요금", " 36개월 요금"};
} // namespace

using namespace SetupPage;

// The rental fee plans page (no tree node).
void dlgSetup::buildRentFeePage(QWidget *area)
{
    Page p(area, u8("렌탈요금 설정"), u8("렌탈료 설정"));
    PLRENTAMT = p.panel;
    for (int i = 0; i < FeePlan::Count; ++i) {
        Check1[size_t(i)] = new QCheckBox(u8(kFeePlans[i]), p.panel);
        // Plan i goes to row i % 10, in column 1 for the first ten and column 3 for the rest; plan
        // 13 lands at row 3, column 3.
        p.grid->addWidget(Check1[size_t(i)], i % 10, i < 10 ? 1 : 3);
    }
    // The check boxes bypass field, so row is set past them to put the notes below.
    p.row = 10;
    p.notes({"※ 사용하실 요금제를 선택하여 주십시오."});
    p.finish();
}

// The fee plans, stored as one "0"/"1" a plan.
void dlgSetup::loadRentFeePage(const Recordset &row)
{
    const QString plans = storedText(row, "RentAmt");
    for (int i = 0; i < FeePlan::Count; ++i)
        Check1[size_t(i)]->setChecked(i < plans.size() && plans.at(i) == QLatin1Char('1'));
}

void dlgSetup::collectRentFeePage(std::vector<SetupValue> &save) const
{
    QString plans;
    for (const QCheckBox *box : Check1)
        plans += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    // insertOnly is true, so the plan string is written only on the first save.
    addColumn(save, QStringLiteral("RentAmt"), plans, true);
}
