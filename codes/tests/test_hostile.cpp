/*
 * Seeds one CAR_MST row and the first BasicCode row with hostileName and hostileAdmin, then asks
 * sweep to open each listed code window and expects an empty report. The suite runs once for each
 * engine from TestEngines.
 */
#include "CodeWindows.h"
#include "HostileProbe.h"

#include <gtest/gtest.h>

namespace {

class HostileCodes : public HostileWindowsTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs before any exec here, and the windows are registered before sweep
        // looks them up by name.
        HostileWindowsTest::SetUp();
        RegisterCodeWindows();
        exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, CAR_STATUS, REG_DATE, REG_ADMIN) "
                            "VALUES ('Z9999', ?, '1', '2024-01-01 00:00:00', ?)"),
             {hostileName, hostileAdmin});
        // Only the row with the smallest BasicCd is overwritten, so exactly one code row carries
        // the values whatever codes are seeded.
        exec(QStringLiteral("UPDATE BasicCode SET Value1 = ?, Value2 = ?, RegAdminID = ? WHERE BasicCd = "
                            "(SELECT MIN(BasicCd) FROM BasicCode)"),
             {hostileName, hostileName, hostileAdmin});
    }
};

TEST_P(HostileCodes, EveryWindowTakesHostileInputLiterally)
{
    EXPECT_EQ(sweep({QStringLiteral("FrmCAR"), QStringLiteral("frmbasicCode"), QStringLiteral("dlgUpdateCAR"),
                     QStringLiteral("dlgUpdateBasicCode"), QStringLiteral("dlgUpdateBasicCd"),
                     QStringLiteral("dlgSerchCAR"), QStringLiteral("dlgBasicCode"), QStringLiteral("dlgSerchAgent"),
                     QStringLiteral("dlgSerchAdmin"), QStringLiteral("dlgBankCode"),
                     QStringLiteral("dlgSerchAddress")}),
              "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileCodes, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
