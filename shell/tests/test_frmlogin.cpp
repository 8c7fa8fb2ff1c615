/*
 * Tests the login window's start-up on each engine. Start-up reads the saved login from
 * ZerAvav.ini in the test workstation, looks the business number up in a directory database and
 * shows the version notice. The LoginStartup fixture builds a directory with one Customer row, and
 * setVersion lets a test set the latest version in AppVer. The tests call Form_Activate directly
 * to run start-up, then read startupState, lblStartup and BtnLogin. The tests outside the fixture
 * cover a corrupt directory file and a shown window's start-up and banner click.
 */
#include "AppVersion.h"
#include "DirectoryTest.h"
#include "FrmLogin.h"
#include "Ini.h"
#include "Paths.h"
#include "WebPage.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Expected notice text, compared exactly with the box shown.
const QString kNotice =
    QStringLiteral("버전확인 : 최신 버전이 아닙니다. 프로그램을 종료 하신후 수동 업데이트를 실시 하여 주십시오.!");

// A workstation whose directory (on one engine) knows one business.
class LoginStartup : public DirectoryDbTest {
protected:
    void SetUp() override
    {
        makeDirectory([](DbSession &s) {
            // The number is stored without dashes. The first test saves it with dashes and still
            // reaches Ready.
            s.exec(QStringLiteral("INSERT INTO Customer (OwnRegNo, DB_HOST, DB_NAME) VALUES ('1234567890', "
                                  "'localhost', 'BIZ')"));
        });
    }
    void setVersion(const QString &v)
    {
        // Every AppVer row is deleted first, so only one latest version exists for ServiceType
        // '19'. The version text is bound as a parameter.
        dir->run([&](DbSession &s) {
            s.exec(QStringLiteral("DELETE FROM AppVer"));
            s.exec(QStringLiteral("INSERT INTO AppVer (ServiceType, AppVersion) VALUES ('19', ?)"), {v});
        });
    }
    QString ini() const { return ws.file(QStringLiteral("ZerAvav.ini")); }
};

TEST_P(LoginStartup, RestoresSavedIdAndMakesTemp)
{
    // The saved LoginID has spaces around it. The form must show it trimmed, tick ChkLoginID and
    // move focus to the password.
    ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=123-45-67890\nLoginID= kim01 \n");
    FrmLogin form;
    form.Form_Activate();
    EXPECT_EQ(form.startupState(), FrmLogin::StartupState::Ready);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("DODAreru"));
    EXPECT_EQ(form.lblVersion->text(), QStringLiteral("Version : ") + VersionText());
    EXPECT_EQ(form.txtLoginID->text(), QStringLiteral("kim01"));
    EXPECT_TRUE(form.ChkLoginID->isChecked());
    EXPECT_EQ(form.focusWidget(), form.txtLoginPasswd);
    EXPECT_TRUE(QDir(ws.file(QStringLiteral("Temp"))).exists());
    // DbSettings takes DB_NAME from the customer row, but no connection may be left open after
    // start-up.
    EXPECT_EQ(DbSettings.DbName, QStringLiteral("BIZ"));
    EXPECT_FALSE(DbIsOpen());
    EXPECT_TRUE(form.BtnLogin->isEnabled());
    EXPECT_EQ(boxes.count(), 0u);
    // Later activations do nothing more.
    form.txtLoginID->clear();
    // The ID box was cleared first, so an empty box afterwards shows the saved ID was not restored
    // again, while activationCount counts both calls.
    form.Form_Activate();
    EXPECT_TRUE(form.txtLoginID->text().isEmpty());
    EXPECT_EQ(form.activationCount(), 2);
}

TEST_P(LoginStartup, WithoutSavedIdFocusGoesToId)
{
    ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");
    FrmLogin form;
    form.Form_Activate();
    EXPECT_EQ(form.startupState(), FrmLogin::StartupState::Ready);
    EXPECT_FALSE(form.ChkLoginID->isChecked());
    EXPECT_EQ(form.focusWidget(), form.txtLoginID);
}

TEST_P(LoginStartup, VersionNoticeComparesNumbers)
{
    ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");
    struct Case {
        QString latest;
        bool notice;
    };
    // next is one revision above the build, and older uses revision 9. older must raise the notice
    // only when the build's revision is below 9. With revision 10, the text "9" sorts after "10",
    // but 9 is the smaller number, so no notice is expected, which proves the comparison is
    // numeric.
    const QString next = VersionText(kVersionMajor, kVersionMinor, kVersionRevision + 1);
    const QString older = VersionText(kVersionMajor, kVersionMinor, 9);
    for (const Case &c : {Case{next, true}, Case{older, kVersionRevision < 9}, Case{VersionText(), false}}) {
        setVersion(c.latest);
        boxes.clear();
        // Cleared so that the previous case's latest version does not carry into this form.
        LatestAppVersion.clear();
        FrmLogin form;
        form.Form_Activate();
        ASSERT_EQ(boxes.count(), c.notice ? 1u : 0u) << c.latest.toStdString();
        if (c.notice) {
            EXPECT_EQ(boxes.last().text, kNotice);
            EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
            EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru"));
            EXPECT_EQ(form.startupState(), FrmLogin::StartupState::Ready); // login goes on
        }
    }
}

TEST_P(LoginStartup, StopsPlainlyWhenTheBusinessIsNotConfigured)
{
    struct Case {
        const char *ini; // nullptr: no file
        FrmLogin::StartupState state;
    };
    // No file, a blank number, and a number that looks like SQL. The last must be looked up as
    // literal text and not found.
    for (const Case &c : {Case{nullptr, FrmLogin::StartupState::NoIniFile},
                          Case{"[Login]\nOWNREGNO=   \n", FrmLogin::StartupState::NoRegNo},
                          Case{"[Login]\nOWNREGNO=' OR '1'='1\nLOGINID=kim\n", FrmLogin::StartupState::NotFound}}) {
        QFile::remove(ini());
        if (c.ini)
            ws.writeFile(QStringLiteral("ZerAvav.ini"), c.ini);
        // Reset so that a host set by an earlier case cannot make DbHost non-empty.
        DbSettings = DbSettingsData{};
        FrmLogin form;
        form.Form_Activate();
        EXPECT_EQ(form.startupState(), c.state);
        EXPECT_TRUE(form.lblStartup->isVisibleTo(&form));
        EXPECT_TRUE(form.lblStartup->text().contains(QStringLiteral("데이터베이스")));
        EXPECT_FALSE(form.BtnLogin->isEnabled());
        EXPECT_TRUE(form.txtLoginID->text().isEmpty()); // no ID restored
        EXPECT_TRUE(DbSettings.DbHost.isEmpty());
        EXPECT_FALSE(DbIsOpen());
        EXPECT_EQ(QFileInfo::exists(ini()), c.ini != nullptr); // never created
    }
    EXPECT_EQ(boxes.count(), 0u);
}

TEST(LoginStartupOffline, ABrokenDirectoryFileIsNamedOnceNotBlamedOnTheNumber)
{
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    ws.writeFile(QStringLiteral("ZerAvav.ini"), "[Login]\nOWNREGNO=1234567890\n");
    // Install.ini points the directory at a SQLite catalog. A 4096-byte file of 'x' then takes its
    // place, so the file is not a valid database.
    ws.writeFile(QStringLiteral("Install.ini"), "[Directory]\nDriver=QSQLITE\nCatalog=TARNCRM\n");
    QDir().mkpath(DataFolder());
    ws.writeFile(QStringLiteral("Data/TARNCRM.db"), QByteArray(4096, 'x'));
    FrmLogin form;
    form.Form_Activate();
    ASSERT_EQ(boxes.count(), 1u); // the retry of the same start-up is silent
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("TARNCRM.db"))) << boxes.last().text.toStdString();
    EXPECT_EQ(form.startupState(), FrmLogin::StartupState::NoDirectory);
    // The label must not carry the registration-number wording, because the failure comes from the
    // directory file and not from the number.
    EXPECT_FALSE(form.lblStartup->text().contains(QStringLiteral("사업자등록번호")));
    EXPECT_FALSE(form.BtnLogin->isEnabled());
    ResetDbState();
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginStartup, testing::ValuesIn(TestEngines()),
                         EngineParamName);

TEST(FrmLoginWindow, ShowingRunsStartupOnceAndBannerOpensHomePage)
{
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    QList<QUrl> opened;
    // The opener is replaced by a recorder, so the banner click records its URL and opens nothing.
    // The last line puts the default back.
    SetWebPageOpener([&](const QUrl &u) { opened << u; });
    FrmLogin form;
    form.show();
    // The short wait lets the start-up that showing triggers run on the event loop.
    QTest::qWait(20);
    EXPECT_EQ(form.startupState(), FrmLogin::StartupState::NoIniFile);
    EXPECT_GE(form.activationCount(), 1);
    // The ID box takes at most 20 characters, and the password box hides what is typed.
    EXPECT_EQ(form.txtLoginID->maxLength(), 20);
    EXPECT_EQ(form.txtLoginPasswd->echoMode(), QLineEdit::Password);
    QTest::mouseClick(form.PLBanner, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), QUrl(HomePageAddress()));
    SetWebPageOpener({});
}
} // namespace
