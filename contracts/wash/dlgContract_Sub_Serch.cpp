/*
 * Builds the detailed-search panel that the wash list and the wash schedule share on top of
 * SearchPanel: the channel section, the car model box, the three region combos and the washer
 * combo. The washer list is filled once, on the panel's first show. The owning screen then calls
 * ReadInto to copy the panel's values into its WashListQuery.
 */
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
// Used both as the combo's fixed heading item and as the heading passed to FillStaffCombo.
const QString kWasherHeading = QStringLiteral("     -  세 차 자  - ");
// Staff at work (UseType "0"): the washer list offers no one who has left.
const QString kWorking = QStringLiteral("0");
} // namespace

dlgContract_Sub_Serch::dlgContract_Sub_Serch(QWidget *parent)
    : SearchPanel(kWashSearchPanel, {kWashList, kWashSchedule}, parent)
{
    BuildChannelSection(Box::Car);
    QGroupBox *section = AddSection(QStringLiteral(" 세차정보"));
    QLineEdit *car = MakeLookupBox(Box::Car, Pick::Car);
    AddRow(section, QStringLiteral("차종선택"), {car, BtnSelect[Pick::Car], BtnCancel[Pick::Car]});
    MakeRegionCombos(Combo::Sido);
    AddRow(section, QStringLiteral("대상지역"), {cbSerchCd[Combo::Sido], cbSerchCd[Combo::Gugun], cbSerchCd[Combo::Dong]});
    QComboBox *washer = MakeFixedCombo(Combo::Washer, {{kWasherHeading, kHeadingItemData}});
    AddRow(section, QStringLiteral("세 차 자"), {washer});
    FinishLayout();
    // Each combo maps to the widget that comes after it: Sido to Gugun, Dong, the washer combo and
    // finally the search button.
    m_nextAfterCombo = {{Combo::Sido, cbSerchCd[Combo::Gugun]},
                        {Combo::Gugun, cbSerchCd[Combo::Dong]},
                        {Combo::Dong, cbSerchCd[Combo::Washer]},
                        {Combo::Washer, BtnFunc[Func::Search]}};
}

void dlgContract_Sub_Serch::showEvent(QShowEvent *event)
{
    // m_loaded is set at the start of Form_Load, so later shows skip the fill.
    if (!m_loaded)
        Form_Load();
    SearchPanel::showEvent(event);
}

void dlgContract_Sub_Serch::Form_Load()
{
    m_loaded = true;
    // BusyFlag is -1 while the list fills and 0 afterwards.
    BusyFlag = -1;
    // A failed open is tried a second time. If both attempts fail, the washer list keeps only its
    // heading.
    if (!DbOpen())
        DbOpen();
    if (DbIsOpen()) {
        // Lists staff of the current agent whose UseType is "0".
        FillStaffCombo(cbSerchCd[Combo::Washer], QString(), kWasherHeading, CurrentAgentId, kWorking);
        DbClose();
    }
    BusyFlag = 0;
}

void dlgContract_Sub_Serch::Lookup(int button)
{
    if (button == Pick::Car)
        ShowCarSearch(Box::Car, cbSerchCd[Combo::Sido]);
    else
        SearchPanel::Lookup(button);
}

void dlgContract_Sub_Serch::ReadInto(WashListQuery &q) const
{
    q.sido = cbSerchCd.at(Combo::Sido)->currentText();
    q.gugun = cbSerchCd.at(Combo::Gugun)->currentText();
    q.dong = cbSerchCd.at(Combo::Dong)->currentText();
    q.headId = BoxTag(Box::Group);
    q.agentId1 = BoxTag(Box::Office);
    q.agentId2 = BoxTag(Box::Branch);
    q.managerId = BoxTag(Box::Staff);
    q.carTypeId = BoxTag(Box::Car);
    // The index travels with the data, so WashListArguments can skip the heading at index 0.
    q.washerIndex = cbSerchCd.at(Combo::Washer)->currentIndex();
    q.washerData = cbSerchCd.at(Combo::Washer)->currentData().toInt();
}
