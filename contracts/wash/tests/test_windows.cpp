/*
 * Drives the wash windows through their widgets on each test engine: the list frmContract_Setp3,
 * the schedule frmContract_Setp4, the edit dialog dlgUpdateContract_Sub, the search panel and the
 * dashboard. WashWindows seeds four washes around the current week's Sunday, so the weekday tabs
 * hold rows whatever today is. It also clears the login and rights before and after each test. A
 * dialog is opened by one callback and acted on by another while shown; the result says whether it
 * stayed open. Message boxes are captured in boxes: tests set the answer to a question beforehand,
 * then check the text and clear the capture.
 */
#include "AppState.h"
#include "CurrentUser.h"
#include "Input.h"
#include "EditDialog.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WashProcedures.h"
#include "WashTest.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "dlgContract_Sub_Serch.h"
#include "dlgUpdateContract.h"
#include "dlgUpdateContract_Sub.h"
#include "frmContract_Setp3.h"
#include "frmMaininformation.h"
#include "frmContract_Setp4.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

// Stands in for the contract dialog: counts the refreshes of its tabs.
class FakeContractDialog : public QWidget {
    Q_OBJECT
public:
    // Invokable so it can be called by name through the meta-object; each call appends its tab.
    // The contract-dialog test expects a single call with 0 after a save.
    Q_INVOKABLE void Sp_ShowReportList(int tab) { tabs << tab; }
    QList<int> tabs;
};

// Grid rows are numbered from 1 up to MaxRows.
QStringList column(const SpreadGrid *grid, int col)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        out << grid->Text(col, r);
    return out;
}

QString boxText(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    // A box that is not a QLineEdit is read as a QPlainTextEdit.
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

class WashWindows : public WashTest {
protected:
    void SetUp() override
    {
        WashTest::SetUp();
        // Each test starts with no user; tests that need rights call loginWithRights.
        ClearCurrentUser();
        ClearUserRights();
        // Seeding from this week's Sunday puts kC1/1 and kC1/2 pending and kC2/1 done in the
        // current week; kC1/3 falls in the next.
        sunday = WeekSunday(QDate::currentDate());
        addWash(kC1, sunday.addDays(1), "0", "0");                  // Monday, pending outside: kC1/1
        addWash(kC1, sunday.addDays(3), "0", "1", u8("메모"));      // Wednesday, pending inside: kC1/2
        addWash(kC2, sunday.addDays(3), "1", "0", {}, kWasher);     // Wednesday, done by the washer: kC2/1
        addWash(kC1, sunday.addDays(10), "0", "0");                 // next week: kC1/3
    }
    void TearDown() override
    {
        // Windows are unloaded and their deletions flushed before the rows are reset for the next
        // test.
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        ClearCurrentUser();
        ClearUserRights();
        WashTest::TearDown();
    }

    template <class T> T *openList(const QString &name)
    {
        return ShowActiveWindow<T>(name);
    }
    // True when the dialog is still shown after drive has run; a successful save closes it.
    static bool withDialog(const std::function<void(dlgUpdateContract_Sub *)> &drive, const std::function<void()> &open)
    {
        return WhileDialogShown<dlgUpdateContract_Sub>(kWashDialog, drive, open);
    }
    static QString status(const QString &contract, int seq)
    {
        return scalar(QStringLiteral("SELECT WASH_STATUS FROM WContract_SUB WHERE CONTRACTID = ? AND WASH_SEQ = ?"),
                      {contract, seq})
            .toString();
    }
    // Logs in as the manager holding the wash rights given as flags "RSIUDPE".
    void loginWithRights(const char *flags)
    {
        // Rights go on module B0000. Each of the seven flag characters fills one column in the
        // order Read, ReadSum, Insert, Update, Delete, Print, EtcService, so "1101111" withholds
        // only the insert right. The string must hold at least seven characters.
        QVariantList v{kManager, QStringLiteral("B0000")};
        for (int i = 0; i < 7; ++i)
            v << QString(QLatin1Char(flags[i]));
        exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                            "IsDelete, IsPrint, IsEtcService) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             v);
        // The current admin is set before LoadUserRights so the rows just inserted are read for
        // kManager; loading needs the database open.
        CurrentAdminId = kManager;
        CurrentAdminName = u8("김관리");
        ASSERT_TRUE(DbOpen());
        LoadUserRights();
        DbClose();
    }

    QDate sunday;
};

// The dashboard's 세차현황 is what the wash list's 미결 tab counts as it opens.
TEST_P(WashWindows, DashboardWashFigureIsThePendingTabsCount)
{
    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    // The list opens on its pending tab for this week; its row count is what the dashboard must
    // show.
    const int rows = list->fpSpread->MaxRows();
    ASSERT_GT(rows, 0);
    frmMaininformation dashboard;
    dashboard.show();
    dashboard.Form_Activate();
    // The figure is written as "(N건)".
    EXPECT_EQ(dashboard.LblCount[frmMaininformation::Figure::Washes]->text(), QStringLiteral("(%1건)").arg(rows));
}

TEST_P(WashWindows, TheListRecordsAWashAndReadsItsPageAgain)
{
    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    // Tab 미결, this week.
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Contract), (QStringList{kC1, kC1}));
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Seq), (QStringList{u8("1"), u8("2")}));
    EXPECT_EQ(list->lblCnt[frmContract_Setp3::Count::All]->text(), u8("2"));
    EXPECT_EQ(list->lblCnt[frmContract_Setp3::Count::InsideDone]->text(), u8("0"));
    EXPECT_EQ(list->lblCnt[frmContract_Setp3::Count::OutsideDone]->text(), u8("1")); // the other tab's done wash still counts
    EXPECT_EQ(list->fpSpread->Text(frmContract_Setp3::Col::Weekday, 2), u8("수요일"));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Setp3::Col::Status, 2), u8("세차미결"));
    EXPECT_EQ(list->fpSpread->Text(frmContract_Setp3::Col::Kind, 2), u8("내부세차"));

    // Row 2 is kC1/2, the Wednesday inside wash with a memo. F3 on the grid opens it in the wash
    // dialog.
    list->fpSpread->SetActiveRow(2);
    const bool stayed = withDialog(
        [](dlgUpdateContract_Sub *d) {
            EXPECT_EQ(d->windowTitle(), u8("세차처리"));
            EXPECT_EQ(boxText(d->txtUpdate[dlgUpdateContract_Sub::Box::Contract]), kC1);
            // The contract box's tag carries the wash's seq.
            EXPECT_EQ(TagOf(d->txtUpdate[dlgUpdateContract_Sub::Box::Contract]), u8("2"));
            EXPECT_EQ(boxText(d->txtUpdate[dlgUpdateContract_Sub::Box::Plate]), u8("12가 3456"));
            EXPECT_EQ(boxText(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo]), u8("메모"));
            EXPECT_TRUE(d->OPT_TYPE[dlgUpdateContract_Sub::Type::Inside]->isChecked());
            EXPECT_TRUE(d->OPT_STATUS[dlgUpdateContract_Sub::Status::Pending]->isChecked());
            d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->setChecked(true);
            // F2 in the memo box saves, as the closed dialog and the completion message below
            // show.
            QTest::keyClick(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo], Qt::Key_F2);
        },
        [&] { QTest::keyClick(list->fpSpread, Qt::Key_F3); });
    EXPECT_FALSE(stayed);
    ASSERT_GE(boxes.count(), 1u);
    // The text is compared in full, including the double space.
    EXPECT_EQ(boxes.last().text, u8("수정완료 : 정상적으로 12가 3456의 차량에 대한 세차내역을  수정 하였습니다."));
    EXPECT_EQ(boxes.last().title, u8("세차처리"));
    boxes.clear();
    EXPECT_EQ(status(kC1, 2), u8("1"));
    // The refresh read the page again: the done wash left the pending tab.
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Seq), (QStringList{u8("1")}));
    EXPECT_EQ(list->lblCnt[frmContract_Setp3::Count::All]->text(), u8("1"));
}

TEST_P(WashWindows, TheScheduleRecordsAWashAsDoneAndTheRowShowsIt)
{
    auto *list = openList<frmContract_Setp4>(kWashSchedule);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->windowTitle(), u8("세차일정"));
    // Switching to the Wednesday tab sends weekday "4". Both Wednesday washes are listed whatever
    // their status.
    list->TabControl->setCurrentIndex(frmContract_Setp4::Tab::Wednesday);
    EXPECT_EQ(list->QueryArguments()[WashArg::Weekday].toString(), u8("4"));
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Contract), (QStringList{kC1, kC2}));
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Status), (QStringList{u8("세차미결"), u8("세차완료")}));
    // The cancelled contract's row has its weekday in magenta.
    EXPECT_EQ(list->fpSpread->CellForeColor(frmContract_Setp3::Col::Weekday, 2), QColor(255, 0, 255));
    EXPECT_NE(list->fpSpread->CellForeColor(frmContract_Setp3::Col::Weekday, 1), QColor(255, 0, 255));

    // Row 1 is kC1/2; it is marked done through the list's Edit button.
    list->fpSpread->SetActiveRow(1);
    withDialog(
        [](dlgUpdateContract_Sub *d) {
            d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->click();
            d->BtnFunc[dlgUpdateContract_Sub::Func::Save]->click();
        },
        [&] { list->BtnFunc[ListButton::Edit]->click(); });
    boxes.clear();
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Status), (QStringList{u8("세차완료"), u8("세차완료")}));
    // The refresh after the save keeps the selected row.
    EXPECT_EQ(list->fpSpread->ActiveRow(), 1);
    // Status combo on 세차미결 sends '0'; [전  체] no weekday.
    ChooseItem(list->CbCombo[frmContract_Setp4::Combo::Status], 2);
    EXPECT_EQ(list->QueryArguments()[WashArg::Status].toString(), u8("0"));
    EXPECT_EQ(list->fpSpread->MaxRows(), 0);
    // The All tab sends neither a weekday nor a type. Only kC1/1 is still pending among the listed
    // dates, since kC1/3 lies in the next week.
    list->TabControl->setCurrentIndex(frmContract_Setp4::Tab::All);
    EXPECT_TRUE(list->QueryArguments()[WashArg::Weekday].isNull());
    EXPECT_TRUE(list->QueryArguments()[WashArg::Type].isNull());
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Seq), (QStringList{u8("1")}));
}

TEST_P(WashWindows, AFailedSaveKeepsTheDialogOpenWithTheInput)
{
    const bool stayed = withDialog(
        [](dlgUpdateContract_Sub *d) {
            // The row is deleted while the dialog is open, so the save finds no wash and is
            // refused.
            exec(QStringLiteral("DELETE FROM WContract_SUB WHERE CONTRACTID = ? AND WASH_SEQ = 1"), {kC1});
            static_cast<QPlainTextEdit *>(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo])->setPlainText(u8("입력한 메모"));
            d->BtnFunc[dlgUpdateContract_Sub::Func::Save]->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(boxText(d->txtUpdate[dlgUpdateContract_Sub::Box::Memo]), u8("입력한 메모"));
        },
        [] { OpenWashDialog(kWashList, false, kC1, 1); });
    // A refused save leaves the dialog open with the typed memo and raises a single critical box.
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("세차실패 : ") + kNoWashText);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    boxes.clear();
}

// A wash marked done on a date still to come is recorded only after a yes.
TEST_P(WashWindows, AWashDoneAheadOfItsDateIsAskedFirst)
{
    // Three days ahead is always a future date. "No" leaves the status 0 and the dialog open;
    // "yes" stores 1 and closes it.
    const QString future = QDate::currentDate().addDays(3).toString(Qt::ISODate);
    struct Case {
        const char *name;
        MsgAnswer answer;
        const char *stored;
        bool stays;
    };
    for (const Case &c : {Case{"no", MsgAnswer::No, "0", true}, Case{"yes", MsgAnswer::Yes, "1", false}}) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        boxes.answer(c.answer);
        const bool stayed = withDialog(
            [&](dlgUpdateContract_Sub *d) {
                static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract_Sub::Box::Date])->setText(future);
                d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->click();
                d->BtnFunc[dlgUpdateContract_Sub::Func::Save]->click();
            },
            [] { OpenWashDialog(kWashList, false, kC1, 3); });
        EXPECT_EQ(stayed, c.stays);
        ASSERT_GE(boxes.count(), 1u);
        const MsgBoxCall &question = boxes.calls().front();
        // The question is always the first box, and its text is compared in full.
        EXPECT_EQ(question.text, u8("세차확인 : 세차일(") + future + u8(")이 아직 오지 않았습니다. 세차완료로 기록하시겠습니까.?"));
        EXPECT_EQ(question.buttons, MsgButtons::YesNo);
        EXPECT_EQ(question.icon, MsgIcon::Question);
        EXPECT_EQ(boxes.count(), c.stays ? 1u : 2u); // yes: the save's own box follows
        EXPECT_EQ(status(kC1, 3), QString::fromLatin1(c.stored));
    }
    // A wash done today asks nothing.
    boxes.clear();
    // Today's date is not in the future, so only the save's information box appears.
    EXPECT_FALSE(withDialog(
        [&](dlgUpdateContract_Sub *d) {
            static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract_Sub::Box::Date])
                ->setText(QDate::currentDate().toString(Qt::ISODate));
            d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->click();
            d->BtnFunc[dlgUpdateContract_Sub::Func::Save]->click();
        },
        [] { OpenWashDialog(kWashList, false, kC1, 1); }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    boxes.clear();
}

TEST_P(WashWindows, UnknownCodesOpenOnTheDefaultOptions)
{
    // Codes outside the option sets are written straight to the table.
    exec(QStringLiteral("UPDATE WContract_SUB SET WASH_TYPE = '7', WASH_STATUS = 'x' WHERE CONTRACTID = ?"), {kC1});
    withDialog(
        [](dlgUpdateContract_Sub *d) {
            EXPECT_TRUE(d->OPT_TYPE[dlgUpdateContract_Sub::Type::Outside]->isChecked());
            // Type falls back to Outside and status to Done, and no message is raised.
            EXPECT_TRUE(d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->isChecked());
        },
        [] { OpenWashDialog(kWashList, false, kC1, 2); });
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(WashWindows, AWashOrContractThatIsNotThereIsNotOpened)
{
    // Seq 99 does not exist, so the dialog does not open and one box says so.
    OpenWashDialog(kWashList, false, kC1, 99);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(u8("세차처리 : 해당 세차 정보를 찾을 수 없습니다.")));
    // In add mode an unknown contract raises the registration message instead.
    OpenWashDialog(kWashContractDialog, true, QStringLiteral("W999999999999"), 0);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_TRUE(boxes.last().text.startsWith(u8("세차등록 : 해당 계약 정보를 찾을 수 없습니다.")));
    boxes.clear();
    // A blank id opens nothing and says nothing.
    OpenWashDialog(kWashList, false, QStringLiteral("  "), 1);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_FALSE(IsFormLoaded(kWashDialog));
}

TEST_P(WashWindows, ANewWashNeedsTheInsertRight)
{
    // The rights string withholds only the insert right.
    loginWithRights("1101111");
    const auto washes = [] { return scalar(QStringLiteral("SELECT count(*) FROM WContract_SUB")).toInt(); };
    const bool stayed = withDialog(
        [](dlgUpdateContract_Sub *d) {
            // Add mode opens on today's date with Outside and Done chosen.
            EXPECT_EQ(d->windowTitle(), u8("세차등록"));
            EXPECT_EQ(boxText(d->txtUpdate[dlgUpdateContract_Sub::Box::Date]),
                      QDate::currentDate().toString(Qt::ISODate));
            EXPECT_TRUE(d->OPT_TYPE[dlgUpdateContract_Sub::Type::Outside]->isChecked());
            EXPECT_TRUE(d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->isChecked());
            d->BtnFunc[dlgUpdateContract_Sub::Func::Save]->click();
        },
        [] { OpenWashDialog(kWashContractDialog, true, kC1, 0); });
    // Without the insert right the save is refused with one box. The dialog stays open, and the
    // four seeded washes stay four.
    EXPECT_TRUE(stayed);
    EXPECT_EQ(boxes.count(), 1u); // the refusal
    EXPECT_EQ(washes(), 4);
    boxes.clear();
}

TEST_P(WashWindows, ASaveFromTheContractDialogRefreshesItsWashTab)
{
    loginWithRights("1111111");
    auto &registry = WindowRegistry::instance();
    // The fake replaces the contract dialog under its name, so the wash dialog's pFrm resolves to
    // it. It is loaded first so it can be found.
    registry.registerWindow(kWashContractDialog, WindowKind::Modal, [] {
        auto *fake = new FakeContractDialog;
        fake->setObjectName(kWashContractDialog);
        return fake;
    });
    auto *fake = qobject_cast<FakeContractDialog *>(registry.load(kWashContractDialog));
    ASSERT_TRUE(fake);
    // Opened as the contract dialog's wash tab does, by name only.
    withDialog([](dlgUpdateContract_Sub *d) { d->BtnFunc[dlgUpdateContract_Sub::Func::Save]->click(); },
               [&registry] {
                   // The wash dialog is loaded by name, given its caller and add mode, then filled
                   // through Sp_GetContract invoked by name. QPointer guards against the dialog
                   // being deleted during that call, and it is unloaded only if still alive.
                   QPointer<EditDialog> d = qobject_cast<EditDialog *>(registry.load(kWashDialog));
                   ASSERT_TRUE(d);
                   d->pFrm = kWashContractDialog;
                   d->pboolAdd = true;
                   ASSERT_TRUE(QMetaObject::invokeMethod(d, "Sp_GetContract", Q_ARG(QString, kC1), Q_ARG(int, 0)));
                   if (d)
                       registry.unload(kWashDialog);
               });
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("등록완료 : 정상적으로 12가 3456의 차량에 대한 세차내역을  등록 하였습니다."));
    EXPECT_EQ(boxes.last().title, u8("세차등록"));
    boxes.clear();
    // The save refreshed the caller's tab 0 once.
    EXPECT_EQ(fake->tabs, (QList<int>{0}));
    // The new wash gets seq 4 after kC1's three seeded washes. Add mode defaults to Done, so its
    // stamp admin is the logged-in manager.
    EXPECT_EQ(scalar(QStringLiteral("SELECT WASH_EX_ADMIN FROM WContract_SUB WHERE CONTRACTID = ? AND WASH_SEQ = 4"),
                     {kC1})
                  .toString(),
              kManager);
    // The real contract dialog is registered again for later tests.
    registry.unload(kWashContractDialog);
    registry.registerWindow(kWashContractDialog, WindowKind::Modal, [] { return new dlgUpdateContract; });
}

// The schedule's counters over every date follow each wash as it is
// recorded, moved to another day, given the other type or status and
// deleted: by the wash dialog, the contract dialog's delete of a wash, a
// contract deleted with its washes, and rows other programs write.
TEST_P(WashWindows, ScheduleCountersFollowEveryWashWritten)
{
    // The schedule's own right, then the washes'; a wash done ahead of its
    // date is confirmed with the first button.
    exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, "
                        "IsPrint, IsEtcService) VALUES (?, 'B0001', '1', '1', '1', '1', '1', '1', '1')"),
         {kManager});
    loginWithRights("1111111");
    auto *list = openList<frmContract_Setp4>(kWashSchedule);
    ASSERT_TRUE(list);
    // Item 0 lists every date, so far, Null and invalid dates stay in range for the All tab.
    ChooseItem(list->CbDays, 0); // every date
    // Opens the dialog, applies the edit, saves, and expects the dialog to close on success.
    const auto inDialog = [](bool add, const QString &contract, int seq, const std::function<void(dlgUpdateContract_Sub *)> &edit) {
        EXPECT_FALSE(withDialog(
            [&](dlgUpdateContract_Sub *d) {
                edit(d);
                d->BtnFunc[dlgUpdateContract_Sub::Func::Save]->click();
            },
            [&] { OpenWashDialog(kWashSchedule, add, contract, seq); }));
    };
    const auto date = [](dlgUpdateContract_Sub *d, const QDate &day) {
        static_cast<QLineEdit *>(d->txtUpdate[dlgUpdateContract_Sub::Box::Date])->setText(day.toString(Qt::ISODate));
    };
    // Steps run in order, each on the data the earlier ones left. After each step every tab's
    // counters are compared with counts worked out from the stored rows.
    const std::pair<const char *, std::function<void()>> steps[] = {
        {"as seeded", [] {}},
        {"recorded in the wash dialog", [&] {
             inDialog(true, kC2, 0, [&](dlgUpdateContract_Sub *d) {
                 // Sunday plus 5 is the Friday of this week.
                 date(d, sunday.addDays(5));
                 d->OPT_TYPE[dlgUpdateContract_Sub::Type::Inside]->click();
                 d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->click();
             });
         }},
        {"moved to Saturday", [&] { inDialog(false, kC1, 1, [&](dlgUpdateContract_Sub *d) { date(d, sunday.addDays(6)); }); }},
        {"given the other type", [&] { inDialog(false, kC1, 2, [](dlgUpdateContract_Sub *d) { d->OPT_TYPE[dlgUpdateContract_Sub::Type::Outside]->click(); }); }},
        {"done", [&] { inDialog(false, kC1, 3, [](dlgUpdateContract_Sub *d) { d->OPT_STATUS[dlgUpdateContract_Sub::Status::Done]->click(); }); }},
        {"deleted in the contract dialog", [] {
             ASSERT_TRUE(DbOpen());
             // Deletes kC1/2 through the delete procedure; the seq is sent as text.
             EXPECT_TRUE(DbOpenProc(QStringLiteral("sD_WContract_SUB"), {kC1, QStringLiteral("2")}));
             DbClose();
         }},
        {"written by another program", [] {
             // These rows and edits bypass the dialogs: a far date, a Null date and a Feb 30 date,
             // then two of them moved to other dates.
             exec(QStringLiteral("INSERT INTO WContract_SUB (CONTRACTID, WASH_SEQ, WASH_DATE, WASH_STATUS, WASH_TYPE) "
                                 "VALUES ('W000000000001', 90, '2999-12-31', '0', '1'), "
                                 "('W000000000001', 91, NULL, '1', '0'), ('W000000000002', 92, '2023-02-30', '0', '0')"));
             exec(QStringLiteral("UPDATE WContract_SUB SET WASH_DATE = '2999-12-30', WASH_STATUS = '1' "
                                 "WHERE WASH_SEQ = 90"));
             exec(QStringLiteral("UPDATE WContract_SUB SET WASH_DATE = '2026-12-14' WHERE WASH_SEQ = 91"));
         }},
        {"a contract deleted with its washes", [] { exec(QStringLiteral("DELETE FROM WContract_MST WHERE CONTRACTID = ?"), {kC2}); }},
    };
    for (const auto &[name, write] : steps) {
        SCOPED_TRACE(name);
        write();
        boxes.clear();
        // What each tab should count, from the stored dates.
        const Recordset washes = query(QStringLiteral("SELECT WASH_DATE, WASH_TYPE, WASH_STATUS FROM WContract_SUB"));
        using Tab = frmContract_Setp4::Tab;
        // Qt numbers Monday 1 to Sunday 7, so dayOfWeek() % 7 maps Sunday to 0 to match the tab
        // offset from Sunday. For example, a Sunday date gives 7 % 7 = 0, the Sunday tab. Dates
        // that do not parse count only on the All tab.
        for (int tab = Tab::Sunday; tab <= Tab::All; ++tab) {
            int total = 0, counts[2][2] = {{0, 0}, {0, 0}};
            for (const QVariantList &w : washes.Rows()) {
                const QDate day = QDate::fromString(w[0].toString(), Qt::ISODate);
                if (tab != Tab::All && (!day.isValid() || day.dayOfWeek() % 7 != tab - Tab::Sunday))
                    continue;
                ++total;
                // counts is indexed by type, then status, matching the counter labels read below.
                ++counts[w[1].toInt()][w[2].toInt()];
            }
            list->TabControl->setCurrentIndex(tab);
            // Pressing search after the tab change makes the counters reflect the new tab.
            list->BtnSerch->click();
            using Count = frmContract_Setp3::Count;
            const QString shown = QStringList{list->lblCnt[Count::All]->text(),
                                              list->lblCnt[Count::OutsidePending]->text(),
                                              list->lblCnt[Count::OutsideDone]->text(),
                                              list->lblCnt[Count::InsidePending]->text(),
                                              list->lblCnt[Count::InsideDone]->text()}
                                      .join(u' ');
            EXPECT_EQ(shown, QStringLiteral("%1 %2 %3 %4 %5")
                                 .arg(total)
                                 .arg(counts[0][0])
                                 .arg(counts[0][1])
                                 .arg(counts[1][0])
                                 .arg(counts[1][1]))
                << "tab " << tab;
        }
    }
    // The kept counts must still match the stored washes, and no step may have raised a box.
    EXPECT_TRUE(onDb([](DbSession &s) { EXPECT_EQ(CheckWashCounts(s), 0); }));
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_P(WashWindows, TheCalendarWritesIsoDates)
{
    withDialog(
        [](dlgUpdateContract_Sub *d) {
            // The date button shows the month view. Its Today button writes today's ISO date and
            // hides the view again.
            d->BtnRentDt[dlgUpdateContract_Sub::DateButton::WashDate]->click();
            ASSERT_TRUE(d->PlMonthView->isVisible());
            d->btnMonthView[dlgUpdateContract_Sub::CalendarButton::Today]->click(); // 오늘로
            EXPECT_EQ(boxText(d->txtUpdate[dlgUpdateContract_Sub::Box::Date]),
                      QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            EXPECT_FALSE(d->PlMonthView->isVisible());
            d->BtnRentDt[dlgUpdateContract_Sub::DateButton::WashDate]->click();
            // Clicking a calendar day writes it as yyyy-MM-dd and moves the focus to the memo box.
            emit d->MonthView->clicked(QDate(2027, 3, 5));
            EXPECT_EQ(boxText(d->txtUpdate[dlgUpdateContract_Sub::Box::Date]), u8("2027-03-05"));
            EXPECT_EQ(QApplication::focusWidget(), d->txtUpdate[dlgUpdateContract_Sub::Box::Memo]);
        },
        [] { OpenWashDialog(kWashList, false, kC1, 1); });
}

TEST_P(WashWindows, ThePanelsWasherListsStaffAtWorkAndFiltersByPaddedId)
{
    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    list->BtnSerchSub->click();
    auto *panel = qobject_cast<dlgContract_Sub_Serch *>(WindowRegistry::instance().find(kWashSearchPanel));
    ASSERT_TRUE(panel);
    // The panel's Tag names the list it serves.
    EXPECT_EQ(panel->Tag(), kWashList);
    QComboBox *washer = panel->cbSerchCd[dlgContract_Sub_Serch::Combo::Washer];
    QStringList names;
    for (int i = 0; i < washer->count(); ++i)
        names << washer->itemText(i);
    // The first item is a header, followed by one item per staff member.
    EXPECT_EQ(names, (QStringList{u8("     -  세 차 자  - "), u8("김관리"), u8("이세차")}));
    ChooseItem(washer, 2);
    list->TabControl->setCurrentIndex(frmContract_Setp3::Tab::All);
    panel->BtnFunc[SearchPanel::Func::Search]->click(); // 검색(F5)
    EXPECT_EQ(list->QueryArguments()[WashArg::Washer].toString(), kWasher);
    // Choosing the washer on the All tab lists only kC2/1, the wash that washer marked done.
    EXPECT_EQ(column(list->fpSpread, frmContract_Setp3::Col::Contract), (QStringList{kC2}));
    // Reset: no criteria.
    QTest::keyClick(panel, Qt::Key_F2);
    EXPECT_TRUE(list->QueryArguments()[WashArg::Washer].isNull());
    // The list's unload takes the panel with it.
    list->BtnFunc[ListButton::Close]->click();
    FlushDeletes();
    // Closing the list unloads the panel with it.
    EXPECT_FALSE(IsFormLoaded(kWashSearchPanel));
}

TEST_P(WashWindows, SmsAndMailAreLiveAndTheMailColumnHoldsTheAddress)
{
    auto *list = openList<frmContract_Setp3>(kWashList);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->BtnFunc[frmContract_Setp3::Button::Sms]->isEnabled());
    EXPECT_TRUE(list->BtnFunc[frmContract_Setp3::Button::Mail]->isEnabled());
    // The mail column is the last one, so MaxCols equals its index.
    ASSERT_EQ(list->fpSpread->MaxCols(), frmContract_Setp3::Col::Mail);
    EXPECT_EQ(list->fpSpread->Text(frmContract_Setp3::Col::Mail, 1), u8("kim@example.com"));
    // 세차처리 on a row without a contract says so.
    list->fpSpread->SetText(frmContract_Setp3::Col::Contract, 1, QString());
    list->fpSpread->SetActiveRow(1);
    list->BtnFunc[ListButton::Edit]->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("세차처리 : 세차처리를 하실 대상을 선택하여 주십시오."));
    boxes.clear();
}

// The suite runs once per engine returned by TestEngines().
INSTANTIATE_TEST_SUITE_P(Engines, WashWindows, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace

#include "test_windows.moc"
