#pragma once

// The catalog of ten million washes (a hundred for each of 100,000 contracts
// over three years) that the wash list and the statistics benchmarks share.
// VELMORIX_BENCH_WASH_ROWS sets another number of washes.

#include "ListBench.h"

qint64 WashBenchRows();
void GenerateWashes(DbSession &s);
QString WashCatalogName();
