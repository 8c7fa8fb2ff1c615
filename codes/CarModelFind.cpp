#include "CarModelFind.h"

#include "Db.h"
#include "DbSchema.h"
#include "ProcSupport.h"
#include "TrigramQuery.h"

#include <algorithm>
#include <vector>

namespace {

bool hasFindTable(const DbSession &s)
{
    if (s.dialect().isPostgres())
        return false;
    return s.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'CAR_MST_Find'"))
        .isValid();
}

// A model's FTS row is numbered by CAR_MST_FindKey (an INTEGER PRIMARY KEY
// keeps its numbers through VACUUM, which CAR_MST's own rowids do not),
// plus its status's range: in use, stopped and any other status each have
// rows of their own, so that a count by status reads the index alone.
constexpr qlonglong kStatusRange = qlonglong(1) << 40;
const QString kFindRow = QStringLiteral("(SELECT FINDID FROM CAR_MST_FindKey WHERE CAR_TYPE_ID = %1.CAR_TYPE_ID)");
const QString kStatusBase = QStringLiteral("(CASE %1.CAR_STATUS WHEN '1' THEN 0 WHEN '0' THEN 1 ELSE 2 END << 40)");

enum StatusRange { RangeInUse, RangeStopped, RangeOther };

StatusRange statusRange(const QVariant &status)
{
    const QString s = status.toString();
    return s == QLatin1String("1") ? RangeInUse : s == QLatin1String("0") ? RangeStopped : RangeOther;
}

QString findRowId(const QString &row)
{
    return kFindRow.arg(row) + QStringLiteral(" + ") + kStatusBase.arg(row);
}

// The table holds the names with ASCII letters lowered and matches case
// exactly: a phrase of the text lowered alike is then true just where
// SQLite's LIKE is (which folds ASCII letters only), so no LIKE rechecks it.
QString insertRow(const QString &row)
{
    return QStringLiteral("INSERT INTO CAR_MST_FindKey (CAR_TYPE_ID) VALUES (%1.CAR_TYPE_ID); "
                          "INSERT INTO CAR_MST_Find (rowid, CAR_TYPE_NM) VALUES (%2, lower(%1.CAR_TYPE_NM))")
        .arg(row, findRowId(row));
}

QString deleteRow(const QString &row)
{
    return QStringLiteral("DELETE FROM CAR_MST_Find WHERE rowid = %2; "
                          "DELETE FROM CAR_MST_FindKey WHERE CAR_TYPE_ID = %1.CAR_TYPE_ID")
        .arg(row, findRowId(row));
}

const QString kTriggers[] = {QStringLiteral("TR_CAR_MST_Find_I"), QStringLiteral("TR_CAR_MST_Find_D"),
                             QStringLiteral("TR_CAR_MST_Find_U")};

void createTriggers(DbSession &s)
{
    const QString newRow = QStringLiteral("NEW"), oldRow = QStringLiteral("OLD");
    s.exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON CAR_MST FOR EACH ROW BEGIN %2; END")
               .arg(kTriggers[0], insertRow(newRow)));
    s.exec(QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON CAR_MST FOR EACH ROW BEGIN %2; END")
               .arg(kTriggers[1], deleteRow(oldRow)));
    s.exec(QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF CAR_TYPE_ID, CAR_TYPE_NM, CAR_STATUS ON CAR_MST "
                          "FOR EACH ROW BEGIN %2; %3; END")
               .arg(kTriggers[2], deleteRow(oldRow), insertRow(newRow)));
}

// ASCII letters lowered, as lower() stores them.
QString lowerAscii(QString text)
{
    for (QChar &c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return text;
}

// How the trigram table finds a text: an FTS5 query and, where the query
// holds only some of the text's trigrams, the text that each name found
// must contain (lowered as stored); none where the table cannot answer.
struct FindQuery {
    QString match;
    QString recheck;

    bool valid() const { return !match.isEmpty(); }
    QString condition(const QString &table) const
    {
        return QStringLiteral("CAR_MST_Find MATCH ?")
               + (recheck.isEmpty() ? QString() : QStringLiteral(" AND instr(%1CAR_TYPE_NM, ?) > 0").arg(table));
    }
    QVariantList binds() const
    {
        return recheck.isEmpty() ? QVariantList{match} : QVariantList{match, recheck};
    }
};

// The models a choice looks at: the first ones numbered, in use, so that
// the matches among them tell how many models in all hold a text.
constexpr qlonglong kSampledModels = 4096;
// Fewer where each is read from the table itself.
constexpr qlonglong kSampledRows = 1024;

// The matches among the sampled models of a status range.
qlonglong sampledCount(const DbSession &s, const FindQuery &q, StatusRange range = RangeInUse)
{
    const qlonglong first = range * kStatusRange;
    return s.scalar(QStringLiteral("SELECT count(*) FROM CAR_MST_Find WHERE ") + q.condition(QString())
                        + QStringLiteral(" AND rowid >= ? AND rowid <= ?"),
                    q.binds() + QVariantList{first, first + kSampledModels})
        .toLongLong();
}

// A phrase reads the lists of all its trigrams, those every model holds
// (" 20" of a year) included: a text of many trigrams is sought by its
// rarest few instead, each name found then checked for the whole text.
FindQuery findQuery(const DbSession &s, const QVariant &text)
{
    const QString lowered = lowerAscii(text.toString());
    const QString phrase = TrigramSubstringQuery(QStringLiteral("CAR_TYPE_NM"), lowered);
    if (phrase.isEmpty() || !hasFindTable(s))
        return {};
    const QStringList trigrams = Trigrams(lowered);
    if (trigrams.size() <= 2)
        return {phrase, {}};
    std::vector<std::pair<qlonglong, QString>> seen;
    for (const QString &t : trigrams)
        seen.emplace_back(sampledCount(s, {FtsString(t), {}}), FtsString(t));
    std::sort(seen.begin(), seen.end());
    const qlonglong bound = std::max<qlonglong>(4 * seen.front().first, 64);
    QStringList chosen;
    for (const auto &[n, t] : seen)
        if (chosen.size() < 3 && n <= bound)
            chosen << t;
    if (chosen.size() == trigrams.size())
        return {phrase, {}};
    return {chosen.join(QStringLiteral(" AND ")), lowered};
}

// The matches of one status range.
QString rangeCount(const FindQuery &q)
{
    return QStringLiteral("(SELECT count(*) FROM CAR_MST_Find WHERE ") + q.condition(QString())
           + QStringLiteral(" AND rowid >= ? AND rowid < ?)");
}

QVariantList rangeBinds(const FindQuery &q, StatusRange range)
{
    return q.binds() + QVariantList{range * kStatusRange, (range + 1) * kStatusRange};
}

// Matches among the sampled models and how many models were sampled.
std::pair<qlonglong, qlonglong> sampledMatches(DbSession &s, const FindQuery &q, const QVariant &text,
                                               const QVariant &status, qlonglong models)
{
    if (q.valid()) {
        const qlonglong found = sampledCount(s, q, status.isNull() ? RangeInUse : statusRange(status));
        const qlonglong numbered =
            s.scalar(QStringLiteral("SELECT count(*) FROM CAR_MST_FindKey WHERE FINDID <= ?"), {kSampledModels}).toLongLong();
        return {found, numbered};
    }
    SqlFilter f;
    f.contains(s, QStringLiteral("CAR_TYPE_NM"), text);
    f.equal(QStringLiteral("CAR_STATUS"), status);
    const qlonglong found =
        s.scalar(QStringLiteral("SELECT count(*) FROM (SELECT CAR_TYPE_NM, CAR_STATUS FROM CAR_MST ORDER BY "
                                "CAR_TYPE_ID LIMIT ?) P")
                     + f.where(),
                 QVariantList{kSampledRows} + f.binds)
            .toLongLong();
    return {found, std::min(kSampledRows, models)};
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
        s.exec(QStringLiteral(
            "CREATE VIRTUAL TABLE CAR_MST_Find USING fts5(CAR_TYPE_NM, tokenize = 'trigram case_sensitive 1')"));
    });
    if (!made)
        return;
    s.exec(QStringLiteral("CREATE TABLE CAR_MST_FindKey (FINDID INTEGER PRIMARY KEY, CAR_TYPE_ID VARCHAR(5) NOT NULL "
                          "UNIQUE)"));
    createTriggers(s);
    RefillCarModelFind(s);
}

void RenewCarModelFind(DbSession &s)
{
    if (s.dialect().isPostgres())
        return;
    const QString made =
        s.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'CAR_MST_Find'")).toString();
    if (made.contains(QLatin1String("case_sensitive")))
        return;
    for (const QString &trigger : kTriggers)
        s.exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger);
    s.exec(QStringLiteral("DROP TABLE IF EXISTS CAR_MST_Find"));
    s.exec(QStringLiteral("DROP TABLE IF EXISTS CAR_MST_FindKey"));
    InstallCarModelFind(s);
}

void RefillCarModelFind(DbSession &s)
{
    if (!hasFindTable(s))
        return;
    s.exec(QStringLiteral("DELETE FROM CAR_MST_Find"));
    s.exec(QStringLiteral("DELETE FROM CAR_MST_FindKey"));
    s.exec(QStringLiteral("INSERT INTO CAR_MST_FindKey (CAR_TYPE_ID) SELECT CAR_TYPE_ID FROM CAR_MST ORDER BY CAR_TYPE_ID"));
    s.exec(QStringLiteral("INSERT INTO CAR_MST_Find (rowid, CAR_TYPE_NM) SELECT K.FINDID + %1, lower(C.CAR_TYPE_NM) "
                          "FROM CAR_MST_FindKey K JOIN CAR_MST C ON C.CAR_TYPE_ID = K.CAR_TYPE_ID ORDER BY 1")
               .arg(kStatusBase.arg(QStringLiteral("C"))));
    s.exec(QStringLiteral("INSERT INTO CAR_MST_Find (CAR_MST_Find) VALUES ('optimize')"));
}

void CarModelNameFilter(const DbSession &s, SqlFilter &f, const QVariant &text)
{
    const QVariant t = ArgText(text);
    if (t.isNull())
        return;
    const FindQuery q = findQuery(s, t);
    if (!q.valid())
        f.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
    else
        f.add(QStringLiteral("CAR_TYPE_ID IN (SELECT K.CAR_TYPE_ID FROM CAR_MST_Find F JOIN CAR_MST_FindKey K ON "
                             "K.FINDID = F.rowid % ? WHERE ")
                  + q.condition(QStringLiteral("F.")) + QLatin1Char(')'),
              QVariantList{kStatusRange} + q.binds());
}

std::optional<CarNameCounts> CountCarModelNames(DbSession &s, const QVariant &text)
{
    const QVariant t = ArgText(text);
    const FindQuery q = t.isNull() ? FindQuery() : findQuery(s, t);
    if (!q.valid())
        return std::nullopt;
    const Recordset r = s.query(QStringLiteral("SELECT ") + rangeCount(q) + QStringLiteral(", ") + rangeCount(q)
                                    + QStringLiteral(", ") + rangeCount(q),
                                rangeBinds(q, RangeInUse) + rangeBinds(q, RangeStopped) + rangeBinds(q, RangeOther));
    return CarNameCounts{r.Value(0).toLongLong(), r.Value(1).toLongLong(), r.Value(2).toLongLong()};
}

CarNamePageSource CarModelNamePage(DbSession &s, SqlFilter &f, const QVariant &text, const QVariant &status,
                                   qlonglong rowsRead)
{
    CarNamePageSource source{QStringLiteral(" FROM CAR_MST"), {}, false};
    const QVariant t = ArgText(text);
    if (t.isNull())
        return source;
    const FindQuery q = findQuery(s, t);
    if (!q.valid() && !s.dialect().isPostgres()) {
        f.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
        return source;
    }
    const qlonglong models = s.scalar(QStringLiteral("SELECT COALESCE(sum(CNT), 0) FROM CAR_MST_CNT")).toLongLong();
    const auto [found, sampled] = sampledMatches(s, q, t, status, models);
    // Walking reads about rowsRead * sampled / found models, the matches
    // about found * models / sampled: the smaller wins.
    if (found > 0 && double(rowsRead) * double(sampled) * double(sampled) < double(found) * double(found) * double(models)) {
        // A condition no index serves and no planner rates as rare (a rare
        // LIKE makes the server read every model), so that the sort index
        // is walked.
        SqlFilter like;
        like.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
        f.add(QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END = 1").arg(like.conditions.front()), like.binds);
        return source;
    }
    if (!q.valid()) {
        // The server's trigram index finds the matches, sorted apart.
        source.from = QStringLiteral(" FROM (SELECT * FROM CAR_MST WHERE ") + s.dialect().likeClause(QStringLiteral("CAR_TYPE_NM"))
                      + QStringLiteral(" OFFSET 0) CAR_MST");
        source.binds = {LikeContains(t.toString())};
        return source;
    }
    const StatusRange range = statusRange(status);
    const bool ranged = !status.isNull();
    // The whole text is checked on the model read anyway, not on the
    // trigram table's own copy of its name.
    const FindQuery tokens{q.match, {}};
    if (!q.recheck.isEmpty())
        f.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
    source.from = QStringLiteral(" FROM (SELECT K.CAR_TYPE_ID AS FOUND_ID FROM CAR_MST_Find F JOIN CAR_MST_FindKey K "
                                 "ON K.FINDID = F.rowid % ? WHERE ")
                  + tokens.condition(QStringLiteral("F.")) + (ranged ? QStringLiteral(" AND F.rowid >= ? AND F.rowid < ?") : QString())
                  + QStringLiteral(") FOUND CROSS JOIN CAR_MST ON CAR_MST.CAR_TYPE_ID = FOUND.FOUND_ID");
    source.binds = QVariantList{kStatusRange} + tokens.binds();
    if (ranged)
        source.binds << range * kStatusRange << (range + 1) * kStatusRange;
    source.statusApplied = ranged && range != RangeOther;
    return source;
}
