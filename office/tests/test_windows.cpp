/*
 * Drives the board window and the monthly schedule window through gtest, against a loopback HTTP
 * host and the test databases. Board tests point Install.ini at a BoardHost or at a closed port
 * and open frmBoard modally through WindowRegistry. Their checks run from a zero-delay timer
 * inside DoModal's event loop, so each drive lambda must close the window itself. Schedule tests
 * seed one repeated entry in SetUp through sI_DaysMonth, then show frmMonthDays and check its
 * layout, its repeated-delete questions and its spreadsheet print. Every schedule test runs once
 * per engine from TestEngines.
 */
#include "AppState.h"
#include "ExcelExport.h"
#include "MsgBox.h"
#include "ScheduleArgs.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "XlsxReadBack.h"
#include "frmBoard.h"
#include "frmMonthDays.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QPointer>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {
TEST(BoardPage, UrlsByTypePostAndHost)
{
    const QString host = QStringLiteral("http://board.example.com");
    // The query text between the number and the board code that Board_read.asp URLs are expected
    // to carry verbatim.
    const QString tail = QStringLiteral("&page=1&pageno=40&s_check=&search=&t_name=TOTAL_BOARD&t_name_com=&bbs_parr1="
                                        "&bbs_part2=&bbs_code=");
    struct Case {
        QString host, type, no, admin, url;
    };
    const Case cases[] = {
        {host, "0", "12", "A000000001", "http://board.example.com/?BBS_CODE=B0000000"},
        {host, "1", "", "A000000001", "http://board.example.com/?BBS_CODE=B0000001&bid=A000000001"},
        {host, "4", "   ", "", "http://board.example.com/?BBS_CODE=B0000004&bid="},
        {host, "3", "7", "A000000001",
         "http://board.example.com/Board_read.asp?no=7" + tail + "B0000003&bid=A000000001"},
        {host, "2", "7&x=1 ", "A 1", "http://board.example.com/Board_read.asp?no=7%26x%3D1%20" + tail + "B0000002&bid=A%201"},
        {"https://secure.example.com:8443/", "1", "", "A000000001",
         "https://secure.example.com:8443/?BBS_CODE=B0000001&bid=A000000001"},
        {"board.example.com", "1", "", "", "http://board.example.com/?BBS_CODE=B0000001&bid="},
        {host, "9", "", "", ""},
    };
    // The streamed suffix names the failing case's type and number.
    for (const Case &c : cases)
        EXPECT_EQ(BoardPageUrl(c.host, c.type, c.no, c.admin), c.url) << c.type.toStdString() << c.no.toStdString();
    EXPECT_EQ(BoardCaption(QStringLiteral("0")), QStringLiteral("시스템 요청사항"));
}

// The board host on loopback, in the test's own event loop: every request
// gets the page, or no answer at all while silent.
class BoardHost {
public:
    BoardHost()
    {
        // With no port given, listen binds any free loopback port, which address() reads back.
        server.listen(QHostAddress::LocalHost);
        // Drains every pending connection in a loop, since one newConnection signal can stand for
        // several.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                // Each readyRead treats only the bytes read so far as the request; anything not
                // starting with GET is dropped without being recorded.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    if (!request.startsWith("GET "))
                        return;
                    // The target is the text between "GET " and the next space, e.g. "GET
                    // /?BBS_CODE=B0000003 HTTP/1.1" gives "/?BBS_CODE=B0000003".
                    const QString target = QString::fromLatin1(request.mid(4, request.indexOf(' ', 4) - 4));
                    // The engine asks for the site's icon whenever it gets to it, after the page too.
                    if (target != QLatin1String("/favicon.ico"))
                        targets << target;
                    // While silent, a request is recorded but never answered, so the page stays
                    // loading.
                    if (silent)
                        return;
                    const QByteArray page = QStringLiteral("<html><head><title>게시판</title></head>"
                                                           "<body>게시글 목록</body></html>")
                                                .toUtf8();
                    // Content-Length counts the UTF-8 bytes of the page, not its characters;
                    // Connection: close and the disconnect end the response.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                                  + QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    QTcpServer server;
    // Targets in arrival order, favicon requests left out; tests compare its size before and after
    // a step.
    QStringList targets;
    bool silent = false;
};

// A port nothing listens on.
QString closedAddress()
{
    // Binds a free loopback port and closes it at once, so that a later connection to it finds no
    // listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// The text a board's page shows, once the browser hands it over (bounded).
QString pageText(const frmBoard *board)
{
    // The result lives in a shared_ptr so that a callback arriving after the 30-second wait has
    // ended still writes to valid memory.
    auto shown = std::make_shared<std::optional<QString>>();
    board->page()->text([shown](const QString &text) { *shown = text; });
    QDeadlineTimer deadline(30000);
    while (!shown->has_value() && !deadline.hasExpired())
        QTest::qWait(20);
    // With no answer by the deadline the text is "(no answer)", which fails any comparison with
    // real page text.
    return shown->value_or(QStringLiteral("(no answer)"));
}

class BoardWindowTest : public testing::Test {
protected:
    void useHost(const QString &address)
    {
        // Each call replaces the workstation's Install.ini with a single [Web] section whose Board
        // key is the address.
        ws.writeFile(QStringLiteral("Install.ini"), QStringLiteral("[Web]\nBoard=%1\n").arg(address).toUtf8());
    }
    // Opens the board as the main window does; drive works it while it is
    // shown and must close it. Returns DoModal's result.
    int open(const char *type, const std::function<void(frmBoard *)> &drive)
    {
        // A null window fails the test, and open then returns -1 without running DoModal.
        auto *board = qobject_cast<frmBoard *>(WindowRegistry::instance().load(QStringLiteral("frmBoard")));
        EXPECT_NE(board, nullptr);
        if (!board)
            return -1;
        board->BTYPE(QString::fromLatin1(type), QString());
        // The zero-delay timer fires only once DoModal's loop runs, so drive sees the window
        // shown. If drive leaves it open, two Escapes follow, because the first may only stop a
        // loading page.
        QTimer::singleShot(0, board, [board, drive] {
            drive(board);
            if (board->isVisible()) {
                ADD_FAILURE() << "the board stayed open";
                board->Escape();
                board->Escape();
            }
        });
        const int result = board->DoModal();
        // Unloaded after DoModal returns, so the next test loads a fresh window.
        WindowRegistry::instance().unload(QStringLiteral("frmBoard"));
        return result;
    }
    // Waits (bounded) for the page to start and then to end loading.
    static bool settled(frmBoard *board)
    {
        // One 60-second budget covers both waits: first for Web to exist, then for loading to end.
        // The result is true only if a page was created and finished.
        QDeadlineTimer deadline(60000);
        while (!board->Web && !deadline.hasExpired())
            QTest::qWait(20);
        while (board->Web && board->pageLoading() && !deadline.hasExpired())
            QTest::qWait(20);
        return board->Web && !board->pageLoading();
    }

    // Per-test workstation files, and a recorder that counts message boxes, keeps their titles and
    // takes preset answers through answer().
    TestWorkstation ws;
    MsgBoxRecorder boxes;
};

// A live host and type 3: the page loads inside the window with the progress panel hidden at 100.
// A second Form_Activate must send no new request, measured by the host's target count.
TEST_F(BoardWindowTest, ShowsTheBoardInsideTheProgram)
{
    BoardHost host;
    useHost(host.address());
    const int result = open("3", [&](frmBoard *board) {
        ASSERT_TRUE(settled(board));
        EXPECT_TRUE(board->isAncestorOf(board->Web));
        EXPECT_TRUE(board->Web->isVisible());
        EXPECT_EQ(board->windowTitle(), QStringLiteral("일반 게시판"));
        EXPECT_FALSE(board->PNDataProcess->isVisible());
        EXPECT_EQ(board->PNDataProcess->bar->value(), 100);
        EXPECT_EQ(pageText(board), QStringLiteral("게시글 목록"));
        // Another activation does not load again.
        const qsizetype asked = host.targets.size();
        board->Form_Activate();
        QApplication::processEvents();
        EXPECT_EQ(host.targets.size(), asked);
        board->Escape();
    });
    EXPECT_EQ(result, 0);
    ASSERT_FALSE(host.targets.isEmpty());
    // BTYPE was given no number, and the first request is expected at the root URL with board code
    // B0000003.
    EXPECT_TRUE(host.targets.first().startsWith(QStringLiteral("/?BBS_CODE=B0000003&bid=")));
    EXPECT_EQ(boxes.count(), 0u);
}

// A refused connection must raise exactly one box with the DLL error title, hide the progress
// panel and leave the page blank. The count is checked again after DoModal so that no second box
// appears on close.
TEST_F(BoardWindowTest, APageThatCannotLoadGivesOneBoxAndTheWindowCloses)
{
    useHost(closedAddress());
    const int result = open("1", [&](frmBoard *board) {
        ASSERT_TRUE(settled(board));
        // Lets a box queued by the load failure appear before the boxes are counted.
        QApplication::processEvents();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("D2RunWebPage - DLL 오류발생!!!"));
        EXPECT_FALSE(board->PNDataProcess->isVisible());
        // Behind the box the page stays empty: no browser error page in English.
        EXPECT_EQ(pageText(board).trimmed(), QString());
        board->Escape();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.count(), 1u);
}

// With a silent host the page never finishes. close() and the first Escape must both keep the
// window, the Escape stopping the load. Once the load has settled, the second Escape closes the
// window, and a stopped load must raise no box.
TEST_F(BoardWindowTest, WhileLoadingEscapeStopsThePageAndTheNextCloses)
{
    BoardHost host;
    host.silent = true;
    useHost(host.address());
    open("0", [&](frmBoard *board) {
        QDeadlineTimer deadline(60000);
        // Waits until the host has seen the request, so the page is surely in flight.
        while (host.targets.isEmpty() && !deadline.hasExpired())
            QTest::qWait(20);
        ASSERT_TRUE(board->pageLoading());
        EXPECT_TRUE(board->PNDataProcess->isVisible());
        board->close();
        EXPECT_TRUE(board->isVisible()) << "closed while the page loads";
        board->Escape();
        EXPECT_TRUE(board->isVisible());
        ASSERT_TRUE(settled(board));
        board->Escape();
        EXPECT_FALSE(board->isVisible());
    });
    EXPECT_EQ(boxes.count(), 0u) << "a stopped page is no failure";
}

class ScheduleWindow : public BusinessDbTest {
protected:
    // Seeds one repeated 09:00 entry for each test, on the first of the current month and ending
    // three months later. Its two-line CRLF content is what the print test expects back with LF.
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
        const QDate today = QDate::currentDate();
        first = QDate(today.year(), today.month(), 1);
        ScheduleEntry e;
        e.day = first.toString(Qt::ISODate);
        e.time = QStringLiteral("09:00");
        e.repeated = true;
        e.endDay = first.addMonths(3).toString(Qt::ISODate);
        e.subject = QStringLiteral("월례");
        e.content = QStringLiteral("첫줄\r\n둘째줄");
        ProcArgs a = ScheduleArgs(e);
        ASSERT_TRUE(DbRun([&](DbSession &s) { CallProcedure(s, QStringLiteral("sI_DaysMonth"), a); }));
        DbClose();
    }
    void TearDown() override
    {
        // Unloads every window a test showed, so each test starts from a fresh frmMonthDays.
        WindowRegistry::instance().unloadAll();
        BusinessDbTest::TearDown();
    }
    QDate first;
};

// Scans the 42 cells of the six-week grid for the first whose tag is the day number; -1 when none
// matches.
int cellOf(const frmMonthDays &w, int day)
{
    for (int i = 0; i < 42; ++i)
        if (w.dayTag(i) == QString::number(day))
            return i;
    return -1;
}

// An entry with a long subject does not widen its day: seven equal columns.
TEST_P(ScheduleWindow, DayColumnsStayEqualWhateverTheirEntries)
{
    // Adds a second entry on the third whose subject is 40 copies of one Hangul syllable, long
    // enough to widen a column that sized to its content.
    ASSERT_TRUE(DbOpen());
    ScheduleEntry e;
    e.day = first.addDays(2).toString(Qt::ISODate);
    e.time = QStringLiteral("10:00");
    e.subject = QString(40, QChar(0xAC00));
    ProcArgs a = ScheduleArgs(e);
    ASSERT_TRUE(DbRun([&](DbSession &s) { CallProcedure(s, QStringLiteral("sI_DaysMonth"), a); }));
    DbClose();
    auto *w = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
    ASSERT_TRUE(w);
    // A wide window makes the column widths measurable; the check allows 1 pixel of difference for
    // rounding.
    w->resize(1400, 800);
    QApplication::processEvents();
    ASSERT_TRUE(w->BtnDays[size_t(cellOf(*w, 3))]->text().contains(QString(40, QChar(0xAC00))));
    // Every column of a row is compared with that row's first column.
    for (int row = 0; row < 6; ++row)
        for (int c = 1; c < 7; ++c)
            EXPECT_NEAR(w->BtnDays[size_t(row * 7 + c)]->width(), w->BtnDays[size_t(row * 7)]->width(), 1)
                << "row " << row << " column " << c;
}

// The day panel's header beside its buttons shows the whole day text, in the
// window's font, whatever the weekday.
TEST_P(ScheduleWindow, DayHeaderShowsItsWholeText)
{
    auto *w = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(w->Panel1->text().startsWith(today.toString(QStringLiteral("yyyy년 MM월 dd일 "))))
        << w->Panel1->text().toStdString();
    EXPECT_EQ(w->Panel1->font(), w->font());
    const QFontMetrics metrics(w->font());
    // The current header and two longer fixed day texts must each fit the label's contents rect at
    // the window font's advance, so no weekday name is cut.
    for (const QString &text : {w->Panel1->text(), QStringLiteral("2026년 12월 15일 화요일"),
                                QStringLiteral("2026년 12월 16일 수요일")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_GE(w->Panel1->contentsRect().width(), metrics.horizontalAdvance(text));
    }
}

// Deleting the seeded repeated entry opens the scope panel with choice "2", All checked and no box
// yet. Choosing Following and confirming records two boxes, the last titled 일정삭제, then clears the
// choice and hides the panel. Deleting this and later occurrences from the series' first day
// leaves the table empty.
TEST_P(ScheduleWindow, RepeatedDeleteAsksItsScopeEachTime)
{
    auto *w = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
    ASSERT_TRUE(w);
    const int cell = cellOf(*w, 1);
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(w->BtnDays[size_t(cell)]->text().contains(QStringLiteral("▣ 월례")));
    w->BtnDays_Click(cell);
    ASSERT_EQ(w->fpSpread->MaxRows(), 1);
    w->BtnFunc_Click(frmMonthDays::Func::Delete);
    EXPECT_TRUE(w->PlLoopQer->isVisibleTo(w));
    EXPECT_EQ(w->loopChoice(), QStringLiteral("2"));
    EXPECT_TRUE(w->OptLoop[frmMonthDays::LoopScope::All]->isChecked());
    EXPECT_EQ(boxes.count(), 0u);
    w->OptLoop_Click(frmMonthDays::LoopScope::Following); // this and later
    // Preset answer Yes for the boxes that Confirm raises.
    boxes.answer(MsgAnswer::Yes);
    w->BtnLoop_Click(frmMonthDays::Loop::Confirm);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("일정삭제"));
    EXPECT_TRUE(w->loopChoice().isEmpty());
    EXPECT_FALSE(w->PlLoopQer->isVisibleTo(w));
    ASSERT_TRUE(DbOpen());
    EXPECT_TRUE(DbRun([](DbSession &s) { EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM DaysMonth")).toInt(), 0); }));
    DbClose();
    boxes.clear();
}

TEST_P(ScheduleWindow, PrintReadsBackWithSundaysAndLineFeeds)
{
    if (!XlsxReadBack::unavailable().isEmpty())
        GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
    // Captures the path the print would open instead of launching a program. The launcher is reset
    // right after Print, so it never outlives this stack object.
    struct NoLaunch : SpreadsheetLauncher {
        bool open(const QString &f) override { opened = f; return true; }
        QString opened;
    } launcher;
    SetSpreadsheetLauncher(&launcher);
    auto *w = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
    ASSERT_TRUE(w);
    w->BtnFunc_Click(frmMonthDays::Func::Print);
    SetSpreadsheetLauncher(nullptr);
    ASSERT_FALSE(launcher.opened.isEmpty());
    XlsxReadBack book(launcher.opened);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const XlsxReadSheet &sheet = book.sheet();
    EXPECT_EQ(sheet.name, QStringLiteral("TARNWELL"));
    EXPECT_EQ(sheet.cell(1, 1).value.toString(), w->PlMonth->text() + QStringLiteral("  월간 일정표"));
    const int cell = cellOf(*w, 1);
    // Each day fills a 5-row by 4-column block below two title rows. For example, cell 9 (grid row
    // 1, column 2) maps to sheet row 3+5=8 and column 1+8=9.
    const int row = 3 + 5 * (cell / 7), col = 1 + 4 * (cell % 7);
    // The day number comes first, then the entry line, with the content's CRLF written as a single
    // line feed.
    EXPECT_EQ(sheet.cell(row, col).value.toString(), QStringLiteral("1\n▣ 월례:첫줄\n둘째줄"));
    // Cells outside the month are empty; Sundays carry their entries like any day.
    if (cell > 0) {
        // When day 1 is not the grid's first cell, that first cell belongs to another month and
        // must print empty.
        EXPECT_TRUE(sheet.cell(3, 1).value.isNull() || sheet.cell(3, 1).value.toString().isEmpty());
    }
}

// Runs every ScheduleWindow test once per engine, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, ScheduleWindow, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
