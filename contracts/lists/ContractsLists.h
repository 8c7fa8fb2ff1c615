#pragma once

// Registers the contract lists: their kept counts and search indexes, their
// procedures, the intake, contract, progress-note and change-log lists, the
// contract search panel and the sort dialog, and the demo's extra
// contracts; call once at start, after the contract record.
void RegisterContractsLists();
