#pragma once

// The database layer, the one include for callers: failures and their boxes
// (DbError.h), settings (DbSettings.h), buffered rows (Recordset.h),
// statements and transactions (DbSession.h), procedures (DbProcedures.h) and
// the connection cycle (DbConnection.h).

#include "DbConnection.h"
#include "DbError.h"
#include "DbProcedures.h"
#include "DbSession.h"
#include "DbSettings.h"
#include "Recordset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
