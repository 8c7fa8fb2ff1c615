/*
 * Drives the tax invoice list window and its issue dialog end to end. It creates a sales invoice
 * from rental payments chosen in the item picker, then edits and deletes it. It also checks the
 * query arguments the list builds from its controls and creates a purchase invoice from goods.
 * SetUp seeds tax targets and the business's own Setup row, then clears the current user and
 * rights; TearDown unloads windows before clearing them again. WhileDialogShown opens a dialog
 * through the given trigger, runs the check lambda while it is shown and returns whether it stayed
 * open. withPicker, searchDates and chooseRow wrap the picker's steps in order: open, search a
 * date range, then take a row with F2.
 */
#include "TaxFixtures.h"

#include "CurrentUser.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "TaxFormPaper.h"
#include "WindowTest.h"
#include "dlgSerchCustom.h"
#include "dlgUpdateTax.h"
#include "dlgUpdateTaxTarget.h"
#include "frmTaxReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

namespace {

const QString kListWindowForm = QStringLiteral("dlgUpdateTax");
const QString kPicker = QStringLiteral("dlgUpdateTaxTarget");

// Grid rows are 1-based, so rows 1 through MaxRows are read; an empty grid gives an empty list.
QStringList gridColumn(const SpreadGrid *grid, int col)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->Text(col, r);
    return out;
}

// Keys and full dates behind cells and buttons are kept in the dynamic "Tag" property; an unset
// property gives an empty string.
QString tag(const QObject *o)
{
    return o->property("Tag").toString();
}

class TaxWindows : public TaxDbTest {
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        ASSERT_TRUE(DbRun(SeedTaxTargets));
        ASSERT_TRUE(DbRun([](DbSession &s) {
            // Address1 and Address2 carry outer spaces, so the expected joined address "서울
            // 강남구101호" shows they are trimmed before being joined.
            s.exec(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm, RepreNm, Address1, Address2, Uptae, JongMok) "
                                  "VALUES ('123-45-67890', ?, ?, ?, ?, ?, ?)"),
                   {u8("데모 세차"), u8("김세차"), u8(" 서울 강남구 "), u8(" 101호"), u8("서비스"), u8("세차")});
        }));
        DbClose();
        // Clearing the user and rights after seeding keeps values from an earlier test out of the
        // windows opened here.
        ClearCurrentUser();
        ClearUserRights();
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        ClearCurrentUser();
        ClearUserRights();
        TaxDbTest::TearDown();
    }
    static frmTaxReport *openList()
    {
        return ShowActiveWindow<frmTaxReport>(QStringLiteral("frmTaxReport"));
    }
    // Runs the item picker that the click opens; drive works it.
    static void withPicker(QPushButton *button, const std::function<void(dlgUpdateTaxTarget *)> &drive)
    {
        WhileDialogShown<dlgUpdateTaxTarget>(kPicker, drive, [button] { button->click(); });
    }
    // Searches the picker over the given paid or bought dates.
    static void searchDates(dlgUpdateTaxTarget *p, QDate from, QDate to)
    {
        // Both dates are set before BtnSelect, which searches over that range inclusively.
        p->DTPicker[dlgUpdateTaxTarget::Period::From]->setDate(from);
        p->DTPicker[dlgUpdateTaxTarget::Period::To]->setDate(to);
        p->BtnSelect->click();
    }
    static void chooseRow(dlgUpdateTaxTarget *p, int row)
    {
        // F2 on the picker grid takes the active row into the invoice row that opened the picker.
        p->fpSpread->SetActiveRow(row);
        QTest::keyClick(p->fpSpread, Qt::Key_F2);
    }
};

TEST_P(TaxWindows, SalesInvoiceFromRentalPaymentFoundEditedDeleted)
{
    frmTaxReport *list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), u8("세금계산서 관리"));
    // The list opens on tab index 1.
    EXPECT_EQ(list->TabControl->currentIndex(), 1);
    EXPECT_EQ(list->fpSpread->MaxRows(), 0); // no search until asked
    // These four function buttons are enabled even before any search.
    for (int i : {frmTaxReport::Button::TaxService, frmTaxReport::Button::Sms, frmTaxReport::Button::PaperPrint, frmTaxReport::Button::TaxResult})
        EXPECT_TRUE(list->BtnFunc[size_t(i)]->isEnabled()) << i;
    auto *bar = qobject_cast<QHBoxLayout *>(list->PLButtonBar->layout());
    ASSERT_NE(bar, nullptr);
    // In the button bar, the new sales button comes first and the new purchase button second.
    EXPECT_EQ(bar->indexOf(list->BtnFunc[frmTaxReport::Button::NewSales]), 0);
    EXPECT_EQ(bar->indexOf(list->BtnFunc[frmTaxReport::Button::NewPurchase]), 1);
    const QDate today = QDate::currentDate();

    // F2 on the list opens the issue dialog for a new sales invoice; the save at the end closes
    // it, so stayed comes back false.
    const bool stayed = WhileDialogShown<dlgUpdateTax>(
        kListWindowForm,
        [&](dlgUpdateTax *d) {
            // A new sales invoice: the business supplies, numbers of this month.
            EXPECT_EQ(d->windowTitle(), u8("세금계산서 발행"));
            EXPECT_EQ(d->lblKey->text(), u8("(매출 계산서)"));
            EXPECT_EQ(d->PlTaxLine->ink(), QColor(255, 0, 0));
            EXPECT_EQ(d->LblInputTax[dlgUpdateTax::Party::RegNo]->text(), QStringLiteral("123-45-67890"));
            EXPECT_EQ(d->LblInputTax[dlgUpdateTax::Party::Address]->text(), u8("서울 강남구101호"));
            EXPECT_TRUE(d->LblOutPutTax[dlgUpdateTax::Party::Name]->text().isEmpty());
            // The book year is the current year and the book month is "00" followed by the
            // two-digit month, so August gives "0008".
            EXPECT_EQ(d->TxtTaxIndex[dlgUpdateTax::Index::BookYear]->text(), today.toString(QStringLiteral("yyyy")));
            EXPECT_EQ(d->TxtTaxIndex[dlgUpdateTax::Index::BookMonth]->text(),
                      QStringLiteral("00") + today.toString(QStringLiteral("MM")));
            QString serial;
            // The serial is spread over the index boxes from Serial to the end; joined they read
            // 000001 because no invoice of this month exists yet.
            for (size_t i = dlgUpdateTax::Index::Serial; i < d->TxtTaxIndex.size(); ++i)
                serial += d->TxtTaxIndex[i]->text();
            EXPECT_EQ(serial, QStringLiteral("000001"));
            EXPECT_FALSE(d->BtnItemSelect[dlgUpdateTax::Pick::Supplier]->isVisible());
            EXPECT_TRUE(d->BtnItemSelect[dlgUpdateTax::Pick::Receiver]->isVisible());

            // No item pick before the receiver is chosen.
            d->BtnItemSelect[dlgUpdateTax::Pick::FirstItem]->click();
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().title, u8("공급자받는자 선택"));
            boxes.clear();

            // The customer pick writes the party and its key; a stale company
            // mark goes.
            d->lblCustCorp->setProperty("Tag", QStringLiteral("CORP"));
            d->LblOutPutTax[dlgUpdateTax::Party::BusinessType]->setText(u8("이전 업태"));
            WhileDialogShown<dlgSerchCustom>(
                QStringLiteral("dlgSerchCustom"),
                [](dlgSerchCustom *c) {
                    // The quote in the search must match the seeded customer literally and find
                    // exactly one row.
                    c->txtSerch->setText(QStringLiteral("O'Neil"));
                    c->BtnSerch_Click();
                    ASSERT_EQ(c->spCustomer->MaxRows(), 1);
                    c->spCustomer->SetActiveRow(1);
                    QTest::keyClick(c->spCustomer, Qt::Key_F2);
                },
                [d] { d->BtnItemSelect[dlgUpdateTax::Pick::Receiver]->click(); });
            EXPECT_EQ(d->LblOutPutTax[dlgUpdateTax::Party::Name]->text(), u8("O'Neil 김"));
            EXPECT_TRUE(d->LblOutPutTax[dlgUpdateTax::Party::BusinessType]->text().isEmpty());
            // The pick stores the customer key on the receiver button's Tag and clears
            // lblCustCorp's company mark.
            EXPECT_EQ(tag(d->BtnItemSelect[dlgUpdateTax::Pick::Receiver]), QStringLiteral("C000000000001"));
            EXPECT_TRUE(tag(d->lblCustCorp).isEmpty());
            EXPECT_EQ(d->LblTelNo->text(), QStringLiteral("010-1111-2222"));
            EXPECT_EQ(d->LblEmail->text(), QStringLiteral("kim@ex.kr"));
            // The registration number is replaced before the items are picked; the save at the end
            // goes through with it.
            d->LblOutPutTax[dlgUpdateTax::Party::RegNo]->setText(QStringLiteral("900101-1234567"));

            // A choice from an empty list leaves the row as typed.
            d->itemCell(1, dlgUpdateTax::ItemCell::Name)->setText(u8("직접 입력"));
            // FirstItem + 1 picks for item row 1, which the picker reports as its TargetRow.
            withPicker(d->BtnItemSelect[dlgUpdateTax::Pick::FirstItem + 1], [](dlgUpdateTaxTarget *p) {
                EXPECT_EQ(p->TargetRow(), 1);
                EXPECT_EQ(p->fpSpread->MaxRows(), 0); // the last three months hold no payment
                // F2 on the empty grid is the choice from an empty list.
                QTest::keyClick(p->fpSpread, Qt::Key_F2);
            });
            EXPECT_EQ(d->itemCell(1, dlgUpdateTax::ItemCell::Name)->text(), u8("직접 입력"));
            EXPECT_TRUE(d->itemCell(1, dlgUpdateTax::ItemCell::Count)->text().isEmpty());
            // Row 1's pick is cancelled here; the row is picked again further down.
            d->BtnSelectCancel[dlgUpdateTax::Pick::FirstItem + 1]->click();

            // The first row from a rental payment of 11,000.
            withPicker(d->BtnItemSelect[dlgUpdateTax::Pick::FirstItem], [&](dlgUpdateTaxTarget *p) {
                // For a sales invoice the picker opens on payments, searching the receiver's name
                // among payments in the "미발행" state.
                EXPECT_EQ(p->pType, kTaxTargetPayments);
                EXPECT_EQ(p->txtSerch->text(), u8("O'Neil 김"));
                EXPECT_EQ(p->CbStatus->currentText(), u8("미발행"));
                EXPECT_EQ(p->fpSpread->MaxCols(), kTaxTargetPaymentCols);
                searchDates(p, QDate(2024, 3, 1), QDate(2024, 4, 30));
                // P2 is listed before P1, so row 2 is P1, the rental payment of 11,000.
                ASSERT_EQ(gridColumn(p->fpSpread, dlgUpdateTaxTarget::PaymentCol::Key),
                          (QStringList{QStringLiteral("P2"), QStringLiteral("P1")}));
                chooseRow(p, 2);
            });
            // The date cell shows MM-dd while its Tag keeps the full ISO date.
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Date)->text(), QStringLiteral("03-10"));
            EXPECT_EQ(tag(d->itemCell(0, dlgUpdateTax::ItemCell::Date)), QStringLiteral("2024-03-10"));
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Name)->text(), u8("자동이체"));
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Count)->text(), QStringLiteral("1"));
            // The 11,000 payment splits into supply 11,000 × 10/11 = 10,000 and VAT 1,000; the VAT
            // cell's Tag keeps the payment key P1.
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::UnitPrice)->text(), QStringLiteral("10,000"));
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Supply)->text(), QStringLiteral("10,000"));
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Vat)->text(), QStringLiteral("1,000"));
            EXPECT_EQ(tag(d->itemCell(0, dlgUpdateTax::ItemCell::Vat)), QStringLiteral("P1"));
            // The empty remark takes the payment's guarantor cell.
            EXPECT_EQ(d->TxtTax0->toPlainText(), u8("보증인"));
            EXPECT_TRUE(d->itemCell(1, dlgUpdateTax::ItemCell::Date)->text().isEmpty()); // only the target row changes

            // A typed remark stays when the next row is picked.
            d->TxtTax0->setPlainText(u8("4월분 메모"));
            withPicker(d->BtnItemSelect[dlgUpdateTax::Pick::FirstItem + 1], [&](dlgUpdateTaxTarget *p) {
                searchDates(p, QDate(2024, 3, 1), QDate(2024, 4, 30));
                chooseRow(p, 1);
            });
            EXPECT_EQ(d->TxtTax0->toPlainText(), u8("4월분 메모"));
            // P2 gives row 1 supply 30,000 and VAT 3,000, so the total is 10,000 + 1,000 + 30,000
            // + 3,000 = 44,000.
            EXPECT_EQ(d->itemCell(1, dlgUpdateTax::ItemCell::Supply)->text(), QStringLiteral("30,000"));
            EXPECT_EQ(d->itemCell(1, dlgUpdateTax::ItemCell::Vat)->text(), QStringLiteral("3,000"));
            EXPECT_EQ(d->LblTaxTotalAmt->text(), QStringLiteral("44,000"));
            // F2 in an item cell saves the invoice, shows one registration box and closes the
            // dialog.
            QTest::keyClick(d->itemCell(0, dlgUpdateTax::ItemCell::Name), Qt::Key_F2);
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F2); });
    EXPECT_FALSE(stayed);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("세금계산서 등록"));
    boxes.clear();

    // The save refreshed the list with the new invoice and its totals.
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::Company, 1), u8("O'Neil 김"));
    EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::Kind, 1), u8("매출"));
    EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::Item, 1), u8("자동이체"));
    // The list number is the year, the month without zeros and the serial without zeros: serial
    // 000001 in August shows as yyyy-8-1.
    EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::Number, 1),
              today.toString(QStringLiteral("yyyy-")) + QString::number(today.month()) + QStringLiteral("-1"));
    EXPECT_TRUE(list->SBarPanel2->text().startsWith(u8(" ▷ 접속된 사용자명 : [")));
    EXPECT_EQ(list->StatusText(), u8(" ▷ 검색된 자료는 : 1건"));
    // The totals labels read count, supply, VAT and total: 1, 40,000 (10,000 + 30,000), 4,000 and
    // 44,000.
    QStringList totals;
    for (QLabel *l : list->lblCnt)
        totals << l->text();
    EXPECT_EQ(totals, (QStringList{QStringLiteral("1"), QStringLiteral("40,000"), QStringLiteral("4,000"),
                                   QStringLiteral("44,000")}));

    // The invoiced payments are issued now; the picker's first list leaves them out.
    const auto issued = [] {
        return scalar(QStringLiteral("SELECT count(*) FROM OrderPayment WHERE TaxStatus = '1' AND OrderPayID IN "
                                     "('P1', 'P2')"))
            .toInt();
    };
    EXPECT_EQ(issued(), 2);

    // Edit: the stored invoice opens, a changed remark is saved.
    list->fpSpread->SetActiveRow(1);
    // F3 opens the selected invoice for editing; saving closes it again.
    const bool editStayed = WhileDialogShown<dlgUpdateTax>(
        kListWindowForm,
        [](dlgUpdateTax *d) {
            EXPECT_EQ(d->windowTitle(), u8("세금계산서 수정"));
            EXPECT_EQ(d->LblOutPutTax[dlgUpdateTax::Party::Name]->text(), u8("O'Neil 김"));
            EXPECT_EQ(tag(d->itemCell(0, dlgUpdateTax::ItemCell::Vat)),
                      QStringLiteral("P1")); // the picked payment stays linked
            d->TxtTax0->setPlainText(u8("수정된 메모"));
            QTest::keyClick(d->itemCell(0, dlgUpdateTax::ItemCell::Name), Qt::Key_F2);
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F3); });
    EXPECT_FALSE(editStayed);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("세금계산서 수정"));
    boxes.clear();
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::Remark, 1), u8("수정된 메모"));
    EXPECT_EQ(issued(), 2);

    // Delete: No keeps it (and searches again), Yes removes it.
    list->fpSpread->SetActiveRow(1);
    // With No, one confirmation box is shown, the invoice stays and the list searches again, still
    // showing one row.
    boxes.answer(MsgAnswer::No);
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("삭제확인 : O'Neil 김에 대한 ") + today.toString(QStringLiteral("yyyy-MM-dd"))
                                     + u8("일에 발행된 세금계산서를 삭제하시겠습니까.?"));
    boxes.clear();
    EXPECT_EQ(list->fpSpread->MaxRows(), 1);
    list->fpSpread->SetActiveRow(1);
    boxes.answer(MsgAnswer::Yes);
    QTest::keyClick(list->fpSpread, Qt::Key_F4);
    // With Yes, the confirmation and a completion box are shown; the invoice goes and its payments
    // lose TaxStatus '1'.
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, u8("삭제완료 : 정상적으로 선택한 세금계산서가 삭제 되었습니다."));
    boxes.clear();
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    EXPECT_EQ(count("TaxMst"), 0);
    EXPECT_EQ(issued(), 0); // a deleted invoice gives its payments back
}

TEST_P(TaxWindows, ListArgumentsAndAnInvoiceWithoutBookNumber)
{
    frmTaxReport *list = openList();
    ASSERT_NE(list, nullptr);
    // A null QVariant marks an argument the list leaves unset.
    const QVariant null;
    const QString from = list->DtpDt[ListScreen::DateBox::From]->date().toString(QStringLiteral("yyyyMMdd"));
    const QString to = list->DtpDt[ListScreen::DateBox::To]->date().toString(QStringLiteral("yyyyMMdd"));
    // As opened, the arguments are kind "1", eleven unset arguments, day field 1 and the two dates
    // as yyyyMMdd.
    EXPECT_EQ(list->QueryArguments(),
              (QVariantList{QStringLiteral("1"), null, null, null, null, null, null, null, null, null, null, null, 1,
                            from, to}));
    list->CbSerch->setCurrentIndex(TaxListArg::Remark - TaxListArg::TargetName);
    // The text is trimmed but otherwise passed as typed, with its percent sign and quotes.
    list->txtSerch->setText(QStringLiteral(" 50% 'x' "));
    list->CbCombo[frmTaxReport::Combo::Taxation]->setCurrentIndex(2);
    list->CbCombo[frmTaxReport::Combo::Receipt]->setCurrentIndex(1);
    list->CbDays->setCurrentIndex(3);
    list->TabControl->setCurrentIndex(frmTaxReport::Tab::Purchase);
    // The remark text lands in the remark field's position. Taxation index 2 is passed as "1" and
    // receipt index 1 as "0". Days index 3 is passed as 3, and the purchase tab gives kind "0".
    EXPECT_EQ(list->QueryArguments(),
              (QVariantList{QStringLiteral("0"), null, null, null, null, null, null, null, QStringLiteral("50% 'x'"),
                            QStringLiteral("1"), null, QStringLiteral("0"), 3, from, to}));
    list->CbDays->setCurrentIndex(0);
    // Days index 0 drops the date filter: the day field and both dates become null.
    EXPECT_EQ(list->QueryArguments().mid(TaxListArg::DateField), (QVariantList{null, null, null}));

    // An invoice without a book number is listed without a number and can be deleted.
    TaxInvoice inv = SampleInvoice();
    // Without a book number, TaxListNumber gives an empty number, so the Number cell stays empty.
    inv.bookNo.clear();
    inv.makeDt = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([&](DbSession &s) { SaveTaxInvoice(s, inv, 0, {}, {}); }));
    DbClose();
    list->txtSerch->clear();
    list->CbCombo[frmTaxReport::Combo::Taxation]->setCurrentIndex(0);
    list->CbCombo[frmTaxReport::Combo::Receipt]->setCurrentIndex(0);
    list->TabControl->setCurrentIndex(frmTaxReport::Tab::Sales);
    list->BtnSerch_Click();
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    EXPECT_TRUE(list->fpSpread->Text(frmTaxReport::Col::Number, 1).isEmpty());
    list->fpSpread->SetActiveRow(1);
    boxes.answer(MsgAnswer::Yes);
    // Delete through the button as F4 does: Yes answers the confirmation, and a completion box
    // follows.
    list->BtnFunc_Click(ListButton::Delete);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, u8("삭제완료"));
    boxes.clear();
    EXPECT_EQ(count("TaxMst"), 0);
}

TEST_P(TaxWindows, PurchaseItemFromGoodsAndRewrite)
{
    frmTaxReport *list = openList();
    ASSERT_NE(list, nullptr);
    const bool stayed = WhileDialogShown<dlgUpdateTax>(
        kListWindowForm,
        [&](dlgUpdateTax *d) {
            // In a purchase invoice the business fills the output side and the supplier pick
            // button is visible.
            EXPECT_EQ(d->lblKey->text(), u8("(매입 계산서)"));
            EXPECT_EQ(d->LblOutPutTax[dlgUpdateTax::Party::Name]->text(), u8("데모 세차"));
            EXPECT_TRUE(d->BtnItemSelect[dlgUpdateTax::Pick::Supplier]->isVisible());
            // Enter on a pick button goes on to the date and opens nothing.
            d->BtnItemSelect[dlgUpdateTax::Pick::Supplier]->setFocus();
            QTest::keyClick(d->BtnItemSelect[dlgUpdateTax::Pick::Supplier], Qt::Key_Return);
            EXPECT_TRUE(d->DTPMakeDt->hasFocus());
            // setCounterpart sets the supplier directly; its true flag shows up as the CORP tag on
            // lblCustCorp.
            d->setCounterpart({QStringLiteral("P000000001"), true, u8("한빛상사"), QString(), QString(), QString()});
            EXPECT_EQ(tag(d->lblCustCorp), QStringLiteral("CORP"));
            // FirstItem + 2 targets item row 2, and a purchase opens the picker on goods,
            // searching the supplier's name.
            withPicker(d->BtnItemSelect[dlgUpdateTax::Pick::FirstItem + 2], [&](dlgUpdateTaxTarget *p) {
                EXPECT_EQ(p->pType, kTaxTargetGoods);
                EXPECT_EQ(p->TargetRow(), 2);
                EXPECT_EQ(p->txtSerch->text(), u8("한빛상사"));
                EXPECT_EQ(p->fpSpread->MaxCols(), kTaxTargetGoodsCols);
                searchDates(p, QDate(2024, 4, 1), QDate(2024, 4, 30));
                ASSERT_EQ(gridColumn(p->fpSpread, dlgUpdateTaxTarget::GoodCol::Key),
                          (QStringList{QStringLiteral("GD2"), QStringLiteral("GD1")}));
                chooseRow(p, 2);
            });
            EXPECT_EQ(d->itemCell(2, dlgUpdateTax::ItemCell::Date)->text(), QStringLiteral("04-10"));
            EXPECT_EQ(d->itemCell(2, dlgUpdateTax::ItemCell::Name)->text(), u8("고압세척기"));
            EXPECT_EQ(d->itemCell(2, dlgUpdateTax::ItemCell::UnitPrice)->text(), QStringLiteral("10,000"));
            EXPECT_EQ(d->itemCell(2, dlgUpdateTax::ItemCell::Vat)->text(), QStringLiteral("1,000"));
            EXPECT_TRUE(d->TxtTax0->toPlainText().isEmpty());
            // Prices that include the VAT: the same unit price splits anew.
            d->Option2[dlgUpdateTax::VatType::Included]->click();
            EXPECT_EQ(d->itemCell(2, dlgUpdateTax::ItemCell::Supply)->text(), QStringLiteral("9,091"));

            // Rewrite keeps the business, the numbers and the options.
            const QString book = d->TxtTaxIndex[dlgUpdateTax::Index::BookMonth]->text();
            // BtnFonts clears the supplier, its key, the items and the total, but keeps the
            // business side, the book number and the VAT option.
            d->BtnFonts->click();
            EXPECT_TRUE(d->LblInputTax[dlgUpdateTax::Party::Name]->text().isEmpty());
            EXPECT_TRUE(tag(d->BtnItemSelect[dlgUpdateTax::Pick::Supplier]).isEmpty());
            EXPECT_TRUE(d->itemCell(2, dlgUpdateTax::ItemCell::Name)->text().isEmpty());
            EXPECT_TRUE(d->LblTaxTotalAmt->text().isEmpty());
            EXPECT_EQ(d->LblOutPutTax[dlgUpdateTax::Party::Name]->text(), u8("데모 세차"));
            EXPECT_EQ(d->TxtTaxIndex[dlgUpdateTax::Index::BookMonth]->text(), book);
            EXPECT_TRUE(d->Option2[dlgUpdateTax::VatType::Included]->isChecked());
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F1); });
    // The dialog opened with F1 was never saved, so it stayed open and no TaxMst row was stored.
    EXPECT_TRUE(stayed);
    EXPECT_EQ(count("TaxMst"), 0);
}

// Each test runs once for every engine TestEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, TaxWindows, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
