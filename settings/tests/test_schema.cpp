/*
 * Checks the Setup table's shape on each test engine: a fresh table is empty, and it accepts one
 * row in which every settings-dialog column is filled to its limit and reads each value back
 * unchanged. fullDialogRow builds that row from four tables of column names. The test then inserts
 * it with one placeholder per column, so the values travel as bound parameters. The field count
 * read back also pins the table to exactly four columns beyond the dialog's.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {
using Row = std::vector<std::pair<QString, QVariant>>;

// Column name with the character count its text box allows; the test fills each value to exactly
// this length.
struct Limit {
    const char *column;
    int length;
};

// Text boxes of the settings dialog with their limits.
const Limit kTexts[] = {
    {"OwnRegNo", 12},   {"CompanyNm", 40},  {"RepreNm", 30},   {"CorpRegNo", 14},   {"JuminNo", 14},
    {"Zipcode", 7},     {"Address1", 80},   {"Address2", 80},  {"Uptae", 40},       {"JongMok", 40},
    {"TelNo", 15},      {"FaxNo", 15},      {"Homepage", 80},  {"Remark", 80},      {"BankNm1", 40},
    {"Despoiter1", 40}, {"AccountNo1", 30}, {"BankNm2", 40},   {"Despoiter2", 40},  {"AccountNo2", 30},
    {"RFTP_HOST", 30},  {"RFTP_USER", 30},  {"RFTP_PASS", 30}, {"RFTP_PASSIVE", 1}, {"AutoOrderNo", 1},
    {"T_Domain", 100},  {"T_ID", 50},       {"T_PWD", 50},     {"T_KEY", 100},      {"T_man", 50},
    {"T_Tel", 15},      {"T_Email", 80},    {"RentAmt", 20},   {"TopBarcode", 1},   {"TAX_RATE", 200},
    {"RegDt", 19},
};
// Numbered column groups: prefix GoodEtc with count 12 gives GoodEtc1 through GoodEtc12, each
// filled to 20 characters.
const struct {
    const char *prefix;
    int count;
    int length;
} kFamilies[] = {{"GoodEtc", 12, 20}, {"SMS_Auto", 8, 1}, {"SMS_Msg", 8, 160}};
// List positions travel as quoted text, -1 when nothing is chosen.
const char *const kPositions[]
    = {"StpType1", "StpType2", "StpType3", "StpType7", "StpType8", "StpType9", "StpType10", "ProgramType"};
// Values the dialog writes bare.
const struct {
    const char *column;
    int value;
} kNumbers[] = {{"UsePoint", 1500}, {"StpType4", 3},      {"StpType5", 10},  {"StpType6", 4}, {"AmtUp", 4},
                {"RFTP_PORT", 21},  {"AutoOrderLen", 20}, {"OverRate", 100}, {"OrderView", 2}};

// The first save of a settings dialog whose text boxes are filled up to their limits.
Row fullDialogRow()
{
    Row row;
    for (const Limit &t : kTexts)
        row.emplace_back(QString::fromLatin1(t.column), QString(t.length, QLatin1Char('7')));
    // SMS_Auto and SMS_Msg stop at 8, which is why SMS_Auto9 and SMS_Msg9 stay NULL in the test
    // below.
    for (const auto &f : kFamilies)
        for (int i = 1; i <= f.count; ++i)
            row.emplace_back(QString::fromLatin1(f.prefix) + QString::number(i), QString(f.length, QLatin1Char('7')));
    for (const char *position : kPositions)
        row.emplace_back(QString::fromLatin1(position), QStringLiteral("-1"));
    // Numbers stay ints in the QVariant, yet the test reads them back as text, e.g. 1500 as
    // "1500".
    for (const auto &n : kNumbers)
        row.emplace_back(QString::fromLatin1(n.column), n.value);
    return row;
}

class SetupTable : public BusinessDbTest {
protected:
    void SetUp() override
    {
        // The base setup must run first, and the ASSERT stops the test before its body if the
        // database cannot be opened.
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
    }
};

TEST_P(SetupTable, StartsEmptyAndHoldsAFullDialogRow)
{
    const Row row = fullDialogRow();
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // The first save of the settings dialog is the one that inserts.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT COUNT(*) nCount FROM Setup")).toInt(), 0);

        QStringList columns;
        QStringList marks;
        QVariantList values;
        // Names, marks and values are appended in the same order, so the N-th ? binds the N-th
        // value.
        for (const auto &[column, value] : row) {
            columns << column;
            marks << QStringLiteral("?");
            values << value;
        }
        s.exec(QStringLiteral("INSERT INTO Setup (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')), values);

        const Recordset stored = s.query(QStringLiteral("SELECT * FROM Setup"));
        ASSERT_EQ(stored.RecordCount(), 1);
        // Every value is compared as text, so the quoted -1 positions and the bare numbers must
        // both round-trip to the same string.
        for (const auto &[column, value] : row)
            EXPECT_EQ(stored.Text(column), value.toString()) << column.toStdString();
        // Besides the dialog's columns, four that its first save leaves alone.
        EXPECT_EQ(stored.FieldCount(), int(row.size()) + 4);
        // 36 texts, 28 family columns, 8 positions and 9 numbers make 81 dialog columns, hence 85
        // fields; StpType0 reads 0 without being inserted, while the other three stay NULL.
        EXPECT_EQ(stored.Text(QStringLiteral("StpType0")), QStringLiteral("0"));
        EXPECT_TRUE(stored.IsNull(QStringLiteral("SMS_Auto9")));
        EXPECT_TRUE(stored.IsNull(QStringLiteral("SMS_Msg9")));
        EXPECT_TRUE(stored.IsNull(QStringLiteral("UpdateDt")));
    }));
}

// Runs every SetupTable test once per engine returned by TestEngines, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, SetupTable, testing::ValuesIn(TestEngines()),
                         EngineParamName);
} // namespace
