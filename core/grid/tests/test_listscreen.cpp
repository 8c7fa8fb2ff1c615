/*
 * Tests ListScreen through FakeListScreen, a list over T_ListProbe's 95 rows, once for each test
 * database engine. Two registered procedures stand in for the count and page procedures. They
 * record in Probe how often, and for which rows and seek mode, they were called, can be told to
 * fail, and build their SQL from the arguments. Each test opens the list through the window
 * registry, drives it by keys, clicks and combo choices, and checks the grid, page bar, counters,
 * message boxes, BusyFlag and the calls made. g_seek, g_streamChunk and g_userLine set options of
 * the next list built and are reset in TearDown.
 */
#include "AppState.h"
#include "WindowTest.h"
#include "CurrentUser.h"
#include "ListPaging.h"
#include "ListScreen.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "SpreadModel.h"
#include "ExcelExport.h"
#include "Input.h"
#include "XlsxReadBack.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmSpreadPrint.h"
#include "SpreadPreview.h"
#include "SpreadPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <iterator>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
using DateBox = ListScreen::DateBox;
using PageMove = ListScreen::PageMove;

// Gives gtest a std::string, so Korean text prints readably in failures.
std::string s8(const QString &s)
{
    return s.toStdString();
}

const QString kListName = QStringLiteral("frmTestList");
const QString kScreen = QStringLiteral("Z0002");
// With 30 rows a page, 95 rows make 4 pages, the last of 5 rows.
constexpr int kRows = 95;

// What the test procedures were asked, and the failures they are told to raise.
struct Probe {
    int counts = 0;
    int pages = 0;
    // The row range each page call was given, which may reach past the total, as 91 to 120 does.
    std::vector<std::pair<qint64, qint64>> rows; // first and last row of each page call
    QStringList seeks;                           // seek mode of each page call, "" for row numbers
    // Make the count or page procedure raise an error, for the failure paths.
    bool failCount = false;
    bool failPage = false;
    // Runs inside the page procedure, while the list is in the middle of reading.
    std::function<void()> duringPage;
};

Probe &probe()
{
    // One Probe for the whole run, reached by the registered procedures. SetUp and TearDown
    // replace it with a fresh one.
    static Probe p;
    return p;
}

// Arguments: customer id, name prefix, kind (each Null for no filter).
QString whereOf(const DbSession &s, const ProcArgs &args, QVariantList &binds)
{
    // Placeholders and binds are appended in the same order, so each ? meets its value.
    QStringList conditions;
    if (!args.isNull(0)) {
        conditions << QStringLiteral("ID = ?");
        binds << args.text(0);
    }
    if (!args.isNull(1)) {
        conditions << QStringLiteral("NM ") + s.dialect().like() + QStringLiteral(" ?");
        // A prefix match: "홍길동1" becomes "홍길동1%", which matches 홍길동10 to 홍길동19 but not 홍길동01.
        binds << args.text(1) + QLatin1Char('%');
    }
    if (!args.isNull(2)) {
        conditions << QStringLiteral("KIND = ?");
        binds << args.text(2);
    }
    // No filters give no WHERE at all.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

void registerProbeProcedures()
{
    RegisterProcedure(QStringLiteral("sGet_T_CTE"), [](DbSession &s, ProcArgs &args) {
        ++probe().counts;
        if (probe().failCount)
            RaiseError(u8("집계 실패"));
        QVariantList binds;
        const QString where = whereOf(s, args, binds);
        // COALESCE turns the sum of no rows into 0, so the amount counter reads "0" after a search
        // finding nothing.
        return s.query(QStringLiteral("SELECT count(*) AS TCnt, COALESCE(sum(AMT), 0) AS AmtSum FROM T_ListProbe")
                           + where,
                       binds);
    });
    RegisterProcedure(QStringLiteral("sR_T_CTE"), [](DbSession &s, ProcArgs &args) {
        ++probe().pages;
        // Arguments 3 and 4 carry the first and last row, 5 the seek mode, and 6 the key or the
        // number of rows to skip.
        const qint64 first = args.at(3).toLongLong();
        const qint64 last = args.at(4).toLongLong();
        probe().rows.emplace_back(first, last);
        if (probe().duringPage)
            probe().duringPage();
        if (probe().failPage)
            RaiseError(u8("조회 실패"));
        QVariantList binds;
        QString where = whereOf(s, args, binds);
        // Keyset on ID where the list opts in: after or before the key, or
        // counted from the end (skipping the rows after the page).
        const QString seek = args.text(5);
        probe().seeks << seek;
        if (seek == QLatin1String("N") || seek == QLatin1String("P")) {
            where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
                     + (seek == QLatin1String("N") ? QStringLiteral("ID > ?") : QStringLiteral("ID < ?"));
            binds << args.text(6);
        }
        // P and L read downwards from the key or the end. The outer ORDER BY ID puts every page
        // back in ascending order.
        const bool backwards = seek == QLatin1String("P") || seek == QLatin1String("L");
        // Page size from the range, never below 0. Rows 1 to 0, the range asked after a search
        // finding nothing, give LIMIT 0.
        binds << std::max<qint64>(0, last - first + 1);
        const bool skips = seek.isEmpty() || seek == QLatin1String("L");
        // Row numbers skip first - 1 rows, so rows 31 to 60 read with OFFSET 30. L skips argument
        // 6 rows counted from the end.
        if (skips)
            binds << std::max<qint64>(0, seek.isEmpty() ? first - 1 : args.at(6).toLongLong());
        return s.query(QStringLiteral("SELECT * FROM (SELECT ID, NM, KIND, AMT FROM T_ListProbe") + where
                           + (backwards ? QStringLiteral(" ORDER BY ID DESC") : QStringLiteral(" ORDER BY ID"))
                           + (skips ? QStringLiteral(" LIMIT ? OFFSET ?") : QStringLiteral(" LIMIT ?"))
                           + QStringLiteral(") P ORDER BY ID"),
                       binds);
    });
}

// Options of the next FakeListScreen: keyset paging, rows of "전체" read at once.
bool g_seek = false;
// Rows read at a time while "전체" streams into the grid, back to 500 after each test.
int g_streamChunk = 500;
// Whether the list adds the status line naming the signed-in user.
bool g_userLine = false;

// A list over T_ListProbe: every part of the pattern present.
class FakeListScreen : public ListScreen {
public:
    // CbCombo, lblCnt, the extra button and fpSpread's columns.
    struct Combo {
        enum : int { JoinPath = 0 };
    };
    struct Count {
        enum : int { Records = 0, Amount = 1 };
    };
    struct Button {
        enum : int { Sms = 6 };
    };
    struct Col {
        enum : int { Id = 1, Name = 2, Kind = 3, Amount = 4 };
    };

    // parameters() is read at construction, so the globals must be set before the list is opened.
    FakeListScreen() : ListScreen(parameters()) {}

    // Tab tags are 8, 1 and 2, and QueryArguments treats 8 as no kind filter. searchFieldDefault 1
    // selects 고객성명. The sum panels take their figures from the count result's TCnt and AmtSum.
    // nameCol puts the name of the row being deleted into the delete question.
    static ListScreenParams parameters()
    {
        ListScreenParams p;
        p.name = kListName;
        p.title = u8("시험목록");
        p.screenCode = kScreen;
        p.countProcedure = QStringLiteral("sGet_T_CTE");
        p.pageProcedure = QStringLiteral("sR_T_CTE");
        p.tabs = {{u8("       전  체       "), 8}, {u8("       일  반       "), 1}, {u8("       특  별       "), 2}};
        p.searchFields = {u8("고객번호"), u8("고객성명")};
        p.searchFieldDefault = 1;
        p.codeCombos = {{u8("   -  가입경로  -"), {}}};
        p.dateFields = {{u8("등록일시"), 1}, {u8("수정일시"), 2}};
        p.searchPanel = QStringLiteral("dlgTestSerch");
        p.sumPanels = {{u8(" 전체현황 :               건"), {QStringLiteral("TCnt")}},
                       {u8(" 금액합계 :                      원"), {QStringLiteral("AmtSum")}}};
        p.buttons[Button::Sms] = u8("문자발송");
        p.editTitle = u8("시험 수정");
        p.deleteTexts.title = u8("시험 삭제");
        p.deleteTexts.noSelectionText = u8("시험삭제 : 삭제하실 대상을 선택하여 주십시오.");
        p.deleteTexts.nameCol = Col::Name;
        p.deleteTexts.questionEnding = u8("님을 삭제하시겠습니까.?");
        p.deleteTexts.doneText = u8("삭제완료 : 정상적으로 해당 시험이 삭제 되었습니다.");
        // Keyset paging on ID only when the test asks for it.
        if (g_seek)
            p.seekColumns = {QStringLiteral("ID")};
        p.streamChunk = g_streamChunk;
        p.userLine = g_userLine;
        return p;
    }

    // What the overridden actions were asked to do, in order.
    QStringList log;
    using ListScreen::DateRangeArguments;
    using ListScreen::SetActiveRow;

protected:
    void SetSpreadTitle() override
    {
        ListSpreadLayout layout;
        // The test below expects the amount cells' colour 0xD6FFFF to show as QColor(255, 255,
        // 214).
        layout.columns = {{u8("고객번호"), 10, true},
                          {u8("고객성명"), 14},
                          {u8("구분"), 6, true},
                          {u8("금액"), 10, false, true, 0xD6FFFF}};
        LaySpread(layout);
    }
    QVariantList QueryArguments() override
    {
        // Tag 8 gives Null, so whereOf adds no kind filter. Tags 1 and 2 filter to kind "1" (odd
        // ids) or "2" (even ids).
        QVariantList args = SearchTextArguments();
        const QVariant tag = TabTag();
        args << (tag.toInt() == 8 ? QVariant() : QVariant(tag.toString()));
        return args;
    }
    void FillCodeCombos() override
    {
        // These follow the heading item given in codeCombos.
        CbCombo[Combo::JoinPath]->addItem(u8("인터넷"), 1);
        CbCombo[Combo::JoinPath]->addItem(u8("소개"), 2);
    }
    void OpenNewDialog() override { log << QStringLiteral("new"); }
    void OpenEditDialog(const QString &key) override { log << QStringLiteral("edit:") + key; }
    void OtherButton_Click(int index) override { log << QStringLiteral("button:%1").arg(index); }
    bool DeleteRecord(const QString &key) override
    {
        log << QStringLiteral("delete:") + key;
        // The list's delete reports whatever DbRun returns.
        return DbRun([&](DbSession &s) { s.exec(QStringLiteral("DELETE FROM T_ListProbe WHERE ID = ?"), {key}); });
    }
};

QStringList gridColumn(const SpreadGrid *grid, int col)
{
    QStringList texts;
    // Grid rows count from 1.
    for (int r = 1; r <= grid->MaxRows(); ++r)
        texts << grid->Text(col, r);
    return texts;
}

QStringList comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString idOf(int n)
{
    // Zero-padded to three digits, so K007 sorts before K010 and ORDER BY ID gives the insertion
    // order.
    return QStringLiteral("K%1").arg(n, 3, 10, QLatin1Char('0'));
}

QStringList ids(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << idOf(n);
    return out;
}

// What the user does with a combo: choose an item.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ListScreenTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        // Each test starts from an empty Probe and its own table. Row n is named 홍길동 with n in two
        // digits, has kind "1" when odd and "2" when even, and an amount of n × 1000. The amounts
        // total 1000 × 95 × 96 / 2 = 4,560,000.
        probe() = Probe{};
        registerProbeProcedures();
        db->run([](DbSession &s) {
            s.exec(QStringLiteral("CREATE TABLE T_ListProbe (ID VARCHAR(10) PRIMARY KEY, NM VARCHAR(30), "
                                  "KIND VARCHAR(1), AMT INTEGER)"));
            for (int n = 1; n <= kRows; ++n)
                s.exec(QStringLiteral("INSERT INTO T_ListProbe (ID, NM, KIND, AMT) VALUES (?, ?, ?, ?)"),
                       {idOf(n), u8("홍길동%1").arg(n, 2, 10, QLatin1Char('0')),
                        n % 2 ? QStringLiteral("1") : QStringLiteral("2"), n * 1000});
        });
        WindowRegistry::instance().registerWindow(kListName, WindowKind::MdiChild, [] { return new FakeListScreen; });
        ClearCurrentUser();
        ClearUserRights();
    }

    // Puts the globals back and unloads the list and the print preview. Deferred deletes then run
    // before the database goes.
    void TearDown() override
    {
        g_seek = false;
        g_streamChunk = 500;
        g_userLine = false;
        WindowRegistry::instance().unload(kListName);
        WindowRegistry::instance().unload(kSpreadPrintName);
        flushDeletes();
        probe() = Probe{};
        ClearCurrentUser();
        ClearUserRights();
        BusinessDbTest::TearDown();
    }

    // Opens the list as the main window would; its first activation searches.
    FakeListScreen *open()
    {
        auto *list = dynamic_cast<FakeListScreen *>(ShowOrRaiseWindow(kListName));
        if (!list)
            return nullptr;
        list->activateWindow();
        // The search starts on activation, so the window must be active before the test looks at
        // it.
        if (!QTest::qWaitForWindowActive(list))
            return nullptr;
        return list;
    }

    // A user holding on the screen the rights given as flags "RSIUDPE".
    void logInWithRights(const char *flags)
    {
        const QString user = QStringLiteral("A000000001");
        QVariantList rights{user, kScreen};
        // The seven flags fill IsRead to IsEtcService in order.
        for (int i = 0; i < 7; ++i)
            rights << QString(QLatin1Char(flags[i]));
        db->run([&](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) VALUES (?, ?, ?, ?, ?)"),
                   {user, u8("홍길동"), user, QStringLiteral("x"), QStringLiteral("2024-01-01 00:00:00")});
            s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                                  "IsDelete, IsPrint, IsEtcService) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   rights);
        });
        CurrentAdminId = user;
        CurrentAdminName = u8("홍길동");
        ASSERT_TRUE(DbOpen());
        LoadUserRights();
        DbClose();
    }

    void expectPage(FakeListScreen *list, const QStringList &expectedIds, int pageIndex, int pageCount)
    {
        // The status line counts the rows on the page, not the total.
        EXPECT_EQ(gridColumn(list->fpSpread, FakeListScreen::Col::Id), expectedIds);
        EXPECT_EQ(s8(list->StatusText()), s8(ListCountText(expectedIds.size())));
        EXPECT_EQ(list->cbPage->count(), pageCount);
        EXPECT_EQ(list->cbPage->currentIndex(), pageIndex);
        EXPECT_EQ(list->cmdMovePage[PageMove::Previous]->isEnabled(), pageIndex > 0);
        EXPECT_EQ(list->cmdMovePage[PageMove::Next]->isEnabled(), pageIndex < pageCount - 1);
        EXPECT_FALSE(list->DataLoading->isVisible());
        EXPECT_EQ(BusyFlag, 0);
    }
};

TEST_P(ListScreenTest, FirstActivationSearchesTheFirstPage)
{
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ActivateCount, 1);
    // One count and one page of rows 1 to 30.
    EXPECT_EQ(probe().counts, 1);
    ASSERT_EQ(probe().rows.size(), 1u);
    EXPECT_EQ(probe().rows[0], std::make_pair(qint64(1), qint64(30)));

    expectPage(list, ids(1, 30), 0, 4);
    EXPECT_EQ(s8(list->StatusText()), " ▷ 검색된 자료는 : 30건");
    EXPECT_EQ(comboItems(list->cbPage),
              (QStringList{u8("   현재 페이지 : 1/4 Page"), u8("   현재 페이지 : 2/4 Page"),
                           u8("   현재 페이지 : 3/4 Page"), u8("   현재 페이지 : 4/4 Page")}));
    EXPECT_EQ(s8(list->lblCnt[FakeListScreen::Count::Records]->text()), "95");
    EXPECT_EQ(s8(list->lblCnt[FakeListScreen::Count::Amount]->text()), "4,560,000");
    EXPECT_TRUE(list->lblCnt[FakeListScreen::Count::Records]->isVisible());

    // The controls as loading left them.
    EXPECT_EQ(s8(list->windowTitle()), "시험목록");
    EXPECT_EQ(s8(list->Panel1->text()), "시험목록");
    EXPECT_EQ(list->TabControl->currentIndex(), 0);
    EXPECT_EQ(list->TabTag(), QVariant(8));
    EXPECT_EQ(s8(list->CbSerch->currentText()), "고객성명");
    EXPECT_EQ(comboItems(list->CbDays), (QStringList{u8(" - 일시검색 -"), u8("등록일시"), u8("수정일시")}));
    EXPECT_EQ(list->CbDays->currentIndex(), 0);
    EXPECT_EQ(comboItems(list->cbViewCount), (QStringList{u8("30건"), u8("60건"), u8("70건"), u8("100건"),
                                                          u8("200건"), u8("300건"), u8("전체")}));
    EXPECT_EQ(list->cbViewCount->currentIndex(), 0);
    // The dates start at the first of this month and end today.
    EXPECT_EQ(list->DtpDt[DateBox::From]->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    EXPECT_EQ(list->DtpDt[DateBox::To]->date(), QDate::currentDate());
    EXPECT_EQ(comboItems(list->CbCombo[FakeListScreen::Combo::JoinPath]), (QStringList{u8("   -  가입경로  -"), u8("인터넷"), u8("소개")}));

    // The grid as laid out and filled: number cells, the coloured column.
    EXPECT_EQ(list->fpSpread->MaxCols(), 4);
    EXPECT_EQ(s8(list->fpSpread->ColHeader(FakeListScreen::Col::Name)), "고객성명");
    EXPECT_EQ(s8(list->fpSpread->Text(FakeListScreen::Col::Name, 1)), "홍길동01");
    EXPECT_EQ(s8(list->fpSpread->Text(FakeListScreen::Col::Amount, 30)), "30,000");
    EXPECT_EQ(list->fpSpread->CellBackColor(FakeListScreen::Col::Amount, 30), QColor(255, 255, 214));
    EXPECT_EQ(list->fpSpread->ActiveRow(), 1); // the first row is current after a search

    // The date range reaches a procedure only for the date field chosen.
    list->DtpDt[DateBox::From]->setDate(QDate(2024, 3, 1));
    list->DtpDt[DateBox::To]->setDate(QDate(2024, 3, 31));
    // No date field is chosen yet, so both dates go as Null.
    EXPECT_EQ(list->DateRangeArguments(1), (QVariantList{QVariant(), QVariant()}));
    ChooseItem(list->CbDays, 1);
    // Once field 1 is chosen, its range goes as yyyyMMdd text while field 2 still gets Nulls.
    EXPECT_EQ(list->DateRangeArguments(1), (QVariantList{QStringLiteral("20240301"), QStringLiteral("20240331")}));
    EXPECT_EQ(list->DateRangeArguments(2), (QVariantList{QVariant(), QVariant()}));
    EXPECT_EQ(probe().counts, 1); // choosing a date field starts no search
}

// Each step starts where the previous one left the list.
struct PageStep {
    const char *name;
    std::function<void(FakeListScreen *)> act;
    int firstId;
    int lastId;
    int pageIndex;
    int pageCount;
    // The row range handed to the page procedure, which may reach past the total.
    std::pair<qint64, qint64> asked;
    bool counts = false; // the step runs the count again
};

TEST_P(ListScreenTest, PageBarMovesBetweenPages)
{
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    // Worked: the last page asks for 91 to 120 and shows 91 to 95. Searching recounts and keeps
    // page 3. Choosing 60 rows returns to the first of 2 pages, and at 70 rows the second page
    // asks for 71 to 140. 전체 and 100 rows both give one page of 95.
    const PageStep steps[] = {
        {"Next", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Next]->click(); }, 31, 60, 1, 4, {31, 60}},
        {"ChooseLastPage", [](FakeListScreen *l) { ChooseItem(l->cbPage, 3); }, 91, 95, 3, 4, {91, 120}},
        {"Previous", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Previous]->click(); }, 61, 90, 2, 4, {61, 90}},
        {"SearchKeepsThePage", [](FakeListScreen *l) { l->BtnSerch->click(); }, 61, 90, 2, 4, {61, 90}, true},
        {"PageSizeReturnsToTheFirstPage", [](FakeListScreen *l) { ChooseItem(l->cbViewCount, 1); }, 1, 60, 0, 2, {1, 60}},
        {"SeventyFetchesSeventy", [](FakeListScreen *l) { ChooseItem(l->cbViewCount, 2); }, 1, 70, 0, 2, {1, 70}},
        {"SeventySecondPage", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Next]->click(); }, 71, 95, 1, 2, {71, 140}},
        {"AllRows", [](FakeListScreen *l) { ChooseItem(l->cbViewCount, 6); }, 1, 95, 0, 1, {1, 95}},
        {"OneHundredIsOnePage", [](FakeListScreen *l) { ChooseItem(l->cbViewCount, 3); }, 1, 95, 0, 1, {1, 95}},
    };
    for (const PageStep &step : steps) {
        SCOPED_TRACE(step.name);
        const int countsBefore = probe().counts;
        step.act(list);
        EXPECT_EQ(probe().counts, countsBefore + (step.counts ? 1 : 0));
        ASSERT_FALSE(probe().rows.empty());
        EXPECT_EQ(probe().rows.back(), step.asked);
        expectPage(list, ids(step.firstId, step.lastId), step.pageIndex, step.pageCount);
    }
    // Only the opening search and the search button counted.
    EXPECT_EQ(probe().counts, 2);
    EXPECT_EQ(s8(list->lblCnt[FakeListScreen::Count::Records]->text()), "95");
    EXPECT_EQ(boxes.count(), 0u);
}

// Counts the paint events of a widget.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    ~PaintCount() override { m_w->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint ? 1 : 0;
        // Only counts, letting every paint through.
        return false;
    }

private:
    QWidget *m_w;
};

// A page move or a search paints the grid once, after its rows are in:
// nothing is painted while its statements run (the loading picture's own
// repaint and the event handling inside the statements painted the grid
// halfway, three times more), nor after, when the view's zero timers run
// (a layout left for later and the rows resized back and forth by a
// search painted it all again), whether the user clicks or presses keys.
TEST_P(ListScreenTest, PageMoveAndSearchPaintTheGridOnce)
{
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    // Lets the paints of opening finish before counting starts.
    QCoreApplication::processEvents();
    PaintCount grid(list->fpSpread->viewport());
    const auto clickOn = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); };
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"Next", [list] { list->cmdMovePage[PageMove::Next]->click(); }},
        {"Previous", [list] { list->cmdMovePage[PageMove::Previous]->click(); }},
        {"Search", [list] { list->BtnSerch->click(); }},
        {"NextClicked", [&] { clickOn(list->cmdMovePage[PageMove::Next]); }},
        {"NextClickedAgain", [&] { clickOn(list->cmdMovePage[PageMove::Next]); }},
        {"PreviousClicked", [&] { clickOn(list->cmdMovePage[PageMove::Previous]); }},
        {"SearchClicked", [&] { clickOn(list->BtnSerch); }},
        {"F5", [list] { QTest::keyClick(list->fpSpread, Qt::Key_F5); }},
        {"SearchFindingNothing",
         [list] {
             list->txtSerch->setText(u8("없는이름"));
             list->BtnSerch->click();
         }},
        {"SearchFindingNothingAgain", [list] { QTest::keyClick(list->fpSpread, Qt::Key_F5); }},
        {"SearchFindingAllAgain",
         [list] {
             list->txtSerch->clear();
             list->BtnSerch->click();
         }},
    };
    for (const auto &[name, act] : steps) {
        SCOPED_TRACE(name);
        grid.paints = 0;
        act();
        // Nothing is painted while the step runs.
        EXPECT_EQ(grid.paints, 0);
        // A timer of no delay runs in the pass after the one that started
        // it, and what it updates paints in the pass after that.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        // The pending events bring exactly one paint of the grid.
        EXPECT_EQ(grid.paints, 1);
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// The count runs once per search: every change of the conditions counts
// again, moving between pages and changing the page size do not.
TEST_P(ListScreenTest, CountRunsOncePerSearch)
{
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    struct Step {
        const char *name;
        std::function<void(FakeListScreen *)> act;
        bool counts;
    };
    // Changing conditions counts again, while moving between pages and changing the page size do
    // not.
    const Step steps[] = {
        {"Next", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Next]->click(); }, false},
        {"Jump", [](FakeListScreen *l) { ChooseItem(l->cbPage, 3); }, false},
        {"PageSize", [](FakeListScreen *l) { ChooseItem(l->cbViewCount, 1); }, false},
        {"SearchButton", [](FakeListScreen *l) { l->BtnSerch->click(); }, true},
        {"Tab", [](FakeListScreen *l) { l->TabControl->setCurrentIndex(1); }, true},
        {"Combo", [](FakeListScreen *l) { ChooseItem(l->CbCombo[FakeListScreen::Combo::JoinPath], 1); }, true},
        {"F5", [](FakeListScreen *l) { QTest::keyClick(l->fpSpread, Qt::Key_F5); }, true},
        // Text typed but not searched: the next page read follows it, counted afresh.
        {"TextThenPageSize",
         [](FakeListScreen *l) {
             l->txtSerch->setText(u8("홍길동"));
             ChooseItem(l->cbViewCount, 0);
         },
         true},
        {"PageAgain", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Next]->click(); }, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const int before = probe().counts;
        step.act(list);
        EXPECT_EQ(probe().counts, before + (step.counts ? 1 : 0));
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// A list that opts in reads next, previous and last pages by seeking; the
// rows are those of the row numbers.
TEST_P(ListScreenTest, KeysetPagesWhereTheListOptsIn)
{
    g_seek = true;
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    // In keyset mode the last page asks for 91 to 95, ending at the total.
    const PageStep steps[] = {
        {"Next", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Next]->click(); }, 31, 60, 1, 4, {31, 60}},
        {"NextAgain", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Next]->click(); }, 61, 90, 2, 4, {61, 90}},
        {"Previous", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Previous]->click(); }, 31, 60, 1, 4, {31, 60}},
        {"Last", [](FakeListScreen *l) { ChooseItem(l->cbPage, 3); }, 91, 95, 3, 4, {91, 95}},
        {"PreviousFromLast", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Previous]->click(); }, 61, 90, 2, 4, {61, 90}},
        {"JumpFirst", [](FakeListScreen *l) { ChooseItem(l->cbPage, 0); }, 1, 30, 0, 4, {1, 30}},
        {"JumpSecondHalf", [](FakeListScreen *l) { ChooseItem(l->cbPage, 2); }, 61, 90, 2, 4, {61, 90}},
        {"PreviousAfterJump", [](FakeListScreen *l) { l->cmdMovePage[PageMove::Previous]->click(); }, 31, 60, 1, 4, {31, 60}},
        {"NewSizeNext", [](FakeListScreen *l) {
             ChooseItem(l->cbViewCount, 1);
             l->cmdMovePage[PageMove::Next]->click();
         }, 61, 95, 1, 2, {61, 95}},
    };
    // Seek mode each step should send. After a jump to page 3 of 4, previous still seeks before
    // the shown keys. Choosing 60 rows then next lands on the last of 2 pages, read from the end.
    const char *modes[] = {"N", "N", "P", "L", "P", "", "L", "P", "L"};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].name);
        steps[i].act(list);
        EXPECT_EQ(s8(probe().seeks.back()), modes[i]);
        EXPECT_EQ(probe().rows.back(), steps[i].asked);
        expectPage(list, ids(steps[i].firstId, steps[i].lastId), steps[i].pageIndex, steps[i].pageCount);
    }
    // A page number typed into the page combo.
    list->cbPage->lineEdit()->setText(QStringLiteral("1"));
    QTest::keyClick(list->cbPage->lineEdit(), Qt::Key_Return);
    expectPage(list, ids(1, 60), 0, 2);
    EXPECT_EQ(probe().counts, 1);
    // Text that is no page number reads nothing and gives the box back its page.
    const size_t reads = probe().rows.size();
    for (const QString &typed : {QStringLiteral("<b>"), QStringLiteral("%'"), QStringLiteral("abc")}) {
        list->cbPage->lineEdit()->setText(typed);
        QTest::keyClick(list->cbPage->lineEdit(), Qt::Key_Return);
        // The second Return finds the box already restored.
        QTest::keyClick(list->cbPage->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(list->cbPage->lineEdit()->text(), list->cbPage->itemText(0)) << typed.toStdString();
    }
    EXPECT_EQ(probe().rows.size(), reads);
    expectPage(list, ids(1, 60), 0, 2);
    EXPECT_EQ(boxes.count(), 0u);
}

// "전체" shows a chunk, reads more as the grid scrolls, and exports every row.
TEST_P(ListScreenTest, AllRowsStreamIntoTheGridAndTheWorkbook)
{
    for (const bool seek : {false, true}) {
        SCOPED_TRACE(seek ? "keyset" : "row numbers");
        g_seek = seek;
        // Rows arrive 20 at a time, so the first read asks for 1 to 20.
        g_streamChunk = 20;
        probe() = Probe{};
        FakeListScreen *list = open();
        ASSERT_NE(list, nullptr);
        ChooseItem(list->cbViewCount, 6);
        EXPECT_EQ(probe().rows.back(), std::make_pair(qint64(1), qint64(20)));
        EXPECT_EQ(list->fpSpread->MaxRows(), 20);
        EXPECT_TRUE(list->fpSpread->HasMoreRows());
        // The status line gives the total, not the 20 rows shown.
        EXPECT_EQ(s8(list->StatusText()), s8(ListCountText(95)));

        SpreadModel *model = list->fpSpread->spreadModel();
        ASSERT_TRUE(model->canFetchMore({}));
        model->fetchMore({});
        EXPECT_EQ(probe().rows.back(), std::make_pair(qint64(21), qint64(40)));
        EXPECT_EQ(s8(probe().seeks.back()), seek ? "N" : "");
        EXPECT_EQ(gridColumn(list->fpSpread, FakeListScreen::Col::Id), ids(1, 40));
        EXPECT_EQ(list->fpSpread->CellBackColor(FakeListScreen::Col::Amount, 40), QColor(255, 255, 214));
        // The database is closed again between reads.
        EXPECT_FALSE(DbIsOpen());

        // Not while something else runs.
        BusyFlag = -1;
        model->fetchMore({});
        BusyFlag = 0;
        EXPECT_EQ(list->fpSpread->MaxRows(), 40);

        const QString path = ws.file(QStringLiteral("all.xlsx"));
        QString error;
        // The export reads the rows the grid lacks from the procedure, leaving the grid at 40 rows
        // and running no new count.
        ASSERT_TRUE(WriteSpreadWorkbook(*list->fpSpread, path, SpreadWorkbookOptions{}, &error))
            << error.toStdString();
        EXPECT_EQ(list->fpSpread->MaxRows(), 40); // the export did not fill the grid
        EXPECT_EQ(probe().counts, 1);

        // Reading the workbook back needs a reader, so those checks run only where one is
        // available. A heading row plus 95 rows make 96.
        if (const QString why = XlsxReadBack::unavailable(); why.isEmpty()) {
            const XlsxReadBack read(path);
            ASSERT_TRUE(read.ok()) << read.error().toStdString();
            const XlsxReadSheet &sheet = read.sheet();
            ASSERT_EQ(sheet.maxRow, 96);
            for (int n = 1; n <= kRows; ++n)
                ASSERT_EQ(sheet.rowTexts(n + 1).value(0), idOf(n)) << n;
            EXPECT_EQ(sheet.rowTexts(96).value(3), QStringLiteral("n:95000"));
        }
        // Scrolled to the end: every row, nothing more to read.
        while (model->canFetchMore({}))
            model->fetchMore({});
        EXPECT_EQ(gridColumn(list->fpSpread, FakeListScreen::Col::Id), ids(1, kRows));
        // Unloaded so the next pass builds a new list with the other g_seek.
        WindowRegistry::instance().unload(kListName);
        flushDeletes();
    }
}

// A paint device that keeps the texts drawn on it.
class TextCapture : public QPaintDevice {
public:
    TextCapture() : m_engine(this) {}
    // The engine is a member, so the device owns it for its whole life.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }
    QStringList texts;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        // A fixed page size of 210 by 297 mm at 96 dpi.
        case PdmWidth: return 800;
        case PdmHeight: return 1200;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextCapture *device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawLines(const QLineF *, int) override {}
        // Every other drawing call is dropped, and only text items are kept.
        void drawTextItem(const QPointF &, const QTextItem &item) override { m_device->texts << item.text(); }
        Type type() const override { return User; }

    private:
        TextCapture *m_device;
    };
    Engine m_engine;
};

// "전체" prints every row, the rows the grid has not read coming from the
// page procedure (keyset or row numbers), without filling the grid.
TEST_P(ListScreenTest, AllRowsPrintFromTheSourceWithoutFillingTheGrid)
{
    for (const bool seek : {false, true}) {
        SCOPED_TRACE(seek ? "keyset" : "row numbers");
        g_seek = seek;
        g_streamChunk = 20;
        FakeListScreen *list = open();
        ASSERT_NE(list, nullptr);
        ChooseItem(list->cbViewCount, 6);
        ASSERT_EQ(list->fpSpread->MaxRows(), 20);
        ASSERT_TRUE(list->fpSpread->HasMoreRows());

        // The preview counts the pages of every row.
        int previewPages = -1;
        QTimer closer;
        closer.setInterval(10);
        // The preview is modal and the print call waits on it. A 10 ms timer notes its page count
        // and closes it.
        QObject::connect(&closer, &QTimer::timeout, [&previewPages] {
            if (auto *preview = qobject_cast<frmSpreadPrint *>(WindowRegistry::instance().find(kSpreadPrintName));
                preview && preview->isVisible()) {
                previewPages = preview->fpSpreadPreview->pageCount();
                preview->close();
            }
        });
        closer.start();
        list->BtnFunc_Click(ListButton::Print);
        closer.stop();

        // The same layout the preview used, built from the grid's own print settings. Its last
        // page must end at row 95 although the grid holds 20.
        const SpreadPageLayout layout = LayoutSpreadPages(*list->fpSpread, SpreadPrintSettingsOf(list->fpSpread));
        ASSERT_FALSE(layout.pages.empty());
        EXPECT_EQ(layout.pages.back().lastRow, kRows);
        EXPECT_EQ(previewPages, int(layout.pages.size()));
        TextCapture device;
        {
            QPainter painter(&device);
            // Backwards too: a preview may show any page first.
            for (int i = int(layout.pages.size()) - 1; i >= 0; --i)
                PaintSpreadPage(painter, *list->fpSpread, SpreadPrintSettingsOf(list->fpSpread), layout, i);
        }
        for (int n = 1; n <= kRows; ++n)
            EXPECT_TRUE(device.texts.contains(idOf(n))) << n;
        EXPECT_TRUE(device.texts.contains(QStringLiteral("95,000"))) << "number columns as the grid shows them";
        EXPECT_EQ(list->fpSpread->MaxRows(), 20) << "the grid itself is not filled";
        EXPECT_FALSE(DbIsOpen());
        EXPECT_EQ(BusyFlag, 0);
        WindowRegistry::instance().unload(kListName);
        WindowRegistry::instance().unload(kSpreadPrintName);
        flushDeletes();
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(ListScreenTest, UserLineNamesTheSignedInUserAtEveryFill)
{
    // Built with g_userLine still false, it has no user line.
    const FakeListScreen plain;
    EXPECT_EQ(plain.SBarPanel2, nullptr);

    g_userLine = true;
    CurrentAdminName = u8("김관리");
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->SBarPanel2, nullptr);
    EXPECT_EQ(s8(list->SBarPanel2->text()), s8(u8(" ▷ 접속된 사용자명 : [김관리]    권한상태 : ") + GetUserLevelText()));
    CurrentAdminName = u8("박직원");
    // Every search rewrites the line with the current name.
    list->BtnSerch_Click();
    EXPECT_TRUE(list->SBarPanel2->text().contains(u8("[박직원]")));
}

TEST_P(ListScreenTest, SearchTextAndTabsFilter)
{
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    ChooseItem(list->cbPage, 3);
    // Blanks around the text are trimmed. The prefix then matches ids 10 to 19, and page 4 no
    // longer exists, so the first page shows.
    list->txtSerch->setText(u8("  홍길동1 "));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    // The total shrank below the page shown: the first page again.
    expectPage(list, ids(10, 19), 0, 1);
    EXPECT_EQ(s8(list->lblCnt[FakeListScreen::Count::Records]->text()), "10");
    // The last row asked for is the total of 10, not 30.
    EXPECT_EQ(probe().rows.back(), std::make_pair(qint64(1), qint64(10)));

    list->TabControl->setCurrentIndex(2); // 특별: even numbers
    expectPage(list, QStringList{idOf(10), idOf(12), idOf(14), idOf(16), idOf(18)}, 0, 1);

    ChooseItem(list->CbSerch, 0); // 고객번호: the same text now matches no id
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    expectPage(list, {}, 0, 1);
    EXPECT_EQ(s8(list->StatusText()), " ▷ 검색된 자료는 : 0건");
    EXPECT_EQ(s8(list->cbPage->itemText(0)), "   현재 페이지 : 1/1 Page");
    // A search finding nothing still asks the page procedure, with rows 1 to 0.
    EXPECT_EQ(probe().rows.back(), std::make_pair(qint64(1), qint64(0)));
    EXPECT_EQ(s8(list->lblCnt[FakeListScreen::Count::Amount]->text()), "0");
}

// A key or a click on a fresh list, what the list did and which boxes it showed.
struct ActionCase {
    const char *name;
    std::function<void(FakeListScreen *)> setup;
    // setup runs on the freshly opened list before act. answers are queued for the boxes act will
    // raise, and check runs last.
    std::function<void(FakeListScreen *)> act;
    QStringList log;
    QStringList boxTitles;
    std::vector<MsgAnswer> answers;
    std::function<void(FakeListScreen *, const MsgBoxRecorder &)> check;
};

void key(QWidget *target, Qt::Key k)
{
    QTest::keyClick(target, k);
}

TEST_P(ListScreenTest, KeysAndButtons)
{
    // Each case opens a new list and clears Probe and boxes. A search has just selected row 1, so
    // F3 then edits K001.
    const auto selectRow = [](int row) { return [row](FakeListScreen *l) { l->SetActiveRow(row); }; };
    const auto selectNothing = [](FakeListScreen *l) { l->fpSpread->SetActiveRow(0); };
    const ActionCase cases[] = {
        {"F2New", {}, [](FakeListScreen *l) { key(l->fpSpread, Qt::Key_F2); }, {QStringLiteral("new")}, {}, {}, {}},
        {"F3RightAfterTheSearchEditsTheFirstRow",
         {},
         [](FakeListScreen *l) { key(l->txtSerch, Qt::Key_F3); },
         {QStringLiteral("edit:K001")},
         {},
         {},
         {}},
        {"F3WithoutSelection",
         selectNothing,
         [](FakeListScreen *l) { key(l->txtSerch, Qt::Key_F3); },
         {},
         {u8("시험 수정")},
         {},
         [](FakeListScreen *, const MsgBoxRecorder &b) {
             EXPECT_EQ(s8(b.last().text), "수정확인 : 수정할 대상을 선택하여 주십시오.");
             EXPECT_EQ(b.last().icon, MsgIcon::Exclamation);
         }},
        {"F3EditsTheActiveRow",
         selectRow(3),
         [](FakeListScreen *l) { key(l->CbDays, Qt::Key_F3); },
         {QStringLiteral("edit:K003")},
         {},
         {},
         [](FakeListScreen *l, const MsgBoxRecorder &) {
             // The edited row is remembered, and the search after a save selects it again over the
             // row chosen since.
             EXPECT_EQ(l->EditRow, 3);
             l->SetActiveRow(7);
             l->BtnSerch_Click(); // the refresh after a save puts the cursor back
             EXPECT_EQ(l->fpSpread->ActiveRow(), 3);
         }},
        {"DoubleClickEdits",
         selectRow(5),
         [](FakeListScreen *l) { emit l->fpSpread->cellDoubleClicked(FakeListScreen::Col::Name, 5); },
         {QStringLiteral("edit:K005")},
         {},
         {},
         {}},
        {"F4DeleteAnsweredNo",
         selectRow(2),
         [](FakeListScreen *l) { key(l->cbViewCount, Qt::Key_F4); },
         {},
         {u8("시험 삭제")},
         {MsgAnswer::No},
         [](FakeListScreen *l, const MsgBoxRecorder &b) {
             EXPECT_EQ(s8(b.last().text), "삭제확인 : 홍길동02님을 삭제하시겠습니까.?");
             EXPECT_EQ(b.last().buttons, MsgButtons::YesNo);
             // Answering no deletes nothing and keeps the count at 95.
             EXPECT_EQ(s8(l->lblCnt[FakeListScreen::Count::Records]->text()), "95");
         }},
        {"F4DeleteAnsweredYes",
         selectRow(2),
         [](FakeListScreen *l) { key(l->fpSpread, Qt::Key_F4); },
         {QStringLiteral("delete:K002")},
         {u8("시험 삭제"), u8("삭제완료")},
         {MsgAnswer::Yes},
         [](FakeListScreen *l, const MsgBoxRecorder &b) {
             EXPECT_EQ(s8(b.last().text), "삭제완료 : 정상적으로 해당 시험이 삭제 되었습니다.");
             EXPECT_EQ(b.last().icon, MsgIcon::Information);
             // Answering yes deletes K002, recounts to 94, and moves K003 up to row 2.
             EXPECT_EQ(s8(l->lblCnt[FakeListScreen::Count::Records]->text()), "94");
             EXPECT_EQ(s8(l->fpSpread->Text(FakeListScreen::Col::Id, 2)), "K003");
         }},
        {"F4WithoutSelection",
         selectNothing,
         [](FakeListScreen *l) { key(l->fpSpread, Qt::Key_F4); },
         {},
         {u8("시험 삭제")},
         {},
         [](FakeListScreen *, const MsgBoxRecorder &b) {
             EXPECT_EQ(s8(b.last().text), "시험삭제 : 삭제하실 대상을 선택하여 주십시오.");
             EXPECT_EQ(b.last().icon, MsgIcon::Critical);
         }},
        {"F5Searches",
         {},
         [](FakeListScreen *l) { key(l->DtpDt[DateBox::From], Qt::Key_F5); },
         {},
         {},
         {},
         [](FakeListScreen *, const MsgBoxRecorder &) { EXPECT_EQ(probe().counts, 2); }},
        {"F6Exports",
         {},
         [](FakeListScreen *l) { key(l->fpSpread, Qt::Key_F6); },
         {},
         {u8("파일받기")},
         {MsgAnswer::Cancel},
         {}},
        {"F7PrintPreview",
         {},
         [](FakeListScreen *l) { key(l->fpSpread, Qt::Key_F7); },
         {QStringLiteral("preview")},
         {},
         {},
         {}},
        {"ExtraButton", {}, [](FakeListScreen *l) { l->BtnFunc[FakeListScreen::Button::Sms]->click(); }, {QStringLiteral("button:6")}, {}, {}, {}},
        {"EscCloses",
         {},
         [](FakeListScreen *l) { key(l->txtSerch, Qt::Key_Escape); },
         {},
         {},
         {},
         [](FakeListScreen *, const MsgBoxRecorder &) {
             flushDeletes();
             EXPECT_FALSE(IsFormLoaded(kListName));
         }},
    };
    for (const ActionCase &c : cases) {
        SCOPED_TRACE(c.name);
        probe() = Probe{};
        boxes.clear();
        FakeListScreen *list = open();
        ASSERT_NE(list, nullptr);
        if (c.setup)
            c.setup(list);
        for (MsgAnswer a : c.answers)
            boxes.answer(a);
        // The preview is modal: close it as a user would and note it was there.
        QTimer closer;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [list] {
            if (auto *preview = qobject_cast<QDialog *>(WindowRegistry::instance().find(kSpreadPrintName));
                preview && preview->isVisible()) {
                list->log << QStringLiteral("preview");
                preview->close();
            }
        });
        closer.start();
        // Esc deletes the list, so its log is read only while it still exists.
        QPointer<FakeListScreen> alive(list);
        c.act(list);
        closer.stop();
        QStringList titles;
        for (const MsgBoxCall &call : boxes.calls())
            titles << call.title;
        EXPECT_EQ(titles, c.boxTitles);
        if (alive) {
            EXPECT_EQ(list->log, c.log);
        }
        if (c.check)
            c.check(list, boxes);
        EXPECT_EQ(BusyFlag, 0);
        WindowRegistry::instance().unload(kListName);
        WindowRegistry::instance().unload(kSpreadPrintName);
        flushDeletes();
    }
    boxes.clear();
}

TEST_P(ListScreenTest, BusyFlagIgnoresEverythingElse)
{
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    // Every way of starting a search, a page move, an editor or a close.
    const auto tryEverything = [list] {
        list->BtnSerch_Click();
        list->BtnSerch->click();
        key(list->fpSpread, Qt::Key_F5);
        key(list->fpSpread, Qt::Key_F2);
        key(list->txtSerch, Qt::Key_Return);
        list->cmdMovePage[PageMove::Next]->click();
        emit list->cbPage->activated(2);
        emit list->cbViewCount->activated(1);
        ChooseItem(list->CbCombo[FakeListScreen::Combo::JoinPath], 0);
        list->BtnFunc[ListButton::New]->click();
        key(list->txtSerch, Qt::Key_Escape);
    };

    // While the page procedure runs, the list is busy.
    probe().duringPage = [&] {
        EXPECT_EQ(BusyFlag, -1);
        probe().duringPage = nullptr;
        tryEverything();
    };
    list->BtnSerch_Click();
    EXPECT_EQ(probe().counts, 2);
    EXPECT_EQ(probe().pages, 2);

    // And while anything else holds the flag.
    BusyFlag = -1;
    tryEverything();
    BusyFlag = 0;
    EXPECT_EQ(probe().counts, 2);
    EXPECT_EQ(probe().pages, 2);
    EXPECT_TRUE(list->log.isEmpty());
    // Esc was ignored as well, so the list is still loaded.
    EXPECT_TRUE(IsFormLoaded(kListName));
    expectPage(list, ids(1, 30), 0, 4);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(ListScreenTest, FailedProcedureShowsTheBoxAndLeavesTheListUsable)
{
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);

    // A failing count: one box, the flow ends with nothing fetched.
    probe().failCount = true;
    list->BtnSerch_Click();
    ASSERT_EQ(boxes.count(), 1u);
    // The error box's text puts the procedure's message after a warning heading.
    EXPECT_EQ(s8(boxes.last().text), "경고 :\r\n\r\n집계 실패");
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    expectPage(list, {}, 0, 1);
    for (const QLabel *count : list->lblCnt)
        EXPECT_EQ(s8(count->text()), "0"); // not the totals of the search before
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    probe().failCount = false;

    // A failing page change keeps the rows shown.
    list->BtnSerch_Click();
    expectPage(list, ids(1, 30), 0, 4);
    probe().failPage = true;
    list->cmdMovePage[PageMove::Next]->click();
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(s8(boxes.last().text), "경고 :\r\n\r\n조회 실패");
    // A failed page read leaves the rows shown, the page bar and BusyFlag as they were.
    expectPage(list, ids(1, 30), 0, 4);
    probe().failPage = false;

    // Usable again.
    list->cmdMovePage[PageMove::Next]->click();
    expectPage(list, ids(31, 60), 1, 4);
    EXPECT_EQ(boxes.count(), 2u);
    boxes.clear();
}

TEST_P(ListScreenTest, RightsGateTheSearchAndTheButtons)
{
    // Worked: "1011101" grants read, insert, update, delete and the last right, but neither the
    // summary right nor the print right.
    logInWithRights("1011101");

    // Without the summary right the counters are hidden, yet hold the totals.
    FakeListScreen *list = open();
    ASSERT_NE(list, nullptr);
    expectPage(list, ids(1, 30), 0, 4);
    EXPECT_TRUE(list->lblCnt[FakeListScreen::Count::Records]->isHidden());
    EXPECT_EQ(s8(list->lblCnt[FakeListScreen::Count::Records]->text()), "95");

    // Without the print right: the refusal, no export.
    key(list->fpSpread, Qt::Key_F6);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    // Without the print right, F6 gives one critical box and exports nothing.
    EXPECT_EQ(boxes.last().title, kAppTitle);
    boxes.clear();

    // A user without any right on the screen: nothing is read, nothing opens.
    CurrentAdminId = QStringLiteral("A000000002");
    ClearUserRights();
    // A user with no rights on the screen starts no search and no editor, and sees no box.
    const int counts = probe().counts;
    list->BtnSerch_Click();
    key(list->fpSpread, Qt::Key_F2);
    EXPECT_EQ(probe().counts, counts);
    EXPECT_TRUE(list->log.isEmpty());
    EXPECT_FALSE(list->DataLoading->isVisible());
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(boxes.count(), 0u);
}

// A list the user may not read: the rights box, then the window is gone,
// nothing read and no loading sign left.
TEST_P(ListScreenTest, RefusedListIsNeverLeftOnScreen)
{
    // Every right but read.
    logInWithRights("0111111");

    QPointer<QWidget> list = ShowOrRaiseWindow(kListName);
    ASSERT_TRUE(list);
    list->activateWindow();
    // The refusal comes only after activation, so the test waits for its box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count() > 0; }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(u8("[조회권한]"))) << s8(boxes.last().text);
    flushDeletes();
    EXPECT_TRUE(list.isNull() || !list->isVisible());
    EXPECT_EQ(WindowRegistry::instance().find(kListName), nullptr);
    EXPECT_EQ(probe().counts, 0);
    EXPECT_EQ(probe().pages, 0);
    EXPECT_EQ(BusyFlag, 0);
    boxes.clear();
}

// Runs every test of ListScreenTest once per engine from TestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, ListScreenTest, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
