#include "DbSchema.h"
#include "Demo.h"
#include "ExcelExport.h"
#include "LaunchRecorder.h"
#include "ListScreen.h"
#include "PickerDialog.h"
#include "SpreadGrid.h"
#include "ProgramTest.h"
#include "Staff.h"
#include "WindowTest.h"
#include "dlgUpdateContract.h"
#include "frmNotice.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

extern const char *const kDirectorySchema;

namespace {

// The demo business, found by the login window's start-up in a directory
// catalog under the workstation's registration number.
class KeyboardRoad : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        ASSERT_TRUE(OpenRun([](DbSession &s) { SeedDemoBusiness(s); }));
        DbCloseAll();
        const DbTarget business = db->target();
        directory = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("dir"));
        directory->run([&](DbSession &s) {
            ApplySchemaText(s, QString::fromUtf8(kDirectorySchema));
            s.exec(QStringLiteral("INSERT INTO Customer (OwnRegNo, DB_HOST, DB_NAME, DB_PORT, DB_USER) "
                                  "VALUES ('1234567890', ?, ?, ?, ?)"),
                   {business.host, business.catalog, business.port, business.user});
        });
        ws.writeInstallIni(QStringLiteral("Directory"), directory->target());
    }
    void TearDown() override
    {
        LoginTest::TearDown();
        directory.reset();
    }

    std::unique_ptr<ScratchDb> directory;
};

QWidget *focused()
{
    return QApplication::focusWidget();
}

// A key where the focus is, as the keyboard delivers it.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = focused() ? focused() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, modifiers);
}

// Types where the focus is: Latin letters and digits as keys, Hangul as the
// input method commits it, one syllable at a time.
void type(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        if (ch.unicode() < 0x80) {
            QTest::keyClicks(target, QString(ch));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(target, &commit);
        }
    }
}

QString boxTexts(const MsgBoxRecorder &boxes)
{
    QStringList out;
    for (const MsgBoxCall &b : boxes.calls())
        out << b.title + QStringLiteral(": ") + b.text;
    return out.join(QLatin1Char('\n'));
}

// The login window by keys: the id, Enter, the password, Enter.
TEST_P(KeyboardRoad, FromTheLoginToASavedContractForANewCustomer)
{
    session.form = std::make_unique<FrmLogin>();
    FrmLogin *form = session.form.get();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The start-up (run on the first activation) puts the focus in the id box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == form->txtLoginID; }));
    type(kDemoManagerLogin);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), form->txtLoginPasswd);
    type(kDemoManagerPassword);
    key(Qt::Key_Return);
    // Only the reminder of the demo's unconfirmed schedule entries.
    ASSERT_EQ(boxes.count(), 1u) << boxTexts(boxes).toStdString();
    EXPECT_EQ(boxes.last().title, QStringLiteral("업무일정 알림!!!"));
    boxes.clear();
    ASSERT_EQ(LoggedInFlag, -1);
    MDIForm1 *main = MDIForm1::instance(false);
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));

    // 계약관리 from its menu: Alt+C, the second entry, Enter.
    key(Qt::Key_C, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    if (!menu->activeAction())
        key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("계약관리"));
    key(Qt::Key_Return);
    auto *list = qobject_cast<ListScreen *>(WindowRegistry::instance().find(QStringLiteral("frmContract_Setp2")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && list->isAncestorOf(focused()); }))
        << (focused() ? focused()->objectName().toStdString() : std::string("no focus"));
    EXPECT_EQ(boxes.count(), 0u) << boxTexts(boxes).toStdString();
    // 등록(F2): the new contract, typed field by field.
    const bool stayed = WhileDialogShown<dlgUpdateContract>(
        QStringLiteral("dlgUpdateContract"),
        [&](dlgUpdateContract *d) {
            const auto at = [d](int i) { return focused() == d->txtUpdate[size_t(i)]; };
            ASSERT_TRUE(at(dlgUpdateContract::Box::Number));
            key(Qt::Key_Tab); // the contract date, today
            key(Qt::Key_Tab); // the join route, left empty
            key(Qt::Key_Tab);
            ASSERT_TRUE(at(dlgUpdateContract::Box::Start));
            type(QStringLiteral("20261214"));
            key(Qt::Key_Return);
            ASSERT_TRUE(at(dlgUpdateContract::Box::End));
            type(QStringLiteral("20271213"));
            key(Qt::Key_Return);
            ASSERT_TRUE(at(dlgUpdateContract::Box::CustomerName));
            type(QStringLiteral("한결세차고객"));
            key(Qt::Key_Tab); // Enter would pick a known customer
            ASSERT_TRUE(at(dlgUpdateContract::Box::Mobile));
            type(QStringLiteral("01077778888"));
            key(Qt::Key_Return);
            ASSERT_TRUE(at(dlgUpdateContract::Box::CarClass));
            // Enter opens the car-model picker: Enter searches, F2 takes the first row.
            const bool pickerStayed = WhileDialogShown<PickerDialog>(
                QStringLiteral("dlgSerchCAR"),
                [](PickerDialog *p) {
                    key(Qt::Key_Return);
                    ASSERT_GT(p->fpSpread->MaxRows(), 0);
                    key(Qt::Key_F2);
                },
                [] { key(Qt::Key_Return); });
            EXPECT_FALSE(pickerStayed);
            // Back from the picker: the program itself activates the dialog
            // again (offscreen has no window manager).
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            ASSERT_TRUE(at(dlgUpdateContract::Box::Plate));
            type(QStringLiteral("12가3456"));
            // On to the location, whose Enter leads to the outside cycle.
            for (int n = 0; n < 8 && !at(dlgUpdateContract::Box::Location); ++n)
                key(Qt::Key_Tab);
            ASSERT_TRUE(at(dlgUpdateContract::Box::Location));
            key(Qt::Key_Return);
            ASSERT_EQ(focused(), d->CbWash[dlgUpdateContract::Wash::Outside]);
            EXPECT_FALSE(d->CbWash[dlgUpdateContract::Wash::Outside]->currentText().isEmpty()) << "the model's cycle";
            // Its weekday: Tab to the first outside day, Space ticks it.
            for (int n = 0; n < 40 && focused() != d->Outchk[dlgUpdateContract::Weekday::Monday]; ++n)
                key(Qt::Key_Tab);
            ASSERT_EQ(focused(), d->Outchk[dlgUpdateContract::Weekday::Monday]);
            key(Qt::Key_Space);
            EXPECT_TRUE(d->Outchk[dlgUpdateContract::Weekday::Monday]->isChecked());
            key(Qt::Key_F2);
        },
        [] { key(Qt::Key_F2); });
    EXPECT_FALSE(stayed) << boxTexts(boxes).toStdString();
    ASSERT_EQ(boxes.count(), 1u) << boxTexts(boxes).toStdString();
    EXPECT_EQ(boxes.last().title, QStringLiteral("계약 등록완료"));
    boxes.clear();
    // The list that opened the dialog has the keyboard again: its menu opens by Alt+C.
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && list->isAncestorOf(focused()); }))
        << (focused() ? focused()->objectName().toStdString() : std::string("no focus"));
    EXPECT_EQ(QApplication::activeWindow(), main);
    key(Qt::Key_C, Qt::AltModifier);
    EXPECT_NE(qobject_cast<QMenu *>(QApplication::activePopupWidget()), nullptr);
    key(Qt::Key_Escape);
    ASSERT_TRUE(OpenRun([](DbSession &s) {
        const Recordset r = s.query(QStringLiteral(
            "SELECT C.CUSTNM, C.HTELNO, W.CON_S_DATE, W.CON_E_DATE, W.CAR_NO FROM WContract_MST W "
            "JOIN Customer C ON C.CUSTID = W.CUSTID WHERE C.CUSTNM = ?"),
                                    {QStringLiteral("한결세차고객")});
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(r.Text(1), QStringLiteral("010-7777-8888"));
        EXPECT_EQ(r.Text(2), QStringLiteral("2026-12-14"));
        EXPECT_EQ(r.Text(3), QStringLiteral("2027-12-13"));
        EXPECT_EQ(r.Text(4), QStringLiteral("12가3456"));
    }));
}

// A window the user may not read: the rights box, then the window is gone,
// whether it is a list or the month schedule.
TEST_P(KeyboardRoad, AWindowTheUserMayNotReadIsNeverLeftOnScreen)
{
    // The collections clerk of the demo holds no right on the contracts or the schedule.
    logIn(QStringLiteral("junho"), QStringLiteral("junho2024"));
    for (const char *name : {"frmMonthDays", "frmContract_Setp2"}) {
        SCOPED_TRACE(name);
        const QString window = QString::fromLatin1(name);
        QPointer<QWidget> w = ShowOrRaiseWindow(window);
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count() > 0; }));
        ASSERT_EQ(boxes.count(), 1u) << boxTexts(boxes).toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("[조회권한]"))) << boxes.last().text.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !IsFormLoaded(window); }));
        FlushDeletes();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(BusyFlag, 0);
        boxes.clear();
    }
}

TEST_P(KeyboardRoad, ARefusedListLeavesTheTabActiveBeforeIt)
{
    struct Case {
        const char *user;
        const char *password;
        const char *open;    // a list the user may read
        const char *refused; // one the user may not
    };
    const Case cases[] = {
        {"sujin", "sujin2024", "frmContract_Setp3", "frmContract_Setp4"}, // 세차관리, then 세차일정
        {"junho", "junho2024", "frmCustomer", "frmContract_Setp2"},       // 고객관리, then 계약관리
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.refused);
        logIn(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        auto *area = MDIForm1::instance(false)->findChild<QMdiArea *>();
        ASSERT_NE(area, nullptr);
        QWidget *readable = ShowOrRaiseWindow(QString::fromLatin1(c.open));
        ASSERT_NE(readable, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() && area->activeSubWindow()->widget() == readable; }));
        ASSERT_EQ(boxes.count(), 0u) << boxTexts(boxes).toStdString();

        QStringList warnings;
        {
            const QtWarningCatcher catcher;
            ShowOrRaiseWindow(QString::fromLatin1(c.refused));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !IsFormLoaded(QString::fromLatin1(c.refused)); }));
            FlushDeletes();
            warnings = catcher.caught();
        }
        ASSERT_EQ(boxes.count(), 1u) << boxTexts(boxes).toStdString();
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("[조회권한]")));
        ASSERT_NE(area->activeSubWindow(), nullptr);
        EXPECT_EQ(area->activeSubWindow()->widget(), readable);
        EXPECT_EQ(warnings.join(QLatin1Char('\n')).toStdString(), ""); // the refused list gives none
        boxes.clear();
        logOut();
    }
}

// 엑셀(F6) on 계약관리, [예] and a folder: the saved workbook opens in the
// desktop's program for .xlsx and its place stays in the status bar; with no
// such program a box says so and names the place.
TEST_P(KeyboardRoad, TheExcelButtonOpensTheSavedWorkbook)
{
    logIn(kDemoManagerLogin, kDemoManagerPassword);
    MDIForm1 *main = MDIForm1::instance(false);
    ASSERT_NE(main, nullptr);
    auto *list = qobject_cast<ListScreen *>(ShowOrRaiseWindow(QStringLiteral("frmContract_Setp2")));
    ASSERT_NE(list, nullptr);
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->fpSpread->MaxRows() > 0; }));
    ASSERT_EQ(boxes.count(), 0u) << boxTexts(boxes).toStdString();
    for (const bool program : {true, false}) {
        SCOPED_TRACE(program ? "a program for .xlsx" : "no program for .xlsx");
        QTemporaryDir out;
        LaunchRecorder launcher;
        launcher.result = program;
        const QStringList saved =
            SaveWithExcelButton(launcher, boxes, out.path(), [list] { QTest::keyClick(list->fpSpread, Qt::Key_F6); });
        ASSERT_EQ(saved.size(), 1);
        const QString where = QDir::toNativeSeparators(saved[0]);
        EXPECT_EQ(launcher.opened, saved);
        const auto *pane = main->statusBar()->findChild<QLabel *>(kExportSavedPane);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->isVisible());
        EXPECT_EQ(pane->toolTip(), where);
        EXPECT_TRUE(pane->text().startsWith(QStringLiteral("엑셀파일을 저장하였습니다. "))) << pane->text().toStdString();
        EXPECT_TRUE(pane->text().endsWith(QDir::separator() + QFileInfo(saved[0]).fileName()))
            << pane->text().toStdString();
        // The way's question, then only when nothing opened the file its box.
        ASSERT_EQ(boxes.count(), program ? 1u : 2u) << boxTexts(boxes).toStdString();
        EXPECT_EQ(boxes.calls().front().buttons, MsgButtons::YesNoCancel);
        if (!program) {
            EXPECT_EQ(boxes.last().title, QStringLiteral("파일받기"));
            EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
            EXPECT_EQ(boxes.last().text, QStringLiteral("엑셀파일을 저장하였습니다.\r\n\r\n") + where
                                             + QStringLiteral("\r\n\r\n.xlsx 파일을 여는 프로그램이 없어 파일을 "
                                                              "열지 못했습니다."));
        }
        boxes.clear();
    }
}

// Where a widget lies in the main window's coordinates.
QRect inMain(const QWidget *w, const QWidget *main)
{
    return QRect(w->mapTo(main, QPoint(0, 0)), w->size());
}

// At the main window's smallest size every menu shows on the menu bar, in
// every theme, and every window of the work area shows its buttons and boxes
// inside it; frozen grid columns leave the others half of the grid.
TEST_P(KeyboardRoad, AtTheSmallestSizeEveryMenuButtonAndColumnIsReachable)
{
    logIn(kDemoManagerLogin, kDemoManagerPassword);
    MDIForm1 *main = MDIForm1::instance(false);
    ASSERT_NE(main, nullptr);
    main->resize(1200, 800);
    QApplication::processEvents();
    ASSERT_EQ(main->size(), QSize(1200, 800));
    for (const int theme : {131, 130, 132, 133, 143, 300, 301, 302}) {
        main->OnCommand(theme);
        QApplication::processEvents();
        QMenuBar *bar = main->menuBar();
        for (QAction *menu : bar->actions()) {
            const QRect at = bar->actionGeometry(menu);
            EXPECT_TRUE(!at.isEmpty() && bar->rect().contains(at)) << theme << " " << menu->text().toStdString();
        }
        for (const QToolButton *more : bar->findChildren<QToolButton *>())
            EXPECT_FALSE(more->isVisible()) << theme << ": menus behind " << more->objectName().toStdString();
    }
    const QRect area = inMain(main->centralWidget(), main);
    for (const QString &name : WindowRegistry::instance().registeredNames()) {
        if (IsFormLoaded(name))
            continue; // the task panel and the dashboard
        QWidget *w = WindowRegistry::instance().load(name);
        if (!w || !qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
            WindowRegistry::instance().unload(name);
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        ShowOrRaiseWindow(name);
        QApplication::processEvents();
        for (const QWidget *control : w->findChildren<QWidget *>()) {
            if (!control->isVisible()
                || !(qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QComboBox *>(control)
                     || qobject_cast<const QLineEdit *>(control))
                || qobject_cast<const QAbstractItemView *>(control->parentWidget()))
                continue;
            if (control->parentWidget() && control->parentWidget()->inherits("QAbstractSpinBox"))
                continue;
            EXPECT_TRUE(area.contains(inMain(control, main)))
                << control->objectName().toStdString() << " "
                << (qobject_cast<const QAbstractButton *>(control)
                        ? qobject_cast<const QAbstractButton *>(control)->text().toStdString()
                        : std::string(control->metaObject()->className()))
                << " at " << inMain(control, main).x() << "," << inMain(control, main).y() << " "
                << control->width() << "x" << control->height();
        }
        for (const SpreadGrid *grid : w->findChildren<SpreadGrid *>()) {
            if (grid->isVisible() && grid->frozenView() && grid->frozenView()->isVisible()) {
                EXPECT_LE(grid->frozenView()->width(), grid->viewport()->width() / 2);
            }
        }
        WindowRegistry::instance().unload(name);
        FlushDeletes();
    }
    boxes.clear();
}

// 고객지원 → 공지사항 by keys: the notice window takes the keyboard (with no
// window manager nothing else gives it), also when chosen again while open
// behind the main window; Esc closes it, and the control left in the main
// window has the keyboard again.
TEST_P(KeyboardRoad, TheNoticeWindowTakesTheKeyboardAndEscGivesItBack)
{
    logIn(kDemoManagerLogin, kDemoManagerPassword);
    MDIForm1 *main = MDIForm1::instance(false);
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() && main->isAncestorOf(focused()); }));
    const QPointer<QWidget> before = focused();
    const auto chooseNotices = [&] {
        key(Qt::Key_S, Qt::AltModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->title(), QStringLiteral("고객지원(&S)"));
        for (int n = 0; n < 8 && !(menu->activeAction() && menu->activeAction()->text() == QStringLiteral("공지사항"));
             ++n)
            key(Qt::Key_Down);
        ASSERT_NE(menu->activeAction(), nullptr);
        ASSERT_EQ(menu->activeAction()->text(), QStringLiteral("공지사항"));
        key(Qt::Key_Return);
    };
    const auto hasTheKeyboard = [&](const QWidget *w) {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == w && focused() && w->isAncestorOf(focused()); });
    };

    chooseNotices();
    const QPointer<QWidget> notice = WindowRegistry::instance().find(kNoticeWindow);
    ASSERT_FALSE(notice.isNull());
    ASSERT_TRUE(hasTheKeyboard(notice)) << (focused() ? focused()->objectName().toStdString() : std::string("no focus"));
    // No notices: the list has it.
    EXPECT_EQ(focused(), static_cast<frmNotice *>(notice.data())->fpSpread);

    // Back in the main window (a click), then chosen again: the same window.
    main->activateWindow();
    ASSERT_TRUE(hasTheKeyboard(main));
    chooseNotices();
    EXPECT_EQ(WindowRegistry::instance().find(kNoticeWindow), notice.data());
    ASSERT_TRUE(hasTheKeyboard(notice)) << (focused() ? focused()->objectName().toStdString() : std::string("no focus"));
    EXPECT_EQ(boxes.count(), 0u) << boxTexts(boxes).toStdString();

    key(Qt::Key_Escape);
    FlushDeletes();
    EXPECT_TRUE(notice.isNull());
    EXPECT_FALSE(IsFormLoaded(kNoticeWindow));
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == before; }))
        << (focused() ? focused()->objectName().toStdString() : std::string("no focus"));
    EXPECT_EQ(boxes.count(), 0u) << boxTexts(boxes).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyboardRoad, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
