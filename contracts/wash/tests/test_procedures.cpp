/*
 * Exercises the wash stored procedures on each test engine: the insert, the update, the
 * single-wash read, and the count and page queries reached through the WashTest helpers. Tests
 * seed washes with addWash and save through save(). They then check both the procedure's answer
 * (ran, runflag, retVal) and the rows read back with plain SQL. WashListProcedures adds a fixed
 * two-week seed, so the filter, counter and grid-column cases share one data set. Both suites are
 * parameterised by TestEngines(), so every test runs once per database engine.
 */
#include "ContractProcedures.h"
#include "DbSchema.h"
#include "WashProcedures.h"
#include "WashTest.h"

#include <QDate>

namespace {

// Insert procedure, used for new washes in the refusal table; its cases pass seq 0.
const QString kInsert = QStringLiteral("sI_WContract_WASH");
// Update procedure, shared by the refusal, done-stamp and weekday tests.
const QString kUpdate = QStringLiteral("sU_WContract_SUB");

class WashProceduresTest : public WashTest {
protected:
    // Returns the read procedure's recordset for one wash; a contract/seq pair that does not exist
    // gives zero rows rather than an error.
    Recordset get(const QString &contract, int seq)
    {
        return call(QStringLiteral("sGet_WContract_SUB"), {contract, seq});
    }
    QStringList statusOf(const QString &contract, int seq)
    {
        // Reads the table itself, not a procedure, so tests see what was stored. The column order
        // is status, done date, done admin, remark, registering admin, editing admin, and callers
        // index by it: value(0) is the status and mid(0, 3) is the status with its stamp.
        const Recordset r = query(QStringLiteral("SELECT WASH_STATUS, WASH_EX_DATE, WASH_EX_ADMIN, REMARK, REG_ADMIN, "
                                                 "EDIT_ADMIN FROM WContract_SUB WHERE CONTRACTID = ? AND WASH_SEQ = ?"),
                                  {contract, seq});
        // No row gives an empty list, so value(0) then yields an empty string.
        if (r.RecordCount() == 0)
            return {};
        QStringList out;
        // Only the first row is read; contract plus seq selects at most one. Null becomes "<null>"
        // so it stays distinct from an empty text, and left(10) cuts a timestamp to its date part
        // so it compares with an ISO day.
        for (const QVariant &v : r.Rows().front())
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString().left(10));
        return out;
    }
};

TEST_P(WashProceduresTest, NewWashesAreNumberedPerContractAndReadWithTheirHeader)
{
    const QDate day(2026, 12, 16);
    // addWash takes contract, date, status, type and an optional memo. This wash has status "1"
    // and type "0", as the later checks show, and its memo holds an apostrophe to prove quoting.
    // Sequence numbers restart at 1 for each contract.
    EXPECT_EQ(addWash(kC1, day, "1", "0", u8("경비실 O'Neil")), 1);
    EXPECT_EQ(addWash(kC1, day.addDays(1), "0", "1"), 2);
    EXPECT_EQ(addWash(kC2, day, "0", "0"), 1);

    const Recordset r = get(kC1, 1);
    ASSERT_EQ(r.RecordCount(), 1);
    // The expected apartment and model names are read from the seed tables rather than written
    // out. The non-empty check below keeps the comparison from passing when both sides are empty.
    const QString apartment =
        scalar(QStringLiteral("SELECT Value1 FROM BasicCode WHERE BasicCd = 'B88001'")).toString();
    const QString model = scalar(QStringLiteral("SELECT CAR_TYPE_NM FROM CAR_MST WHERE CAR_TYPE_ID = '00007'")).toString();
    EXPECT_FALSE(apartment.isEmpty());
    EXPECT_EQ(r.Text(QStringLiteral("TARGET_NM_NM")), apartment);
    EXPECT_EQ(r.Text(QStringLiteral("TARGET_NO1")), QStringLiteral("101"));
    EXPECT_EQ(r.Text(QStringLiteral("TARGET_NO2")), QStringLiteral("1203"));
    EXPECT_EQ(r.Text(QStringLiteral("CAR_TYPE_NM")), model);
    EXPECT_EQ(r.Text(QStringLiteral("CAR_NO")), u8("12가 3456"));
    EXPECT_EQ(r.Text(QStringLiteral("WASH_DATE")), QStringLiteral("2026-12-16"));
    EXPECT_EQ(r.Text(QStringLiteral("REMARK")), u8("경비실 O'Neil"));
    EXPECT_EQ(r.Text(QStringLiteral("WASH_TYPE")), QStringLiteral("0"));
    EXPECT_EQ(r.Text(QStringLiteral("WASH_STATUS")), QStringLiteral("1"));
    EXPECT_EQ(r.Text(QStringLiteral("WASH_EX_ADMIN_NM")), u8("김관리"));
    // A wash saved as done is stamped with the current date; only the date part is compared.
    EXPECT_EQ(r.Text(QStringLiteral("WASH_EX_DATE")).left(10), QDate::currentDate().toString(Qt::ISODate));
    // A pending wash has no done stamp.
    EXPECT_TRUE(get(kC1, 2).IsNull(QStringLiteral("WASH_EX_DATE")));
    // kC1 holds only seqs 1 and 2, so seq 3 reads as no row.
    EXPECT_EQ(get(kC1, 3).RecordCount(), 0);
}

TEST_P(WashProceduresTest, RefusalsAnswerFAndWriteNothing)
{
    // The one row that may exist; the update cases aim at its seq.
    const int seq = addWash(kC1, QDate(2026, 12, 16), "0", "0");
    // contract is a QVariant so a Null (N) can be sent; seq is 0 for the insert cases and the
    // target row for the update cases.
    struct Case {
        const char *name;
        QString proc;
        QVariant contract;
        int seq;
        QVariant date, status, type;
        QString message;
    } cases[] = {
        {"unknown contract", kInsert, QStringLiteral("W999999999999"), 0, u8("2026-12-16"), u8("0"), u8("0"),
         kNoContractText},
        {"no contract", kInsert, N, 0, u8("2026-12-16"), u8("0"), u8("0"), kNoContractText},
        {"no date", kInsert, kC1, 0, N, u8("0"), u8("0"), kBadWashDateText},
        {"not a date", kInsert, kC1, 0, u8("2026-13-01"), u8("0"), u8("0"), kBadWashDateText},
        {"compact date", kInsert, kC1, 0, u8("20261216"), u8("0"), u8("0"), kBadWashDateText},
        {"unknown status", kInsert, kC1, 0, u8("2026-12-16"), u8("2"), u8("0"), kBadWashCodeText},
        {"unknown type", kUpdate, kC1, seq, u8("2026-12-16"), u8("0"), u8("x"), kBadWashCodeText},
        {"unknown wash", kUpdate, kC1, seq + 5, u8("2026-12-16"), u8("1"), u8("0"), kNoWashText},
        {"wash of another contract", kUpdate, kC2, seq, u8("2026-12-16"), u8("1"), u8("0"), kNoWashText},
    };
    for (const Case &c : cases) {
        const SaveResult r = save(c.proc, c.contract, c.seq, c.date, c.status, c.type);
        // ran stays true for every case: a refusal comes back as runflag "F" with a message, not
        // as a failed call.
        EXPECT_TRUE(r.ran) << c.name;
        EXPECT_EQ(r.runflag, QStringLiteral("F")) << c.name;
        EXPECT_EQ(r.retVal, c.message) << c.name;
    }
    // Only the seeded row is left, so no refused insert wrote a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM WContract_SUB")).toInt(), 1);
    // The status is still "0", so no refused update touched the row.
    EXPECT_EQ(statusOf(kC1, seq).value(0), QStringLiteral("0"));
}

TEST_P(WashProceduresTest, TheDoneStampIsTakenKeptAndDropped)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // addWash registers as kManager, so REG_ADMIN is set while the stamp and EDIT_ADMIN start
    // Null.
    const int seq = addWash(kC1, QDate(2026, 12, 16), "0", "0", u8("메모"));
    EXPECT_EQ(statusOf(kC1, seq), (QStringList{u8("0"), u8("<null>"), u8("<null>"), u8("메모"), kManager, u8("<null>")}));

    // Done by the washer: stamped with the washer; the empty memo is Null.
    SaveResult r = save(kUpdate, kC1, seq, u8("2026-12-16"), u8("1"), u8("1"), N, kWasher);
    EXPECT_EQ(r.runflag, QStringLiteral("T"));
    // Marking done fills the stamp with today and the saving user, sets EDIT_ADMIN to that user,
    // and keeps REG_ADMIN.
    EXPECT_EQ(statusOf(kC1, seq), (QStringList{u8("1"), today, kWasher, u8("<null>"), kManager, kWasher}));

    // Saved again by the master login (no id): the stamp stays the washer's.
    r = save(kUpdate, kC1, seq, u8("2026-12-17"), u8("1"), u8("1"), u8("다시"), N);
    EXPECT_EQ(r.runflag, QStringLiteral("T"));
    // A save with a Null user keeps the existing stamp, takes the new memo and leaves EDIT_ADMIN
    // Null.
    EXPECT_EQ(statusOf(kC1, seq), (QStringList{u8("1"), today, kWasher, u8("다시"), kManager, u8("<null>")}));

    // Set back to pending: no stamp.
    r = save(kUpdate, kC1, seq, u8("2026-12-17"), u8("0"), u8("1"), N, kManager);
    // Going back to pending clears both the stamp date and the stamp admin; only the first three
    // columns are checked.
    EXPECT_EQ(statusOf(kC1, seq).mid(0, 3), (QStringList{u8("0"), u8("<null>"), u8("<null>")}));
}

// Washes of two weeks for the filter and counter cases.
class WashListProcedures : public WashProceduresTest {
protected:
    void SetUp() override
    {
        // After this seed, kC1 holds seqs 1 to 4 in the order added and kC2 holds seqs 1 and 2.
        // The expected lists below name them as contract/seq.
        WashProceduresTest::SetUp();
        // Sun 2026-12-13 .. Sat 12-19, and the week after.
        addWash(kC1, QDate(2026, 12, 14), "1", "0", u8("첫 세차"), kWasher); // Mon, done
        addWash(kC1, QDate(2026, 12, 16), "0", "0");                         // Wed
        addWash(kC1, QDate(2026, 12, 16), "1", "1", N, kManager);            // Wed, inside, done
        addWash(kC1, QDate(2026, 12, 23), "0", "0");                         // next Wed
        addWash(kC2, QDate(2026, 12, 16), "0", "1", u8("50% 할인"));          // Wed, cancelled contract
        addWash(kC2, QDate(2026, 12, 19), "0", "0");                         // Sat
    }
    // Starts from the no-filter argument list and overwrites only the given positions. The
    // positions may be WashArg names or raw indexes, such as 1 for the customer text or 8 for the
    // memo.
    static QVariantList with(std::initializer_list<std::pair<int, QVariant>> values)
    {
        QVariantList a = noFilter();
        for (const auto &[i, v] : values)
            a[i] = v;
        return a;
    }
};

TEST_P(WashListProcedures, CountersAndPagesFollowTheArguments)
{
    // List ranges are sent as compact yyyyMMdd, the form the save refuses.
    const QVariant from = QStringLiteral("20261213"), to = QStringLiteral("20261219");
    const QString c1 = kC1 + QLatin1Char('/'), c2 = kC2 + QLatin1Char('/');
    // Expected rows are in page order: wash date, then contract, then seq. For example,
    // "everything" gives kC1/1 (Dec 14), the three Dec 16 washes, kC2/2 (Dec 19), then kC1/4 (Dec
    // 23). Weekday "1" is Sunday and "4" is Wednesday.
    struct Case {
        const char *name;
        QVariantList args;
        QStringList rows;
    } cases[] = {
        {"everything", noFilter(), {c1 + "1", c1 + "2", c1 + "3", c2 + "1", c2 + "2", c1 + "4"}},
        {"pending of the week", with({{WashArg::Status, u8("0")}, {WashArg::WashFrom, from}, {WashArg::WashTo, to}}),
         {c1 + "2", c2 + "1", c2 + "2"}},
        {"Wednesdays, any week", with({{WashArg::Weekday, u8("4")}}), {c1 + "2", c1 + "3", c2 + "1", c1 + "4"}},
        {"Wednesday of the week",
         with({{WashArg::Weekday, u8("4")}, {WashArg::WashFrom, from}, {WashArg::WashTo, to}}),
         {c1 + "2", c1 + "3", c2 + "1"}},
        {"Sunday: none", with({{WashArg::Weekday, u8("1")}}), {}},
        {"inside", with({{WashArg::Type, u8("1")}}), {c1 + "3", c2 + "1"}},
        {"customer name with a literal %", with({{1, u8("50%")}}), {c1 + "1", c1 + "2", c1 + "3", c1 + "4"}},
        {"memo", with({{8, u8("50%")}}), {c2 + "1"}},
        {"phone", with({{2, u8("3333")}}), {c2 + "1", c2 + "2"}},
        {"contract number", with({{0, u8("002")}}), {c2 + "1", c2 + "2"}},
        {"car number", with({{3, u8("3456")}}), {c1 + "1", c1 + "2", c1 + "3", c1 + "4"}},
        {"region", with({{WashArg::Sido, u8("부산광역시")}, {WashArg::Gugun, u8("해운대구")}}), {c2 + "1", c2 + "2"}},
        {"apartment", with({{WashArg::Apartment, u8("B88001")}}), {c1 + "1", c1 + "2", c1 + "3", c1 + "4"}},
        {"car model", with({{WashArg::CarType, u8("00007")}}), {c1 + "1", c1 + "2", c1 + "3", c1 + "4"}},
        {"sales group", with({{WashArg::Head, u8("H00001")}}), {c1 + "1", c1 + "2", c1 + "3", c1 + "4"}},
        {"manager", with({{WashArg::Manager, kManager}}), {c1 + "1", c1 + "2", c1 + "3", c1 + "4"}},
        {"washer", with({{WashArg::Washer, kWasher}}), {c1 + "1"}},
        {"done today", with({{WashArg::DoneFrom, QDate::currentDate().toString(u8("yyyyMMdd"))},
                             {WashArg::DoneTo, QDate::currentDate().toString(u8("yyyyMMdd"))}}),
         {c1 + "1", c1 + "3"}},
        {"registered today", with({{WashArg::RegFrom, QDate::currentDate().toString(u8("yyyyMMdd"))}}),
         {c1 + "1", c1 + "2", c1 + "3", c2 + "1", c2 + "2", c1 + "4"}},
        {"registered before", with({{WashArg::RegTo, u8("20200101")}}), {}},
    };
    // The counter and the page must agree. The page asks for rows 1 to 100, which covers all six
    // seeded rows.
    for (const Case &c : cases) {
        const Recordset n = count(c.args);
        ASSERT_EQ(n.RecordCount(), 1) << c.name;
        // "customer name with a literal %" expects only kC1's rows, and "memo" only kC2/1, whose
        // memo holds the same "50%" text.
        EXPECT_EQ(n.Value(QStringLiteral("TCnt")).toInt(), c.rows.size()) << c.name;
        EXPECT_EQ(keys(page(c.args, 1, 100)), c.rows) << c.name;
    }
}

TEST_P(WashListProcedures, CountersSplitTypeAndStatusAcrossTheStatusTab)
{
    // Status "0" (pending) makes TCnt 4: kC1/2, kC1/4, kC2/1 and kC2/2.
    const Recordset n = count([] {
        QVariantList a = noFilter();
        a[WashArg::Status] = QStringLiteral("0");
        return a;
    }());
    EXPECT_EQ(n.Value(QStringLiteral("TCnt")).toInt(), 4);
    EXPECT_EQ(n.Value(QStringLiteral("ToDayCnt")).toInt(), 2);
    // The split counters are named WASH_STATUS<type>_<status> and ignore the status filter.
    // Outside pending counts kC1/2, kC1/4 and kC2/2 (3); outside done counts kC1/1; inside pending
    // counts kC2/1; inside done counts kC1/3.
    EXPECT_EQ(n.Value(QStringLiteral("WASH_STATUS0_0")).toInt(), 3);
    EXPECT_EQ(n.Value(QStringLiteral("WASH_STATUS0_1")).toInt(), 1);
    EXPECT_EQ(n.Value(QStringLiteral("WASH_STATUS1_0")).toInt(), 1);
    EXPECT_EQ(n.Value(QStringLiteral("WASH_STATUS1_1")).toInt(), 1);
}

TEST_P(WashListProcedures, PageRowsCarryTheGridColumns)
{
    const Recordset r = page(noFilter(), 1, 100);
    // The page has one field per grid column, read through frmContract_Setp3::Col.
    ASSERT_EQ(r.FieldCount(), 22);
    ASSERT_EQ(r.RecordCount(), 6);
    using Col = frmContract_Setp3::Col;
    // Row 0 is kC1/1, the Monday outside wash marked done by the washer.
    const QVariantList &first = r.Rows()[0];
    EXPECT_EQ(cell(first, Col::WashDate).toString(), u8("2026-12-14"));
    EXPECT_EQ(cell(first, Col::Weekday).toString(), u8("월요일"));
    EXPECT_EQ(cell(first, Col::Status).toString(), u8("세차완료"));
    EXPECT_EQ(cell(first, Col::Kind).toString(), u8("외부세차"));
    EXPECT_EQ(cell(first, Col::Sido).toString(), u8("서울특별시"));
    EXPECT_EQ(cell(first, Col::Plate).toString(), u8("12가 3456"));
    EXPECT_EQ(cell(first, Col::Customer).toString(), u8("김민준 50%"));
    EXPECT_EQ(cell(first, Col::Phone).toString(), u8("010-1111-2222"));
    EXPECT_EQ(cell(first, Col::Memo).toString(), u8("첫 세차"));
    EXPECT_EQ(cell(first, Col::Washer).toString(), u8("이세차"));
    EXPECT_EQ(cell(first, Col::Seq).toInt(), 1);
    // The Mark column carries the contract's status; kC1 shows "1".
    EXPECT_EQ(cell(first, Col::Mark).toString(), u8("1"));
    // The e-mail button's column holds the customer's address.
    EXPECT_EQ(cell(first, Col::Mail).toString(), u8("kim@example.com"));
    // The cancelled contract's rows carry its status "3".
    EXPECT_EQ(cell(r.Rows()[3], Col::Contract).toString(), kC2);
    // Row 3 in page order is kC2/1, the first row of the cancelled contract.
    EXPECT_EQ(cell(r.Rows()[3], Col::Mark).toString(), u8("3"));
}

// The weekday tabs go by the weekday of the date itself, whatever the dates
// stored: a leap day, a mistyped far date, a date moved by the save, each on
// its weekday (counted and paged alike); a text that is no real date on none.
TEST_P(WashProceduresTest, WeekdayTabsFollowEachDate)
{
    // 2024-02-29 is a Thursday, weekday 5.
    const int leap = addWash(kC1, QDate(2024, 2, 29), "0", "0"); // Thursday
    const int moved = addWash(kC2, QDate(2026, 12, 16), "0", "1"); // Wednesday, then Sunday
    // The save moves the wash to 2026-12-20, a Sunday, so it must leave the Wednesday tab and
    // count on weekday 1.
    ASSERT_EQ(save(kUpdate, kC2, moved, u8("2026-12-20"), u8("0"), u8("1"), N, kManager).runflag, u8("T"));
    // These rows bypass the procedures. 2999-12-31 is a Tuesday and 1999-12-31 a Friday. The Feb
    // 30 date, the unpadded "2026-3-11", year 0000 and Null land on no weekday tab.
    exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES "
                        "('W000000000001', 90, '2999-12-31', '0', '0'), ('W000000000002', 91, '1999-12-31', '1', '0'), "
                        "('W000000000001', 92, '2023-02-30', '0', '0'), ('W000000000001', 93, '2026-3-11', '0', '0'), "
                        "('W000000000001', 94, '0000-01-01', '0', '0'), ('W000000000001', 95, NULL, '0', '0')"));
    const QString c1 = kC1 + QLatin1Char('/'), c2 = kC2 + QLatin1Char('/');
    // Indexed by day - 1 with day 1 as Sunday: moved on Sunday, seq 90 on Tuesday, leap on
    // Thursday and seq 91 on Friday.
    const QStringList expected[7] = {{c2 + QString::number(moved)}, {}, {c1 + "90"}, {},
                                     {c1 + QString::number(leap)}, {c2 + "91"}, {}};
    for (int day = 1; day <= 7; ++day) {
        QVariantList args = noFilter();
        args[WashArg::Weekday] = QString::number(day);
        EXPECT_EQ(count(args).Value(QStringLiteral("TCnt")).toInt(), expected[day - 1].size()) << day;
        EXPECT_EQ(keys(page(args, 1, 100)), expected[day - 1]) << day;
    }
    // Within a date range the weekday still holds.
    QVariantList args = noFilter();
    args[WashArg::Weekday] = QStringLiteral("3");
    args[WashArg::WashFrom] = QStringLiteral("29991201");
    args[WashArg::WashTo] = QStringLiteral("29991231");
    // Tuesday within December 2999 finds seq 90; Wednesday in the same range finds nothing.
    EXPECT_EQ(keys(page(args, 1, 100)), QStringList{c1 + "90"});
    args[WashArg::Weekday] = QStringLiteral("4");
    EXPECT_TRUE(keys(page(args, 1, 100)).isEmpty());
    // [전  체]: every wash, the odd dates too.
    EXPECT_EQ(count(noFilter()).Value(QStringLiteral("TCnt")).toInt(), 8);
}

// A catalog made before the kept wash counts counts the washes it holds on
// its upgrade, odd dates too, and keeps them from then on.
TEST_P(WashProceduresTest, AnOlderCatalogCountsItsWashesOnUpgrade)
{
    // Seeded before the rollback: Wednesday outside pending, Thursday inside done, Wednesday
    // outside done, plus a far-dated inside pending and a Null-dated outside pending.
    addWash(kC1, QDate(2026, 12, 16), "0", "0"); // Wednesday
    addWash(kC1, QDate(2026, 12, 17), "1", "1"); // Thursday
    addWash(kC2, QDate(2026, 12, 23), "1", "0"); // Wednesday
    exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES "
                        "('W000000000001', 90, '2999-12-31', '0', '1'), ('W000000000001', 91, NULL, '0', '0')"));
    // Removes the three count triggers and the count table, then sets the component back to
    // version 2. InstallSchema must rebuild them up to version 4 and count the rows already
    // stored.
    ASSERT_TRUE(onDb([](DbSession &s) {
        const bool pg = s.dialect().isPostgres();
        // On PostgreSQL, DROP TRIGGER also names its table.
        for (const char *t : {"I", "D", "U"})
            s.exec(QStringLiteral("DROP TRIGGER TR_WContract_SUB_Cnt_%1").arg(QLatin1String(t))
                   + (pg ? QStringLiteral(" ON WContract_SUB") : QString()));
        s.exec(QStringLiteral("DROP TABLE WContract_SUB_CNT"));
        s.exec(QStringLiteral("UPDATE SchemaVersion SET Version = 2 WHERE Component = 'contracts-wash'"));
        InstallSchema(s);
        EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("contracts-wash")), 4);
    }));
    // Wednesday: TCnt, then 외부미결, 외부완료, 내부미결, 내부완료; [전  체] (no weekday).
    const auto counters = [](const QVariant &day) {
        QVariantList args = noFilter();
        args[WashArg::Weekday] = day;
        const Recordset r = count(args);
        QStringList out;
        for (const char *f : {"TCnt", "WASH_STATUS0_0", "WASH_STATUS0_1", "WASH_STATUS1_0", "WASH_STATUS1_1"})
            out << r.Text(QString::fromLatin1(f));
        return out.join(u' ');
    };
    // Wednesday holds one outside pending and one outside done. The whole list adds the Null-dated
    // outside pending, the far-dated inside pending and the Thursday inside done, which gives "5 2
    // 1 1 1".
    EXPECT_EQ(counters(u8("4")), u8("2 1 1 0 0"));
    EXPECT_EQ(counters(N), u8("5 2 1 1 1"));
    // Added after the upgrade, this inside pending Wednesday wash shows the counts are kept from
    // then on.
    addWash(kC2, QDate(2026, 12, 30), "0", "1"); // Wednesday
    EXPECT_EQ(counters(u8("4")), u8("3 1 1 1 0"));
    // CheckWashCounts is expected to report 0 once the kept counts and the stored washes have been
    // compared.
    EXPECT_TRUE(onDb([](DbSession &s) { EXPECT_EQ(CheckWashCounts(s), 0); }));
}

// Keyset pages give the rows the row numbers give, in list order.
TEST_P(WashProceduresTest, KeysetPagesMatchNumberedPages)
{
    // 23 washes, two per day from Dec 1. Every third i (0, 3, ..., 21) goes to kC2. i % 4 == 0
    // marks 6 of them done, which leaves 17 pending.
    for (int i = 0; i < 23; ++i)
        addWash(i % 3 ? kC1 : kC2, QDate(2026, 12, 1).addDays(i / 2), i % 4 ? "0" : "1", "0");
    const QVariantList args = [] {
        QVariantList a = noFilter();
        a[WashArg::Status] = QStringLiteral("0");
        return a;
    }();
    const int total = count(args).Value(QStringLiteral("TCnt")).toInt();
    ASSERT_EQ(total, 17);
    // The reference order: one page holding every pending row.
    const QStringList all = keys(page(args, 1, total));
    // A row's list key is wash date, contract and seq. The paging helper takes it after a
    // direction code.
    const auto keyOf = [](const Recordset &rows, int row) {
        const QVariantList &v = rows.Rows()[size_t(row)];
        using Col = frmContract_Setp3::Col;
        return QVariantList{cell(v, Col::WashDate), cell(v, Col::Contract), cell(v, Col::Seq)};
    };
    const Recordset p1 = page(args, 1, 5);
    EXPECT_EQ(keys(p1), all.mid(0, 5));
    // "N" plus the last key of p1 asks for the rows after it, numbered 6 to 10.
    const Recordset p2 = page(args, 6, 10, QVariantList{u8("N")} + keyOf(p1, 4));
    EXPECT_EQ(keys(p2), all.mid(5, 5));
    const Recordset p3 = page(args, 11, 15, QVariantList{u8("N")} + keyOf(p2, 4));
    EXPECT_EQ(keys(p3), all.mid(10, 5));
    // "P" plus the first key of p3 asks for the rows before it.
    EXPECT_EQ(keys(page(args, 6, 10, QVariantList{u8("P")} + keyOf(p3, 0))), all.mid(5, 5));
    // "L" with no key gives the last page, rows 16 and 17.
    EXPECT_EQ(keys(page(args, 16, 17, {u8("L")})), all.mid(15, 2));
    // Without a key, the row numbers alone choose the page.
    EXPECT_EQ(keys(page(args, 11, 15)), all.mid(10, 5));
    // A range whose start is past its end returns nothing.
    EXPECT_TRUE(keys(page(args, 3, 2)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, WashProceduresTest, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, WashListProcedures, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
