#include "dlgContract_Mst_Serch.h"

#include "WindowRegistry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {
QList<QPair<QString, int>> cycleItems(const QString &heading)
{
    QList<QPair<QString, int>> items{{heading, 99}};
    const char *names[] = {"임의세차", "주1회", "주2회", "주3회", "주4회", "주5회", "주6회", "주7회",
                           "2주1회(홀수)", "2주1회(짝수)", "월1회", "월2회", "월3회", "월4회"};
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
    BuildChannelSection(4);
    QGroupBox *wash = AddSection(QStringLiteral(" 세차정보"));
    QLineEdit *car = MakeLookupBox(4, 2);
    AddRow(wash, QStringLiteral("차종선택"), {car, BtnSelect[2], BtnCancel[2]});
    AddRow(wash, QStringLiteral("외부세차"), {MakeFixedCombo(0, cycleItems(QStringLiteral("     -  외부세차  - ")))});
    AddRow(wash, QStringLiteral("내부세차"), {MakeFixedCombo(1, cycleItems(QStringLiteral("     -  내부세차  - ")))});
    MakeRegionCombos(2);
    AddRow(wash, QStringLiteral("대상지역"), {cbSerchCd[2], cbSerchCd[3], cbSerchCd[4]});
    QGroupBox *arrears = AddSection(QStringLiteral(" 연체정보"));
    AddRow(arrears, QStringLiteral("연체여부"),
           {MakeFixedCombo(5, {{QStringLiteral("     -  연체여부  - "), 0}, {QStringLiteral("연체"), 1},
                               {QStringLiteral("수납완료"), 0}})});
    QGroupBox *user = AddSection(QStringLiteral(" 사용자검색"));
    AddRow(user, QStringLiteral("사용자지정"),
           {MakeFixedCombo(6, {{QStringLiteral("    -  사용자지정  - "), 0}, {QStringLiteral("등록자"), 1},
                               {QStringLiteral("수정자"), 2}, {QStringLiteral("취소자"), 3}})});
    QLineEdit *staff = MakeLookupBox(5, 3);
    AddRow(user, QStringLiteral("사용자검색"), {staff, BtnSelect[3], BtnCancel[3]});
    for (int i = 0; i < 6; ++i)
        m_nextAfterCombo[i] = cbSerchCd[i + 1];
    m_nextAfterCombo[6] = staff;
    FinishLayout();
    setTabOrder(txtSerch[4], cbSerchCd[0]);
    for (int i = 0; i < 6; ++i)
        setTabOrder(cbSerchCd[i], cbSerchCd[i + 1]);
    setTabOrder(cbSerchCd[6], staff);
}

void dlgContract_Mst_Serch::Lookup(int button)
{
    if (button == 2)
        ShowCarSearch(4, cbSerchCd[0]);
    else if (button == 3)
        ShowAdminSearch(5, txtSerch[5]);
    else
        SearchPanel::Lookup(button);
}

ContractPanelValues dlgContract_Mst_Serch::Values() const
{
    ContractPanelValues v;
    const auto combo = [this](int i) { return cbSerchCd.at(i); };
    v.sido = combo(2)->currentText();
    v.gugun = combo(3)->currentText();
    v.dong = combo(4)->currentText();
    v.carModel = BoxTag(4).trimmed();
    v.outCycleIndex = combo(0)->currentIndex();
    v.outCycle = combo(0)->currentData().toInt();
    v.inCycleIndex = combo(1)->currentIndex();
    v.inCycle = combo(1)->currentData().toInt();
    v.head = BoxTag(0).trimmed();
    v.agent1 = BoxTag(1).trimmed();
    v.agent2 = BoxTag(2).trimmed();
    v.manager = BoxTag(3).trimmed();
    v.arrearsIndex = combo(5)->currentIndex();
    v.arrears = combo(5)->currentData().toInt();
    v.userKindIndex = combo(6)->currentIndex();
    v.user = BoxTag(5).trimmed();
    return v;
}

std::optional<ContractPanelValues> LoadedContractPanelValues()
{
    if (auto *panel = qobject_cast<dlgContract_Mst_Serch *>(WindowRegistry::instance().find(kContractPanel)))
        return panel->Values();
    return std::nullopt;
}
