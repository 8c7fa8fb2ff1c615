/*
 * Runs the shared hostile-input sweep over the shell's windows on each engine. Setup registers the
 * shell windows and adds one Notice post for each board type from 0 to 3, with hostileName as the
 * subject. sweep gets three window names, and an empty result is expected.
 */
#include "HostileProbe.h"
#include "ShellWindows.h"

#include <gtest/gtest.h>

namespace {

class HostileShell : public HostileWindowsTest {
protected:
    void SetUp() override
    {
        HostileWindowsTest::SetUp();
        RegisterShellWindows();
        for (int board = 0; board < 4; ++board)
            exec(QStringLiteral("INSERT INTO Notice (BoardType, PostNo, Subject, RegDt) "
                                "VALUES (?, 1, ?, '2024-01-01 00:00:00')"),
                 {QString::number(board), hostileName});
    }
};

TEST_P(HostileShell, EveryWindowTakesHostileInputLiterally)
{
    EXPECT_EQ(sweep({QStringLiteral("frmMaininformation"), QStringLiteral("MDIDialogBar"),
                     QStringLiteral("MDIProperties")}),
              "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileShell, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
