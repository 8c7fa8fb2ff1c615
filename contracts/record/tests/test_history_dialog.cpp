/*
 * Drives the contract edit dialog's history tabs through the UI. It covers payments registered,
 * corrected and deleted through dlgUpdatePayment, a refused payment, renewal, the wash and change
 * tab layouts with spreadsheet export, and progress notes whose files travel to and from a
 * FakeFtpServer. Modal child dialogs are handled by registering a whenShown callback before the
 * action that opens them; the callback fills the dialog and presses F2 to save or Escape to leave.
 * Message boxes are captured in boxes, whose answer chooses the reply to questions. Database state
 * is checked afterwards through stored. The fixture's TearDown resets the file picker, folder
 * picker and cached setup so hooks installed by one test don't reach the next.
 */
#include "ContractDialogTest.h"

#include "AppState.h"
#include "ContractProcedures.h"
#include "ExcelExport.h"
#include "FakeFtpServer.h"
#include "Setup.h"
#include "SpreadGrid.h"
#include "dlgFTPFileTrans.h"
#include "dlgUpdateContract_Report.h"
#include "dlgUpdatePayment.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString box(QWidget *w)
{
    // Reads a dialog box's displayed text the way the dialogs themselves read it, so line edits
    // and other box widgets compare alike.
    return RecordDialog::BoxText(w);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that can't be opened gives empty bytes, so it never matches non-empty expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Closes the transfer dialog once its action has ended without success (it
// stays open then, waiting for the user).
QTimer *closeFailedTransfer()
{
    // Polls every 5 ms while the transfer dialog runs its own loop. The timer has no parent and
    // deletes itself once the dialog is done, so callers keep it only through a QPointer.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto *f = qobject_cast<dlgFTPFileTrans *>(WindowRegistry::instance().find(kFtpTransferDialog));
        if (!f || !f->isVisible() || !f->Done())
            return;
        timer->stop();
        timer->deleteLater();
        // A successful transfer is left alone; only a failed one, which would otherwise wait for
        // the user, is closed here.
        if (!f->Succeeded())
            f->close();
    });
    timer->start();
    return timer;
}

// Records the workbooks an export would open.
class RecordingLauncher : public SpreadsheetLauncher {
public:
    bool open(const QString &file) override
    {
        // Records the path and reports success without launching anything, so the export can be
        // checked without a spreadsheet program.
        opened << file;
        return true;
    }
    QStringList opened;
};

class HistoryDialog : public ContractDialog {
protected:
    void TearDown() override
    {
        SetOpenFilePicker({});
        SetFolderPicker({});
        // Cached setup is cleared because the FTP tests load a Setup row pointing at a server that
        // no longer exists after the test.
        ClearSetupCache();
        ContractDialog::TearDown();
    }
    QStringList sums(dlgUpdateContract *d) const
    {
        QStringList out;
        // The order is the summary boxes' own order; on the payments tab that is paid count, paid
        // amount, overdue count and overdue amount.
        for (QLineEdit *e : d->txtSummary)
            out << e->text();
        return out;
    }
    QString stored(const char *sql, const QVariantList &binds)
    {
        const Recordset r = ContractDialog::stored(QString::fromUtf8(sql), binds);
        return r.RecordCount() > 0 ? r.Text(0) : QStringLiteral("<none>");
    }
    // Types an amount as the user does: digits, reformatted as they come.
    static void typeAmount(dlgUpdatePayment *p, const char *digits)
    {
        auto *amount = static_cast<QLineEdit *>(p->txtUpdate[dlgUpdatePayment::Box::Amount]);
        amount->setFocus();
        // Selecting all first makes the digits replace the current amount: correcting 30,000 by
        // typing 25000 yields 25,000, not a longer number.
        amount->selectAll();
        QTest::keyClicks(amount, QString::fromLatin1(digits));
    }
};
} // namespace

TEST_P(HistoryDialog, APaymentRegisteredCorrectedAndDeletedFromTheTabUpdatesGridAndSums)
{
    const QString id = storeContract(u8("1"), {}, {});
    // A new payment defaults to the current month, so the expected text is computed from today's
    // date.
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyy-MM"));
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Payments);
        EXPECT_EQ(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Add]->text(), u8("입금등록"));
        EXPECT_TRUE(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Add]->isEnabled());
        EXPECT_EQ(d->fpSpread->MaxRows(), 0);
        EXPECT_EQ(sums(d), (QStringList{u8("0"), u8("0"), u8("0"), u8("0")}));

        // The callback must be registered before the Add click on the Payments tab, because that
        // click opens the payment dialog modally and returns only after it closes.
        whenShown<dlgUpdatePayment>([&](dlgUpdatePayment *p) {
            EXPECT_EQ(box(p->txtUpdate[dlgUpdatePayment::Box::Contract]), id);
            EXPECT_EQ(box(p->txtUpdate[dlgUpdatePayment::Box::Customer]), u8("이서연"));
            EXPECT_EQ(box(p->txtUpdate[dlgUpdatePayment::Box::Month]), month);
            EXPECT_TRUE(static_cast<QLineEdit *>(p->txtUpdate[dlgUpdatePayment::Box::Number])->isReadOnly());
            typeAmount(p, "30000");
            EXPECT_EQ(box(p->txtUpdate[dlgUpdatePayment::Box::Amount]), u8("30,000"));
            // Opens the paid-date calendar and picks today, which the delete question later
            // quotes.
            p->BtnRentDt_Click(dlgUpdatePayment::DateButton::PaidDate);
            p->btnMonthView[dlgUpdatePayment::CalendarButton::Today]->click(); // today
            // Paid without a method is refused and the dialog stays.
            QTest::keyClick(p, Qt::Key_F2);
            EXPECT_EQ(boxes.last().text, u8("필수항목 : 결제방식은 반드시 선택 하여 주십시오.!"));
            EXPECT_TRUE(p->isVisible());
            // Index 2 is the method the grid then shows as credit card.
            p->CBPAID_TYPE->setCurrentIndex(2);
            QTest::keyClick(p, Qt::Key_F2);
        });
        // Control returns here after F2 saved the payment; the grid and summary reload with the
        // new row.
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Add);
        EXPECT_EQ(boxes.last().text, u8("등록완료 : 정상적으로 이서연님에 대한 입금처리를 등록 하였습니다."));
        ASSERT_EQ(d->fpSpread->MaxRows(), 1);
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::PaidState, 1), u8("수납완료"));
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::PayMethod, 1), u8("신용카드"));
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::PaidAmount, 1), u8("30,000"));
        EXPECT_EQ(sums(d), (QStringList{u8("1"), u8("30,000"), u8("0"), u8("0")}));

        // A double-click corrects the active payment: now in arrears.
        whenShown<dlgUpdatePayment>([&](dlgUpdatePayment *p) {
            EXPECT_EQ(box(p->txtUpdate[dlgUpdatePayment::Box::Number]), u8("1"));
            EXPECT_EQ(box(p->txtUpdate[dlgUpdatePayment::Box::Amount]), u8("30,000"));
            EXPECT_EQ(p->CBPAID_TYPE->currentIndex(), 2);
            p->OPT_STATUS[dlgUpdatePayment::PaidStatus::Overdue]->setChecked(true);
            p->CBPAID_TYPE->setCurrentIndex(0);
            typeAmount(p, "25000");
            QTest::keyClick(p, Qt::Key_F2);
        });
        // A double-click opens the active grid row for correction; with one row, that is payment
        // 1.
        d->fpSpread_DblClick();
        EXPECT_EQ(boxes.last().text, u8("수정완료 : 정상적으로 이서연님에 대한 입금처리를 수정 하였습니다."));
        ASSERT_EQ(d->fpSpread->MaxRows(), 1);
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::PaidState, 1), u8("연체"));
        // Moving the payment into arrears shifts its count and amount from the paid pair to the
        // overdue pair of summary boxes.
        EXPECT_EQ(sums(d), (QStringList{u8("0"), u8("0"), u8("1"), u8("25,000")}));

        // Deleting asks with the payment's date; No keeps it.
        boxes.answer(MsgAnswer::No);
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Delete);
        EXPECT_EQ(boxes.last().text, u8("삭제확인 : ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                         + u8("일에 등록된 입금내역 삭제하시겠습니까.?"));
        EXPECT_EQ(d->fpSpread->MaxRows(), 1);
        // After the declined question, the next Delete goes through and empties both the grid and
        // the summary boxes.
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Delete);
        EXPECT_EQ(boxes.last().text, u8("삭제완료 : 정상적으로 해당 입금내역 삭제 완료 되었습니다."));
        EXPECT_EQ(d->fpSpread->MaxRows(), 0);
        EXPECT_EQ(sums(d), (QStringList{u8("0"), u8("0"), u8("0"), u8("0")}));
        d->close();
    }));
    EXPECT_EQ(stored("SELECT count(*) FROM Payment", {}), u8("0"));
}

TEST_P(HistoryDialog, ARefusedPaymentKeepsTheDialogOpenWithItsInput)
{
    const QString id = storeContract(u8("1"), {}, {});
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Payments);
        whenShown<dlgUpdatePayment>([&](dlgUpdatePayment *p) {
            typeAmount(p, "12000");
            p->BtnRentDt_Click(dlgUpdatePayment::DateButton::PaidDate);
            p->btnMonthView[dlgUpdatePayment::CalendarButton::Today]->click();
            p->CBPAID_TYPE->setCurrentIndex(3);
            // Another workstation removed the contract meanwhile.
            ASSERT_TRUE(DbOpen());
            exec(u8("DELETE FROM WContract_MST WHERE CONTRACTID = ?"), {id});
            DbClose();
            QTest::keyClick(p, Qt::Key_F2);
            EXPECT_EQ(boxes.last().text, u8("수납실패 : 해당 계약 정보가 없습니다."));
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(box(p->txtUpdate[dlgUpdatePayment::Box::Amount]), u8("12,000"));
            // Escape leaves the dialog without saving, so the grid stays empty and no payment is
            // stored.
            QTest::keyClick(p, Qt::Key_Escape);
        });
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Add);
        EXPECT_EQ(d->fpSpread->MaxRows(), 0);
        d->close();
    }));
    EXPECT_EQ(stored("SELECT count(*) FROM Payment", {}), u8("0"));
}

TEST_P(HistoryDialog, ARenewalSavedEndsTheOldContractAndAnAbandonedOneChangesNothing)
{
    // The contract runs from 2025-01-31 to 2026-01-31, giving a known end date for the renewal to
    // start from.
    const QString id = storeContract(u8("1"), {}, {}, u8("2025-01-31"), u8("2026-01-31"));
    // Abandoned: the dialog turns into the new contract, closing writes nothing.
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnRE_CONTRACT_Click();
        EXPECT_TRUE(boxes.last().text.startsWith(u8("재계약 : 이서연님에 대한 계약을 연장 하시겠습니까.?\r\n\r\n")));
        EXPECT_EQ(box(d->txtUpdate[dlgUpdateContract::Box::Number]), u8("자동생성"));
        EXPECT_EQ(box(d->txtUpdate[dlgUpdateContract::Box::Start]), u8("2026-01-31"));
        // The renewal starts on the old end date, and its end is one month later held to
        // February's last day: 2026-01-31 gives 2026-02-28.
        EXPECT_EQ(box(d->txtUpdate[dlgUpdateContract::Box::End]), u8("2026-02-28"));
        // The dialog is now in add mode for the new contract, with status 1. History and renewal
        // buttons stay disabled until it is saved.
        EXPECT_TRUE(d->pboolAdd);
        EXPECT_EQ(d->StatusCode(), u8("1"));
        EXPECT_FALSE(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Add]->isEnabled());
        EXPECT_FALSE(d->BtnRE_CONTRACT->isEnabled());
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    // Escape wrote nothing: the old contract is still running, there is still one contract, and no
    // log row exists.
    EXPECT_EQ(stored("SELECT CON_STATUS FROM WContract_MST WHERE CONTRACTID = ?", {id}), u8("1"));
    EXPECT_EQ(stored("SELECT count(*) FROM WContract_MST", {}), u8("1"));
    EXPECT_EQ(stored("SELECT count(*) FROM RContract_Log", {}), u8("0"));

    // Saved: one transaction inserts the renewal and ends the old contract.
    boxes.clear();
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnRE_CONTRACT_Click();
        // F2 saves the renewal and closes the dialog, so the assertions below run against the
        // database.
        QTest::keyClick(d, Qt::Key_F2);
        EXPECT_EQ(boxes.last().text, u8("재계약 완료 : 정상적으로 해당 고객님에 대해서 계약이 연장 처리 되었습니다."));
        EXPECT_FALSE(d->isVisible());
    }));
    EXPECT_EQ(stored("SELECT CON_STATUS FROM WContract_MST WHERE CONTRACTID = ?", {id}), u8("2"));
    // The new contract has status 1, the proposed dates and the old contract's car number.
    EXPECT_EQ(stored("SELECT count(*) FROM WContract_MST WHERE CON_STATUS = '1' AND CON_S_DATE = '2026-01-31' "
                     "AND CON_E_DATE = '2026-02-28' AND CAR_NO = ?",
                     {u8("12가 3456")}),
              u8("1"));
    // Ending the old contract logs a row of type 01 whose new value is the ended status.
    EXPECT_EQ(stored("SELECT NEW_VALUE FROM RContract_Log WHERE CONTRACTID = ? AND LOG_TYPE = '01'", {id}), u8("종료"));

    // An ended contract is not renewed; a new one has nothing to renew.
    boxes.clear();
    // The old contract is now ended, so renewal is refused and the dialog keeps showing the
    // original contract number.
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnRE_CONTRACT_Click();
        EXPECT_EQ(boxes.last().text, kRenewRunningOnlyText);
        EXPECT_EQ(box(d->txtUpdate[dlgUpdateContract::Box::Number]), id);
        d->close();
    }));
    openNew([&](dlgUpdateContract *d) {
        EXPECT_FALSE(d->BtnRE_CONTRACT->isEnabled());
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Payments);
        EXPECT_EQ(d->fpSpread->ColHeader(dlgUpdateContract::HistoryCol::PaidDate), u8("입금일시"));
        using Action = dlgUpdateContract::HistoryAction;
        // On a new, unsaved contract the history buttons are shown but disabled, since there is no
        // contract to attach history to.
        for (int k : {Action::Open, Action::Delete, Action::Add}) {
            EXPECT_TRUE(d->BtnPAY_FUNC[size_t(k)]->isVisibleTo(d));
            EXPECT_FALSE(d->BtnPAY_FUNC[size_t(k)]->isEnabled());
        }
        d->close();
    });
    // Two contracts exist, the old one and its renewal; the new-contract dialog closed without
    // saving and added none.
    EXPECT_EQ(stored("SELECT count(*) FROM WContract_MST", {}), u8("2"));
}

TEST_P(HistoryDialog, TabLayoutsAndTheWashTabWithoutTheWashDialog)
{
    const QString id = storeContract(u8("1"), {}, {});
    ASSERT_TRUE(DbOpen());
    // One wash done on 12-07 and one pending on 12-14. With newest first, grid row 1 is 12-14 and
    // row 2 is 12-07.
    exec(u8("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) VALUES "
            "(?, 1, '2026-12-07', '1', '0'), (?, 2, '2026-12-14', '0', '0')"),
         {id, id});
    DbClose();
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Washes);
        ASSERT_EQ(d->fpSpread->MaxRows(), 2);
        EXPECT_TRUE(d->fpSpread->ColHidden(dlgUpdateContract::HistoryCol::Contract));
        EXPECT_EQ(d->fpSpread->ColHeader(dlgUpdateContract::HistoryCol::WashDate), u8("세차예정일"));
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::WashDate, 2), u8("2026-12-07"));
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::WashState, 2), u8("완료"));
        // On the washes tab the boxes hold done count and latest date per type. Only the type 0
        // wash is done, so the second pair is 0 and empty.
        EXPECT_EQ(sums(d), (QStringList{u8("1"), u8("2026-12-07"), u8("0"), u8("")}));
        // A done wash is not processed again.
        d->fpSpread->SetActiveRow(2);
        d->fpSpread_DblClick();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, u8("세차완료 : 해당 내역은 이미 세차 완료가 되었습니다. 다시 선택 하여 주십시오.!"));
        // The wash dialog is not registered here: its actions do nothing.
        boxes.clear();
        d->fpSpread->SetActiveRow(1);
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Open);
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Add);
        EXPECT_EQ(boxes.count(), 0u);
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Delete);
        // Boxes were cleared above, so the first captured call is the delete question, quoting the
        // pending wash's date; deletion then leaves one row.
        EXPECT_EQ(boxes.calls().at(0).text, u8("삭제확인 : 2026-12-14일에 예정된 세차건을 삭제하시겠습니까.?"));
        EXPECT_EQ(d->fpSpread->MaxRows(), 1);

        // The export is named after the contract and the tab.
        QTemporaryDir out;
        RecordingLauncher launcher;
        SetSpreadsheetLauncher(&launcher);
        // The folder picker returns the temporary folder, so the workbook lands where it can be
        // listed; the launcher only records the path.
        SetFolderPicker([&out](QWidget *, const QString &, const QString &) { return out.path(); });
        boxes.answer(MsgAnswer::Yes);
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Excel);
        // The launcher is a local object, so it is unset before it goes out of scope.
        SetSpreadsheetLauncher(nullptr);
        // Exactly one workbook is written; its name starts with the contract id and the wash tab's
        // name, and it is the file handed to the launcher.
        const QStringList saved = QDir(out.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
        ASSERT_EQ(saved.size(), 1);
        EXPECT_EQ(launcher.opened, QStringList{QDir(out.path()).filePath(saved[0])});
        EXPECT_TRUE(saved[0].startsWith(id + u8("_세차내역")));

        // The changes tab hides Open and Add but keeps Excel, and retitles the first summary box.
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Changes);
        EXPECT_FALSE(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Open]->isVisibleTo(d));
        EXPECT_FALSE(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Add]->isVisibleTo(d));
        EXPECT_TRUE(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Excel]->isVisibleTo(d));
        EXPECT_EQ(d->LblTitle_SUB[dlgUpdateContract::Summary::First]->text(), u8("최근변경"));
        boxes.clear();
        d->fpSpread_DblClick(); // nothing on the change log
        EXPECT_EQ(boxes.count(), 0u);
        // Returning to payments restores the Add button and the payment wording on Open.
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Payments);
        EXPECT_TRUE(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Add]->isVisibleTo(d));
        EXPECT_EQ(d->BtnPAY_FUNC[dlgUpdateContract::HistoryAction::Open]->text(), u8("입금수정"));
        d->close();
    }));
}

TEST_P(HistoryDialog, ANoteWithAFileGoesToTheFileServerAndComesBackIdentical)
{
    // The password contains a quote, so it has to survive the bound Setup insert and the server
    // login unchanged.
    FakeFtpServer server(u8("wash"), u8("pw'1"));
    ASSERT_TRUE(server.running());
    const QString id = storeContract(u8("1"), {}, {});
    ASSERT_TRUE(DbOpen());
    // The Setup row points at the local server in passive mode; LoadSetup reads it before any
    // dialog uses it.
    exec(u8("INSERT INTO Setup (RFTP_HOST, RFTP_USER, RFTP_PASS, RFTP_PORT, RFTP_PASSIVE) VALUES (?, ?, ?, ?, '1')"),
         {u8("127.0.0.1"), u8("wash"), u8("pw'1"), int(server.port())});
    DbClose();
    LoadSetup();
    QByteArray content;
    // 70000 bytes of varying values, so a truncated or altered transfer doesn't compare equal.
    for (quint32 i = 0; i < 70000; ++i)
        content.append(char((i * 31u) % 251u));
    ws.writeFile(u8("견적서.bin"), content);
    const QString local = ws.file(u8("견적서.bin"));
    SetOpenFilePicker([local](QWidget *, const QString &, const QString &) { return local; });
    // Server files go under REPORT in a folder named by today's date, an underscore and the
    // contract id.
    const QString folder = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + u8("_") + id;
    const QString serverFile = server.root() + u8("/REPORT/") + folder + u8("/견적서.bin");

    // Writes a note with the file; answer is the reply to a replace question.
    const auto writeNote = [&](dlgUpdateContract *d, const char *text) {
        whenShown<dlgUpdateContract_Report>([&](dlgUpdateContract_Report *n) {
            EXPECT_EQ(box(n->txtUpdate[dlgUpdateContract_Report::Box::Contract]), id);
            n->SetBoxText(n->txtUpdate[dlgUpdateContract_Report::Box::Type], u8("전화"));
            n->SetBoxTag(n->txtUpdate[dlgUpdateContract_Report::Box::Type], u8("B26003"));
            n->SetBoxText(n->txtUpdate[dlgUpdateContract_Report::Box::Text], u8(text));
            // The Choose button uses the open-file picker installed above, which returns the
            // workspace file.
            n->BtnFIle_Click(dlgUpdateContract_Report::FileButton::Choose);
            EXPECT_EQ(box(n->txtUpdate[dlgUpdateContract_Report::Box::File]), local);
            QTest::keyClick(n, Qt::Key_F2);
        });
        // On the Progress tab the Open action brings up the note dialog that the callback fills
        // and saves.
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Open);
    };
    QTemporaryDir downloads;
    // Downloads go into a subfolder, so a name that climbs one level would land in downloads.path
    // and be detected.
    const QString into = downloads.filePath(u8("in"));
    QDir().mkpath(into);
    SetFolderPicker([into](QWidget *, const QString &, const QString &) { return into; });
    // A saved note opens as the progress-note list opens it: F2 saves
    // nothing, its file comes back under its base name.
    const auto download = [&](const char *report) {
        ASSERT_TRUE(DbOpen());
        const QString idx = scalar(u8("SELECT IDX FROM RContract_Report WHERE Report = ?"), {u8(report)}).toString();
        DbClose();
        // The report dialog is loaded through the registry. Sp_GetContract_Report fills it for idx
        // and shows it, running the callback, and the dialog is unloaded afterwards.
        auto *n = qobject_cast<dlgUpdateContract_Report *>(WindowRegistry::instance().load(kReportDialog));
        whenShown<dlgUpdateContract_Report>([&](dlgUpdateContract_Report *shown) {
            EXPECT_FALSE(shown->BtnFunc[dlgUpdateContract_Report::Func::Save]->isVisible());
            QTest::keyClick(shown, Qt::Key_F2);
            shown->BtnFIle_Click(dlgUpdateContract_Report::FileButton::Download);
            shown->close();
        });
        n->Sp_GetContract_Report(idx);
        WindowRegistry::instance().unload(kReportDialog);
    };

    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Progress);
        writeNote(d, "견적서 전달");
        ASSERT_EQ(d->fpSpread->MaxRows(), 1);
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::NoteFile, 1), u8("견적서.bin"));
        EXPECT_EQ(d->txtSummary[dlgUpdateContract::SummaryBox::SecondDetail]->text(), u8("전화"));
        d->close();
    }));
    EXPECT_EQ(fileBytes(serverFile), content);
    // The note stores the server path relative to the server root, without the root itself.
    EXPECT_EQ(stored("SELECT Path_Server FROM RContract_Report WHERE Report = ?", {u8("견적서 전달")}),
              u8("REPORT/") + folder + u8("/견적서.bin"));
    download("견적서 전달");
    EXPECT_EQ(fileBytes(into + u8("/견적서.bin")), content);

    // The same name again: No keeps the server's file and the note records
    // no file; Yes replaces it.
    ws.writeFile(u8("견적서.bin"), "changed");
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Progress);
        // Declining the replacement leaves the transfer failed and its dialog open; the timer
        // closes it so writeNote can return.
        const QPointer<QTimer> closer = closeFailedTransfer();
        boxes.answer(MsgAnswer::No);
        writeNote(d, "두번째");
        delete closer.data(); // gone already when it closed the transfer
        ASSERT_EQ(d->fpSpread->MaxRows(), 2);
        // Row 1 is the newest note, saved without a file name because no file was sent.
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::NoteFile, 1), QString());
        EXPECT_EQ(fileBytes(serverFile), content);
        writeNote(d, "세번째");
        EXPECT_EQ(fileBytes(serverFile), QByteArray("changed"));
        d->close();
    }));
    QStringList texts;
    for (const MsgBoxCall &c : boxes.calls())
        texts << c.text;
    EXPECT_TRUE(texts.contains(u8("서버에 이미 동일한 파일이 있습니다. '견적서.bin' 기존 파일을 이 파일로 바꾸시겠습니까?")));
    EXPECT_EQ(stored("SELECT count(*) FROM RContract_Report WHERE FileNm IS NULL AND Path_Server IS NULL AND Report = ?",
                     {u8("두번째")}),
              u8("1"));

    // A stored name that climbs out of the folder is written inside it.
    ASSERT_TRUE(DbOpen());
    // The stored name is rewritten to climb two folders; the download must still write escape.bin
    // inside into and nothing in its parent.
    exec(u8("UPDATE RContract_Report SET FileNm = '../../escape.bin' WHERE Report = ?"), {u8("세번째")});
    DbClose();
    download("세번째");
    EXPECT_EQ(fileBytes(into + u8("/escape.bin")), QByteArray("changed"));
    EXPECT_FALSE(QFileInfo::exists(downloads.path() + u8("/escape.bin")));
    // All three notes were saved, including the one whose file was declined.
    EXPECT_EQ(stored("SELECT count(*) FROM RContract_Report", {}), u8("3"));
}

TEST_P(HistoryDialog, WithTheFileServerDownTheNoteIsSavedWithoutItsFile)
{
    const QString id = storeContract(u8("1"), {}, {});
    quint16 closedPort = 0;
    {
        FakeFtpServer gone(u8("wash"), u8("pw"));
        closedPort = gone.port();
    }
    ASSERT_TRUE(DbOpen());
    exec(u8("INSERT INTO Setup (RFTP_HOST, RFTP_USER, RFTP_PASS, RFTP_PORT, RFTP_PASSIVE) VALUES (?, ?, ?, ?, '1')"),
         {u8("127.0.0.1"), u8("wash"), u8("pw"), int(closedPort)});
    DbClose();
    LoadSetup();
    ws.writeFile(u8("a.txt"), "a");
    const QString local = ws.file(u8("a.txt"));
    SetOpenFilePicker([local](QWidget *, const QString &, const QString &) { return local; });
    ASSERT_TRUE(openEdit(id, [&](dlgUpdateContract *d) {
        d->BtnTabControl_Click(dlgUpdateContract::Tab::Progress);
        whenShown<dlgUpdateContract_Report>([&](dlgUpdateContract_Report *n) {
            n->SetBoxText(n->txtUpdate[dlgUpdateContract_Report::Box::Type], u8("방문"));
            n->SetBoxTag(n->txtUpdate[dlgUpdateContract_Report::Box::Type], u8("B26002"));
            n->SetBoxText(n->txtUpdate[dlgUpdateContract_Report::Box::Text], u8("현장 확인"));
            n->BtnFIle_Click(dlgUpdateContract_Report::FileButton::Choose);
            // The connection fails, so the transfer dialog stays open; the timer closes it so that
            // saving the note can finish.
            const QPointer<QTimer> closer = closeFailedTransfer();
            QTest::keyClick(n, Qt::Key_F2);
            delete closer.data();
        });
        d->BtnPAY_FUNC_Click(dlgUpdateContract::HistoryAction::Open);
        ASSERT_EQ(d->fpSpread->MaxRows(), 1);
        // The note is still saved, just without a file.
        EXPECT_EQ(d->fpSpread->Text(dlgUpdateContract::HistoryCol::NoteFile, 1), QString());
        d->close();
    }));
    QStringList titles;
    for (const MsgBoxCall &c : boxes.calls())
        titles << c.title;
    // The connection failure is reported in a box whose title names the FTP service connection.
    EXPECT_TRUE(titles.contains(u8("FTP 서비스 연결")));
    // The one stored note has no file name and neither a local nor a server path.
    EXPECT_EQ(stored("SELECT count(*) FROM RContract_Report WHERE FileNm IS NULL AND Path_Local IS NULL "
                     "AND Path_Server IS NULL",
                     {}),
              u8("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, HistoryDialog, testing::ValuesIn(TestEngines()), EngineParamName);
