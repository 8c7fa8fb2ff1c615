#pragma once

// The values procedures read and write: the database's clock, ISO dates,
// arguments as stored, and field names as callers read them.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class DbSession;
class ProcArgs;
class Recordset;

// "yyyy-mm-dd hh:mm:ss" and "yyyy-mm-dd" as the schema stores them; the stamp
// is the database's clock, the same for every workstation on one server.
QString NowText(const DbSession &s);
QString IsoDate(const QDate &date);

// An argument as stored: trimmed text, a blank text as Null.
QVariant ArgText(const QVariant &value);
// The staff member's name for the id in `column`, as a subquery.
QString AdminNameOf(const QString &column);
// A whole number as stored: Null and blank stay Null, 0 stays 0; anything
// else that is not a number throws CantConvert naming `what`.
QVariant ArgInt(const QVariant &value, const QString &what);
// A date argument given as yyyymmdd (hyphens tolerated); Null or blank is none;
// an invalid date throws CantConvert.
std::optional<QDate> ArgDate(const ProcArgs &args, int index);

// Field names as the callers read them, whatever case the engine reports.
Recordset WithFields(const Recordset &rows, const QStringList &fields);
