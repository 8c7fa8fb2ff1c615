#pragma once

#include "WindowRegistry.h" // IsFormLoaded

#include "Format.h"

#include <QColor>
#include <QString>

#include <functional>

class QComboBox;
class QDate;
class QKeyEvent;
class QWidget;

// The routines take any text control: QLineEdit, QComboBox (its edit part when
// editable), QDateEdit and other spin boxes, QPlainTextEdit, QTextEdit. A
// control of another kind is a run-time failure, handled as each routine's
// failure rule says: reported through DbShowError, ignored, or thrown as
// DbException to the caller.

// Key routines: keyAscii is the key-press code; 0 swallows the key.
void MoveFocusOnEnter(int &keyAscii, QWidget *nextControl);
// Appends a line break (a new line in a multi-line editor, CR LF in a
// single-line box) and puts the caret at the end.
void AppendNewLineOnEnter(int &keyAscii, QWidget *textBox);

// The key-press code of a key event: the character typed, 13 Enter, 9 Tab,
// 8 Backspace, 27 Esc, 1 to 26 for Ctrl with a letter; 0 for keys that type
// nothing (arrows, function keys).
int KeyAsciiOf(const QKeyEvent &event);

// Calls handler with the code of every key press on control that types
// something; a handler that sets the code to 0 swallows the key. The filter
// lives as long as the control.
void OnKeyPress(QWidget *control, std::function<void(int &keyAscii)> handler);
// The keys of an edit dialog's text box: numeric boxes take digits only;
// Enter in a multi-line editor is a line break, in any other box it is
// swallowed and runs enter (which may be empty).
void OnTextBoxKeys(QWidget *textBox, bool numeric, std::function<void()> enter);

void SelectAllText(QWidget *textBox);
bool CheckRequiredText(QWidget *textBox, const QString &fieldName);
// A whole number (thousands commas allowed) within [min, max], checked before
// the save so the database never sees what its column cannot hold. A blank box
// passes. Otherwise a box names the field and the box takes the focus.
bool CheckNumberRange(QWidget *textBox, const QString &fieldName, qint64 min, qint64 max);

// An amount or count box of an editor (its keys filtered by OnTextBoxKeys as
// numeric): at most maxDigits digits
// (what a paste brings beyond is taken back before the caret), shown "#,##0"
// as the user types with the caret kept where the user types; changed (may
// be empty) runs after each edit. Edits while BusyFlag is set are left alone.
// Pair it with CheckNumberRange before the save.
void InstallAmountBox(QWidget *textBox, int maxDigits, std::function<void()> changed = {});
// The most digits a BIGINT amount column takes in the editors, and its bound.
constexpr int kAmountDigits = 18;
constexpr qint64 kAmountMax = 999999999999999999;

// Takes back what goes beyond maxBytes CP949 bytes, as Backspaces at the caret
// would, never half a character. Acts on textBox itself, not on whichever
// control has the focus. True when it changed the text.
bool LimitInputBytes(QWidget *textBox, int maxBytes);
// Applies LimitInputBytes on every edit by the user (line edits), or on every
// change while BusyFlag is clear (multi-line editors).
void InstallByteLimit(QWidget *textBox, int maxBytes);

void FormatNumberText(QWidget *textBox);
void ApplyInputMask(QWidget *textBox, const QString &mode);
void FormatPhoneText(QWidget *textBox);
void FormatPhoneNoText(QWidget *textBox);
void FormatRegNoText(QWidget *textBox);
void FormatDateText(QWidget *textBox);
void FormatDateInputText(QWidget *textBox);
bool ValidateDateText(QWidget *textBox);

// "YYYY-MM", "YYYYMM" or "Now"; "" after reporting a text that is no month.
QString GetLastDayOfMonth(const QString &month);
// A date or a "yyyy-mm-dd" text. GetWeekdayName reports a bad date through
// DbShowError and gives ""; GetDayOfWeekName throws it to the caller.
QString GetWeekdayName(const QDate &date);
QString GetWeekdayName(const QString &date);
QString GetDayOfWeekName(const QDate &date);
QString GetDayOfWeekName(const QString &date);

QString GetUserLevelText();

// True when a loaded window (a top-level widget or an MDI child) has the
// object name formName, letter case counting.

// Sets BusyFlag; -1 also gives the window the hourglass, 0 its own pointer
// back; other values change only the flag.
void SetBusyCursor(int busy, QWidget *window);
// Gives every window that SetBusyCursor left with an hourglass its pointer
// back (after a failure ended an operation before its SetBusyCursor(0)).
void ClearBusyCursors();

// Widens the drop-down list to the widest item plus 100 pixels.
void FitComboDropWidth(QWidget *window, QComboBox *combo);

// Colour of the focused text box and its PLtxtBack panel (&HC0E0FF).
inline const QColor kFocusBoxColour{255, 224, 192};
// The box and its panel (may be null) take kFocusBoxColour while the box has
// the focus and their own colours back when it leaves.
void InstallFocusColour(QWidget *textBox, QWidget *panel);

// The code a box holds beside its shown text (its "Tag" property).
QString TagOf(const QWidget *control);
void SetTag(QWidget *control, const QString &tag);
