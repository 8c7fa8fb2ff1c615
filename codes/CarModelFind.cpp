#include "CarModelFind.h"

#include "Db.h"
#include "DbSchema.h"
#include "ProcSupport.h"
#include "TrigramQuery.h"

namespace {

bool hasFindTable(const DbSession &s)
{
    if (s.dialect().isPostgres())
        return false;
    return s.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'CAR_MST_Find'"))
        .isValid();
}

// A model's FTS row is numbered by CAR_MST_FindKey (an INTEGER PRIMARY KEY
// keeps its numbers through VACUUM, which CAR_MST's own rowids do not).
const QString kFindRow = QStringLiteral("(SELECT FINDID FROM CAR_MST_FindKey WHERE CAR_TYPE_ID = %1.CAR_TYPE_ID)");

QString insertRow(const QString &row)
{
    return QStringLiteral("INSERT INTO CAR_MST_FindKey (CAR_TYPE_ID) VALUES (%1.CAR_TYPE_ID); "
                          "INSERT INTO CAR_MST_Find (rowid, CAR_TYPE_NM) VALUES (%2, %1.CAR_TYPE_NM)")
        .arg(row, kFindRow.arg(row));
}

QString deleteRow(const QString &row)
{
    return QStringLiteral("DELETE FROM CAR_MST_Find WHERE rowid = %2; "
                          "DELETE FROM CAR_MST_FindKey WHERE CAR_TYPE_ID = %1.CAR_TYPE_ID")
        .arg(row, kFindRow.arg(row));
}

void createTriggers(DbSession &s)
{
    const QString newRow = QStringLiteral("NEW"), oldRow = QStringLiteral("OLD");
    s.exec(QStringLiteral("CREATE TRIGGER TR_CAR_MST_Find_I AFTER INSERT ON CAR_MST FOR EACH ROW BEGIN %1; END")
               .arg(insertRow(newRow)));
    s.exec(QStringLiteral("CREATE TRIGGER TR_CAR_MST_Find_D AFTER DELETE ON CAR_MST FOR EACH ROW BEGIN %1; END")
               .arg(deleteRow(oldRow)));
    s.exec(QStringLiteral("CREATE TRIGGER TR_CAR_MST_Find_U AFTER UPDATE OF CAR_TYPE_ID, CAR_TYPE_NM ON CAR_MST "
                          "FOR EACH ROW BEGIN %1; %2; END")
               .arg(deleteRow(oldRow), insertRow(newRow)));
}

} // namespace

void InstallCarModelFind(DbSession &s)
{
    if (s.dialect().isPostgres()) {
        if (TrySchemaWork(s, [&s] { s.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")); }))
            s.exec(QStringLiteral("CREATE INDEX IX_CAR_MST_Name_Trgm ON CAR_MST USING gin (CAR_TYPE_NM gin_trgm_ops)"));
        return;
    }
    const bool made = TrySchemaWork(s, [&s] {
        s.exec(QStringLiteral("CREATE VIRTUAL TABLE CAR_MST_Find USING fts5(CAR_TYPE_NM, tokenize = 'trigram')"));
    });
    if (!made)
        return;
    s.exec(QStringLiteral("CREATE TABLE CAR_MST_FindKey (FINDID INTEGER PRIMARY KEY, CAR_TYPE_ID VARCHAR(5) NOT NULL "
                          "UNIQUE)"));
    createTriggers(s);
    RefillCarModelFind(s);
}

void RefillCarModelFind(DbSession &s)
{
    if (!hasFindTable(s))
        return;
    s.exec(QStringLiteral("DELETE FROM CAR_MST_Find"));
    s.exec(QStringLiteral("DELETE FROM CAR_MST_FindKey"));
    s.exec(QStringLiteral("INSERT INTO CAR_MST_FindKey (CAR_TYPE_ID) SELECT CAR_TYPE_ID FROM CAR_MST ORDER BY CAR_TYPE_ID"));
    s.exec(QStringLiteral("INSERT INTO CAR_MST_Find (rowid, CAR_TYPE_NM) SELECT K.FINDID, C.CAR_TYPE_NM FROM "
                          "CAR_MST_FindKey K JOIN CAR_MST C ON C.CAR_TYPE_ID = K.CAR_TYPE_ID"));
    s.exec(QStringLiteral("INSERT INTO CAR_MST_Find (CAR_MST_Find) VALUES ('optimize')"));
}

void CarModelNameFilter(const DbSession &s, SqlFilter &f, const QVariant &text)
{
    const QVariant t = ArgText(text);
    if (t.isNull())
        return;
    const QString match = TrigramSubstringQuery(QStringLiteral("CAR_TYPE_NM"), t.toString());
    // The trigram table folds case more widely than LIKE: it narrows, LIKE decides.
    if (!match.isEmpty() && hasFindTable(s))
        f.add(QStringLiteral("CAR_TYPE_ID IN (SELECT K.CAR_TYPE_ID FROM CAR_MST_Find F JOIN CAR_MST_FindKey K ON "
                             "K.FINDID = F.rowid WHERE CAR_MST_Find MATCH ?)"),
              {match});
    f.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
}
