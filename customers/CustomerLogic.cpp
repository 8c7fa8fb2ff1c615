/*
 * Turns the customer and company list search bars into positional argument lists for their
 * procedures, and checks texts before a save. CustomerListArgs, CompanyListArgs and
 * CustomerPickerArgs write chosen positions into a PositionalArgs keyed by the header's Index
 * enums, then hand back its list(). Empty texts and heading combo entries become Null rather than
 * empty strings. The registration-number helpers and FirstTooLong/ShowTooLong are independent
 * checks a save runs before it sends anything.
 */
#include "CustomerLogic.h"

#include "ComboFill.h"
#include "Cp949.h"
#include "MsgBox.h"
#include "ProcSupport.h"

#include <QWidget>

namespace {
// An empty text becomes a Null QVariant, so the procedure sees Null instead of ''. Nothing is
// trimmed here, so callers trim first where they need to.
QVariant quoted(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// From/to as yyyymmdd when the date field is the chosen one.
template <typename Index>
void setDates(PositionalArgs<Index> &args, bool chosen, Index from, Index to, const QDate &fromDate,
              const QDate &toDate)
{
    // When the field is not the chosen one, both positions are left as they were.
    if (chosen) {
        args[from] = fromDate.toString(QStringLiteral("yyyyMMdd"));
        args[to] = toDate.toString(QStringLiteral("yyyyMMdd"));
    }
}

// Combo index 0 is the heading, so any index below 1 means no filter and gives Null. Otherwise the
// item data is mapped to its basic code, and an empty code is also Null through quoted.
QVariant codeOf(int index, int data)
{
    return index < 1 ? QVariant() : quoted(BasicCodeOfItemData(data));
}
} // namespace

QVariantList CustomerListArgs(const CustomerSearch &s)
{
    using namespace CustomerArg;
    PositionalArgs<Index> args;
    // Whitespace-only text sets no search position. The range Name..Remark follows the order of
    // CbSerch, so field picks which of those positions gets the text.
    if (const QString t = s.text.trimmed(); !t.isEmpty())
        args.setChosen(Name, Remark, s.field, t);
    // An invalid tag, a blank tag or "99" stands for the all-tab and leaves Status unset.
    // Otherwise only the last character of the tag is sent.
    const QString tag = s.statusTag.toString().trimmed();
    if (s.statusTag.isValid() && !tag.isEmpty() && tag != QLatin1String("99"))
        args[Status] = tag.right(1);
    // CUST_TYPE is sent as the item's number, while CustLevel below goes through codeOf as a basic
    // code.
    if (s.kindIndex >= 1)
        args[CustType] = QString::number(s.kindData);
    args[CustLevel] = codeOf(s.typeIndex, s.typeData);
    // The dateField comparisons exclude each other, so at most one from/to pair is filled.
    // dateField 0 fills none.
    setDates(args, s.dateField == 1, RegDateFrom, RegDateTo, s.from, s.to);
    setDates(args, s.dateField == 2, EditDateFrom, EditDateTo, s.from, s.to);
    return args.list();
}

QVariantList CompanyListArgs(const CompanySearch &s)
{
    using namespace CompanyArg;
    PositionalArgs<Index> args;
    if (const QString t = s.text.trimmed(); !t.isEmpty())
        args.setChosen(Name, Remark, s.field, t);
    // The same rule holds for the four date pairs here: dateField 3, for example, fills only
    // UserDate1From/To.
    setDates(args, s.dateField == 1, RegDateFrom, RegDateTo, s.from, s.to);
    setDates(args, s.dateField == 2, EditDateFrom, EditDateTo, s.from, s.to);
    setDates(args, s.dateField == 3, UserDate1From, UserDate1To, s.from, s.to);
    setDates(args, s.dateField == 4, UserDate2From, UserDate2To, s.from, s.to);
    if (s.statusIndex >= 1)
        args[Status] = QString::number(s.statusData);
    args[Kind] = quoted(s.kindTag.trimmed());
    args[Bank] = codeOf(s.bankIndex, s.bankData);
    args[PayDay] = codeOf(s.payDayIndex, s.payDayData);
    return args.list();
}

// IDs are trimmed but the search text is passed as typed, so an all-space text reaches the
// procedure as non-Null.
QVariantList CustomerPickerArgs(int typeIndex, int typeData, const QString &headId, const QString &preAgent1,
                                const QString &preAgent2, const QString &text)
{
    namespace Arg = CustomerPickArg;
    PositionalArgs<Arg::Index> args;
    args[Arg::Type] = codeOf(typeIndex, typeData);
    args[Arg::Head] = quoted(headId.trimmed());
    args[Arg::Agent1] = quoted(preAgent1.trimmed());
    args[Arg::Agent2] = quoted(preAgent2.trimmed());
    args[Arg::Text] = quoted(text);
    return args.list();
}

bool PickerTextLongEnough(const QString &text)
{
    // Counts bytes after trimming. One Hangul syllable is two bytes and passes; a single ASCII
    // letter is one byte and fails.
    return AnsiByteLength(text.trimmed()) >= 2;
}

// Only dashes and spaces are removed. Any other character stays in the result.
QString RegNoDigits(const QString &number)
{
    QString digits = number;
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char(' '));
    return digits;
}

// Trimming lets blanks at the ends through, but a blank inside the number fails. An empty string
// never enters the loop and returns true.
bool RegNoTextValid(const QString &number)
{
    for (const QChar c : number.trimmed())
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
            return false;
    return true;
}

// A maxBytes of zero or less means no limit. The index returned is the first in vector order, so
// the earliest offending field is the one reported.
int FirstTooLong(const std::vector<FieldLimit> &fields)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].maxBytes > 0 && AnsiByteLength(fields[i].value) > fields[i].maxBytes)
            return int(i);
    return -1;
}

// The Hangul count is maxBytes / 2 in integer division, so 50 and 51 both show 25. Focus moves
// only when a box is set and visible.
void ShowTooLong(const FieldLimit &field)
{
    MsgBox(QStringLiteral("입력확인 : ") + field.fieldName + QStringLiteral("은(는) 최대 ")
               + QString::number(field.maxBytes)
               + QStringLiteral("바이트(한글 %1자)까지 입력할 수 있습니다. 다시 확인하여 주십시오.")
                     .arg(field.maxBytes / 2),
           MsgIcon::Exclamation, MsgButtons::OK, field.fieldName);
    if (field.box && field.box->isVisible())
        field.box->setFocus();
}
