/*
 * Builds the detailed contract search panel on top of SearchPanel and reads it back for the lists.
 * The constructor adds the channel section, then the wash, arrears and user sections. It chains
 * each combo to the widget after it, both as its follower and in tab order. Lookup sends the car
 * and user pick buttons to their own search dialogs and leaves the rest to SearchPanel. Values
 * copies the boxes' tags and the combos' text, index and data into a ContractPanelValues, which
 * LoadedContractPanelValues hands out only while the panel is registered.
 */
#include "dlgContract_Mst_Serch.h"

#include "WindowRegistry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {
// The heading comes first with data 99, then the 14 cycles with data 0 to 13 in order, so "주1회" is
// 1 and "월4회" is 13. Index 0 or data 99 therefore means no choice, which keeps it apart from
// "임의세차" (index 1, data 0).
QList<QPair<QString, int>> cycleItems(const QString &heading)
{
    QList<QPair<QString, int>> items{{heading, 99}};
    const char *names[] = {"임의세차", "주1회", "주2회", "주3회", "주4회", "주5회", "주6회", "주7회",
                           "2주1회(홀수)", "2주1회(짝수)", "월1회", "월2회", "월3회", "월4회"};
    // 14 is the size of names, so adding a cycle means changing both.
    for (int i = 0; i < 14; ++i)
        items.append({QString::fromUtf8(names[i]), i});
    return items;
}
} // namespace

dlgContract_Mst_Serch::dlgContract_Mst_Serch(QWidget *parent)
    : SearchPanel(kContractPanel,
                  {QStringLiteral("frmContract_Setp1"), QStringLiteral("frmContract_Setp2"),
                   QStringLiteral("frmContract_Delay")},
                  parent)
{
    BuildChannelSection(Box::Car);
    QGroupBox *wash = AddSection(QStringLiteral(" 세차정보"));
    QLineEdit *car = MakeLookupBox(Box::Car, Pick::Car);
    AddRow(wash, QStringLiteral("차종선택"), {car, BtnSelect[Pick::Car], BtnCancel[Pick::Car]});
    AddRow(wash, QStringLiteral("외부세차"),
           {MakeFixedCombo(Combo::OutCycle, cycleItems(QStringLiteral("     -  외부세차  - ")))});
    AddRow(wash, QStringLiteral("내부세차"),
           {MakeFixedCombo(Combo::InCycle, cycleItems(QStringLiteral("     -  내부세차  - ")))});
    MakeRegionCombos(Combo::Sido);
    AddRow(wash, QStringLiteral("대상지역"), {cbSerchCd[Combo::Sido], cbSerchCd[Combo::Gugun], cbSerchCd[Combo::Dong]});
    QGroupBox *arrears = AddSection(QStringLiteral(" 연체정보"));
    // The heading and 수납완료 both carry data 0, so only arrearsIndex (0 heading, 1 연체, 2 수납완료) tells
    // them apart.
    AddRow(arrears, QStringLiteral("연체여부"),
           {MakeFixedCombo(Combo::Arrears, {{QStringLiteral("     -  연체여부  - "), 0}, {QStringLiteral("연체"), 1},
                               {QStringLiteral("수납완료"), 0}})});
    QGroupBox *user = AddSection(QStringLiteral(" 사용자검색"));
    AddRow(user, QStringLiteral("사용자지정"),
           {MakeFixedCombo(Combo::UserKind, {{QStringLiteral("    -  사용자지정  - "), 0}, {QStringLiteral("등록자"), 1},
                               {QStringLiteral("수정자"), 2}, {QStringLiteral("취소자"), 3}})});
    QLineEdit *staff = MakeLookupBox(Box::User, Pick::User);
    AddRow(user, QStringLiteral("사용자검색"), {staff, BtnSelect[Pick::User], BtnCancel[Pick::User]});
    // This relies on the Combo values being consecutive. Every combo from OutCycle to Arrears gets
    // the next combo as its follower, so Sido leads to Gugun and Gugun to Dong. UserKind leads to
    // the user box.
    for (int i = Combo::OutCycle; i < Combo::UserKind; ++i)
        m_nextAfterCombo[i] = cbSerchCd[i + 1];
    m_nextAfterCombo[Combo::UserKind] = staff;
    FinishLayout();
    // Tab order follows the same chain: car box, the cycles, the region lists, arrears, user kind,
    // then the user box.
    setTabOrder(txtSerch[Box::Car], cbSerchCd[Combo::OutCycle]);
    for (int i = Combo::OutCycle; i < Combo::UserKind; ++i)
        setTabOrder(cbSerchCd[i], cbSerchCd[i + 1]);
    setTabOrder(cbSerchCd[Combo::UserKind], staff);
}

void dlgContract_Mst_Serch::Lookup(int button)
{
    // The car search is given the outside-cycle combo, the widget after the car box in the chain.
    // The user search is given the user box itself.
    if (button == Pick::Car)
        ShowCarSearch(Box::Car, cbSerchCd[Combo::OutCycle]);
    else if (button == Pick::User)
        ShowAdminSearch(Box::User, txtSerch[Box::User]);
    else
        SearchPanel::Lookup(button);
}

// The region comes as combo text, not data. The car model, channel and user come from the box
// tags, trimmed. The cycles and arrears give both index and data, so a reader can treat index 0 as
// no filter.
ContractPanelValues dlgContract_Mst_Serch::Values() const
{
    ContractPanelValues v;
    const auto combo = [this](int i) { return cbSerchCd.at(i); };
    v.sido = combo(Combo::Sido)->currentText();
    v.gugun = combo(Combo::Gugun)->currentText();
    v.dong = combo(Combo::Dong)->currentText();
    v.carModel = BoxTag(Box::Car).trimmed();
    v.outCycleIndex = combo(Combo::OutCycle)->currentIndex();
    v.outCycle = combo(Combo::OutCycle)->currentData().toInt();
    v.inCycleIndex = combo(Combo::InCycle)->currentIndex();
    v.inCycle = combo(Combo::InCycle)->currentData().toInt();
    v.head = BoxTag(Box::Group).trimmed();
    v.agent1 = BoxTag(Box::Office).trimmed();
    v.agent2 = BoxTag(Box::Branch).trimmed();
    v.manager = BoxTag(Box::Staff).trimmed();
    v.arrearsIndex = combo(Combo::Arrears)->currentIndex();
    v.arrears = combo(Combo::Arrears)->currentData().toInt();
    v.userKindIndex = combo(Combo::UserKind)->currentIndex();
    v.user = BoxTag(Box::User).trimmed();
    return v;
}

std::optional<ContractPanelValues> LoadedContractPanelValues()
{
    // qobject_cast yields null when nothing is registered under kContractPanel or the window is
    // another type; either way the result is nullopt.
    if (auto *panel = qobject_cast<dlgContract_Mst_Serch *>(WindowRegistry::instance().find(kContractPanel)))
        return panel->Values();
    return std::nullopt;
}
