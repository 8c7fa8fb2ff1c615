/*
 * Drives the tax invoice list and its dialogs with hostile input. It checks that stored texts are
 * matched literally by search, that they are shown as plain text rather than rich text, and that
 * no message box appears. Each test seeds tax targets in SetUp, opens the list window and works it
 * through searches, keys and dialogs. TearDown unloads the registered windows and flushes deletes
 * before the database fixture tears down. The suite runs once per engine from TestEngines. A
 * derived suite repeats a search on its own PostgreSQL server while that server stops.
 */
#include "TaxFixtures.h"

#include "HostileUser.h"
#include "OwnPgServer.h"
#include "SpreadGrid.h"
#include "WindowTest.h"
#include "dlgUpdateCash.h"
#include "dlgUpdateTax.h"
#include "frmTaxReport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

// The tax windows worked by a hurried, hostile user.
namespace {

class TaxHostile : public TaxDbTest {
protected:
    void SetUp() override
    {
        TaxDbTest::SetUp();
        ASSERT_TRUE(DbRun(SeedTaxTargets));
        // The seeding connection is closed before any window opens; storeHostileInvoices opens and
        // closes its own connection in the same way.
        DbClose();
    }
    void TearDown() override
    {
        // Windows are unloaded and their deletes flushed before the base teardown, so no window is
        // left open when the database fixture ends.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        TaxDbTest::TearDown();
    }
    static frmTaxReport *openList()
    {
        return ShowActiveWindow<frmTaxReport>(QStringLiteral("frmTaxReport"));
    }
    // Searches field (its TaxListArg, in the order of CbSerch) for text.
    static void search(frmTaxReport *list, int field, const QString &text)
    {
        // CbSerch's items follow TaxListArg from TargetName on, so the field minus TargetName is
        // the combo index: TargetName itself is item 0.
        list->CbSerch->setCurrentIndex(field - TaxListArg::TargetName);
        list->txtSerch->setText(text);
        list->BtnSerch->click();
    }
    // A sales invoice of today for each hostile text, as party name and remark.
    static void storeHostileInvoices()
    {
        ASSERT_TRUE(DbOpen());
        ASSERT_TRUE(DbRun([](DbSession &s) {
            int n = 0;
            for (const QString &text : HostileTexts()) {
                TaxInvoice inv = SampleInvoice("OUT");
                inv.target[dlgUpdateTax::Party::Name] = text;
                inv.remark = text;
                // Serials are six digits, zero-padded and distinct per text, so the third hostile
                // text gets 000003.
                inv.indexNo = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'));
                // Dated today, so the list can find each invoice with its date boxes left as they
                // open.
                inv.makeDt = QDate::currentDate().toString(Qt::ISODate);
                SaveTaxInvoice(s, inv, 0, QString(), QString());
            }
        }));
        DbClose();
    }
};

TEST_P(TaxHostile, HostileSearchesMatchLiterallyAndShowAsText)
{
    storeHostileInvoices();
    frmTaxReport *list = openList();
    ASSERT_TRUE(list);
    list->TabControl->setCurrentIndex(frmTaxReport::Tab::Sales);
    for (const QString &text : HostileTexts()) {
        for (int field : {TaxListArg::TargetName, TaxListArg::Remark}) {
            search(list, field, text);
            // Each hostile text must find exactly its own invoice, by party name and by remark, so
            // no text may act as a pattern or break the query.
            ASSERT_EQ(list->fpSpread->MaxRows(), 1) << text.toStdString() << " field " << field;
            EXPECT_EQ(list->fpSpread->Text(frmTaxReport::Col::Company, 1), text);
        }
    }
    // No label of the list may render its text as rich text.
    EXPECT_TRUE(RichTextLabels(list).isEmpty());
    // boxes records the message boxes shown; none may appear during these searches.
    EXPECT_EQ(boxes.count(), 0u);

    // Every field, an over-long text: nothing found, no error.
    for (int item = 0; item < list->CbSerch->count(); ++item) {
        // For each combo item in turn, 3000 characters are searched, followed by a quote and a
        // percent sign. Item 0 is TargetName and item 1 is the next TaxListArg.
        search(list, TaxListArg::TargetName + item, QString(3000, QLatin1Char('x')) + QStringLiteral("'%"));
        EXPECT_EQ(list->fpSpread->MaxRows(), 0) << item;
    }
    EXPECT_EQ(boxes.count(), 0u);

    // The invoice opens with its markup as text.
    search(list, TaxListArg::TargetName, QStringLiteral("<b>"));
    // Exactly one hostile text contains "<b>", and the dialog below must show it as the literal
    // "<b>x</b>".
    ASSERT_EQ(list->fpSpread->MaxRows(), 1);
    list->fpSpread->SetActiveRow(1);
    // F3 on the grid opens the active row's invoice in dlgUpdateTax, and the first lambda checks
    // it while it is shown.
    WhileDialogShown<dlgUpdateTax>(
        QStringLiteral("dlgUpdateTax"),
        [](dlgUpdateTax *d) {
            EXPECT_EQ(d->LblOutPutTax[dlgUpdateTax::Party::Name]->text(), QStringLiteral("<b>x</b>"));
            EXPECT_TRUE(RichTextLabels(d).isEmpty()) << RichTextLabels(d).join(QLatin1Char('\n')).toStdString();
        },
        [list] { QTest::keyClick(list->fpSpread, Qt::Key_F3); });
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(TaxHostile, CashStampsShowMarkupAsText)
{
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([](DbSession &s) {
        // CashSubCd 3 matches the payment's CashTypeCd below, and AdminID matches its AdminCd and
        // UpdateAdminCd, so each markup text reaches the dialog.
        s.exec(QStringLiteral("INSERT INTO CashCodeSub (CashMstCd, CashSubCd, CashSubNm) VALUES (1, 3, '<b>x</b>')"));
        s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) VALUES "
                              "('A000000009', '<b>x</b>', 'mark', 'x', '2024-01-01 00:00:00')"));
        s.exec(QStringLiteral("INSERT INTO CashPayment (CashCd, CashDt, CashType, CashTypeCd, CashIAmt, CashPayType, "
                              "CashTargetNm, Remark, AdminCd, UpdateAdminCd, RegDt, UpdateDt) VALUES "
                              "('K000000000001', '2024-08-19', '0', 3, 1500, 'B3001', '<b>x</b>', '<b>x</b>', "
                              "'A000000009', 'A000000009', '2024-08-19 10:00:00', '2024-08-20 10:00:00')"));
    }));
    DbClose();
    dlgUpdateCash d;
    ASSERT_TRUE(d.LoadCashPayment(QStringLiteral("K000000000001")));
    // The registration stamp must carry the markup exactly as it is stored.
    EXPECT_TRUE(d.LblRegDt[dlgUpdateCash::Stamp::Registered]->text().contains(QStringLiteral("<b>x</b>")));
    EXPECT_TRUE(RichTextLabels(&d).isEmpty()) << RichTextLabels(&d).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(TaxHostile, AnEmptyListSurvivesEveryButtonAndKey)
{
    frmTaxReport *list = openList();
    ASSERT_TRUE(list);
    // An empty search comes first, so the buttons and keys below meet a list with no rows.
    list->BtnSerch->click();
    // Not the tax service's web page (전자, F7).
    PressEverythingOnAnEmptyList(list, boxes, {QStringLiteral("닫기"), QStringLiteral("전자")},
                                 {Qt::Key_F3, Qt::Key_F4, Qt::Key_F6, Qt::Key_Return});
}

// Each test above runs once for every engine TestEngines returns, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, TaxHostile, testing::ValuesIn(TestEngines()), EngineParamName);

// The invoice list on a PostgreSQL server of its own that stops mid-session.
class TaxServerStops : public OnOwnPgServer<TaxHostile> {};

TEST_P(TaxServerStops, OneBoxThenTheListWorksAgain)
{
    storeHostileInvoices();
    frmTaxReport *list = openList();
    ASSERT_TRUE(list);
    list->TabControl->setCurrentIndex(frmTaxReport::Tab::Sales);
    // The search runs while the server goes down; boxes collects what the failure shows.
    SearchWhileTheServerStops(list, *server, boxes);
    // Rows after the failure show that the list searches successfully again.
    EXPECT_GT(list->fpSpread->MaxRows(), 0);
}

// This suite uses only the PostgreSQL engine through the QPSQL driver, because it needs a server
// of its own that it can stop.
INSTANTIATE_TEST_SUITE_P(Postgres, TaxServerStops, testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}),
                         EngineParamName);

} // namespace
