#pragma once

#include "TaxRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The HiworksBillData document of the invoice, UTF-8, no declaration, no
// whitespace between elements, elements in the service's fixed order; the
// counterpart of a purchase invoice is the supplier, the business itself
// otherwise. Values are escaped by the XML writer; "&", "%", "@" and "#" in the names, the
// addresses and the contact name are sent as a blank and a CDATA section
// holding the character, as the service expects. None, with *error set, when
// the credit amount exceeds 32 bits.
std::optional<QByteArray> BuildHiworksBillData(const TaxInvoice &invoice, QString *error = nullptr);
