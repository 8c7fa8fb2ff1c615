#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <optional>

// What the electronic issue reads from the invoice form: the control texts as
// they stand (untrimmed) and the options.
struct ETaxForm {
    std::array<QString, 6> supplier;               // left block: number, name, master, address, type, item
    std::array<QString, 6> receiver;               // right block
    std::array<std::array<QString, 7>, 4> items;   // date (mm-dd), name, size (규격), count, price, supply, VAT
    bool taxable = true;                           // 과세, else 면세
    bool purchase = false;                         // kind "IN"
    QString book0, book1;                          // book number halves
    std::array<QString, 6> serial;                 // one digit each
    QDate issueDate;
    QString supplyTag, vatTag, totalTag;           // totals as the form keeps them ("#,###,###")
    QString remark;
    bool claim = false;                            // 청구, else 영수
    std::array<QString, 4> payments;               // cash, cheque, note, credit
    QString email, contactName, mobile;
};

// The HiworksBillData document of the form, UTF-8, no declaration, no
// whitespace between elements, elements in the service's fixed order. Values
// are escaped by the XML writer; "&", "%", "@" and "#" in the names, the
// addresses and the contact name are sent as a blank and a CDATA section
// holding the character, as the service expects. None, with *error set, when
// an amount holds no number or the credit amount exceeds 32 bits.
std::optional<QByteArray> BuildHiworksBillData(const ETaxForm &form, QString *error = nullptr);
