#pragma once

class QCalendarWidget;
class QPoint;
class QWidget;

// Korean month and day names, Sunday first, no week numbers, Saturday blue and
// Sunday red. The application object applies it to every calendar it polishes,
// the pop-ups of date boxes included.
void UseKoreanCalendar(QCalendarWidget *calendar);

// Shows a calendar panel that lives inside a dialog at the wanted point, moved
// back so that all of it lies inside the dialog (and so on the screen).
void ShowPanelInside(QWidget *panel, const QPoint &wanted);
