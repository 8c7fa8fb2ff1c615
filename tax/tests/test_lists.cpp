/*
 * Tests the helpers behind the tax pickers and list, and the stored procedures they call. The
 * plain tests feed PickedItemFromRow grid cells built column by column, check how GoodAmounts
 * splits an amount by VAT code, and check list numbers and next serials. The TaxLists suite seeds
 * tax targets and calls each procedure through CallProcedure with positional arguments. It
 * compares the key column of the result against the seeded or saved rows. It also checks the
 * totals procedure, the serial procedure, the delete procedure and the state shown after
 * sU_TaxETaxStatus.
 */
#include "TaxFixtures.h"

#include "TaxLists.h"
#include "TaxProcedures.h"

namespace {

// The field of each row that the grid shows in column col.
QStringList column(const Recordset &r, int col)
{
    QStringList out;
    for (const QVariantList &row : r.Rows())
        out << row.at(col - 1).toString();
    return out;
}

// The cells of a grid row, by column.
void setCell(QStringList &cells, int col, const QString &text)
{
    // Columns count from 1, so column 1 is cells[0]; cells must already hold that many entries.
    cells[col - 1] = text;
}

TEST(TaxPick, ItemsFromTheChosenRow)
{
    struct Case {
        const char *name;
        int mode;
        QStringList cells;
        bool hasAmount;
        qint64 supply, vat, total;
        const char *date;
        const char *remark;
    };
    using PayCol = TaxPaymentPickCol;
    using GoodCol = TaxGoodPickCol;
    // A payment row of kTaxTargetPaymentCols empty cells, filled only where an item is read from.
    QStringList pay(kTaxTargetPaymentCols);
    setCell(pay, PayCol::Key, QStringLiteral("P1"));
    setCell(pay, PayCol::PaidDate, QStringLiteral("2024-03-10"));
    setCell(pay, PayCol::PayType, u8("자동이체"));
    setCell(pay, PayCol::Guarantor, u8("보증인"));
    const auto payWith = [&pay](const QString &amount) {
        QStringList p = pay;
        setCell(p, PayCol::Amount, amount);
        return p;
    };
    // unnamed has no pay type, so its item name must come from the Goods cell.
    QStringList unnamed = payWith(QStringLiteral("11,000"));
    setCell(unnamed, PayCol::PayType, QString());
    setCell(unnamed, PayCol::Goods, u8("세차 정기권"));
    QStringList goods(kTaxTargetGoodsCols);
    setCell(goods, GoodCol::Key, QStringLiteral("GD1"));
    setCell(goods, GoodCol::BuyDate, QStringLiteral("2024-04-10"));
    setCell(goods, GoodCol::Name, u8("고압세척기"));
    setCell(goods, GoodCol::Supply, QStringLiteral("10,000"));
    setCell(goods, GoodCol::Vat, QStringLiteral("1,000"));
    setCell(goods, GoodCol::Total, QStringLiteral("11,000"));
    // An amount that is empty, zero, negative or not a number gives hasAmount false and zero
    // amounts, while the key, date and remark still come through.
    const Case cases[] = {
        {"payment of 11,000", kTaxTargetPayments, payWith(QStringLiteral("11,000")), true, 10000, 1000, 11000,
         "2024-03-10", "보증인"},
        {"payment rounds half to even", kTaxTargetPayments, payWith(QStringLiteral("33")), true, 30, 3, 33,
         "2024-03-10", "보증인"},
        {"empty payment", kTaxTargetPayments, payWith(QString()), false, 0, 0, 0, "2024-03-10", "보증인"},
        {"zero payment", kTaxTargetPayments, payWith(QStringLiteral("0")), false, 0, 0, 0, "2024-03-10", "보증인"},
        {"negative payment", kTaxTargetPayments, payWith(QStringLiteral("-500")), false, 0, 0, 0, "2024-03-10",
         "보증인"},
        {"letters", kTaxTargetPayments, payWith(QStringLiteral("abc")), false, 0, 0, 0, "2024-03-10", "보증인"},
        {"goods", kTaxTargetGoods, goods, true, 10000, 1000, 11000, "2024-04-10", ""},
        {"payment without a kind is named by its goods", kTaxTargetPayments, unnamed, true, 10000, 1000, 11000,
         "2024-03-10", "보증인"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TaxPickedItem item = PickedItemFromRow(c.mode, c.cells);
        EXPECT_EQ(item.hasAmount, c.hasAmount);
        EXPECT_EQ(item.supply, c.supply);
        EXPECT_EQ(item.vat, c.vat);
        EXPECT_EQ(item.total, c.total);
        EXPECT_EQ(item.date, QString::fromLatin1(c.date));
        EXPECT_EQ(item.remark, u8(c.remark));
        // Key and name sit in the same columns of both grids, so the checks below read them
        // through PayCol for the goods case too.
        static_assert(int(PayCol::Key) == int(GoodCol::Key) && int(PayCol::PayType) == int(GoodCol::Name));
        const auto cell = [&c](int col) { return c.cells.at(col - 1); };
        EXPECT_EQ(item.key, cell(PayCol::Key));
        EXPECT_EQ(item.name, cell(PayCol::PayType).isEmpty() ? cell(PayCol::Goods) : cell(PayCol::PayType));
    }
}

TEST(TaxPick, GoodsAmountsByVatCode)
{
    struct Case {
        const char *vat;
        qint64 amount, supply, tax, total;
    };
    // VAT code 1 includes the VAT (11,000 splits into 10,000 + 1,000). Codes 2 and empty add 10%
    // (11,000 + 1,100). Code 0 adds none. With code 2, 15 gives VAT 1, so 1.5 becomes 1.
    for (const Case &c : {Case{"1", 11000, 10000, 1000, 11000}, Case{"2", 11000, 11000, 1100, 12100},
                          Case{"", 11000, 11000, 1100, 12100}, Case{"0", 5000, 5000, 0, 5000},
                          Case{"1", 0, 0, 0, 0}, Case{"2", 15, 15, 1, 16}}) {
        SCOPED_TRACE(std::string(c.vat) + " " + std::to_string(c.amount));
        const TaxGoodAmounts a = GoodAmounts(QString::fromLatin1(c.vat), c.amount);
        EXPECT_EQ(a.supply, c.supply);
        EXPECT_EQ(a.vat, c.tax);
        EXPECT_EQ(a.total, c.total);
    }
}

TEST(TaxPick, NumbersAndSerials)
{
    // Book 20240008 gives year 2024 and month 8, and serial 000041 gives 41; an empty book gives
    // an empty number.
    EXPECT_EQ(TaxListNumber(QStringLiteral("20240008"), QStringLiteral("000041")), QStringLiteral("2024-8-41"));
    EXPECT_EQ(TaxListNumber(QString(), QStringLiteral("000041")), QString());
    EXPECT_EQ(NextTaxIndex({}), QStringLiteral("000001"));
    // The next serial is one more than the highest numeric serial, with A1 skipped; after 999999
    // there is none, and an empty string comes back.
    EXPECT_EQ(NextTaxIndex({QStringLiteral("000041"), QStringLiteral("000007"), QStringLiteral("A1")}),
              QStringLiteral("000042"));
    EXPECT_EQ(NextTaxIndex({QStringLiteral("999999")}), QString());
}

// A search of a picker procedure and the keys it must list, in order.
struct IdCase {
    const char *name;
    QVariantList args;
    QStringList ids;
};

class TaxLists : public TaxDbTest {
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        // If seeding fails, the text of the last message box is printed with the failure.
        ASSERT_TRUE(DbRun(SeedTaxTargets)) << (boxes.count() ? boxes.last().text.toStdString() : std::string());
    }
    // Runs the procedure in its own DbRun and returns its recordset; a failed run fails the test
    // and returns r as default-constructed.
    static Recordset call(const char *procedure, const QVariantList &args)
    {
        Recordset r;
        EXPECT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(args);
            r = CallProcedure(s, QString::fromLatin1(procedure), a);
        }));
        return r;
    }
    static void expectIds(const char *procedure, const std::vector<IdCase> &cases)
    {
        for (const IdCase &c : cases) {
            SCOPED_TRACE(c.name);
            // Goods rows keep their key in the same column as payments, so both pickers are
            // checked through TaxPaymentPickCol::Key.
            EXPECT_EQ(column(call(procedure, c.args), TaxPaymentPickCol::Key), c.ids);
        }
    }
};

TEST_P(TaxLists, PaymentPickerFilters)
{
    const QVariant null;
    const QString from = QStringLiteral("20240301");
    const QString to = QStringLiteral("20240430");
    // Arguments are search text, issue state, payment state, from, to and channel or group, in
    // that order.
    expectIds("sR_TaxTarget_Pay", {
        // Paid, unissued, not by card, from the first day to the last inclusive.
        {"first activation", {null, QStringLiteral("0"), null, from, to, null}, {"P2", "P5", "P3", "P1"}},
        {"every state", {null, null, null, from, to, null}, {"P2", "P5", "P3", "P1", "P4"}},
        {"issued only", {null, QStringLiteral("1"), null, from, to, null}, {"P4"}},
        {"unpaid", {null, null, QStringLiteral("1"), from, to, null}, {"P5"}},
        {"refunds with every payment state", {null, null, null, QStringLiteral("20240201"), to, null},
         {"P2", "P5", "P3", "P1", "P4", "P9"}},
        {"the day after the range", {null, null, null, from, QStringLiteral("20240501"), null},
         {"P8", "P2", "P5", "P3", "P1", "P4"}},
        {"name with a quote", {u8("O'Neil"), null, null, from, to, null}, {"P2", "P1"}},
        {"hyphens ignored", {QStringLiteral("0101-1112"), null, null, from, to, null}, {"P2", "P1"}},
        {"guarantor's telephone", {QStringLiteral("99990000"), null, null, from, to, null}, {"P2", "P1"}},
        {"percent is literal", {QStringLiteral("100%"), null, null, from, to, null}, {"P5"}},
        {"underscore is literal", {QStringLiteral("O_Neil"), null, null, from, to, null}, {}},
        {"a channel", {null, null, null, from, to, QStringLiteral("G000000002")}, {"P3", "P4"}},
        {"a sales group's channels", {null, null, null, from, to, QStringLiteral("H00001")},
         {"P2", "P3", "P1", "P4"}},
        {"another group", {null, null, null, from, to, QStringLiteral("H00002")}, {"P5"}},
    });
    const Recordset r = call("sR_TaxTarget_Pay", {QStringLiteral("O'Neil"), null, null, from, to, null});
    ASSERT_EQ(r.FieldCount(), kTaxTargetPaymentCols);
    ASSERT_EQ(r.RecordCount(), 2);
    // Fields of P1 are read by 0-based position, one less than the grid column that shows them.
    const QVariantList &row = r.Rows().back(); // P1
    EXPECT_EQ(row.at(3).toString(), u8("미발행"));
    EXPECT_EQ(row.at(4).toString(), QStringLiteral("2024/03"));
    EXPECT_EQ(row.at(5).toString(), u8("입금"));
    EXPECT_EQ(row.at(9).toLongLong(), 11000);
    EXPECT_EQ(row.at(11).toString(), u8("고압세척기"));
    EXPECT_EQ(row.at(12).toString(), u8("2개"));
    EXPECT_EQ(row.at(13).toString(), QStringLiteral("2024-01-01~2024-12-31"));
    EXPECT_EQ(row.at(18).toString(), u8("보증인"));
}

TEST_P(TaxLists, GoodsPickerFilters)
{
    const QVariant null;
    const QString from = QStringLiteral("20240401");
    const QString to = QStringLiteral("20240430");
    // Arguments are search text, from, to and channel or group.
    expectIds("sR_TaxTarget_Good", {
        // A good without a supplier company is not offered.
        {"all", {null, from, to, null}, {"GD3", "GD2", "GD1"}},
        {"supplier name", {u8("한빛"), from, to, null}, {"GD2", "GD1"}},
        {"registration number without hyphens", {QStringLiteral("2148612345"), from, to, null}, {"GD2", "GD1"}},
        {"quote", {QStringLiteral("'"), from, to, null}, {}},
        {"one day", {null, QStringLiteral("20240411"), QStringLiteral("20240411"), null}, {"GD2"}},
        {"a channel", {null, from, to, QStringLiteral("G000000003")}, {"GD3"}},
        {"a sales group", {null, from, to, QStringLiteral("H00001")}, {"GD1"}},
    });
    const Recordset r = call("sR_TaxTarget_Good", {null, from, to, null});
    ASSERT_EQ(r.FieldCount(), kTaxTargetGoodsCols);
    using Col = TaxGoodPickCol;
    // The amounts follow GoodAmounts: GD3 carries no VAT, GD2 adds 10% (11,000 + 1,100) and GD1
    // includes it (10,000 + 1,000).
    EXPECT_EQ(column(r, Col::Supply), (QStringList{QStringLiteral("5000"), QStringLiteral("11000"), QStringLiteral("10000")}));
    EXPECT_EQ(column(r, Col::Vat), (QStringList{QStringLiteral("0"), QStringLiteral("1100"), QStringLiteral("1000")}));
    EXPECT_EQ(column(r, Col::Total), (QStringList{QStringLiteral("5000"), QStringLiteral("12100"), QStringLiteral("11000")}));
    EXPECT_EQ(column(r, Col::Branch), (QStringList{u8("마포지사"), u8("본사"), u8("강남지사")}));
}

TEST_P(TaxLists, NextSerialOfTheMonth)
{
    const auto next = [](const char *month) {
        // The month is passed as yyyy-MM, and the next serial comes back in field nIndexNo.
        return call("sGet_TaxNextIndex", {QString::fromLatin1(month)}).Text(QStringLiteral("nIndexNo"));
    };
    EXPECT_EQ(next("2024-08"), QStringLiteral("000001"));
    TaxInvoice inv = SampleInvoice(); // 2024-08, serial 000041
    ASSERT_TRUE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, inv, 0, {}, {}); }));
    EXPECT_EQ(next("2024-08"), QStringLiteral("000042"));
    // The serial restarts for a month that has no invoice.
    EXPECT_EQ(next("2024-09"), QStringLiteral("000001"));
}

TEST_P(TaxLists, ListFiltersTotalsAndDelete)
{
    // Two sales invoices in August (one without a book number), one purchase.
    TaxInvoice a = SampleInvoice();
    TaxInvoice b = SampleInvoice();
    b.bookNo.clear();
    b.indexNo = QStringLiteral("000002");
    b.makeDt = QStringLiteral("2024-08-31");
    b.target[1] = u8("100% 상사");
    b.taxType = QStringLiteral("1");
    b.putAmt = 1000;
    b.putVatAmt = 0;
    b.putTAmt = 1000;
    TaxInvoice c = SampleInvoice("IN");
    c.indexNo = QStringLiteral("000003");
    qint64 keyA = 0, keyB = 0;
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        keyA = SaveTaxInvoice(s, a, 0, QStringLiteral("G000000001"), {});
        keyB = SaveTaxInvoice(s, b, 0, {}, {});
        SaveTaxInvoice(s, c, 0, QStringLiteral("H00002"), {});
    }));
    const QVariant null;
    // Builds the 15 list arguments: kind, then eight search fields with text at position field (-1
    // leaves all null), then taxType and two nulls. Last come the day field and both dates, or
    // three nulls when dates is 0.
    const auto args = [&](const char *kind, int field, const QVariant &text, const QVariant &taxType, int dates,
                          const char *from, const char *to) {
        QVariantList v{QString::fromLatin1(kind)};
        for (int i = 0; i < 8; ++i)
            v << (i == field ? text : null);
        v << taxType << null << null;
        if (dates > 0)
            v << dates << QString::fromLatin1(from) << QString::fromLatin1(to);
        else
            v << null << null << null;
        return v;
    };
    struct Case {
        const char *name;
        QVariantList args;
        QStringList keys;
        qint64 supply;
    };
    const QString ka = QString::number(keyA), kb = QString::number(keyB);
    // The sales supply of 27,000 is a's 26,000 plus b's 1,000; c, saved third, gets key keyB + 1.
    // Sales list b before a.
    const Case cases[] = {
        {"sales", args("1", -1, null, null, 0, "", ""), {kb, ka}, 27000},
        {"purchases", args("0", -1, null, null, 0, "", ""), {QString::number(keyB + 1)}, 26000},
        {"name with a literal percent", args("1", 0, QStringLiteral("100%"), null, 0, "", ""), {kb}, 1000},
        {"percent alone matches only a percent", args("1", 0, QStringLiteral("%"), null, 0, "", ""), {kb}, 1000},
        {"remark", args("1", 7, u8("확인"), null, 0, "", ""), {kb, ka}, 27000},
        {"tax-free", args("1", -1, null, QStringLiteral("1"), 0, "", ""), {kb}, 1000},
        {"made up to the 30th", args("1", -1, null, null, 1, "20240801", "20240830"), {ka}, 26000},
        {"made on the 31st", args("1", -1, null, null, 1, "20240831", "20240831"), {kb}, 1000},
        {"registered today", args("1", -1, null, null, 2, "20000101", "20991231"), {kb, ka}, 27000},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_EQ(column(call("sR_TaxMst_List", cs.args), TaxListCol::Key), cs.keys);
        const Recordset totals = call("sGet_TaxMst_List", cs.args);
        EXPECT_EQ(totals.Text(QStringLiteral("TCnt")).toInt(), cs.keys.size());
        EXPECT_EQ(totals.Value(QStringLiteral("PutAmt")).toLongLong(), cs.supply);
    }
    const Recordset rows = call("sR_TaxMst_List", args("1", -1, null, null, 0, "", ""));
    ASSERT_EQ(rows.FieldCount(), kTaxListCols);
    // b has no book number, so its Number is empty; a's book 20240008 with serial 000041 gives
    // 2024-8-41.
    EXPECT_EQ(column(rows, TaxListCol::Number), (QStringList{QString(), QStringLiteral("2024-8-41")}));
    EXPECT_EQ(column(rows, TaxListCol::Branch), (QStringList{u8("본사"), u8("강남지사")}));
    EXPECT_EQ(column(rows, TaxListCol::Item), (QStringList{u8("세차"), u8("세차")}));
    EXPECT_EQ(column(call("sR_TaxMst_List", args("0", -1, null, null, 0, "", "")), TaxListCol::Branch),
              QStringList{u8("서부")});

    // The key decides the delete; a key that is gone fails.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_TAX"), {kb}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TaxSub WHERE TaxCd = ?"), {keyB}).toInt(), 0);
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_TAX"), {kb}));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(kTaxNotFoundText));
    boxes.clear();
}

// The state the refresh stores is listed by its name.
TEST_P(TaxLists, StateColumnShowsTheStateName)
{
    struct Case {
        const char *answer; // the state the service answered
        const char *shown;
    };
    // With no answer the State column is empty; "2 sent" shows the same name as "2" would, and the
    // unknown "9" is shown as it is.
    const Case cases[] = {{nullptr, ""},        {"0", "전송대기"}, {"1", "전송중"}, {"2 sent", "전송완료"},
                          {"3", "전송실패"},    {"9", "9"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "none");
        TaxInvoice invoice = SampleInvoice();
        invoice.eTaxNo = QStringLiteral("DOC-S");
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            // Both tables are emptied first, so each case lists only its own invoice.
            s.exec(QStringLiteral("DELETE FROM TaxSub"));
            s.exec(QStringLiteral("DELETE FROM TaxMst"));
            SaveTaxInvoice(s, invoice, 0, {}, {});
        }));
        if (c.answer)
            call("sU_TaxETaxStatus", {QStringLiteral("DOC-S"), QString::fromUtf8(c.answer)});
        const QVariant null;
        QVariantList args{QStringLiteral("1")};
        // Kind "1" followed by fourteen nulls leaves the list's filters unset.
        for (int i = 0; i < 14; ++i)
            args << null;
        EXPECT_EQ(column(call("sR_TaxMst_List", args), TaxListCol::State), QStringList{u8(c.shown)});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxLists, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
