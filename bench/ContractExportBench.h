#pragma once

// "전체" of a contract list's tab saved from the Excel button, beside the
// same rows read bare and written by libxlsxwriter alone.

#include "ListBench.h"

#include <functional>
#include <memory>
#include <string>

class frmContract_Setp2;

struct ContractExportTarget {
    BenchCatalog &catalog;
    frmContract_Setp2 &list;
};

// Registers "<group>/ExportAllWindow" and "<group>/ExportAllBare": the tab
// (index) whose contracts have status, its every row written; caseName
// labels both in the ratio table. target gives the fixture's catalog and
// an open contract list.
void RegisterContractExportCases(const BenchEngine &e, const std::string &group, const char *caseName, int tab,
                                 const QString &status, std::function<ContractExportTarget()> target);

// The contract list kept in slot, opened (shown and activated) on first use.
frmContract_Setp2 &ContractListIn(std::unique_ptr<frmContract_Setp2> &slot);
