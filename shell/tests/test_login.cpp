/*
 * Tests FrmLogin's login path against a scratch business database on each engine. It covers
 * credential checks, refusal texts, the saved ID, login history, rights, the schedule reminder,
 * the master login and SQLite statistics preparation. The Login fixture clears the database and
 * user globals, seeds four staff rows with hashed passwords and one rights row, makes the scratch
 * database the business database and writes ZerAvav.ini before it builds the form. Results are
 * read from globals: LoggedInFlag becomes -1 on success, the Current* values name the user, and an
 * MDIForm1 instance exists. NewBusinessDb covers a first open that installs the schema, and
 * LoginBoxes covers the field length limits.
 */
#include "CurrentUser.h"
#include "FrmLogin.h"
#include "Ini.h"
#include "MDIForm1.h"
#include "Password.h"
#include "Rights.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {
// Expected refusal texts, compared exactly with the boxes shown.
const QString kWrongLogin = QStringLiteral("인증되지 않은 사용자 이거나 틀린 아이디 또는 비밀번호 입니다.!");
const QString kRetired = QStringLiteral("퇴사자는 프로그램을 사용하실수가 없습니다. 관리자에게 문의하시길 바랍니다.");
const QString kContactOnly = QStringLiteral(
    "담당자 권한 : 담당자 권한으로 등록된 직원은 프로그램을 사용하실수가 없습니다. 관리자에게 문의하시길 바랍니다.");

// A business with four staff members behind a prepared login window.
class Login : public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        // The globals are cleared before the database is built, so no user, rights or flag from an
        // earlier test carries over.
        ResetDbState();
        ClearCurrentUser();
        ClearUserRights();
        LoggedInFlag = 0;
        db = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("biz"), ScratchDb::Schema::Installed);
        db->run([](DbSession &s) {
            const QString insert = QStringLiteral(
                "INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, Approve, UseType, AgentID, RegDt) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, '2026-01-01 09:00:00')");
            // The four rows differ in Approve, UseType and AgentID. A000000001 is a plain staff
            // member. UseType 1 gives the retired refusal, Approve 2 gives the contact-only
            // refusal, and A000000004 has Approve 0, an AgentID and a password that is itself a
            // SQL-like string.
            s.exec(insert, {QStringLiteral("A000000001"), QStringLiteral("김직원"), QStringLiteral("kim01"),
                            HashPassword(QStringLiteral("pass1")), QStringLiteral("1"), QStringLiteral("0"), QVariant()});
            s.exec(insert, {QStringLiteral("A000000002"), QStringLiteral("퇴사자"), QStringLiteral("old02"),
                            HashPassword(QStringLiteral("pass2")), QStringLiteral("1"), QStringLiteral("1"), QVariant()});
            s.exec(insert, {QStringLiteral("A000000003"), QStringLiteral("담당자"), QStringLiteral("con03"),
                            HashPassword(QStringLiteral("pass3")), QStringLiteral("2"), QStringLiteral("0"), QVariant()});
            s.exec(insert, {QStringLiteral("A000000004"), QStringLiteral("박지점"), QStringLiteral("park04"),
                            HashPassword(QStringLiteral("' OR '1'='1")), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("000001")});
            // Rights for A000000001 on Z0001: IsDelete is '0' and the other flags are '1'. The
            // first test checks this.
            s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                                  "IsDelete, IsPrint, IsEtcService) VALUES ('A000000001', 'Z0001', '1', '1', '1', "
                                  "'1', '0', '1', '1')"));
        });
        db->useAsBusinessDb();
        ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");
        // The form is built last, so it sees the ini file and the business settings.
        form = std::make_unique<FrmLogin>();
    }
    void TearDown() override
    {
        // WA_DeleteOnClose is turned off before the delete, so the explicit delete is the only
        // one.
        if (auto *main = MDIForm1::instance(false)) {
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            delete main;
        }
        LoggedInFlag = -1; // the fixture's window closes without a logout row
        // Teardown releases the form, then the database, then the globals.
        form.reset();
        db.reset();
        ResetDbState();
        ClearCurrentUser();
        ClearUserRights();
    }

    // Sets both boxes directly, with no key events.
    void type(const QString &id, const QString &password)
    {
        form->txtLoginID->setText(id);
        form->txtLoginPasswd->setText(password);
    }
    // Counts LoginHistory rows of one LType, such as 'IN' or 'OUT'.
    int historyRows(const QString &kind)
    {
        int n = 0;
        db->run([&](DbSession &s) {
            n = s.scalar(QStringLiteral("SELECT count(*) FROM LoginHistory WHERE LType = ?"), {kind}).toInt();
        });
        return n;
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
    std::unique_ptr<FrmLogin> form;
};

TEST_P(Login, StaffMemberLogsInThroughTheWindow)
{
    form->ChkLoginID->setChecked(true);
    // The spaces around the ID must be trimmed. Return in the ID box only moves focus to the
    // password box.
    QTest::keyClicks(form->txtLoginID, QStringLiteral(" kim01 "));
    QTest::keyClick(form->txtLoginID, Qt::Key_Return);
    EXPECT_EQ(form->focusWidget(), form->txtLoginPasswd);
    QTest::keyClicks(form->txtLoginPasswd, QStringLiteral("pass1"));
    // Return in the password box logs in.
    QTest::keyClick(form->txtLoginPasswd, Qt::Key_Return);

    EXPECT_EQ(LoggedInFlag, -1);
    EXPECT_EQ(CurrentAdminId, QStringLiteral("A000000001"));
    EXPECT_EQ(CurrentAdminName, QStringLiteral("김직원"));
    // The level "1" comes from the row's Approve value.
    EXPECT_EQ(CurrentUserLevel, QStringLiteral("1"));
    EXPECT_TRUE(CurrentAgentId.isEmpty());
    const QString ini = ws.file(QStringLiteral("ZerAvav.ini"));
    // The ticked box saves the trimmed ID, and SID is written as the user level.
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), ini), QStringLiteral("kim01"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("SID"), ini), QStringLiteral("1"));
    EXPECT_EQ(historyRows(QStringLiteral("IN")), 1);
    EXPECT_EQ(historyRows(QStringLiteral("OUT")), 0);
    // Rights as the matrix says.
    EXPECT_TRUE(CanInsert(QStringLiteral("Z0001")));
    EXPECT_FALSE(CanDelete(QStringLiteral("Z0001")));
    // The single box is the rights notice, checked for two fragments of its text.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("기초코드")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("[삭제권한]")));
    ASSERT_NE(MDIForm1::instance(false), nullptr);
    EXPECT_TRUE(MDIForm1::instance(false)->isVisible());
    EXPECT_FALSE(form->isVisible());
    // The login must leave no database connection open.
    EXPECT_FALSE(DbIsOpen());
}

TEST_P(Login, RefusalsUseTheirTextsAndLeaveNobodyLoggedIn)
{
    struct Case {
        const char *name;
        QString id;
        QString password;
        QString text;
        MsgIcon icon;
    };
    const QString exclam = kWrongLogin;
    // SQL-like, percent and emoji input must each be taken literally and refused with the
    // wrong-login text. So must the built-in master ID with a wrong password.
    const std::vector<Case> cases{
        {"wrongPassword", QStringLiteral("kim01"), QStringLiteral("nope"), kWrongLogin, MsgIcon::Exclamation},
        {"unknownId", QStringLiteral("nobody"), QStringLiteral("pass1"), kWrongLogin, MsgIcon::Exclamation},
        {"retired", QStringLiteral("old02"), QStringLiteral("pass2"), kRetired, MsgIcon::Critical},
        {"contactOnly", QStringLiteral("con03"), QStringLiteral("pass3"), kContactOnly, MsgIcon::Critical},
        {"injectedId", QStringLiteral("' OR '1'='1"), QStringLiteral("x"), kWrongLogin, MsgIcon::Exclamation},
        {"injectedPassword", QStringLiteral("kim01"), QStringLiteral("' OR '1'='1"), kWrongLogin, MsgIcon::Exclamation},
        {"percent", QStringLiteral("%"), QStringLiteral("%"), kWrongLogin, MsgIcon::Exclamation},
        {"emoji", QStringLiteral("😀kim"), QStringLiteral("😀"), kWrongLogin, MsgIcon::Exclamation},
        {"masterIdWrongPassword", QStringLiteral("tavel"), QStringLiteral("guess"), kWrongLogin, MsgIcon::Exclamation},
    };
    for (const Case &c : cases) {
        boxes.clear();
        type(c.id, c.password);
        form->BtnLogin->click();
        // Each refusal shows exactly one box, empties both boxes and leaves no user and no open
        // connection.
        ASSERT_EQ(boxes.count(), 1u) << c.name;
        EXPECT_EQ(boxes.last().text, c.text) << c.name;
        EXPECT_EQ(boxes.last().icon, c.icon) << c.name;
        EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru")) << c.name;
        EXPECT_EQ(LoggedInFlag, 0) << c.name;
        EXPECT_TRUE(CurrentAdminId.isEmpty()) << c.name;
        EXPECT_TRUE(form->txtLoginID->text().isEmpty()) << c.name;
        EXPECT_TRUE(form->txtLoginPasswd->text().isEmpty()) << c.name;
        EXPECT_FALSE(DbIsOpen()) << c.name;
    }
    // No refusal may add an 'IN' history row or create the main window.
    EXPECT_EQ(historyRows(QStringLiteral("IN")), 0);
    EXPECT_EQ(MDIForm1::instance(false), nullptr);
}

TEST_P(Login, EmptyFieldsAskForThem)
{
    // An ID of spaces counts as empty. A password of spaces also counts as empty, and that
    // password check leaves the ID box as it was.
    type(QStringLiteral("  "), QStringLiteral("x"));
    form->BtnLogin->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("로그인아이디를 입력하여 주십시오.!"));
    EXPECT_EQ(form->focusWidget(), form->txtLoginID);
    type(QStringLiteral("kim01"), QStringLiteral("   "));
    form->BtnLogin->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("비밀번호를 입력하여 주십시오.!"));
    EXPECT_EQ(form->focusWidget(), form->txtLoginPasswd);
    EXPECT_EQ(form->txtLoginID->text(), QStringLiteral("kim01")); // nothing emptied
}

TEST_P(Login, UntickedSaveKeepsTheEarlierIdAndChannelUserLoadsHierarchy)
{
    // LOGINID is saved as "earlier" before the login. Because the box is unticked, the file must
    // still hold "earlier" afterwards.
    WriteIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), QStringLiteral("earlier"),
                  ws.file(QStringLiteral("ZerAvav.ini")));
    form->ChkLoginID->setChecked(false);
    // This password is the SQL-like string that was hashed in setup, so the login only works if it
    // is compared as literal text. Approve 0 gives level "0", and the login loads CurrentAgentId.
    type(QStringLiteral("park04"), QStringLiteral("' OR '1'='1"));
    form->BtnLogin->click();
    EXPECT_EQ(LoggedInFlag, -1);
    EXPECT_EQ(CurrentAgentId, QStringLiteral("000001"));
    EXPECT_EQ(CurrentUserLevel, QStringLiteral("0"));
    const QString ini = ws.file(QStringLiteral("ZerAvav.ini"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), ini), QStringLiteral("earlier"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("SID"), ini), QStringLiteral("0"));
}

TEST_P(Login, MasterLoginWritesNoHistoryAndHoldsEveryRight)
{
    // The built-in master login with spaces around the ID. It sets no admin ID, uses the name
    // "Master", grants even the unknown module Q9999 and writes no history row and no box.
    type(QStringLiteral(" tavel "), QStringLiteral("velu38157"));
    form->BtnLogin->click();
    EXPECT_EQ(LoggedInFlag, -1);
    EXPECT_TRUE(CurrentAdminId.isEmpty());
    EXPECT_EQ(CurrentAdminName, QStringLiteral("Master"));
    EXPECT_EQ(CurrentUserLevel, QStringLiteral("0"));
    EXPECT_TRUE(CanDelete(QStringLiteral("Q9999")));
    EXPECT_EQ(historyRows(QStringLiteral("IN")), 0);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(Login, ReminderListsSharedAndOwnUnconfirmedEntries)
{
    // The dates are computed at run time so that "today" matches the reminder's own date.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    db->run([&](DbSession &s) {
        const QString insert = QStringLiteral(
            "INSERT INTO DaysMonth (MonthID, MonthDt, MonthTime, MLoop, SubJect, MonthType, KnewType, AdminID, RegDt) "
            "VALUES (?, ?, ?, '0', ?, ?, ?, ?, '2026-01-01 00:00:00')");
        // Only M1 and M2 must be listed, in that order. M3 is another admin's personal entry, M4
        // has KnewType 1, and M5 is dated tomorrow.
        s.exec(insert, {QStringLiteral("M1"), QStringLiteral("2026-01-05"), QStringLiteral("10:00"),
                        QStringLiteral("전체회의"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("A000000009")});
        s.exec(insert, {QStringLiteral("M2"), today, QStringLiteral("09:30"), QStringLiteral("고객방문"),
                        QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("A000000001")});
        s.exec(insert, {QStringLiteral("M3"), today, QStringLiteral("08:00"), QStringLiteral("남의일정"),
                        QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("A000000009")});
        s.exec(insert, {QStringLiteral("M4"), today, QStringLiteral("08:00"), QStringLiteral("확인됨"),
                        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("A000000001")});
        s.exec(insert, {QStringLiteral("M5"), tomorrow, QStringLiteral("08:00"), QStringLiteral("내일"),
                        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("A000000001")});
    });
    type(QStringLiteral("kim01"), QStringLiteral("pass1"));
    form->BtnLogin->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("업무일정 알림!!!"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("총 2개의 확인되지 않은 일정이 있습니다.!!\r\n\r\n"
                             "1. (전체일정) → 일시 : [2026-01-05]  시간 : [10:00]  제목 : [전체회의]\r\n"
                             "2. (개인일정) → 일시 : [%1]  시간 : [09:30]  제목 : [고객방문]\r\n"
                             "\r\n※ 상단 [업무일정관리]에서 해당 일정을 확인하시길 바랍니다.!")
                  .arg(today));
    EXPECT_EQ(LoggedInFlag, -1);
}

TEST_P(Login, ClosingAtTheLoginWindowWritesOneLogoutRow)
{
    // A close before any login must write one 'OUT' row, with a null AdminID.
    LoggedInFlag = 0;
    form->close();
    EXPECT_EQ(historyRows(QStringLiteral("OUT")), 1);
    db->run([](DbSession &s) {
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM LoginHistory WHERE AdminID IS NULL")).toInt(), 1);
    });
}

TEST_P(Login, UnreachableDatabaseShowsItsBoxNotTheWrongLoginBox)
{
    // The database name "gone" cannot be opened. On PostgreSQL the host and port are also set to
    // port 1 on loopback, so the connection fails there as well.
    DbSettings.DbName = QStringLiteral("gone");
    DbSettings.DbHost = GetParam().driver == QLatin1String("QPSQL") ? QStringLiteral("127.0.0.1") : DbSettings.DbHost;
    DbSettings.DbPort = GetParam().driver == QLatin1String("QPSQL") ? QStringLiteral("1") : DbSettings.DbPort;
    type(QStringLiteral("kim01"), QStringLiteral("pass1"));
    form->BtnLogin->click();
    ASSERT_EQ(boxes.count(), 1u); // the retry of the same action shows nothing more
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_EQ(LoggedInFlag, 0);
    EXPECT_EQ(form->txtLoginID->text(), QStringLiteral("kim01")); // kept for another try
}

TEST_P(Login, TwoQueuedClicksLogInOnce)
{
    type(QStringLiteral("kim01"), QStringLiteral("pass1"));
    // A double click: the second click waits in the queue while the first works.
    QMetaObject::invokeMethod(form->BtnLogin, &QAbstractButton::click, Qt::QueuedConnection);
    QMetaObject::invokeMethod(form->BtnLogin, &QAbstractButton::click, Qt::QueuedConnection);
    // Two processEvents calls deliver both queued clicks. Only the first may log in, so there is
    // one 'IN' row and LoginCnt stays 1.
    QApplication::processEvents();
    QApplication::processEvents();
    // And Enter once more on the window that has done its work.
    QTest::keyClick(form->txtLoginPasswd, Qt::Key_Return);
    EXPECT_EQ(LoggedInFlag, -1);
    EXPECT_EQ(historyRows(QStringLiteral("IN")), 1);
    db->run([](DbSession &s) {
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT LoginCnt FROM Admin WHERE AdminID = 'A000000001'")).toInt(), 1);
    });
    ASSERT_NE(MDIForm1::instance(false), nullptr);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(Login, EnterOnADisabledLoginButtonDoesNothing)
{
    // Start-up failed (no ZerAvav.ini): the button is off, the master login too.
    QFile::remove(ws.file(QStringLiteral("ZerAvav.ini")));
    // Without ZerAvav.ini, start-up turns the button off. Return in the password box must not go
    // around it, for the master login or for staff, and must show no box.
    form->Form_Activate();
    ASSERT_FALSE(form->BtnLogin->isEnabled());
    for (const QString &id : {QStringLiteral("tavel"), QStringLiteral("kim01")}) {
        type(id, id == QLatin1String("tavel") ? QStringLiteral("velu38157") : QStringLiteral("pass1"));
        QTest::keyClick(form->txtLoginPasswd, Qt::Key_Return);
        EXPECT_EQ(LoggedInFlag, 0) << id.toStdString();
    }
    EXPECT_EQ(MDIForm1::instance(false), nullptr);
    EXPECT_EQ(historyRows(QStringLiteral("IN")), 0);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(Login, PasswordsKeepTheirSpaces)
{
    // Saved through the staff procedure, as the staff editor saves it.
    QVector<DbParam> params;
    // The columns are passed to sI_Admin, each as '@' plus its name, a VarChar input. Columns not
    // set below get a null QVariant.
    const QStringList columns{"AdminNm", "JuminNo",  "LoginID", "Passwd",   "Approve", "UseType",
                              "Buseo",   "Jikwi",    "TelNo",   "HPhoneNo", "ZipCode", "Address1",
                              "Address2", "MailAddr", "Remark",  "AgentID"};
    for (const QString &c : columns) {
        QVariant v;
        if (c == QLatin1String("AdminNm"))
            v = QStringLiteral("공백씨");
        else if (c == QLatin1String("LoginID"))
            v = QStringLiteral("space05");
        else if (c == QLatin1String("Passwd"))
            v = QStringLiteral("  velmorix  ");
        else if (c == QLatin1String("Approve"))
            v = QStringLiteral("1");
        else if (c == QLatin1String("UseType"))
            v = QStringLiteral("0");
        // DbParam takes the name, type, direction, size 0 and value.
        params << DbParam{QLatin1Char('@') + c, DbType::VarChar, ParamDir::Input, 0, v};
    }
    db->run([&](DbSession &s) {
        ProcArgs args(params);
        // The procedure runs inside a transaction that is committed before any login.
        DbTransaction tx(s);
        CallProcedure(s, QStringLiteral("sI_Admin"), args);
        tx.commit();
    });
    // A trimmed password, one space on each side, and leading spaces only are all refused. The
    // stored password keeps both pairs of spaces and is compared as typed.
    for (const QString &typed : {QStringLiteral("velmorix"), QStringLiteral(" velmorix "),
                                 QStringLiteral("  velmorix")}) {
        boxes.clear();
        type(QStringLiteral("space05"), typed);
        form->BtnLogin->click();
        ASSERT_EQ(boxes.count(), 1u) << typed.toStdString();
        EXPECT_EQ(boxes.last().text, kWrongLogin);
        EXPECT_EQ(LoggedInFlag, 0);
    }
    boxes.clear();
    type(QStringLiteral("space05"), QStringLiteral("  velmorix  "));
    form->BtnLogin->click();
    EXPECT_EQ(LoggedInFlag, -1);
    EXPECT_EQ(CurrentAdminName, QStringLiteral("공백씨"));
}

TEST_P(Login, AnEmptyMasterEntrySwitchesTheMasterLoginOff)
{
    // An empty LoginID or an empty PasswordHash in [Master] turns the master login off, so it gets
    // the wrong-login box.
    for (const char *ini : {"[Master]\nLoginID=\n", "[Master]\nPasswordHash=\n"}) {
        ws.writeFile(QStringLiteral("Install.ini"), ini);
        boxes.clear();
        type(QStringLiteral("tavel"), QStringLiteral("velu38157"));
        form->BtnLogin->click();
        ASSERT_EQ(boxes.count(), 1u) << ini;
        EXPECT_EQ(boxes.last().text, kWrongLogin);
        EXPECT_EQ(LoggedInFlag, 0) << ini;
    }
    // Another section leaves the built-in login as it was.
    ws.writeFile(QStringLiteral("Install.ini"), "[Other]\nKey=1\n");
    type(QStringLiteral("tavel"), QStringLiteral("velu38157"));
    form->BtnLogin->click();
    EXPECT_EQ(LoggedInFlag, -1);
}

// A catalog that grew much since its planner statistics is analysed at the
// first login: meanwhile the form says so, painted before the analysis
// starts, and stops saying so once it is done.
TEST_P(Login, SaysTheDatabaseIsBeingPreparedWhileItIsAnalysed)
{
    if (GetParam().driver == QLatin1String("QPSQL"))
        GTEST_SKIP() << "the server gathers its own statistics";
    // True once sqlite_stat1 has an Admin row whose stat starts with a number above 1000. CAST
    // takes the leading integer of the stat text, which in SQLite is the table's row count.
    const auto analysed = [this] {
        bool any = false;
        db->run([&](DbSession &s) {
            any = s.scalar(QStringLiteral("SELECT count(*) FROM sqlite_stat1 WHERE tbl = 'Admin' AND CAST(stat AS INTEGER) > 1000")).toInt() > 0;
        });
        return any;
    };
    db->run([](DbSession &s) {
        // ANALYZE records statistics for the four seeded rows. The 3000 rows added next make those
        // statistics stale, which the following assert confirms.
        s.exec(QStringLiteral("ANALYZE"));
        // The recursive CTE counts i from 1 to 3000, giving AdminIDs B1 to B3000 and 3004 Admin
        // rows in all.
        s.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                              "INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, Approve, UseType, RegDt) "
                              "SELECT 'B' || i, '직원', 'staff' || i, '-', '1', '0', '2026-01-01 09:00:00' FROM n"));
    });
    ASSERT_FALSE(analysed());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Shown, the form runs its start-up, which finds no directory here: the
    // business is then set as a directory would set it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->startupState() != FrmLogin::StartupState::NotRun; }));
    // The test undoes the failed start-up: it sets the business database, hides the start-up label
    // and enables the button.
    db->useAsBusinessDb();
    form->lblStartup->hide();
    form->BtnLogin->setEnabled(true);
    boxes.clear();
    // Counts paint events on lblPreparing. Returning false lets every event through.
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            count += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } paints;
    form->lblPreparing->installEventFilter(&paints);

    // Each default is the opposite of the expected value, so a hook that is never called fails the
    // checks.
    struct Seen {
        int told = 0;
        bool shown = false;
        bool painted = false;
        bool analysedBefore = true;
        bool shownAfter = true;
        QString text;
    } seen;
    // The form's own hook is kept and called first, so the label is updated before the test
    // records what it shows.
    const std::function<void(bool)> formsHook = DbPreparingHook();
    ASSERT_TRUE(formsHook);
    SetDbPreparingHook([&](bool preparing) {
        formsHook(preparing);
        if (preparing) {
            ++seen.told;
            seen.shown = form->lblPreparing->isVisible();
            seen.text = form->lblPreparing->text();
            seen.painted = paints.count > 0;
            // analysedBefore false, together with painted true, shows that the label was painted
            // before the analysis ran.
            seen.analysedBefore = analysed();
        } else {
            seen.shownAfter = form->lblPreparing->isVisible();
        }
    });
    type(QStringLiteral("kim01"), QStringLiteral("pass1"));
    form->BtnLogin->click();

    EXPECT_EQ(LoggedInFlag, -1);
    EXPECT_EQ(seen.told, 1);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.painted);
    EXPECT_EQ(seen.text, QStringLiteral("데이터베이스를 준비하고 있습니다..."));
    EXPECT_FALSE(seen.analysedBefore);
    EXPECT_FALSE(seen.shownAfter);
    EXPECT_TRUE(analysed());
    // The filter is removed before paints goes out of scope.
    form->lblPreparing->removeEventFilter(&paints);
}

INSTANTIATE_TEST_SUITE_P(Engines, Login, testing::ValuesIn(TestEngines()),
                         EngineParamName);

// A new server database: no table until the program first opens it.
class NewBusinessDb : public testing::TestWithParam<TestEngine> {};

TEST_P(NewBusinessDb, IsInstalledOnFirstOpenAndItsNewStaffLogsIn)
{
    ResetDbState();
    ClearCurrentUser();
    ClearUserRights();
    LoggedInFlag = 0;
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    // Without Schema::Installed the database has no tables. DbOpen must install the schema and
    // seed AdminModule.
    auto db = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("fresh"));
    db->useAsBusinessDb();
    ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");

    // The staff editor's save: sI_Admin with its named parameters.
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) FROM AdminModule")));
    EXPECT_GT(DbRecordset.Value(0).toInt(), 0) << "seeded screen codes";
    DbCommand.Clear();
    DbCommand.CommandText = QStringLiteral("sI_Admin");
    for (const char *column : {"AdminNm", "JuminNo", "LoginID", "Passwd", "Approve", "UseType", "Buseo", "Jikwi",
                               "TelNo", "HPhoneNo", "ZipCode", "Address1", "Address2", "MailAddr", "Remark",
                               "AgentID"}) {
        const QString name = QString::fromLatin1(column);
        const QString value = name == QLatin1String("AdminNm")  ? QStringLiteral("새직원")
                              : name == QLatin1String("LoginID") ? QStringLiteral("new01")
                              : name == QLatin1String("Passwd")  ? QStringLiteral("secret9")
                              : name == QLatin1String("Approve") ? QStringLiteral("1")
                              : name == QLatin1String("UseType") ? QStringLiteral("0")
                                                                 : QString();
        DbCommand.Append(QLatin1Char('@') + name, DbType::VarChar, value);
    }
    // @AdminID is an output parameter of size 10 that receives the new staff ID.
    DbCommand.Append(QStringLiteral("@AdminID"), DbType::VarChar, ParamDir::Output, 10, QVariant());
    ASSERT_TRUE(DbCommand.Execute());
    // The connection is closed before the login, so FrmLogin opens the database itself.
    DbClose();

    {
        FrmLogin form;
        form.txtLoginID->setText(QStringLiteral("new01"));
        form.txtLoginPasswd->setText(QStringLiteral("secret9"));
        form.BtnLogin->click();
        EXPECT_EQ(LoggedInFlag, -1);
        EXPECT_EQ(CurrentAdminName, QStringLiteral("새직원"));
        // No box may carry the database error title.
        for (const MsgBoxCall &c : boxes.calls())
            EXPECT_NE(c.title, kDbErrorTitle) << c.text.toStdString();
        // Deletes the main window with WA_DeleteOnClose off, as TearDown does.
        if (auto *main = MDIForm1::instance(false)) {
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            delete main;
        }
    }
    db.reset();
    ResetDbState();
    ClearCurrentUser();
    ClearUserRights();
}

INSTANTIATE_TEST_SUITE_P(Engines, NewBusinessDb, testing::ValuesIn(TestEngines()), EngineParamName);

// Types text as key presses (QTest only knows Latin-1 keys).
void typeText(QWidget *w, const QString &text)
{
    // Each QChar goes out as a KeyPress that carries only text, with Qt::Key_unknown as its key.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

TEST(LoginBoxes, TwentyFirstByteIsRemoved)
{
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    FrmLogin form;
    form.show();
    form.txtLoginID->setFocus();
    // The two-byte count in the comment means the limit is 20 bytes, not 20 characters, so the
    // following 'a' must be dropped.
    typeText(form.txtLoginID, QStringLiteral("가나다라마바사아자차")); // 20 bytes
    typeText(form.txtLoginID, QStringLiteral("a"));
    EXPECT_EQ(form.txtLoginID->text(), QStringLiteral("가나다라마바사아자차"));
    // In the password box, 21 ASCII characters are typed and only the first 20 are kept.
    QTest::keyClicks(form.txtLoginPasswd, QStringLiteral("12345678901234567890X"));
    EXPECT_EQ(form.txtLoginPasswd->text(), QStringLiteral("12345678901234567890"));
    // Set to -1 so that destroying the form writes no logout row.
    LoggedInFlag = -1;
}
} // namespace
