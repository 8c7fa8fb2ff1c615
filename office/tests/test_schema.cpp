/*
 * Checks the DaysMonth table definition directly with SQL, on each engine, without the procedures.
 * kColumns fixes the columns, and their order, that addEntry binds values to. The first test
 * checks that stored values read back unchanged, and the second that the key and the required
 * columns refuse bad rows with an integrity error.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Value lists passed to addEntry must follow this order. UptAdminID and UpdateDt are left out, so
// inserted rows leave them unset.
const QStringList kColumns {QStringLiteral("MonthID"),   QStringLiteral("MonthDt"),  QStringLiteral("MonthTime"),
                            QStringLiteral("MLoop"),     QStringLiteral("EMonthDt"), QStringLiteral("MstMonthID"),
                            QStringLiteral("SubJect"),   QStringLiteral("MContent"), QStringLiteral("MResult"),
                            QStringLiteral("MonthType"), QStringLiteral("KnewType"), QStringLiteral("AdminID"),
                            QStringLiteral("RegDt")};

// Inserts one entry with the values of kColumns in order.
void addEntry(DbSession &s, const QVariantList &values)
{
    // Builds one "?" for each column, thirteen in all, so the column count decides how many values
    // the insert takes.
    s.exec(QStringLiteral("INSERT INTO DaysMonth (%1) VALUES (%2)")
               .arg(kColumns.join(u','), QStringList(kColumns.size(), QStringLiteral("?")).join(u',')),
           values);
}

class ScheduleTable : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
    }
};

TEST_P(ScheduleTable, KeepsEntriesAsTheProceduresWriteThem)
{
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // A monthly series: the first entry and one copy linked to it, registered under the master login.
        addEntry(s,
                 {QStringLiteral("M202403010001"), QStringLiteral("2024-03-01"), QStringLiteral("09:30"),
                  QStringLiteral("1"), QStringLiteral("2024-04-30"), QVariant(), QStringLiteral("월례회의"),
                  QStringLiteral("안건\r\n정리"), QVariant(), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral(""), QStringLiteral("2024-02-20 10:00:00")});
        addEntry(s,
                 {QStringLiteral("M202403010002"), QStringLiteral("2024-04-01"), QStringLiteral("09:30"),
                  QStringLiteral("1"), QStringLiteral("2024-04-30"), QStringLiteral("M202403010001"),
                  QStringLiteral("월례회의"), QVariant(), QVariant(), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral(""), QStringLiteral("2024-02-20 10:00:00")});
        // Selects both by key and by link, so the first entry and its linked copy both come back.
        const Recordset series
            = s.query(QStringLiteral("SELECT MonthID, MContent, AdminID, UptAdminID, UpdateDt FROM DaysMonth "
                                     "WHERE MonthID = ? OR MstMonthID = ? ORDER BY MonthDt"),
                      {QStringLiteral("M202403010001"), QStringLiteral("M202403010001")});
        ASSERT_EQ(series.RecordCount(), 2);
        // The CRLF line break inside the content is stored unchanged.
        EXPECT_EQ(series.Text(QStringLiteral("MContent")), QStringLiteral("안건\r\n정리"));
        // The master login's entries are matched by an empty staff id, so it must not turn into Null.
        EXPECT_FALSE(series.IsNull(QStringLiteral("AdminID")));
        EXPECT_EQ(series.Text(QStringLiteral("AdminID")), QString());
        // Columns the insert does not name stay Null until an update sets them.
        EXPECT_TRUE(series.IsNull(QStringLiteral("UptAdminID")));
        EXPECT_TRUE(series.IsNull(QStringLiteral("UpdateDt")));
    }));
}

TEST_P(ScheduleTable, KeyAndRequiredColumnsRefuseBadEntries)
{
    struct Refused {
        const char *name;
        const char *column; // left Null; none for the duplicate key
    };
    const Refused cases[] = {
        {"second entry id", nullptr},     {"no day", "MonthDt"},
        {"no time", "MonthTime"},         {"no repeat code", "MLoop"},
        {"no sharing code", "MonthType"}, {"no acknowledgement", "KnewType"},
        {"no subject", "SubJect"},        {"no registration time", "RegDt"},
    };
    // A valid row. It is inserted once, and every case is derived from it.
    const QVariantList stored {QStringLiteral("M000000000001"),
                               QStringLiteral("2024-03-01"),
                               QStringLiteral("09:30"),
                               QStringLiteral("0"),
                               QVariant(),
                               QVariant(),
                               QStringLiteral("방문"),
                               QVariant(),
                               QVariant(),
                               QStringLiteral("1"),
                               QStringLiteral("0"),
                               QStringLiteral("A000000001"),
                               QStringLiteral("2024-02-20 10:00:00")};
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        addEntry(s, stored);
        for (const Refused &c : cases) {
            SCOPED_TRACE(c.name);
            // The first case has no column and reuses the stored key unchanged, so only the
            // duplicate key can refuse it.
            QVariantList values = stored;
            if (c.column) {
                // The other cases get a fresh key, so only their Null column can cause the
                // refusal.
                values[0] = QStringLiteral("M000000000002");
                values[kColumns.indexOf(QString::fromLatin1(c.column))] = QVariant();
            }
            try {
                addEntry(s, values);
                // Reached only if the insert did not throw.
                ADD_FAILURE() << "accepted";
            } catch (const DbException &e) {
                EXPECT_EQ(e.error().number, DbErr::Integrity) << e.what();
            }
        }
        // Only the first valid row may remain after all the refused inserts.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM DaysMonth")).toInt(), 1);
    }));
}

INSTANTIATE_TEST_SUITE_P(Engines, ScheduleTable, testing::ValuesIn(TestEngines()),
                         EngineParamName);
} // namespace
