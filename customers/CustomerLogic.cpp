#include "CustomerLogic.h"

#include "ComboFill.h"
#include "Cp949.h"
#include "MsgBox.h"
#include "ProcSupport.h"

#include <QWidget>

namespace {
QVariant quoted(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Two arguments per date field: both ends as yyyymmdd when the field is chosen.
void addDates(QVariantList &args, int fields, int chosen, const QDate &from, const QDate &to)
{
    for (int f = 1; f <= fields; ++f) {
        if (f == chosen)
            args << from.toString(QStringLiteral("yyyyMMdd")) << to.toString(QStringLiteral("yyyyMMdd"));
        else
            args << QVariant() << QVariant();
    }
}

void addSearchTexts(QVariantList &args, int fields, int chosen, const QString &text)
{
    const QString t = text.trimmed();
    for (int i = 0; i < fields; ++i)
        args << (i == chosen && !t.isEmpty() ? QVariant(t) : QVariant());
}

QVariant codeOf(int index, int data)
{
    return index < 1 ? QVariant() : quoted(BasicCodeOfItemData(data));
}
} // namespace

QVariantList CustomerListArgs(const CustomerSearch &s)
{
    QVariantList args;
    addSearchTexts(args, 8, s.field, s.text);
    const QString tag = s.statusTag.toString().trimmed();
    args << (!s.statusTag.isValid() || tag.isEmpty() || tag == QLatin1String("99") ? QVariant() : QVariant(tag.right(1)));
    args << (s.kindIndex < 1 ? QVariant() : QVariant(QString::number(s.kindData)));
    args << codeOf(s.typeIndex, s.typeData);
    addDates(args, 2, s.dateField, s.from, s.to);
    return args;
}

QVariantList CompanyListArgs(const CompanySearch &s)
{
    QVariantList args;
    addSearchTexts(args, 14, s.field, s.text);
    addDates(args, 4, s.dateField, s.from, s.to);
    args << (s.statusIndex < 1 ? QVariant() : QVariant(QString::number(s.statusData)));
    args << quoted(s.kindTag.trimmed());
    args << QVariant(); // an argument the list always leaves Null
    args << codeOf(s.bankIndex, s.bankData);
    args << codeOf(s.payDayIndex, s.payDayData);
    return args;
}

QVariantList CustomerPickerArgs(int typeIndex, int typeData, const QString &headId, const QString &preAgent1,
                                const QString &preAgent2, const QString &text)
{
    return {codeOf(typeIndex, typeData), quoted(headId.trimmed()), quoted(preAgent1.trimmed()),
            quoted(preAgent2.trimmed()), quoted(text)};
}

bool PickerTextLongEnough(const QString &text)
{
    return AnsiByteLength(text.trimmed()) >= 2;
}

QString RegNoDigits(const QString &number)
{
    QString digits = number;
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char(' '));
    return digits;
}

bool RegNoTextValid(const QString &number)
{
    for (const QChar c : number.trimmed())
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
            return false;
    return true;
}

int FirstTooLong(const std::vector<FieldLimit> &fields)
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].maxBytes > 0 && AnsiByteLength(fields[i].value) > fields[i].maxBytes)
            return int(i);
    return -1;
}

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
