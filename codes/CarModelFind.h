#pragma once

#include <QVariant>

class DbSession;
struct SqlFilter;

// The trigram index of the car models' names, installed by a schema step:
// SQLite the FTS5 table CAR_MST_Find (its rows keyed by CAR_MST_FindKey)
// kept by triggers, PostgreSQL a pg_trgm GIN index on CAR_TYPE_NM. A missing
// FTS5 trigram tokenizer or pg_trgm extension leaves the search on LIKE.
void InstallCarModelFind(DbSession &s);

// Adds "the model's name contains text" to f: the LIKE of every search,
// after the SQLite trigram table's matches where the text is long enough.
void CarModelNameFilter(const DbSession &s, SqlFilter &f, const QVariant &text);

// Fills CAR_MST_Find again from CAR_MST (after rows written with the
// triggers away); nothing without the table.
void RefillCarModelFind(DbSession &s);
