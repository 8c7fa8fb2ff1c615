/*
 * Tests the schema installer on every test engine and the demo workstation setup. A schema is
 * registered under a number and component name as SQL text split by "-- version N" lines;
 * installing runs the due steps on a ScratchDb, and InstalledSchemaVersion reads back the version
 * stored per component. Each test unregisters its schema so later tests do not install it.
 */
#include "DbSchema.h"
#include "Demo.h"
#include "Directory.h"
#include "Ini.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Two version blocks. After both have run, the component stands at version 2. The test expects
// {AUTOID} to give the Gadget rows generated ids 1 and 2.
const char *const kStepsV2 = R"(
-- version 1
CREATE TABLE Widget (ID VARCHAR(10) NOT NULL PRIMARY KEY, Seq INTEGER);
INSERT INTO Widget (ID, Seq) VALUES ('w1', 1);
-- version 2
CREATE TABLE Gadget (ID {AUTOID}, Name VARCHAR(20));
CREATE INDEX IX_Gadget_Name ON Gadget (Name);
)";

class SchemaInstaller : public testing::TestWithParam<TestEngine> {};

TEST_P(SchemaInstaller, AppliesStepsOnceInOrder)
{
    TestWorkstation ws;
    ScratchDb db(GetParam());
    RegisterSchema(900, QStringLiteral("test-widgets"), kStepsV2);
    db.installSchema();
    db.installSchema(); // a second run finds nothing to do
    db.run([](DbSession &s) {
        EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("test-widgets")), 2);
        // The core component is installed beside the registered one and is also expected at
        // version 2.
        EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("core")), 2);
        // A count of 1 shows that the version 1 insert ran only once across the two installs.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM Widget")).toInt(), 1);
        s.exec(QStringLiteral("INSERT INTO Gadget (Name) VALUES ('a'), ('b')"));
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT max(ID) FROM Gadget")).toInt(), 2);
    });
    UnregisterSchema(QStringLiteral("test-widgets"));
}

// The second statement names a table that does not exist, so the version 1 step fails after its
// CREATE has already run.
TEST_P(SchemaInstaller, FailedStepLeavesNothingBehind)
{
    TestWorkstation ws;
    ScratchDb db(GetParam());
    RegisterSchema(901, QStringLiteral("test-broken"), R"(
-- version 1
CREATE TABLE Broken (ID INTEGER);
INSERT INTO NoSuchTable VALUES (1);
)");
    EXPECT_THROW(db.installSchema(), DbException);
    UnregisterSchema(QStringLiteral("test-broken"));
    db.run([](DbSession &s) {
        // A version of 0 and a missing Broken table mean the failed step's CREATE was not kept
        // either.
        EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("test-broken")), 0);
        EXPECT_THROW(s.query(QStringLiteral("SELECT * FROM Broken")), DbException);
    });
}

// One instance of the suite per engine from TestEngines, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SchemaInstaller, testing::ValuesIn(TestEngines()),
                         EngineParamName);

TEST(DemoWorkstation, PreparedOnceAndFoundByTheLookup)
{
    // Shared database state is reset at the start and at the end, so this test neither sees nor
    // leaves an open connection or settings.
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    ASSERT_EQ(PrepareDemoWorkstation(), QString());
    const QString ini = ProgramPath(QStringLiteral("ZerAvav.ini"));
    WriteIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), QStringLiteral("kept"), ini);
    // A second preparation must find the workstation ready and leave the value written into the
    // ini file in place.
    ASSERT_EQ(PrepareDemoWorkstation(), QString()); // already there: untouched
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), ini), QStringLiteral("kept"));

    ASSERT_TRUE(OpenDirectoryDb());
    ASSERT_TRUE(LoadCustomerDbSettings());
    DbClose();
    // Loading the customer settings points DbSettings at the demo catalog.
    EXPECT_EQ(DbSettings.DbName, kDemoCatalog);
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT Version FROM SchemaVersion WHERE Component = 'core'")));
    EXPECT_EQ(DbRecordset.RecordCount(), 1);
    DbClose();
    // The whole sequence is expected to run without showing a single message box.
    EXPECT_EQ(boxes.count(), 0u);
    ResetDbState();
}
} // namespace
