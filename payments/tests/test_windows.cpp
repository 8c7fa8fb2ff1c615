/*
 * Drives the payment list, its search panel, the contract dialog and the payment summary window
 * against seeded payment rows, once per database engine. The fixture adds nine payment rows and
 * closes every connection. Each test then opens a registered window by name, works its widgets,
 * and reads the grid and the count labels back. Message boxes are recorded rather than shown, so a
 * test can check that none appeared. Tests that set the user's head or agent id clear it again, so
 * the tests after them search unrestricted.
 */
#include "AppState.h"
#include "CurrentUser.h"
#include "PaymentArgs.h"
#include "PaymentsTest.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgContract_Etc_Serch.h"
#include "E_Mail_Send.h"
#include "ExcelExport.h"
#include "Paths.h"
#include "XlsxReadBack.h"
#include "dlgUpdateContract.h"
#include "frmContract_Delay.h"
#include "frmContract_Payment.h"
#include "frmContract_Payment_Status.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {
// Registry names of the three windows under test; kSummary is also checked after Esc to see that
// the window unloaded.
const QString kPaymentList = QStringLiteral("frmContract_Payment");
const QString kDelayList = QStringLiteral("frmContract_Delay");
const QString kSummary = QStringLiteral("frmContract_Payment_Status");

// Grid rows are numbered from 1 to MaxRows, so this collects one column's display texts from top
// to bottom; an empty grid gives an empty list.
QStringList column(const SpreadGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        texts << grid->Text(col, r);
    return texts;
}

class PaymentWindows : public PaymentWindowTest {
protected:
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        // Seeding on top of a failed base setup would only add noise, since the base failure
        // already fails the test.
        if (HasFailure())
            return;
        // Months are zero-padded to 01 to 05, so the first contract gets five rows flagged "1" at
        // 30,000 each, on the 10th of January to May.
        for (int m = 1; m <= 5; ++m)
            pay(QStringLiteral("W000000000001"), QStringLiteral("2024-%1-10").arg(m, 2, 10, QLatin1Char('0')), "1",
                "01", QStringLiteral("1"), 30000);
        // This June row is flagged "0" and has a null fifth argument. It is the row that appears
        // only on the arrears and all tabs: the first search lists 8 rows, and the all tab lists
        // 9.
        pay(QStringLiteral("W000000000001"), QStringLiteral("2024-06-10"), "0", "01", QVariant(), 30000);
        pay(QStringLiteral("W000000000002"), QStringLiteral("2024-03-10"), "1", "01", QStringLiteral("3"), 35000);
        pay(QStringLiteral("W000000000002"), QStringLiteral("2024-03-11"), "1", "03", QStringLiteral("3"), 1000000);
        pay(QStringLiteral("W000000000003"), QStringLiteral("2024-03-10"), "1", "04", QStringLiteral("6"), 40000);
        // Every seeding connection is closed here; the paging test reopens one with DbOpen to add
        // rows, and closes it before opening the list.
        DbCloseAll();
    }
    // Texts of every recorded message box, used to assert that none appeared and as the failure
    // message when one did.
    QStringList boxTexts() const
    {
        QStringList out;
        for (const MsgBoxCall &c : boxes.calls())
            out << c.text;
        return out;
    }
};
} // namespace

TEST_P(PaymentWindows, PaymentListSearchesPagesAndNarrowsByThePanel)
{
    auto *list = open<frmContract_Payment>(kPaymentList);
    ASSERT_TRUE(list);
    // The first activation searched this month's payments: there are none.
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 0건"));
    EXPECT_EQ(list->lblCnt[frmContract_Payment::Count::AllCount]->text(), QStringLiteral("0"));
    EXPECT_EQ(list->cbViewCount->currentText(), u8("60건"));
    EXPECT_TRUE(list->BtnFunc[frmContract_Payment::Button::Sms]->isEnabled());
    EXPECT_TRUE(list->BtnFunc[frmContract_Payment::Button::Mail]->isEnabled());

    ChooseItem(list->CbDays, 0); // no date filter
    list->BtnSerch->click();
    EXPECT_EQ(list->fpSpread->MaxRows(), 8);
    EXPECT_EQ(list->lblCnt[frmContract_Payment::Count::AllCount]->text(), QStringLiteral("8"));
    // The 8 rows flagged "1" add up as 5 × 30,000 + 35,000 + 1,000,000 + 40,000 = 1,225,000; the
    // June row flagged "0" is not among them.
    EXPECT_EQ(list->lblCnt[frmContract_Payment::Count::AllAmount]->text(), u8("1,225,000"));
    EXPECT_EQ(list->lblCnt[frmContract_Payment::Count::ArrearsCount]->text(), QStringLiteral("1")); // the arrears pair counts across the tab
    EXPECT_EQ(list->fpSpread->Text(frmContract_Payment::Col::PaidAt, 1), QStringLiteral("2024-05-10")); // newest first
    EXPECT_TRUE(column(list->fpSpread, frmContract_Payment::Col::Amount).contains(u8("1,000,000")));
    EXPECT_EQ(column(list->fpSpread, frmContract_Payment::Col::Status).count(u8("수납")), 8);

    // Switching tabs searches again without a click. The arrears tab holds only the first
    // contract's June row, and the all tab adds it to the 8 rows, giving 9.
    list->TabControl->setCurrentIndex(frmContract_Payment::Tab::Arrears);
    EXPECT_EQ(column(list->fpSpread, frmContract_Payment::Col::Contract), QStringList{QStringLiteral("W000000000001")});
    EXPECT_EQ(list->fpSpread->Text(frmContract_Payment::Col::Status, 1), u8("연체"));
    list->TabControl->setCurrentIndex(frmContract_Payment::Tab::All);
    EXPECT_EQ(list->fpSpread->MaxRows(), 9);

    // A literal percent sign in the remark search finds nothing here.
    ChooseItem(list->CbSerch, 4);
    list->txtSerch->setText(QStringLiteral("%"));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    list->txtSerch->clear();

    // 조건검색: the panel serves this list; its branch narrows the rows.
    list->BtnSerchSub->click();
    // The panel is a separate registered window; its Tag must name this list, since that is the
    // list its search button narrows.
    auto *panel = qobject_cast<dlgContract_Etc_Serch *>(WindowRegistry::instance().find(kEtcSearchPanel));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Tag(), kPaymentList);
    panel->SetBox(2, u8("대치지점"), QStringLiteral("G00002"));
    panel->BtnFunc[SearchPanel::Func::Search]->click();
    // Box 2 set to code G00002 keeps only the first contract's six rows on the all tab: its five
    // paid rows and the June row.
    EXPECT_EQ(column(list->fpSpread, frmContract_Payment::Col::Contract).count(QStringLiteral("W000000000001")), 6);
    EXPECT_EQ(list->fpSpread->MaxRows(), 6);

    // A user of another group searches only there, whatever the panel says.
    CurrentHeadId = QStringLiteral("H00009");
    list->BtnSerch->click();
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    CurrentHeadId.clear();

    // Closing the list closes the panel.
    list->BtnFunc[ListButton::Close]->click();
    // Windows are deleted later, so pending deletions must run before IsFormLoaded can report the
    // panel gone.
    FlushDeletes();
    EXPECT_FALSE(IsFormLoaded(kEtcSearchPanel));
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
}

TEST_P(PaymentWindows, PageMovesSeekAndAgreeWithNumberedPages)
{
    ASSERT_TRUE(DbOpen());
    // Adds 62 rows for the third contract on month 1 + i / 28 and day 1 + i % 28. So i = 0 is
    // 2023-01-01, i = 28 is 2023-02-01 and i = 61 is 2023-03-06, and the amounts 100 + i keep the
    // rows apart. Together with the 8 rows the search lists, that makes 70.
    for (int i = 0; i < 62; ++i)
        pay(QStringLiteral("W000000000003"), QStringLiteral("2023-%1-%2").arg(1 + i / 28, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            "1", "01", QStringLiteral("2"), 100 + i);
    DbClose();
    auto *list = open<frmContract_Payment>(kPaymentList);
    ASSERT_TRUE(list);
    ChooseItem(list->CbDays, 0);
    ChooseItem(list->cbViewCount, 0); // 30건: 70 rows on three pages
    list->BtnSerch->click();
    ASSERT_EQ(list->cbPage->count(), 3);
    QStringList seen;
    // Contract/Seq pairs identify rows, so collecting them page by page shows whether a page
    // skipped or repeated any row.
    const auto keysShown = [list] {
        QStringList keys;
        for (int r = 1; r <= list->fpSpread->MaxRows(); ++r)
            keys << list->fpSpread->Text(frmContract_Payment::Col::Contract, r) + QLatin1Char('/')
                    + list->fpSpread->Text(frmContract_Payment::Col::Seq, r);
        return keys;
    };
    seen += keysShown();
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    seen += keysShown();
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    seen += keysShown();
    EXPECT_EQ(list->fpSpread->MaxRows(), 10);
    EXPECT_FALSE(list->cmdMovePage[ListScreen::PageMove::Next]->isEnabled());
    // Pages of 30, 30 and 10 rows give 70 distinct keys only if paging neither overlaps nor skips.
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 70);

    // "전체" in one go lists the same rows in the same order.
    ChooseItem(list->cbViewCount, list->cbViewCount->count() - 1);
    EXPECT_EQ(keysShown(), seen);
    // Back to pages: the previous page from the last is the second.
    ChooseItem(list->cbViewCount, 0);
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the test
    // emits it to carry out the jump to the third page.
    list->cbPage->setCurrentIndex(2);
    emit list->cbPage->activated(2);
    list->cmdMovePage[ListScreen::PageMove::Previous]->click();
    // Previous from page 3 shows rows 31 to 60 of the full list, which are items 30 to 59 of seen.
    EXPECT_EQ(keysShown(), seen.mid(30, 30));
}

TEST_P(PaymentWindows, ContractInformationOpensTheContractAndShowsItAfterItsSave)
{
    auto *list = open<frmContract_Payment>(kPaymentList);
    ASSERT_TRUE(list);
    ChooseItem(list->CbDays, 0);
    list->BtnSerch->click();
    ASSERT_EQ(list->fpSpread->MaxRows(), 8);
    // indexOf gives a 0-based position or -1; adding 1 turns it into a grid row, so 0 means the
    // contract was not listed.
    const int row = int(column(list->fpSpread, frmContract_Payment::Col::Contract).indexOf(QStringLiteral("W000000000001"))) + 1;
    ASSERT_GT(row, 0);
    list->fpSpread->SetActiveRow(row);

    // The second callback presses New while a row is active. The first runs in the shown dialog:
    // it expects an edit rather than an add, for the caller named frmContract_Payment, then
    // changes the plate and saves.
    const bool stayed = WhileDialogShown<dlgUpdateContract>(
        kContractDialog,
        [](dlgUpdateContract *d) {
            EXPECT_FALSE(d->pboolAdd);
            EXPECT_EQ(d->pFrm, QStringLiteral("frmContract_Payment"));
            auto *plate = qobject_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::Plate]);
            ASSERT_TRUE(plate);
            plate->setText(u8("77바 1234"));
            d->BtnFunc[dlgUpdateContract::Func::Save]->click();
        },
        [list] { list->BtnFunc[ListButton::New]->click(); });
    // A true result means the dialog was still open after the save; the recorded box texts are
    // printed to explain why.
    EXPECT_FALSE(stayed) << boxTexts().join(QLatin1Char('|')).toStdString();
    // The list shows the contract as saved and keeps the row.
    EXPECT_EQ(list->fpSpread->Text(frmContract_Payment::Col::CarNumber, row), u8("77바 1234"));
    EXPECT_EQ(list->fpSpread->ActiveRow(), row);
    boxes.clear();
}

// Hurried and hostile typing in the payment list: each text twice with
// Enter, matched literally, with SMS and e-mail going to the rows' own
// customers.
TEST_P(PaymentWindows, TextsThatLookLikeMarkupPatternsOrQuotesAreSearchedLiterally)
{
    ASSERT_TRUE(DbOpen());
    // Adds a third-contract row whose remark holds markup, a percent sign and quotes, for the
    // remark-field (index 4) cases below.
    pay(QStringLiteral("W000000000003"), QStringLiteral("2024-04-10"), "1", "04", QStringLiteral("6"), 5000,
        u8("<b>50%</b> 할인 'VIP'"));
    DbClose();
    auto *list = open<frmContract_Payment>(kPaymentList);
    ASSERT_TRUE(list);
    ChooseItem(list->CbDays, 0);
    list->TabControl->setCurrentIndex(frmContract_Payment::Tab::All);
    struct Case {
        int field;
        QString text;
        int rows;
    };
    // Each case gives the search field index, the text and the expected row count. "_" and "%';--"
    // find nothing in the remark field, so they are not read as pattern characters, and a
    // 5000-character text also finds 0 without raising a message box.
    const Case cases[] = {
        {4, QStringLiteral("<b>"), 1},
        {4, QStringLiteral("50%"), 1},
        {4, QStringLiteral("'VIP'"), 1},
        {4, QStringLiteral("_"), 0},
        {4, QStringLiteral("%';--"), 0},
        {4, QString(5000, QLatin1Char('x')), 0},
        {1, QStringLiteral("O'Neil 100%"), 2},
        {1, QStringLiteral("%"), 2},
        {0, QStringLiteral("' OR '1'='1"), 0},
        {2, QStringLiteral("3333-"), 2},
        {3, QStringLiteral("<b>12가</b>"), 0},
    };
    for (const Case &c : cases) {
        ChooseItem(list->CbSerch, c.field);
        list->txtSerch->setText(c.text);
        QTest::keyClick(list->txtSerch, Qt::Key_Return);
        // The second Enter repeats the search at once. BusyFlag must be back at 0 after both, so a
        // hurried double Enter leaves no search marked busy.
        QTest::keyClick(list->txtSerch, Qt::Key_Return);
        EXPECT_EQ(list->fpSpread->MaxRows(), c.rows) << c.field << " " << c.text.left(20).toStdString();
        EXPECT_EQ(BusyFlag, 0);
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();

    // The markup stays text in its cell.
    ChooseItem(list->CbSerch, 4);
    list->txtSerch->setText(QStringLiteral("<b>"));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    EXPECT_EQ(list->fpSpread->Text(frmContract_Payment::Col::Remark, 1), u8("<b>50%</b> 할인 'VIP'"));
    // A double-click on the heading opens nothing.
    emit list->fpSpread->cellDoubleClicked(1, 0);
    EXPECT_FALSE(IsFormLoaded(kContractDialog));

    // SMS to every row's own customer; e-mail to the one with an address.
    list->txtSerch->clear();
    ChooseItem(list->CbSerch, 1);
    list->txtSerch->setText(u8("김민준"));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    ASSERT_EQ(list->fpSpread->MaxRows(), 6);
    list->BtnFunc[frmContract_Payment::Button::Sms]->click();
    boxes.clear(); // the sender is missing here
    {
        // The SMS file is expected to hold one 247-byte record per listed row. For each of the 6
        // records, the 16 bytes from offset 41, trimmed, must be the row's customer number.
        QFile sms(ProgramPath(QStringLiteral("SMSData")));
        ASSERT_TRUE(sms.open(QIODevice::ReadOnly));
        const QByteArray all = sms.readAll();
        ASSERT_EQ(all.size(), 6 * 247);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(all.mid(i * 247 + 41, 16).trimmed(), QByteArray("010-1111-2222")) << i;
    }
    WhileDialogShown<E_Mail_Send>(
        QStringLiteral("E_Mail_Send"),
        [](E_Mail_Send *mail) {
            // The mail window lists all 6 rows; only row 6 is expected to carry an address, and
            // the dialog is rejected afterwards.
            ASSERT_EQ(mail->fpSpread->MaxRows(), 6);
            EXPECT_EQ(mail->fpSpread->Text(E_Mail_Send::Col::Name, 1), u8("김민준"));
            EXPECT_EQ(mail->fpSpread->Text(E_Mail_Send::Col::Mail, 6), QStringLiteral("minjun@example.com"));
            mail->reject();
        },
        [list] { list->BtnFunc[frmContract_Payment::Button::Mail]->click(); });
}

TEST_P(PaymentWindows, SummaryTotalsUnderTheRowsAndTheMonthEndRule)
{
    auto *w = open<frmContract_Payment_Status>(kSummary);
    ASSERT_TRUE(w);
    // Headings take two rows: row 1 groups the columns under 총납부현황, and row 2 names each column.
    EXPECT_EQ(w->fpSpread->HeaderText(frmContract_Payment_Status::Col::PaidCount, 1), u8("총납부현황"));
    EXPECT_EQ(w->fpSpread->HeaderText(frmContract_Payment_Status::Col::PaidAmount, 2), u8("금액"));
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::PaidCount]->text(), QStringLiteral("0"));
    // The to-date starts at the current month's end and is recomputed from every change of the
    // from-date.
    EXPECT_EQ(w->DtpDt[ListScreen::DateBox::To]->date(), MonthEnd(QDate::currentDate()));

    // The real last day of the from-date's month, leap years included.
    w->DtpDt[ListScreen::DateBox::From]->setDate(QDate(2024, 2, 10));
    EXPECT_EQ(w->DtpDt[ListScreen::DateBox::To]->date(), QDate(2024, 2, 29));
    w->DtpDt[ListScreen::DateBox::From]->setDate(QDate(2023, 2, 10));
    EXPECT_EQ(w->DtpDt[ListScreen::DateBox::To]->date(), QDate(2023, 2, 28));
    w->DtpDt[ListScreen::DateBox::To]->setDate(QDate(2023, 3, 5)); // the to-date has no rule
    EXPECT_EQ(w->DtpDt[ListScreen::DateBox::From]->date(), QDate(2023, 2, 10));

    w->DtpDt[ListScreen::DateBox::From]->setDate(QDate(2024, 3, 1));
    QTest::keyClick(w, Qt::Key_F5);
    // 03-10: W1, W2 and W3 in three channels; 03-11: W2; then the total row.
    ASSERT_EQ(w->fpSpread->MaxRows(), 5);
    const int total = 5;
    EXPECT_EQ(w->fpSpread->Text(frmContract_Payment_Status::Col::Date, total), u8("   - 합계 - "));
    // The caption covers columns 1 to 4: the count total of column 5 shows.
    EXPECT_EQ(w->fpSpread->columnSpan(total - 1, 0), 4);
    EXPECT_EQ(w->fpSpread->columnSpan(total - 1, 4), 1);
    // The 4 paid rows in March 2024 add up as 30,000 + 35,000 + 40,000 + 1,000,000 = 1,105,000,
    // and the labels repeat the total row's figures.
    EXPECT_EQ(w->fpSpread->Text(frmContract_Payment_Status::Col::PaidCount, total), QStringLiteral("4"));
    EXPECT_EQ(w->fpSpread->Text(frmContract_Payment_Status::Col::PaidAmount, total), u8("1,105,000"));
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::PaidCount]->text(), QStringLiteral("4"));
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::PaidAmount]->text(), u8("1,105,000"));
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::OutsideCount]->text(), QStringLiteral("2"));  // outside washes
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::DepositCount]->text(), QStringLiteral("4"));  // deposits (a hidden column)
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::SuppliesCount]->text(), QStringLiteral("1")); // consumables
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::SuppliesAmount]->text(), u8("1,000,000"));

    // The workbook keeps both heading rows and the total row.
    if (XlsxReadBack::unavailable().isEmpty()) {
        const QString path = ws.file(QStringLiteral("summary.xlsx"));
        SpreadWorkbookOptions options;
        options.layout = SpreadSheetLayout::File;
        options.headingRowsFlag = 1;
        // headingRowsFlag 1 writes both heading rows, so grid row 5 (the total) lands on sheet row
        // 7, and the count stays in column 5.
        ASSERT_TRUE(WriteSpreadWorkbook(*w->fpSpread, path, options));
        const XlsxReadBack book(path);
        ASSERT_TRUE(book.ok()) << book.error().toStdString();
        const XlsxReadSheet &sheet = book.sheet();
        EXPECT_EQ(sheet.cell(1, 5).value.toString(), u8("총납부현황"));
        EXPECT_EQ(sheet.cell(2, 5).value.toString(), u8("건수"));
        EXPECT_EQ(sheet.maxRow, 7);
        EXPECT_EQ(sheet.cell(7, 1).value.toString(), u8("   - 합계 - "));
        EXPECT_EQ(sheet.cell(7, 5).value.toDouble(), 4);
    }

    ChooseItem(w->CbCombo[frmContract_Payment_Status::Combo::Method], 6); // 지로수금
    // Choosing a method searches again at once. Only the 40,000 row matches, and the total row
    // follows it, hence 2 rows.
    ASSERT_EQ(w->fpSpread->MaxRows(), 2);
    EXPECT_EQ(w->fpSpread->Text(frmContract_Payment_Status::Col::PaidAmount, 2), u8("40,000"));

    // Nothing in the period: no total row, every label 0.
    w->DtpDt[ListScreen::DateBox::From]->setDate(QDate(2020, 1, 1));
    w->BtnSerch->click();
    EXPECT_EQ(w->fpSpread->MaxRows(), 0);
    EXPECT_EQ(w->lblCnt[frmContract_Payment_Status::Count::SuppliesAmount]->text(), QStringLiteral("0"));

    // A channel's staff see no channel columns.
    using Col = frmContract_Payment_Status::Col;
    // Col values count from 1 while view columns count from 0, hence col - 1.
    const auto shown = [w](int col) { return !w->fpSpread->isColumnHidden(col - 1); }; // as the view shows it
    EXPECT_TRUE(shown(Col::Group));
    // Setting an agent id hides every column from Group to Branch after the next search; the paid
    // count stays visible.
    CurrentAgentId = QStringLiteral("G00001");
    w->BtnSerch->click();
    for (int col = Col::Group; col <= Col::Branch; ++col)
        EXPECT_FALSE(shown(col)) << col;
    EXPECT_TRUE(shown(Col::PaidCount));
    CurrentAgentId.clear();

    // Esc unloads the window and the panel it opened.
    w->BtnSerchSub->click();
    EXPECT_TRUE(IsFormLoaded(kEtcSearchPanel));
    QTest::keyClick(w->fpSpread, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_FALSE(IsFormLoaded(kSummary));
    EXPECT_FALSE(IsFormLoaded(kEtcSearchPanel));
}

// Each test runs once for every engine that TestEngines returns, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, PaymentWindows, testing::ValuesIn(TestEngines()), EngineParamName);
