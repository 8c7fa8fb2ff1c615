/*
 * Tests how the notice window and NoticePageAddress turn a notice's folder name into a page under
 * the notice site, and how the window lists, shows and closes notices. NoticeAddress reads the
 * site from an Install.ini in a test workstation and checks each folder against the exact address
 * and its parsed parts. NoticeWindow runs once per database engine. It fills a scratch directory
 * database through add(), writes local pages and points Install.ini at both, then drives the
 * window through open(), loaded(), doubleClick() and the close controls. The offline test points
 * the directory at a catalog that cannot be reached.
 */
#include "AppState.h"
#include "Db.h"
#include "DbSchema.h"
#include "Shell.h"
#include "ShellWindows.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "TestSupport.h"
#include "WebPage.h"
#include "frmNotice.h"
#include "frmMaininformation.h"
#include "LoginSession.h"
#include "MainCommands.h"
#include "Password.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

// Schema text that SetUp applies to the scratch directory database.
extern const char *const kDirectorySchema;

namespace {
const QString kSite = QStringLiteral("https://notice.example.test");

struct AddressCase {
    const char *name;
    const char *folder;
    const char *address; // "" opens nothing
};

// Whitespace around a folder is trimmed, and '/', '?', '#', '%', blanks and non-ASCII are
// percent-encoded, so the folder stays one path segment. For example "../x?y#z" becomes
// "..%2Fx%3Fy%23z", and "%2e%2e" keeps its percent signs as text ("%252e%252e"). A folder that
// trims to "." or "..", or to nothing, yields an empty address.
const AddressCase kAddressCases[] = {
    {"plain", "2026_03_notice", "https://notice.example.test/notice/2026_03_notice"},
    {"trimmed", "  n1  ", "https://notice.example.test/notice/n1"},
    {"hostile", "../x?y#z", "https://notice.example.test/notice/..%2Fx%3Fy%23z"},
    {"otherHost", "//evil.test/a", "https://notice.example.test/notice/%2F%2Fevil.test%2Fa"},
    {"percentStaysText", "%2e%2e", "https://notice.example.test/notice/%252e%252e"},
    {"blank", "a b", "https://notice.example.test/notice/a%20b"},
    {"hangul", "공지", "https://notice.example.test/notice/%EA%B3%B5%EC%A7%80"},
    {"dotDot", "..", ""},
    {"dot", " . ", ""},
    {"empty", "   ", ""},
};

class NoticeAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(NoticeAddress, TheFolderIsOneEncodedSegmentUnderNotice)
{
    TestWorkstation ws;
    // The site is written with a trailing slash, yet each expected address has a single slash
    // before "notice", so the join must not double it.
    ws.writeFile(QStringLiteral("Install.ini"), QStringLiteral("[Web]\nNoticeSite=%1/\n").arg(kSite).toUtf8());
    const QString address = NoticePageAddress(QString::fromUtf8(GetParam().folder));
    EXPECT_EQ(address, QString::fromUtf8(GetParam().address));
    if (address.isEmpty())
        return;
    // The parsed address must keep the site's host and have exactly the two slashes of
    // "/notice/<segment>" in its encoded path. It must have no query or fragment, and it must be
    // unchanged by normalizing path segments, so no ".." can climb out of the folder.
    const QUrl url(WebPageAddress(address), QUrl::TolerantMode);
    EXPECT_EQ(url.host(), QStringLiteral("notice.example.test"));
    EXPECT_TRUE(url.path(QUrl::FullyEncoded).startsWith(QLatin1String("/notice/")));
    EXPECT_EQ(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 2);
    EXPECT_FALSE(url.hasQuery());
    EXPECT_FALSE(url.hasFragment());
    EXPECT_EQ(url.adjusted(QUrl::NormalizePathSegments), url);
}

// Each instance is named after its case, so a failure reads as, for example,
// Folders/NoticeAddress.TheFolderIsOneEncodedSegmentUnderNotice/hostile.
INSTANTIATE_TEST_SUITE_P(Folders, NoticeAddress, testing::ValuesIn(kAddressCases),
                         [](const testing::TestParamInfo<AddressCase> &i) { return std::string(i.param.name); });

// One MakerNotice row; useYn defaults to "1", and a null folder is inserted as an SQL NULL.
struct Row {
    int idx;
    const char *serviceType;
    const char *subject;
    const char *regDt;
    const char *folder; // nullptr: Null
    const char *useYn = "1";
};

// The directory and the business catalog on one engine; the notice site is a
// local folder of pages, shown by the window's embedded browser.
class NoticeWindow : public BusinessDbTest {
protected:
    // Builds the directory database for the current engine and a local notice site whose pages n1,
    // n2, n6 and n7 have the title "공지 " plus the first two letters of their file name, so n1.html
    // is titled "공지 n1".
    void SetUp() override
    {
        RegisterShell();
        BusinessDbTest::SetUp();
        dir = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("dir"));
        dir->run([](DbSession &s) { ApplySchemaText(s, QString::fromUtf8(kDirectorySchema)); });
        QDir().mkpath(ws.file(QStringLiteral("site/notice")));
        for (const char *page : {"n1.html", "n2.html", "n6.html", "n7.html"})
            ws.writeFile(QStringLiteral("site/notice/") + QString::fromLatin1(page),
                         QStringLiteral("<html><head><title>공지 %1</title></head><body>공지</body></html>")
                             .arg(QString::fromLatin1(page).left(2))
                             .toUtf8());
        // The site is a fully encoded file URL with no trailing slash; page() appends
        // "/notice/<folder>" to it.
        site = QUrl::fromLocalFile(ws.file(QStringLiteral("site"))).toString(QUrl::FullyEncoded);
        ws.writeInstallIni(QStringLiteral("Directory"), dir->target(),
                           QStringLiteral("[Web]\nNoticeSite=%1\n").arg(site));
    }
    void TearDown() override
    {
        // The QPointer holds null once the window has deleted itself, so this delete then does
        // nothing; the window goes before the databases it read.
        delete window.data();
        dir.reset();
        BusinessDbTest::TearDown();
    }

    void add(const Row &r)
    {
        dir->run([&](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO MakerNotice (idx, ServiceType, Subject, RegDt, FolderNm, UseYn) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {r.idx, QString::fromLatin1(r.serviceType), QString::fromUtf8(r.subject),
                    QString::fromLatin1(r.regDt), r.folder ? QVariant(QString::fromUtf8(r.folder)) : QVariant(),
                    QString::fromLatin1(r.useYn)});
        });
    }
    frmNotice *open()
    {
        window = new frmNotice;
        window->show();
        // Lets the events queued by show run before the test inspects the window.
        QApplication::processEvents();
        return window;
    }
    // Waits for the page the window is loading (Chromium starts on the first).
    bool loaded()
    {
        // Polls every 20 ms for up to a minute; the result is false only if the page is still
        // loading when the deadline passes.
        QDeadlineTimer deadline(60000);
        while (window->pageLoading() && !deadline.hasExpired())
            QTest::qWait(20);
        return !window->pageLoading();
    }
    QString shown() const
    {
        // requestedUrl is the address the window asked for, kept even when no page exists there;
        // without a browser view the result is empty.
        return view() ? view()->page()->requestedUrl().toString(QUrl::FullyEncoded) : QString();
    }
    // The browser plugin's view.
    QWebEngineView *view() const { return qobject_cast<QWebEngineView *>(window->Web); }
    QString page(const char *folder) const { return site + QStringLiteral("/notice/") + QString::fromLatin1(folder); }
    // Reads grid rows 1 to MaxRows, each as number, title, date and folder joined by '|', e.g.
    // "2|요금 안내|2026-03-01|n2.html".
    QStringList rows() const
    {
        QStringList out;
        SpreadGrid *g = window->fpSpread;
        for (int r = 1; r <= g->MaxRows(); ++r)
            out << QStringList{g->Text(frmNotice::Col::Number, r), g->Text(frmNotice::Col::Title, r),
                               g->Text(frmNotice::Col::Date, r), g->Text(frmNotice::Col::Folder, r)}
                       .join(QLatin1Char('|'));
        return out;
    }
    void doubleClick(int row)
    {
        // The list button first brings the grid back in front of the page. The model index is
        // zero-based, hence row - 1 and Col::Title - 1. A click precedes the double click on the
        // title cell.
        window->BtnList->click();
        SpreadGrid *g = window->fpSpread;
        const QRect cell = g->visualRect(g->model()->index(row - 1, frmNotice::Col::Title - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList viewChecks() const
    {
        QStringList out;
        // Reads the business catalog, not the directory, in PopUpNo order.
        db->run([&](DbSession &s) {
            for (Recordset rs = s.query(QStringLiteral("SELECT ViewCheck FROM PopUpNotice ORDER BY PopUpNo"));
                 !rs.Eof(); rs.MoveNext())
                out << rs.Text(0);
        });
        return out;
    }

    std::unique_ptr<ScratchDb> dir;
    QPointer<frmNotice> window;
    QString site;
};

TEST_P(NoticeWindow, ListsTheProgramsNoticesAndShowsTheFirstPageInside)
{
    // Subject and folder carry spaces, which the list must trim. Row 3 belongs to service type
    // "19", and row 4 has UseYn "0"; neither may appear, while row 5's null folder shows as an
    // empty cell.
    add({1, "00", "  3월 정기 점검 안내 ", "2026-03-02", " n1.html "});
    add({2, "13", "요금 안내", "2026-03-01", "n2.html"});
    add({3, "19", "다른 프로그램", "2026-03-03", "x"});
    add({4, "00", "내려간 공지", "2026-03-04", "old", "0"});
    add({5, "00", "폴더 없음", "2026-02-01", nullptr});
    open();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|3월 정기 점검 안내|2026-03-02|n1.html"),
                                   QStringLiteral("2|요금 안내|2026-03-01|n2.html"),
                                   QStringLiteral("5|폴더 없음|2026-02-01|")}));
    ASSERT_NE(view(), nullptr) << "the browser plugin's view";
    // Opening shows the first listed row's page without a click.
    EXPECT_EQ(shown(), page("n1.html"));
    // While the page loads: the page view with the progress panel, no close or list button.
    if (window->pageLoading()) {
        EXPECT_TRUE(window->PNDataProcess->isVisible());
        EXPECT_FALSE(window->BtnList->isVisible());
        EXPECT_FALSE(window->BntQuit->isVisible());
    }
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(window->Web->isVisible());
    EXPECT_TRUE(window->isAncestorOf(window->Web)); // inside the program, not a desktop browser
    EXPECT_FALSE(window->fpSpread->isVisible());
    EXPECT_EQ(view()->title(), QStringLiteral("공지 n1"));
    EXPECT_TRUE(window->BtnList->isVisible());
    EXPECT_TRUE(window->BntQuit->isVisible());
    EXPECT_FALSE(window->PNDataProcess->isVisible());
    EXPECT_FALSE(window->Check1->isChecked());
    // The directory connection is not left open once the list is read.
    EXPECT_FALSE(DbIsOpen());

    // Back to the window: no second query.
    add({6, "00", "새 공지", "2026-03-05", "n6.html"});
    window->Form_Activate();
    EXPECT_EQ(window->fpSpread->MaxRows(), 3);

    window->BtnList->click();
    EXPECT_TRUE(window->fpSpread->isVisible());
    EXPECT_FALSE(window->Web->isVisible());
    doubleClick(2);
    EXPECT_EQ(shown(), page("n2.html"));
    ASSERT_TRUE(loaded());
    EXPECT_EQ(view()->title(), QStringLiteral("공지 n2"));
    // Row 3 has no folder, so the double click keeps the previous address and the list stays in
    // front.
    doubleClick(3); // no folder: nothing opens
    EXPECT_EQ(shown(), page("n2.html"));
    EXPECT_TRUE(window->fpSpread->isVisible());
}

TEST_P(NoticeWindow, AHostileFolderStaysOneSegmentOfTheNoticeSite)
{
    add({1, "00", "정상", "2026-03-02", "n1.html"});
    add({2, "00", "공격", "2026-03-01", "../x?y#z"});
    open();
    ASSERT_TRUE(loaded());
    doubleClick(2);
    // The folder's '/', '?' and '#' arrive encoded, so the address stays a local file under the
    // notice folder with no query or fragment.
    const QUrl url(shown());
    EXPECT_EQ(shown(), page("..%2Fx%3Fy%23z"));
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_FALSE(url.hasQuery());
    EXPECT_FALSE(url.hasFragment());
    ASSERT_TRUE(loaded()); // a missing page also ends the loading
    EXPECT_TRUE(window->BtnList->isVisible());
}

TEST_P(NoticeWindow, WithoutRowsEveryActivationAsksAgain)
{
    // An empty directory leaves activateCount at zero, shows the empty list and creates no
    // browser, so the next activation queries again.
    open();
    EXPECT_EQ(window->activateCount(), 0);
    EXPECT_TRUE(window->fpSpread->isVisible()); // the list view, empty
    EXPECT_EQ(window->fpSpread->MaxRows(), 0);
    EXPECT_EQ(window->Web, nullptr);

    add({7, "13", "이제 생긴 공지", "2026-03-06", "n7.html"});
    // This time the query finds a row, so the count becomes one and the new row's page opens.
    window->Form_Activate();
    EXPECT_EQ(window->fpSpread->MaxRows(), 1);
    EXPECT_EQ(shown(), page("n7.html"));
    EXPECT_EQ(window->activateCount(), 1);
    EXPECT_TRUE(loaded());
}

TEST_P(NoticeWindow, OnlyOtherProgramsNoticesLeaveTheListHidden)
{
    add({3, "19", "다른 프로그램", "2026-03-03", "x"});
    open();
    // Rows of another program are filtered out, yet this activation counts, unlike the empty
    // directory above, and the list stays hidden with no browser.
    EXPECT_EQ(window->fpSpread->MaxRows(), 0);
    EXPECT_FALSE(window->fpSpread->isVisible());
    EXPECT_EQ(window->activateCount(), 1);
    EXPECT_EQ(window->Web, nullptr);
}

TEST_P(NoticeWindow, TheCheckBoxMarksEveryRowOfPopUpNotice)
{
    // With PopUpNo 2 inserted, viewChecks returns two values, so the catalog already holds one
    // other PopUpNotice row. Each click of the check box sets every row, to '1' and then back to
    // '0'.
    db->run([](DbSession &s) { s.exec(QStringLiteral("INSERT INTO PopUpNotice (PopUpNo, ViewCheck) VALUES (2, '0')")); });
    open();
    QTest::mouseClick(window->Check1, Qt::LeftButton);
    EXPECT_EQ(viewChecks(), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    QTest::mouseClick(window->Check1, Qt::LeftButton);
    EXPECT_EQ(viewChecks(), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_FALSE(DbIsOpen());
    // BusyFlag is back to zero after each update.
    EXPECT_EQ(BusyFlag, 0);
}

TEST_P(NoticeWindow, EscAndTheCloseButtonsUnloadUnlessBusyOrLoading)
{
    add({1, "00", "공지", "2026-03-02", "n1.html"});
    open();
    // While a page loads, neither Esc nor close() may close the window.
    if (window->pageLoading()) {
        QTest::keyClick(window, Qt::Key_Escape);
        window->close();
        EXPECT_TRUE(window->isVisible()) << "closed while the page loads";
    }
    ASSERT_TRUE(loaded());
    // A nonzero BusyFlag also blocks Esc and the Close top button.
    BusyFlag = -1;
    QTest::keyClick(window, Qt::Key_Escape);
    window->BtnTopFunc[frmNotice::TopFunc::Close]->click();
    EXPECT_TRUE(window->isVisible());
    BusyFlag = 0;
    QTest::keyClick(window, Qt::Key_Escape);
    // Closing with Esc defers the deletion; delivering the DeferredDelete events runs it, and the
    // QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// Opened as the main window's command opens it: the window takes the
// keyboard from the window it opened over, the page shown has it, Esc there
// closes the window and the keyboard goes back to the control left.
TEST_P(NoticeWindow, ThePageHasTheKeyboardAndEscGivesItBack)
{
    add({1, "00", "공지", "2026-03-02", "n1.html"});
    // The host has two line edits and focus goes to the first, so the check after Esc tells the
    // returned focus apart from a default one.
    QWidget host;
    auto *field = new QLineEdit(&host);
    new QLineEdit(&host);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    field->setFocus();

    RegisterShellWindows(); // the real window, not a test's stand-in
    window = qobject_cast<frmNotice *>(ShowOrRaiseWindow(kNoticeWindow));
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The browser view is created after the window appears, so the test waits for it before
    // checking focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view() != nullptr; }));
    ASSERT_TRUE(loaded());
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Focus must be on the browser widget or on a child of it, such as the page's render widget;
    // the class name is printed on failure.
    EXPECT_TRUE(focused == window->Web || window->Web->isAncestorOf(focused)) << focused->metaObject()->className();

    QTest::keyClick(focused, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    // Focus goes back to the field that had it, not to the host's other line edit.
    EXPECT_EQ(QApplication::focusWidget(), field);
}

// Logged in, the user opens the notices, closes them with Esc and resets the
// screen: the dashboard built again reads its boards on the business
// catalog, one connection throughout, and the program prints nothing.
TEST_P(NoticeWindow, TheNoticesThenAScreenResetPrintNothing)
{
    // A notice without a page: the browser's own start-up notes are not the program's.
    add({1, "00", "공지", "2026-03-02", nullptr});
    const QString password = QStringLiteral("notice2026");
    db->run([&](DbSession &s) {
        // A user whose password is stored hashed, so logIn with the plain text succeeds.
        s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, Approve, UseType, RegDt) "
                              "VALUES ('A000000007', ?, 'kim', ?, '0', '0', '2026-01-01 09:00:00')"),
               {u8("김직원"), HashPassword(password)});
        // One head-office notice, which the dashboard's HeadNotice board must list after login and
        // again after the reset.
        s.exec(QStringLiteral("INSERT INTO Notice (BoardType, PostNo, Subject, RegDt) VALUES ('0', 1, ?, ?)"),
               {u8("본사 알림"), QStringLiteral("2026-03-02 09:00:00")});
    });
    RegisterShellWindows();
    LoginSession session;
    MDIForm1 *main = session.logIn(QStringLiteral("kim"), password);
    ASSERT_NE(main, nullptr);
    // Gives -1 while no dashboard window is registered, so the wait below also covers its
    // creation.
    const auto dashboardRows = [] {
        auto *dashboard = qobject_cast<frmMaininformation *>(WindowRegistry::instance().find(kDashboardWindow));
        return dashboard ? dashboard->fpSpread[frmMaininformation::Panel::HeadNotice]->MaxRows() : -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboardRows() == 1; }));
    // Message boxes from the login are dropped, so the count after the reset sees only its own.
    boxes.clear();

    // Qt warnings are collected from here on, so the browser's start-up output before this point
    // is not counted.
    const QtWarningCatcher warnings;
    main->OnCommand(42885);
    window = qobject_cast<frmNotice *>(WindowRegistry::instance().find(kNoticeWindow));
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 1; }));
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window.isNull());

    main->OnCommand(MainCommandId::ScreenReset);
    // The reset shows exactly one message box, titled "메인화면 초기화".
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("메인화면 초기화"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dashboardRows() == 1; })) << "the new dashboard read its boards";
    EXPECT_TRUE(warnings.caught().isEmpty()) << warnings.text();
    // The rebuilt dashboard reuses the single "DbConnection" connection rather than adding one.
    EXPECT_EQ(QSqlDatabase::connectionNames().count(QStringLiteral("DbConnection")), 1);
    boxes.clear();
    session.logOut();
}

// Every NoticeWindow test runs once per engine from TestEngines, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, NoticeWindow, testing::ValuesIn(TestEngines()), EngineParamName);

TEST(NoticeWindowOffline, AnUnreachableDirectoryIsReportedOnce)
{
    // Clears database state left by earlier tests, and again at the end so this failure does not
    // leak into later ones.
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    // The directory uses SQLite with a catalog named NO_SUCH_DIRECTORY, which the test expects to
    // fail with the database error box.
    ws.writeFile(QStringLiteral("Install.ini"), "[Directory]\nDriver=QSQLITE\nCatalog=NO_SUCH_DIRECTORY\n");
    QPointer<frmNotice> window = new frmNotice;
    window->show();
    QApplication::processEvents();
    window->Form_Activate();
    // The failure is reported once across showing and a second activation.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_FALSE(window->fpSpread->isVisible());
    // The failed attempt still counts as activated, so activating the window again does not retry
    // the query.
    EXPECT_GE(window->activateCount(), 2); // raised: no further attempt
    delete window.data();
    ResetDbState();
}
} // namespace
