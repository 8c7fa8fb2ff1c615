/*
 * Tests, run once per database engine, drive the arrears list window through its tabs, search
 * field, condition panel, paging, row actions and exports against a seeded catalog, and compare
 * its rows and counters with direct SQL counts of unpaid payments. The fixture seeds three running
 * contracts with unpaid payments, plus a cancelled one and a paid-up one, then closes every
 * connection so each window opens its own. Some tests change payments and contracts through stored
 * procedures between openings of the list, or drop and reinstall the kept arrears tables, and then
 * check the kept counts stay exact. A second fixture owns a PostgreSQL cluster that it can halt
 * and resume, to check that both list windows report a stopped server and search again once it is
 * back.
 */
#include "AppState.h"
#include "CurrentUser.h"
#include "DbSchema.h"
#include "E_Mail_Send.h"
#include "ExcelExport.h"
#include "Format.h"
#include "LaunchRecorder.h"
#include "PaymentsTest.h"
#include "Paths.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "XlsxReadBack.h"
#include "dlgContract_Mst_Serch.h"
#include "dlgUpdateContract.h"
#include "frmSpreadPrint.h"
#include "frmContract_Delay.h"
#include "frmContract_Payment.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>

namespace {
// Registry name used to open, unload and look up the list. The contract panel also carries it as
// its Tag when this list opens it.
const QString kDelayListName = QStringLiteral("frmContract_Delay");

// Collects the Contract column of grid rows 1 to MaxRows in display order, skipping the heading
// row 0. An empty grid gives an empty list, which the tests compare against an empty expectation.
QStringList keys(const SpreadGrid *grid)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->Text(frmContract_Delay::Col::Contract, r);
    return out;
}

// Returns the 1-based grid row of the key, or 0 when it is absent, because indexOf gives -1.
// Callers assert a positive result before reading cells.
int rowOf(const SpreadGrid *grid, const QString &key)
{
    return int(keys(grid).indexOf(key)) + 1;
}

// The arrears list over the contract lists' own procedures and panel. W1
// (김민준, with e-mail) has two missed payments of five, W2 one, W3 five; a
// cancelled contract with a missed payment and a running one paid up do not
// count.
class DelayList : public PaymentWindowTest {
protected:
    // The base setup runs first, and seeding is skipped if it failed. All connections are then
    // closed so the window under test starts from its own connection.
    void SetUp() override
    {
        PaymentWindowTest::SetUp();
        if (HasFailure())
            return;
        seedArrears();
        DbCloseAll();
    }
    // The unpaid sums work out as follows. W1 has months 1–3 paid and 4–5 unpaid, so 2 × 30,000 =
    // 60,000. W2 has one unpaid payment of 35,000. W3 has five unpaid payments of 40,000, which is
    // 200,000. Across running contracts that gives 8 missed payments totalling 295,000. W4 is not
    // running, so its unpaid payment must not count; W5 has only a paid payment.
    static void seedArrears()
    {
        // Only W1 gets this TARGET_NM value, and the apartment filter later expects W1 as its sole
        // match.
        exec(QStringLiteral("UPDATE WContract_MST SET TARGET_NM = 'B88001' WHERE CONTRACTID = 'W000000000001'"));
        // W4 is inserted with status '3' and W5 with status '1', both under head H00001. W4's
        // unpaid payment must stay out of every tab.
        exec(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CUSTID, CAR_NO, TOTAL_AMT, cHeadID, "
                            "REG_DATE) VALUES ('W000000000004', '3', 'C000000000001', '11다 1111', 30000, 'H00001', "
                            "'2024-01-01 00:00:00'), ('W000000000005', '1', 'C000000000002', '22라 2222', 30000, "
                            "'H00001', '2024-01-01 00:00:00')"));
        // The month is padded to two digits, so 3 becomes "2024-03-10". Paid rows pass paid type
        // "1".
        for (int m = 1; m <= 3; ++m)
            pay(QStringLiteral("W000000000001"), QStringLiteral("2024-%1-10").arg(m, 2, 10, QLatin1Char('0')), "1",
                "01", QStringLiteral("1"), 30000);
        // Unpaid rows pass a null paid type, as the later save helper also does.
        for (int m = 4; m <= 5; ++m)
            pay(QStringLiteral("W000000000001"), QStringLiteral("2024-%1-10").arg(m, 2, 10, QLatin1Char('0')), "0",
                "01", QVariant(), 30000);
        pay(QStringLiteral("W000000000002"), QStringLiteral("2024-03-10"), "0", "01", QVariant(), 35000);
        for (int m = 1; m <= 5; ++m)
            pay(QStringLiteral("W000000000003"), QStringLiteral("2024-%1-10").arg(m, 2, 10, QLatin1Char('0')), "0",
                "01", QVariant(), 40000);
        pay(QStringLiteral("W000000000004"), QStringLiteral("2024-03-10"), "0", "01", QVariant(), 30000);
        pay(QStringLiteral("W000000000005"), QStringLiteral("2024-03-10"), "1", "01", QStringLiteral("1"), 30000);
    }
    // May return null if the window fails to open, which is why every caller asserts the pointer.
    static frmContract_Delay *openList() { return open<frmContract_Delay>(kDelayListName); }
    // The [전체] tab: every contract in arrears.
    static void allTab(frmContract_Delay *list) { list->TabControl->setCurrentIndex(frmContract_Delay::Tab::All); }
    // Texts of every recorded message box in call order. Tests join them into failure output so an
    // unexpected box explains itself.
    QStringList boxTexts() const
    {
        QStringList out;
        for (const MsgBoxCall &c : boxes.calls())
            out << c.text;
        return out;
    }
};

// The expected order of the all tab is descending contract id.
const QStringList kAllInArrears{QStringLiteral("W000000000003"), QStringLiteral("W000000000002"),
                                QStringLiteral("W000000000001")};
} // namespace

TEST_P(DelayList, ListsTheRunningContractsInArrearsWithTheirCountersTabsAndPanel)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    // The first activation searched the "1회 연체" tab.
    EXPECT_EQ(list->TabControl->currentIndex(), 0);
    // W4 is missing even though it has an unpaid payment, because only running contracts are
    // listed.
    EXPECT_TRUE(keys(list->fpSpread).contains(QStringLiteral("W000000000002")));
    EXPECT_FALSE(keys(list->fpSpread).contains(QStringLiteral("W000000000004")));
    EXPECT_FALSE(keys(list->fpSpread).contains(QStringLiteral("W000000000005")));

    allTab(list);
    EXPECT_EQ(keys(list->fpSpread), kAllInArrears);
    // The contracts counter sums missed payments rather than rows: 2 + 1 + 5 = 8. The amount is
    // 60,000 + 35,000 + 200,000 = 295,000.
    EXPECT_EQ(list->lblCnt[frmContract_Delay::Count::Contracts]->text(), QStringLiteral("8"));
    EXPECT_EQ(list->lblCnt[frmContract_Delay::Count::Amount]->text(), u8("295,000"));
    // The status line, by contrast, counts grid rows, which is 3 here.
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 3건"));
    // Three rows fit on one page, so the page combo has a single entry and both move buttons are
    // disabled.
    EXPECT_EQ(list->cbPage->count(), 1);
    EXPECT_FALSE(list->cmdMovePage[ListScreen::PageMove::Previous]->isEnabled() || list->cmdMovePage[ListScreen::PageMove::Next]->isEnabled());

    // Each row shows its own contract's customer, mobile, hidden e-mail and arrears.
    const int w1 = rowOf(list->fpSpread, QStringLiteral("W000000000001"));
    // Asserting a positive row stops the test before it would read the heading row when W1 is
    // missing.
    ASSERT_GT(w1, 0);
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::Customer, w1), u8("김민준"));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::Phone, w1), QStringLiteral("010-1111-2222"));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::CarNumber, w1), u8("12가 3456"));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::Mail, w1), QStringLiteral("minjun@example.com"));
    // The status code and cancellation date columns are filled but kept hidden.
    EXPECT_TRUE(list->fpSpread->isColumnHidden(frmContract_Delay::Col::StatusCode)
                && list->fpSpread->isColumnHidden(frmContract_Delay::Col::CancelledAt));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::ArrearsCount, w1), QStringLiteral("2"));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::ArrearsAmount, w1), u8("60,000"));
    const int w3 = rowOf(list->fpSpread, QStringLiteral("W000000000003"));
    // W3's customer text contains a quote and a percent sign. The literal-search test relies on
    // these.
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::Customer, w3), u8("O'Neil 100%"));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::Phone, w3), QStringLiteral("010-5555-6666"));
    // W3 has no e-mail address, so the mail step later finds only W1's.
    EXPECT_TRUE(list->fpSpread->Text(frmContract_Delay::Col::Mail, w3).isEmpty());

    // "4회 이상": the contract with five missed payments.
    list->TabControl->setCurrentIndex(frmContract_Delay::Tab::FourOrMore);
    EXPECT_EQ(keys(list->fpSpread), QStringList{QStringLiteral("W000000000003")});
    // W1, with two missed payments, belongs on TwoMissed. W2, with one, does not.
    list->TabControl->setCurrentIndex(frmContract_Delay::Tab::TwoMissed);
    EXPECT_TRUE(keys(list->fpSpread).contains(QStringLiteral("W000000000001")));
    EXPECT_FALSE(keys(list->fpSpread).contains(QStringLiteral("W000000000002")));

    // The apartment list holds the basic codes; an apartment narrows to its contracts.
    allTab(list);
    // Entry 0 is chosen again below to lift the filter, so a real apartment must sit at a positive
    // index. findText's -1 for a missing entry also fails this check.
    const int apartment = list->CbCombo[frmContract_Delay::Combo::Apartment]->findText(u8("은마아파트"));
    ASSERT_GT(apartment, 0);
    ChooseItem(list->CbCombo[frmContract_Delay::Combo::Apartment], apartment);
    EXPECT_EQ(keys(list->fpSpread), QStringList{QStringLiteral("W000000000001")});
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::Apartment, 1), u8("은마아파트"));
    // Choosing entry 0 lifts the apartment filter before the next search.
    ChooseItem(list->CbCombo[frmContract_Delay::Combo::Apartment], 0);

    // The customer's name, the default search field.
    list->txtSerch->setText(u8(" 이서연 "));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    EXPECT_EQ(keys(list->fpSpread), QStringList{QStringLiteral("W000000000002")});
    list->txtSerch->clear();

    // 조건검색: the contract search panel serves this list; its branch
    // narrows the rows, its arrears choice is not read, 초기화 widens again.
    list->BtnSerchSub->click();
    // The panel is shared with the other contract lists and is found by its registry name. Its Tag
    // records which list it serves.
    auto *panel = qobject_cast<dlgContract_Mst_Serch *>(WindowRegistry::instance().find(kContractPanel));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Tag(), kDelayListName);
    // With box 2 set, only W1 remains. The arrears combo is moved to index 2 before the search,
    // yet the result shows that this list does not apply it.
    panel->SetBox(2, u8("대치지점"), QStringLiteral("G00002"));
    panel->cbSerchCd[dlgContract_Mst_Serch::Combo::Arrears]->setCurrentIndex(2); // 수납완료
    panel->BtnFunc[SearchPanel::Func::Search]->click();
    EXPECT_EQ(keys(list->fpSpread), QStringList{QStringLiteral("W000000000001")});
    // Adding box 5 and user kind 1 leaves no row. The counters must then read "0", not stay blank
    // or keep the old totals.
    panel->SetBox(5, u8("이담당"), QStringLiteral("A000000002"));
    panel->cbSerchCd[dlgContract_Mst_Serch::Combo::UserKind]->setCurrentIndex(1); // registered by: nobody here
    panel->BtnFunc[SearchPanel::Func::Search]->click();
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    EXPECT_EQ(list->lblCnt[frmContract_Delay::Count::Contracts]->text(), QStringLiteral("0"));
    // Reset followed by Search must bring back all three rows, so the reset clears every condition
    // set above.
    panel->BtnFunc[SearchPanel::Func::Reset]->click();
    panel->BtnFunc[SearchPanel::Func::Search]->click();
    EXPECT_EQ(keys(list->fpSpread), kAllInArrears);

    // A user of a sales group sees that group's contracts only, whatever the panel says.
    CurrentHeadId = QStringLiteral("H00001");
    list->BtnSerch->click();
    EXPECT_EQ(keys(list->fpSpread),
              (QStringList{QStringLiteral("W000000000002"), QStringLiteral("W000000000001")}));
    CurrentHeadId.clear();

    // Closing the list closes the panel.
    QTest::keyClick(list->fpSpread, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_FALSE(IsFormLoaded(kContractPanel));
    EXPECT_FALSE(IsFormLoaded(kDelayListName));
    // No message box may appear anywhere in this walk.
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
}

TEST_P(DelayList, SmsMailAndExcelCarryTheRowsCustomers)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    allTab(list);
    ASSERT_EQ(keys(list->fpSpread), kAllInArrears);

    // 문자발송: one record per row with its own customer's mobile; the sender
    // itself is missing on this workstation.
    list->BtnFunc[ContractRowList::Button::Sms]->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("프로그램 UPDATE"));
    boxes.clear();
    {
        QFile sms(ProgramPath(QStringLiteral("SMSData")));
        ASSERT_TRUE(sms.open(QIODevice::ReadOnly));
        const QByteArray all = sms.readAll();
        // The file holds fixed 247-byte records, one per grid row in grid order. The contract id
        // sits in bytes 1–20 and the mobile in bytes 41–56, both space-padded, hence trimmed.
        // Record 0 is therefore W3 with 010-5555-6666.
        ASSERT_EQ(all.size(), 3 * 247);
        const QByteArray mobiles[] = {"010-5555-6666", "010-3333-4444", "010-1111-2222"};
        for (int i = 0; i < 3; ++i) {
            const QByteArray record = all.mid(i * 247, 247);
            EXPECT_EQ(record.mid(1, 20).trimmed(), kAllInArrears.at(i).toLatin1()) << i;
            EXPECT_EQ(record.mid(41, 16).trimmed(), mobiles[i]) << i;
        }
    }

    // 메일발송: the one customer with an address, under her own name.
    WhileDialogShown<E_Mail_Send>(
        QStringLiteral("E_Mail_Send"),
        [](E_Mail_Send *mail) {
            // Only W1's row has an address, so exactly one recipient row is built.
            ASSERT_EQ(mail->fpSpread->MaxRows(), 1);
            EXPECT_EQ(mail->fpSpread->Text(E_Mail_Send::Col::Name, 1), u8("김민준"));
            EXPECT_EQ(mail->fpSpread->Text(E_Mail_Send::Col::Mail, 1), QStringLiteral("minjun@example.com"));
            // Rejecting closes the dialog without sending anything.
            mail->reject();
        },
        [list] { list->BtnFunc[ContractRowList::Button::Mail]->click(); });

    // 인쇄(F7): the preview of the grid.
    WhileDialogShown<frmSpreadPrint>(
        kSpreadPrintName, [](frmSpreadPrint *preview) { preview->close(); },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F7); });

    // 엑셀(F6) as a file: the shown columns only, so no e-mail column.
    if (XlsxReadBack::unavailable().isEmpty()) {
        QTemporaryDir out;
        LaunchRecorder launcher;
        // The helper presses F6, saves into the temporary folder and returns the saved paths. The
        // launcher records which files were opened after saving.
        const QStringList saved =
            SaveWithExcelButton(launcher, boxes, out.path(), [list] { QTest::keyClick(list->fpSpread, Qt::Key_F6); });
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(launcher.opened, saved);
        EXPECT_TRUE(QFileInfo(saved[0]).fileName().startsWith(u8("연체내역")));
        const XlsxReadBack book(saved[0]);
        ASSERT_TRUE(book.ok()) << book.error().toStdString();
        const XlsxReadSheet &sheet = book.sheet();
        // Four rows: one heading row plus the three contracts.
        EXPECT_EQ(sheet.maxRow, 4);
        EXPECT_EQ(sheet.cell(1, 1).value.toString(), u8("계약번호"));
        EXPECT_EQ(sheet.cell(2, 1).value.toString(), QStringLiteral("W000000000003"));
        // Row 4 is W1, the only row with an e-mail address. Finding no '@' in its first 40 cells
        // shows that the hidden mail column is not exported.
        for (int c = 1; c <= 40; ++c)
            EXPECT_FALSE(sheet.cell(4, c).value.toString().contains(QLatin1Char('@'))) << c;
        // Clears the boxes raised while saving so the fixture starts clean for whatever follows.
        boxes.clear();
    }
}

TEST_P(DelayList, ContractInformationOpensTheRowsContractAndTheSaveRefreshesTheList)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    allTab(list);
    const int row = rowOf(list->fpSpread, QStringLiteral("W000000000001"));
    ASSERT_GT(row, 0);
    // The active row and the double-clicked cell name the same contract, so the dialog must open
    // W1 and no other.
    list->fpSpread->SetActiveRow(row);
    const bool stayed = WhileDialogShown<dlgUpdateContract>(
        kContractDialog,
        [](dlgUpdateContract *d) {
            // The dialog records which list called it and opens in edit mode, not add mode.
            EXPECT_EQ(d->pFrm, QStringLiteral("frmContract_Delay"));
            EXPECT_FALSE(d->pboolAdd);
            auto *plate = qobject_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::Plate]);
            ASSERT_TRUE(plate);
            EXPECT_EQ(plate->text(), u8("12가 3456"));
            plate->setText(u8("77바 1234"));
            // Saving closes the dialog. stayed is false only if it closed, and the box texts are
            // printed otherwise.
            d->BtnFunc[dlgUpdateContract::Func::Save]->click();
        },
        [list, row] { emit list->fpSpread->cellDoubleClicked(1, row); });
    EXPECT_FALSE(stayed) << boxTexts().join(QLatin1Char('|')).toStdString();
    // Searched again by the dialog: the row shows the saved plate and stays active.
    EXPECT_EQ(list->fpSpread->Text(frmContract_Delay::Col::CarNumber, row), u8("77바 1234"));
    EXPECT_EQ(list->fpSpread->ActiveRow(), row);
    // BusyFlag must be back at 0 once the repeated search finishes.
    EXPECT_EQ(BusyFlag, 0);
    boxes.clear();

    // F3 opens the same way; F2 and F4 do nothing; a blank key asks for a row.
    list->fpSpread->SetActiveRow(1);
    WhileDialogShown<dlgUpdateContract>(
        kContractDialog,
        [](dlgUpdateContract *d) {
            EXPECT_EQ(qobject_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract::Box::Plate])->text(), u8("90마 7788"));
            d->close();
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F3); });
    boxes.clear();
    // F2 and F4 are bound to nothing here, so they raise no box.
    QTest::keyClick(list->fpSpread, Qt::Key_F2);
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    EXPECT_EQ(boxes.count(), 0u);
    // Blanking row 2's contract key makes Edit find no target. It then warns with the list's own
    // title instead of opening a dialog.
    list->fpSpread->SetText(frmContract_Delay::Col::Contract, 2, QString());
    list->fpSpread->SetActiveRow(2);
    list->BtnFunc[ListButton::Edit]->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("수정확인 : 수정할 대상을 선택하여 주십시오."));
    EXPECT_EQ(boxes.last().title, u8("연체내역"));
    boxes.clear();
}

TEST_P(DelayList, PageMovesSeekAndAgreeWithNumberedPages)
{
    // 65 more contracts with one missed payment each: 68 rows in arrears.
    // Beside them, as a catalog holds them, many more with payments and none
    // unpaid (their kept rows at zero, most of the kept rows), and finished
    // contracts with one missed payment, which no tab of running ones shows.
    QStringList contracts;
    QStringList payments;
    QVariantList contractBinds;
    QVariantList paymentBinds;
    // Ids are padded to 12 digits, so 10 becomes W000000000010. Each contract gets a single
    // payment of 1000 for 2024-03 with the given paid status.
    const auto add = [&](int i, const char *status, const char *paid) {
        const QString id = QStringLiteral("W%1").arg(i, 12, 10, QLatin1Char('0'));
        contracts << QStringLiteral("(?, ?, 'C000000000002', ?, '2024-01-01 00:00:00')");
        contractBinds << id << QString::fromLatin1(status) << QStringLiteral("%1가 0000").arg(i);
        payments << QStringLiteral("(?, 1, '2024-03', NULL, ?, 1000)");
        paymentBinds << id << QString::fromLatin1(paid);
    };
    // Contracts 10 to 74 are 65 running contracts with one unpaid payment each. Together with W1,
    // W2 and W3 that makes 68 rows in arrears.
    for (int i = 10; i < 75; ++i)
        add(i, "1", "0");
    // Contracts 75 to 299 number 225. The 25 multiples of 9 (81 up to 297) are finished, with one
    // unpaid payment. The other 200 are running and paid up.
    for (int i = 75; i < 300; ++i)
        add(i, i % 9 == 0 ? "2" : "1", i % 9 == 0 ? "0" : "1");
    ASSERT_TRUE(DbOpen());
    insertRows(QStringLiteral("INSERT INTO WContract_MST (CONTRACTID, CON_STATUS, CUSTID, CAR_NO, REG_DATE) VALUES "),
               contracts, contractBinds);
    insertRows(kPaymentRows, payments, paymentBinds);
    // 1회 연체 as a recount gives it: its rows in order, its counters.
    const Recordset recounted =
        query(QStringLiteral("SELECT W.CONTRACTID FROM WContract_MST W WHERE W.CON_STATUS = '1' AND (SELECT count(*) "
                             "FROM Payment P WHERE P.CONTRACTID = W.CONTRACTID AND P.PAID_STATUS = '0') = 1 ORDER BY "
                             "W.CONTRACTID DESC"));
    QStringList oneMissed;
    for (const QVariantList &row : recounted.Rows())
        oneMissed << row[0].toString();
    // The expected OneMissed counters are the number and sum of unpaid payments of those same
    // contracts. NumberText formats them the way the labels show them.
    const Recordset unpaid = query(QStringLiteral(
        "SELECT count(*), sum(P.PAID_AMT) FROM Payment P JOIN WContract_MST W ON W.CONTRACTID = P.CONTRACTID WHERE "
        "W.CON_STATUS = '1' AND P.PAID_STATUS = '0' AND P.CONTRACTID IN (SELECT CONTRACTID FROM Payment WHERE "
        "PAID_STATUS = '0' GROUP BY CONTRACTID HAVING count(*) = 1)"));
    const QStringList oneMissedCounters{NumberText(QString::number(unpaid.Value(0).toLongLong())),
                                        NumberText(QString::number(unpaid.Value(1).toLongLong()))};
    // More than 150 kept rows sit at zero. This shows the kept table also holds contracts without
    // arrears, which the list must skip.
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM WContract_Delay WHERE DELAY_CNT = 0")).toLongLong(), 150);
    DbCloseAll();
    auto *list = openList();
    ASSERT_TRUE(list);
    allTab(list);
    // Thirty rows per page split 68 rows into pages of 30, 30 and 8.
    EXPECT_EQ(list->cbViewCount->currentText(), u8("30건"));
    ASSERT_EQ(list->cbPage->count(), 3);
    QStringList seen = keys(list->fpSpread);
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    seen += keys(list->fpSpread);
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    seen += keys(list->fpSpread);
    EXPECT_EQ(list->fpSpread->MaxRows(), 8);
    EXPECT_FALSE(list->cmdMovePage[ListScreen::PageMove::Next]->isEnabled());
    // Sixty-eight distinct ids across the three pages means no row was repeated or skipped at the
    // page joins.
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 68);
    // The first row is the highest running id with arrears, and the last is W1.
    EXPECT_EQ(seen.first(), QStringLiteral("W000000000074"));
    EXPECT_EQ(seen.last(), QStringLiteral("W000000000001"));

    // "전체" lists the same rows in the same order; back to pages, the
    // previous page from the last is the second.
    ChooseItem(list->cbViewCount, list->cbViewCount->count() - 1);
    EXPECT_EQ(keys(list->fpSpread), seen);
    ChooseItem(list->cbViewCount, 0);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to load page
    // 3.
    list->cbPage->setCurrentIndex(2);
    emit list->cbPage->activated(2);
    list->cmdMovePage[ListScreen::PageMove::Previous]->click();
    // Previous from page 3 gives rows 30–59, the second page.
    EXPECT_EQ(keys(list->fpSpread), seen.mid(30, 30));
    // A new search keeps the page the combo shows.
    list->BtnSerch->click();
    EXPECT_EQ(list->cbPage->currentIndex(), 1);
    EXPECT_EQ(keys(list->fpSpread), seen.mid(30, 30));

    // 1회 연체: W2 and the 65, read on the kept counts' index, the same by
    // next and previous page and by number.
    ASSERT_EQ(oneMissed.size(), 66);
    list->TabControl->setCurrentIndex(frmContract_Delay::Tab::OneMissed);
    // Choosing page entry 0 after switching tabs starts the walk from the first page.
    ChooseItem(list->cbPage, 0);
    EXPECT_EQ((QStringList{list->lblCnt[frmContract_Delay::Count::Contracts]->text(),
                           list->lblCnt[frmContract_Delay::Count::Amount]->text()}),
              oneMissedCounters);
    ASSERT_EQ(list->cbPage->count(), 3);
    EXPECT_EQ(keys(list->fpSpread), oneMissed.mid(0, 30));
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    EXPECT_EQ(keys(list->fpSpread), oneMissed.mid(30, 30));
    list->cmdMovePage[ListScreen::PageMove::Next]->click();
    // The third page holds rows 60–65, which is six rows.
    EXPECT_EQ(keys(list->fpSpread), oneMissed.mid(60));
    list->cmdMovePage[ListScreen::PageMove::Previous]->click();
    EXPECT_EQ(keys(list->fpSpread), oneMissed.mid(30, 30));
    ChooseItem(list->cbPage, 2);
    EXPECT_EQ(keys(list->fpSpread), oneMissed.mid(60));
    ChooseItem(list->cbPage, 1);
    EXPECT_EQ(keys(list->fpSpread), oneMissed.mid(30, 30));
    list->cmdMovePage[ListScreen::PageMove::Previous]->click();
    EXPECT_EQ(keys(list->fpSpread), oneMissed.mid(0, 30));
    // The panel's branch office narrows the tab to its one contract, W2.
    list->BtnSerchSub->click();
    auto *panel = qobject_cast<dlgContract_Mst_Serch *>(WindowRegistry::instance().find(kContractPanel));
    ASSERT_TRUE(panel);
    // Box 1 with this code leaves only W2 in the tab. The counters then shrink to its single
    // payment, 1 and 35,000.
    panel->SetBox(1, u8("강남지사"), QStringLiteral("G00001"));
    panel->BtnFunc[SearchPanel::Func::Search]->click();
    EXPECT_EQ(keys(list->fpSpread), QStringList{QStringLiteral("W000000000002")});
    EXPECT_EQ((QStringList{list->lblCnt[frmContract_Delay::Count::Contracts]->text(),
                           list->lblCnt[frmContract_Delay::Count::Amount]->text()}),
              (QStringList{QStringLiteral("1"), u8("35,000")}));
}

// Each tab holds the running contracts with exactly that many unpaid
// payments (the fifth four or more) while payments are entered, marked paid,
// marked unpaid and deleted through the contract dialog's procedures; the
// kept count of each contract stays the real one.
TEST_P(DelayList, EachTabFollowsThePaymentsAsTheyAreEnteredChangedAndDeleted)
{
    // Builds named VarChar input parameters and runs the payment procedure. It expects @runflag
    // "T" and prints @retVal on failure. The paid type is "1" only for paid status and null
    // otherwise.
    const auto save = [](const char *procedure, const QString &contract, qint64 seq, const char *status,
                         qint64 amount = 30000) {
        QVector<DbParam> p;
        const auto add = [&p](const char *name, const QVariant &v) {
            p << DbParam{QString::fromLatin1(name), DbType::VarChar, ParamDir::Input, 0, v};
        };
        add("@CONTRACTID", contract);
        add("@PAYMENT_SEQ", seq);
        add("@PAIDMONTH", QStringLiteral("2024-06"));
        add("@PAID_DATE", QStringLiteral("2024-06-10"));
        add("@PAID_STATUS", QString::fromLatin1(status));
        add("@PAY_TYPE", QStringLiteral("01"));
        add("@PAID_TYPE", *status == '1' ? QVariant(QStringLiteral("1")) : QVariant());
        add("@PAID_AMT", amount);
        add("@REMARK", QVariant());
        add("@REG_ADMIN", QStringLiteral("A000000001"));
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(p);
            CallProcedure(s, QString::fromLatin1(procedure), a);
            EXPECT_EQ(a.value(QStringLiteral("@runflag")).toString(), QStringLiteral("T"))
                << a.value(QStringLiteral("@retVal")).toString().toStdString();
        }));
    };
    // Calls the payment delete procedure with positional contract and sequence arguments.
    const auto remove = [](const QString &contract, qint64 seq) {
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(QVariantList{contract, seq});
            CallProcedure(s, QStringLiteral("sD_Payment"), a);
        }));
    };
    // Picks the lowest payment sequence of the contract that has the given status.
    const auto seqOf = [](const QString &contract, const char *status) {
        return scalar(QStringLiteral("SELECT min(PAYMENT_SEQ) FROM Payment WHERE CONTRACTID = ? AND PAID_STATUS = ?"),
                      {contract, QString::fromLatin1(status)})
            .toLongLong();
    };
    const QString w1 = QStringLiteral("W000000000001"), w2 = QStringLiteral("W000000000002"),
                  w3 = QStringLiteral("W000000000003"), w5 = QStringLiteral("W000000000005");
    // W5's save from the contract dialog with another status (and the
    // dialog's blank sales channel).
    const auto saveStatus = [](const QString &contract, const char *status) {
        QVector<DbParam> v = ContractArgs::contractParams(QStringLiteral("C000000000002"),
                                                          {{QStringLiteral("@CON_STATUS"), QString::fromLatin1(status)}});
        v.prepend(DbParam{QStringLiteral("@CONTRACTID"), DbType::VarChar, ParamDir::Input, 0, contract});
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            ProcArgs a(v);
            CallProcedure(s, QStringLiteral("sU_WContract_MST"), a);
        }));
    };
    // tabs holds the expected keys for OneMissed through FourOrMore in tab-index order. The All
    // tab's keys are not compared, only its counters.
    struct Step {
        const char *what;
        std::function<void()> change;
        std::vector<QStringList> tabs; // 1회 … 4회 이상
    };
    // The steps build on each other and are never reset. For example, W1 starts with two unpaid
    // payments; marking one paid leaves one, so it joins W2 on OneMissed. Deleting two of W3's
    // five unpaid payments moves it from FourOrMore to the three-missed tab.
    const std::vector<Step> steps{
        {"as seeded", [] {}, {{w2}, {w1}, {}, {}, {w3}}},
        {"one of W1's marked paid", [&] { save("sU_Payment", w1, seqOf(w1, "0"), "1"); }, {{w2, w1}, {}, {}, {}, {w3}}},
        {"W2 misses another", [&] { save("sI_Payment", w2, 0, "0"); }, {{w1}, {w2}, {}, {}, {w3}}},
        {"W5's paid one marked unpaid", [&] { save("sU_Payment", w5, seqOf(w5, "1"), "0"); },
         {{w5, w1}, {w2}, {}, {}, {w3}}},
        {"two of W3's deleted", [&] {
             remove(w3, seqOf(w3, "0"));
             remove(w3, seqOf(w3, "0"));
         },
         {{w5, w1}, {w2}, {w3}, {}, {}}},
        {"W1's last one paid", [&] { save("sU_Payment", w1, seqOf(w1, "0"), "1"); }, {{w5}, {w2}, {w3}, {}, {}}},
        {"W2's unpaid amount changed", [&] { save("sU_Payment", w2, seqOf(w2, "0"), "0", 41000); },
         {{w5}, {w2}, {w3}, {}, {}}},
        // The contract's own save and delete move it in the counters too.
        {"W5 finished through the contract's save", [&] { saveStatus(w5, "2"); }, {{}, {w2}, {w3}, {}, {}}},
        {"W5 running again", [&] { saveStatus(w5, "1"); }, {{w5}, {w2}, {w3}, {}, {}}},
        {"W2 deleted", [&] {
             ASSERT_TRUE(DbRun([&](DbSession &s) {
                 ProcArgs a(QVariantList{w2});
                 CallProcedure(s, QStringLiteral("sD_WContract_MST"), a);
             }));
         },
         {{w5}, {}, {w3}, {}, {}}},
    };
    // The counters of a tab as a count of the running contracts' unpaid
    // payments themselves.
    using Tab = frmContract_Delay::Tab;
    // Picks the HAVING condition per tab. All uses ">= 1" and FourOrMore ">= 4". Any other tab
    // uses "= n" with n = tab - OneMissed + 1, so TwoMissed gives "= 2". COALESCE makes an empty
    // tab's amount read 0.
    const auto countedCounters = [](int tab) {
        const QString missed = tab == Tab::All          ? QStringLiteral(">= 1")
                               : tab == Tab::FourOrMore ? QStringLiteral(">= 4")
                                                        : QStringLiteral("= %1").arg(tab - Tab::OneMissed + 1);
        const QString from = QStringLiteral(" FROM Payment P JOIN WContract_MST W ON W.CONTRACTID = P.CONTRACTID "
                                            "WHERE W.CON_STATUS = '1' AND P.PAID_STATUS = '0' AND P.CONTRACTID IN "
                                            "(SELECT CONTRACTID FROM Payment WHERE PAID_STATUS = '0' GROUP BY "
                                            "CONTRACTID HAVING count(*) ")
                             + missed + QLatin1Char(')');
        const auto number = [&from](const char *what) {
            return NumberText(QString::number(scalar(QLatin1String(what) + from).toLongLong()));
        };
        return QStringList{number("SELECT count(*)"), number("SELECT COALESCE(sum(P.PAID_AMT), 0)")};
    };
    // For each step: apply the change on an open connection, count the expected counters directly,
    // close, open a fresh list and compare every tab. The list is then unloaded so the next step
    // opens it anew.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(DbOpen());
        step.change();
        std::vector<QStringList> counters;
        // The loop relies on the tab indexes from OneMissed to All being contiguous, since they
        // double as vector indexes.
        for (int tab = Tab::OneMissed; tab <= Tab::All; ++tab)
            counters.push_back(countedCounters(tab));
        DbCloseAll();
        auto *list = openList();
        ASSERT_TRUE(list);
        for (int tab = Tab::OneMissed; tab <= Tab::All; ++tab) {
            list->TabControl->setCurrentIndex(tab);
            if (tab != Tab::All) {
                EXPECT_EQ(keys(list->fpSpread), step.tabs[size_t(tab)]) << "tab " << tab + 1;
            }
            EXPECT_EQ((QStringList{list->lblCnt[frmContract_Delay::Count::Contracts]->text(),
                                   list->lblCnt[frmContract_Delay::Count::Amount]->text()}),
                      counters[size_t(tab)])
                << "counters of tab " << tab + 1;
        }
        WindowRegistry::instance().unload(kDelayListName);
    }
    ASSERT_TRUE(DbOpen());
    // After all steps, exactly three kept rows may still show arrears.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM WContract_Delay WHERE DELAY_CNT > 0")).toLongLong(), 3);
    // The check procedure returns the number of kept counts that differ from a recount of the
    // payments, and that must be 0.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sU_WContract_MST_CNT_Check")));
    EXPECT_EQ(DbRecordset.Value(0).toLongLong(), 0) << "the kept counts are exact";
    DbCloseAll();
}

// A catalog made before the kept unpaid counts gets them on its upgrade,
// counted from the payments it holds.
TEST_P(DelayList, AnOlderCatalogCountsItsUnpaidPaymentsOnUpgrade)
{
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([](DbSession &s) {
        // PostgreSQL's DROP TRIGGER needs the table named after ON. The other engines take the
        // trigger name alone.
        const auto drop = [&s](const char *trigger, const char *table) {
            s.exec(QStringLiteral("DROP TRIGGER ") + QString::fromLatin1(trigger)
                   + (s.dialect().isPostgres() ? QStringLiteral(" ON ") + QString::fromLatin1(table) : QString()));
        };
        for (const char *trigger : {"TR_Payment_Delay_I", "TR_Payment_Delay_D", "TR_Payment_Delay_U"})
            drop(trigger, "Payment");
        for (const char *trigger : {"TR_WContract_MST_Delay_I", "TR_WContract_MST_Delay_D", "TR_WContract_MST_Delay_U"})
            drop(trigger, "WContract_MST");
        // Removes the kept tables and indexes, including the engine-specific ones, so the catalog
        // looks as it did before they existed.
        s.exec(QStringLiteral("DROP TABLE WContract_Delay_CNT"));
        s.exec(QStringLiteral("DROP TABLE WContract_Delay"));
        s.exec(QStringLiteral("DROP INDEX IX_Payment_ContractPaid"));
        s.exec(QStringLiteral("DROP INDEX IX_WContract_MST_IdCount"));
        s.exec(QStringLiteral("DROP INDEX IX_WContract_MST_CustCount"));
        s.exec(QStringLiteral("DROP INDEX IX_WContract_MST_StatusId"));
        s.exec(QStringLiteral("DROP INDEX IX_WContract_MST_IdStatus"));
        if (s.dialect().isPostgres()) {
            s.exec(QStringLiteral("DROP TABLE WContract_NameFind"));
        } else {
            s.exec(QStringLiteral("DROP TABLE WContract_MST_KeyCNT"));
            s.exec(QStringLiteral("DROP TABLE WContract_FindFigures"));
        }
        // Setting the recorded version back to 3 makes InstallSchema run the upgrades, which must
        // end at version 15.
        s.exec(QStringLiteral("UPDATE SchemaVersion SET Version = 3 WHERE Component = 'contracts-lists'"));
        InstallSchema(s);
        EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("contracts-lists")), 15);
    }));
    DbCloseAll();
    auto *list = openList();
    ASSERT_TRUE(list);
    const std::vector<QStringList> tabs{{QStringLiteral("W000000000002")}, {QStringLiteral("W000000000001")}, {}, {},
                                        {QStringLiteral("W000000000003")}};
    // The bound stops before All, so only the four numbered tabs are compared here.
    for (int tab = frmContract_Delay::Tab::OneMissed; tab < frmContract_Delay::Tab::All; ++tab) {
        list->TabControl->setCurrentIndex(tab);
        EXPECT_EQ(keys(list->fpSpread), tabs[size_t(tab)]) << "tab " << tab + 1;
    }
    // And keeps them from then on.
    ASSERT_TRUE(DbOpen());
    // A second unpaid payment of 35,000 moves W2 onto TwoMissed beside W1. The amount becomes 2 ×
    // 35,000 + 60,000 = 130,000. This shows the reinstalled triggers keep counting.
    pay(QStringLiteral("W000000000002"), QStringLiteral("2024-04-10"), "0", "01", QVariant(), 35000);
    DbClose();
    list->TabControl->setCurrentIndex(frmContract_Delay::Tab::TwoMissed);
    EXPECT_EQ(keys(list->fpSpread), (QStringList{QStringLiteral("W000000000002"), QStringLiteral("W000000000001")}));
    EXPECT_EQ(list->lblCnt[frmContract_Delay::Count::Amount]->text(), u8("130,000"));
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sU_WContract_MST_CNT_Check")));
    EXPECT_EQ(DbRecordset.Value(0).toLongLong(), 0) << "the kept counts are exact";
    DbCloseAll();
}

// Hurried and hostile typing: each text is searched in a field, twice with
// Enter, and finds exactly the contracts that hold it literally.
TEST_P(DelayList, TextsThatLookLikeMarkupPatternsOrQuotesAreSearchedLiterally)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    allTab(list);
    // field is the index of the search-field combo, text is what gets typed, and found holds the
    // exact keys expected.
    struct Case {
        int field;
        QString text;
        QStringList found;
    };
    const QString w3 = QStringLiteral("W000000000003");
    // If % or _ were taken as patterns they would match every row. Instead % finds only W3, whose
    // text holds a literal percent, and _ finds nothing. Quotes and very long texts must likewise
    // neither fail nor widen the match.
    const Case cases[] = {
        {1, QStringLiteral("%"), {w3}},
        {1, QStringLiteral("100%"), {w3}},
        {1, QStringLiteral("'"), {w3}},
        {1, QStringLiteral("O'Neil"), {w3}},
        {1, QStringLiteral("_"), {}},
        {1, QStringLiteral("<b>"), {}},
        {1, QStringLiteral("\""), {}},
        {1, QStringLiteral("a\" OR \"b"), {}},
        {1, QStringLiteral("*"), {}},
        {1, QString(5000, QLatin1Char('x')), {}},
        {0, QStringLiteral("%"), {}},
        {0, QStringLiteral("' OR '1'='1"), {}},
        {0, QString(300, QLatin1Char('9')), {}},
        {0, QStringLiteral("3"), {w3}},
        {2, QStringLiteral("5555-"), {w3}},
        {3, QStringLiteral("90마"), {w3}},
        {3, QStringLiteral("<b>90마</b>"), {}},
        {8, QStringLiteral("%';--"), {}},
    };
    // Each case presses Enter twice. The second search must leave the same rows, a status count
    // equal to the row count, and BusyFlag at 0.
    for (const Case &c : cases) {
        ChooseItem(list->CbSerch, c.field);
        list->txtSerch->setText(c.text);
        QTest::keyClick(list->txtSerch, Qt::Key_Return);
        QTest::keyClick(list->txtSerch, Qt::Key_Return);
        EXPECT_EQ(keys(list->fpSpread), c.found) << c.field << " " << c.text.left(20).toStdString();
        EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : %1건").arg(c.found.size()));
        EXPECT_EQ(BusyFlag, 0);
    }
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
    // The markup shows as typed, and a double-click on the heading opens nothing.
    ChooseItem(list->CbSerch, 1);
    list->txtSerch->clear();
    list->BtnSerch->click();
    // Row 0 is the heading, so double-clicking it must not open the contract dialog.
    emit list->fpSpread->cellDoubleClicked(1, 0);
    EXPECT_FALSE(IsFormLoaded(kContractDialog));
}

// Instantiates the suite once per engine that TestEngines returns, with each run named by
// EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, DelayList, testing::ValuesIn(TestEngines()), EngineParamName);

namespace {
// A PostgreSQL cluster of the suite's own, so that stopping it touches no
// other test.
class OwnCluster {
public:
    // Runs the tool's start command and keeps each "export" line as a name/value pair after the
    // prefix. The value is everything after the first '=', so a PORT line yields m_env["PORT"]
    // with that port.
    OwnCluster()
    {
        const QString prefix = QStringLiteral("export VELMORIX_TEST_PG_");
        for (const QString &line : tool({QStringLiteral("start")}).split(QLatin1Char('\n'))) {
            if (!line.startsWith(prefix))
                continue;
            const QString assignment = line.mid(prefix.size());
            m_env[assignment.section(QLatin1Char('='), 0, 0)] = assignment.section(QLatin1Char('='), 1);
        }
    }
    // The cluster is stopped only if start reported both a directory and a host.
    ~OwnCluster()
    {
        if (running())
            tool({QStringLiteral("stop"), dir()});
    }
    bool running() const { return !dir().isEmpty() && !m_env.value(QStringLiteral("HOST")).isEmpty(); }
    QString dir() const { return m_env.value(QStringLiteral("DIR")); }
    void halt() { tool({QStringLiteral("halt"), dir()}); }
    void resume() { tool({QStringLiteral("resume"), dir()}); }
    // Points the scratch catalogs made meanwhile at this cluster.
    void aimScratchDbs(const std::function<void()> &fn) const
    {
        std::map<QByteArray, QByteArray> kept;
        for (const char *name : {"HOST", "PORT", "USER"}) {
            const QByteArray var = QByteArray("VELMORIX_TEST_PG_") + name;
            kept[var] = qgetenv(var.constData());
            qputenv(var.constData(), m_env.value(QString::fromLatin1(name)).toUtf8());
        }
        fn();
        for (const auto &[var, value] : kept)
            qputenv(var.constData(), value);
    }

private:
    // Runs the helper tool and waits up to 120 seconds. It returns whatever the tool printed on
    // standard output.
    static QString tool(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(VELMORIX_PG_TOOL), args);
        p.waitForFinished(120000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    QMap<QString, QString> m_env;
};

// The lists on a server that is stopped and started again.
class StoppedServer : public DelayList {
protected:
    // A cluster is started only when a PostgreSQL test host is configured. Otherwise cluster stays
    // null and every test skips.
    static void SetUpTestSuite()
    {
        if (!qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
            cluster = new OwnCluster;
    }
    static void TearDownTestSuite()
    {
        delete cluster;
        cluster = nullptr;
    }
    // Skips unless this run uses the QPSQL driver and the own cluster came up. The base setup then
    // runs with the scratch catalog aimed at that cluster.
    void SetUp() override
    {
        if (GetParam().driver != QLatin1String("QPSQL") || !cluster || !cluster->running())
            GTEST_SKIP() << "needs a PostgreSQL server to stop";
        cluster->aimScratchDbs([this] { DelayList::SetUp(); });
    }
    // A halted cluster is resumed first so that the base teardown can still reach the server.
    void TearDown() override
    {
        if (halted)
            cluster->resume();
        DelayList::TearDown();
    }
    void halt()
    {
        cluster->halt();
        halted = true;
    }
    void resume()
    {
        cluster->resume();
        halted = false;
    }
    // True when every recorded box carries the server-error text, and also when there are none.
    bool onlyServerBoxes() const
    {
        for (const MsgBoxCall &c : boxes.calls())
            if (!c.text.startsWith(u8("★ 데이터베이스서버")))
                return false;
        return true;
    }

    // One cluster is shared by every test of the suite and deleted in TearDownTestSuite.
    static inline OwnCluster *cluster = nullptr;
    bool halted = false;
};
} // namespace

TEST_P(StoppedServer, BothListsReportTheStoppedServerAndSearchAgainOnceItIsBack)
{
    auto *list = openList();
    ASSERT_TRUE(list);
    allTab(list);
    ASSERT_EQ(keys(list->fpSpread), kAllInArrears);

    halt();
    // With the server halted, F5 must raise exactly one box, empty the grid and reset BusyFlag
    // rather than hang.
    QTest::keyClick(list->fpSpread, Qt::Key_F5);
    ASSERT_EQ(boxes.count(), 1u) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(onlyServerBoxes()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    EXPECT_EQ(BusyFlag, 0);
    // Hurried: Enter twice and another tab; each is told, none hangs.
    list->txtSerch->setText(u8("김민준"));
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    list->TabControl->setCurrentIndex(frmContract_Delay::Tab::OneMissed);
    // Only a lower bound is checked, since each of the three actions may report on its own.
    EXPECT_GE(boxes.count(), 2u);
    EXPECT_TRUE(onlyServerBoxes()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(BusyFlag, 0);
    // The payment list opened meanwhile, a new action, says the same.
    const size_t before = boxes.count();
    // A keypress in the search field comes first, so opening the payment list counts as a new
    // action that reports the server again.
    QTest::keyClick(list->txtSerch, Qt::Key_A);
    auto *payments = open<frmContract_Payment>(QStringLiteral("frmContract_Payment"));
    ASSERT_TRUE(payments);
    EXPECT_GT(boxes.count(), before);
    EXPECT_TRUE(onlyServerBoxes()) << boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(payments->fpSpread->MaxRows(), 0);
    boxes.clear();

    resume();
    list->txtSerch->clear();
    // After resume, an empty search must refill the list. The payment list, reloaded with F5, must
    // show rows too, with no box raised by either.
    QTest::keyClick(list->txtSerch, Qt::Key_Return);
    EXPECT_TRUE(keys(list->fpSpread).contains(QStringLiteral("W000000000002")));
    ChooseItem(payments->CbDays, 0);
    QTest::keyClick(payments->fpSpread, Qt::Key_F5);
    EXPECT_GT(payments->fpSpread->MaxRows(), 0);
    EXPECT_TRUE(boxTexts().isEmpty()) << boxTexts().join(QLatin1Char('|')).toStdString();
}

// The same engines as the main suite. Only the PostgreSQL run does any work; the others skip in
// SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, StoppedServer, testing::ValuesIn(TestEngines()), EngineParamName);
