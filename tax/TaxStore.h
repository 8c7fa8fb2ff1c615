#pragma once

#include "TaxRecord.h"

#include <optional>

class DbSession;

inline constexpr int kTaxItemRows = 4;

// Writes the header, removes the old item rows and inserts the new ones in one
// transaction; returns the invoice key (a new one for key 0). Throws
// DbException; nothing stays written after a failure.
qint64 SaveTaxInvoice(DbSession &s, const TaxInvoice &invoice, qint64 key, const QString &agentId,
                      const QString &adminId);

// The stored invoice, or none when no row has the key. Throws DbException.
std::optional<TaxInvoice> LoadTaxInvoice(DbSession &s, qint64 key);

// Another invoice of the same month carries the book and serial number.
bool TaxNumberTaken(DbSession &s, const QString &bookNo, const QString &indexNo, const QString &makeDt,
                    qint64 exceptKey);
