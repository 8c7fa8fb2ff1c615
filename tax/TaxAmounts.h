#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How the item amounts are taxed.
enum class TaxMode { VatIncluded, VatSeparate, TaxFree };

// x to the nearest whole number, a half to the even neighbour.
qint64 RoundHalfEven(double x);

// A whole number typed with or without thousands separators; none when blank
// or not a number.
std::optional<qint64> ParseTaxAmount(const QString &text);

// "#,###,###": thousands separators, an empty text for 0.
QString FormatTaxAmount(qint64 amount);

// Supply amount and VAT of one item row; none when the quantity or the unit
// price is blank or not a number (the row's cells stay empty).
struct TaxRowAmounts {
    qint64 supply = 0;
    qint64 vat = 0;
};
std::optional<TaxRowAmounts> ComputeTaxRow(const QString &quantity, const QString &unitPrice, TaxMode mode);

// The digits of amount right-aligned over `cells` cells (leftmost first);
// every cell empty when the amount does not fit.
QStringList SpreadDigits(qint64 amount, int cells);

// Supply digit cells plus the blank count: 11 cells, the count formatted like
// the amounts (empty when every cell is used).
inline constexpr int kSupplyCells = 11;
inline constexpr int kVatCells = 10;
inline constexpr qint64 kMaxSupplyTotal = 99999999999LL; // what the eleven cells hold
QString BlankCellCount(qint64 supply);
