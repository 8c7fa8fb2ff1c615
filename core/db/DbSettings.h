#pragma once

// Where the business database is and how long its waits may last.

#include <QString>

// The business database's settings, filled once at start-up.
struct DbSettingsData {
    QString DbHost;
    QString DbName;
    QString DbPort;
    QString DbUser;
    QString DbPassword;
};
extern DbSettingsData DbSettings;

// Driver of the workstation ("QSQLITE", the default, or "QPSQL").
QString DbDriver();
void SetDbDriver(const QString &driver);

// Where a connection goes. For SQLite the catalog is a file in the data
// folder; host, port, user and password are not used.
struct DbTarget {
    QString driver;
    QString host;
    QString port;
    QString catalog;
    QString user;
    QString password;
};

// Seconds a connection attempt may take (an installation setting).
void SetDbConnectTimeout(int seconds);
int DbConnectTimeout();

// Seconds a statement waits for a lock that another connection holds before
// it fails with the busy box (an installation setting; lock_timeout on
// PostgreSQL, the busy timeout on SQLite). Applies to connections opened after.
void SetDbLockTimeout(int seconds);
int DbLockTimeout();

// Largest whole numbers the columns hold (DbType::Integer, BigInt/Currency).
constexpr qint64 kDbIntMax = 2147483647;
constexpr qint64 kDbIntMin = -2147483647 - 1;

// Text as it may reach the database: control characters other than tab and
// line breaks dropped (a NUL is refused by one engine and kept by the other).
QString DbCleanText(const QString &text);

// The business database as DbSettings and the workstation driver name it.
DbTarget BusinessDbTarget();
// Path of an embedded catalog's file.
QString SqliteCatalogPath(const QString &catalog);
