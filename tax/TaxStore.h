#pragma once

#include "TaxRecord.h"

#include <optional>

class DbSession;

inline constexpr int kTaxItemRows = 4;

// Positions of sI_TaxSub's 13 arguments, shared by the save that fills them
// and the procedure that reads them. SourceKey is the payment or good the
// item was picked from; Registered, the stamp of an item written again
// unchanged, may be left off (the database's clock).
namespace TaxItemArg {
enum Index : int {
    Key, Position,
    Date, // yyyy-mm-dd, or yy-mm-dd
    Name, Standard, Unit, Quantity, UnitPrice, Supply, Vat, Admin, SourceKey, Registered,
    Count
};
} // namespace TaxItemArg
static_assert(TaxItemArg::Count == 13);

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
