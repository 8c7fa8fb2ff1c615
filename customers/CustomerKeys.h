#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class DbSession;
class ProcArgs;

// What other subsystems' procedures that write a customer share with the
// customer procedures.

// The next customer id ("C" and twelve digits); call inside the saving
// transaction.
QString NextCustomerId(DbSession &s);
// The sales group of a staff member's channel; Null for head office.
QVariant SalesGroupOfAdmin(DbSession &s, const QVariant &adminId);
// Inserts a customer with values of columns (names from code), in sales
// group head (admin's when Null), registered now by admin; returns its id.
QString InsertCustomer(DbSession &s, const QStringList &columns, QVariantList values, const QVariant &head,
                       const QVariant &admin);
// Edits customer id: sets (each "COLUMN = ?" or an expression of its own
// value, names from code) with binds, stamped as edited now by admin and
// raised to its next row version. A customer changed since the caller's
// @ROW_VERSION or not there fails, and nothing is written. The customer's
// row is the first of the save's locks (the server's lock order).
void UpdateCustomer(DbSession &s, const QVariant &id, const QStringList &sets, QVariantList binds,
                    const QVariant &admin, const ProcArgs &args);
// The kind of UseCheck that keeps a customer referred to from being deleted.
inline const QString kCustomerUses = QStringLiteral("Customer");
