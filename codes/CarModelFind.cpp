#include "CarModelFind.h"

#include "Db.h"
#include "DbSchema.h"
#include "KeptCounts.h"
#include "ProcSupport.h"
#include "TrigramQuery.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

bool hasFindTable(const DbSession &s)
{
    if (s.dialect().isPostgres())
        return false;
    return s.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'CAR_MST_Find'"))
        .isValid();
}

// On the server a name of up to this many letters is counted by its piece
// in CAR_MST_NamePart: how many models of each status hold each piece of
// three to eight letters of their names, lowered as ILIKE compares them.
constexpr int kLongestNamePart = 8;

// The table and its columns, for the triggers; the recount goes by ranges
// of models (addPartsByRanges).
const KeptCounts &namePartCounts()
{
    static const KeptCounts kept{QStringLiteral("CAR_MST_NamePart"),
                                 {QStringLiteral("PART"), QStringLiteral("CAR_STATUS"), QStringLiteral("CNT")},
                                 2,
                                 QString()};
    return kept;
}

// Adds the pieces of every model's name to table, a range of models at a
// time (each range one statement). With copy, the same statement puts each
// range's models (id, name, status) there, so that the counts are exactly
// those of the copy, and afterRange runs after each range.
void addPartsByRanges(DbSession &s, const QString &table, int modelsPerStatement = kPartsPerStatement,
                      const QString &copy = QString(), const std::function<void()> &afterRange = {})
{
    QVariant from; // the range starts after it (none: at the first model)
    for (;;) {
        const QString after = from.isNull() ? QStringLiteral("1 = 1") : QStringLiteral("C.CAR_TYPE_ID > ?");
        const QVariantList start = from.isNull() ? QVariantList() : QVariantList{from};
        const QVariant to = s.scalar(QStringLiteral("SELECT CAR_TYPE_ID FROM CAR_MST C WHERE %1 ORDER BY CAR_TYPE_ID "
                                                    "OFFSET ? LIMIT 1")
                                         .arg(after),
                                     start + QVariantList{modelsPerStatement - 1});
        const QString range = after + (to.isNull() ? QString() : QStringLiteral(" AND C.CAR_TYPE_ID <= ?"));
        const QString models = copy.isEmpty() ? QStringLiteral("CAR_MST C") : QStringLiteral("Copied C");
        const QString where = copy.isEmpty() ? QStringLiteral(" WHERE ") + range : QString();
        const QString with =
            copy.isEmpty()
                ? QString()
                : QStringLiteral("WITH Copied AS (INSERT INTO %1 (CAR_TYPE_ID, CAR_TYPE_NM, CAR_STATUS) SELECT "
                                 "C.CAR_TYPE_ID, C.CAR_TYPE_NM, C.CAR_STATUS FROM CAR_MST C WHERE %2 RETURNING "
                                 "CAR_TYPE_NM, CAR_STATUS) ")
                      .arg(copy, range);
        s.exec(with
                   + QStringLiteral("INSERT INTO %1 AS K (PART, CAR_STATUS, CNT) SELECT P.PART, C.CAR_STATUS, "
                                    "count(*) FROM %2 CROSS JOIN LATERAL CarNameParts(C.CAR_TYPE_NM) P (PART)%3 "
                                    "GROUP BY P.PART, C.CAR_STATUS ORDER BY P.PART, C.CAR_STATUS "
                                    "ON CONFLICT (PART, CAR_STATUS) DO UPDATE SET CNT = K.CNT + EXCLUDED.CNT")
                         .arg(table, models, where),
               to.isNull() ? start : start + QVariantList{to});
        if (afterRange)
            afterRange();
        if (to.isNull())
            return;
        from = to;
    }
}

bool hasNameParts(const DbSession &s)
{
    return s.dialect().isPostgres()
           && s.scalar(QStringLiteral("SELECT to_regclass('car_mst_namepart') IS NOT NULL")).toBool();
}

// The models holding text by status, from the pieces' counts; none where
// the text is too short or too long for them.
std::optional<CarNameCounts> countNameParts(const DbSession &s, const QString &text)
{
    const qsizetype letters = text.toUcs4().size();
    if (letters < 3 || letters > kLongestNamePart || !hasNameParts(s))
        return std::nullopt;
    CarNameCounts counts;
    for (Recordset r = s.query(QStringLiteral("SELECT CAR_STATUS, CNT FROM CAR_MST_NamePart WHERE PART = lower(?)"), {text});
         !r.Eof(); r.MoveNext()) {
        const QString status = r.Text(0);
        qlonglong &n = status == QLatin1String("1") ? counts.inUse : status == QLatin1String("0") ? counts.stopped : counts.other;
        n += r.Value(1).toLongLong();
    }
    return counts;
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

qlonglong statusCount(const CarNameCounts &counts, const QVariant &status)
{
    if (status.isNull())
        return counts.inUse + counts.stopped + counts.other;
    const StatusRange range = statusRange(status);
    return range == RangeInUse ? counts.inUse : range == RangeStopped ? counts.stopped : counts.other;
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

// What a sample of the models tells of a text: the models that hold it, the
// trigram table's candidates among them (those its query finds before the
// whole text is checked) and how many models were sampled.
struct Sample {
    qlonglong found = 0;
    qlonglong candidates = 0;
    qlonglong sampled = 0;
};

Sample sampledMatches(DbSession &s, const FindQuery &q, const QVariant &text, const QVariant &status, qlonglong models)
{
    if (q.valid()) {
        const StatusRange range = status.isNull() ? RangeInUse : statusRange(status);
        const qlonglong found = sampledCount(s, q, range);
        const qlonglong candidates = q.recheck.isEmpty() ? found : sampledCount(s, {q.match, {}}, range);
        const qlonglong numbered =
            s.scalar(QStringLiteral("SELECT count(*) FROM CAR_MST_FindKey WHERE FINDID <= ?"), {kSampledModels}).toLongLong();
        return {found, candidates, numbered};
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
    return {found, found, std::min(kSampledRows, models)};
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

void InstallCarNameParts(DbSession &s)
{
    if (!s.dialect().isPostgres())
        return;
    // Each distinct piece once per name, so that a model counts once for a
    // piece its name holds twice.
    s.exec(QStringLiteral("CREATE FUNCTION CarNameParts(name TEXT) RETURNS SETOF TEXT LANGUAGE sql IMMUTABLE "
                          "PARALLEL SAFE AS $body$ SELECT DISTINCT substr(n, i, l) FROM (SELECT lower(name) AS n) N, "
                          "generate_series(1, length(n) - 2) i, generate_series(3, %1) l WHERE i + l - 1 <= length(n) "
                          "$body$")
               .arg(kLongestNamePart));
    s.exec(QStringLiteral("CREATE TABLE CAR_MST_NamePart (PART VARCHAR(%1) NOT NULL, CAR_STATUS VARCHAR(1) NOT NULL, "
                          "CNT INTEGER NOT NULL, PRIMARY KEY (PART, CAR_STATUS))")
               .arg(kLongestNamePart));
    RebuildCarNameParts(s);
    CreateStatementCountTriggers(s, QStringLiteral("TR_CAR_MST_NamePart"), QStringLiteral("CAR_MST"), namePartCounts(),
                                 [](const QString &rows, int sign) {
                                     return QStringLiteral("SELECT P.PART, R.CAR_STATUS, %1 FROM %2 R CROSS JOIN "
                                                           "LATERAL CarNameParts(R.CAR_TYPE_NM) P (PART)")
                                         .arg(QString::number(sign), rows);
                                 });
}

void RebuildCarNameParts(DbSession &s, int modelsPerStatement)
{
    if (!hasNameParts(s))
        return;
    s.exec(QStringLiteral("DELETE FROM CAR_MST_NamePart"));
    addPartsByRanges(s, QStringLiteral("CAR_MST_NamePart"), modelsPerStatement);
}

// A piece's count gathers models from the whole catalog, so the pieces
// cannot be compared model range by model range, and a range of pieces
// would need every model read again. Instead the models are copied a range
// at a time, each range one statement that locks nothing, with their pieces
// counted from the copy; saves go on meanwhile. Then one statement (one
// moment, no lock) takes the copy's pieces out and the model's in for every
// model saved since it was copied (added, removed, renamed or re-stated) and
// compares the sum with the kept rows. Rows found wrong are written again in
// a short transaction holding the pieces' table: saves take it after their
// model, so it waits for those under way and holds the others back for
// that one statement, and takes nothing earlier in the saves' order.
qint64 CheckCarNameParts(DbSession &s, int modelsPerStatement, const std::function<void()> &afterRange)
{
    if (!hasNameParts(s))
        return 0;
    // (One left by a check that failed midway too.)
    const auto drop = [&s] {
        for (const QString &table : {QStringLiteral("pg_temp.CarNameSeen"), QStringLiteral("pg_temp.CarNamePartSeen")})
            if (s.scalar(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {table}).toBool())
                s.exec(QStringLiteral("DROP TABLE ") + table);
    };
    drop();
    s.exec(QStringLiteral("CREATE TEMP TABLE CarNameSeen (CAR_TYPE_ID TEXT PRIMARY KEY, CAR_TYPE_NM TEXT NOT NULL, "
                          "CAR_STATUS TEXT NOT NULL)"));
    s.exec(QStringLiteral("CREATE TEMP TABLE CarNamePartSeen (PART TEXT NOT NULL, CAR_STATUS TEXT NOT NULL, CNT "
                          "INTEGER NOT NULL, PRIMARY KEY (PART, CAR_STATUS))"));
    addPartsByRanges(s, QStringLiteral("CarNamePartSeen"), modelsPerStatement, QStringLiteral("CarNameSeen"),
                     afterRange);
    s.exec(QStringLiteral("ANALYZE CarNameSeen, CarNamePartSeen"));
    // The kept rows that differ from the models now, with their right counts.
    const QString differing = QStringLiteral(
        "WITH Changed AS (SELECT S.CAR_TYPE_ID AS SEEN_ID, S.CAR_TYPE_NM AS SEEN_NM, S.CAR_STATUS AS SEEN_ST, "
        "C.CAR_TYPE_ID AS NOW_ID, C.CAR_TYPE_NM AS NOW_NM, C.CAR_STATUS AS NOW_ST FROM CarNameSeen S FULL JOIN CAR_MST C "
        "ON C.CAR_TYPE_ID = S.CAR_TYPE_ID WHERE (S.CAR_TYPE_NM, S.CAR_STATUS) IS DISTINCT FROM (C.CAR_TYPE_NM, "
        "C.CAR_STATUS)), "
        "Real AS (SELECT PART, CAR_STATUS, sum(CNT) AS CNT FROM (SELECT PART, CAR_STATUS, CNT FROM CarNamePartSeen "
        "UNION ALL SELECT P.PART, X.SEEN_ST, -1 FROM Changed X CROSS JOIN LATERAL CarNameParts(X.SEEN_NM) P (PART) "
        "WHERE X.SEEN_ID IS NOT NULL UNION ALL SELECT P.PART, X.NOW_ST, 1 FROM Changed X CROSS JOIN LATERAL "
        "CarNameParts(X.NOW_NM) P (PART) WHERE X.NOW_ID IS NOT NULL) A GROUP BY PART, CAR_STATUS) "
        "%1 SELECT COALESCE(K.PART, R.PART), COALESCE(K.CAR_STATUS, R.CAR_STATUS), COALESCE(R.CNT, 0) FROM "
        "CAR_MST_NamePart K FULL JOIN Real R ON R.PART = K.PART AND R.CAR_STATUS = K.CAR_STATUS WHERE "
        "COALESCE(K.CNT, 0) <> COALESCE(R.CNT, 0) %2");
    qint64 wrong = s.scalar(differing.arg(QStringLiteral("SELECT count(*) FROM ("), QStringLiteral(") D")))
                       .toLongLong();
    if (wrong > 0) {
        DbTransaction tx(s);
        s.exec(s.dialect().lockTable(QStringLiteral("CAR_MST_NamePart"), Dialect::TableLock::Writers));
        wrong = s.exec(differing.arg(QStringLiteral("INSERT INTO CAR_MST_NamePart (PART, CAR_STATUS, CNT)"),
                                     QStringLiteral("ORDER BY 1, 2 ON CONFLICT (PART, CAR_STATUS) DO UPDATE SET CNT = "
                                                    "EXCLUDED.CNT")));
        tx.commit();
    }
    drop();
    return wrong;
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
    if (s.dialect().isPostgres())
        return t.isNull() ? std::nullopt : countNameParts(s, t.toString());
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
    // On the server the pieces' counts tell how many models hold the text.
    const std::optional<CarNameCounts> counted =
        s.dialect().isPostgres() ? countNameParts(s, t.toString()) : std::nullopt;
    const Sample sample = counted ? Sample{statusCount(*counted, status), statusCount(*counted, status), models}
                                  : sampledMatches(s, q, t, status, models);
    // A match the server reads through its trigram index (a scattered row,
    // its name compared again) costs about eight models walked in order.
    const double matchCost = s.dialect().isPostgres() ? 8 : 1;
    // Walking reads about rowsRead * sampled / found models, the matches
    // about candidates * models / sampled: the cheaper wins.
    const double sampled = double(sample.sampled);
    if (sample.found > 0
        && double(rowsRead) * sampled * sampled < matchCost * double(sample.found) * double(sample.candidates) * double(models)) {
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
