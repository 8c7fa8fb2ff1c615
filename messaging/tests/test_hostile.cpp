/*
 * Seeds category 2 and template 1 with the fixture's hostile text as name, title and body, then
 * sweeps the four mail windows over that data. The sweep returns its findings as text, so an empty
 * string means every window passed.
 */
#include "HostileProbe.h"

#include <gtest/gtest.h>

namespace {

class HostileMessaging : public HostileWindowsTest {
protected:
    void SetUp() override
    {
        HostileWindowsTest::SetUp();
        exec(QStringLiteral("INSERT INTO MailGroupMst (GroupCd, GroupNm) VALUES (2, ?)"), {hostileName});
        exec(QStringLiteral("INSERT INTO MailGroupSub (GSubCd, GroupCd, GSubNm, GBody) VALUES (1, 2, ?, ?)"),
             {hostileName, hostileName});
    }
};

TEST_P(HostileMessaging, EveryWindowTakesHostileInputLiterally)
{
    // A template's body is free text of any length.
    EXPECT_EQ(sweep({QStringLiteral("E_Mail_Send"), QStringLiteral("E_Mail_GroupSelect"),
                     QStringLiteral("E_Mail_GroupMst"), QStringLiteral("E_Mail_GroupSub")},
                    {QStringLiteral("QPlainTextEdit")}),
              "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileMessaging, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
