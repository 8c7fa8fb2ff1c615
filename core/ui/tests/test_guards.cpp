#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "MsgBox.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

TEST(MsgBoxText, UserDataStaysLiteral)
{
    // The real box, not the recorder: what it would show.
    SetMsgBoxHandler({});
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shown = box->text();
        box->done(QMessageBox::Ok);
    });
    MsgBox(QStringLiteral("차량명칭 Test<b>x\r\n를 삭제하시겠습니까?"), MsgIcon::Question, MsgButtons::OK);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, QStringLiteral("차량명칭 Test<b>x\n를 삭제하시겠습니까?"));
}

// With no window manager (offscreen), nothing but the program activates a
// window: when a dialog or box closes, the window that opened it gets the
// focus back, on the control the user left there.
TEST(FocusReturn, TheOpenerGetsTheFocusBackOnTheControlLeft)
{
    SetMsgBoxHandler({}); // real boxes, answered by timers
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *left = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(first);
    layout->addWidget(left);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    left->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), left);

    // Runs a modal dialog with one box of its own; `inside` works it while open.
    const auto runDialog = [&](const std::function<void(QDialog *, QLineEdit *)> &inside) {
        QDialog dialog(&window);
        auto *field = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(field);
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            field->setFocus();
            inside(&dialog, field);
            if (dialog.isVisible())
                dialog.accept();
        });
        dialog.exec();
    };
    const auto answerBox = [] {
        QTimer::singleShot(0, [] {
            // Answered once it is on the screen, as a user answers it.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(box));
                box->done(QMessageBox::Ok);
            }
        });
    };
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"a dialog closes", [&] { runDialog([](QDialog *, QLineEdit *) {}); }},
        {"a box closes", [&] { answerBox(); MsgBox(QStringLiteral("완료")); }},
        {"a saved dialog hides, then its box closes",
         [&] {
             runDialog([&](QDialog *dialog, QLineEdit *) {
                 dialog->hide();
                 answerBox();
                 MsgBox(QStringLiteral("저장완료"));
             });
         }},
    };
    for (const auto &[name, run] : cases) {
        SCOPED_TRACE(name);
        run();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == left; }))
            << "focus on " << (QApplication::focusWidget() ? "another control" : "no window");
        EXPECT_EQ(QApplication::activeWindow(), &window);
    }
}

// Two panels hidden and shown again may name each other as opener; hiding a
// window opened from one of them must not walk that circle for ever.
TEST(FocusReturn, OpenersNamingEachOtherEndTheWalk)
{
    QWidget base;
    QWidget a;
    QWidget b;
    QWidget third;
    const auto showActive = [](QWidget *w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    };
    showActive(&base);
    showActive(&a);
    showActive(&b); // b opened from a
    a.hide();
    showActive(&a); // a opened again from b
    showActive(&third); // opened from a
    a.hide();
    b.hide();
    third.hide(); // returns here
    EXPECT_FALSE(third.isVisible());
    EXPECT_TRUE(base.isVisible());
}

TEST(TopLevelGuard, AnEscapedDatabaseErrorShowsTheBoxAndTheProgramGoesOn)
{
    MsgBoxRecorder boxes;
    BusyFlag = -1;
    QTimer::singleShot(0, [] { throw DbException(DbErr::ItemNotFound, QStringLiteral("Item cannot be found.")); });
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_EQ(boxes.last().text, QStringLiteral("☞ : Item cannot be found."));
    EXPECT_EQ(BusyFlag, 0);
}

TEST(ActionGuardTest, AnActionDoesNotRunInsideAnotherOfItsWindow)
{
    QWidget window;
    QWidget other;
    auto *button = new QPushButton(&window);
    int runs = 0;
    int nestedRuns = 0;
    QObject::connect(button, &QPushButton::clicked, &window, Guarded(&window, [&] {
                         ++runs;
                         // A click delivered while this one runs (a nested loop).
                         const int before = runs;
                         button->click();
                         nestedRuns += runs - before;
                         // Another window's action still runs.
                         const ActionGuard otherGuard(&other);
                         EXPECT_TRUE(otherGuard);
                     }));
    button->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(nestedRuns, 0);
    EXPECT_FALSE(ActionGuard::running(&window));
    button->click();
    EXPECT_EQ(runs, 2);

    // An action that deletes its own window ends cleanly.
    auto doomed = std::make_unique<QWidget>();
    {
        const ActionGuard guard(doomed.get());
        EXPECT_TRUE(guard);
        doomed.reset();
    }
}

TEST(ActionGuardTest, ADatabaseFailureEndsAtTheActionWithOneBoxAndTheWindowGoesOn)
{
    MsgBoxRecorder boxes;
    QWidget window;
    window.show();
    auto *button = new QPushButton(&window);
    int runs = 0;
    QObject::connect(button, &QPushButton::clicked, &window, Guarded(&window, [&] {
                         ++runs;
                         BusyFlag = -1;
                         throw DbException(DbErr::ItemNotFound, QStringLiteral("Item cannot be found."));
                     }));
    // click() emits at once, not through the application's notify: only the
    // action itself can catch the failure before it reaches this test.
    button->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_EQ(boxes.last().text, QStringLiteral("☞ : Item cannot be found."));
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(ActionGuard::running(&window));
    button->click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(boxes.count(), 2u);
}

} // namespace
