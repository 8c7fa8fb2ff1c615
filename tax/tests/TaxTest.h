/*
 * Shared test setup for the tax tests: a fixed invoice builder, and a database fixture that opens
 * the connection before each test and offers one-value queries.
 */
#pragma once

#include "TaxStore.h"
#include "TestSupport.h"

// A sales invoice with three items (two-digit-year date included).
inline TaxInvoice SampleInvoice(const char *kind = "OUT")
{
    TaxInvoice inv;
    inv.kind = QString::fromLatin1(kind);
    // Padded with spaces, unlike self's registration number.
    inv.ownRegNo = QStringLiteral(" 123-45-67890 ");
    inv.custCd = QStringLiteral("C000000000001");
    inv.self = {QStringLiteral("123-45-67890"), u8("데모 세차"), u8("김세차"), u8("서울"), u8("서비스"), u8("세차")};
    inv.target = {QStringLiteral("214-86-12345"), u8("O'Neil 상사"), u8("박대표"), u8("부산"), u8("도소매"), QString()};
    inv.staffNm = u8("이담당");
    inv.telNo = QStringLiteral("010-2345-6789");
    inv.email = QStringLiteral("a@b.kr");
    inv.bookNo = QStringLiteral("20240008");
    inv.indexNo = QStringLiteral("000041");
    inv.makeDt = QStringLiteral("2024-08-19");
    inv.items = {TaxItem{QStringLiteral("2024-08-01"), u8("세차"), QStringLiteral("EA"), 2, 10000, 20000, 2000, QString()},
                 TaxItem{QStringLiteral("24-08-02"), u8("광택"), QString(), 1, 5000, 5000, 500, QString()},
                 TaxItem{QStringLiteral("2024-08-03"), u8("코팅"), QString(), 1, 1000, 1000, 100, QString()}};
    // The totals are the row sums: supply 20000 + 5000 + 1000 = 26000, VAT 2000 + 500 + 100 =
    // 2600, and 28600 overall, all of it in the first cash slot.
    inv.putAmt = 26000;
    inv.putVatAmt = 2600;
    inv.putTAmt = 28600;
    inv.cash = {28600, 0, 0, 0};
    inv.remark = u8("100% 확인");
    return inv;
}

class TaxDbTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
    }
    static QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        // Reopens the connection if an earlier step closed it. A failed query fails the test and
        // leaves v null.
        if (!DbIsOpen()) {
            EXPECT_TRUE(DbOpen());
        }
        QVariant v;
        EXPECT_TRUE(DbRun([&](DbSession &s) { v = s.scalar(sql, binds); }));
        return v;
    }
    static int count(const char *table)
    {
        // The table name is spliced into the SQL text, so only literal names belong here.
        return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
    }
};
