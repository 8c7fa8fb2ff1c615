#pragma once

#include "PositionalArgs.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Item picker modes: rental-order payments (sales invoice) and purchased
// goods (purchase invoice).
inline constexpr int kTaxTargetPayments = 0;
inline constexpr int kTaxTargetGoods = 1;

// Columns of the picker's grid in each mode.
inline constexpr int kTaxTargetPaymentCols = 22;
inline constexpr int kTaxTargetGoodsCols = 16;

// The picker's columns that the invoice form reads: a payment's key, paid
// date, payment type, amount, rented goods and guarantor; a good's key, buying
// date, name, supply amount, VAT, total and branch.
struct TaxPaymentPickCol {
    enum : int { Key = 1, PaidDate = 7, PayType = 8, Amount = 10, Goods = 12, Guarantor = 19 };
};
struct TaxGoodPickCol {
    enum : int { Key = 1, BuyDate = 2, Name = 8, Supply = 12, Vat = 13, Total = 14, Branch = 15 };
};

// Positions of the arguments of sR_TaxTarget_Pay (PaymentArg) and
// sR_TaxTarget_Good (GoodArg), shared by the picker that fills them and the
// procedures that read them: the search text, the issue state ('0' not
// issued, '1' issued) and payment state ('0' paid, '1' unpaid) of a payment,
// from and to (yyyymmdd), the user's agent id. Null where there is no filter.
namespace TaxTargetPaymentArg {
enum Index : int { Text, Issued, PayStatus, From, To, Agent, Count };
} // namespace TaxTargetPaymentArg
namespace TaxTargetGoodArg {
enum Index : int { Text, From, To, Agent, Count };
} // namespace TaxTargetGoodArg

// Columns of the invoice list's grid, each a field of sR_TaxMst_List's rows.
// Kind shows the kind in words, KindCode (hidden) its code; Document is the
// electronic service's document number, Key (hidden) the invoice's key.
inline constexpr int kTaxListCols = 24;
struct TaxListCol {
    enum : int {
        Number = 1, State = 2, Kind = 3, IssuedAt = 4, Company = 5, Mobile = 8, Item = 9, Document = 14, Branch = 15,
        Mail = 17, Remark = 18, KindCode = 23, Key = 24
    };
};

// Positions of the 15 arguments of sGet_TaxMst_List and sR_TaxMst_List,
// shared by the list that fills them and the procedures that read them: the
// kind ('0' purchase, '1' sales), one search text per search field
// (TargetName..Remark in the order of CbSerch; Null where none), the
// taxable, VAT and receipt kinds, the date field (1 made, 2 registered,
// 3 changed; Null none), from and to (yyyymmdd).
namespace TaxListArg {
enum Index : int {
    Kind,
    TargetName, TargetRegNo, TargetStaff, TargetEmail, BookNo, IndexNo, ETaxNo, Remark,
    TaxType, VatType, PutType,
    DateField, DateFrom, DateTo,
    Count
};
} // namespace TaxListArg
static_assert(TaxListArg::Count == 15);

// One row chosen in the item picker, as the invoice form takes it.
struct TaxPickedItem {
    QString date; // yyyy-mm-dd
    QString name;
    qint64 supply = 0;
    qint64 vat = 0;
    qint64 total = 0;
    bool hasAmount = false; // false: the amount cells stay empty
    QString key;            // OrderPayID or GoodCd
    QString remark;         // the guarantor's name of a payment; none for goods
};

// The picked item from the trimmed cells (1-based columns at index - 1) of
// the picker's active row in the mode.
TaxPickedItem PickedItemFromRow(int mode, const QStringList &cells);

// Supply amount and VAT of a purchased good's amount by its VAT code:
// '1' VAT included, '0' no VAT, anything else VAT on top.
struct TaxGoodAmounts {
    qint64 supply = 0;
    qint64 vat = 0;
    qint64 total = 0;
};
TaxGoodAmounts GoodAmounts(const QString &buyVat, qint64 amount);

// "2024-8-41" style number of the list: the book's year, the month as a
// number, the serial as a number; "" without a book number.
QString TaxListNumber(const QString &bookNo, const QString &indexNo);

// The next serial of the month from the serials stored in it: the highest
// numeric one plus one, six digits; "" when the month is full.
QString NextTaxIndex(const QStringList &storedSerials);

// Registers the picker, list and numbering procedures.
void RegisterTaxListProcedures();
