/*
 * Tests the program's calendar handling against real widgets under a running Qt application,
 * driving them with QTest keys and clicks and recording message boxes with MsgBoxRecorder. Every
 * QCalendarWidget, date-box pop-ups included, must come up Korean, Sunday-first, with no week
 * numbers and with coloured weekends. ShowPanelInside must keep a panel inside its dialog.
 * CalendarPanel must open beside its box and emit picked. TypedDate must read typed dates, and
 * QDateEdit boxes must take typed input, showing a box for an impossible day. Each case builds its
 * own dialog, so no case depends on the state of another.
 */
#include "Calendar.h"
#include "CalendarPanel.h"
#include "Format.h"
#include "TestSupport.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QLocale>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

void expectKorean(QCalendarWidget *calendar)
{
    // Polished first: the locale and formats must already be in place after polishing, with no
    // call from the window.
    calendar->ensurePolished();
    EXPECT_EQ(calendar->locale().language(), QLocale::Korean);
    // Month 12 and day 7 (Sunday, since QLocale counts 1 as Monday) check the locale's actual
    // texts, not just its language code.
    EXPECT_EQ(calendar->locale().standaloneMonthName(12), QString::fromUtf8("12월"));
    EXPECT_EQ(calendar->locale().dayName(7, QLocale::ShortFormat), QString::fromUtf8("일"));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
    // Monday is checked so that red is shown to apply to Sunday alone.
    EXPECT_NE(calendar->weekdayTextFormat(Qt::Monday).foreground().color(), QColor(Qt::red));
}

// Calendars of windows and the pop-ups of date boxes alike, with no call by the window.
TEST(Calendar, EveryCalendarIsKoreanSundayFirstWithoutWeekNumbers)
{
    QDialog dialog;
    auto *own = new QCalendarWidget(&dialog);
    auto *box = new QDateEdit(&dialog);
    box->setCalendarPopup(true);
    // Shown first, so both calendars have been polished before they are checked.
    dialog.show();
    expectKorean(own);
    ASSERT_NE(box->calendarWidget(), nullptr);
    expectKorean(box->calendarWidget());
}

// wanted is the top-left corner asked for, in dialog coordinates; dialog is the dialog's size.
struct PanelCase {
    const char *name;
    QSize dialog;
    QPoint wanted;
};

// A calendar panel asked for near an edge, or in a dialog smaller than itself,
// lies wholly inside the dialog.
TEST(Calendar, PanelIsPlacedInsideItsDialog)
{
    // Containment is expected in every case, even in the 120x90 dialog, which is smaller than a
    // calendar.
    const PanelCase cases[] = {
        {"room enough", {800, 600}, {10, 10}},
        {"right edge", {800, 600}, {780, 20}},
        {"bottom right corner", {800, 600}, {790, 590}},
        {"left of the dialog", {800, 600}, {-40, 30}},
        {"dialog smaller than the panel", {120, 90}, {60, 60}},
    };
    for (const PanelCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        dialog.resize(c.dialog);
        auto *panel = new QFrame(&dialog);
        auto *l = new QVBoxLayout(panel);
        l->addWidget(new QCalendarWidget(panel));
        panel->hide();
        dialog.show();
        ShowPanelInside(panel, c.wanted);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(dialog.rect().contains(panel->geometry()))
            << panel->geometry().x() << "," << panel->geometry().y() << " " << panel->width() << "x"
            << panel->height() << " in " << dialog.width() << "x" << dialog.height();
        // The exact position is checked only when the wanted rectangle already fits. At 10,10 in
        // 800x600 the panel stays put; at 780,20 it has to move, so only containment counts there.
        if (QRect(QPoint(0, 0), c.dialog).contains(QRect(c.wanted, panel->size()))) {
            EXPECT_EQ(panel->pos(), c.wanted);
        }
    }
}

// The pop-up opens beside its box: below it, or above it when the dialog has
// no room below; a day taken or 오늘로 hands the date over and hides it.
TEST(Calendar, PopUpOpensBesideItsBoxAndHandsTheDayOver)
{
    const struct {
        const char *name;
        int boxTop;
        bool below;
    } cases[] = {
        {"room below", 20, true},
        {"at the foot of the dialog", 560, false},
    };
    // boxTop 560 in a 600-high dialog leaves 16 pixels under the 24-high box, so the panel must
    // open above it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        dialog.resize(600, 600);
        auto *box = new QLineEdit(&dialog);
        box->setGeometry(100, c.boxTop, 120, 24);
        CalendarPanel panel(QStringLiteral("취소"), &dialog);
        QList<QDate> picked;
        QObject::connect(&panel, &CalendarPanel::picked, [&](const QDate &d) { picked << d; });
        dialog.show();
        // Prepare gives true when the panel is to open, with its tag and date. Called again while
        // the panel is open, it gives false and hides it.
        ASSERT_TRUE(panel.Prepare(1, QDate(2026, 12, 14)));
        panel.ShowBeside(box);
        ASSERT_TRUE(panel.isVisible());
        EXPECT_EQ(panel.Tag(), 1);
        EXPECT_EQ(panel.MonthView->selectedDate(), QDate(2026, 12, 14));
        EXPECT_TRUE(dialog.rect().contains(panel.geometry()));
        // Below, the panel's top follows the box's bottom: box bottom() is 20+24-1 = 43, so the
        // top is 44. Above, the panel's bottom()+1 equals the box top, 560.
        EXPECT_EQ(c.below ? panel.geometry().top() : panel.geometry().bottom() + 1,
                  c.below ? box->geometry().bottom() + 1 : box->geometry().top());
        EXPECT_EQ(panel.geometry().left(), box->geometry().left());
        // The button beside the box closes it again.
        EXPECT_FALSE(panel.Prepare(1, QDate()));
        EXPECT_FALSE(panel.isVisible());

        // An invalid date opens the panel on today.
        ASSERT_TRUE(panel.Prepare(0, QDate()));
        EXPECT_EQ(panel.MonthView->selectedDate(), QDate::currentDate());
        panel.ShowBeside(box);
        // Emitting clicked stands for a user picking a day. ShowBeside is called again after it
        // because a pick hides the panel.
        emit panel.MonthView->clicked(QDate(2027, 3, 5));
        panel.ShowBeside(box);
        panel.btnMonthView[CalendarPanel::Button::Today]->click();
        // Both picks arrive in order, and the panel ends hidden.
        EXPECT_EQ(picked, (QList<QDate>{QDate(2027, 3, 5), QDate::currentDate()}));
        EXPECT_FALSE(panel.isVisible());
    }
}

struct TypedCase {
    const char *typed;
    // An invalid QDate marks input that TypedDate must refuse.
    QDate day; // invalid: refused
};

TEST(Calendar, TypedDatesNameTheirDay)
{
    // The fixed today supplies the missing year: 0301 and 3-1 become 2026-03-01, and 261214
    // becomes 2026-12-14.
    const QDate today(2026, 12, 14);
    // Refused inputs: February 30, month 13, a seven-digit run, an empty middle part, and
    // day-month-year order.
    const TypedCase cases[] = {
        {"20261214", QDate(2026, 12, 14)}, {"2026-12-14", QDate(2026, 12, 14)}, {"2026.1.5", QDate(2026, 1, 5)},
        {"2026/01/05", QDate(2026, 1, 5)}, {"261214", QDate(2026, 12, 14)},    {"0301", QDate(2026, 3, 1)},
        {"3-1", QDate(2026, 3, 1)},        {"2026-02-30", QDate()},            {"20261314", QDate()},
        {"2026121", QDate()},              {"2026--14", QDate()},              {"12-14-2026", QDate()},
    };
    for (const TypedCase &c : cases)
        EXPECT_EQ(TypedDate(QString::fromLatin1(c.typed), today), c.day) << c.typed;
}

// The pop-up of a date box marks the box's day the first time it opens too,
// whatever day of the week the default locale starts with.
TEST(Calendar, PopUpMarksTheBoxDayOnItsFirstOpening)
{
    // Saved so it can be restored at the end, since setDefault affects later tests. The UK week
    // starts on Monday and the US week on Sunday.
    const QLocale before;
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        // 13 and 19 December 2026 are a Sunday and a Saturday, and 1 December is a Tuesday: days
        // at both ends of a week row and the month's first day.
        for (const QDate day : {QDate(2026, 12, 13), QDate(2026, 12, 19), QDate(2026, 12, 1)}) {
            SCOPED_TRACE((locale.name() + QLatin1Char(' ') + day.toString(Qt::ISODate)).toStdString());
            QDialog dialog;
            auto *box = new QDateEdit(&dialog);
            box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            box->setCalendarPopup(true);
            box->setDate(day);
            auto *l = new QVBoxLayout(&dialog);
            l->addWidget(box);
            dialog.show();
            box->setFocus();
            // Opened twice, so marking on the first opening and again after hiding are both
            // checked.
            for (int opening = 1; opening <= 2; ++opening) {
                SCOPED_TRACE(opening);
                // A click on the box's arrow, as the user opens it.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
                QCalendarWidget *calendar = box->calendarWidget();
                ASSERT_NE(calendar, nullptr);
                ASSERT_TRUE(QTest::qWaitFor([calendar] { return calendar->isVisible(); }));
                auto *view = calendar->findChild<QTableView *>();
                ASSERT_NE(view, nullptr);
                EXPECT_EQ(calendar->selectedDate(), day);
                // currentIndex is the table's keyboard cell. Its text being the day number shows
                // that the cell, not only the selection, sits on the box's day.
                EXPECT_EQ(view->currentIndex().data().toString(), QString::number(day.day()));
                // Hiding the pop-up's window closes it before the next opening.
                calendar->window()->hide();
            }
        }
    }
    QLocale::setDefault(before);
}

// Typed as a user does, with the caret wherever a click left it; the box
// keeps its date and the program's box speaks when the day does not exist.
TEST(Calendar, DateBoxesTakeTypedDates)
{
    struct Case {
        const char *typed;
        Qt::Key then;
        QDate day;
        bool refused;
    };
    // A date that no case types, so a kept date can be told apart from a taken one.
    const QDate before(2025, 1, 5);
    // Input giving only month and day takes the current year, so the expected date uses it too.
    const int year = QDate::currentDate().year();
    // Key_unknown means no key after typing: 20261214 is taken with no Return. 2026-02-30 keeps
    // the old date and shows one box; 2026 followed by Escape keeps the old date with no box.
    const Case cases[] = {
        {"20261214", Qt::Key_unknown, QDate(2026, 12, 14), false},
        {"2026-12-14", Qt::Key_Return, QDate(2026, 12, 14), false},
        {"1214", Qt::Key_Tab, QDate(year, 12, 14), false},
        {"2026-02-30", Qt::Key_Return, before, true},
        {"2026", Qt::Key_Escape, before, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        MsgBoxRecorder boxes;
        QDialog dialog;
        auto *box = new QDateEdit(&dialog);
        box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        box->setCalendarPopup(true);
        box->setDate(before);
        auto *next = new QLineEdit(&dialog);
        auto *l = new QVBoxLayout(&dialog);
        l->addWidget(box);
        l->addWidget(next);
        dialog.show();
        box->setFocus();
        // End puts the caret at the end of the text before typing.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        if (c.then != Qt::Key_unknown)
            QTest::keyClick(box, c.then);
        EXPECT_EQ(box->date(), c.day);
        EXPECT_EQ(box->text(), c.day.toString(QStringLiteral("yyyy-MM-dd")));
        // Exactly one box for a refused day, and none otherwise.
        ASSERT_EQ(boxes.count(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(boxes.last().text, kInvalidDateText);
        }
    }
}

} // namespace


