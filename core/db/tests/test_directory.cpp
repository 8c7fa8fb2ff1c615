/*
 * Checks how the directory code compares and formats application versions, and how it looks up a
 * customer's database settings. The lookup tests run once per test engine. SetUp fills the
 * directory's Customer and AppVer tables. Each test stores a registration number in the
 * workstation ini, opens the directory database, loads the settings and closes it, then checks the
 * globals that were filled and how many message boxes were recorded. The last test checks the
 * directory target's built-in values and an Install.ini override.
 */
#include "AppVersion.h"
#include "DirectoryTest.h"
#include "Ini.h"

#include <gtest/gtest.h>

namespace {
struct VersionCase {
    const char *name;
    const char *latest;
    bool newer;
};

class VersionNotice : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionNotice, ComparesFieldsAsNumbers)
{
    EXPECT_EQ(IsNewerVersion(QString::fromLatin1(GetParam().latest), 1, 0, 19), GetParam().newer);
}

// Empty, non-numeric and five-field text all count as not newer, while blanks around a valid
// version are ignored. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Directory, VersionNotice,
    testing::Values(VersionCase{"nextRevision", "1.0.0.20", true}, VersionCase{"paddedRevision", "1.0.0.020", true},
                    VersionCase{"same", "1.0.0.19", false}, VersionCase{"samePadded", "1.0.0.019", false},
                    VersionCase{"olderNineIsNotNewer", "1.0.0.9", false}, VersionCase{"newerMinor", "1.1.0.0", true},
                    VersionCase{"newerMajor", "2.0.0.1", true}, VersionCase{"empty", "", false},
                    VersionCase{"garbage", "abc", false}, VersionCase{"tooManyFields", "1.0.0.0.25", false},
                    VersionCase{"blanks", " 1.0.0.25 ", true}),
    [](const testing::TestParamInfo<VersionCase> &i) { return std::string(i.param.name); });

TEST(Directory, VersionTextHasNoLeadingZeros)
{
    EXPECT_EQ(VersionText(1, 0, 19), QStringLiteral("1.0.0.19"));
    EXPECT_EQ(VersionText(1, 0, 5), QStringLiteral("1.0.0.5"));
}

class DirectoryLookup : public DirectoryDbTest {
protected:
    void SetUp() override
    {
        // Row one stores the bare digits, a host with blanks around it and a null port. Row two
        // stores the dashed form as text. AppVer holds service types 19 and 20, and the tests
        // expect the value of type 19.
        makeDirectory(
            [](DbSession &s) {
                const QString insert = QStringLiteral("INSERT INTO Customer (OwnRegNo, DB_HOST, DB_NAME, DB_PORT, "
                                                      "DB_USER, DB_PASS) VALUES (?, ?, ?, ?, ?, ?)");
                s.exec(insert, {QStringLiteral("1234567890"), QStringLiteral("  db.example  "), QStringLiteral("BIZ1"),
                                QVariant(), QStringLiteral("sa"), QStringLiteral("pw")});
                s.exec(insert, {QStringLiteral("123-45-67890"), QStringLiteral("second"), QStringLiteral("BIZ2"),
                                QStringLiteral("1433"), QStringLiteral("sa"), QStringLiteral("pw")});
                s.exec(QStringLiteral("INSERT INTO AppVer (ServiceType, AppVersion) VALUES ('19', '1.0.0.20'), "
                                      "('20', '9.9.9.9')"));
            });
    }

    void setRegNo(const QString &regNo)
    {
        // The lookup reads the registration number from OWNREGNO under [Login] in the
        // workstation's ZerAvav.ini.
        WriteIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), regNo, ws.file(QStringLiteral("ZerAvav.ini")));
    }
};

TEST_P(DirectoryLookup, DashesAndBlanksFindTheFirstRow)
{
    // Blanks are trimmed and dashes dropped, giving 1234567890, so the match is row one and not
    // row two, whose stored text equals the dashed input.
    setRegNo(QStringLiteral("  123-45-67890 "));
    ASSERT_TRUE(OpenDirectoryDb());
    EXPECT_TRUE(LoadCustomerDbSettings());
    DbClose();
    EXPECT_EQ(OwnerRegNo, QStringLiteral("1234567890"));
    // The host comes back trimmed, and the null DB_PORT comes back as a null string.
    EXPECT_EQ(DbSettings.DbHost, QStringLiteral("db.example"));
    EXPECT_EQ(DbSettings.DbName, QStringLiteral("BIZ1"));
    EXPECT_EQ(DbSettings.DbPort, QString()); // Null port
    EXPECT_EQ(DbSettings.DbUser, QStringLiteral("sa"));
    EXPECT_EQ(DbSettings.DbPassword, QStringLiteral("pw"));
    EXPECT_EQ(LatestAppVersion, QStringLiteral("1.0.0.20"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(DirectoryLookup, UnknownOrHostileNumberFindsNothingButReadsVersion)
{
    // Input containing quotes must be matched as a plain value: none of these finds a row, and the
    // count of 2 afterwards shows the DROP text never ran. The version is read even when no
    // customer is found.
    for (const QString &regNo : {QStringLiteral("999-99-99999"), QStringLiteral("' OR '1'='1"),
                                 QStringLiteral("1'; DROP TABLE Customer; --")}) {
        // The globals are reset on each pass so that values left from the previous number cannot
        // satisfy the checks.
        DbSettings = DbSettingsData{};
        LatestAppVersion.clear();
        setRegNo(regNo);
        ASSERT_TRUE(OpenDirectoryDb());
        EXPECT_FALSE(LoadCustomerDbSettings()) << regNo.toStdString();
        DbClose();
        EXPECT_TRUE(DbSettings.DbHost.isEmpty());
        EXPECT_EQ(LatestAppVersion, QStringLiteral("1.0.0.20"));
    }
    dir->run([](DbSession &s) { EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM Customer")).toInt(), 2); });
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(DirectoryLookup, UnreachableDirectoryIsReportedOnceAndFindsNothing)
{
    // Port 1 on the local host, or a missing SQLite catalog, makes the open fail. The second
    // OpenDirectoryDb repeats the same failing action.
    if (GetParam().driver == QLatin1String("QPSQL"))
        ws.writeFile(QStringLiteral("Install.ini"), "[Directory]\nDriver=QPSQL\nHost=127.0.0.1\nPort=1\n");
    else
        ws.writeFile(QStringLiteral("Install.ini"), "[Directory]\nDriver=QSQLITE\nCatalog=Missing\n");
    setRegNo(QStringLiteral("1234567890"));
    if (!OpenDirectoryDb())
        OpenDirectoryDb();
    EXPECT_FALSE(LoadCustomerDbSettings());
    DbClose();
    EXPECT_EQ(boxes.count(), 1u); // the retry of the same action is silent; none from the lookup
    EXPECT_TRUE(DbSettings.DbHost.isEmpty());
    // No version is read when the directory could not be opened.
    EXPECT_TRUE(LatestAppVersion.isEmpty());
}

TEST_P(DirectoryLookup, ARowWithoutAnExpectedColumnIsReportedNotFatal)
{
    // Customer is rebuilt without DB_PORT, DB_USER and DB_PASS. The single box names only DB_PORT,
    // and the connection ends closed.
    dir->run([](DbSession &s) {
        s.exec(QStringLiteral("DROP TABLE Customer"));
        s.exec(QStringLiteral("CREATE TABLE Customer (OwnRegNo VARCHAR(20), DB_HOST VARCHAR(50), DB_NAME VARCHAR(50))"));
        s.exec(QStringLiteral("INSERT INTO Customer (OwnRegNo, DB_HOST, DB_NAME) VALUES ('1234567890', 'h', 'BIZ1')"));
    });
    setRegNo(QStringLiteral("1234567890"));
    ASSERT_TRUE(OpenDirectoryDb());
    EXPECT_FALSE(LoadCustomerDbSettings());
    DbClose();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_EQ(boxes.last().text, QStringLiteral("☞ : ") + DbText::NoField.arg(QStringLiteral("DB_PORT")));
    EXPECT_TRUE(DbSettings.DbHost.isEmpty());
    EXPECT_FALSE(DbIsOpen());
}

// Each lookup test runs once for every engine that TestEngines lists, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, DirectoryLookup, testing::ValuesIn(TestEngines()),
                         EngineParamName);

TEST(Directory, BuiltInValuesAreTheDefaultsOfTheSetting)
{
    TestWorkstation ws;
    const DbTarget t = DirectoryDbTarget();
    EXPECT_EQ(t.user, QStringLiteral("TARNWELL_Master"));
    EXPECT_EQ(t.catalog, QStringLiteral("TARNCRM"));
    EXPECT_EQ(t.port, QStringLiteral("9733"));
    // A lower-case section and key still override the built-in user, so these names match
    // regardless of case.
    ws.writeFile(QStringLiteral("Install.ini"), "[directory]\nuser=other\n");
    EXPECT_EQ(DirectoryDbTarget().user, QStringLiteral("other"));
}
} // namespace
