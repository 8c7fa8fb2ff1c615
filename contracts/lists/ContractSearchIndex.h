#pragma once

#include "KeptCounts.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>

class DbSession;
struct PageSkip;

// The contract lists' engine-specific objects, installed with the schema:
// triggers that keep WContract_MST_CNT, and the trigram index of the
// free-text search fields (SQLite: the FTS5 table WContract_Find, filled and
// kept by triggers from the next step on; PostgreSQL: pg_trgm GIN indexes on
// the columns themselves). A missing FTS5 trigram tokenizer or pg_trgm
// extension leaves the search on plain LIKE scans.
void InstallContractListObjects(DbSession &s);

// Fills the SQLite trigram table from the contracts and installs the
// triggers that keep it (nothing without the table).
void FillContractFindTable(DbSession &s);

// SQLite: creates WContract_FindFigures (what a searched list's counters read
// of each contract: status, registration, scope and kept payment figures,
// under the contract's row number in WContract_Find), fills it and has the
// trigram table's triggers and those on WContract_Delay keep it (nothing
// without the trigram table).
void InstallContractFindFigures(DbSession &s);
// True when WContract_FindFigures is there.
bool HasContractFindFigures(DbSession &s);
// The rows a name's counters read: the trigram table's matches F (the
// condition "WContract_Find MATCH ?", bound to a ContractFindQuery), each with
// its figures row W, found by number in the order of the matches.
QString ContractFindFiguresFrom();
// The figures' part of CheckContractCounts: the rows that differ from the
// contracts' and their kept payment figures (all made again when any does).
qint64 CheckContractFindFigures(DbSession &s);

// Merges the SQLite trigram table's segments into one and has later saves
// merge them two at a time, so that a search reads each trigram from one or
// a few segments (nothing without the table).
void OptimizeContractFindTable(DbSession &s);

// The condition "W.CONTRACTID is among the trigram table's matches of ?"
// (bind a ContractFindQuery), each also meeting recheck (a condition on the
// table's columns as F., its binds after the query's).
QString ContractFindCondition(const QString &recheck = {});

// Installs (or replaces) the triggers that keep WContract_Delay (the count
// and sum of each contract's unpaid and paid payments) and counts them.
void InstallContractDelayCounts(DbSession &s);

// Installs (or replaces) the triggers that keep WContract_Delay_CNT (the
// arrears list's counters) and counts them.
void InstallContractArrearsCounts(DbSession &s);

// Recounts WContract_MST_CNT, WContract_Delay, WContract_Delay_CNT and
// WContract_MST_KeyCNT from the contracts and their payments, and fills
// WContract_NameFind again.
void RebuildContractCounts(DbSession &s);
// Compares the kept counts with a recount and repairs them; gives the number
// of kept rows that were wrong (0: exact), WContract_NameFind's among them,
// and those of the checks other subsystems add to kContractCountCheck (the
// washes' weekday counts). how goes to each kept table's check.
inline const QString kContractCountCheck = QStringLiteral("sU_WContract_MST_CNT_Check");
qint64 CheckContractCounts(DbSession &s, const KeptCheck &how = {});
// The name table's part of CheckContractCounts: its rows that differ from
// the contracts' (both ways), compared and repaired by ranges of rangeSize
// contracts, each in a transaction of its own (the table is filled by
// ranges of kNameFindRange).
inline constexpr qint64 kNameFindRange = 100000;
qint64 CheckContractNameFind(DbSession &s, qint64 rangeSize = kKeptRowsPerRepair);
// Replaces the count triggers of an older catalog and recounts.
void ReinstallContractCountTriggers(DbSession &s);
// Replaces the triggers of the contracts' and the arrears' kept counts (and
// SQLite's key ranges') by those of today, the counts left as they are.
void ReplaceContractCountTriggers(DbSession &s);

// SQLite: creates WContract_MST_KeyCNT, the contracts counted by the range
// of their id (its first kContractKeyRange characters), status and scope,
// with the triggers that keep it, and counts it (nothing on PostgreSQL).
inline constexpr int kContractKeyRange = 9;
void InstallContractKeyRanges(DbSession &s);
// True when WContract_MST_KeyCNT is there.
bool HasContractKeyRanges(DbSession &s);
// The statement that reads the contracts of statuses (all when empty) and
// scope (head, channel 1, channel 2; Null: any) by range of their ids, in
// descending or ascending order: each range and its number of contracts.
struct ContractKeyRangeRead {
    QString sql;
    QVariantList binds;
};
ContractKeyRangeRead ContractKeyRangeStatement(const QStringList &statuses, const QVariantList &scope, bool descending);
// A jump's skip (PageRanges) over the contracts of statuses and scope whose
// page reads W.CONTRACTID: the whole ranges before the row `rows` rows in,
// and the condition that leaves the one range holding it.
PageSkip ContractKeyRangeSkip(DbSession &s, const QStringList &statuses, const QVariantList &scope, qlonglong rows,
                              bool descending);

// PostgreSQL: creates and fills WContract_NameFind, the suffixes of each
// contract's customer name with the contract's status, scope, registration
// and kept payment figures, and the triggers that keep it (nothing on SQLite).
void InstallContractNameFind(DbSession &s);
// True when WContract_NameFind is there.
bool HasContractNameFind(DbSession &s);
// The condition "the customer name of contract W contains a text" on
// WContract_NameFind (bind LikePrefix(text)), for a text as below.
QString ContractNameMatchCondition();
// The condition "the suffix W.NAME_PART begins with these letters" (bind the
// searched text's first kContractNameLead letters): a name's page then reads
// the index of those letters and the contract id, in the list's order, and
// stops when it is full.
inline constexpr int kContractNameLead = 3;
QString ContractNameLeadCondition();
// PostgreSQL: the index of the name table that ContractNameLeadCondition
// reads (nothing on SQLite or without the table).
void InstallContractNameLeadIndex(DbSession &s);
// The condition on WContract_NameFind W that holds once for each contract
// whose customer name contains a text (bind LikePrefix(text), then the
// text): the suffix at its last place in the name. For a text with no letter
// whose case LIKE and ILIKE would fold apart.
QString ContractNameFindCondition();

// The FTS5 table's column of each free-text argument of the contract list
// (0 contract number … 8 memo); "" where none.
QString ContractFindColumn(int argIndex);

// True when the SQLite trigram table is there to be matched.
bool HasContractFindTable(DbSession &s);

// An FTS5 query that finds text as a substring of column; "" when the text
// is too short for trigrams (fewer than three characters).
QString ContractFindQuery(const QString &column, const QString &text);
