/*
 * Turns typed or stored text into the forms the program shows: phone, registration and date masks,
 * thousands-grouped numbers and amounts, dates, weekday names and a few fixed message texts.
 * Numbers are parsed by parseDecimal into a Decimal that keeps its digits as strings, so rounding
 * and grouping work at any length. groupedRounded rounds that value half away from zero and
 * inserts commas. The masks clean the text with maskDigits, choose a pattern by the cleaned
 * length, and hand both to LayDigits. The caret-aware variants return MaskedText so that a live
 * box can put its caret back.
 */
#include "Format.h"

#include "Cp949.h"
#include "Db.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <optional>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(const QString &s)
{
    // Empty text is never all digits, so an empty year, month or day fails the checks that use
    // this.
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), isDigit);
}

// A decimal number kept as its digits, so no length overflows or rounds.
struct Decimal {
    bool negative = false;
    QString whole;    // no leading zeros; "" for zero
    QString fraction; // no trailing zeros
    bool isZero() const { return whole.isEmpty() && fraction.isEmpty(); }
};

// Sign, digits with thousands separators, optional decimal part.
std::optional<Decimal> parseDecimal(const QString &text)
{
    const QString t = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    // Only one leading sign is taken; a second sign stops the digit scan and the text is rejected.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        d.negative = t[i] == u'-';
        ++i;
    }
    bool anyDigit = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            d.whole += t[i];
            anyDigit = true;
        } else if (!(t[i] == u',' && anyDigit)) {
            break;
        }
    }
    // A fraction may stand without whole digits: "-.5" gives whole "" and fraction "5". A lone "."
    // has no digit and is rejected.
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && isDigit(t[i]); ++i) {
            d.fraction += t[i];
            anyDigit = true;
        }
    }
    // Any character left over, such as the "a" in "12a", rejects the whole text.
    if (i != t.size() || !anyDigit)
        return std::nullopt;
    // Digits are trimmed at both ends so that isZero and rounding see a canonical form: "007.50"
    // becomes whole "7" and fraction "5".
    qsizetype lead = 0;
    while (lead < d.whole.size() && d.whole[lead] == u'0')
        ++lead;
    d.whole.remove(0, lead);
    while (!d.fraction.isEmpty() && d.fraction.back() == u'0')
        d.fraction.chop(1);
    // "-0.00" becomes plain zero, so no "-0" is ever printed.
    if (d.isZero())
        d.negative = false;
    return d;
}

// Whole digits rounded half away from zero; "" for zero.
QString roundedWhole(const Decimal &d)
{
    QString w = d.whole;
    // Only the first fraction digit decides. The sign is kept apart, so "-2.5" rounds its
    // magnitude to 3 and prints "-3".
    if (d.fraction.isEmpty() || d.fraction[0] < u'5')
        return w;
    // The carry runs left through the nines: "999.6" gives "1000". For "0.7" the whole part is
    // empty, so the loop is skipped and "1" is prepended.
    qsizetype i = w.size() - 1;
    for (; i >= 0 && w[i] == u'9'; --i)
        w[i] = u'0';
    if (i < 0)
        w.prepend(u'1');
    else
        w[i] = QChar(w[i].unicode() + 1);
    return w;
}

QString groupThousands(const QString &digits)
{
    QString out = digits;
    // Commas are inserted from the right, every three digits. "1234567" gets one at 4 and then at
    // 1, giving "1,234,567". Six digits get only one comma and never a leading one.
    for (qsizetype pos = out.size() - 3; pos > 0; pos -= 3)
        out.insert(pos, u',');
    return out;
}

QString groupedRounded(const Decimal &d)
{
    const QString w = roundedWhole(d);
    // Rounding can leave nothing: "-0.3" gives "0" without a sign.
    if (w.isEmpty())
        return QStringLiteral("0");
    return (d.negative ? QStringLiteral("-") : QString()) + groupThousands(w);
}

// Telephone, registration and date masks all clean the text this way.
QString maskDigits(const QString &text)
{
    // "-" is removed before trimming and ")" after it. "(" and inner spaces stay and count toward
    // the length that picks a pattern.
    QString s = text;
    s.remove(u'-');
    s = s.trimmed();
    s.remove(u')');
    return s;
}

QString phoneMask(const QString &text, bool rule0505)
{
    const QString s = maskDigits(text);
    QString pattern;
    // The pattern depends only on the cleaned length. A length with no pattern gives back the
    // original text, not the cleaned one.
    switch (s.size()) {
    case 7: pattern = QStringLiteral("000-0000"); break;
    case 8: pattern = QStringLiteral("0000-0000"); break;
    case 9: pattern = QStringLiteral("00-000-0000"); break;
    case 10:
        // Ten digits starting "02" take a two-digit area code: "0212345678" loses its zero as a
        // number, is laid into 2-4-4 places, and the empty first place is padded back to
        // "02-1234-5678".
        pattern = s.startsWith(QLatin1String("02")) ? QStringLiteral("00-0000-0000")
                                                     : QStringLiteral("000-000-0000");
        break;
    case 11:
        // The 4-3-4 split applies only with the 0505 rule, which only PhoneNoMaskText passes.
        pattern = rule0505 && s.startsWith(QLatin1String("0505")) ? QStringLiteral("0000-000-0000")
                                                                   : QStringLiteral("000-0000-0000");
        break;
    case 12:
    // Fourteen digits use the twelve-place pattern. The two surplus digits join the first group:
    // "12345678901234" gives "123456-7890-1234".
    case 14: pattern = QStringLiteral("0000-0000-0000"); break;
    default: return text;
    }
    return LayDigits(s, pattern);
}

} // namespace

bool FilterNumericKey(int &keyAscii)
{
    switch (keyAscii) {
    case KeyAscii::Enter:
    case KeyAscii::Tab:
    case KeyAscii::Backspace:
    case KeyAscii::CtrlA:
    case KeyAscii::CtrlC:
    case KeyAscii::CtrlV:
    case KeyAscii::CtrlX:
        return true;
    default:
        // In ASCII, codes 45 to 57 run "-", ".", "/" and "0" to "9".
        if (keyAscii >= 45 && keyAscii <= 57)
            return true;
        keyAscii = 0;
        return false;
    }
}

QString LayDigits(const QString &digits, const QString &pattern)
{
    // A pattern without any "0" place has nothing to fill, so the digits come back unchanged.
    const qsizetype firstPlace = pattern.indexOf(u'0');
    if (!allDigits(digits) || firstPlace < 0)
        return digits;
    // As a number format: leading zeros of the value are not digits of it.
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == u'0')
        ++lead;
    const QString number = digits.mid(lead);

    QString out;
    qsizetype left = number.size();
    // The pattern is walked right to left. Non-"0" characters are copied literally, and each place
    // takes the next digit from the right.
    for (qsizetype p = pattern.size() - 1; p >= 0; --p) {
        if (pattern[p] != u'0') {
            out.prepend(pattern[p]);
            continue;
        }
        out.prepend(left > 0 ? number[--left] : QChar(u'0'));
        // At the leftmost place any digits still left are all prepended, so a value longer than
        // the pattern is never cut.
        if (p == firstPlace && left > 0) {
            out.prepend(number.left(left));
            left = 0;
        }
    }
    return out;
}

QString PhoneMaskText(const QString &text)
{
    return phoneMask(text, false);
}

QString PhoneNoMaskText(const QString &text)
{
    return phoneMask(text, true);
}

QString RegNoMaskText(const QString &text)
{
    const QString s = maskDigits(text);
    switch (s.size()) {
    // Ten characters are split 3-2-5. Eleven to thirteen keep six before the dash and the rest
    // after it.
    case 10: return LayDigits(s, QStringLiteral("000-00-00000"));
    case 11: return LayDigits(s, QStringLiteral("000000-00000"));
    case 12: return LayDigits(s, QStringLiteral("000000-000000"));
    case 13: return LayDigits(s, QStringLiteral("000000-0000000"));
    default: return text;
    }
}

QString DateMaskText(const QString &text)
{
    const QString s = maskDigits(text);
    switch (s.size()) {
    // Six digits become "yyyy-mm" and eight become "yyyy-mm-dd". Other lengths are left as typed.
    case 6: return LayDigits(s, QStringLiteral("0000-00"));
    case 8: return LayDigits(s, QStringLiteral("0000-00-00"));
    default: return text;
    }
}

QString DateInputText(const QString &text)
{
    static const QString separators = QStringLiteral(":-.,`;/|+()[]^*");
    QString s;
    s.reserve(text.size());
    // Only the listed separators are dropped; spaces and letters stay and count toward the length.
    for (QChar c : text) {
        if (!separators.contains(c))
            s += c;
    }
    // Only exactly eight characters get dashes, as "yyyymmdd" becomes "yyyy-mm-dd". Any other
    // length returns the stripped text.
    if (s.size() != 8)
        return s;
    return s.left(4) + u'-' + s.mid(4, 2) + u'-' + s.right(2);
}

MaskedText SeparatorMaskText(const QString &text, int caret, const QString &mode)
{
    QString s = text;
    // Existing separators are stripped first, so masking an already masked text gives the same
    // result.
    s.remove(u'-');
    s.remove(u':');
    const qsizetype len = s.size();
    int c = caret;
    if (mode == QLatin1String("2")) {
        if (len >= 7) {
            s.insert(6, u'-');
            // The caret moves only when the dash first appears at it. For "1234567" with caret 7,
            // the dash at 6 pushes the caret to 8. A caret in text that already had the dash is
            // left as given.
            if (c == 7 && len == 7)
                c = 8;
        }
    } else if (mode == QLatin1String("3")) {
        // Mode "3" gives 3-2-rest: four or five characters get one dash, and six or more get a
        // second one at 6 (after "123-45").
        if (len == 4 || len == 5) {
            s.insert(3, u'-');
            if (c == 4 && len == 4)
                c = 5;
        } else if (len >= 6) {
            s.insert(3, u'-');
            s.insert(6, u'-');
            // "123-45" plus a typed "6" strips to six characters with caret 7. The new dash would
            // land before the caret's character, so the caret moves to 8, after "123-45-6".
            if (c == 7 && len == 6)
                c = 8;
        }
    }
    return {s, std::clamp(c, 0, int(s.size()))};
}

MaskedText LimitTextBytes(const QString &text, int caret, int maxBytes)
{
    // A negative limit counts as zero.
    const int limit = std::max(maxBytes, 0);
    int c = std::clamp(caret, 0, int(text.size()));
    // Bytes are counted by AnsiByteLength. For example, limit 4 with "abcdef" and caret 6 has
    // excess 2, so "ef" goes and the caret is left at 4.
    int excess = AnsiByteLength(text) - limit;
    if (excess <= 0)
        return {text, c};

    // Walk back from the caret over whole characters until enough bytes go.
    int start = c;
    while (excess > 0 && start > 0) {
        const int units =
            (start >= 2 && text[start - 1].isLowSurrogate() && text[start - 2].isHighSurrogate()) ? 2 : 1;
        excess -= AnsiByteLength(text.mid(start - units, units));
        start -= units;
    }
    QString s = text;
    s.remove(start, c - start);
    c = start;
    if (excess > 0) // nothing left before the caret: keep what fits
        s = LeftAnsiBytes(s, limit);
    return {s, std::min(c, int(s.size()))};
}

QString NumberText(const QString &text)
{
    const std::optional<Decimal> d = parseDecimal(text);
    // Text that does not parse is returned as given.
    return d ? groupedRounded(*d) : text;
}

MaskedText NumberMaskText(const QString &text, int caret)
{
    // Grouping only adds or drops separators and leading zeros, all before
    // the digits that follow the caret.
    const auto typed = [](QStringView part) { return part.size() - part.count(u','); };
    // Counts the non-comma characters after the caret. These are the ones the caret must keep
    // ahead of it once the text is regrouped.
    const qsizetype after = typed(QStringView(text).mid(std::clamp<qsizetype>(caret, 0, text.size())));
    MaskedText out{NumberText(text), 0};
    qsizetype pos = out.text.size();
    // Walks back from the end of the formatted text over that many non-comma characters. For
    // "1234" with caret 1, three follow it. The walk passes "4", "3" and "2" in "1,234" and stops
    // at 2, just after the comma.
    for (qsizetype seen = 0; pos > 0 && seen < after; --pos)
        if (out.text[pos - 1] != u',')
            ++seen;
    // The caret stays after a separator it followed, not before it.
    out.caret = int(pos);
    return out;
}

QString FormatThousands(qint64 value)
{
    // The sign is taken off before grouping, so no comma can follow it: -1234567 gives
    // "-1,234,567".
    QString digits = QString::number(value);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    return (negative ? QStringLiteral("-") : QString()) + groupThousands(digits);
}

QString FormatAmountText(const QString &value, const QString &separator)
{
    // "" and "0" are answered before parsing, with or without a separator.
    if (value.isEmpty() || value == QLatin1String("0"))
        return QStringLiteral("0");
    const std::optional<Decimal> d = parseDecimal(value);
    // With a separator this matches NumberText.
    if (!separator.isEmpty())
        return d ? groupedRounded(*d) : value;
    // A lone "-" does not parse, so it is mapped to "0" here before the throw below.
    if (value == QLatin1String("-"))
        return QStringLiteral("0");
    if (!d)
        throw DbException(RunErr::TypeMismatch, QStringLiteral("형식이 일치하지 않습니다."), value);
    if (d->isZero())
        return QStringLiteral("0");
    QString out = d->negative ? QStringLiteral("-") : QString();
    // No rounding takes place here, and commas are dropped: "1,234.50" gives "1234.5" and ".5"
    // gives "0.5".
    out += d->whole.isEmpty() ? QStringLiteral("0") : d->whole;
    if (!d->fraction.isEmpty())
        out += u'.' + d->fraction;
    return out;
}

bool IsDateText(const QString &text)
{
    const QString t = text.trimmed();
    // The positions are fixed, so "2024-1-05" style text with one-digit parts is rejected.
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-')
        return false;
    const QString y = t.left(4), m = t.mid(5, 2), d = t.right(2);
    if (!allDigits(y) || !allDigits(m) || !allDigits(d))
        return false;
    // QDate rejects days that do not exist, such as a thirteenth month or the thirtieth of
    // February.
    return QDate(y.toInt(), m.toInt(), d.toInt()).isValid();
}

QDate DateFromText(const QString &text)
{
    const QString t = text.trimmed();
    // Exactly ten characters, or nineteen whose tail after a space is a valid "hh:mm:ss". The time
    // is checked, then dropped.
    if (t.size() != 10 && !(t.size() == 19 && t[10] == u' '
                            && QTime::fromString(t.mid(11), QStringLiteral("hh:mm:ss")).isValid()))
        return {};
    const QString day = t.left(10);
    if (!IsDateText(day))
        return {};
    return QDate(day.left(4).toInt(), day.mid(5, 2).toInt(), day.right(2).toInt());
}

QString WeekdayName(const QDate &date)
{
    // The names are indexed by dayOfWeek() % 7, so Sunday's 7 wraps to 0 and Monday's 1 stays 1.
    static const std::array<QString, 7> names{
        QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"), QStringLiteral("수요일"),
        QStringLiteral("목요일"), QStringLiteral("금요일"), QStringLiteral("토요일")};
    if (!date.isValid())
        return {};
    return names[size_t(date.dayOfWeek() % 7)]; // Qt counts Monday 1 .. Sunday 7
}

QString LastDayOfMonthText(const QString &month, const QDate &today)
{
    const QString m = month == QLatin1String("Now") ? today.toString(QStringLiteral("yyyy-MM")) : month;
    // The year is the first four characters and the month the last two, so "yyyymm" and "yyyy-mm"
    // both work; anything in between is ignored.
    if (m.size() < 6)
        return {};
    const QString y = m.left(4), mm = m.right(2);
    if (!allDigits(y) || !allDigits(mm))
        return {};
    // A month outside 1 to 12 makes an invalid QDate and gives "".
    const QDate first(y.toInt(), mm.toInt(), 1);
    if (!first.isValid())
        return {};
    return QStringLiteral("%1").arg(first.daysInMonth(), 2, 10, QChar(u'0'));
}

QString GetFileNameFromPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return {};
    // Windows-style paths from stored data as well as this platform's own.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QString UserLevelText(const QString &level)
{
    if (level == QLatin1String("0"))
        return QStringLiteral("[관리자 권한]");
    if (level == QLatin1String("1"))
        return QStringLiteral("[사용자 권한]");
    return {};
}

QString RequiredFieldText(const QString &fieldName)
{
    return QStringLiteral("필수항목! : ") + fieldName + QStringLiteral("은(는) 필수항목입니다. 반드시 입력하여 주십시오.");
}

QString MaskResidentNo(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        return number.trimmed().isEmpty() ? QString() : QStringLiteral("******");
    // Only the first six digits are kept. A value of six or fewer digits gets no masked suffix.
    return digits.left(6) + (digits.size() > 6 ? QStringLiteral("-*******") : QString());
}
