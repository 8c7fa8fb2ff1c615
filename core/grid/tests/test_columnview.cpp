/*
 * Checks the column view dialog against FakeList windows registered under each mode's window name.
 * ShowColumnView loads the mode's list and reads its grid headings into the boxes. Saving writes
 * the ticks under the mode's key in ZerAvav.ini, and some modes then have the list reapply the
 * stored view. One suite runs every mode and another seeds stored strings and checks the ticks
 * they give. Single tests cover tick-all, reactivation, a missing list, a file that cannot be
 * written and Esc, and ApplyColumnView is also tested alone on a bare grid.
 */
#include "AppState.h"
#include "ColumnView.h"
#include "Ini.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "dlgUpdateView.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A list window with a grid of headed columns; the heading of column
// `blankHeading` (0 for none) is empty.
class FakeList : public QWidget, public ColumnViewTarget {
public:
    // Columns count from 1, as the grid does. Each heading has a blank on either side, and the
    // mode test expects column 1's box to read "  항목1" when the heading is " 항목1 ".
    FakeList(QString key, int cols, int blankHeading)
        : m_key(std::move(key))
    {
        // Parented to the list, so the grid goes when the registry unloads the list.
        grid = new SpreadGrid(this);
        grid->SetMaxCols(cols);
        for (int c = 1; c <= cols; ++c)
            grid->SetColHeader(c, c == blankHeading ? QString() : QStringLiteral(" 항목%1 ").arg(c));
    }
    SpreadGrid *ViewGrid() override { return grid; }
    // Counted so a test can tell whether saving made the list reapply. It rereads the view under
    // its own key, the one the dialog writes for this mode.
    void UseColView() override
    {
        ++uses;
        ApplyColumnView(grid, ReadColumnView(m_key));
    }

    SpreadGrid *grid = nullptr;
    int uses = 0;

private:
    QString m_key;
};

// One view mode: the list window it loads, the ini key it saves under, and whether saving makes
// the list apply the view. That flag decides the expected use count and whether column 3 ends up
// hidden.
struct ModeCase {
    const char *name;
    int mode;
    const char *window;
    const char *key;
    bool applies;
};

// Later tests index this array with a ColumnViewMode value, so the rows keep the enum's order.
const ModeCase kModeCases[] = {
    {"intake", ColumnViewMode::Intake, "frmContract_Setp1", "Contract1", false},
    {"contract", ColumnViewMode::Contract, "frmContract_Setp2", "Contract2", true},
    {"washSchedule", ColumnViewMode::WashSchedule, "frmContract_Setp4", "Contract3", false},
    {"progressNote", ColumnViewMode::ProgressNote, "frmContract_DayReport", "Contract4", true},
    {"customer", ColumnViewMode::Customer, "frmCustomer", "Cust", true},
    {"company", ColumnViewMode::Company, "frmCompany", "Corp", true},
};

// Fewer columns than the kColumnViewBoxes boxes, so every box past column 17 has no heading and
// stays hidden.
constexpr int kCols = 17;
constexpr int kBlankHeading = 9;

class ColumnView : public testing::Test {
protected:
    void SetUp() override { BusyFlag = 0; }
    void TearDown() override
    {
        // Every window is unloaded, then each mode's window is registered with a factory that
        // makes nothing. A list registered by one test is therefore gone for a later test that
        // registers none.
        WindowRegistry::instance().unloadAll();
        for (const ModeCase &c : kModeCases)
            WindowRegistry::instance().registerWindow(QString::fromLatin1(c.window), WindowKind::MdiChild,
                                                      [] { return nullptr; });
    }

    static void registerList(const ModeCase &c)
    {
        WindowRegistry::instance().registerWindow(QString::fromLatin1(c.window), WindowKind::MdiChild,
                                                  [key = QString::fromLatin1(c.key)] {
                                                      return new FakeList(key, kCols, kBlankHeading);
                                                  });
    }
    static FakeList *list(const ModeCase &c)
    {
        // Null when the window is not loaded or is not a FakeList.
        return dynamic_cast<FakeList *>(WindowRegistry::instance().find(QString::fromLatin1(c.window)));
    }
    static dlgUpdateView *dialog()
    {
        return qobject_cast<dlgUpdateView *>(WindowRegistry::instance().find(kColumnViewWindow));
    }
    QString stored(const char *key) const
    {
        // Reads the ZerAvav.ini of this test's own workstation folder, under the column view
        // section.
        return ReadIniValue(kColumnViewSection, QString::fromLatin1(key), ws.file(QStringLiteral("ZerAvav.ini")));
    }
    static int visibleBoxes(dlgUpdateView *d)
    {
        // isVisibleTo asks whether a box would show as part of the dialog, so the count does not
        // depend on the dialog being on screen.
        int n = 0;
        for (QCheckBox *box : d->ChkView)
            n += box->isVisibleTo(d) ? 1 : 0;
        return n;
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
};

class ColumnViewModes : public ColumnView, public testing::WithParamInterface<ModeCase> {};

TEST_P(ColumnViewModes, SavesTheModesKeyCreatingZerAvavAndAppliesIt)
{
    const ModeCase &c = GetParam();
    registerList(c);
    // The file does not exist yet, so the save below must create it.
    ASSERT_FALSE(QFileInfo::exists(ws.file(QStringLiteral("ZerAvav.ini"))));

    dlgUpdateView *d = ShowColumnView(c.mode);
    ASSERT_NE(d, nullptr);
    // Turns null once the dialog is deleted, which is how the test sees that saving closed it.
    QPointer<dlgUpdateView> guard = d;
    // Opening reads the list's headings, loading the list.
    ASSERT_NE(list(c), nullptr);
    EXPECT_EQ(d->ColumnBox(1)->text(), QStringLiteral("  항목1"));
    EXPECT_EQ(visibleBoxes(d), kCols - 1); // no box for the blank heading
    // With nothing stored, exactly the boxes of existing columns are ticked: indexes 0 to 16,
    // including the blank heading's hidden box, and none of 17 to 62.
    for (int i = 0; i < kColumnViewBoxes; ++i)
        EXPECT_EQ(d->ChkView[size_t(i)]->isChecked(), i < kCols) << i; // the blank heading's box too

    QTest::mouseClick(d->ColumnBox(3), Qt::LeftButton);
    QTest::keyClick(d, Qt::Key_F12);
    // Runs the deferred delete so that guard can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Worked: 17 "1" then 63 - 17 = 46 "0". Index 2, which is column 3, becomes "0", giving
    // "11011111111111111" and the 46 zeros.
    QString expected = QString(kCols, QLatin1Char('1')) + QString(kColumnViewBoxes - kCols, QLatin1Char('0'));
    expected[2] = QLatin1Char('0');
    EXPECT_EQ(stored(c.key).toStdString(), expected.toStdString());
    EXPECT_EQ(expected.size(), kColumnViewBoxes);
    EXPECT_TRUE(guard.isNull());
    // Only modes that apply call UseColView, so only they hide column 3 in the list's grid. Column
    // 4 was left ticked and never hides.
    EXPECT_EQ(list(c)->uses, c.applies ? 1 : 0);
    EXPECT_EQ(list(c)->grid->ColHidden(3), c.applies);
    EXPECT_FALSE(list(c)->grid->ColHidden(4));
    // Exactly one box, the information box for the save.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, kColumnViewSavedText);
    EXPECT_EQ(boxes.last().title, QStringLiteral("보기설정"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
}

INSTANTIATE_TEST_SUITE_P(Modes, ColumnViewModes, testing::ValuesIn(kModeCases),
                         [](const testing::TestParamInfo<ModeCase> &i) { return std::string(i.param.name); });

struct StoredCase {
    const char *name;
    const char *stored;
    const char *ticked; // one character per box of the 17 columns
};

// Worked: "0111" leaves column 1 off and ticks columns 5 to 17, which it does not reach. "  10  "
// is trimmed to "10", so only column 2 is off. The 20-character string turns column 17 off, and
// its last three characters reach past the 17 checked boxes.
const StoredCase kStoredCases[] = {
    {"firstColumnOffStaysOff", "0111", "01111111111111111"},
    {"shortStringTicksTheRest", "1101", "11011111111111111"},
    {"blanksAroundAreTrimmed", "  10  ", "10111111111111111"},
    {"longString", "11111111111111110000", "11111111111111110"},
};

class ColumnViewStored : public ColumnView, public testing::WithParamInterface<StoredCase> {};

TEST_P(ColumnViewStored, ShowsTheStoredTicks)
{
    // The ini stores the key as contract2 while the mode's key is Contract2, so the expected ticks
    // hold only if the key is matched without regard to letter case.
    const ModeCase &c = kModeCases[ColumnViewMode::Contract];
    registerList(c);
    ws.writeFile(QStringLiteral("ZerAvav.ini"),
                 QStringLiteral("[View]\ncontract2=%1\n").arg(QString::fromLatin1(GetParam().stored)).toUtf8());
    dlgUpdateView *d = ShowColumnView(c.mode);
    ASSERT_NE(d, nullptr);
    const QString ticked = QString::fromLatin1(GetParam().ticked);
    for (int i = 0; i < kCols; ++i)
        EXPECT_EQ(d->ChkView[size_t(i)]->isChecked(), ticked[i] == QLatin1Char('1')) << i;
}

INSTANTIATE_TEST_SUITE_P(Stored, ColumnViewStored, testing::ValuesIn(kStoredCases),
                         [](const testing::TestParamInfo<StoredCase> &i) { return std::string(i.param.name); });

TEST_F(ColumnView, TickAllAndReactivationKeepTheUsersTicks)
{
    const ModeCase &c = kModeCases[ColumnViewMode::Customer];
    registerList(c);
    dlgUpdateView *d = ShowColumnView(c.mode);
    ASSERT_NE(d, nullptr);
    // Check1 ticks all 63 boxes, hidden ones too, and switches its caption. A second click unticks
    // all 63 and switches the caption back.
    QTest::mouseClick(d->Check1, Qt::LeftButton);
    EXPECT_EQ(d->Check1->text(), QStringLiteral("전체 해제"));
    EXPECT_EQ(d->ViewString(), QString(kColumnViewBoxes, QLatin1Char('1'))); // hidden boxes too
    QTest::mouseClick(d->Check1, Qt::LeftButton);
    EXPECT_EQ(d->Check1->text(), QStringLiteral("전체 설정"));
    EXPECT_EQ(d->ViewString(), QString(kColumnViewBoxes, QLatin1Char('0')));

    // Form_Activate fills the boxes only on the first activation, so hiding, showing and
    // activating again must keep the single tick on column 5.
    d->ColumnBox(5)->setChecked(true);
    d->hide();
    d->show();
    d->Form_Activate();
    // Worked: "00001" followed by 63 - 5 = 58 zeros.
    EXPECT_EQ(d->ViewString(), QStringLiteral("00001") + QString(kColumnViewBoxes - 5, QLatin1Char('0')));
}

TEST_F(ColumnView, WithoutTheListThereIsNothingToSave)
{
    // A stored value that must come through unchanged.
    ws.writeFile(QStringLiteral("ZerAvav.ini"), "[VIEW]\nCust=111\n");
    // Customer's list is not registered in this test, and 6 and -1 lie outside the six modes
    // above, so none of the three has a grid to read.
    for (int mode : {ColumnViewMode::Customer, 6, -1}) {
        dlgUpdateView *d = ShowColumnView(mode);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(visibleBoxes(d), 0) << mode;
        // With no boxes, saving is disabled, and F12 neither saves nor closes the dialog.
        EXPECT_FALSE(d->BtnFunc[dlgUpdateView::Func::Save]->isEnabled()) << mode;
        QTest::keyClick(d, Qt::Key_F12);
        EXPECT_TRUE(d->isVisible()) << mode;
    }
    EXPECT_EQ(stored("Cust"), QStringLiteral("111"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ColumnView, UnwritableFileKeepsTheDialogOpenAndAppliesNothing)
{
    const ModeCase &c = kModeCases[ColumnViewMode::Contract];
    registerList(c);
    // A folder in the ini file's place makes the write fail.
    ASSERT_TRUE(QDir().mkpath(ws.file(QStringLiteral("ZerAvav.ini")))); // a folder in its place
    dlgUpdateView *d = ShowColumnView(c.mode);
    ASSERT_NE(d, nullptr);
    // The failed save keeps the dialog open and applies nothing. The only box shown carries the
    // database error title, and BusyFlag is handed back.
    QTest::mouseClick(d->BtnFunc[dlgUpdateView::Func::Save], Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(list(c)->uses, 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_EQ(BusyFlag, 0);
}

TEST_F(ColumnView, EscClosesWithoutSaving)
{
    const ModeCase &c = kModeCases[ColumnViewMode::Company];
    registerList(c);
    // A QPointer, because Esc deletes the dialog.
    QPointer<dlgUpdateView> d = ShowColumnView(c.mode);
    ASSERT_FALSE(d.isNull());
    QTest::keyClick(d, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_FALSE(QFileInfo::exists(ws.file(QStringLiteral("ZerAvav.ini"))));
    EXPECT_EQ(boxes.count(), 0u);
}

// A view string for a six-column grid, the columns ApplyColumnView is told to keep, and the
// expected hidden state of each column.
struct ApplyCase {
    const char *name;
    const char *view;
    QList<int> keep;
    const char *hidden; // per column of six, "1" hidden
};

TEST(ColumnViewApply, HidesTheColumnsMarkedZero)
{
    // Worked, with column 2 already hidden by the list. "1101" shows column 2, hides 3 and leaves
    // 5 and 6 alone. "" changes nothing, so 2 stays hidden. "000000" with keep {1, 2} leaves 1 and
    // 2 as they were and hides 3 to 6. "1 0" treats the blank as shown and hides only 3.
    const ApplyCase cases[] = {
        {"oneZero", "1101", {}, "001000"},
        {"empty", "", {}, "010000"},
        {"keptColumns", "000000", {1, 2}, "011111"},
        {"blankIsShown", "1 0", {}, "001000"},
    };
    for (const ApplyCase &c : cases) {
        // A fresh grid per case, so no case sees another's hidden columns.
        SpreadGrid grid;
        grid.SetMaxCols(6);
        grid.SetColHidden(2, true); // the list's own choice
        ApplyColumnView(&grid, QString::fromLatin1(c.view), c.keep);
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(grid.ColHidden(col), c.hidden[col - 1] == '1') << c.name << " column " << col;
    }
}
} // namespace
