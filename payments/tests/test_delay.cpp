#include "AppState.h"
#include "CurrentUser.h"
#include "PaymentsTest.h"
#include "Rights.h"
#include "SearchPanel.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgUpdateContract.h"
#include "frmContract_Delay.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {
const QString kDelayList = QStringLiteral("frmContract_Delay");

// The contract list's procedures belong to the contract lists; here they
// record what the arrears list sends and answer two contracts.
struct ContractListStub {
    QVariantList countArgs;
    QVariantList pageArgs;
    int pages = 0;
};
ContractListStub &stub()
{
    static ContractListStub s;
    return s;
}

void registerStubs()
{
    RegisterProcedure(QStringLiteral("sGet_WContract_MST_CTE"), [](DbSession &, ProcArgs &a) {
        stub().countArgs.clear();
        for (int i = 0; i < a.count(); ++i)
            stub().countArgs << a.at(i);
        return Recordset({QStringLiteral("TCnt"), QStringLiteral("T_DelayCnt"), QStringLiteral("T_DelayAmt")},
                         {{2, 3, 1234567}});
    });
    RegisterProcedure(QStringLiteral("sR_WContract_MST_CTE"), [](DbSession &, ProcArgs &a) {
        stub().pageArgs.clear();
        for (int i = 0; i < a.count(); ++i)
            stub().pageArgs << a.at(i);
        ++stub().pages;
        QStringList fields;
        std::vector<QVariantList> rows(2);
        for (int c = 1; c <= 58; ++c) {
            fields << QStringLiteral("C%1").arg(c);
            rows[0] << QVariant();
            rows[1] << QVariant();
        }
        rows[0][0] = QStringLiteral("W000000000001");
        rows[0][2] = QStringLiteral("계약");
        rows[0][56] = QStringLiteral("1");
        rows[1][0] = QStringLiteral("W000000000002");
        rows[1][2] = QStringLiteral("취소");
        rows[1][56] = QStringLiteral("3");
        return Recordset(fields, rows);
    });
}

// The contract search panel's boxes and lists at their places.
class ContractPanel : public SearchPanel {
public:
    ContractPanel()
        : SearchPanel(kContractSearchPanel, {QStringLiteral("frmContract_Delay")})
    {
        BuildChannelSection(4);
        QGroupBox *more = AddSection(QStringLiteral(" 기타"));
        AddRow(more, QStringLiteral("세차"), {MakeFixedCombo(0, {{QStringLiteral("-"), 99}, {QStringLiteral("a"), 0},
                                                                 {QStringLiteral("b"), 1}, {QStringLiteral("c"), 2}}),
                                            MakeFixedCombo(1, {{QStringLiteral("-"), 99}, {QStringLiteral("a"), 0}})});
        MakeRegionCombos(2);
        AddRow(more, QStringLiteral("지역"), {cbSerchCd[2], cbSerchCd[3], cbSerchCd[4], MakeBox(4)});
        AddRow(more, QStringLiteral("연체"), {MakeFixedCombo(5, {{QStringLiteral("-"), 0}, {QStringLiteral("연체"), 1}}),
                                            MakeFixedCombo(6, {{QStringLiteral("-"), 0}, {QStringLiteral("등록자"), 1},
                                                               {QStringLiteral("수정자"), 2}, {QStringLiteral("취소자"), 3}}),
                                            MakeBox(5)});
        FinishLayout();
    }
};

class DelayWindow : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        if (HasFailure())
            return;
        if (!HasProcedure(QStringLiteral("sR_WContract_MST_CTE")))
            registerStubs();
        stub() = {};
        DbCloseAll();
    }
    static frmContract_Delay *openList() { return open<frmContract_Delay>(kDelayList); }
};
} // namespace

TEST_P(DelayWindow, SendsTheArrearsQueryAndReadsTheContractPanelThroughItsBase)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    ASSERT_EQ(stub().countArgs.size(), 41);
    EXPECT_EQ(stub().pageArgs.mid(0, 41), stub().countArgs);
    EXPECT_EQ(stub().pageArgs.mid(41), (QVariantList{1, 2}));
    EXPECT_EQ(stub().countArgs.at(12).toString(), QStringLiteral("1"));
    EXPECT_EQ(stub().countArgs.at(36).toString(), QStringLiteral("1"));
    EXPECT_EQ(stub().countArgs.at(37).toInt(), 1); // "1회 연체"
    EXPECT_EQ(list->lblCnt[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(list->lblCnt[1]->text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(list->StatusText(), QStringLiteral(" ▷ 검색된 자료는 : 2건"));
    // A cancelled contract's status in magenta.
    EXPECT_EQ(list->fpSpread->CellForeColor(3, 2), QColor(255, 0, 255));
    EXPECT_NE(list->fpSpread->CellForeColor(3, 1), QColor(255, 0, 255));
    EXPECT_TRUE(list->BtnFunc[6]->isEnabled());

    list->TabControl->setCurrentIndex(5); // [전체]
    EXPECT_TRUE(stub().countArgs.at(37).isNull());

    // Without the panel registered 조건검색 does nothing; with it the panel
    // serves this list and its boxes reach the arguments.
    if (!WindowRegistry::instance().isRegistered(kContractSearchPanel)) {
        list->BtnSerchSub->click();
        EXPECT_FALSE(IsFormLoaded(kContractSearchPanel));
        WindowRegistry::instance().registerWindow(kContractSearchPanel, WindowKind::Modeless,
                                                  [] { return new ContractPanel; });
    }
    list->BtnSerchSub->click();
    auto *panel = qobject_cast<SearchPanel *>(WindowRegistry::instance().find(kContractSearchPanel));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Tag(), kDelayList);
    panel->SetBox(1, QStringLiteral("강남지사"), QStringLiteral("G00001"));
    panel->SetBox(5, QStringLiteral("이담당"), QStringLiteral("A000000002"));
    panel->cbSerchCd[0]->setCurrentIndex(3);
    panel->cbSerchCd[6]->setCurrentIndex(3);
    panel->cbSerchCd[5]->setCurrentIndex(1);
    CurrentHeadId = QStringLiteral("H00001");
    panel->BtnFunc[2]->click();
    const QVariantList &a = stub().countArgs;
    EXPECT_EQ(a.at(16).toString(), QStringLiteral("02"));
    EXPECT_TRUE(a.at(17).isNull());
    EXPECT_EQ(a.at(18).toString(), QStringLiteral("H00001"));
    EXPECT_EQ(a.at(19).toString(), QStringLiteral("G00001"));
    EXPECT_EQ(a.at(36).toString(), QStringLiteral("1"));
    EXPECT_TRUE(a.at(38).isNull());
    EXPECT_EQ(a.at(40).toString(), QStringLiteral("A000000002"));

    list->BtnFunc[5]->click();
    FlushDeletes();
    EXPECT_FALSE(IsFormLoaded(kContractSearchPanel));
}

TEST_P(DelayWindow, ContractInformationRefreshesTheListAfterTheSave)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    const int searches = stub().pages;
    list->fpSpread->SetActiveRow(1);
    WhileDialogShown<dlgUpdateContract>(
        kContractDialog,
        [](dlgUpdateContract *d) {
            EXPECT_EQ(d->pFrm, QStringLiteral("frmContract_Delay"));
            d->BtnFunc[0]->click();
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F3); });
    EXPECT_EQ(stub().pages, searches + 1);
    EXPECT_EQ(list->fpSpread->ActiveRow(), 1);
    boxes.clear();

    // F2 and F4 do nothing here; an empty key cell asks for a selection.
    QTest::keyClick(list->fpSpread, Qt::Key_F2);
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    EXPECT_EQ(boxes.count(), 0u);
    list->fpSpread->SetText(1, 2, QString());
    list->fpSpread->SetActiveRow(2);
    list->BtnFunc[1]->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(boxes.last().title, QStringLiteral("연체내역"));
    boxes.clear();
}

INSTANTIATE_TEST_SUITE_P(Engines, DelayWindow, testing::ValuesIn(TestEngines()), EngineParamName);
