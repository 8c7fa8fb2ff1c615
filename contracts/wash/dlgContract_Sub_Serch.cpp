#include "dlgContract_Sub_Serch.h"

#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "Db.h"
#include "WashArgs.h"
#include "dlgUpdateContract_Sub.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString kWasherHeading = QStringLiteral("     -  세 차 자  - ");
// Staff at work (UseType "0"): the washer list offers no one who has left.
const QString kWorking = QStringLiteral("0");
constexpr int kCarButton = 2;
constexpr int kCarBox = 4;
constexpr int kWasher = 3;
} // namespace

dlgContract_Sub_Serch::dlgContract_Sub_Serch(QWidget *parent)
    : SearchPanel(kWashSearchPanel, {kWashList, kWashSchedule}, parent)
{
    BuildChannelSection(kCarBox);
    QGroupBox *section = AddSection(QStringLiteral(" 세차정보"));
    QLineEdit *car = MakeLookupBox(kCarBox, kCarButton);
    AddRow(section, QStringLiteral("차종선택"), {car, BtnSelect[kCarButton], BtnCancel[kCarButton]});
    MakeRegionCombos(0);
    AddRow(section, QStringLiteral("대상지역"), {cbSerchCd[0], cbSerchCd[1], cbSerchCd[2]});
    QComboBox *washer = MakeFixedCombo(kWasher, {{kWasherHeading, kHeadingItemData}});
    AddRow(section, QStringLiteral("세 차 자"), {washer});
    FinishLayout();
    m_nextAfterCombo = {{0, cbSerchCd[1]}, {1, cbSerchCd[2]}, {2, cbSerchCd[kWasher]}, {kWasher, BtnFunc[2]}};
}

void dlgContract_Sub_Serch::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        Form_Load();
    SearchPanel::showEvent(event);
}

void dlgContract_Sub_Serch::Form_Load()
{
    m_loaded = true;
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    if (DbIsOpen()) {
        FillStaffCombo(cbSerchCd[kWasher], QString(), kWasherHeading, CurrentAgentId, kWorking);
        DbClose();
    }
    BusyFlag = 0;
}

void dlgContract_Sub_Serch::Lookup(int button)
{
    if (button == kCarButton)
        ShowCarSearch(kCarBox, cbSerchCd[0]);
    else
        SearchPanel::Lookup(button);
}

void dlgContract_Sub_Serch::ReadInto(WashListQuery &q) const
{
    q.sido = cbSerchCd.at(0)->currentText();
    q.gugun = cbSerchCd.at(1)->currentText();
    q.dong = cbSerchCd.at(2)->currentText();
    q.headId = BoxTag(0);
    q.agentId1 = BoxTag(1);
    q.agentId2 = BoxTag(2);
    q.managerId = BoxTag(3);
    q.carTypeId = BoxTag(kCarBox);
    q.washerIndex = cbSerchCd.at(kWasher)->currentIndex();
    q.washerData = cbSerchCd.at(kWasher)->currentData().toInt();
}
