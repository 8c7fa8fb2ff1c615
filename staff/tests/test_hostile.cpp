/*
 * Runs two hostile-input sweeps over the staff windows. The first runs on every test engine and
 * covers the staff list, login history, staff editor and rights matrix. The second runs on its own
 * PostgreSQL server and covers seven master-data lists, with the server stopped under them.
 */
#include "HostileProbe.h"
#include "Organisation.h"
#include "OrganisationWindows.h"
#include "StaffWindows.h"

#include <gtest/gtest.h>

namespace {

using HostileStaff = HostileWindowsTest;

// The sweep returns its failures as text, so an empty string means every one of the four windows
// passed.
TEST_P(HostileStaff, EveryWindowTakesHostileInputLiterally)
{
    EXPECT_EQ(sweep({kStaffListName, kLoginHistoryName, kStaffEditorName, kRightsMatrixName}), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileStaff, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace

namespace {

// The lists of the office's master data, with the server stopped under them.
TEST(HostileStoppedServer, ListsShowOneBoxPerSearchAndWorkAgainAfterARestart)
{
    // The test needs a PostgreSQL cluster because it runs its own server.
    if (qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
        GTEST_SKIP() << "no PostgreSQL test cluster";
    ResetDbState();
    MsgBoxRecorder boxes;
    TestWorkstation ws;
    OwnPgServer server;
    ASSERT_TRUE(server.running());
    server.useAsBusinessDb();
    ClearCurrentUser();
    ClearUserRights();
    // The organisation windows may already be registered by an earlier test.
    if (!WindowRegistry::instance().isRegistered(kAgentHeadListName))
        RegisterOrganisationWindows();
    // Each problem the sweep finds is one line, so an empty join means no window failed.
    EXPECT_EQ(StoppedServerSweep({QStringLiteral("FrmCAR"), QStringLiteral("frmbasicCode"), kAgentHeadListName,
                                  kAgentListName, kStaffListName, kLoginHistoryName, QStringLiteral("frmBoardCode")},
                                 server, boxes)
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");
    // Windows are unloaded and pending deletes flushed before the state reset, so later tests
    // start clean.
    WindowRegistry::instance().unloadAll();
    FlushDeletes();
    ResetDbState();
}

} // namespace
