#pragma once

#include "Db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The public address catalog TARNPub and its table ZIPCODE, reached over a
// connection of its own, never the shared business connection.

inline const QString kPublicCatalog = QStringLiteral("TARNPub");

// Where the catalog is: [Public] Driver, Host, Port, Catalog, User and
// Password of Install.ini. Without settings it is the embedded file
// Data/TARNPub.db; the defaults of a server catalog are the maker's own.
DbTarget PublicDbTarget();

// Runs fn on a connection of its own to the catalog and closes it. A missing
// embedded file or an unreachable server throws DbException (DbErr::Fail).
void WithPublicDb(const std::function<void(DbSession &)> &fn);

// The rows whose DONG contains the text (case-insensitive), with the columns
// SIDO, GUGUN, DONG, BUNJI, ZIPCODE, ri and AREACODE.
Recordset SearchZipCodes(DbSession &session, const QString &dongText);

// Creates ZIPCODE when it is missing.
void CreateZipCodeTable(DbSession &session);

// The address lookup's texts of one row: the full address (column 2 of its
// grid) and the address without the land-parcel numbers (column 4).
QString ZipAddressText(const Recordset &row);
QString ZipAddressWithoutBunji(const Recordset &row);

// What an import did.
struct ZipImportResult {
    int lines = 0;   // data lines read
    int skipped = 0; // lines without a zip code, province or neighbourhood
    int rows = 0;    // ZIPCODE rows written
};

// Text of an address file: UTF-8 (with or without a byte-order mark) when it
// is valid UTF-8, otherwise CP949.
QString DecodeAddressFileText(const QByteArray &bytes);

// Imports the postal service's address DB text (one line per building, fields
// separated by "|"; the first line may be the heading). Columns read, by
// their heading or else by position: 우편번호 (1), 시도 (2), 시군구 (4),
// 읍면 (6), 법정동명 (18), 리명 (19), 산여부 (21) and 지번본번 (22). The
// lines are gathered per zip code, neighbourhood (the town or township when
// there is one, else the legal neighbourhood) and village, with the range of
// land-parcel numbers. Each district found in the text has its rows replaced,
// all in one transaction. Throws DbException.
ZipImportResult ImportZipCodeText(DbSession &session, const QByteArray &bytes);

// Imports address files into the catalog that PublicDbTarget names, creating
// the embedded file and the table when missing. Returns an error text, empty
// on success; `result` sums the files.
QString ImportZipCodeFiles(const QStringList &paths, ZipImportResult *result = nullptr);

// The built-in sample of real addresses (a few districts), imported when the
// demo workstation creates its catalog.
void SeedZipCodes(DbSession &session);
