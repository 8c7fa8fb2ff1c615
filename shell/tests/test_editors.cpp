/*
 * Runs GUI-level tests on the program's record editors against a seeded demo business, once per
 * test engine. The Resave fixture seeds the demo data, closes the database connections and logs
 * the demo manager in through the login window, so each test starts from a logged-in shell. Two
 * helpers build the action that opens an editor: fromList drives a list screen's search and edit
 * button, and loaded loads a dialog through the window registry and hands it to a loader that
 * reads its key with firstValue. The first test opens every editor, saves with F2 and compares all
 * business rows before and after. The second types into amount boxes and checks their digit
 * limits, digit grouping and caret position.
 */
#include "Demo.h"
#include "ListScreen.h"
#include "EditDialog.h"
#include "ProgramTest.h"
#include "SpreadGrid.h"
#include "Staff.h"
#include "dlgUpdateCAR.h"
#include "dlgUpdateCash.h"
#include "dlgUpdateMonth.h"
#include "dlgUpdatePayment.h"
#include "dlgUpdateTax.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The demo business, with the demo manager logged in through the login window.
class Resave : public LoginTest {
protected:
    void SetUp() override
    {
        // The base setup runs first. Seeding is asserted because a failed seed would leave every
        // editor with nothing to open.
        LoginTest::SetUp();
        ASSERT_TRUE(OpenRun([](DbSession &s) { SeedDemoBusiness(s); }));
        // DbCloseAll runs between seeding and logging in, so the login does not start on a
        // connection that seeding left open.
        DbCloseAll();
        logIn(kDemoManagerLogin, kDemoManagerPassword);
    }
};

// A text of the first row of a query on the business catalog.
QString firstValue(const QString &sql, int field = 0)
{
    // out stays empty when the query returns no rows. The EXPECT fails the test if the session
    // cannot be opened, and the empty text is still returned.
    QString out;
    EXPECT_TRUE(OpenRun([&](DbSession &s) {
        const Recordset r = s.query(sql);
        if (!r.Rows().empty())
            out = r.Rows().front()[field].toString();
    }));
    return out;
}

// Opens the first row of a list through its edit button, as the user does.
std::function<void()> fromList(const char *listName)
{
    // The lambda keeps the raw char pointer, so listName must outlive the action; the string
    // literals passed here do.
    return [listName] {
        auto *list = ShowActiveWindow<ListScreen>(QString::fromLatin1(listName));
        ASSERT_NE(list, nullptr) << listName;
        // CbDays is null on lists that have no day combo. Where it exists, its first entry is
        // chosen before the search runs.
        if (list->CbDays)
            list->CbDays->setCurrentIndex(0);
        list->BtnSerch->click();
        // The search must return at least one row. Rows are counted from 1 here, so
        // SetActiveRow(1) selects the first row, and the edit button acts on the active row.
        ASSERT_GT(list->fpSpread->MaxRows(), 0) << listName;
        list->fpSpread->SetActiveRow(1);
        list->BtnFunc_Click(ListButton::Edit);
    };
}

// Loads an editor as its caller does (an edit, not an add) and opens a record with get.
template <class D> std::function<void()> loaded(const char *dialog, std::function<void(D *)> get)
{
    return [dialog, get] {
        // qobject_cast gives null when the loaded window is not a D, and the assert then reports
        // the dialog name.
        auto *d = qobject_cast<D *>(WindowRegistry::instance().load(QString::fromLatin1(dialog)));
        ASSERT_NE(d, nullptr) << dialog;
        // Only editors derived from EditDialog carry pboolAdd. Clearing it puts them in edit mode
        // before get loads the record.
        if (auto *edit = qobject_cast<EditDialog *>(d))
            edit->pboolAdd = false;
        get(d);
    };
}

// Each editor opens one demo record and saves it with F2 without an edit:
// every row of the business stays as it was but for change stamps.
TEST_P(Resave, EveryEditorSavesAnUnchangedRecordAsItWas)
{
    struct Case {
        const char *name;
        const char *dialog;
        std::function<void()> open;
        int saves = 1; // a repeating entry's save first asks which entries by a panel
    };
    // Builds an open action for dlgUpdateMonth that loads the lowest MonthID whose MLoop equals
    // loop. The cases pass "0" for a single entry and "1" for a repeating one.
    const auto schedule = [](const char *loop) {
        return loaded<dlgUpdateMonth>("dlgUpdateMonth", [loop](dlgUpdateMonth *d) {
            d->Sp_GetMonth(firstValue(
                QStringLiteral("SELECT MonthID FROM DaysMonth WHERE MLoop = '%1' ORDER BY MonthID").arg(QLatin1String(loop))));
        });
    };
    const std::vector<Case> cases{
        {"company", "dlgUpdateCompany", fromList("frmCompany")},
        {"wash", "dlgUpdateContract_Sub", fromList("frmContract_Setp3")},
        {"sales group", "dlgUpdateAgentHead", fromList("frmAgentHead")},
        {"sales channel", "dlgUpdateAgent", fromList("frmAgent")},
        {"staff", "dlgUpdateAdmin", fromList("frmAdmin")},
        {"tax invoice", "dlgUpdateTax", fromList("frmTaxReport")},
        {"car model", "dlgUpdateCAR", fromList("FrmCAR")},
        {"payment", "dlgUpdatePayment", loaded<dlgUpdatePayment>("dlgUpdatePayment", [](dlgUpdatePayment *d) {
             // Both calls run the same ordered query. The first takes field 0 (CONTRACTID) and the
             // second takes field 1 (PAYMENT_SEQ) as an int, so together they name the first
             // payment row.
             d->Sp_GetPayment(firstValue(QStringLiteral("SELECT CONTRACTID, PAYMENT_SEQ FROM Payment "
                                                        "ORDER BY CONTRACTID, PAYMENT_SEQ")),
                              firstValue(QStringLiteral("SELECT CONTRACTID, PAYMENT_SEQ FROM Payment "
                                                        "ORDER BY CONTRACTID, PAYMENT_SEQ"),
                                         1)
                                  .toInt());
         })},
        {"cash book", "dlgUpdateCash", loaded<dlgUpdateCash>("dlgUpdateCash", [](dlgUpdateCash *d) {
             d->Sp_GetCashPayment(firstValue(QStringLiteral("SELECT CashCd FROM CashPayment ORDER BY CashCd")));
         })},
        {"schedule", "dlgUpdateMonth", schedule("0")},
        {"repeating schedule", "dlgUpdateMonth", schedule("1"), 2},
        {"settings", "dlgSetup", [] { MDIForm1::instance(false)->OnCommand(7100); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Snapshot of every business row taken before this editor opens, compared after the save.
        const QStringList before = BusinessRows(false);
        // stayed must come out false, meaning the dialog closed after its saves. c.open is passed
        // last and opens the dialog named by c.dialog.
        const bool stayed = WhileDialogShown<QDialog>(
            QString::fromLatin1(c.dialog),
            [&c](QDialog *d) {
                // F2 goes to the focused widget, or to the dialog itself when nothing has focus.
                // The loop stops as soon as the dialog hides, so a second F2 is sent only while
                // the dialog is still visible.
                for (int i = 0; i < c.saves && d->isVisible(); ++i)
                    QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F2);
            },
            c.open);
        // The message box texts are joined with '|' so that a dialog that stays open shows what it
        // said.
        QStringList shown;
        for (const MsgBoxCall &b : boxes.calls())
            shown << b.text;
        EXPECT_FALSE(stayed) << shown.join(QLatin1Char('|')).toStdString();
        boxes.clear();
        // RowsChanged gives an empty string when no row differs; any other text describes the
        // change.
        EXPECT_EQ(RowsChanged(before, BusinessRows(false)).toStdString(), "");
        // Unloading every window and running the deferred deletes gives the next case a fresh
        // editor.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
    }
}

// The amount and count boxes of the cash book, car-model and tax invoice
// editors take their own number of digits, grouped as the user types, and
// typing in the middle of an amount keeps the caret among the same digits.
TEST_P(Resave, AmountBoxesTakeTheirOwnDigits)
{
    struct Case {
        const char *name;
        const char *dialog;
        std::function<QLineEdit *(QWidget *)> box;
        const char *full; // twenty nines typed
    };
    // cash, car and item return accessors for the i-th box of a concrete dialog. static_cast is
    // enough because each case's dialog name fixes the type.
    const auto cash = [](int i) {
        return [i](QWidget *d) { return static_cast<QLineEdit *>(static_cast<dlgUpdateCash *>(d)->txtUpdate[size_t(i)]); };
    };
    const auto car = [](int i) {
        return [i](QWidget *d) { return static_cast<QLineEdit *>(static_cast<dlgUpdateCAR *>(d)->txtUpdate[size_t(i)]); };
    };
    const auto item = [](int i) { return [i](QWidget *d) { return static_cast<dlgUpdateTax *>(d)->TxtTax1[size_t(i)]; }; };
    using Cell = dlgUpdateTax::ItemCell;
    const Case cases[] = {
        {"cash amount", "dlgUpdateCash", cash(dlgUpdateCash::Box::Amount), "999,999,999,999"},
        {"cash VAT", "dlgUpdateCash", cash(dlgUpdateCash::Box::Vat), "999,999,999,999"},
        {"car wash amount", "dlgUpdateCAR", car(dlgUpdateCAR::Box::Fee), "9,999,999,999"},
        {"car order", "dlgUpdateCAR", car(dlgUpdateCAR::Box::Order), "9,999,999,999"},
        {"tax item count", "dlgUpdateTax", item(Cell::Count), "999,999"},
        {"tax item unit price", "dlgUpdateTax", item(Cell::UnitPrice), "999,999,999,999"},
        {"tax item supply", "dlgUpdateTax", item(Cell::Columns + Cell::Supply), "999,999,999,999"},
        {"tax item VAT", "dlgUpdateTax", item(Cell::Columns + Cell::Vat), "999,999,999,999"},
        {"tax cash", "dlgUpdateTax",
         [](QWidget *d) { return static_cast<dlgUpdateTax *>(d)->TxtTax[dlgUpdateTax::Paid::Cash]; }, "99,999,999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own dialog and unloads it at the end of the loop, so no box keeps
        // text from an earlier case.
        auto *d = qobject_cast<EditDialog *>(WindowRegistry::instance().load(QString::fromLatin1(c.dialog)));
        ASSERT_NE(d, nullptr);
        // Add mode, so no record is loaded into the boxes.
        d->pboolAdd = true;
        d->show();
        // Waits until the window is exposed so that focus and key events reach the box.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        QLineEdit *box = c.box(d);
        box->setFocus();
        // Clearing first keeps any default value out of the digit count.
        box->clear();
        // Twenty nines exceed every limit. A 12-digit box keeps 999,999,999,999 and drops eight
        // nines, the car boxes keep 10 digits, the item count keeps 6 and the tax cash box keeps
        // 8.
        QTest::keyClicks(box, QStringLiteral("99999999999999999999"));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.full));
        // With "1,500" and the caret at 1 (after the "1"), typing 9 gives the digits 19500,
        // regrouped as "19,500". The caret must land at 2, just after the new 9, even though the
        // comma moved.
        box->setText(QStringLiteral("1,500"));
        box->setCursorPosition(1);
        QTest::keyClicks(box, QStringLiteral("9"));
        EXPECT_EQ(box->text(), QStringLiteral("19,500"));
        EXPECT_EQ(box->cursorPosition(), 2);
        WindowRegistry::instance().unload(QString::fromLatin1(c.dialog));
        FlushDeletes();
    }
    // Drops any message boxes raised while typing.
    boxes.clear();
}

// One instantiation per engine from TestEngines, each named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, Resave, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
