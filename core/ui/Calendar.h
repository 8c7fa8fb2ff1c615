#pragma once

class QCalendarWidget;
class QDate;
class QDateEdit;
class QLineEdit;
class QString;
class QPoint;
class QWidget;

// Korean month and day names, Sunday first, no week numbers, Saturday blue and
// Sunday red. The application object applies it to every calendar it polishes,
// the pop-ups of date boxes included.
void UseKoreanCalendar(QCalendarWidget *calendar);

// Shows a calendar panel that lives inside a dialog at the wanted point, moved
// back so that all of it lies inside the dialog (and so on the screen).
void ShowPanelInside(QWidget *panel, const QPoint &wanted);

// The day a typed date names: "20261214", "2026-12-14" (any of - . / between
// the parts), "261214" and "1214" or "12-14" (this year, from today). An
// invalid QDate when the text names no real day.
QDate TypedDate(const QString &typed, const QDate &today);

// Lets the user type a date into a date box, whichever section the caret is
// in: the typed text shows in the box and becomes its date on Enter, Tab,
// leaving the box, or at the eighth digit; a text that names no day is refused
// with the invalid-date box and the box keeps its date. The application object
// applies it to every date box that is not read-only.
void AcceptTypedDates(QDateEdit *box);

// The same for a text box that holds a "yyyy-mm-dd" date: a changed text
// becomes the day it names (TypedDate, written yyyy-mm-dd) on Enter, Tab or
// leaving the box; an empty text stays empty; a text that names no day is
// refused with the invalid-date box and the box gets its date back. Enter and
// Tab go on only with a real day.
void AcceptTypedDateText(QLineEdit *box);
