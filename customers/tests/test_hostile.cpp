/*
 * Puts hostile text into one customer row and one company row, then checks that the customer
 * windows handle it as plain text and that the customer list copes with thousands of rows.
 * HostileWindowsTest supplies hostileName, hostileAdmin, sweep and the record of message boxes.
 * Each test runs once per engine.
 */
#include "HostileProbe.h"
#include "ListPaging.h"

#include <gtest/gtest.h>

namespace {

class HostileCustomers : public HostileWindowsTest {
protected:
    void SetUp() override
    {
        HostileWindowsTest::SetUp();
        // The hostile text is bound through placeholders into both the name and the remark, so it
        // reaches the table exactly as written.
        exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, CUST_STATUS, HTELNO, REMARK, REG_DATE, REG_ADMIN) "
                            "VALUES ('C000000000001', ?, '0', '010-1234-5678', ?, '2024-01-01 00:00:00', ?)"),
             {hostileName, hostileName, hostileAdmin});
        // The company row gets the same treatment in its name and representative fields, so the
        // company screens meet the text too.
        exec(QStringLiteral("INSERT INTO Company (CorpID, CorpNm, CorpStatus, CorpType, RepreNm, RegDt, AdminID) "
                            "VALUES ('P000000001', ?, '1', 'B6001', ?, '2024-01-01 00:00:00', ?)"),
             {hostileName, hostileName, hostileAdmin});
    }
};

// Passes only when sweep reports nothing for all six listed windows and dialogs.
TEST_P(HostileCustomers, EveryWindowTakesHostileInputLiterally)
{
    EXPECT_EQ(sweep({QStringLiteral("frmCustomer"), QStringLiteral("frmCompany"), QStringLiteral("dlgSerchCustom"),
                     QStringLiteral("dlgUpdateCustomer"), QStringLiteral("dlgUpdateCompany"),
                     QStringLiteral("dlgUpdateCustomerSub")}),
              "");
}


// Three thousand customers: the list counts them all, pages them, and "전체"
// streams them without a box.
TEST_P(HostileCustomers, ThousandsOfCustomersAreCountedPagedAndStreamed)
{
    // A single transaction adds customers C000000000002 to C000000000003000, zero-padded to twelve
    // digits after C, next to the fixture's C000000000001, for 3000 in all.
    db->run([](DbSession &s) {
        DbTransaction tx(s);
        for (int i = 2; i <= 3000; ++i)
            s.exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, CUST_STATUS, HTELNO, REG_DATE) "
                                  "VALUES (?, ?, '0', '010-1234-5678', '2024-01-01 00:00:00')"),
                   {QStringLiteral("C%1").arg(i, 12, 10, QLatin1Char('0')), QStringLiteral("고객%1").arg(i)});
        tx.commit();
    });
    auto *list = dynamic_cast<ListScreen *>(ShowOrRaiseWindow(QStringLiteral("frmCustomer")));
    ASSERT_NE(list, nullptr);
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    // The first search must fill exactly one page of the spread.
    list->BtnSerch->click();
    ASSERT_GT(list->PageSize(), 0);
    EXPECT_EQ(list->fpSpread->MaxRows(), list->PageSize());
    const int all = list->cbViewCount->findText(QStringLiteral("전체"));
    ASSERT_GE(all, 0);
    list->cbViewCount->setCurrentIndex(all);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand to make the
    // list react as it would to a user's pick.
    emit list->cbViewCount->activated(all);
    // The status line must count all 3000 customers even though they are streamed.
    EXPECT_EQ(list->StatusText(), ListCountText(3000));
    // Scrolling to the bottom should pull in more rows. After a short wait, at least 500 must be
    // loaded.
    list->fpSpread->scrollToBottom();
    QTest::qWait(50);
    EXPECT_GE(list->fpSpread->MaxRows(), 500);
    // No message box may appear while counting, paging or streaming.
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, HostileCustomers, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
