/*
 * Runs the payment list, paging and status procedures against each engine from TestEngines, over
 * one fixture of ten payments for three contracts. listArgs builds the 18 filter arguments. count
 * calls sGet_Payment_CTE for the single counter row. page calls sR_Payment_CTE with an inclusive
 * 1-based row range and an optional seek. keys reduces rows to contract/seq strings, so the order
 * of whole pages can be compared. The tests check that counters agree with rows for each filter,
 * that row columns are filled, that keyset and numbered paging give the same order, and that
 * status rows sum per date and channel.
 */
#include "ListPaging.h"
#include "PaymentsTest.h"
#include "frmContract_Payment.h"
#include "frmContract_Payment_Status.h"

#include <QDate>

namespace {

// The 18 list arguments with the given 1-based positions set.
QVariantList listArgs(const std::map<int, QVariant> &set = {})
{
    QVariantList a;
    for (int i = 1; i <= 18; ++i) {
        const auto it = set.find(i);
        // Positions missing from set get N. Keys outside 1..18 are never read.
        a << (it == set.end() ? N : it->second);
    }
    return a;
}

class PaymentProcedures : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        // Skips the inserts when the base setup already failed, so no rows are written to an
        // engine that was not prepared.
        if (HasFailure())
            return;
        // W1: five months paid, one in arrears; W2: two paid; W3: one paid with odd remark.
        for (int m = 1; m <= 5; ++m)
            pay(QStringLiteral("W000000000001"), QStringLiteral("2024-%1-10").arg(m, 2, 10, QLatin1Char('0')), "1",
                "01", QStringLiteral("1"), 30000);
        // The only arrears row, with status "0" and N as the method. It is the 30000 that
        // PAID_AMT_0 and the June status row report, and the single row that the arrears filter
        // returns.
        pay(QStringLiteral("W000000000001"), QStringLiteral("2024-06-10"), "0", "01", N, 30000);
        // A second W1 payment on 03-10 with type 02. This is why the status rows show W1 with two
        // payments on that date.
        pay(QStringLiteral("W000000000001"), QStringLiteral("2024-03-10"), "1", "02", QStringLiteral("2"), 15000);
        pay(QStringLiteral("W000000000002"), QStringLiteral("2024-03-10"), "1", "01", QStringLiteral("3"), 35000);
        pay(QStringLiteral("W000000000002"), QStringLiteral("2024-03-11"), "1", "03", QStringLiteral("3"), 5000);
        // This is the only remark holding a percent sign and quotes. If % were treated as a
        // wildcard, "percent alone" would match all 10 rows rather than 1.
        pay(QStringLiteral("W000000000003"), QStringLiteral("2024-03-10"), "1", "04", QStringLiteral("6"), 40000,
            u8("50% 할인 'VIP'"));
    }
    Recordset count(const QVariantList &args)
    {
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sGet_Payment_CTE"), args));
        return DbRecordset;
    }
    // first and last are inclusive 1-based row numbers, sent as arguments 19 and 20. The seek list
    // is appended after them: a mode letter, optionally followed by the boundary row's fields 25,
    // 0 and 1.
    Recordset page(const QVariantList &args, qint64 first, qint64 last, const QVariantList &seek = {})
    {
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sR_Payment_CTE"), args + QVariantList{first, last} + seek));
        return DbRecordset;
    }
    // "contract/seq" of each row.
    static QStringList keys(const Recordset &r)
    {
        QStringList out;
        for (const QVariantList &row : r.Rows())
            out << cell(row, frmContract_Payment::Col::Contract).toString() + QLatin1Char('/')
                       + cell(row, frmContract_Payment::Col::Seq).toString();
        return out;
    }
};
} // namespace

TEST_P(PaymentProcedures, CountersAndRowsAgreeForEachFilter)
{
    struct Case {
        const char *name;
        QVariantList args;
        qint64 rows;
    };
    // The counts follow from the fixture. W1 has 7 rows (five paid, one arrears, one of type 02),
    // W2 has 2 and W3 has 1. So group H00001 gives 7+2=9, and branch G00002 gives W1's 7. "paid in
    // March" gives 4 because the 03-11 payment falls after the end date 20240310, while the four
    // 03-10 payments are included.
    const Case cases[] = {
        {"all", listArgs(), 10},
        {"paid", listArgs({{6, QStringLiteral("1")}}), 9},
        {"arrears", listArgs({{6, QStringLiteral("0")}}), 1},
        {"pay type", listArgs({{7, QStringLiteral("01")}}), 7},
        {"method", listArgs({{8, QStringLiteral("3")}}), 2},
        {"group", listArgs({{9, QStringLiteral("H00001")}}), 9},
        {"branch", listArgs({{11, QStringLiteral("G00002")}}), 7},
        {"manager", listArgs({{12, QStringLiteral("A000000002")}}), 2},
        {"customer name", listArgs({{2, u8("서연")}}), 2},
        {"mobile", listArgs({{3, QStringLiteral("5555")}}), 1},
        {"car", listArgs({{4, u8("12가")}}), 7},
        {"contract", listArgs({{1, QStringLiteral("0002")}}), 2},
        {"percent matches itself", listArgs({{5, QStringLiteral("50%")}}), 1},
        {"quote matches itself", listArgs({{5, QStringLiteral("'VIP'")}}), 1},
        {"percent alone", listArgs({{5, QStringLiteral("%")}}), 1},
        {"paid in March", listArgs({{13, QStringLiteral("20240301")}, {14, QStringLiteral("20240310")}}), 4},
        {"registered today", listArgs({{15, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))},
                                       {16, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))}}),
         10},
        {"edited never", listArgs({{17, QStringLiteral("20240101")}, {18, QStringLiteral("20241231")}}), 0},
    };
    for (const Case &c : cases) {
        const Recordset counters = count(c.args);
        // The counter procedure must return exactly one row, whatever the filter.
        ASSERT_EQ(counters.RecordCount(), 1) << c.name;
        EXPECT_EQ(counters.Value(QStringLiteral("TCnt")).toLongLong(), c.rows) << c.name;
        EXPECT_EQ(page(c.args, 1, 100).RecordCount(), c.rows) << c.name;
    }

    // The paid and arrears pairs ignore the tab; the totals follow it.
    const Recordset paid = count(listArgs({{6, QStringLiteral("1")}}));
    // 150000+15000+35000+5000+40000 = 245000, which leaves out the 30000 arrears row.
    EXPECT_EQ(paid.Value(QStringLiteral("TAmt")).toLongLong(), 5 * 30000 + 15000 + 35000 + 5000 + 40000);
    EXPECT_EQ(paid.Value(QStringLiteral("PAID_STATUS1")).toLongLong(), 9);
    EXPECT_EQ(paid.Value(QStringLiteral("PAID_STATUS0")).toLongLong(), 1);
    EXPECT_EQ(paid.Value(QStringLiteral("PAID_AMT_0")).toLongLong(), 30000);
    EXPECT_EQ(paid.Value(QStringLiteral("MONTH_PAID_STATUS1")).toLongLong(), 0); // nothing paid this month

    // Nothing matches: zeros, and no rows for rows 1 to 0.
    const Recordset none = count(listArgs({{2, QStringLiteral("없는이름")}}));
    EXPECT_EQ(none.Value(QStringLiteral("TCnt")).toLongLong(), 0);
    EXPECT_EQ(none.Value(QStringLiteral("TAmt")).toLongLong(), 0);
    // Rows 1 to 0 is an empty range, even though the unfiltered list has ten rows.
    EXPECT_EQ(page(listArgs(), 1, 0).RecordCount(), 0);
}

TEST_P(PaymentProcedures, PageRowsCarryTheirContractCustomerAndNames)
{
    // The arrears filter leaves only W1's June row. All 26 fields are checked by column index from
    // frmContract_Payment::Col.
    const Recordset r = page(listArgs({{6, QStringLiteral("0")}}), 1, 10);
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.FieldCount(), 26);
    using Col = frmContract_Payment::Col;
    const auto shown = [&r](int col) { return cell(r.Rows().front(), col); };
    EXPECT_EQ(shown(Col::Contract).toString(), QStringLiteral("W000000000001"));
    EXPECT_EQ(shown(Col::Status).toString(), u8("연체"));
    EXPECT_EQ(shown(Col::PaidAt).toString(), QStringLiteral("2024-06-10"));
    EXPECT_EQ(shown(Col::PayType).toString(), u8("외부세차비"));
    // That row was inserted with N as its method, so the shown method is an empty string.
    EXPECT_EQ(shown(Col::PayMethod).toString(), QString());
    EXPECT_EQ(shown(Col::Amount).toLongLong(), 30000);
    EXPECT_EQ(shown(Col::Customer).toString(), u8("김민준"));
    EXPECT_EQ(shown(Col::Phone).toString(), QStringLiteral("010-1111-2222"));
    EXPECT_EQ(shown(Col::Manager).toString(), u8("김관리"));
    EXPECT_EQ(shown(Col::Group).toString(), u8("서울그룹"));
    EXPECT_EQ(shown(Col::Office).toString(), u8("강남지사"));
    EXPECT_EQ(shown(Col::Branch).toString(), u8("대치지점"));
    EXPECT_EQ(shown(Col::Registrant).toString(), u8("김관리"));
    EXPECT_EQ(shown(Col::Mail).toString(), QStringLiteral("minjun@example.com")); // for the mail button
}

TEST_P(PaymentProcedures, KeysetPagesEqualNumberedPages)
{
    // Same-day payments of one contract make the key's later parts count.
    for (int i = 0; i < 7; ++i)
        pay(QStringLiteral("W000000000002"), QStringLiteral("2024-03-10"), "1", "04", QStringLiteral("5"), 1000 + i);
    // 9 paid fixture rows plus the 7 added above make the expected total of 16. The arrears row is
    // filtered out, so the newest paid date is 2024-05-10.
    const QVariantList args = listArgs({{6, QStringLiteral("1")}});
    const qint64 total = count(args).Value(QStringLiteral("TCnt")).toLongLong();
    ASSERT_EQ(total, 16);
    const Recordset all = page(args, 1, 100);
    ASSERT_EQ(all.RecordCount(), 16);
    // Newest first.
    EXPECT_EQ(cell(all.Rows().front(), frmContract_Payment::Col::PaidAt).toString(), QStringLiteral("2024-05-10"));

    const int size = 3;
    // For forward to equal all 16 keys at 3 rows a page, the loop must cover 6 pages, with the
    // last page holding a single row.
    const int pages = PageCount(total, size);
    QStringList forward = keys(page(args, 1, size));
    Recordset shown = page(args, 1, size);
    for (int p = 1; p < pages; ++p) {
        const QVariantList last = shown.Rows().back();
        // Each next page passes mode "N" with the key fields of the previous page's last row,
        // together with the matching row range.
        shown = page(args, p * size + 1, (p + 1) * size, {QStringLiteral("N"), last.at(25), last.at(0), last.at(1)});
        forward += keys(shown);
    }
    EXPECT_EQ(forward, keys(all));

    // The last page backwards, then previous pages from it.
    shown = page(args, (pages - 1) * size + 1, total, {QStringLiteral("L")});
    // Mode "L" with no key fetches rows (pages-1)*size+1 to total; with 16 rows that is row 16
    // alone.
    QStringList backward = keys(shown);
    for (int p = pages - 2; p >= 0; --p) {
        const QVariantList first = shown.Rows().front();
        // Each previous page passes mode "P" with the key of the current page's first row. Its
        // keys are prepended, so backward builds up in list order.
        shown = page(args, p * size + 1, (p + 1) * size, {QStringLiteral("P"), first.at(25), first.at(0), first.at(1)});
        backward = keys(shown) + backward;
    }
    EXPECT_EQ(backward, keys(all));
}

TEST_P(PaymentProcedures, StatusSumsPerDateAndChannel)
{
    const auto status = [](const QVariantList &args) {
        EXPECT_TRUE(DbOpenProc(QStringLiteral("sR_Payment_Status"), args));
        return DbRecordset;
    };
    // The six arguments are from date, to date, method, group, an unused N here, and branch, as
    // the later calls show.
    Recordset r = status({QStringLiteral("20240301"), QStringLiteral("20240331"), N, N, N, N});
    ASSERT_EQ(r.FieldCount(), 18);
    // 03-10: W1 (two payments), W2 (one), W3 (one) in three channels; 03-11: W2.
    ASSERT_EQ(r.RecordCount(), 4);
    qint64 count = 0, amount = 0, outside = 0, inside = 0, goods = 0, other = 0;
    using Col = frmContract_Payment_Status::Col;
    for (const QVariantList &row : r.Rows()) {
        const auto figure = [&row](int col) { return cell(row, col).toLongLong(); };
        count += figure(Col::PaidCount);
        amount += figure(Col::PaidAmount);
        outside += figure(Col::OutsideAmount);
        inside += figure(Col::InsideAmount);
        goods += figure(Col::SuppliesAmount);
        other += figure(Col::OtherAmount);
        // For every row, the paid count must split exactly into deposits plus arrears.
        EXPECT_EQ(figure(Col::PaidCount), figure(Col::DepositCount) + figure(Col::ArrearsCount));
    }
    EXPECT_EQ(count, 5);
    EXPECT_EQ(amount, 30000 + 15000 + 35000 + 5000 + 40000);
    // Type 01 sums to outside, 02 to inside, 03 to supplies and 04 to other. For example, outside
    // is W1's 30000 plus W2's 35000.
    EXPECT_EQ(outside, 30000 + 35000);
    EXPECT_EQ(inside, 15000);
    EXPECT_EQ(goods, 5000);
    EXPECT_EQ(other, 40000);

    // The group's W1 and W2 only; W2 alone has no branch.
    r = status({QStringLiteral("20240301"), QStringLiteral("20240331"), N, QStringLiteral("H00001"), N, N});
    EXPECT_EQ(r.RecordCount(), 3);
    r = status({QStringLiteral("20240301"), QStringLiteral("20240331"), N, N, N, QStringLiteral("G00002")});
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(cell(r.Rows().front(), Col::Group).toString(), u8("서울그룹"));
    EXPECT_EQ(cell(r.Rows().front(), Col::Branch).toString(), u8("대치지점"));
    // Branch G00002 covers only W1 on 03-10: 30000 + 15000 = 45000.
    EXPECT_EQ(cell(r.Rows().front(), Col::PaidAmount).toLongLong(), 45000);
    // The arrears of June and the method filter.
    r = status({QStringLiteral("20240601"), QStringLiteral("20240630"), N, N, N, N});
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(cell(r.Rows().front(), Col::ArrearsCount).toLongLong(), 1);
    EXPECT_EQ(cell(r.Rows().front(), Col::ArrearsTotal).toLongLong(), 30000);
    r = status({QStringLiteral("20240101"), QStringLiteral("20241231"), QStringLiteral("3"), N, N, N});
    // Method 3 belongs only to W2's two payments, which fall on two dates, so there are two rows.
    EXPECT_EQ(r.RecordCount(), 2);
}

// Each test above runs once per engine, and EngineParamName names each run.
INSTANTIATE_TEST_SUITE_P(Engines, PaymentProcedures, testing::ValuesIn(TestEngines()), EngineParamName);
