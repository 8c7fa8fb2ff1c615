#include "Calendar.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTextCharFormat>

void UseKoreanCalendar(QCalendarWidget *calendar)
{
    calendar->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    QTextCharFormat saturday = calendar->weekdayTextFormat(Qt::Saturday);
    saturday.setForeground(QColor(Qt::blue));
    calendar->setWeekdayTextFormat(Qt::Saturday, saturday);
    QTextCharFormat sunday = calendar->weekdayTextFormat(Qt::Sunday);
    sunday.setForeground(QColor(Qt::red));
    calendar->setWeekdayTextFormat(Qt::Sunday, sunday);
}

void ShowPanelInside(QWidget *panel, const QPoint &wanted)
{
    panel->adjustSize();
    QPoint at = wanted;
    if (QWidget *host = panel->parentWidget()) {
        // A dialog smaller than the panel grows so that none of it is cut off.
        if (host->isWindow() && (host->width() < panel->width() || host->height() < panel->height()))
            host->resize(qMax(host->width(), panel->width()), qMax(host->height(), panel->height()));
        at.setX(qBound(0, at.x(), qMax(0, host->width() - panel->width())));
        at.setY(qBound(0, at.y(), qMax(0, host->height() - panel->height())));
    }
    panel->move(at);
    panel->show();
    panel->raise();
}
