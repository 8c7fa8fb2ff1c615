#pragma once

#include "KeptCounts.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>

class DbSession;
struct SqlFilter;

// The trigram index of the car models' names, installed by a schema step:
// SQLite the FTS5 table CAR_MST_Find (its rows keyed by CAR_MST_FindKey)
// kept by triggers, PostgreSQL a pg_trgm GIN index on CAR_TYPE_NM. A missing
// FTS5 trigram tokenizer or pg_trgm extension leaves the search on LIKE.
void InstallCarModelFind(DbSession &s);

// Builds CAR_MST_Find again where it is of an earlier form (case folded by
// the tokenizer, rows not numbered by status); nothing otherwise.
void RenewCarModelFind(DbSession &s);

// On the server, the kept counts of the pieces of the models' names
// (CAR_MST_NamePart) with the triggers that keep them; nothing on SQLite.
void InstallCarNameParts(DbSession &s);
// Models counted by one statement of a recount of the pieces: each well
// within the statement time-out on a large catalog.
constexpr int kPartsPerStatement = 50000;
// Counts the pieces afresh (after rows were written with the triggers away).
void RebuildCarNameParts(DbSession &s, int modelsPerStatement = kPartsPerStatement);
// Compares the pieces' counts with a recount and repairs them; gives the
// number of kept rows that were wrong (0: exact, or no such table). It reads
// the models how.rowsPerRange at a time, each range a statement of its own
// that holds no save back (see CheckKeptCounts).
qint64 CheckCarNameParts(DbSession &s, const KeptCheck &how = {});

// On both engines, the kept counts of the pieces by month of registration
// (CAR_MST_NamePartMonth: piece, 'yyyy-MM' of REG_DATE, status) with the
// triggers that keep them.
void InstallCarNamePartMonths(DbSession &s);
// Counts them afresh (after rows were written with the triggers away).
void RebuildCarNamePartMonths(DbSession &s, int modelsPerStatement = kPartsPerStatement);

// On the server, the list's sort index with each model's name and status
// beside its key (IX_CAR_MST_SortName): a page walked in sort order tests
// the names in the index alone; nothing on SQLite.
void InstallCarNameWalkIndex(DbSession &s);

// Adds "the model's name contains text" to f: the trigram table's matches
// where it answers exactly, else the LIKE.
void CarModelNameFilter(const DbSession &s, SqlFilter &f, const QVariant &text);

// The models whose names contain text, by status ('1', '0', any other),
// counted from the pieces' counts (a text of three to eight letters) or in
// the trigram table alone (SQLite, a longer text); none without them or for
// a text of fewer than three characters (on the server: more than eight).
// Those of them registered in the month of monthStart come from the
// pieces' counts by month; none for a text they do not hold.
struct CarNameCounts {
    qlonglong inUse = 0;
    qlonglong stopped = 0;
    qlonglong other = 0;
};
struct CarNameTally {
    CarNameCounts all;
    std::optional<CarNameCounts> ofMonth;
};
std::optional<CarNameTally> CountCarModelNames(DbSession &s, const QVariant &text, const QDate &monthStart);

// Where a page of the list searched by name reads its models: from, with
// its values (they come before the filter's), whether the list's status
// filter is already applied by it, and whether the page's keys are to be
// read first, alone, and its models then by key.
struct CarNamePageSource {
    QString from;
    QVariantList binds;
    bool statusApplied = false;
    bool keysFirst = false;
};

// A page of rowsRead rows (those skipped before it included) of the models
// of the given status (Null: any) whose names contain text. A name many
// models hold is found by walking the list's sort index and testing each
// model, which meets the page's rows soon; a rarer one by its matches in
// the trigram index, which are then sorted. The name condition goes into f.
CarNamePageSource CarModelNamePage(DbSession &s, SqlFilter &f, const QVariant &text, const QVariant &status,
                                   qlonglong rowsRead);

// Fills CAR_MST_Find again from CAR_MST (after rows written with the
// triggers away); nothing without the table.
void RefillCarModelFind(DbSession &s);
