#include "CarModelFind.h"

#include "Db.h"
#include "DbSchema.h"
#include "KeptCounts.h"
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

const KeptCounts &namePartMonthCounts()
{
    static const KeptCounts kept{QStringLiteral("CAR_MST_NamePartMonth"),
                                 {QStringLiteral("PART"), QStringLiteral("REG_MONTH"), QStringLiteral("CAR_STATUS"),
                                  QStringLiteral("CNT")},
                                 3,
                                 QString()};
    return kept;
}

// The models' names of up to this many letters (as the column holds them)
// give SQLite's triggers their pieces from CAR_MST_NamePartSpan, a row for
// each place and length of a piece.
constexpr int kLongestName = 100;

// Each distinct piece of the name of each row of source (its columns id,
// name and reg, the registration stamp) that cond keeps, once per row:
// PART, REG_MONTH (the 'yyyy-MM' of the registration) and CAR_STATUS.
QString namePieces(const DbSession &s, const QString &source, const QString &row, const QString &cond)
{
    const QString id = row + QStringLiteral(".CAR_TYPE_ID"), name = row + QStringLiteral(".CAR_TYPE_NM");
    const QString rest = QStringLiteral("substr(%1.REG_DATE, 1, 7) AS REG_MONTH, %1.CAR_STATUS AS CAR_STATUS").arg(row);
    if (s.dialect().isPostgres())
        return QStringLiteral("SELECT P.PART, %1 FROM %2 CROSS JOIN LATERAL CarNameParts(%3) P (PART) WHERE %4")
            .arg(rest, source, name, cond);
    return QStringLiteral("SELECT DISTINCT %1, substr(lower(%2), S.POS, S.LEN) AS PART, %3 FROM %4 JOIN "
                          "CAR_MST_NamePartSpan S ON S.POS + S.LEN - 1 <= length(%2) WHERE %5")
        .arg(id, name, rest, source, cond);
}

QString modelPieces(const DbSession &s, const QString &cond)
{
    return namePieces(s, QStringLiteral("CAR_MST C"), QStringLiteral("C"), cond);
}

// The models that cond keeps counted by their pieces, by key (the pieces'
// kept table's key columns, listed).
QString partCounts(const DbSession &s, const QString &key, const QString &cond)
{
    return QStringLiteral("SELECT %1, count(*) FROM (%2) P WHERE 1 = 1 GROUP BY %1").arg(key, modelPieces(s, cond));
}

// Adds the pieces of every model's name to table (keyed by piece and status,
// and by month of registration where byMonth), a range of models at a time.
void addPartsByRanges(DbSession &s, const QString &table, int modelsPerStatement = kPartsPerStatement,
                      bool byMonth = false)
{
    const QString key = byMonth ? QStringLiteral("PART, REG_MONTH, CAR_STATUS") : QStringLiteral("PART, CAR_STATUS");
    ForEachKeyRange(s, QStringLiteral("CAR_MST"), QStringLiteral("CAR_TYPE_ID"), modelsPerStatement,
                    [&](const QVariant &first, const QVariant &last) {
                        s.exec(QStringLiteral("INSERT INTO %1 AS K (%2, CNT) %3 ORDER BY %2 ON CONFLICT (%2) DO UPDATE "
                                              "SET CNT = K.CNT + EXCLUDED.CNT")
                                   .arg(table, key, partCounts(s, key, QStringLiteral("C.CAR_TYPE_ID BETWEEN ? AND ?"))),
                               {first, last});
                    });
}

bool hasNameParts(const DbSession &s)
{
    return s.dialect().isPostgres()
           && s.scalar(QStringLiteral("SELECT to_regclass('car_mst_namepart') IS NOT NULL")).toBool();
}

bool hasNamePartMonths(const DbSession &s)
{
    if (s.dialect().isPostgres())
        return s.scalar(QStringLiteral("SELECT to_regclass('car_mst_namepartmonth') IS NOT NULL")).toBool();
    return s.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'CAR_MST_NamePartMonth'"))
        .isValid();
}

bool fitsNamePart(const QString &text)
{
    const qsizetype letters = text.toUcs4().size();
    return letters >= 3 && letters <= kLongestNamePart;
}

// The count of a status ('1', '0', any other).
qlonglong &countOf(CarNameCounts &counts, const QString &status)
{
    return status == QLatin1String("1") ? counts.inUse : status == QLatin1String("0") ? counts.stopped : counts.other;
}

// The models holding text by status, from the pieces' counts; none where
// the text is too short or too long for them.
std::optional<CarNameCounts> countNameParts(const DbSession &s, const QString &text)
{
    if (!fitsNamePart(text) || !hasNameParts(s))
        return std::nullopt;
    CarNameCounts counts;
    for (Recordset r = s.query(QStringLiteral("SELECT CAR_STATUS, CNT FROM CAR_MST_NamePart WHERE PART = lower(?)"), {text});
         !r.Eof(); r.MoveNext())
        countOf(counts, r.Text(0)) += r.Value(1).toLongLong();
    return counts;
}

// The models holding text by status, and those of them registered in month
// ('yyyy-MM'), from the pieces' counts by month; none where the text is too
// short or too long for them.
std::optional<CarNameTally> countNamePartMonths(const DbSession &s, const QString &text, const QString &month)
{
    if (!fitsNamePart(text) || !hasNamePartMonths(s))
        return std::nullopt;
    CarNameTally tally{{}, CarNameCounts{}};
    for (Recordset r = s.query(QStringLiteral("SELECT CAR_STATUS, sum(CNT), sum(CASE WHEN REG_MONTH = ? THEN CNT ELSE 0 "
                                              "END) FROM CAR_MST_NamePartMonth WHERE PART = lower(?) GROUP BY CAR_STATUS"),
                               {month, text});
         !r.Eof(); r.MoveNext()) {
        countOf(tally.all, r.Text(0)) += r.Value(1).toLongLong();
        countOf(*tally.ofMonth, r.Text(0)) += r.Value(2).toLongLong();
    }
    return tally;
}

// The models holding text by status, counted exactly from the pieces'
// counts (by month on SQLite); none where they cannot answer.
std::optional<CarNameCounts> countPieces(const DbSession &s, const QString &text)
{
    if (s.dialect().isPostgres())
        return countNameParts(s, text);
    const std::optional<CarNameTally> tally = countNamePartMonths(s, text, QString());
    return tally ? std::optional<CarNameCounts>(tally->all) : std::nullopt;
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
    DbTransaction tx(s);
    s.exec(QStringLiteral("DELETE FROM CAR_MST_NamePart"));
    addPartsByRanges(s, QStringLiteral("CAR_MST_NamePart"), modelsPerStatement);
    KeptCountsRewritten(s, namePartCounts().table);
    tx.commit();
}

// A page jump's key is counted, and a name's page walked, in the sort
// indexes alone only on pages the visibility map says hold no change since
// the last vacuum: the table is vacuumed after 1% of it changed, not 20%.
void InstallCarNameWalkIndex(DbSession &s)
{
    if (!s.dialect().isPostgres())
        return;
    s.exec(QStringLiteral("CREATE INDEX IX_CAR_MST_SortName ON CAR_MST ((COALESCE(ORDER_BY_SEQ, 2147483647)), "
                          "CAR_TYPE_ID, ORDER_BY_SEQ) INCLUDE (CAR_TYPE_NM, CAR_STATUS)"));
    s.exec(QStringLiteral("ALTER TABLE CAR_MST SET (autovacuum_vacuum_scale_factor = 0.01, "
                          "autovacuum_vacuum_insert_scale_factor = 0.01)"));
}

void InstallCarNamePartMonths(DbSession &s)
{
    const bool pg = s.dialect().isPostgres();
    s.exec(QStringLiteral("CREATE TABLE CAR_MST_NamePartMonth (PART VARCHAR(%1) NOT NULL, REG_MONTH VARCHAR(7) NOT NULL, "
                          "CAR_STATUS VARCHAR(1) NOT NULL, CNT INTEGER NOT NULL, PRIMARY KEY (PART, REG_MONTH, "
                          "CAR_STATUS))%2")
               .arg(kLongestNamePart)
               .arg(pg ? QString() : QStringLiteral(" WITHOUT ROWID")));
    if (pg) {
        RebuildCarNamePartMonths(s);
        // Named to follow TR_CAR_MST_NamePart: a save takes the pieces' rows,
        // then these.
        CreateStatementCountTriggers(
            s, QStringLiteral("TR_CAR_MST_NamePartMonth"), QStringLiteral("CAR_MST"), namePartMonthCounts(),
            [](const QString &rows, int sign) {
                return QStringLiteral("SELECT P.PART, substr(R.REG_DATE, 1, 7), R.CAR_STATUS, %1 FROM %2 R CROSS JOIN "
                                      "LATERAL CarNameParts(R.CAR_TYPE_NM) P (PART)")
                    .arg(QString::number(sign), rows);
            });
        return;
    }
    s.exec(QStringLiteral("CREATE TABLE CAR_MST_NamePartSpan (POS INTEGER NOT NULL, LEN INTEGER NOT NULL, PRIMARY KEY "
                          "(POS, LEN)) WITHOUT ROWID"));
    s.exec(QStringLiteral("WITH RECURSIVE P (POS) AS (SELECT 1 UNION ALL SELECT POS + 1 FROM P WHERE POS < ?), "
                          "L (LEN) AS (SELECT 3 UNION ALL SELECT LEN + 1 FROM L WHERE LEN < ?) "
                          "INSERT INTO CAR_MST_NamePartSpan (POS, LEN) SELECT POS, LEN FROM P, L"),
           {kLongestName - 2, kLongestNamePart});
    RebuildCarNamePartMonths(s);
    // Each distinct piece once per name, as the recount takes it.
    const auto add = [](const QString &row, int sign) {
        return QStringLiteral("INSERT INTO CAR_MST_NamePartMonth (PART, REG_MONTH, CAR_STATUS, CNT) SELECT DISTINCT "
                              "substr(lower(%1.CAR_TYPE_NM), S.POS, S.LEN), substr(%1.REG_DATE, 1, 7), %1.CAR_STATUS, %2 "
                              "FROM CAR_MST_NamePartSpan S WHERE S.POS + S.LEN - 1 <= length(%1.CAR_TYPE_NM) ORDER BY 1 "
                              "ON CONFLICT (PART, REG_MONTH, CAR_STATUS) DO UPDATE SET CNT = CAR_MST_NamePartMonth.CNT + "
                              "excluded.CNT")
            .arg(row, QString::number(sign));
    };
    const QString newRow = QStringLiteral("NEW"), oldRow = QStringLiteral("OLD");
    const std::pair<const char *, QString> triggers[] = {
        {"I AFTER INSERT ON CAR_MST FOR EACH ROW", add(newRow, 1)},
        {"D AFTER DELETE ON CAR_MST FOR EACH ROW", add(oldRow, -1)},
        {"U AFTER UPDATE OF CAR_TYPE_NM, CAR_STATUS, REG_DATE ON CAR_MST FOR EACH ROW WHEN OLD.CAR_TYPE_NM IS NOT "
         "NEW.CAR_TYPE_NM OR OLD.CAR_STATUS IS NOT NEW.CAR_STATUS OR OLD.REG_DATE IS NOT NEW.REG_DATE",
         add(oldRow, -1) + QStringLiteral("; ") + add(newRow, 1)},
    };
    for (const auto &[when, body] : triggers)
        s.exec(QStringLiteral("CREATE TRIGGER TR_CAR_MST_NamePartMonth_%1 BEGIN %2; END")
                   .arg(QString::fromLatin1(when), body));
}

void RebuildCarNamePartMonths(DbSession &s, int modelsPerStatement)
{
    if (!hasNamePartMonths(s))
        return;
    DbTransaction tx(s);
    s.exec(QStringLiteral("DELETE FROM CAR_MST_NamePartMonth"));
    addPartsByRanges(s, QStringLiteral("CAR_MST_NamePartMonth"), modelsPerStatement, true);
    KeptCountsRewritten(s, namePartMonthCounts().table);
    tx.commit();
}

// A piece's count gathers models from the whole catalog: the models are
// counted by their pieces a range at a time, at one moment, then compared,
// in the saves' order: the pieces, then the pieces by month.
qint64 CheckCarNameParts(DbSession &s, const KeptCheck &how)
{
    qint64 wrong = 0;
    const auto check = [&](const KeptCounts &counts, const QString &key) {
        KeptCounts kept = counts;
        kept.rangeTable = QStringLiteral("CAR_MST");
        kept.rangeKey = QStringLiteral("CAR_TYPE_ID");
        kept.rangedRows = [&](const std::function<QString(const QString &)> &inRange) {
            return partCounts(s, key, inRange(QStringLiteral("C.CAR_TYPE_ID")));
        };
        wrong += CheckKeptCounts(s, kept, how);
    };
    if (hasNameParts(s))
        check(namePartCounts(), QStringLiteral("PART, CAR_STATUS"));
    if (hasNamePartMonths(s))
        check(namePartMonthCounts(), QStringLiteral("PART, REG_MONTH, CAR_STATUS"));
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

std::optional<CarNameTally> CountCarModelNames(DbSession &s, const QVariant &text, const QDate &monthStart)
{
    const QVariant t = ArgText(text);
    if (t.isNull())
        return std::nullopt;
    std::optional<CarNameTally> tally = countNamePartMonths(s, t.toString(), monthStart.toString(QStringLiteral("yyyy-MM")));
    if (s.dialect().isPostgres()) {
        // The server's totals are one row of the pieces' counts.
        const std::optional<CarNameCounts> all = countNameParts(s, t.toString());
        if (!all)
            return std::nullopt;
        return CarNameTally{*all, tally ? tally->ofMonth : std::nullopt};
    }
    if (tally)
        return tally;
    const FindQuery q = findQuery(s, t);
    if (!q.valid())
        return std::nullopt;
    const Recordset r = s.query(QStringLiteral("SELECT ") + rangeCount(q) + QStringLiteral(", ") + rangeCount(q)
                                    + QStringLiteral(", ") + rangeCount(q),
                                rangeBinds(q, RangeInUse) + rangeBinds(q, RangeStopped) + rangeBinds(q, RangeOther));
    CarNameTally counted{{r.Value(0).toLongLong(), r.Value(1).toLongLong(), r.Value(2).toLongLong()}, std::nullopt};
    // The month's models that hold a longer text: its names found checked
    // for their registration where they are fewer than the month's models
    // (else the caller reads the month's models).
    const QVariantList month{IsoDate(monthStart), IsoDate(monthStart.addMonths(1))};
    const qlonglong ofMonth =
        s.scalar(QStringLiteral("SELECT COALESCE(sum(CNT), 0) FROM CAR_MST_CNT WHERE REG_DAY >= ? AND REG_DAY < ?"), month)
            .toLongLong();
    if (counted.all.inUse + counted.all.stopped + counted.all.other <= ofMonth) {
        counted.ofMonth = CarNameCounts{};
        for (Recordset m = s.query(QStringLiteral("SELECT C.CAR_STATUS, count(*) FROM (SELECT K.CAR_TYPE_ID AS FOUND_ID "
                                                  "FROM CAR_MST_Find F JOIN CAR_MST_FindKey K ON K.FINDID = F.rowid % ? "
                                                  "WHERE ")
                                       + q.condition(QStringLiteral("F."))
                                       + QStringLiteral(") FOUND CROSS JOIN CAR_MST C ON C.CAR_TYPE_ID = FOUND.FOUND_ID "
                                                        "WHERE C.REG_DATE >= ? AND C.REG_DATE < ? GROUP BY C.CAR_STATUS"),
                                   QVariantList{kStatusRange} + q.binds() + month);
             !m.Eof(); m.MoveNext())
            countOf(*counted.ofMonth, m.Text(0)) += m.Value(1).toLongLong();
    }
    return counted;
}

CarNamePageSource CarModelNamePage(DbSession &s, SqlFilter &f, const QVariant &text, const QVariant &status,
                                   qlonglong rowsRead)
{
    CarNamePageSource source{QStringLiteral(" FROM CAR_MST"), {}, false};
    const QVariant t = ArgText(text);
    if (t.isNull())
        return source;
    const bool pg = s.dialect().isPostgres();
    const qlonglong models = s.scalar(QStringLiteral("SELECT COALESCE(sum(CNT), 0) FROM CAR_MST_Owner_CNT")).toLongLong();
    // A match read through the trigram index (a scattered row, its name
    // compared again) costs about eight models walked in order.
    constexpr double matchCost = 8;
    // Walking reads about rowsRead * sampled / found models, the matches
    // about candidates * models / sampled: the cheaper wins.
    const auto walks = [&](const Sample &sample) {
        const double sampled = double(sample.sampled);
        return sample.found > 0
               && double(rowsRead) * sampled * sampled
                      < matchCost * double(sample.found) * double(sample.candidates) * double(models);
    };
    // The pieces' counts tell how many models hold the text; the trigram
    // table's query is sought only where the matches may be read (and, where
    // it finds more names than hold the text, a sample tells how many more).
    const std::optional<CarNameCounts> counted = countPieces(s, t.toString());
    std::optional<FindQuery> q;
    Sample sample;
    if (counted) {
        const qlonglong found = statusCount(*counted, status);
        sample = {found, found, models};
        if (!walks(sample) && !pg) {
            q = findQuery(s, t);
            const Sample sampled = q->valid() && !q->recheck.isEmpty() ? sampledMatches(s, *q, t, status, models) : Sample{};
            if (sampled.found > 0)
                sample.candidates = std::max(found, found * sampled.candidates / sampled.found);
        }
    } else {
        q = findQuery(s, t);
        if (!q->valid() && !pg) {
            f.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
            return source;
        }
        sample = sampledMatches(s, *q, t, status, models);
    }
    if (walks(sample)) {
        // A condition no index serves and no planner rates as rare (a rare
        // LIKE makes the server read every model), so that the sort index
        // is walked.
        SqlFilter like;
        like.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
        f.add(QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END = 1").arg(like.conditions.front()), like.binds);
        // The server reads a model's row for each one tested unless only
        // the index's columns are asked for; thousands of rows, on a page
        // of a fairly rare name.
        source.keysFirst = pg;
        return source;
    }
    if (!q)
        q = findQuery(s, t);
    if (!q->valid() && !pg) {
        f.contains(s, QStringLiteral("CAR_TYPE_NM"), t);
        return source;
    }
    if (!q->valid()) {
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
    const FindQuery tokens{q->match, {}};
    if (!q->recheck.isEmpty())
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
