/*
 * Tests the notice age and the 48-hour recent mark, then the dashboard against a test database on
 * each engine. Posts are inserted into Notice with a RegDt set back from now, the window is
 * opened, and each panel's rows are read back as the mark picture plus title. A fake board window,
 * registered in the window registry, records the 더보기 arguments and can add posts while it is
 * "open". Message-box answers are scripted through boxes. A last test checks the demo catalog's
 * sR_Notice output directly.
 */
#include "AppState.h"
#include "BoardWindow.h"
#include "Db.h"
#include "Demo.h"
#include "Paths.h"
#include "Shell.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmMaininformation.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// The same format writes RegDt in add() and in the age cases, and NoticeAgeHours must parse it.
const QString kStamp = QStringLiteral("yyyy-MM-dd hh:mm:ss");

struct AgeCase {
    const char *name;
    qint64 secondsAgo;
    int hours;
    bool recent;
};

// Around the 48-hour line, as the procedure computes and the window reads it.
const AgeCase kAgeCases[] = {
    {"justNow", 0, 0, true},
    {"oneHour", 3600, 1, true},
    {"lastSecondOfHour47", 48 * 3600 - 1, 47, true},
    {"exactly48", 48 * 3600, 48, false},
    {"48AndASecond", 48 * 3600 + 1, 48, false},
    {"aWeek", 7 * 24 * 3600, 168, false},
    {"aheadOfTheClock", -3600, 0, true},
};

TEST(NoticeAge, WholeHoursAndTheRecentMark)
{
    // A fixed now keeps the cases independent of the clock.
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 30, 0));
    for (const AgeCase &c : kAgeCases) {
        const QString regDt = now.addSecs(-c.secondsAgo).toString(kStamp);
        const int hours = NoticeAgeHours(regDt, now);
        EXPECT_EQ(hours, c.hours) << c.name;
        EXPECT_EQ(IsRecentNotice(QString::number(hours)), c.recent) << c.name;
    }
    // A date without a time and an empty text both give -1, which the procedure turns into a Null
    // age.
    EXPECT_EQ(NoticeAgeHours(QStringLiteral("2026-03-10"), now), -1);
    EXPECT_EQ(NoticeAgeHours(QString(), now), -1);
}

TEST(NoticeAge, OnlyANumberBelow48IsRecent)
{
    // " 3 " shows the text is trimmed and "47.9" that a fraction is read as a number. Blank text
    // and "N" are not recent.
    const std::pair<const char *, bool> cases[] = {{"47", true},  {" 3 ", true},  {"47.9", true}, {"48", false},
                                                   {"120", false}, {"", false},   {"  ", false},  {"N", false}};
    for (const auto &[text, recent] : cases)
        EXPECT_EQ(IsRecentNotice(QString::fromLatin1(text)), recent) << text;
}

// What the fake board window was asked; a post may be added meanwhile.
struct BoardSeen {
    QStringList types;
    QStringList posts;
    std::function<void()> whileOpen;
};
// A global, because the registry's factory builds the fake window without a link to the fixture;
// SetUp resets it before every test.
BoardSeen g_board;

class FakeDashboardBoard : public QDialog, public BoardWindow {
public:
    void BTYPE(const QString &aType, const QString &nNo) override
    {
        g_board.types << aType;
        g_board.posts << nNo;
    }
    // Runs whileOpen, standing in for posts added while the board is open, then returns as if
    // closed.
    int DoModal() override
    {
        if (g_board.whileOpen)
            g_board.whileOpen();
        return 0;
    }
};

struct Post {
    const char *board;
    int postNo;
    const char *subject;
    qint64 secondsAgo;
};

class Dashboard : public BusinessDbTest {
protected:
    void SetUp() override
    {
        RegisterShell();
        BusinessDbTest::SetUp();
        g_board = BoardSeen{};
    }
    void TearDown() override
    {
        // window is a QPointer, so if the window was already deleted this deletes a null pointer,
        // which does nothing.
        delete window.data();
        BusinessDbTest::TearDown();
    }

    void add(const Post &p)
    {
        db->run([&](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO Notice (BoardType, PostNo, Subject, RegDt) VALUES (?, ?, ?, ?)"),
                   {QString::fromLatin1(p.board), p.postNo, QString::fromUtf8(p.subject),
                    QDateTime::currentDateTime().addSecs(-p.secondsAgo).toString(kStamp)});
        });
    }
    frmMaininformation *open()
    {
        window = new frmMaininformation;
        window->show();
        // Lets the show and activation events run, so the panels are filled before the test reads
        // them.
        QApplication::processEvents();
        return window;
    }
    // Titles and marks of a panel, top row first: "N title" or "- title".
    QStringList shown(int panel) const
    {
        QStringList rows;
        SpreadGrid *grid = window->fpSpread[size_t(panel)];
        for (int r = 1; r <= grid->MaxRows(); ++r) {
            // The mark is matched by comparing the cell's picture with Image1's pixels; a row
            // showing neither picture reads "?".
            const QImage mark = grid->CellPicture(frmMaininformation::Col::Mark, r).toImage();
            const QString sign = mark == window->Image1[frmMaininformation::Mark::Recent].toImage()   ? QStringLiteral("N")
                                 : mark == window->Image1[frmMaininformation::Mark::Bullet].toImage() ? QStringLiteral("-")
                                                                       : QStringLiteral("?");
            rows << sign + QLatin1Char(' ') + grid->Text(frmMaininformation::Col::Title, r);
        }
        return rows;
    }

    QPointer<frmMaininformation> window;
};

TEST_P(Dashboard, ShowsEachBoardsPostsWithTheNMarkForTheYoungerThan48Hours)
{
    const Post posts[] = {
        {"0", 1, "한 시간 전", 3600},
        {"0", 2, "47시간 59분 전", 48 * 3600 - 60},
        {"0", 3, "48시간 전", 48 * 3600},
        {"0", 4, "48시간 1분 전", 48 * 3600 + 60},
        {"0", 5, "열흘 전", 240 * 3600},
        {"1", 1, "채널 공지", 10 * 3600},
        {"3", 9, "자유 글", 100 * 3600},
    };
    for (const Post &p : posts)
        add(p);
    open();

    EXPECT_EQ(shown(frmMaininformation::Panel::HeadNotice),
              (QStringList{QStringLiteral("N 한 시간 전"), QStringLiteral("N 47시간 59분 전"),
                           QStringLiteral("- 48시간 전"), QStringLiteral("- 48시간 1분 전"), QStringLiteral("- 열흘 전")}));
    EXPECT_EQ(shown(frmMaininformation::Panel::ChannelNotice), QStringList{QStringLiteral("N 채널 공지")});
    EXPECT_TRUE(shown(frmMaininformation::Panel::GeneralBoard).isEmpty()); // a board without posts: an empty panel, no box
    EXPECT_EQ(shown(frmMaininformation::Panel::FreeBoard), QStringList{QStringLiteral("- 자유 글")});
    // The shown number of the top row is its post number, 1.
    EXPECT_EQ(window->fpSpread[frmMaininformation::Panel::HeadNotice]->Text(frmMaininformation::Col::Number, 1), QStringLiteral("1"));
    EXPECT_TRUE(window->fpSpread[frmMaininformation::Panel::Contracts]->MaxRows() == 0
                && window->fpSpread[frmMaininformation::Panel::Washes]->MaxRows() == 0);
    EXPECT_EQ(window->LblCount[frmMaininformation::Figure::Contracts]->text(), QStringLiteral("(0건)"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("메인화면"));
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(BusyFlag, 0);

    // Coming back to the dashboard reads nothing again.
    add({"2", 1, "나중 글", 0});
    // Activating again reads nothing, so board "2"'s new post does not appear.
    window->Form_Activate();
    EXPECT_TRUE(shown(frmMaininformation::Panel::GeneralBoard).isEmpty());
}

TEST_P(Dashboard, MoreOpensTheBoardAndReloadsThatPanelOnly)
{
    WindowRegistry::instance().registerWindow(QStringLiteral("frmBoard"), WindowKind::Modal,
                                              [] { return new FakeDashboardBoard; });
    open();
    ASSERT_TRUE(window->BtnMore[frmMaininformation::Panel::GeneralBoard]->isEnabled());
    EXPECT_FALSE(window->BtnMore[frmMaininformation::Panel::Contracts]->isEnabled());
    g_board.whileOpen = [this] {
        add({"2", 1, "새 글", 0});
        add({"0", 1, "다른 게시판", 0});
    };
    window->BtnMore[frmMaininformation::Panel::GeneralBoard]->click();
    // Panel 2 asks for board type "3", its index plus one, with an empty post number.
    EXPECT_EQ(g_board.types, QStringList{QStringLiteral("3")});
    EXPECT_EQ(g_board.posts, QStringList{QString()});
    EXPECT_EQ(shown(frmMaininformation::Panel::GeneralBoard), QStringList{QStringLiteral("N 새 글")});
    // Only the panel whose board was opened is reloaded; the post added to board "0" stays unseen.
    EXPECT_TRUE(shown(frmMaininformation::Panel::HeadNotice).isEmpty());
    EXPECT_FALSE(WindowRegistry::instance().find(QStringLiteral("frmBoard")));

    // Neither the Contracts panel nor a click while BusyFlag is set opens a board, so the type
    // list keeps its single entry.
    window->BtnMore_Click(frmMaininformation::Panel::Contracts);
    BusyFlag = -1;
    window->BtnMore_Click(frmMaininformation::Panel::HeadNotice);
    BusyFlag = 0;
    EXPECT_EQ(g_board.types.size(), 1);
}

struct RefreshCase {
    const char *name;
    int panel;
    MsgAnswer answer;
    std::vector<int> reloaded;
};

TEST_P(Dashboard, RefreshAsksAllOrThisPanel)
{
    using Panel = frmMaininformation::Panel;
    const RefreshCase cases[] = {
        {"yesReloadsEveryBoard", Panel::ChannelNotice, MsgAnswer::Yes,
         {Panel::HeadNotice, Panel::ChannelNotice, Panel::GeneralBoard, Panel::FreeBoard}},
        {"noReloadsItsPanel", Panel::ChannelNotice, MsgAnswer::No, {Panel::ChannelNotice}},
        {"noOnAnEmptyPanelReloadsNothing", Panel::Contracts, MsgAnswer::No, {}},
    };
    for (const RefreshCase &c : cases) {
        // Each case starts from an empty table and a new window, so all panels open empty. Posts
        // added afterwards show only in the panels the refresh reloads.
        db->run([](DbSession &s) { s.exec(QStringLiteral("DELETE FROM Notice")); });
        delete window.data();
        open();
        for (const char *board : {"0", "1", "2", "3"})
            add({board, 1, "새 글", 0});
        boxes.clear();
        boxes.answer(c.answer);
        window->BtnRefresh[size_t(c.panel)]->click();
        ASSERT_EQ(boxes.count(), 1u) << c.name;
        EXPECT_EQ(boxes.last().text, kDashboardRefreshText) << c.name;
        EXPECT_EQ(boxes.last().title, QStringLiteral("메인화면")) << c.name;
        EXPECT_EQ(boxes.last().icon, MsgIcon::Question) << c.name;
        EXPECT_EQ(boxes.last().buttons, MsgButtons::YesNo) << c.name;
        for (int b = 0; b < frmMaininformation::kBoardPanels; ++b) {
            const bool reloaded = std::find(c.reloaded.begin(), c.reloaded.end(), b) != c.reloaded.end();
            EXPECT_EQ(window->fpSpread[size_t(b)]->MaxRows(), reloaded ? 1 : 0) << c.name << " panel " << b;
        }
        EXPECT_FALSE(DbIsOpen()) << c.name;
    }
    boxes.clear();
}

TEST_P(Dashboard, AFailingFillShowsTheErrorBoxAndKeepsThePanelsRows)
{
    add({"0", 1, "남는 글", 0});
    open();
    ASSERT_EQ(window->fpSpread[frmMaininformation::Panel::HeadNotice]->MaxRows(), 1);
    db->run([](DbSession &s) { s.exec(QStringLiteral("DROP TABLE Notice")); });
    boxes.answer(MsgAnswer::No);
    window->BtnRefresh[frmMaininformation::Panel::HeadNotice]->click();
    // Two boxes: the refresh question, then the database error.
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    // The failed reload leaves the panel's earlier row and its mark as they were.
    EXPECT_EQ(shown(frmMaininformation::Panel::HeadNotice), QStringList{QStringLiteral("N 남는 글")});
    EXPECT_EQ(BusyFlag, 0);
    boxes.clear();
}

INSTANTIATE_TEST_SUITE_P(Engines, Dashboard, testing::ValuesIn(TestEngines()), EngineParamName);

TEST(DashboardDemo, TheDemoBusinessHasRecentAndOlderPostsOnEveryBoard)
{
    RegisterShell();
    TestWorkstation ws;
    ResetDbState();
    ASSERT_EQ(PrepareDemoWorkstation(), QString());
    WithSqliteCatalog(kDemoCatalog, [](DbSession &s) {
        for (int board = 0; board < 4; ++board) {
            // Three arguments as the procedure is called; only the first, the board index as text,
            // is read.
            ProcArgs args(QVariantList{QString::number(board), QVariant(), QVariant()});
            Recordset rs = CallProcedure(s, QStringLiteral("sR_Notice"), args);
            EXPECT_GT(rs.RecordCount(), 0) << board;
        }
        ProcArgs args(QVariantList{QStringLiteral("0"), QVariant(), QVariant()});
        Recordset rs = CallProcedure(s, QStringLiteral("sR_Notice"), args);
        int recent = 0;
        for (; !rs.Eof(); rs.MoveNext())
            recent += IsRecentNotice(rs.Text(1)) ? 1 : 0;
        EXPECT_GT(recent, 0);
        EXPECT_LT(recent, rs.RecordCount());
    });
    ResetDbState();
}
} // namespace
