#pragma once

// The catalog of 1,000,000 contracts, their customers and their payments
// that the contract list and the arrears list benchmarks share (the
// maintenance benchmarks also make one of 100,000), in the shape
// the program grows it: registrations spread over three years and leaning
// toward the present month (ids in registration order), the contract list's
// status mix, monthly payments from each contract's registration, the last
// few of about one contract in ten unpaid, and the kept counts
// (WContract_MST_CNT, WContract_Delay with a row for every contract that has
// payments, WContract_Delay_CNT) made by the program's own routines.

#include "ListBench.h"

constexpr int kBenchContracts = 1000000;

void GenerateBenchContracts(DbSession &s, int contracts);

// "<kind>_<contracts>_<shape version>_<texts version>": another kind names a
// catalog of the same rows kept apart (one whose statistics a case spoils).
QString ContractCatalogName(const QString &kind = QStringLiteral("contracts"), int contracts = kBenchContracts);
