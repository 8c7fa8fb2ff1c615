#include "Calendar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLocale>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

void expectKorean(QCalendarWidget *calendar)
{
    calendar->ensurePolished();
    EXPECT_EQ(calendar->locale().language(), QLocale::Korean);
    EXPECT_EQ(calendar->locale().standaloneMonthName(12), QString::fromUtf8("12월"));
    EXPECT_EQ(calendar->locale().dayName(7, QLocale::ShortFormat), QString::fromUtf8("일"));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendar->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
    EXPECT_NE(calendar->weekdayTextFormat(Qt::Monday).foreground().color(), QColor(Qt::red));
}

// Calendars of windows and the pop-ups of date boxes alike, with no call by the window.
TEST(Calendar, EveryCalendarIsKoreanSundayFirstWithoutWeekNumbers)
{
    QDialog dialog;
    auto *own = new QCalendarWidget(&dialog);
    auto *box = new QDateEdit(&dialog);
    box->setCalendarPopup(true);
    dialog.show();
    expectKorean(own);
    ASSERT_NE(box->calendarWidget(), nullptr);
    expectKorean(box->calendarWidget());
}

struct PanelCase {
    const char *name;
    QSize dialog;
    QPoint wanted;
};

// A calendar panel asked for near an edge, or in a dialog smaller than itself,
// lies wholly inside the dialog.
TEST(Calendar, PanelIsPlacedInsideItsDialog)
{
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
        if (QRect(QPoint(0, 0), c.dialog).contains(QRect(c.wanted, panel->size()))) {
            EXPECT_EQ(panel->pos(), c.wanted);
        }
    }
}

} // namespace


