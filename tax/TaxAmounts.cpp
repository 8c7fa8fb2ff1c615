/*
 * Helpers for the invoice form's amounts. They parse typed amounts, format them with thousands
 * separators and derive one item row's supply amount and VAT in each tax mode. They also spread an
 * amount's digits over the form's fixed digit cells.
 */
#include "TaxAmounts.h"

#include <QLocale>

#include <cmath>

qint64 RoundHalfEven(double x)
{
    const double r = std::round(x);
    // std::round takes halves away from zero; step back to the even neighbour.
    if (std::fabs(x - std::trunc(x)) == 0.5 && std::fmod(r, 2.0) != 0.0)
        return qint64(r - (x > 0 ? 1.0 : -1.0));
    return qint64(r);
}

std::optional<qint64> ParseTaxAmount(const QString &text)
{
    QString t = text.trimmed();
    // Commas are removed wherever they stand. "1,234" gives 1234, and "1,2,3" also parses, as 123.
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Decimals such as "1.5" and any other text fail to parse and give none.
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString FormatTaxAmount(qint64 amount)
{
    if (amount == 0)
        return {};
    QLocale c(QLocale::C);
    // The C locale omits group separators by default, and resetting the options turns them on:
    // 1234567 gives "1,234,567".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(amount);
}

std::optional<TaxRowAmounts> ComputeTaxRow(const QString &quantity, const QString &unitPrice, TaxMode mode)
{
    const auto q = ParseTaxAmount(quantity);
    const auto p = ParseTaxAmount(unitPrice);
    if (!q || !p)
        return std::nullopt;
    // The product is taken in double.
    double gross = double(*q) * double(*p);
    // Beyond what the digit cells hold; kept out of range so the save refuses it.
    if (std::fabs(gross) >= 1e15)
        gross = std::copysign(1e15, gross);
    TaxRowAmounts a;
    switch (mode) {
    case TaxMode::VatIncluded:
        // For example, gross 33000 gives supply 30000 and VAT 3000. Gross 10000 gives 9090.9…, so
        // supply 9091 and VAT 909.
        a.supply = RoundHalfEven(gross / 1.1);
        a.vat = RoundHalfEven(gross - double(a.supply));
        break;
    case TaxMode::VatSeparate:
        a.supply = RoundHalfEven(gross);
        // VAT is a tenth of the rounded supply. For example, 12345 gives 1234.5, which rounds to
        // the even 1234.
        a.vat = RoundHalfEven(double(a.supply) / 10.0);
        break;
    case TaxMode::TaxFree:
        // No VAT is computed, so vat stays 0.
        a.supply = RoundHalfEven(gross);
        break;
    }
    return a;
}

// For example, 12345 over 11 cells gives six empty cells, then 1, 2, 3, 4, 5. The minus sign of a
// negative amount takes a cell of its own.
QStringList SpreadDigits(qint64 amount, int cells)
{
    QStringList out;
    for (int i = 0; i < cells; ++i)
        out << QString();
    const QString s = QString::number(amount);
    if (s.size() > cells)
        return out;
    for (int i = 0; i < s.size(); ++i)
        out[cells - s.size() + i] = s.at(i);
    return out;
}

QString BlankCellCount(qint64 supply)
{
    const int n = int(QString::number(supply).size());
    // For example, supply 12345 has 5 digits, giving "6". Eleven digits give 0, which formats as
    // empty, and more than eleven give empty as well.
    return n > kSupplyCells ? QString() : FormatTaxAmount(kSupplyCells - n);
}
