/*
 * Runs the hostile-input sweep over the five organisation windows once per test engine. Before the
 * sweep, one group and one channel are stored whose name and admin hold the probe's hostileName
 * and hostileAdmin values.
 */
#include "HostileProbe.h"
#include "OrganisationWindows.h"

#include <gtest/gtest.h>

namespace {

class HostileOrganisation : public HostileWindowsTest {
protected:
    void SetUp() override
    {
        HostileWindowsTest::SetUp();
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt, AdminID) VALUES ('H00001', ?, "
                            "'2024-01-01 00:00:00', ?)"),
             {hostileName, hostileAdmin});
        exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, HeadID, RegDt, AdminID) VALUES ('B000000001', ?, 'H00001', "
                            "'2024-01-01 00:00:00', ?)"),
             {hostileName, hostileAdmin});
    }
};

TEST_P(HostileOrganisation, EveryWindowTakesHostileInputLiterally)
{
    // sweep reports problems as text, so an empty string means no listed window reported one.
    EXPECT_EQ(sweep({kAgentHeadListName, kAgentListName, kAgentTreeName, kAgentHeadEditorName, kAgentEditorName}),
              "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileOrganisation, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
