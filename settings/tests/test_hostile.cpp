/*
 * Runs the hostile-input sweep over the setup dialog on each test engine and expects an empty
 * report.
 */
#include "HostileProbe.h"

#include <gtest/gtest.h>

namespace {

using HostileSettings = HostileWindowsTest;

TEST_P(HostileSettings, EveryWindowTakesHostileInputLiterally)
{
    EXPECT_EQ(sweep({QStringLiteral("dlgSetup")}), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileSettings, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
