#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class DbSession;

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
// The kind of UseCheck that keeps a customer referred to from being deleted.
inline const QString kCustomerUses = QStringLiteral("Customer");
