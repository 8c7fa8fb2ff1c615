/*
 * Exercises the AgentHead and Agent tables through plain SQL on each engine that TestEngines()
 * lists, using a value-parameterised suite. One test stores a group with a three-level chain of
 * channels and reads the parent columns back, directly and through a join. The other checks that
 * duplicate keys and missing required columns are refused and leave the row counts unchanged. Each
 * body runs inside DbRun, whose result is asserted.
 */
#include "ProcTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// AgStatus is fixed at '1'. The parameters are HeadID, name and registration time.
const QString kGroup = QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, AgStatus, RegDt) VALUES (?, ?, '1', ?)");
// The parameters, in order, are AgentID, name, level, HeadID, PreAgentID1, PreAgentID2 and RegDt.
// An empty QVariant binds NULL for an unused parent slot.
const QString kChannel
    = QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgStatus, AgLevel, HeadID, PreAgentID1, PreAgentID2, RegDt) "
                     "VALUES (?, ?, '1', ?, ?, ?, ?, ?)");
const QString kStamp = QStringLiteral("2024-03-01 09:00:00");

// The sales group and channel tables on one engine, through the program's own connection.
class OrganisationTables : public OpenBusinessDbTest {};

TEST_P(OrganisationTables, ChannelHangsUnderItsGroupAndParents)
{
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        s.exec(kGroup, {QStringLiteral("H00001"), QStringLiteral("서울그룹"), kStamp});
        s.exec(kChannel,
               {QStringLiteral("000001"), QStringLiteral("강남지사"), 1, QStringLiteral("H00001"), QVariant(),
                QVariant(), kStamp});
        s.exec(kChannel,
               {QStringLiteral("000002"), QStringLiteral("역삼지점"), 2, QStringLiteral("H00001"),
                QStringLiteral("000001"), QVariant(), kStamp});
        s.exec(kChannel,
               {QStringLiteral("000003"), QStringLiteral("역삼대리점"), 3, QStringLiteral("H00001"),
                QStringLiteral("000001"), QStringLiteral("000002"), kStamp});

        // The settings loader names the table in upper case.
        const Recordset agency
            = s.query(QStringLiteral("SELECT HeadID, PreAgentID1, PreAgentID2 FROM AGENT WHERE AgentID = ?"),
                      {QStringLiteral("000003")});
        // The upper-case table name must resolve to the same single row on every engine.
        ASSERT_EQ(agency.RecordCount(), 1);
        EXPECT_EQ(agency.Text(QStringLiteral("HeadID")), QStringLiteral("H00001"));
        EXPECT_EQ(agency.Text(QStringLiteral("PreAgentID1")), QStringLiteral("000001"));
        EXPECT_EQ(agency.Text(QStringLiteral("PreAgentID2")), QStringLiteral("000002"));

        // Only 강남지사 has level 1, so the join must return exactly one row carrying its group's
        // name.
        const Recordset office
            = s.query(QStringLiteral("SELECT C.AgentNm, H.AgentNm AS HeadNm, C.PreAgentID1, C.EditDt FROM Agent C "
                                     "INNER JOIN AgentHead H ON H.HeadID = C.HeadID WHERE C.AgLevel = 1"));
        ASSERT_EQ(office.RecordCount(), 1);
        EXPECT_EQ(office.Text(QStringLiteral("HeadNm")), QStringLiteral("서울그룹"));
        EXPECT_TRUE(office.IsNull(QStringLiteral("PreAgentID1")));
        // No insert sets EditDt, so the expectation is that the column gets no value of its own.
        EXPECT_TRUE(office.IsNull(QStringLiteral("EditDt")));
    }));
}

TEST_P(OrganisationTables, KeysAndRequiredColumnsRefuseBadRows)
{
    // Each statement breaks one rule against the group H00001 and channel 000001 inserted below.
    // The name of each case is reported when its statement is accepted.
    const RefusedRow cases[] = {
        {"second group id",
         "INSERT INTO AgentHead (HeadID, AgentNm, RegDt) "
         "VALUES ('H00001', 'b', '2024-03-01 09:00:00')"},
        {"group without name", "INSERT INTO AgentHead (HeadID, RegDt) VALUES ('H00002', '2024-03-01 09:00:00')"},
        {"group without registration time", "INSERT INTO AgentHead (HeadID, AgentNm) VALUES ('H00002', 'b')"},
        {"second channel id",
         "INSERT INTO Agent (AgentID, AgentNm, HeadID, RegDt) "
         "VALUES ('000001', 'b', 'H00001', '2024-03-01 09:00:00')"},
        {"channel without group",
         "INSERT INTO Agent (AgentID, AgentNm, RegDt) "
         "VALUES ('000002', 'b', '2024-03-01 09:00:00')"},
        {"channel without name",
         "INSERT INTO Agent (AgentID, HeadID, RegDt) "
         "VALUES ('000002', 'H00001', '2024-03-01 09:00:00')"},
        {"channel without registration time",
         "INSERT INTO Agent (AgentID, AgentNm, HeadID) "
         "VALUES ('000002', 'b', 'H00001')"},
    };
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        s.exec(kGroup, {QStringLiteral("H00001"), QStringLiteral("서울그룹"), kStamp});
        s.exec(kChannel,
               {QStringLiteral("000001"), QStringLiteral("강남지사"), 1, QStringLiteral("H00001"), QVariant(),
                QVariant(), kStamp});
        ExpectIntegrityRefusals(s, cases);
        // The counts show that the refused statements left no rows behind.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM AgentHead")).toInt(), 1);
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt(), 1);
    }));
}

// Each engine gets one instantiation, with its test name formed by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, OrganisationTables, testing::ValuesIn(TestEngines()),
                         EngineParamName);
} // namespace
