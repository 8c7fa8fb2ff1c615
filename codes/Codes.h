#pragma once

#include "KeptCounts.h"

#include <QString>

// Registers the code tables (basic codes, system code names, car models,
// address areas) with their seeds and procedures; call once at start.
void RegisterCodes();

class DbSession;
// Counts the car models' kept counts afresh from the models (after rows were
// written other than by the save procedures: imports, test data).
void RebuildCarCounts(DbSession &s);
// Compares CAR_MST_CNT (and on the server the counts of the names' pieces)
// with a recount and repairs them; gives the number of kept rows that were
// wrong (0: exact). Also sU_CAR_MST_CNT_Check. how goes to each kept
// table's check.
qint64 CheckCarCounts(DbSession &s, const KeptCheck &how = {});
// The select list of a car-model page, over CAR_MST as C.
QString CarPageSelectSql();
