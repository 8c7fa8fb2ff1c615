/*
 * Derives the wash schedule from the wash list. Parameters copies the list's settings and replaces
 * the name, title, screen code, tabs and second combo. LoadControls refills that combo with status
 * codes. SetStatusFilters sends the tab as a weekday, sends the combo as the status, and clears
 * the wash type.
 */
#include "frmContract_Setp4.h"

#include "dlgUpdateContract_Sub.h"

#include <QComboBox>

frmContract_Setp4::frmContract_Setp4(QWidget *parent)
    : frmContract_Setp3(Parameters(), parent)
{
}

ListScreenParams frmContract_Setp4::Parameters()
{
    ListScreenParams p = frmContract_Setp3::Parameters();
    p.name = kWashSchedule;
    p.title = QStringLiteral("세차일정");
    p.screenCode = QStringLiteral("B0001");
    p.editTitle = p.title;
    const char *const days[] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    p.tabs.clear();
    // Tab i gets tag i+1, so Sunday (0) becomes "1" and Saturday (6) becomes "7", exactly the
    // range weekdayFilter accepts; [전체] keeps 8.
    for (int i = Tab::Sunday; i <= Tab::Saturday; ++i)
        p.tabs.push_back({QStringLiteral("       ") + QString::fromUtf8(days[i]) + QStringLiteral("       "),
                          QString::number(i + 1)});
    p.tabs.push_back({QStringLiteral("       [전  체]       "), 8});
    p.codeCombos[Combo::Status] = {QStringLiteral("   -  세차상태  -"), {}};
    return p;
}

void frmContract_Setp4::LoadControls()
{
    // The base fills the combo with wash types first, so this one is cleared and refilled with 9
    // for no filter, then the status codes 1 and 0.
    frmContract_Setp3::LoadControls();
    QComboBox *status = CbCombo[Combo::Status];
    status->clear();
    status->addItem(QStringLiteral("   -  세차상태  -"), 9);
    status->addItem(QStringLiteral("세차완료"), 1);
    status->addItem(QStringLiteral("세차미결"), 0);
    status->setCurrentIndex(0);
}

void frmContract_Setp4::SetStatusFilters(WashListQuery &q) const
{
    q.weekday = WashTabCode(TabTag());
    q.status = WashComboCode(CbCombo[Combo::Status]->currentIndex(), CbCombo[Combo::Status]->currentData().toInt());
    // The inherited combo no longer holds wash types, so the type filter is set to null.
    q.washType = QVariant();
}
