/*
 * Drives the office windows through their public handlers and controls against a test business
 * database, once per engine. It covers the board category list and its dialog, the holiday dialog,
 * the schedule entry dialog's keys, calendar and dates, the bound on monthly repeats, and the
 * month print into the spreadsheet template. The boxes object records each message box and gives
 * the preset answer. NoLaunch stands in for the spreadsheet program and keeps the path it was
 * asked to open. Category dialogs are driven from timers set before the click that shows them, so
 * the test acts while the list's click is still waiting on the dialog.
 */
#include "ExcelExport.h"
#include "Format.h"
#include "Paths.h"
#include "ScheduleArgs.h"
#include "SchedulePrint.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "WindowTest.h"
#include "XlsxReadBack.h"
#include "XlsxWriter.h"
#include "dlgHoliday.h"
#include "dlgUpdateBoardCd.h"
#include "dlgUpdateMonth.h"
#include "frmBoardCode.h"
#include "frmMonthDays.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {
// Rows are 1-based, so the texts come back top to bottom from row 1 to MaxRows.
QStringList column(const SpreadGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r <= grid->MaxRows(); ++r)
        texts << grid->Text(col, r);
    return texts;
}

// Runs drive on the category dialog once the list has shown it modally (the
// list may let the event loop run first, so it may come a little later).
void onCategoryDialog(std::function<void(dlgUpdateBoardCd *)> drive, int triesLeft = 200)
{
    // The first try runs at 0 ms and every retry after it waits 10 ms, so a dialog has about two
    // seconds to appear. Each retry is a new timer, not a deeper call stack.
    QTimer::singleShot(triesLeft == 200 ? 0 : 10, [drive, triesLeft] {
        auto *d = qobject_cast<dlgUpdateBoardCd *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            if (triesLeft > 0) {
                onCategoryDialog(drive, triesLeft - 1);
                return;
            }
            // On giving up, whatever modal window is shown is closed, so the waiting click returns
            // instead of hanging the test.
            ADD_FAILURE() << "the category dialog is not shown";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        drive(d);
        // A dialog that drive left open is closed here so the list's click can return.
        if (d->isVisible())
            d->close();
    });
}

struct NoLaunch : SpreadsheetLauncher {
    bool open(const QString &f) override
    {
        // Returning true lets the caller proceed as if the program opened. The path stays in
        // opened for the test to read back.
        opened = f;
        return true;
    }
    QString opened;
};

class OfficeTools : public BusinessDbTest {
protected:
    void TearDown() override
    {
        // Windows are unloaded and the launcher reset before the base teardown. Otherwise a later
        // test would keep a pointer to a NoLaunch destroyed with this fixture.
        WindowRegistry::instance().unloadAll();
        SetSpreadsheetLauncher(nullptr);
        BusinessDbTest::TearDown();
    }

    frmBoardCode *categories()
    {
        auto *w = qobject_cast<frmBoardCode *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmBoardCode")));
        EXPECT_TRUE(w);
        return w;
    }

    // Adds a category through the list's new button, answering the boxes given.
    void addCategory(frmBoardCode *w, const QString &name, bool expectOpenAfter = false)
    {
        onCategoryDialog([name, expectOpenAfter](dlgUpdateBoardCd *d) {
            EXPECT_TRUE(d->pboolAdd);
            d->txtUpdate[dlgUpdateBoardCd::Box::Category]->setText(name);
            d->BtnFunc_Click(dlgUpdateBoardCd::Func::Save);
            // expectOpenAfter is true when a No answer to the duplicate question should leave the
            // dialog open.
            EXPECT_EQ(d->isVisible(), expectOpenAfter);
        });
        w->BtnFunc_Click(ListButton::New);
    }
};

TEST_P(OfficeTools, CategoriesAddedWithDuplicateQuestionEditedDeletedAndExported)
{
    frmBoardCode *w = categories();
    ASSERT_TRUE(w);
    w->BtnSerch_Click();
    EXPECT_EQ(w->fpSpread->MaxRows(), 0);

    onCategoryDialog([](dlgUpdateBoardCd *d) {
        EXPECT_EQ(d->txtUpdate[dlgUpdateBoardCd::Box::Board]->text(), u8("일반 공지사항"));
        EXPECT_EQ(d->boardCode(), QStringLiteral("B0000001"));
    });
    w->BtnFunc_Click(ListButton::New);

    addCategory(w, u8("인사 '공지' <b>%"));
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("정상적으로 카테고리를 등록 하였습니다."));
    EXPECT_EQ(boxes.last().title, u8("카테고리 등록완료"));
    ASSERT_EQ(w->fpSpread->MaxRows(), 1);
    EXPECT_EQ(w->fpSpread->Text(frmBoardCode::Col::Board, 1), u8("본사 공지사항"));
    EXPECT_EQ(w->fpSpread->Text(frmBoardCode::Col::Category, 1), u8("인사 '공지' <b>%"));

    // The same name in the same board asks; No keeps the dialog open and saves nothing.
    boxes.clear();
    boxes.answer(MsgAnswer::No);
    addCategory(w, u8("인사 '공지' <b>%"), true);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("중복명칭 확인!!!"));
    w->BtnSerch_Click();
    EXPECT_EQ(w->fpSpread->MaxRows(), 1);
    boxes.clear();
    boxes.answer(MsgAnswer::Yes);
    addCategory(w, u8("인사 '공지' <b>%"));
    EXPECT_EQ(boxes.count(), 2u);
    EXPECT_EQ(w->fpSpread->MaxRows(), 2);

    // Another board has its own names: no question there.
    w->TabControl->setCurrentIndex(2);
    boxes.clear();
    addCategory(w, u8("인사 '공지' <b>%"));
    EXPECT_EQ(boxes.count(), 1u);
    EXPECT_EQ(w->fpSpread->MaxRows(), 1);
    EXPECT_EQ(w->fpSpread->Text(frmBoardCode::Col::Board, 1), u8("일반 게시판"));

    // An edit that keeps its name is no duplicate of itself; the list comes back on the row.
    w->TabControl->setCurrentIndex(0);
    w->BtnSerch_Click();
    ASSERT_EQ(w->fpSpread->MaxRows(), 2);
    w->fpSpread->SetActiveRow(2);
    boxes.clear();
    onCategoryDialog([](dlgUpdateBoardCd *d) {
        EXPECT_FALSE(d->pboolAdd);
        EXPECT_EQ(d->txtUpdate[dlgUpdateBoardCd::Box::Board]->text(), u8("본사 공지사항"));
        d->txtUpdate[dlgUpdateBoardCd::Box::Category]->setText(u8("영업지침"));
        d->BtnFunc_Click(dlgUpdateBoardCd::Func::Save);
        EXPECT_FALSE(d->isVisible());
    });
    w->BtnFunc_Click(ListButton::Edit);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("정상적으로 카테고리를 수정 하였습니다."));
    EXPECT_EQ(column(w->fpSpread, frmBoardCode::Col::Category), QStringList({u8("영업지침"), u8("인사 '공지' <b>%")}));
    // The renamed category now sorts first, yet the active row is still 2. The list returns to the
    // row number, not to the category.
    EXPECT_EQ(w->fpSpread->ActiveRow(), 2);

    // A search text is a pattern as typed: without wildcards only the exact name.
    w->txtSerch->setText(u8("영업"));
    // A search without wildcards is an exact LIKE match, so "영업" finds nothing until % is added.
    w->BtnSerch_Click();
    EXPECT_EQ(w->fpSpread->MaxRows(), 0);
    w->txtSerch->setText(u8("영업%"));
    w->BtnSerch_Click();
    EXPECT_EQ(w->fpSpread->MaxRows(), 1);
    w->txtSerch->clear();
    w->BtnSerch_Click();

    // Delete: No still refreshes; Yes deletes with its box.
    w->fpSpread->SetActiveRow(1);
    boxes.clear();
    boxes.answer(MsgAnswer::No);
    // Answering No gives only the question box, and the list still shows both rows.
    w->BtnFunc_Click(ListButton::Delete);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("삭제확인 : 영업지침을(를) 삭제하시겠습니까.?"));
    EXPECT_EQ(w->fpSpread->MaxRows(), 2);
    boxes.clear();
    boxes.answer(MsgAnswer::Yes);
    w->fpSpread->SetActiveRow(1);
    w->BtnFunc_Click(ListButton::Delete);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, u8("삭제완료 : 정상적으로 해당 카테고리가 삭제 되었습니다."));
    EXPECT_EQ(column(w->fpSpread, frmBoardCode::Col::Category), QStringList({u8("인사 '공지' <b>%")}));

    // Excel: the copy for the spreadsheet program holds the visible columns.
    if (XlsxReadBack::unavailable().isEmpty()) {
        NoLaunch launcher;
        SetSpreadsheetLauncher(&launcher);
        boxes.clear();
        boxes.answer(MsgAnswer::No);
        w->BtnFunc_Click(ListButton::Excel);
        ASSERT_FALSE(launcher.opened.isEmpty());
        XlsxReadBack book(launcher.opened);
        ASSERT_TRUE(book.ok()) << book.error().toStdString();
        EXPECT_EQ(book.sheet().rowTexts(1), QStringList({u8("번호"), u8("구분"), u8("카테고리")}));
        EXPECT_EQ(book.sheet().rowTexts(2).value(2), u8("인사 '공지' <b>%"));
        boxes.clear();
    }
}

TEST_P(OfficeTools, CategoryThatIsGoneIsNotOpenedNorReportedDeleted)
{
    frmBoardCode *w = categories();
    ASSERT_TRUE(w);
    addCategory(w, u8("인사"));
    ASSERT_EQ(w->fpSpread->MaxRows(), 1);
    ASSERT_TRUE(DbOpen());
    // The row is removed behind the list's back, so the list still shows it while the database no
    // longer has it.
    ASSERT_TRUE(DbRun([](DbSession &s) { s.exec(QStringLiteral("DELETE FROM BBS_CATEGORY")); }));
    DbClose();
    boxes.clear();
    w->fpSpread->SetActiveRow(1);
    w->BtnFunc_Click(ListButton::Edit);
    ASSERT_EQ(boxes.count(), 1u);
    // Editing the missing row shows an error box titled with the program name and no dialog opens.
    // Deleting it with Yes gives a second box that is not the success box.
    EXPECT_EQ(boxes.last().title, kAppTitle + QStringLiteral(" - 오류!!!"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    boxes.clear();
    boxes.answer(MsgAnswer::Yes);
    w->fpSpread->SetActiveRow(1);
    w->BtnFunc_Click(ListButton::Delete);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_NE(boxes.last().title, u8("삭제완료"));
    boxes.clear();
}

TEST_P(OfficeTools, HolidayDialogInsertsRenamesAndDeletes)
{
    auto *d = qobject_cast<dlgHoliday *>(WindowRegistry::instance().load(QStringLiteral("dlgHoliday")));
    ASSERT_TRUE(d);
    d->show();
    EXPECT_EQ(d->fpSpread->MaxRows(), 0);
    const auto save = [d](const QDate &day, const QString &name) {
        d->DTPicker->setDate(day);
        d->txtUpdate->setText(name);
        d->BtnFunc_Click(dlgHoliday::Func::Save);
    };
    // The all-blank name on 2026-03-01 is not saved, which is why two rows remain. The list is
    // newest first, with weekdays 화 for 2026-05-05 and 목 for 2026-01-01.
    save(QDate(2026, 5, 5), u8("어린이날"));
    save(QDate(2026, 1, 1), u8("신정 'New' <b>"));
    save(QDate(2026, 3, 1), QStringLiteral("   "));
    ASSERT_EQ(d->fpSpread->MaxRows(), 2);
    EXPECT_EQ(column(d->fpSpread, dlgHoliday::Col::Date), QStringList({QStringLiteral("2026-05-05"), QStringLiteral("2026-01-01")}));
    EXPECT_EQ(column(d->fpSpread, dlgHoliday::Col::Weekday), QStringList({u8("화"), u8("목")}));
    EXPECT_EQ(d->fpSpread->Text(dlgHoliday::Col::Name, 2), u8("신정 'New' <b>"));

    // A row click loads it; saving again renames the same day.
    d->fpSpread_Click(1);
    EXPECT_EQ(d->DTPicker->date(), QDate(2026, 5, 5));
    EXPECT_EQ(d->txtUpdate->text(), u8("어린이날"));
    // Saving a day that exists takes saveHoliday's rename path, so the row count stays 2.
    save(QDate(2026, 5, 5), u8("어린이 날"));
    ASSERT_EQ(d->fpSpread->MaxRows(), 2);
    EXPECT_EQ(d->fpSpread->Text(dlgHoliday::Col::Name, 1), u8("어린이 날"));

    d->BtnFunc_Click(dlgHoliday::Func::New);
    EXPECT_EQ(d->DTPicker->date(), QDate::currentDate());
    EXPECT_TRUE(d->txtUpdate->text().isEmpty());

    d->fpSpread->SetActiveRow(2);
    d->BtnFunc_Click(dlgHoliday::Func::Delete);
    EXPECT_EQ(column(d->fpSpread, dlgHoliday::Col::Date), QStringList({QStringLiteral("2026-05-05")}));
    d->fpSpread->SetActiveRow(1);
    d->BtnFunc_Click(dlgHoliday::Func::Delete);
    EXPECT_EQ(d->fpSpread->MaxRows(), 0);
    d->BtnFunc_Click(dlgHoliday::Func::Delete); // an empty list deletes nothing
    EXPECT_EQ(d->fpSpread->MaxRows(), 0);
}

TEST_P(OfficeTools, EntryDialogEnterMovesAndFocusColours)
{
    auto *d = qobject_cast<dlgUpdateMonth *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateMonth")));
    ASSERT_TRUE(d);
    d->show();
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->txtSubject->setFocus();
    // The focused box and its frame both take the #ffe0c0 colour. Moving the focus removes it from
    // the box that was left.
    EXPECT_TRUE(d->txtSubject->styleSheet().contains(QStringLiteral("#ffe0c0")));
    EXPECT_TRUE(d->PLtxtBack[dlgUpdateMonth::Frame::Subject]->styleSheet().contains(QStringLiteral("#ffe0c0")));
    d->txtText[dlgUpdateMonth::Text::Content]->setPlainText(QStringLiteral("abc"));
    QTest::keyClick(d->txtSubject, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(d->txtText[dlgUpdateMonth::Text::Content]));
    EXPECT_FALSE(d->txtSubject->styleSheet().contains(QStringLiteral("#ffe0c0")));
    EXPECT_TRUE(d->PLtxtBack[dlgUpdateMonth::Frame::Content]->styleSheet().contains(QStringLiteral("#ffe0c0")));
    // Enter moves from the subject to the content and selects the content's whole text.
    EXPECT_EQ(d->txtText[dlgUpdateMonth::Text::Content]->textCursor().selectedText(), QStringLiteral("abc"));
    // Enter in the content adds a line at its end.
    QTest::keyClick(d->txtText[dlgUpdateMonth::Text::Content], Qt::Key_Return);
    EXPECT_EQ(d->txtText[dlgUpdateMonth::Text::Content]->toPlainText(), QStringLiteral("abc\n"));
    // Enter on the options walks to the save button.
    d->OptType[dlgUpdateMonth::Kind::Personal]->setFocus();
    QTest::keyClick(d->OptType[dlgUpdateMonth::Kind::Personal], Qt::Key_Return);
    // Enter on each option moves the focus one step along the chain that ends at the save button.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(d->OptAlType[dlgUpdateMonth::Ack::NotAcknowledged]));
    QTest::keyClick(d->OptAlType[dlgUpdateMonth::Ack::NotAcknowledged], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(d->BtnFunc[dlgUpdateMonth::Func::Save]));
    // Enter in the entry date opens its calendar.
    d->txtDate[dlgUpdateMonth::Date::Entry]->setFocus();
    QTest::keyClick(d->txtDate[dlgUpdateMonth::Date::Entry], Qt::Key_Return);
    EXPECT_TRUE(d->PlMonthView->isVisible());
    d->close();
}

// A new entry on screen and active, its repeat end shown.
dlgUpdateMonth *showNewEntryWithRepeat()
{
    auto *d = qobject_cast<dlgUpdateMonth *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateMonth")));
    if (!d)
        return nullptr;
    d->pboolAdd = true;
    d->show();
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    // Clicking the repeat checkbox shows the repeat end box that the calendar and date tests use.
    d->ChkLoop->click();
    return d;
}

// Each date's calendar opens beside its own box, inside the dialog, and
// covers neither the box nor its button.
TEST_P(OfficeTools, EntryDialogCalendarOpensBesideItsDate)
{
    for (int box : {dlgUpdateMonth::Date::Entry, dlgUpdateMonth::Date::RepeatEnd}) {
        SCOPED_TRACE(box);
        dlgUpdateMonth *d = showNewEntryWithRepeat();
        ASSERT_TRUE(d);
        QTest::mouseClick(d->BtnRentDt[size_t(box)], Qt::LeftButton);
        ASSERT_TRUE(d->PlMonthView->isVisible());
        const auto inDialog = [d](const QWidget *w) { return QRect(w->mapTo(d, QPoint(0, 0)), w->size()); };
        const QRect calendar = inDialog(d->PlMonthView);
        const QRect date = inDialog(d->txtDate[size_t(box)]);
        EXPECT_TRUE(d->rect().contains(calendar));
        // The calendar must sit directly below or directly above the date box, touching it with no
        // gap. It must stay inside the dialog, start left of the box's right edge, and take the
        // focus.
        EXPECT_TRUE(calendar.top() == date.bottom() + 1 || calendar.bottom() + 1 == date.top())
            << "calendar " << calendar.top() << ".." << calendar.bottom() << ", date " << date.top() << ".."
            << date.bottom();
        EXPECT_LT(calendar.left(), date.right());
        EXPECT_FALSE(calendar.intersects(date));
        EXPECT_FALSE(calendar.intersects(inDialog(d->BtnRentDt[size_t(box)])));
        EXPECT_TRUE(d->MonthView->hasFocus());
        WindowRegistry::instance().unload(QStringLiteral("dlgUpdateMonth"));
        // FlushDeletes makes the next loop load a fresh dialog instead of the one being unloaded.
        FlushDeletes();
    }
}

// Both dates are typed as in the other date boxes, the repeat end too; Enter
// then opens the calendar on the typed day.
TEST_P(OfficeTools, EntryDialogDatesTakeTypedDays)
{
    struct Case {
        const char *name;
        int box;
        const char *typed;
        Qt::Key then;
        const char *shown;
        bool refused;
    };
    // Eight digits gain dashes, and a missing zero is added ("2027-1-31" becomes "2027-01-31"). A
    // day that doesn't exist shows kInvalidDateText and puts the earlier "2026-12-15" back.
    const Case cases[] = {
        {"entry, digits, Tab", dlgUpdateMonth::Date::Entry, "20261214", Qt::Key_Tab, "2026-12-14", false},
        {"repeat end, dashes, Enter", dlgUpdateMonth::Date::RepeatEnd, "2027-1-31", Qt::Key_Return, "2027-01-31", false},
        {"repeat end, no such day", dlgUpdateMonth::Date::RepeatEnd, "2027-02-30", Qt::Key_Tab, "2026-12-15", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dlgUpdateMonth *d = showNewEntryWithRepeat();
        ASSERT_TRUE(d);
        d->txtSubject->setFocus();
        QLineEdit *date = d->txtDate[size_t(c.box)];
        date->setText(QStringLiteral("2026-12-15"));
        EXPECT_FALSE(date->isReadOnly());
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        QTest::keyClick(date, c.then);
        EXPECT_EQ(date->text(), QString::fromLatin1(c.shown));
        ASSERT_EQ(boxes.count(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(boxes.last().text, kInvalidDateText);
        }
        boxes.clear();
        if (c.then == Qt::Key_Return) {
            EXPECT_TRUE(d->PlMonthView->isVisible());
            EXPECT_EQ(d->MonthView->selectedDate(), QDate::fromString(QString::fromLatin1(c.shown), Qt::ISODate));
        }
        WindowRegistry::instance().unload(QStringLiteral("dlgUpdateMonth"));
        FlushDeletes();
    }
}

// A new monthly entry repeats one entry a month up to its end day; a series
// of more than ten years is refused with a box, by the procedure as well.
TEST_P(OfficeTools, RepeatedEntryHasABound)
{
    const auto entries = [] {
        // The count starts at -1, so a failed query cannot pass as a count of 0.
        qint64 n = -1;
        EXPECT_TRUE(DbOpen());
        EXPECT_TRUE(DbRun([&](DbSession &s) { n = s.scalar(QStringLiteral("SELECT count(*) FROM DaysMonth")).toLongLong(); }));
        DbClose();
        return n;
    };
    auto *d = qobject_cast<dlgUpdateMonth *>(WindowRegistry::instance().load(QStringLiteral("dlgUpdateMonth")));
    ASSERT_TRUE(d);
    d->pboolAdd = true;
    d->show();
    d->txtDate[dlgUpdateMonth::Date::Entry]->setText(QStringLiteral("2026-01-05"));
    d->txtSubject->setText(u8("정기 점검"));
    d->txtText[dlgUpdateMonth::Text::Content]->setPlainText(u8("매월 장비 점검"));
    d->ChkLoop->click();
    d->txtDate[dlgUpdateMonth::Date::RepeatEnd]->setText(QStringLiteral("9999-12-31"));
    // The far end is refused by the dialog with one box. The dialog stays open and nothing is
    // written.
    d->BtnFunc_Click(dlgUpdateMonth::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, kRepeatTooLongText);
    boxes.clear();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(entries(), 0);

    d->txtDate[dlgUpdateMonth::Date::RepeatEnd]->setText(QStringLiteral("2036-01-05"));
    d->BtnFunc_Click(dlgUpdateMonth::Func::Save);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("일정 등록완료"));
    boxes.clear();
    // 121 rows are 2026-01-05 plus one copy per month through 2036-01-05.
    EXPECT_EQ(entries(), 121);

    ScheduleEntry e;
    e.day = QStringLiteral("2026-01-05");
    e.time = QStringLiteral("09:00");
    e.subject = u8("정기 점검");
    e.content = u8("매월");
    e.repeated = true;
    e.endDay = QStringLiteral("9999-12-31");
    ProcArgs a = ScheduleArgs(e);
    ASSERT_TRUE(DbOpen());
    // Calling the procedure directly with the same far end also fails, with one box and no rows
    // added. The bound therefore holds without the dialog.
    EXPECT_FALSE(DbRun([&](DbSession &s) { CallProcedure(s, QStringLiteral("sI_DaysMonth"), a); }));
    DbClose();
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
    EXPECT_EQ(entries(), 121);
}

class MonthPrint : public OfficeTools {
protected:
    void SetUp() override
    {
        OfficeTools::SetUp();
        if (!XlsxReadBack::unavailable().isEmpty())
            GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
        SetSpreadsheetLauncher(&launcher);
        const QDate today = QDate::currentDate();
        ScheduleEntry e;
        e.day = QDate(today.year(), today.month(), 1).toString(Qt::ISODate);
        e.time = QStringLiteral("09:00");
        e.subject = u8("월례");
        // The CRLF in the content is expected to come out as a single line break in the printed
        // cell.
        e.content = u8("첫줄\r\n둘째줄");
        ProcArgs a = ScheduleArgs(e);
        ASSERT_TRUE(DbOpen());
        ASSERT_TRUE(DbRun([&](DbSession &s) { CallProcedure(s, QStringLiteral("sI_DaysMonth"), a); }));
        DbClose();
        window = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
        ASSERT_TRUE(window);
        // firstCell is the day cell tagged "1", which is where day 1 of the shown month is
        // printed.
        for (int i = 0; i < 42; ++i)
            if (window->dayTag(i) == QStringLiteral("1"))
                firstCell = i;
    }

    QString templatePath() const { return ProgramPath(QStringLiteral("Reports/Month.xlsx")); }
    // Each week takes five rows from row 3, and each weekday four columns from column 1. For
    // example, firstCell 10 gives row 3+5*1=8 and column 1+4*3=13.
    int firstRow() const { return 3 + 5 * (firstCell / 7); }
    int firstCol() const { return 1 + 4 * (firstCell % 7); }

    NoLaunch launcher;
    frmMonthDays *window = nullptr;
    int firstCell = -1;
};

TEST_P(MonthPrint, FillsTheOfficeTemplateKeepingItsOwnCells)
{
    // No template exists at first. The print creates it under Reports and fills a copy in Temp.
    ASSERT_FALSE(QFile::exists(templatePath()));
    window->BtnFunc_Click(frmMonthDays::Func::Print);
    ASSERT_TRUE(QFile::exists(templatePath()));
    ASSERT_FALSE(launcher.opened.isEmpty());
    EXPECT_TRUE(launcher.opened.startsWith(ProgramPath(QStringLiteral("Temp"))));
    {
        XlsxReadBack book(launcher.opened);
        ASSERT_TRUE(book.ok()) << book.error().toStdString();
        const XlsxReadSheet &sheet = book.sheet();
        EXPECT_EQ(sheet.name, QStringLiteral("TARNWELL"));
        EXPECT_EQ(sheet.cell(1, 1).value.toString(), window->PlMonth->text() + u8("  월간 일정표"));
        EXPECT_EQ(sheet.cell(2, 1).value.toString(), u8("일"));
        EXPECT_EQ(sheet.cell(firstRow(), firstCol()).value.toString(), u8("1\n▣ 월례:첫줄\n둘째줄"));
        EXPECT_EQ(sheet.cell(firstRow(), firstCol()).border, QStringLiteral("thin"));
        if (firstCell > 0) {
            // When the month doesn't start in the first cell, A3 belongs to a day before the month
            // and is left empty.
            EXPECT_TRUE(sheet.cell(3, 1).value.isNull() || sheet.cell(3, 1).value.toString().isEmpty());
        }
    }

    // The office's own template: another layout, a note of its own and a
    // second sheet; the print fills only the listed cells.
    {
        XlsxWorkbook office(templatePath());
        // XlsxSheet writes 0-based cells, while the read-back is 1-based, so (0,5) is read back as
        // cell(1,6).
        office.addSheet(QStringLiteral("안내")).writeString(0, 0, u8("사내용"));
        XlsxFormat bold;
        bold.bold = true;
        const int b = office.addFormat(bold);
        XlsxSheet &sheet = office.addSheet(QStringLiteral("TARNWELL"));
        sheet.writeString(0, 0, u8("옛 제목"), b);
        sheet.writeString(0, 5, u8("사무실 메모"));
        sheet.writeString(40, 0, u8("바닥글"));
        ASSERT_TRUE(office.close());
    }
    launcher.opened.clear();
    QTest::qWait(1100); // a new file name
    window->BtnFunc_Click(frmMonthDays::Func::Print);
    ASSERT_FALSE(launcher.opened.isEmpty());
    XlsxReadBack book(launcher.opened);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    ASSERT_EQ(book.sheets().size(), 2u);
    const XlsxReadSheet &sheet = book.sheet(1);
    // The print writes the title into the template's own cell but keeps its bold format. The memo,
    // the footer and the other sheet are left as they were.
    EXPECT_EQ(sheet.cell(1, 1).value.toString(), window->PlMonth->text() + u8("  월간 일정표"));
    EXPECT_TRUE(sheet.cell(1, 1).bold);
    EXPECT_EQ(sheet.cell(1, 6).value.toString(), u8("사무실 메모"));
    EXPECT_EQ(sheet.cell(41, 1).value.toString(), u8("바닥글"));
    EXPECT_EQ(sheet.cell(firstRow(), firstCol()).value.toString(), u8("1\n▣ 월례:첫줄\n둘째줄"));
    EXPECT_EQ(book.sheet(0).cell(1, 1).value.toString(), u8("사내용"));
}

TEST_P(MonthPrint, TemplateWithoutItsSheetIsRefused)
{
    {
        QDir().mkpath(QFileInfo(templatePath()).absolutePath());
        XlsxWorkbook office(templatePath());
        office.addSheet(QStringLiteral("Sheet1")).writeString(0, 0, QStringLiteral("x"));
        ASSERT_TRUE(office.close());
    }
    window->BtnFunc_Click(frmMonthDays::Func::Print);
    ASSERT_EQ(boxes.count(), 1u);
    // A template without the expected sheet is refused with one box. Nothing is opened and no file
    // is left in Temp.
    EXPECT_EQ(boxes.last().title, u8("출력양식 시트명 임의변경 불가!!!"));
    EXPECT_TRUE(launcher.opened.isEmpty());
    EXPECT_TRUE(QDir(ProgramPath(QStringLiteral("Temp"))).entryList(QDir::Files).isEmpty());
    boxes.clear();
}

// Both suites run once for each engine that TestEngines returns, and EngineParamName names the
// instances.
INSTANTIATE_TEST_SUITE_P(Engines, OfficeTools, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, MonthPrint, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
