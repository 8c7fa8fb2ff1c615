#pragma once

#include <QString>

#include <array>
#include <vector>

// One item row (품목) of a tax invoice as stored.
struct TaxItem {
    QString date; // yyyy-mm-dd
    QString name;
    QString unit;
    qint64 count = 0;
    qint64 unitPrice = 0;
    qint64 supply = 0;
    qint64 vat = 0;
    QString sourceKey; // the payment or good it was picked from

    bool operator==(const TaxItem &) const = default;
};

// One tax invoice as the form holds it. Kind "IN" is a purchase invoice
// (the counterpart supplies), any other kind a sales invoice.
struct TaxInvoice {
    QString kind = QStringLiteral("OUT");
    QString ownRegNo;               // untrimmed, never Null
    QString corpCd;                 // counterpart when a trading partner
    QString custCd;                 // counterpart when a customer
    std::array<QString, 6> self;    // registration no, name, representative, address, type, item
    std::array<QString, 6> target;  // the counterpart's six fields
    QString staffNm, email, telNo;  // the counterpart's contact
    QString bookNo;                 // 8 characters or empty
    QString indexNo;                // 6 characters
    QString makeDt;                 // yyyy-mm-dd
    QString vatType = QStringLiteral("1");
    QString putType = QStringLiteral("1");
    QString taxType = QStringLiteral("0");
    qint64 putAmt = 0, putVatAmt = 0, putTAmt = 0;
    std::array<qint64, 4> cash{};   // cash, cheque, note, credit
    QString eTaxNo;
    QString remark;
    std::vector<TaxItem> items;     // at most four

    bool isPurchase() const { return kind == QLatin1String("IN"); }
};
