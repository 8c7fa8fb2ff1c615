/*
 * Builds the date boxes' pop-up: a calendar over a row of two buttons, hidden at the start. A box
 * opens it with Prepare and then ShowBeside or ShowAt. A click, Enter or 오늘로 goes through pick(),
 * which hides the panel and emits picked; the closing button hides it and emits closed. m_tag
 * holds the box last prepared, read back through Tag().
 */
#include "CalendarPanel.h"

#include "AppState.h"
#include "Calendar.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CalendarPanel::CalendarPanel(const QString &closeCaption, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PlMonthView"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    MonthView = new QCalendarWidget(this);
    MonthView->setObjectName(QStringLiteral("MonthView"));
    MonthView->setSelectedDate(QDate::currentDate());
    btnMonthView[Button::Today] = new QPushButton(QStringLiteral("오늘로"), this);
    btnMonthView[Button::Close] = new QPushButton(closeCaption, this);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(MonthView);
    auto *bar = new QHBoxLayout;
    bar->addStretch();
    for (QPushButton *b : btnMonthView) {
        // Enter in the calendar picks a day, never a dialog's default button.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    l->addLayout(bar);
    adjustSize();
    hide();

    connect(MonthView, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        // While BusyFlag is set, clicks and Enter in the calendar are ignored; 오늘로 has no such
        // check.
        if (!BusyFlag)
            pick(d);
    });
    connect(MonthView, &QCalendarWidget::activated, this, [this](const QDate &d) {
        if (!BusyFlag)
            pick(d);
    });
    connect(btnMonthView[Button::Today], &QPushButton::clicked, this, [this] {
        MonthView->setSelectedDate(QDate::currentDate());
        pick(QDate::currentDate());
    });
    connect(btnMonthView[Button::Close], &QPushButton::clicked, this, [this] {
        hide();
        emit closed();
    });
}

bool CalendarPanel::Prepare(int tag, const QDate &date)
{
    // Prepare on a visible panel hides it and leaves the tag and date as they were.
    if (isVisible()) {
        hide();
        return false;
    }
    m_tag = tag;
    MonthView->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    return true;
}

void CalendarPanel::ShowBeside(const QWidget *box)
{
    adjustSize();
    const QWidget *host = parentWidget();
    const QPoint top = box->mapTo(host, QPoint(0, 0));
    QPoint at(top.x(), top.y() + box->height());
    // Flips above the box only when below overflows the window and there is room above. Example:
    // window 500 high, panel 200, box top 350 and 20 high: below would end at 570, and 350 ≥ 200,
    // so y is 150.
    if (at.y() + height() > host->height() && top.y() >= height())
        at.setY(top.y() - height());
    ShowAt(at);
}

void CalendarPanel::ShowAt(const QPoint &wanted)
{
    ShowPanelInside(this, wanted);
    // With the focus, the arrow keys and Enter work in the calendar at once.
    MonthView->setFocus();
}

void CalendarPanel::pick(const QDate &date)
{
    hide();
    emit picked(date);
}
