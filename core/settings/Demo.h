#pragma once

#include <QString>
#include <functional>

class DbSession;

// The demo workstation that ./run prepares on first use.
inline const QString kDemoRegNo = QStringLiteral("123-45-67890");
inline const QString kDemoCatalog = QStringLiteral("VELMORIX_DEMO");

// Seeds the demo business after its schema is installed (a manager login,
// codes). Registered by the subsystems that own the rows.
void RegisterDemoSeed(int order, std::function<void(DbSession &)> seed);

// Runs every registered seed, in order, on a catalog whose schema is
// installed: the demo business's rows.
void SeedDemoBusiness(DbSession &s);

// Another embedded catalog of the demo workstation (the public address
// catalog): created and filled by fill when its file is missing.
void RegisterDemoCatalog(const QString &catalog, std::function<void(DbSession &)> fill);

// Prepares ZerAvav.ini, the directory catalog and the business catalog in the
// current workstation folder unless they are already there. Returns an error
// text, empty on success.
QString PrepareDemoWorkstation();
