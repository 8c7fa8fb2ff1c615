/*
 * Drives the dlgUpdateTax entry form as a user would: it types into the cells, presses F2 or the
 * form's buttons, then checks the computed amounts, the message boxes and the saved rows. Each
 * test starts from a Setup row for the owner business. showForm loads a fresh form from the window
 * registry, prepares it as a new invoice of a kind or loads a stored key, and runs the drive
 * callback while the form is shown modally. fill types a complete invoice of either kind. The
 * tests cover a save-and-reload round trip, the kind's colours, refusals, a failed load, Esc from
 * every cell, and a race with another workstation for the same number.
 */
#include "TaxTest.h"

#include "TaxAmounts.h"
#include "TaxFormPaper.h"
#include "TaxProcedures.h"
#include "TaxStore.h"
#include "Workstations.h"
#include "WindowTest.h"
#include "dlgUpdateTax.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPlainTextEdit>

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Registry name used both to load the form and, in WhileDialogShown, to find it while it is shown.
const QString kForm = QStringLiteral("dlgUpdateTax");

class TaxForm : public TaxDbTest {
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        ASSERT_TRUE(DbRun([](DbSession &s) {
            // One owner row per test: registration number, names, address parts, and business type
            // and item.
            s.exec(QStringLiteral("INSERT INTO Setup (OwnRegNo, CompanyNm, RepreNm, Address1, Address2, Uptae, JongMok) "
                                  "VALUES ('123-45-67890', ?, ?, ?, ?, ?, ?)"),
                   {u8("데모 세차"), u8("김세차"), u8(" 서울 강남구 "), u8(" 101호"), u8("서비스"), u8("세차")});
        }));
    }
    // Shows the form modally as the list does: a new invoice of the kind, or
    // the stored one with the key; drive works it while it is shown. True
    // when the form was still open after drive.
    static bool showForm(const char *kind, qint64 key, const std::function<void(dlgUpdateTax *)> &drive)
    {
        return WhileDialogShown<dlgUpdateTax>(kForm, drive, [kind, key] {
            auto &registry = WindowRegistry::instance();
            // Unloading first gives each call a fresh form, so nothing typed in an earlier showing
            // carries over.
            registry.unload(kForm);
            auto *d = qobject_cast<dlgUpdateTax *>(registry.load(kForm));
            // An ASSERT here returns only from this lambda, so a form that fails to load is never
            // shown.
            ASSERT_NE(d, nullptr);
            d->pboolAdd = key == 0;
            // A new invoice only takes its kind. A stored key that fails to load returns before
            // exec, so the form is not shown for it.
            if (key == 0)
                d->SetShowTaxType(QString::fromLatin1(kind));
            else if (!d->Sp_GetTax(key))
                return;
            // exec blocks until the form closes, and drive runs while it is shown.
            d->exec();
        });
    }
    // F2 as typed in whichever box has the focus.
    static void pressF2(dlgUpdateTax &d)
    {
        QWidget *focus = QApplication::focusWidget();
        // Keys go to the focused widget only when it belongs to this form, and otherwise to the
        // form itself, so F2 always reaches this form.
        QTest::keyClick(focus && focus->window() == &d ? focus : static_cast<QWidget *>(&d), Qt::Key_F2);
    }
    // Fills a new invoice of the kind by typing into the cells.
    static void fill(dlgUpdateTax &d, const char *kind)
    {
        const bool purchase = QLatin1String(kind) == QLatin1String("IN");
        // A purchase puts the owner's details in the output-tax labels and the counterpart's in
        // the input-tax labels; a sale does the reverse.
        auto &own = purchase ? d.LblOutPutTax : d.LblInputTax;
        auto &other = purchase ? d.LblInputTax : d.LblOutPutTax;
        const char *ownText[6] = {"123-45-67890", "데모 세차", "김세차", "서울", "서비스", "세차"};
        // The counterpart's name carries an apostrophe and tag-like text, which a reload must give
        // back unchanged.
        const char *otherText[6] = {"214-86-12345", "O'Neil <b>상사</b>", "박대표", "부산", "도소매", "용품"};
        for (size_t i = 0; i < 6; ++i) {
            own[i]->setText(u8(ownText[i]));
            other[i]->setText(u8(otherText[i]));
        }
        const int counterpart = purchase ? dlgUpdateTax::Pick::Supplier : dlgUpdateTax::Pick::Receiver;
        // The counterpart's pick button carries a customer code in its Tag: the supplier button
        // for IN, the receiver button for OUT.
        d.BtnItemSelect[size_t(counterpart)]->setProperty("Tag", QStringLiteral("C000000000001"));
        d.LblTelNo->setText(QStringLiteral("010-2345-6789"));
        d.LblStaff->setText(u8("이담당"));
        d.LblEmail->setText(QStringLiteral("a@b.kr"));
        d.DTPMakeDt->setDate(QDate(2023, 12, 28));
        // Book year and month, then single serial digits giving 000042. A purchase ends in 3
        // instead, so the round trip's two kinds, saved in the same month, do not collide.
        const char *numbers[8] = {"2023", "0012", "0", "0", "0", "0", "4", "2"};
        for (size_t i = 0; i < 8; ++i)
            d.TxtTaxIndex[i]->setText(QString::fromLatin1(numbers[i]));
        if (purchase)
            d.TxtTaxIndex.back()->setText(QStringLiteral("3"));
        // Typing 1227 shows 12-27 and stores 2023-12-27 in the cell's Tag, with the year taken
        // from the invoice date.
        QTest::keyClicks(d.itemCell(0, dlgUpdateTax::ItemCell::Date), QStringLiteral("1227"));
        d.itemCell(0, dlgUpdateTax::ItemCell::Name)->setText(u8("세차"));
        QTest::keyClicks(d.itemCell(0, dlgUpdateTax::ItemCell::Count), QStringLiteral("2"));
        QTest::keyClicks(d.itemCell(0, dlgUpdateTax::ItemCell::UnitPrice), QStringLiteral("10000"));
        // Row 2 gets its date from the invoice when Enter leaves the item name.
        d.itemCell(1, dlgUpdateTax::ItemCell::Name)->setText(u8("광택"));
        d.itemCell(1, dlgUpdateTax::ItemCell::Name)->setFocus();
        QTest::keyClick(d.itemCell(1, dlgUpdateTax::ItemCell::Name), Qt::Key_Return);
        QTest::keyClicks(d.itemCell(1, dlgUpdateTax::ItemCell::Count), QStringLiteral("1"));
        // 1 x 10005 gives supply 10,005 and VAT 1,000. With row 1's 20,000 plus 2,000, the total
        // reads 33,005.
        QTest::keyClicks(d.itemCell(1, dlgUpdateTax::ItemCell::UnitPrice), QStringLiteral("10005"));
        QTest::keyClicks(d.TxtTax[dlgUpdateTax::Paid::Cash], QStringLiteral("10000"));
        d.TxtTax0->setFocus();
        // The remark puts apostrophes on both sides of the appended Hangul word.
        QTest::keyClicks(d.TxtTax0, QStringLiteral("100% '"));
        d.TxtTax0->insertPlainText(u8("확인'"));
    }
};

// Compares what a reload must give back. Registration numbers are compared trimmed, and the three
// type fields only as one joined string.
void expectSame(const TaxInvoice &a, const TaxInvoice &b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.ownRegNo.trimmed(), b.ownRegNo.trimmed());
    EXPECT_EQ(a.custCd, b.custCd);
    EXPECT_EQ(a.corpCd, b.corpCd);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(a.self[i], b.self[i]) << i;
        EXPECT_EQ(a.target[i], b.target[i]) << i;
    }
    EXPECT_EQ(a.telNo, b.telNo);
    EXPECT_EQ(a.staffNm, b.staffNm);
    EXPECT_EQ(a.email, b.email);
    EXPECT_EQ(a.bookNo, b.bookNo);
    EXPECT_EQ(a.indexNo, b.indexNo);
    EXPECT_EQ(a.makeDt, b.makeDt);
    EXPECT_EQ(a.vatType + a.putType + a.taxType, b.vatType + b.putType + b.taxType);
    EXPECT_EQ(a.putAmt, b.putAmt);
    EXPECT_EQ(a.putVatAmt, b.putVatAmt);
    EXPECT_EQ(a.putTAmt, b.putTAmt);
    EXPECT_EQ(a.cash, b.cash);
    EXPECT_EQ(a.remark, b.remark);
    ASSERT_EQ(a.items.size(), b.items.size());
    for (size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].date, b.items[i].date);
        EXPECT_EQ(a.items[i].name, b.items[i].name);
        EXPECT_EQ(a.items[i].count, b.items[i].count);
        EXPECT_EQ(a.items[i].unitPrice, b.items[i].unitPrice);
        EXPECT_EQ(a.items[i].supply, b.items[i].supply);
        EXPECT_EQ(a.items[i].vat, b.items[i].vat);
    }
}

// All supply digit labels, then the VAT digit labels from index 1 on, then the total, in that
// order.
QStringList digits(const dlgUpdateTax &d)
{
    QStringList out;
    for (QLabel *l : d.LblTaxAmt)
        out << l->text();
    for (size_t i = 1; i < d.LblTaxVatAmt.size(); ++i)
        out << d.LblTaxVatAmt[i]->text();
    return out << d.LblTaxTotalAmt->text();
}

TEST_P(TaxForm, PurchaseAndSalesInvoicesReloadIdentically)
{
    // IN runs first. Each kind is saved new, reopened by key and saved unchanged again.
    for (const char *kind : {"IN", "OUT"}) {
        SCOPED_TRACE(kind);
        TaxInvoice before;
        QStringList cells;
        qint64 key = 0;
        const bool stayed = showForm(kind, 0, [&](dlgUpdateTax *d) {
            fill(*d, kind);
            d->TxtTax0->moveCursor(QTextCursor::End);
            // A second remark line, so the round trip also covers a line break.
            d->TxtTax0->insertPlainText(u8("\n둘째 줄"));
            // Item dates take the invoice's year; the amounts follow the typing.
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Date)->text(), QStringLiteral("12-27"));
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Date)->property("Tag").toString(),
                      QStringLiteral("2023-12-27"));
            EXPECT_EQ(d->itemCell(1, dlgUpdateTax::ItemCell::Date)->property("Tag").toString(),
                      QStringLiteral("2023-12-28"));
            EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Supply)->text(), QStringLiteral("20,000"));
            EXPECT_EQ(d->itemCell(1, dlgUpdateTax::ItemCell::Vat)->text(), QStringLiteral("1,000")); // 1000.5 to even
            EXPECT_EQ(d->LblTaxAmt[dlgUpdateTax::SupplyCell::Blanks]->text(), QStringLiteral("6"));
            EXPECT_EQ(d->LblTaxTotalAmt->text(), QStringLiteral("33,005"));
            // Snapshot of the form's invoice and digit labels before saving, compared with the
            // reloaded form below.
            before = d->formInvoice();
            cells = digits(*d);
            pressF2(*d);
            key = d->savedKey();
        });
        EXPECT_FALSE(stayed); // a registration closes the form
        ASSERT_EQ(boxes.count(), 1u);
        // The registration message names the invoice date, 2023-12-28.
        EXPECT_EQ(boxes.last().text, QStringLiteral("정상적으로 2023-12-28일자의 세금계산서를 정상적으로 등록하였습니다."));
        EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서 등록"));
        boxes.clear();
        ASSERT_GT(key, 0);
        EXPECT_EQ(before.remark, u8("100% '확인'\n둘째 줄"));

        const bool editStayed = showForm(kind, key, [&](dlgUpdateTax *d) {
            EXPECT_EQ(d->taxKind(), QString::fromLatin1(kind));
            // The supplier pick button shows only on a purchase.
            EXPECT_EQ(d->BtnItemSelect[dlgUpdateTax::Pick::Supplier]->isVisible(),
                      QLatin1String(kind) == QLatin1String("IN"));
            EXPECT_TRUE(d->BtnFuncPrint->isVisible());
            expectSame(before, d->formInvoice());
            EXPECT_EQ(digits(*d), cells);
            EXPECT_EQ(d->LblTelNo->text(), QStringLiteral("010-2345-6789"));
            EXPECT_EQ(d->itemCell(1, dlgUpdateTax::ItemCell::Date)->text(), QStringLiteral("12-28"));
            // Saving the loaded invoice unchanged is an edit that keeps its number.
            pressF2(*d);
            EXPECT_EQ(d->savedKey(), key);
        });
        EXPECT_FALSE(editStayed);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서 수정"));
        boxes.clear();
    }
    // Two items per kind for two kinds gives 4: the unchanged edits replaced their items rather
    // than adding more.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM TaxSub")).toInt(), 4);
}

TEST_P(TaxForm, TheKindPaintsTheFormInItsInk)
{
    struct Case {
        const char *kind;
        QColor ink;
        const char *caption;
    };
    // A purchase draws in blue, a sale in red.
    for (const Case &c : {Case{"IN", QColor(0, 0, 255), "(매입 계산서)"}, Case{"OUT", QColor(255, 0, 0), "(매출 계산서)"}}) {
        SCOPED_TRACE(c.kind);
        showForm(c.kind, 0, [&](dlgUpdateTax *d) {
            EXPECT_EQ(d->lblKey->text(), u8(c.caption));
            EXPECT_EQ(d->PlTaxLine->ink(), c.ink);
            const QImage sheet = d->PlTaxLine->grab().toImage();
            // The double frame at the edge and the tinted sheet inside it.
            EXPECT_EQ(QColor(sheet.pixel(1, sheet.height() / 2)), c.ink);
            EXPECT_EQ(QColor(sheet.pixel(8, sheet.height() - 8)), d->PlTaxLine->sheet());
            // A field's ruled cell: the pixel just outside the registration box.
            QWidget *regNo = d->LblInputTax[dlgUpdateTax::Party::RegNo];
            // Two pixels above and left of the registration box's corner, then 5 down, lands on
            // the cell's rule line.
            const QPoint corner = regNo->mapTo(d->PlTaxLine, QPoint(0, 0)) - QPoint(2, 2);
            EXPECT_EQ(QColor(sheet.pixel(corner.x(), corner.y() + 5)), c.ink);
            EXPECT_NE(d->PlTaxLine->sheet(), QColor(Qt::white));
        });
    }
}

TEST_P(TaxForm, RefusalsKeepTheFormAndWriteNothing)
{
    const bool stayed = showForm("OUT", 0, [&](dlgUpdateTax *d) {
        fill(*d, "OUT");
        // A row with amounts but no date is refused, not dropped.
        QTest::keyClicks(d->itemCell(2, dlgUpdateTax::ItemCell::Count), QStringLiteral("3"));
        pressF2(*d);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("발행내역"));
        boxes.clear();
        // FirstItem + 2 is the cancel button of row 3; it clears the row before the next check.
        d->BtnSelectCancel[dlgUpdateTax::Pick::FirstItem + 2]->click();
        EXPECT_TRUE(d->itemCell(2, dlgUpdateTax::ItemCell::Count)->text().isEmpty());
        // A blank serial box.
        d->TxtTaxIndex.back()->clear();
        pressF2(*d);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("책번호 및 일련번호가 없습니다. 확인하여 주십시오."));
        // After the blank-serial message, the focus goes to the book-year box.
        EXPECT_TRUE(d->TxtTaxIndex[dlgUpdateTax::Index::BookYear]->hasFocus());
        boxes.clear();
        d->TxtTaxIndex.back()->setText(QStringLiteral("2"));
        EXPECT_EQ(count("TaxMst"), 0);
        // BtnTax saves as F2 does: one message, and the form closes.
        d->BtnTax->click();
    });
    EXPECT_FALSE(stayed);
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();

    // The same number in the month is refused for a new invoice.
    const bool secondStayed = showForm("IN", 0, [&](dlgUpdateTax *d) {
        fill(*d, "IN");
        // Serial 000042 again, now as a purchase in the same month, so the refusal shows the
        // number is unique across both kinds.
        d->TxtTaxIndex.back()->setText(QStringLiteral("2"));
        d->BtnTax->click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서"));
        boxes.clear();
        // Only the sale from the first form is stored.
        EXPECT_EQ(count("TaxMst"), 1);
        // The tax-free mode clears the VAT.
        d->Option1[dlgUpdateTax::TaxType::TaxFree]->click();
        EXPECT_TRUE(d->itemCell(0, dlgUpdateTax::ItemCell::Vat)->text().isEmpty());
        // The VAT total drops to 0, while the supply amount stays 20,000.
        EXPECT_EQ(d->LblTaxVatAmt.back()->text(), QStringLiteral("0"));
        EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Supply)->text(), QStringLiteral("20,000"));
        // The remark takes at most 200 bytes: a Hangul syllable counts two.
        d->TxtTax0->clear();
        d->TxtTax0->setFocus();
        d->TxtTax0->insertPlainText(QString(120, QChar(0xAC00)));
        // 120 syllables at two bytes each would be 240 bytes; the box keeps the first 100, which
        // fill the 200.
        EXPECT_EQ(d->TxtTax0->toPlainText().size(), 100);
    });
    EXPECT_TRUE(secondStayed); // a refusal keeps the form open
}

TEST_P(TaxForm, FailedLoadLocksTheForm)
{
    // Built directly, not through the registry, and never shown.
    dlgUpdateTax d;
    // Key 4242 is not stored. The load fails with one message, and the save button and the first
    // item date cell end disabled.
    EXPECT_FALSE(d.Sp_GetTax(4242));
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    EXPECT_FALSE(d.BtnTax->isEnabled());
    EXPECT_FALSE(d.itemCell(0, dlgUpdateTax::ItemCell::Date)->isEnabled());
}

// Esc closes the form whichever cell has the focus, the digit-only cells too.
TEST_P(TaxForm, EscClosesTheFormFromEveryCell)
{
    // The first pass only counts the visible, enabled, editable line edits; the check for more
    // than 28 guards against the count coming up short.
    int cells = 0;
    showForm("OUT", 0, [&](dlgUpdateTax *d) {
        for (QLineEdit *cell : d->findChildren<QLineEdit *>())
            cells += cell->isVisible() && cell->isEnabled() && !cell->isReadOnly() ? 1 : 0;
    });
    ASSERT_GT(cells, 28);
    for (int i = 0; i < cells; ++i) {
        QString name;
        // Each pass builds a fresh form and takes the i-th editable cell in findChildren order, so
        // this relies on every fresh form listing its cells in the same order.
        const bool stayed = showForm("OUT", 0, [&](dlgUpdateTax *d) {
            QList<QLineEdit *> open;
            for (QLineEdit *cell : d->findChildren<QLineEdit *>())
                if (cell->isVisible() && cell->isEnabled() && !cell->isReadOnly())
                    open.append(cell);
            QLineEdit *cell = open.at(i);
            name = cell->objectName();
            cell->setFocus();
            QTest::keyClick(cell, Qt::Key_Escape);
        });
        EXPECT_FALSE(stayed) << "cell " << i << " " << name.toStdString();
    }
    // Esc closes the form without showing any message box.
    EXPECT_EQ(boxes.count(), 0u);
}

// Another workstation saves the number the form shows while the form saves
// it too. On PostgreSQL it holds its save open until the form's save waits
// behind it, so the form gets past its own check and loses at the insert; on
// SQLite it saves first. The form shows the Korean text, never the
// database's, keeps what was typed and saves under the next number.
TEST_P(TaxForm, LosingTheNumberRaceGivesTheKoreanTextAndTheFormGoesOn)
{
    const bool stayed = showForm("OUT", 0, [&](dlgUpdateTax *d) {
        fill(*d, "OUT");
        TaxInvoice other = SampleInvoice();
        // The other workstation's invoice takes the form's own book, serial and date, so both
        // saves want the same number.
        other.bookNo = d->TxtTaxIndex[dlgUpdateTax::Index::BookYear]->text()
                       + d->TxtTaxIndex[dlgUpdateTax::Index::BookMonth]->text();
        other.indexNo.clear();
        for (size_t i = dlgUpdateTax::Index::Serial; i < d->TxtTaxIndex.size(); ++i)
            other.indexNo += d->TxtTaxIndex[i]->text();
        other.makeDt = d->DTPMakeDt->date().toString(Qt::ISODate);

        // Set once the other save no longer blocks the race: committed on SQLite, inserted but
        // uncommitted on PostgreSQL, or failed.
        std::atomic<bool> holding{false};
        QString otherFailure;
        std::thread workstation([&] {
            try {
                // A connection of its own, as a second workstation would have.
                WithDbConnection(db->target(), [&](DbSession &s) {
                    DbTransaction tx(s);
                    SaveTaxInvoice(s, other, 0, QString(), QStringLiteral("A000000002"));
                    if (!s.dialect().isPostgres()) {
                        tx.commit();
                        holding = true;
                        return;
                    }
                    holding = true;
                    const QDeadlineTimer deadline(Workstations::kBoundMs);
                    // Polls every 5 ms for a session in this database that is waiting on a lock,
                    // such as the form's save queued behind the uncommitted row. It commits when
                    // one appears or when kBoundMs runs out.
                    while (!deadline.hasExpired()
                           && s.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                      "current_database() AND wait_event_type = 'Lock'"))
                                      .toInt()
                                  == 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    tx.commit();
                });
            } catch (const DbException &e) {
                otherFailure = e.error().description;
            }
            // Also reached after an exception, so the wait below ends instead of running to its
            // bound.
            holding = true;
        });
        // qWaitFor keeps processing events while it waits, and F2 is pressed only once the other
        // save holds its number.
        const bool held = QTest::qWaitFor([&] { return holding.load(); }, int(Workstations::kBoundMs));
        if (held)
            pressF2(*d); // on PostgreSQL, waits for the other save's commit
        // Joined before the ASSERTs, because returning with the thread still joinable would call
        // std::terminate.
        workstation.join();
        ASSERT_TRUE(held);
        ASSERT_TRUE(otherFailure.isEmpty()) << otherFailure.toStdString();

        ASSERT_EQ(boxes.count(), 1u);
        // The form shows kTaxNumberTakenText rather than the database's own error text, and it
        // stays open with what was typed.
        EXPECT_EQ(boxes.last().text, kTaxNumberTakenText);
        EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서"));
        boxes.clear();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(count("TaxMst"), 1);
        EXPECT_EQ(d->itemCell(0, dlgUpdateTax::ItemCell::Name)->text(), QStringLiteral("세차"));

        // The form goes on: the next number saves.
        d->TxtTaxIndex.back()->setText(QString::number(d->TxtTaxIndex.back()->text().toInt() + 1));
        pressF2(*d);
    });
    EXPECT_FALSE(stayed);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("세금계산서 등록"));
    boxes.clear();
    // The other workstation's invoice, plus the form's invoice under the next number.
    EXPECT_EQ(count("TaxMst"), 2);
}

// Runs each test for every engine in TestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, TaxForm, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
