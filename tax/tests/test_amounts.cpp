/*
 * Checks the tax arithmetic: the supply and VAT of a row under each tax mode with half-to-even
 * rounding, the split of amounts into digit cells, and the formatting and parsing of amounts.
 */
#include "TaxAmounts.h"

#include <gtest/gtest.h>

TEST(TaxAmounts, RowsRoundHalfToEven)
{
    struct Case {
        const char *qty, *price;
        TaxMode mode;
        qint64 supply, vat;
    };
    // Prices may carry thousands commas. A VAT-included price splits so that the parts add back
    // up, as 10000 gives 9091 + 909, and a zero quantity gives zeros.
    const Case cases[] = {
        {"2", "10,000", TaxMode::VatSeparate, 20000, 2000},
        {"1", "10,005", TaxMode::VatSeparate, 10005, 1000}, // 1000.5 -> 1000
        {"1", "10,015", TaxMode::VatSeparate, 10015, 1002}, // 1001.5 -> 1002
        {"1", "11,000", TaxMode::VatIncluded, 10000, 1000},
        {"1", "10000", TaxMode::VatIncluded, 9091, 909},
        {"3", "1,500", TaxMode::TaxFree, 4500, 0},
        {"0", "1,500", TaxMode::VatSeparate, 0, 0},
    };
    for (const Case &c : cases) {
        const auto a = ComputeTaxRow(QString::fromUtf8(c.qty), QString::fromUtf8(c.price), c.mode);
        ASSERT_TRUE(a.has_value()) << c.qty << " x " << c.price;
        EXPECT_EQ(a->supply, c.supply) << c.qty << " x " << c.price;
        EXPECT_EQ(a->vat, c.vat) << c.qty << " x " << c.price;
    }
    // An empty or non-numeric price gives no result rather than zero.
    EXPECT_FALSE(ComputeTaxRow(QStringLiteral("2"), QString(), TaxMode::VatSeparate));
    EXPECT_FALSE(ComputeTaxRow(QStringLiteral("2"), QStringLiteral("abc"), TaxMode::VatSeparate));
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(1000.5), 1000);
    EXPECT_EQ(RoundHalfEven(1001.5), 1002);
    EXPECT_EQ(RoundHalfEven(1001.4), 1001);
}

TEST(TaxAmounts, DigitCellsAndFormats)
{
    // The digits are right-aligned in eleven cells: 20000 fills the last five and leaves six
    // blank, which BlankCellCount reports as text.
    EXPECT_EQ(SpreadDigits(20000, 11).join(QLatin1Char('|')), QStringLiteral("||||||2|0|0|0|0"));
    EXPECT_EQ(BlankCellCount(20000), QStringLiteral("6"));
    EXPECT_EQ(SpreadDigits(0, 10).last(), QStringLiteral("0"));
    EXPECT_EQ(BlankCellCount(0), QStringLiteral("10"));
    EXPECT_EQ(BlankCellCount(12345678901LL), QString()); // every cell used
    EXPECT_EQ(SpreadDigits(12345678901LL, 11).first(), QStringLiteral("1"));
    EXPECT_TRUE(SpreadDigits(123456789012LL, 11).join(QString()).isEmpty()); // does not fit
    // Zero formats as an empty string. Parsing trims spaces and drops commas, and an empty string
    // gives no value.
    EXPECT_EQ(FormatTaxAmount(0), QString());
    EXPECT_EQ(FormatTaxAmount(1234567), QStringLiteral("1,234,567"));
    EXPECT_EQ(ParseTaxAmount(QStringLiteral(" 1,234 ")), 1234);
    EXPECT_FALSE(ParseTaxAmount(QStringLiteral("")));
}
