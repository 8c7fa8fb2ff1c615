#pragma once

// What the database procedures of every subsystem share, one header per role:
// values and arguments, WHERE clauses and LIKE patterns, the user's scope,
// keys, save guards, kept counts, use checks and the dashboard's figures.

#include "DashboardFigures.h"
#include "DbKeys.h"
#include "KeptCounts.h"
#include "ProcValues.h"
#include "RecordUses.h"
#include "SaveGuards.h"
#include "SqlFilter.h"
#include "UserScope.h"
