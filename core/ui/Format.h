#pragma once

#include <QString>
#include <QtGlobal>

class QDate;

// Key codes of key-press events as the key routines see them.
namespace KeyAscii {
constexpr int CtrlA = 1;
constexpr int CtrlC = 3;
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int CtrlV = 22;
constexpr int CtrlX = 24;
constexpr int Escape = 27;
} // namespace KeyAscii

// Run-time failures of the input routines, as DbShowError numbers them.
namespace RunErr {
constexpr quint32 TypeMismatch = 13;
constexpr quint32 NoSuchMember = 438;
} // namespace RunErr

inline const QString kInvalidDateTitle = QStringLiteral("잘못된 날짜형식");
inline const QString kInvalidDateText =
    QStringLiteral("잘못된 날짜형식 : 올바른 날짜형식이 아닙니다. 다시 확인하여 주십시오.");

// Keeps "-", ".", "/", the digits, Enter, Tab, Backspace and the editing keys
// Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X; any other key becomes 0 and the result is false.
bool FilterNumericKey(int &keyAscii);

// Digits laid into a pattern such as "000-0000" as a number format: each "0"
// is a digit place filled from the right, empty places show "0", surplus
// digits go into the first group. Text that is not all digits comes back as is.
QString LayDigits(const QString &digits, const QString &pattern);

// The text a box holds after each mask; a length without a pattern keeps the
// text as typed.
QString PhoneMaskText(const QString &text);
QString PhoneNoMaskText(const QString &text); // with the 0505 rule
QString RegNoMaskText(const QString &text);
QString DateMaskText(const QString &text);
QString DateInputText(const QString &text);

struct MaskedText {
    QString text;
    int caret = 0;
};

// The live separator mask: mode "2" resident number, "3" business number,
// other modes only drop "-" and ":". caret is where the box had it.
MaskedText SeparatorMaskText(const QString &text, int caret, const QString &mode);

// What repeated Backspaces leave: characters before the caret are removed
// (whole characters, never half of one) until the text fits in maxBytes CP949
// bytes; with nothing left before the caret the end is cut instead.
MaskedText LimitTextBytes(const QString &text, int caret, int maxBytes);

// "#,##0"; text that is not a number comes back unchanged.
QString NumberText(const QString &text);
// NumberText with the caret kept among the characters the user typed: as
// many of them follow it as before, so the next key lands where the last did.
MaskedText NumberMaskText(const QString &text, int caret);

// A count or amount formatted "#,###,##0".
QString FormatThousands(qint64 value);

// "0" for "" and "0". With a separator: "#,###,###" (numeric zero gives "0",
// text that is not a number comes back unchanged). Without: "-" gives "0",
// a number its plain digits (separators dropped, minus kept, exact however
// long); anything else throws DbException(RunErr::TypeMismatch).
QString FormatAmountText(const QString &value, const QString &separator);

// Exactly "yyyy-mm-dd" after trimming, and a real day.
bool IsDateText(const QString &text);
// "yyyy-mm-dd", optionally followed by " hh:mm:ss"; invalid date otherwise.
QDate DateFromText(const QString &text);

// "일요일" to "토요일"; "" for an invalid date.
QString WeekdayName(const QDate &date);

// Two-digit last day of the month: year from the first four characters, month
// from the last two; "Now" is today's month. "" when that is no month.
QString LastDayOfMonthText(const QString &month, const QDate &today);

// The part after the last "\" or "/"; "" for a blank path.
QString GetFileNameFromPath(const QString &path);

// "[관리자 권한]" for "0", "[사용자 권한]" for "1", else "".
QString UserLevelText(const QString &level);

// Text of the required-field box.
QString RequiredFieldText(const QString &fieldName);

// A resident number as lists, exports and prints show it: its first six
// digits and "-*******" when more digits follow (separators dropped, so none
// of the hidden digits shows); "" for a blank value, "******" for one
// without digits.
QString MaskResidentNo(const QString &number);

