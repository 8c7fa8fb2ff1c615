#pragma once

// New keys: counters taken atomically, text keys, and the check of a name
// saved meanwhile by another workstation.

#include <QString>

#include <functional>

class DbSession;
class ProcArgs;

// The next number of a named counter, taken atomically: concurrent sessions on
// one server always get distinct numbers. The first call for a counter starts
// it at highestUsed() (the highest number already in the table). Call inside
// the saving transaction, so a rolled-back save gives its number back.
qint64 DbNextNumber(DbSession &s, const QString &counter, const std::function<qint64()> &highestUsed);

// A new row whose name its editor found free (the editor asked nothing) is
// saved only while the name still is free: the editor passes kSameNameParam
// as "0"; the insert checks again after it took its key, whose counter row
// stays locked until the save ends, so two inserts check one after the other.
// Finding the name taken meanwhile, it saves nothing and sets the parameter
// to "1"; the editor then asks its question. Absent (or after a Yes) the
// name is not checked: duplicate names are allowed.
inline const QString kSameNameParam = QStringLiteral("@SameName");
// Procedure side: true when the caller asked for the check and taken() finds
// the name; the caller then returns without saving.
bool NameTakenMeanwhile(ProcArgs &args, const std::function<bool()> &taken);
// Editor side, after DbCommand.Execute: the insert found the name taken.
bool DbCommandFoundSameName();

// A text key: prefix and the next number of `counter`, zero-padded to digits
// ("A" + 9 digits for staff). highestUsed reads the highest number in use.
// Raises `exhaustedText` when the number no longer fits in digits.
QString DbNextKey(DbSession &s, const QString &counter, const QString &prefix, int digits,
                  const std::function<qint64()> &highestUsed, const QString &exhaustedText);

// The highest number behind prefix in column of table among keys of exactly
// prefix + digits characters; 0 when none. Table and column come from code.
qint64 HighestKeyNumber(DbSession &s, const QString &table, const QString &column, const QString &prefix,
                        int digits);
