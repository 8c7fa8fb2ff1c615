/*
 * Runs the shared hostile-input sweep over five office windows, once per database engine. Before
 * the sweep it seeds one schedule entry, one holiday and one board category, each carrying the
 * probe's hostile name. The test passes only when the sweep reports nothing other than the
 * category search's wildcard matches, which are expected because that search takes % and _ as
 * typed.
 */
#include "HostileProbe.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class HostileOffice : public HostileWindowsTest {
protected:
    void SetUp() override
    {
        HostileWindowsTest::SetUp();
        // The entry and the holiday are placed on today, so they fall in the month the schedule
        // window opens on.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        exec(QStringLiteral("INSERT INTO DaysMonth (MonthID, MonthDt, MonthTime, MLoop, SubJect, MContent, MonthType, "
                            "KnewType, RegDt, AdminID) VALUES ('M000000000001', ?, '10:00', '0', ?, ?, '0', '0', "
                            "'2024-01-01 00:00:00', ?)"),
             {today, hostileName, hostileName, hostileAdmin});
        exec(QStringLiteral("INSERT INTO Holiday (HolidayDt, HolidayNm) VALUES (?, ?)"), {today, hostileName});
        exec(QStringLiteral("INSERT INTO BBS_CATEGORY (SEQ, BBS_CODE, CATE_CODE, CATE_NAME) "
                            "VALUES (1, 'B0000001', 'C000000001', ?)"),
             {hostileName});
    }
};

TEST_P(HostileOffice, EveryWindowTakesHostileInputLiterally)
{
    // The category search takes the user's own wildcards: "%" and "_" find
    // what they match; a backslash is a plain character on both engines.
    QString findings = QString::fromStdString(
        sweep({QStringLiteral("frmMonthDays"), QStringLiteral("frmBoardCode"), QStringLiteral("dlgUpdateMonth"),
               QStringLiteral("dlgUpdateBoardCd"), QStringLiteral("dlgHoliday")}));
    // Only lines reporting that a % or _ search found rows are dropped. Any other finding stays in
    // the text and fails the comparison with "".
    findings.remove(QRegularExpression(QStringLiteral("frmBoardCode: search 0 / [%_]: found [^\\n]*\\n?")));
    EXPECT_EQ(findings.trimmed().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileOffice, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
