/*
 * Parameterized GoogleTest suites check the car-model stored procedures on every engine from
 * TestEngines(). The procedures covered are the counters, the paged list, insert, update, get and
 * delete, the same-name lookup and the in-use picker. The CarModels fixture swaps the seeded
 * models for four models with fixed stamps and rebuilds the kept counts, so table-driven
 * FilterCase and PickCase rows can state exact ids, counters and column texts. Randomized tests
 * run long sequences of saves and deletes, then compare the kept count tables, the name-piece
 * counts and the keyset pages against plain recounts and offset pages. SeededCarModels keeps the
 * seeded catalog and checks what a new catalog starts with.
 */
#include "CodesTest.h"
#include "CarModelFind.h"
#include "Codes.h"
#include "ProcSupport.h"

#include <QDateTime>

#include <map>
#include <random>
#include <vector>

namespace {
// The ten filter arguments of the counting and page procedures.
QVariantList args10(const QVariant &name = N, const QVariant &remark = N, const QVariant &klass = N,
                    const QVariant &status = N, const QVariant &cycle = N, const QVariant &agent = N,
                    const QVariant &regFrom = N, const QVariant &regTo = N, const QVariant &editFrom = N,
                    const QVariant &editTo = N)
{
    // The order of this list is the positional order of the procedures' filter parameters, so
    // callers may fill only a prefix and leave the rest at their defaults.
    return {name, remark, klass, status, cycle, agent, regFrom, regTo, editFrom, editTo};
}

// filters is taken by value, so appending the first and last row numbers gives the twelve
// arguments of sR_CAR_MST_CTE and leaves the caller's list untouched for a later count call.
QVariantList page(QVariantList filters, const QVariant &first, const QVariant &last)
{
    filters << first << last;
    return filters;
}

// Car models with known stamps in place of the seeded ones.
class CarModels : public CodesTest {
protected:
    // The base SetUp runs first, then two staff, an agent head and an agent are added so that
    // stamps and owners can resolve to names in the list and get procedures.
    void SetUp() override
    {
        CodesTest::SetUp();
        addStaff(QStringLiteral("A000000001"), QStringLiteral("김관리"));
        addStaff(QStringLiteral("A000000002"), QStringLiteral("이수정"));
        // The head id H00001 is used later as the owner of one model, so an owner can be a head as
        // well as an agent.
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                            "'2024-01-01 00:00:00')"));
        exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, HeadID, RegDt) VALUES ('000001', '강남지점', "
                            "'H00001', '2024-01-01 00:00:00')"));
        // Deleting the seeded models leaves exactly the four rows below, which every expected id
        // list and counter in this file relies on.
        exec(QStringLiteral("DELETE FROM CAR_MST"));
        // Each row covers one edge: 00101 has no agent and a registering admin; 00102 has the
        // lowest order and an edit by the second staff member; 00103 is stopped, has a zero fee,
        // no order and a remark with literal % and _, and was registered at the last second of
        // March; 00104 is owned by the head, has no fee and has cycle '99'.
        exec(QStringLiteral(
            "INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_MST_TYPE, CAR_TYPE_NM, CAR_WASH_TYPE, CAR_WASH_AMT, ORDER_BY_SEQ, "
            "REMARK, CAR_STATUS, CAR_AGENTID, REG_DATE, REG_ADMIN, EDIT_DATE, EDIT_ADMIN) VALUES "
            "('00101', 'B9001', '모닝', '01', 12000, 2, '경차 할인', '1', NULL, '2024-03-01 10:00:00', "
            "'A000000001', NULL, NULL),"
            "('00102', 'B9004', '쏘나타', '02', 18000, 1, NULL, '1', '000001', '2024-03-15 00:00:00', NULL, "
            "'2024-04-01 08:00:00', 'A000000002'),"
            "('00103', 'B9004', 'K5', '01', 0, NULL, '100%_세차', '0', '000001', '2024-03-31 23:59:59', NULL, "
            "'2024-04-30 23:59:59', NULL),"
            "('00104', 'B9008', 'Santa Fe', '99', NULL, 3, NULL, '1', 'H00001', '2024-04-01 00:00:00', NULL, NULL, "
            "NULL)"));
        ASSERT_TRUE(DbRun(RebuildCarCounts)); // rows written past the saves
    }

    // sI_CAR_MST without an id, else sU_CAR_MST, with the dialog's typed parameters.
    static bool save(const QVariant &id, const QVariant &amount, const QVariant &agentId = u8("000001"),
                     const QString &name = QStringLiteral("O'Neil 카"))
    {
        // DbCommand is shared, so it is reset here before this call's parameters are appended.
        DbCommand.Clear();
        // An invalid id selects the insert procedure. The tests then read the new id back from
        // @CAR_TYPE_ID on the same DbCommand.
        DbCommand.CommandText = id.isValid() ? QStringLiteral("sU_CAR_MST") : QStringLiteral("sI_CAR_MST");
        // Every parameter is an input with an explicit size. Integer parameters pass size 0.
        const auto add = [](const char *n, DbType type, int size, const QVariant &v) {
            DbCommand.Append(QString::fromLatin1(n), type, ParamDir::Input, size, v);
        };
        if (id.isValid())
            add("@CAR_TYPE_ID", DbType::Char, 5, id);
        // Saves through this helper always store the model as in use. This is why the failed-save
        // test still counts four models afterwards.
        add("@CAR_STATUS", DbType::Char, 1, 1);
        add("@CAR_WASH_TYPE", DbType::Char, 2, u8("99"));
        add("@CAR_MST_TYPE", DbType::Char, 10, u8("B9004"));
        add("@CAR_TYPE_NM", DbType::VarChar, 100, name);
        // amount is bound as given, so an invalid QVariant stores a null fee and 0 stores zero;
        // FeeOfZeroStaysZeroAndNoFeeStaysNull checks both.
        add("@CAR_WASH_AMT", DbType::Integer, 0, amount);
        add("@ORDER_BY_SEQ", DbType::Integer, 0, {});
        add("@REMARK", DbType::VarChar, 1000, {});
        // Passing an invalid agent acts as a head-office save. The round-trip test expects an
        // update made this way to keep the owner the model already has.
        add("@CAR_AGENTID", DbType::Char, 6, agentId);
        // Inserts are stamped by the first staff member and updates by the second, so the round
        // trip can tell REG_ADMIN_NM from EDIT_ADMIN.
        add("@REG_ADMIN", DbType::Char, 10, id.isValid() ? u8("A000000002") : u8("A000000001"));
        return DbCommand.Execute();
    }
};

// One row of the counting and page table: the ten filters, the expected page ids in list order,
// and the two status counters.
struct FilterCase {
    const char *name;
    QVariantList args;
    QStringList ids;       // the page's rows in order; TCnt is their number
    qlonglong inUse = 0;   // CAR_STATUS1: every filter but the status
    qlonglong stopped = 0; // CAR_STATUS0
};

// Traced from the fixture rows: with no filter the list sorts by order, with nulls last, then by
// id, giving 00102(1), 00101(2), 00104(3), 00103(null). The status counters ignore the status
// filter, so "Stopped" still reports 3 in use and 1 stopped. Date bounds include whole days:
// 20240331 keeps 00103 at 23:59:59, and 20240315 keeps 00102 at midnight. An edit range skips
// models whose EDIT_DATE is null. A blank name and an empty remark filter nothing.
const std::vector<FilterCase> kFilterCases{
    {"NoFilterSortsByOrderThenId", args10(), Codes({"00102", "00101", "00104", "00103"}), 3, 1},
    {"ModelName", args10(u8("쏘나")), Codes({"00102"}), 1, 0},
    {"ModelNameIgnoresCase", args10(u8("santa")), Codes({"00104"}), 1, 0},
    {"RemarkPercentIsLiteral", args10(N, u8("%")), Codes({"00103"}), 0, 1},
    {"RemarkUnderscoreIsLiteral", args10(N, u8("_")), Codes({"00103"}), 0, 1},
    {"Class", args10(N, N, u8("B9004")), Codes({"00102", "00103"}), 1, 1},
    {"InUse", args10(N, N, N, u8("1")), Codes({"00102", "00101", "00104"}), 3, 1},
    {"Stopped", args10(N, N, N, u8("0")), Codes({"00103"}), 3, 1},
    {"Cycle", args10(N, N, N, N, u8("01")), Codes({"00101", "00103"}), 1, 1},
    {"Agent", args10(N, N, N, N, N, u8("000001")), Codes({"00102", "00103"}), 1, 1},
    {"RegisteredMonthIncludesBothDays", args10(N, N, N, N, N, N, u8("20240301"), u8("20240331")),
     Codes({"00102", "00101", "00103"}), 2, 1},
    {"RegisteredFromOnly", args10(N, N, N, N, N, N, u8("20240401")), Codes({"00104"}), 1, 0},
    {"RegisteredToOnly", args10(N, N, N, N, N, N, N, u8("20240315")), Codes({"00102", "00101"}), 2, 0},
    {"EditedRangeSkipsNeverEdited", args10(N, N, N, N, N, N, N, N, u8("20240401"), u8("20240430")),
     Codes({"00102", "00103"}), 1, 1},
    {"EditedToOnly", args10(N, N, N, N, N, N, N, N, N, u8("20240401")), Codes({"00102"}), 1, 0},
    {"InUseOfOneAgent", args10(N, N, N, u8("1"), N, u8("000001")), Codes({"00102"}), 1, 1},
    {"BlankTextsFilterNothing", args10(u8(" "), u8("")), Codes({"00102", "00101", "00104", "00103"}), 3, 1},
};

// The picker: class, cycle, agent, text; models in use only.
struct PickCase {
    const char *name;
    QVariantList args;
    // The expected CAR_TYPE_IDs in picker order. An empty list means the picker returns no rows.
    QStringList ids;
};

// Arguments are class, cycle, agent and text. Cycle 01 matches 00101 and 00103, but 00103 is
// stopped, so only 00101 is picked. Class B9001 with cycle 02 matches no model.
const std::vector<PickCase> kPickCases{
    {"AllInUse", {N, N, N, N}, Codes({"00102", "00101", "00104"})},
    {"Class", {u8("B9004"), N, N, N}, Codes({"00102"})},
    {"CycleSkipsStoppedModels", {N, u8("01"), N, N}, Codes({"00101"})},
    {"Agent", {N, N, u8("000001"), N}, Codes({"00102"})},
    {"Text", {N, N, N, u8("SANTA")}, Codes({"00104"})},
    {"Nothing", {u8("B9001"), u8("02"), N, N}, {}},
};
} // namespace

// Each case calls the counter and the first page of thirty. Thirty exceeds the four models, so
// TCnt must equal the number of page ids.
TEST_P(CarModels, CountAndPageFollowEachOfTheTenArguments)
{
    for (const FilterCase &c : kFilterCases) {
        SCOPED_TRACE(c.name);
        const Recordset count = call(QStringLiteral("sGet_CAR_MST_CTE"), c.args);
        // The counting procedure returns exactly one row whatever the filters, even when nothing
        // matches.
        ASSERT_EQ(count.RecordCount(), 1);
        EXPECT_EQ(count.Value(QStringLiteral("TCnt")).toLongLong(), c.ids.size());
        EXPECT_EQ(count.Value(QStringLiteral("ToMonthCnt")).toLongLong(), 0); // all registered in 2024
        EXPECT_EQ(count.Value(QStringLiteral("CAR_STATUS1")).toLongLong(), c.inUse);
        EXPECT_EQ(count.Value(QStringLiteral("CAR_STATUS0")).toLongLong(), c.stopped);
        // The page's ids are compared as an ordered list, so both the filter and the sort order
        // are checked.
        EXPECT_EQ(column(call(QStringLiteral("sR_CAR_MST_CTE"), page(c.args, u8("1"), u8("30"))),
                         QStringLiteral("CAR_TYPE_ID")),
                  c.ids);
    }
}

// This pins the page layout: fourteen columns, with the row number last. A null order or fee must
// come back null, not as empty text.
TEST_P(CarModels, PageRowCarriesFourteenColumns)
{
    const Recordset r = call(QStringLiteral("sR_CAR_MST_CTE"), page(args10(), u8("1"), u8("4")));
    ASSERT_EQ(r.RecordCount(), 4);
    EXPECT_EQ(r.FieldCount(), 14);
    using Row = std::vector<const char *>; // nullptr: Null
    const std::vector<Row> expected{
        {"00102", "사용중", "주2회", "중형", "쏘나타", "18000", "1", nullptr, "강남지점", nullptr,
         "2024-03-15 00:00:00", "이수정", "2024-04-01 08:00:00", "1"},
        {"00101", "사용중", "주1회", "경차", "모닝", "12000", "2", "경차 할인", "본사", "김관리",
         "2024-03-01 10:00:00", nullptr, nullptr, "2"},
        {"00104", "사용중", "", "중형SUV", "Santa Fe", nullptr, "3", nullptr, "서울그룹", nullptr,
         "2024-04-01 00:00:00", nullptr, nullptr, "3"},
        {"00103", "사용중지", "주1회", "중형", "K5", "0", nullptr, "100%_세차", "강남지점", nullptr,
         "2024-03-31 23:59:59", nullptr, "2024-04-30 23:59:59", "4"},
    };
    // r is const and reading rows means moving the cursor, so a copy is walked.
    Recordset rows = r;
    for (const Row &row : expected) {
        SCOPED_TRACE(row[0]);
        for (int i = 0; i < int(row.size()); ++i) {
            // Text columns are compared as text. Null columns must come back as an invalid
            // QVariant, which separates null from an empty string.
            if (row[size_t(i)])
                EXPECT_EQ(rows.Text(i), u8(row[size_t(i)])) << rows.FieldName(i).toStdString();
            else
                EXPECT_FALSE(rows.Value(i).isValid()) << rows.FieldName(i).toStdString();
        }
        rows.MoveNext();
    }
}

// Forty-five models get orders 45 down to 1, so id 00045 has order 1 and comes first; row n holds
// id 46-n.
TEST_P(CarModels, PagesOfFortyFiveRows)
{
    exec(QStringLiteral("DELETE FROM CAR_MST"));
    // The inserts run in one transaction. The count tables are rebuilt only after the commit
    // because the rows bypass the save procedures.
    ASSERT_TRUE(DbRun([](DbSession &s) {
        DbTransaction tx(s);
        for (int i = 1; i <= 45; ++i)
            s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, CAR_STATUS, REG_DATE) "
                                  "VALUES (?, ?, ?, '1', '2024-01-01 00:00:00')"),
                   {QString::number(i).rightJustified(5, QLatin1Char('0')), QStringLiteral("차량%1").arg(i), 46 - i});
        tx.commit();
        RebuildCarCounts(s);
    }));
    EXPECT_EQ(call(QStringLiteral("sGet_CAR_MST_CTE"), args10()).Value(QStringLiteral("TCnt")).toInt(), 45);
    struct PageCase {
        const char *name;
        QVariant first, last;
        int firstRow, rowCount; // rows 1..45 run from the highest id down
    };
    // A first row of 0 is never read, because those cases expect no rows. A range of 1 to 0 is
    // what an empty list asks for, 46 to 60 lies past the end, and null bounds return all 45 rows.
    const PageCase cases[]{
        {"FirstOfThirty", u8("1"), u8("30"), 1, 30},  {"SecondOfThirty", u8("31"), u8("60"), 31, 15},
        {"OneOfNinety", u8("1"), u8("90"), 1, 45},    {"AllOnOnePage", u8("1"), u8("45"), 1, 45},
        {"EmptyListAsksOneToZero", u8("1"), u8("0"), 0, 0}, {"PastTheEnd", u8("46"), u8("60"), 0, 0},
        {"NoBoundsIsAll", N, N, 1, 45},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        Recordset r = call(QStringLiteral("sR_CAR_MST_CTE"), page(args10(), c.first, c.last));
        ASSERT_EQ(r.RecordCount(), c.rowCount);
        // The cursor moves forward together with i, so row i of the page is checked against rowNo.
        for (int i = 0; i < c.rowCount; ++i, r.MoveNext()) {
            const int rowNo = c.firstRow + i;
            // For example, in the second page of thirty, rowNo 31 must hold id 00015 and RowNum
            // 31.
            EXPECT_EQ(r.Text(QStringLiteral("CAR_TYPE_ID")), QString::number(46 - rowNo).rightJustified(5, QLatin1Char('0')));
            EXPECT_EQ(r.Value(QStringLiteral("RowNum")).toInt(), rowNo);
        }
    }
}

TEST_P(CarModels, InsertGetUpdateDeleteRoundTripWithStamps)
{
    // The insert takes the next id after the fixture's highest, 00104, and returns it through the
    // @CAR_TYPE_ID parameter.
    ASSERT_TRUE(save({}, 0));
    const QString id = DbCommand.Parameter(QStringLiteral("@CAR_TYPE_ID")).toString();
    EXPECT_EQ(id, QStringLiteral("00105"));

    Recordset r = call(QStringLiteral("sGet_CAR_MST"), {id});
    ASSERT_EQ(r.RecordCount(), 1);
    // A zero fee comes back as "0", while the order, remark and edit fields the save left empty
    // come back null. The registering admin is resolved to the first staff member's name.
    const std::vector<std::pair<const char *, QVariant>> created{
        {"CAR_TYPE_ID", id},           {"CAR_MST_TYPE_NM", u8("중형")}, {"CAR_MST_TYPE", u8("B9004")},
        {"CAR_TYPE_NM", u8("O'Neil 카")}, {"CAR_WASH_AMT", u8("0")},      {"ORDER_BY_SEQ", {}},
        {"REMARK", {}},                {"CAR_STATUS", u8("1")},         {"CAR_WASH_TYPE", u8("99")},
        {"REG_ADMIN_NM", u8("김관리")},  {"EDIT_DATE", {}},              {"EDIT_ADMIN", {}}};
    for (const auto &[field, value] : created) {
        SCOPED_TRACE(field);
        if (value.isValid())
            EXPECT_EQ(r.Text(u8(field)), value.toString());
        else
            EXPECT_TRUE(r.IsNull(u8(field)));
    }
    EXPECT_TRUE(isStamp(r.Value(QStringLiteral("REG_DATE"))));

    // Registered this month: the month counter sees it.
    EXPECT_EQ(call(QStringLiteral("sGet_CAR_MST_CTE"), args10()).Value(QStringLiteral("ToMonthCnt")).toInt(), 1);

    // The quoted name is bound; the duplicate check is per agent, or global for head office.
    const QString name = QStringLiteral("O'Neil 카");
    // The same-name lookup finds the model under its own agent, finds nothing under another agent,
    // and searches every agent when the agent is null.
    EXPECT_EQ(column(call(QStringLiteral("sR_CAR_MST_SameName"), {name, u8("000001")}), QStringLiteral("CAR_TYPE_ID")),
              QStringList{id});
    EXPECT_EQ(call(QStringLiteral("sR_CAR_MST_SameName"), {name, u8("000002")}).RecordCount(), 0);
    EXPECT_EQ(call(QStringLiteral("sR_CAR_MST_SameName"), {name, N}).RecordCount(), 1);
    // A name filter holding an apostrophe must still match, as a bound value and not as SQL text.
    EXPECT_EQ(column(call(QStringLiteral("sR_CAR_MST_CTE"), page(args10(u8("O'Neil")), u8("1"), u8("30"))),
                     QStringLiteral("CAR_TYPE_ID")),
              QStringList{id});

    // A head-office edit keeps the owner and stamps the edit.
    ASSERT_TRUE(save(id, 25000, QVariant()));
    r = call(QStringLiteral("sGet_CAR_MST"), {id});
    EXPECT_EQ(r.Value(QStringLiteral("CAR_WASH_AMT")).toInt(), 25000);
    EXPECT_EQ(r.Text(QStringLiteral("CAR_AGENTID")), QStringLiteral("000001"));
    EXPECT_TRUE(isStamp(r.Value(QStringLiteral("EDIT_DATE"))));
    EXPECT_EQ(r.Text(QStringLiteral("EDIT_ADMIN")), QStringLiteral("이수정"));
    EXPECT_EQ(r.Text(QStringLiteral("REG_ADMIN_NM")), QStringLiteral("김관리"));

    // After the delete, the get procedure returns no row for the id.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_CAR_MST"), {id}));
    EXPECT_EQ(call(QStringLiteral("sGet_CAR_MST"), {id}).RecordCount(), 0);
}

TEST_P(CarModels, FeeOfZeroStaysZeroAndNoFeeStaysNull)
{
    // The model starts with a fee of 12000, so the first case checks that 0 replaces a real
    // amount.
    ASSERT_TRUE(save({}, 12000));
    const QString id = DbCommand.Parameter(QStringLiteral("@CAR_TYPE_ID")).toString();
    const std::vector<std::pair<const char *, QVariant>> cases{
        {"Zero", 0}, {"None", QVariant()}, {"Amount", 31000}, {"ZeroAgain", u8("0")}};
    for (const auto &[name, fee] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(save(id, fee));
        const Recordset r = call(QStringLiteral("sGet_CAR_MST"), {id});
        // A valid fee must be stored non-null with the same integer value. An invalid one must be
        // stored as null.
        if (fee.isValid()) {
            ASSERT_TRUE(r.Value(QStringLiteral("CAR_WASH_AMT")).isValid());
            EXPECT_EQ(r.Value(QStringLiteral("CAR_WASH_AMT")).toInt(), fee.toInt());
        } else {
            EXPECT_TRUE(r.IsNull(QStringLiteral("CAR_WASH_AMT")));
        }
    }
}

TEST_P(CarModels, FailedSavesAreReported)
{
    // This test expects message boxes, so the base fixture's check that none appear is turned off.
    expectNoBoxes = false;
    // Updating an id that does not exist fails, and the procedure's raised message is checked.
    EXPECT_FALSE(save(u8("09999"), 1000));
    expectRaised(QStringLiteral("해당 차종 정보가 없습니다."));
    // The connection is opened again before the next call.
    ASSERT_TRUE(DbOpen());
    // An insert with an empty name fails, and exactly one box is shown.
    EXPECT_FALSE(save({}, 1000, u8("000001"), QString()));
    EXPECT_EQ(boxes.count(), 1u); // no name: the column refuses it
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    // Neither failed save may leave a row behind: the table still holds the fixture's four models.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM CAR_MST")).Value(0).toInt(), 4);
}

TEST_P(CarModels, PickerListsModelsInUseWithTheirCycle)
{
    // Each picker case compares the ordered ids, so the in-use filter and the picker's order are
    // checked together.
    for (const PickCase &c : kPickCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(column(call(QStringLiteral("sR_Serch_CAR_QV"), c.args), QStringLiteral("CAR_TYPE_ID")), c.ids);
    }
    Recordset r = call(QStringLiteral("sR_Serch_CAR_QV"), {N, N, N, N});
    // The picker returns eight columns. The first row is 00102, whose order of 1 puts it first,
    // with an empty remark and the row number last.
    ASSERT_EQ(r.FieldCount(), 8);
    const QStringList first{"00102", "주2회", "중형", "쏘나타", "18000", "1", "", "2"};
    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ(r.Text(i), first[i]) << r.FieldName(i).toStdString();
    // Two moves reach the third picked row, 00104, the model stored with cycle '99'.
    r.MoveNext();
    r.MoveNext();
    // The cycle text is empty for the unknown cycle, while the number column still reports 99.
    EXPECT_EQ(r.Text(QStringLiteral("CAR_WASH_TYPE_NM")), QString()); // stored "99": no cycle
    EXPECT_EQ(r.Value(QStringLiteral("CAR_WASH_TYPE_NO")).toInt(), 99);
}

// sI_CAR_MST without an id, else sU_CAR_MST.
static bool saveCarModel(const QVariant &id, const QString &status, const QString &name, const QVariant &order,
                         const QVariant &owner)
{
    // The same reset of the shared command as in save. Here only the status, name, order and owner
    // vary, and Append is called without sizes.
    DbCommand.Clear();
    DbCommand.CommandText = id.isValid() ? QStringLiteral("sU_CAR_MST") : QStringLiteral("sI_CAR_MST");
    if (id.isValid())
        DbCommand.Append(QStringLiteral("@CAR_TYPE_ID"), DbType::Char, id);
    DbCommand.Append(QStringLiteral("@CAR_STATUS"), DbType::Char, status);
    DbCommand.Append(QStringLiteral("@CAR_WASH_TYPE"), DbType::Char, u8("01"));
    DbCommand.Append(QStringLiteral("@CAR_MST_TYPE"), DbType::Char, u8("B9004"));
    DbCommand.Append(QStringLiteral("@CAR_TYPE_NM"), DbType::VarChar, name);
    DbCommand.Append(QStringLiteral("@CAR_WASH_AMT"), DbType::Integer, 10000);
    DbCommand.Append(QStringLiteral("@ORDER_BY_SEQ"), DbType::Integer, order);
    DbCommand.Append(QStringLiteral("@REMARK"), DbType::VarChar, QVariant());
    DbCommand.Append(QStringLiteral("@CAR_AGENTID"), DbType::Char, owner);
    DbCommand.Append(QStringLiteral("@REG_ADMIN"), DbType::Char, u8("A000000001"));
    return DbCommand.Execute();
}

// The models a new catalog starts with.
class SeededCarModels : public CodesTest {};

// Random saves through the procedures, then the kept counts against the
// models themselves, and the counters of the list against real counts.
TEST_P(CarModels, KeptCountsEqualRealCountsAfterRandomSaves)
{
    // A fixed seed makes every run draw the same sequence of saves and deletes.
    std::mt19937 random(12);
    // The three owner choices are none, an agent and a head, so each owner kind enters the
    // per-owner counts.
    const QVariant owners[] = {QVariant(), u8("000001"), u8("H00001")};
    // A random status and owner.
    const auto saveModel = [&](const QVariant &id) {
        const QString status = QString::number(random() % 2);
        // An update names an owner too; the model keeps the one it was registered with.
        const QVariant owner = owners[random() % 3];
        return saveCarModel(id, status, QStringLiteral("차량"), QVariant(), owner);
    };
    // The fixture's four ids seed the list, so updates and deletes can hit rows that were written
    // without the procedures.
    QStringList ids{u8("00101"), u8("00102"), u8("00103"), u8("00104")};
    for (int step = 0; step < 150; ++step) {
        // The three actions are equally likely. When every model has been deleted, the step
        // inserts, so an update or delete always has a target.
        const int action = int(random() % 3);
        if (action == 0 || ids.isEmpty()) {
            ASSERT_TRUE(saveModel(QVariant()));
            ids << DbCommand.Parameter(QStringLiteral("@CAR_TYPE_ID")).toString();
        } else if (action == 1) {
            ASSERT_TRUE(saveModel(ids[int(random() % ids.size())]));
        } else {
            // takeAt removes the id from the list, so a deleted model is never updated or deleted
            // again.
            ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_CAR_MST"), {ids.takeAt(int(random() % ids.size()))}));
        }
    }
    // Deleting an id that does not exist still succeeds and must leave the kept counts unchanged,
    // which the comparisons below confirm.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_CAR_MST"), {u8("99999")})); // no such model: nothing changes
    // Rows are keyed as status|owner|day. Zero counts are dropped, so a kept row that has fallen
    // to zero compares equal to a group that is absent.
    const auto grouped = [](const QString &sql) {
        std::map<QString, qlonglong> out;
        for (Recordset r = rows(sql); !r.Eof(); r.MoveNext())
            if (r.Value(3).toLongLong() != 0)
                out[r.Text(0) + QLatin1Char('|') + r.Text(1) + QLatin1Char('|') + r.Text(2)] = r.Value(3).toLongLong();
        return out;
    };
    // The per-day kept counts must equal a direct grouping of CAR_MST, with a null owner shown as
    // '' and the day taken from the first ten characters of REG_DATE.
    EXPECT_EQ(grouped(QStringLiteral("SELECT CAR_STATUS, CAR_AGENTID, REG_DAY, CNT FROM CAR_MST_CNT")),
              grouped(QStringLiteral("SELECT CAR_STATUS, COALESCE(CAR_AGENTID, ''), substr(REG_DATE, 1, 10), count(*) "
                                     "FROM CAR_MST GROUP BY CAR_STATUS, COALESCE(CAR_AGENTID, ''), "
                                     "substr(REG_DATE, 1, 10)")));
    // The per-owner kept counts must likewise equal a grouping by status and owner only. An empty
    // third column keeps the same key shape.
    EXPECT_EQ(grouped(QStringLiteral("SELECT CAR_STATUS, CAR_AGENTID, '', CNT FROM CAR_MST_Owner_CNT")),
              grouped(QStringLiteral("SELECT CAR_STATUS, COALESCE(CAR_AGENTID, ''), '', count(*) FROM CAR_MST "
                                     "GROUP BY CAR_STATUS, COALESCE(CAR_AGENTID, '')")));

    // The counters from the kept counts, and with a class (a real count), agree.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // Giving every model the class B9004 means a class filter of B9004 keeps every model, so the
    // class changes how the counts are made but not what they should be.
    exec(QStringLiteral("UPDATE CAR_MST SET CAR_MST_TYPE = 'B9004'")); // a class filter that keeps every model
    for (const QVariantList &filters :
         {args10(), args10(N, N, N, u8("1")), args10(N, N, N, u8("0"), N, u8("000001")),
          args10(N, N, N, N, N, u8("H00001"), today, today), args10(N, N, N, N, N, N, u8("20240301"), u8("20240331"))}) {
        const Recordset kept = call(QStringLiteral("sGet_CAR_MST_CTE"), filters);
        QVariantList args = filters;
        // Index 2 is the class filter in args10's order.
        args[2] = u8("B9004");
        const Recordset counted = call(QStringLiteral("sGet_CAR_MST_CTE"), args);
        // All four counters must match between the call without a class and the call with one.
        for (const char *field : {"TCnt", "ToMonthCnt", "CAR_STATUS1", "CAR_STATUS0"})
            EXPECT_EQ(kept.Value(u8(field)).toLongLong(), counted.Value(u8(field)).toLongLong()) << field;
    }
}

// Next, previous and last pages seek on the sort key; they must give the
// rows that the row numbers give, also where many models share an order.
TEST_P(CarModels, KeysetPagesAreTheOffsetPagesWithTies)
{
    // Orders 1..4 shared, or most models in one group of order 1 whose
    // pages start, lie within and end inside it; every fifth unnumbered.
    // Two models in three share a name, whose first pages are read along
    // the list's order and later ones from the name's matches; the rarer
    // names are always read from their matches.
    for (const auto order : {+[](int i) { return i % 4; }, +[](int i) { return i % 7 ? 1 : i % 4; }}) {
        // The same 200 models are built twice, once for each order function, and every filter
        // below runs against both.
        exec(QStringLiteral("DELETE FROM CAR_MST"));
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            DbTransaction tx(s);
            // Ids run from 00999 down to 00800. Names not divisible by 3 use the first pattern,
            // multiples of 3 use the second, and multiples of 87 (3 and 29) use the name with a
            // literal %_.
            for (int i = 1; i <= 200; ++i) {
                const QString name = i % 3 ? QStringLiteral("쏘나타 DN%1").arg(i)
                                     : i % 29 ? QStringLiteral("G80 2019 %1").arg(i)
                                              : QStringLiteral("Sonata 50%_off %1").arg(i);
                s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, CAR_STATUS, REG_DATE) "
                                      "VALUES (?, ?, ?, ?, '2024-01-01 00:00:00')"),
                       {QString::number(1000 - i).rightJustified(5, QLatin1Char('0')), name,
                        i % 5 ? QVariant(order(i)) : QVariant(), i % 3 == 1 ? QStringLiteral("0") : QStringLiteral("1")});
            }
            tx.commit();
            RebuildCarCounts(s);
        }));
        constexpr int kSize = 10;
        for (const QVariantList &filters :
             {args10(), args10(N, N, N, u8("1")), args10(u8("쏘나타")), args10(u8("쏘나타"), N, N, u8("0")),
              args10(u8("g80 2019"), N, N, u8("1")), args10(u8("SONATA")), args10(u8("0%_"), N, N, u8("1"))}) {
            SCOPED_TRACE((filters.front().toString() + QLatin1Char('/') + filters.at(3).toString()).toStdString());
            const int total = call(QStringLiteral("sGet_CAR_MST_CTE"), filters).Value(QStringLiteral("TCnt")).toInt();
            // Pages round up. For example, 67 matches give 7 pages, the last one holding 7 rows.
            const int pages = (total + kSize - 1) / kSize;
            const auto byOffset = [&](int p) {
                return call(QStringLiteral("sR_CAR_MST_CTE"),
                            page(filters, QString::number(p * kSize + 1), QString::number((p + 1) * kSize)));
            };
            // A seek asks for the same row range as the offset page, with the last bound clamped
            // to the total, then appends a mode letter and a key.
            const auto seek = [&](int p, const char *mode, const QVariantList &key) {
                QVariantList a = page(filters, QString::number(p * kSize + 1),
                                      QString::number(std::min((p + 1) * kSize, total)));
                a << u8(mode) << key;
                return call(QStringLiteral("sR_CAR_MST_CTE"), a);
            };
            // The key of a row is its ORDER_BY_SEQ and its id, the first column, which together
            // are the list's sort key and so break ties between equal orders.
            const auto keyOf = [](const Recordset &r, int row) {
                const QVariantList &v = r.Rows()[size_t(row)];
                return QVariantList{v[size_t(r.FieldIndex(QStringLiteral("ORDER_BY_SEQ")))], v[0]};
            };
            // Two pages count as the same when both the ids and the row numbers match in order.
            const auto same = [](const Recordset &a, const Recordset &b) {
                EXPECT_EQ(column(a, QStringLiteral("CAR_TYPE_ID")), column(b, QStringLiteral("CAR_TYPE_ID")));
                EXPECT_EQ(column(a, QStringLiteral("RowNum")), column(b, QStringLiteral("RowNum")));
            };
            // Every page by its number, and counted from the end, is its
            // slice of the whole list read at once.
            const QStringList whole =
                column(call(QStringLiteral("sR_CAR_MST_CTE"), page(filters, u8("1"), u8("100000"))), QStringLiteral("CAR_TYPE_ID"));
            ASSERT_EQ(whole.size(), total);
            for (int p = 0; p < pages; ++p) {
                SCOPED_TRACE(p);
                const Recordset byNumber = byOffset(p);
                EXPECT_EQ(column(byNumber, QStringLiteral("CAR_TYPE_ID")), whole.mid(p * kSize, kSize));
                // The "L" key is the number of rows after the page. For 200 rows and page 0 it is
                // 190, and for the last page it is 0.
                same(seek(p, "L", {total - std::min((p + 1) * kSize, total)}), byNumber);
            }
            // Paging forward starts from the first offset page, and each later page seeks after
            // the last row of the page before it.
            Recordset shown = byOffset(0);
            for (int p = 1; p < pages; ++p) { // forwards
                SCOPED_TRACE(p);
                const Recordset next = seek(p, "N", keyOf(shown, shown.RecordCount() - 1));
                same(next, byOffset(p));
                shown = next;
            }
            // The last page is fetched with an empty "L" key, then the loop walks back with "P",
            // seeking before the first row of the page shown.
            shown = seek(pages - 1, "L", {});
            same(shown, byOffset(pages - 1));
            for (int p = pages - 2; p >= 0; --p) { // and back
                SCOPED_TRACE(p);
                const Recordset previous = seek(p, "P", keyOf(shown, 0));
                same(previous, byOffset(p));
                shown = previous;
            }
        }
    }
}

// The name search finds what a LIKE over every model finds, in the list and
// its counters, after models are added, renamed and deleted (the trigram
// index and the pieces' counts follow each save). Models of earlier months
// and of the month's edges hold the same names, so the month's counter
// counts this month's own models only, after some of them are renamed,
// stopped and deleted.
TEST_P(CarModels, NameSearchEqualsALikeRecountAfterSavesRenamesAndDeletes)
{
    // A fixed seed makes the renames, status changes and deletes repeat from run to run.
    std::mt19937 random(58);
    // The names include case variants of one word, accented capitals and their lower case, a
    // literal %_, a quote, double quotes and angle brackets, so matching, escaping and case
    // folding are all exercised.
    const QStringList names{u8("쏘나타 DN8"), u8("뉴 쏘나타"), u8("G80 2019"), u8("제네시스 G80 2019년"), u8("SONATA hybrid"),
                            u8("sonata 50%_off"), u8("그랜저"), u8("쏘렌토"), u8("ÄRØ 쿠페"), u8("ärø 쿠페"), u8("O'Neil \"<b>\" 밴")};
    const auto save = [&](const QVariant &id, const QString &name) {
        const QString status = QString::number(random() % 2);
        const int order = int(random() % 3);
        return saveCarModel(id, status, name, order, QVariant());
    };
    QStringList ids{u8("00101"), u8("00102"), u8("00103"), u8("00104")};
    // Subtracting the day of the month less one gives the first day of the current month; on the
    // 17th, for example, it goes back 16 days.
    const QDate monthFirst = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    const QString monthStart = monthFirst.toString(Qt::ISODate);
    const QString nextMonthStart = monthFirst.addMonths(1).toString(Qt::ISODate);
    // The five stamps fall thirteen months back, at the last second of the previous month, at the
    // first second of this month, at the last second of this month, and at the first second of the
    // next month. Only the middle two count as this month.
    const QString stamps[] = {monthFirst.addMonths(-13).toString(Qt::ISODate) + u8(" 09:00:00"),
                              monthFirst.addDays(-1).toString(Qt::ISODate) + u8(" 23:59:59"), monthStart + u8(" 00:00:00"),
                              monthFirst.addMonths(1).addDays(-1).toString(Qt::ISODate) + u8(" 23:59:59"),
                              nextMonthStart + u8(" 00:00:00")};
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        DbTransaction tx(s);
        // The sixty extra models get ids 00500 to 00559. They cycle through the names and stamps,
        // and every fourth one is stopped.
        for (int i = 0; i < 60; ++i) {
            ids << QString::number(500 + i).rightJustified(5, QLatin1Char('0'));
            s.exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, CAR_STATUS, REG_DATE) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {ids.back(), names[i % names.size()], i % 3, i % 4 ? u8("1") : u8("0"), stamps[i % 5]});
        }
        tx.commit();
        RebuildCarCounts(s);
    }));
    // Half the steps insert, a quarter rename and a quarter delete. Each save also draws a new
    // status and order, so renames move models between status groups.
    for (int step = 0; step < 120; ++step) {
        const int action = int(random() % 4);
        const QString name = names[int(random() % names.size())];
        if (action <= 1 || ids.isEmpty()) {
            ASSERT_TRUE(save(QVariant(), name));
            ids << DbCommand.Parameter(QStringLiteral("@CAR_TYPE_ID")).toString();
        } else if (action == 2) {
            ASSERT_TRUE(save(ids[int(random() % ids.size())], name)); // a rename
        } else {
            ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_CAR_MST"), {ids.takeAt(int(random() % ids.size()))}));
        }
    }
    // A name most models hold: its first page is read along the list's order.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(save(QVariant(), u8("쏘나타 %1").arg(i)));
    // The search texts include a miss, mixed case, an accented word, a literal %_, a quote, and
    // fragments that span a space.
    for (const char *text : {"쏘나타", "G80 2019", "sonata", "SONATA", "0%_", "타 D", "G80", "없는차종", "ärø", "O'Ne", "\"<b>",
                             "제네시스 G80 2019", "SONATA 50%_OFF"}) {
        for (const QVariant &status : {N, QVariant(u8("1")), QVariant(u8("0"))}) {
            SCOPED_TRACE((QString::fromUtf8(text) + QLatin1Char('/') + status.toString()).toStdString());
            // What LIKE finds over every model, in the list's order.
            QStringList liked;
            qlonglong inUse = 0, stopped = 0, thisMonth = 0;
            // The reference result is built directly over CAR_MST with SqlFilter::contains on the
            // name, independent of the procedures under test.
            ASSERT_TRUE(DbRun([&](DbSession &s) {
                SqlFilter f;
                f.contains(s, QStringLiteral("CAR_TYPE_NM"), u8(text));
                // Null orders are mapped to the largest int so they sort last, then ids break
                // ties, which is the list's own order.
                for (Recordset r = s.query(QStringLiteral("SELECT CAR_TYPE_ID, CAR_STATUS, REG_DATE FROM CAR_MST")
                                               + f.where()
                                               + QStringLiteral(" ORDER BY COALESCE(ORDER_BY_SEQ, 2147483647), CAR_TYPE_ID"),
                                           f.binds);
                     !r.Eof(); r.MoveNext()) {
                    // The status counters are taken over every match whatever the status filter,
                    // as in the fixed filter cases.
                    inUse += r.Text(1) == QLatin1String("1");
                    stopped += r.Text(1) == QLatin1String("0");
                    if (status.isNull() || r.Text(1) == status.toString()) {
                        liked << r.Text(0);
                        // ISO stamps compare correctly as strings, so a stamp at 23:59:59 on the
                        // last day is at least monthStart and below nextMonthStart, while the next
                        // month's midnight is not.
                        thisMonth += r.Text(2) >= monthStart && r.Text(2) < nextMonthStart;
                    }
                }
            }));
            const QVariantList filters = args10(u8(text), N, N, status);
            const Recordset count = call(QStringLiteral("sGet_CAR_MST_CTE"), filters);
            EXPECT_EQ(count.Value(QStringLiteral("TCnt")).toLongLong(), liked.size());
            EXPECT_EQ(count.Value(QStringLiteral("ToMonthCnt")).toLongLong(), thisMonth);
            EXPECT_EQ(count.Value(QStringLiteral("CAR_STATUS1")).toLongLong(), inUse);
            EXPECT_EQ(count.Value(QStringLiteral("CAR_STATUS0")).toLongLong(), stopped);
            // Each range must be the matching slice of the reference list. For example, rows 4 to
            // 6 give mid(3, 3).
            for (const auto &[first, last] : {std::pair{"1", "1000"}, std::pair{"1", "3"}, std::pair{"4", "6"}})
                EXPECT_EQ(column(call(QStringLiteral("sR_CAR_MST_CTE"), page(filters, u8(first), u8(last))),
                                 QStringLiteral("CAR_TYPE_ID")),
                          liked.mid(QString::fromLatin1(first).toInt() - 1, QString::fromLatin1(last).toInt() - QString::fromLatin1(first).toInt() + 1));
        }
    }
    // The pieces' counts by month the saves kept are those a recount makes.
    const QString kept = QStringLiteral("SELECT PART, REG_MONTH, CAR_STATUS, CNT FROM CAR_MST_NamePartMonth WHERE CNT <> 0 "
                                        "ORDER BY PART, REG_MONTH, CAR_STATUS");
    // The name-piece counts the saves kept are captured before RebuildCarNamePartMonths recounts
    // them, and the two must be identical.
    const std::vector<QVariantList> saved = rows(kept).Rows();
    ASSERT_TRUE(DbRun([](DbSession &s) { RebuildCarNamePartMonths(s, 7); }));
    EXPECT_EQ(saved, rows(kept).Rows());
}

// On the server the counts of the names' pieces are made a range of models
// at a time: any range size gives the counts one recount gives, and a
// name's counters equal what LIKE finds.
TEST_P(CarModels, PiecesCountedByRangesEqualOneRecount)
{
    // This test needs the PostgreSQL driver. On other engines it is skipped.
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "the embedded engine counts names in its trigram table";
    // Thirty-one models, ids 00200 to 00230, are added. One of the three name patterns repeats a
    // word within the name, and the statuses alternate between 0 and 1.
    exec(QStringLiteral("INSERT INTO CAR_MST (CAR_TYPE_ID, CAR_TYPE_NM, CAR_STATUS, REG_DATE) SELECT lpad(i::text, 5, '0'), "
                        "CASE i % 3 WHEN 0 THEN '쏘나타 ' || i WHEN 1 THEN 'Sonata 쏘나타 쏘나타' ELSE '그랜저 ' || i END, "
                        "(i % 2)::text, '2024-01-01 00:00:00' FROM generate_series(200, 230) i"));
    // The reference splits each model's name with CarNameParts and counts models per piece and
    // status.
    const QString recount = QStringLiteral("SELECT P.PART, C.CAR_STATUS, count(*) FROM CAR_MST C CROSS JOIN LATERAL "
                                           "CarNameParts(C.CAR_TYPE_NM) P (PART) GROUP BY 1, 2 ORDER BY 1, 2");
    const QString kept = QStringLiteral("SELECT PART, CAR_STATUS, CNT FROM CAR_MST_NamePart WHERE CNT <> 0 ORDER BY 1, 2");
    // Each rebuild uses a different range size, from one model at a time up to a size larger than
    // the table, and every rebuild must give the same counts as the single recount.
    for (const int size : {1, 4, 31, 32, 1000}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(DbRun([size](DbSession &s) { RebuildCarNameParts(s, size); }));
        EXPECT_EQ(rows(kept).Rows(), rows(recount).Rows());
    }
    // A search across a space must count what ILIKE over the whole table finds.
    EXPECT_EQ(call(QStringLiteral("sGet_CAR_MST_CTE"), args10(u8("쏘나타 2"))).Value(QStringLiteral("TCnt")).toLongLong(),
              rows(QStringLiteral("SELECT count(*) FROM CAR_MST WHERE CAR_TYPE_NM ILIKE '%쏘나타 2%'")).Value(0).toLongLong());
}

// Statistics gathered while the catalog was small are renewed when a later
// session connects to it after a table grew by a large factor (here by
// another program), so the lists' plans fit its size.
TEST_P(CarModels, StatisticsOfATableThatGrewAreRenewedByTheNextSession)
{
    // This test needs the SQLite driver. On other engines it is skipped.
    if (GetParam().driver != QLatin1String("QSQLITE"))
        GTEST_SKIP() << "the server's autovacuum analyses";
    // ANALYZE records statistics while CAR_MST still holds only the fixture's four models, so the
    // recorded count is below 10.
    exec(QStringLiteral("ANALYZE"));
    const QString counted = QStringLiteral("SELECT max(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE tbl = 'CAR_MST'");
    ASSERT_LT(scalar(counted).toLongLong(), 10);
    // Every session is closed before the table grows, so the check below sees what a newly opened
    // session does.
    DbCloseAll();
    db->run([](DbSession &s) {
        // A recursive CTE inserts 5000 models with seven-digit ids, followed by a rebuild of the
        // kept counts.
        s.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) INSERT INTO CAR_MST "
            "(CAR_TYPE_ID, CAR_TYPE_NM, ORDER_BY_SEQ, CAR_STATUS, REG_DATE) SELECT printf('%07d', i), '차량' || i, "
            "1, '1', '2024-01-01 00:00:00' FROM n"));
        RebuildCarCounts(s);
    });
    // A session opened after the growth must leave more than 1000 rows recorded for CAR_MST in
    // sqlite_stat1.
    ASSERT_TRUE(DbOpen());
    EXPECT_GT(scalar(counted).toLongLong(), 1000);
}

// The seeded catalog holds 25 models, all in use. Each has a positive fee and a class that exists
// in BasicCode with type '09'.
TEST_P(SeededCarModels, CommonModelsWithClassesAndFees)
{
    const Recordset count = call(QStringLiteral("sGet_CAR_MST_CTE"), args10());
    EXPECT_EQ(count.Value(QStringLiteral("TCnt")).toInt(), 25);
    EXPECT_EQ(count.Value(QStringLiteral("CAR_STATUS1")).toInt(), 25);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM CAR_MST C WHERE CAR_WASH_AMT > 0 AND EXISTS (SELECT 1 FROM "
                                  "BasicCode B WHERE B.BasicCd = C.CAR_MST_TYPE AND B.BasicType = '09')"))
                  .Value(0)
                  .toInt(),
              25);
    // The picker for class B9001 returns three seeded models in picker order, each with the
    // class's name.
    const Recordset r = call(QStringLiteral("sR_Serch_CAR_QV"), {u8("B9001"), N, N, N});
    EXPECT_EQ(column(r, QStringLiteral("CAR_TYPE_NM")), Codes({"모닝", "레이", "캐스퍼"}));
    EXPECT_EQ(column(r, QStringLiteral("CAR_MST_TYPE_NM")), Codes({"경차", "경차", "경차"}));
}

// Models stored before the name index came (the catalog's first models)
// are found by a name search as well.
TEST_P(SeededCarModels, ModelsStoredBeforeTheNameIndexAreFound)
{
    // Seeded models must be found by a name search both in the page and in the counter.
    EXPECT_EQ(column(call(QStringLiteral("sR_CAR_MST_CTE"), page(args10(u8("팰리세이드")), u8("1"), u8("30"))),
                     QStringLiteral("CAR_TYPE_ID")),
              Codes({"00021"}));
    EXPECT_EQ(call(QStringLiteral("sGet_CAR_MST_CTE"), args10(u8("벤츠 E클"))).Value(QStringLiteral("TCnt")).toLongLong(), 1);
}

// Both fixtures run once for each engine in TestEngines(), with test names taken from
// EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, CarModels, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, SeededCarModels, testing::ValuesIn(TestEngines()), EngineParamName);
