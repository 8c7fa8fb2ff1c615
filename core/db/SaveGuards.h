#pragma once

// What keeps a save right while other workstations write: row locks, the
// procedure's message for a unique index, and row versions.

#include <QString>
#include <QStringList>
#include <QVariant>

class DbSession;
class ProcArgs;

// The session's Dialect::forUpdate: a read-then-write of one row appends it.
QString ForUpdate(const DbSession &s);

// The session's Dialect::forKeyShare: a parent row that the transaction adds
// child rows to stays until it ends (a delete waits, edits of other columns
// do not).
QString ForKeyShare(const DbSession &s);

// The session's Dialect::forNoKeyUpdate: the lock an edit of a row's other
// columns takes (it waits for another edit, not for key-share locks of rows
// added under it).
QString ForNoKeyUpdate(const DbSession &s);

// The session's Dialect::forShare: a row read by a save stays as read (an
// edit of it waits, another share does not).
QString ForShare(const DbSession &s);

// The server's one lock order for writers of customers, contracts and what
// hangs under them: a customer, then its contracts in id order, then their
// payments and washes, then the kept-count and index rows in key order. A
// procedure takes the rows it will write or rely on in that order at its
// start (ForShare, ForNoKeyUpdate, ForUpdate); a trigger that asks for an
// earlier row then finds it held by its own transaction and never waits.

// Runs a write that a unique index guards behind a procedure's own check:
// when the index refuses it (another workstation saved the same value after
// this one checked), the procedure's message is raised instead of the
// database's text. Gives the rows affected.
int ExecUnique(DbSession &s, const QString &sql, const QVariantList &binds, const QString &index,
               const QString &message);

// Records edited in a dialog carry ROW_VERSION, raised by every save of the
// record, so a save can tell that the row changed since it was loaded.
inline const QString kRowChangedText =
    QStringLiteral("다른 사용자가 먼저 수정하였습니다. 다시 불러온 후 저장하여 주십시오.");
// " , ROW_VERSION = ROW_VERSION + 1": the end of an edit's SET list.
inline const QString kNextRowVersion = QStringLiteral(", ROW_VERSION = ROW_VERSION + 1");
// " AND ROW_VERSION = ?" and its value when the caller passed the version
// it loaded (@ROW_VERSION), else nothing (saves that load no row first).
struct RowVersionCheck {
    QString condition;
    QVariantList binds;
};
RowVersionCheck RowVersionCondition(const ProcArgs &args);
// After an edit that matched no row: raises kRowChangedText when the row is
// there (another save changed it first), else missingText.
[[noreturn]] void RaiseNotUpdated(DbSession &s, const QString &table, const QString &keyColumn, const QVariant &key,
                                  const QString &missingText);
