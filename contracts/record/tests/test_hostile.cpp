/*
 * Tests that drive the contract edit dialog, its payment and report history dialogs, and the
 * file-transfer dialog the way a hurried or hostile user might: markup in names and remarks,
 * deletes repeated on an emptied tab, hostile strings in every free-text box, and a database
 * server that stops during a save. Each contract test seeds rows, opens the dialog through
 * openEdit with a callback that acts on it, and then checks the message boxes recorded in boxes
 * and the rows read back through stored. ContractHostile runs once per engine from TestEngines();
 * ContractServerStops runs only on PostgreSQL, against a server of its own.
 */
#include "ContractDialogTest.h"

#include "HostileUser.h"
#include "ServerStops.h"
#include "SpreadGrid.h"
#include "dlgFTPFileTrans.h"
#include "dlgUpdateContract_Report.h"
#include "dlgUpdatePayment.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The contract dialog and its history dialogs worked by a hurried, hostile
// user.
namespace {

// Adds only a seeding helper to ContractDialog; each TEST_P on it runs once for every engine in
// the instantiation further down.
class ContractHostile : public ContractDialog {
protected:
    // A contract with a payment and a note, each stamped by an admin whose
    // name is markup.
    QString markedContract()
    {
        const QString id = storeContract(u8("1"), {}, {});
        // The extra rows go through a connection opened here and closed before the id is returned,
        // so they are written before openEdit reads them.
        EXPECT_TRUE(DbOpen());
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, AgentID, UseType, RegDt) VALUES "
                            "('A000000009', '<b>x</b>', 'mark', 'x', 'H00001', '0', '2024-01-01 00:00:00')"));
        // There is no WHERE clause, so every contract row gets the markup admin as its registrant
        // and editor.
        exec(QStringLiteral("UPDATE WContract_MST SET REG_ADMIN = 'A000000009', EDIT_ADMIN = 'A000000009', "
                            "EDIT_DATE = '2024-03-02 10:00:00'"));
        // The payment carries markup both in REMARK and through its admin, so the payment dialog
        // has markup in two places.
        exec(QStringLiteral("INSERT INTO Payment (CONTRACTID, PAYMENT_SEQ, PAIDMONTH, PAID_DATE, PAID_STATUS, "
                            "PAY_TYPE, PAID_TYPE, PAID_AMT, REMARK, REG_DATE, REG_ADMIN, EDIT_DATE, EDIT_ADMIN) "
                            "VALUES (?, 1, '2024-03', '2024-03-05', '1', '01', '2', 30000, '<b>x</b>', "
                            "'2024-03-05 10:00:00', 'A000000009', '2024-03-06 10:00:00', 'A000000009')"),
             {id});
        // A wash row, so the Washes tab has one row to delete in the second test.
        exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE, "
                            "REMARK) VALUES (?, 1, '2024-03-07', '0', '0', '<b>x</b>')"),
             {id});
        // A report row, so the Progress tab has exactly one row to double-click.
        exec(QStringLiteral("INSERT INTO RContract_Report (IDX, ContractID, ReportDt, ReportType, Report, AdminID, "
                            "RegDt) VALUES (1, ?, '2024-03-05', '01', '<b>x</b>', 'A000000009', "
                            "'2024-03-05 10:00:00')"),
             {id});
        DbClose();
        return id;
    }
};

TEST_P(ContractHostile, NamesAndTextsWithMarkupShowAsTyped)
{
    const QString id = markedContract();
    // RichTextLabels is expected to come back empty for the main dialog and for each dialog it
    // opens; otherwise the failure message lists the offending labels.
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        EXPECT_TRUE(RichTextLabels(d).isEmpty()) << RichTextLabels(d).join(QLatin1Char('\n')).toStdString();
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Payments);
        ASSERT_EQ(d->fpSpread->MaxRows(), 1);
        // The handler is registered before the double-click because the payment dialog opens
        // modal; the handler is what inspects it and then closes it.
        whenShown<dlgUpdatePayment>([](dlgUpdatePayment *p) {
            EXPECT_TRUE(RichTextLabels(p).isEmpty()) << RichTextLabels(p).join(QLatin1Char('\n')).toStdString();
            p->close();
        });
        d->fpSpread_DblClick();
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Progress);
        ASSERT_EQ(d->fpSpread->MaxRows(), 1);
        whenShown<dlgUpdateContract_Report>([](dlgUpdateContract_Report *p) {
            EXPECT_TRUE(RichTextLabels(p).isEmpty()) << RichTextLabels(p).join(QLatin1Char('\n')).toStdString();
            p->close();
        });
        d->fpSpread_DblClick();
        d->close();
    }));
    // No message box may appear at any point in the session.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(ContractHostile, ARowIsDeletedOnceAndAnEmptyTabOpensNothing)
{
    const QString id = markedContract();
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        // Both tabs get the same steps: delete the only row, then delete, open and double-click
        // again on the emptied grid.
        for (int tab : {dlgUpdateContract::Tab::Washes, dlgUpdateContract::Tab::Payments}) {
            d->BtnTabControl_Click(tab);
            ASSERT_EQ(d->fpSpread->MaxRows(), 1) << tab;
            d->fpSpread->SetActiveRow(1);
            // The Yes answer is queued before the delete so that the confirmation box is answered
            // without blocking.
            boxes.answer(MsgAnswer::Yes);
            d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Delete);
            EXPECT_EQ(d->fpSpread->MaxRows(), 0) << tab;
            boxes.clear();
            // Delete again, edit and double-click on the empty tab.
            boxes.answer(MsgAnswer::Yes);
            d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Delete);
            // A second delete on an empty grid may raise at most one box, and that box must not
            // report a completed deletion.
            EXPECT_LE(boxes.count(), 1u) << tab;
            for (const MsgBoxCall &c : boxes.calls())
                EXPECT_FALSE(c.text.contains(u8("삭제완료"))) << c.text.toStdString();
            boxes.clear();
            // The closer closes and records any modal that appears; it must record none, so
            // opening on an empty tab shows nothing beyond message boxes.
            const ModalCloser closer;
            d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Open);
            d->fpSpread_DblClick();
            EXPECT_LE(boxes.count(), 2u) << tab;
            EXPECT_TRUE(closer.seen().isEmpty()) << closer.seen().join(QLatin1Char(',')).toStdString();
            boxes.clear();
        }
        d->close();
    }));
    // Only the Payment table is checked afterwards; it must be empty after the delete on the
    // Payments tab.
    EXPECT_EQ(stored(QStringLiteral("SELECT count(*) FROM Payment"), {}).Text(0), QStringLiteral("0"));
}

TEST_P(ContractHostile, HostileTextsInEveryFreeTextBoxAreStoredAsTyped)
{
    const QString id = storeContract(u8("1"), {}, {}, u8("2024-03-01"), u8("2025-02-28"));
    // A fresh edit session is opened for each hostile text, so every save starts from the text
    // stored by the previous one.
    for (const QString &text : HostileTexts()) {
        ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
            using Box = dlgUpdateContract::Box;
            for (int i : {Box::Plate, Box::Building, Box::Unit, Box::Location, Box::Requests, Box::Memo})
                RecordDialog::SetBoxText(d->txtUpdate[size_t(i)], text);
            // F2 in the Plate box saves; the dialog may already have closed itself, so it is
            // closed only while still visible.
            QTest::keyClick(d->txtUpdate[dlgUpdateContract::Box::Plate], Qt::Key_F2);
            if (d->isVisible())
                d->close();
        }));
        // Each save must raise exactly one box, and its text must begin with the success message.
        ASSERT_EQ(boxes.count(), 1u) << text.toStdString();
        EXPECT_TRUE(boxes.last().text.startsWith(u8("정상처리"))) << boxes.last().text.toStdString();
        boxes.clear();
        const Recordset r = stored(QStringLiteral("SELECT CAR_NO, TARGET_NO1, TARGET_NO2, REMARK1, REMARK2, REMARK3 "
                                                  "FROM WContract_MST WHERE CONTRACTID = ?"),
                                   {id});
        // All six columns hold the same text, so the order of the selected columns does not need
        // to match the order of the boxes.
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(r.Text(c), text) << c;
    }
}

TEST(FileTransferHostile, FileNamesAndPathsWithMarkupShowAsTyped)
{
    dlgFTPFileTrans d;
    // Markup is put into each of the four captions that carry a file name, a path or a status.
    d.lblContractID->setText(QStringLiteral("<b>x</b>"));
    d.LblFileNm->setText(QStringLiteral("/notes/<b>x</b>.txt"));
    d.LblFileSize->setText(QStringLiteral("/home/<b>x</b>/a.txt"));
    d.lblStatusNm->setText(QStringLiteral("<b>x</b> 550"));
    EXPECT_TRUE(RichTextLabels(&d).isEmpty()) << RichTextLabels(&d).join(QLatin1Char('\n')).toStdString();
}

// Every caption of the dialog has a place of its own: the contract number is
// not drawn over the title, nor any label over another.
TEST(FileTransferLayout, NoLabelLiesOverAnother)
{
    dlgFTPFileTrans d;
    d.pAction = -1; // runs nothing when shown
    d.lblContractID->setText(QStringLiteral("W000000000001"));
    d.LblFileNm->setText(QStringLiteral("/home/user/notes/2026-12-14.txt"));
    d.LblFileSize->setText(QStringLiteral("12KB"));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Only captions that are visible and non-empty are compared, because empty labels draw nothing
    // that could overlap.
    QList<QLabel *> labels;
    for (QLabel *l : d.findChildren<QLabel *>())
        if (l->isVisible() && !l->text().isEmpty())
            labels << l;
    // At least six captions are required, so the pairwise check cannot pass vacuously.
    ASSERT_GE(labels.size(), 6);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Each label must lie fully inside the dialog; the inner loop starts at i + 1, so each
        // pair is compared once.
        EXPECT_TRUE(d.rect().contains(labels[i]->geometry())) << labels[i]->text().toStdString();
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i]->geometry().intersects(labels[j]->geometry()))
                << labels[i]->text().toStdString() << " / " << labels[j]->text().toStdString();
    }
    d.close();
}

// EngineParamName names each instance after its engine.
INSTANTIATE_TEST_SUITE_P(Engines, ContractHostile, testing::ValuesIn(TestEngines()), EngineParamName);

// The contract dialog on a PostgreSQL server of its own that stops while a
// contract is open.
class ContractServerStops : public OnOwnPgServer<ContractDialog> {};

TEST_P(ContractServerStops, ASaveEndsAtTheServerBoxAndTheNextSaveWorks)
{
    const QString location = QStringLiteral("SELECT REMARK1 FROM WContract_MST WHERE CONTRACTID = ?");
    // Each way of stopping the server gets its own fresh contract, so one case's failed save
    // cannot affect the next.
    for (const ServerStopCase &c : kServerStops) {
        SCOPED_TRACE(c.name);
        const QString id = storeContract(u8("1"), {}, {}, u8("2024-03-01"), u8("2025-02-28"));
        ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
            QWidget *box = d->txtUpdate[dlgUpdateContract::Box::Location];
            RecordDialog::SetBoxText(box, u8("지하 3층"));
            // The first save runs while the server stops and must end at the box titled with the
            // modification-failure message.
            ExpectTheSaveEndedAtTheServerBox(
                ActWhileTheServerStops(*server, boxes, c.how, [box] { QTest::keyClick(box, Qt::Key_F2); }),
                u8("계약 수정실패"));
            EXPECT_TRUE(d->isVisible()) << "the dialog keeps what was typed";
            // The second F2 retries with the same typed text; it must be the only box left
            // recorded, with the success title, and the stored location must equal the typed text.
            QTest::keyClick(box, Qt::Key_F2);
            if (d->isVisible())
                d->close();
        }));
        ASSERT_EQ(boxes.count(), 1u) << boxes.last().text.toStdString();
        EXPECT_EQ(boxes.last().title, u8("계약 수정완료"));
        boxes.clear();
        EXPECT_EQ(stored(location, {id}).Text(0), u8("지하 3층"));
    }
}

// Runs only on the QPSQL driver, because the test stops a PostgreSQL server of its own.
INSTANTIATE_TEST_SUITE_P(Postgres, ContractServerStops,
                         testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}), EngineParamName);

} // namespace
