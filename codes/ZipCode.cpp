/*
 * Loads postal address text into the ZIPCODE table of the public address catalog and reads rows
 * back for the address picker. ImportZipCodeText decodes the bytes as UTF-8, falling back to CP949
 * through iconv, and splits each line on "|". It finds the columns by heading or by default
 * position and folds the lines into one Area per province, district, neighbourhood, village and
 * zip code, each holding ranges of land and mountain parcel numbers. In one transaction it then
 * ensures the table exists, deletes every district seen in the text and inserts one row per area
 * with its telephone area code. PublicDbTarget turns the install settings into the target that
 * withConnection opens, either an embedded SQLite file or a PostgreSQL server.
 */
#include "ZipCode.h"

#include "ListPaging.h"

#include "DbSchema.h"
#include "ProcSupport.h"
#include "Demo.h"
#include "InstallSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QStringDecoder>
#include <QStringTokenizer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <iconv.h>
#include <map>
#include <tuple>

// Both texts are defined outside this file: CreateZipCodeTable applies the schema and SeedZipCodes
// imports the seed through the normal import path.
extern const char *const kZipCodeSchema;
extern const char *const kZipCodeSeed;

namespace {
const QString kPublic = QStringLiteral("Public");

// An exact match is enough for targets built by PublicDbTarget, which always stores the driver as
// either "QPSQL" or "QSQLITE".
bool isPostgres(const QString &driver)
{
    return driver == QLatin1String("QPSQL");
}

// Opens a connection of its own; `create` lets an embedded catalog file be
// made (imports), a lookup needs the file to be there.
void withConnection(const DbTarget &target, bool create, const std::function<void(DbSession &)> &fn)
{
    // Only an SQLite import creates the catalog's folder and file. An SQLite lookup falls through
    // to a read-only WithDbConnection, so a search never leaves an empty catalog file behind.
    // PostgreSQL is always opened read-write.
    if (!isPostgres(target.driver)) {
        const QString path = SqliteCatalogPath(target.catalog.trimmed());
        if (create) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            WithSqliteCatalog(target.catalog.trimmed(), fn);
            return;
        }
    }
    WithDbConnection(target, fn, isPostgres(target.driver) ? DbAccess::ReadWrite : DbAccess::ReadOnly);
}

QString cp949ToUtf8(const QByteArray &bytes)
{
    // If iconv has no CP949 converter, the bytes are returned as Latin-1, so the caller still gets
    // text of the same length rather than nothing.
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    QByteArray out;
    // The starting size is twice the input plus 16. A two-byte CP949 Hangul syllable becomes three
    // UTF-8 bytes, so 100 Hangul bytes need 150 and fit in 216. Any overflow is handled by the
    // E2BIG branch below.
    out.resize(bytes.size() * 2 + 16);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    // A call that does not fail has consumed all remaining input, so `continue` ends the loop. A
    // failing call leaves inLeft pointing at the problem.
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            continue;
        if (errno == E2BIG) {
            // Resizing may move the buffer, so the write position is rebuilt from the byte offset.
            // For example, a full 216-byte buffer grows to 432 with outPtr at 216 and outLeft 216.
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        } else {
            // A byte CP949 does not know becomes "?", as the code page would show it.
            ++in;
            // Dropping exactly one byte lets the next call resynchronise. A lead byte cut off at
            // the end of the input (EINVAL) also reaches this branch and becomes "?".
            --inLeft;
            // The "?" needs one free byte, so the buffer grows first when it is exactly full.
            if (outLeft == 0) {
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = size_t(out.size() - used);
            }
            *outPtr++ = '?';
            --outLeft;
        }
    }
    iconv_close(cd);
    // The buffer is trimmed to the bytes actually written before the UTF-8 decode.
    out.resize(outPtr - out.data());
    return QString::fromUtf8(out);
}

// Telephone area codes of the provinces and metropolitan cities.
QString areaCodeOf(const QString &sido)
{
    // Prefixes are tried in table order, and both full and short province forms are listed. For
    // example, "경기도" gives "031" and "충북" gives "043"; a province that matches nothing gives a
    // null string.
    static const std::pair<const char *, const char *> codes[] = {
        {"서울", "02"},     {"부산", "051"},     {"대구", "053"},     {"인천", "032"},     {"광주", "062"},
        {"대전", "042"},    {"울산", "052"},     {"세종", "044"},     {"경기", "031"},     {"강원", "033"},
        {"충청북", "043"},  {"충북", "043"},     {"충청남", "041"},   {"충남", "041"},     {"전라북", "063"},
        {"전북", "063"},    {"전라남", "061"},   {"전남", "061"},     {"경상북", "054"},   {"경북", "054"},
        {"경상남", "055"},  {"경남", "055"},     {"제주", "064"},
    };
    for (const auto &[prefix, code] : codes)
        if (sido.startsWith(QString::fromUtf8(prefix)))
            return QString::fromLatin1(code);
    return {};
}

// Positions of the fields read, counted from 0.
struct Columns {
    // The defaults are the file's usual 0-based positions, used when there is no heading or the
    // heading lacks a name. For example, 지번본번 is field 22 counted from 1, so bunji is 21.
    int zip = 0;
    int sido = 1;
    int gugun = 3;
    int eupmyeon = 5;
    int dong = 17;
    int ri = 18;
    int san = 20;
    int bunji = 21;

    // With the defaults the largest index is 21, so a line needs 22 fields; shorter lines are
    // counted as skipped.
    int needed() const { return std::max({zip, sido, gugun, eupmyeon, dong, ri, san, bunji}) + 1; }
};

// The heading line names the fields; absent names keep their positions.
bool readHeading(const QStringList &fields, Columns &c)
{
    // Takes the first listed name found in the heading; when none is present the index keeps its
    // default.
    const auto find = [&](std::initializer_list<const char *> names, int &index) {
        for (const char *n : names) {
            const qsizetype i = fields.indexOf(QString::fromUtf8(n));
            if (i >= 0) {
                index = int(i);
                return;
            }
        }
    };
    // A line counts as a heading only if it names a zip column. Otherwise it returns false and the
    // caller treats the first line as data.
    if (!fields.contains(QStringLiteral("우편번호")) && !fields.contains(QStringLiteral("새우편번호")))
        return false;
    find({"우편번호", "새우편번호"}, c.zip);
    find({"시도"}, c.sido);
    find({"시군구"}, c.gugun);
    find({"읍면"}, c.eupmyeon);
    find({"법정동명"}, c.dong);
    find({"리명", "리"}, c.ri);
    find({"산여부"}, c.san);
    find({"지번본번"}, c.bunji);
    return true;
}

// "06236"; an old six-digit code as "135-080"; empty when it is no zip code.
QString zipOf(const QString &field)
{
    // Hyphens are removed before counting: "135-080" becomes "135080", has six digits and is
    // returned as "135-080"; "06236" is kept; "1234" or "12a45" give empty.
    QString digits = field;
    digits.remove(QLatin1Char('-'));
    if (digits.isEmpty() || digits.size() > 6 || digits.size() < 5)
        return {};
    for (const QChar ch : digits)
        if (ch < u'0' || ch > u'9')
            return {};
    return digits.size() == 6 ? digits.left(3) + QLatin1Char('-') + digits.mid(3) : digits;
}

// low starts at INT_MAX and high at 0, so an untouched Range reports empty. Only positive parcel
// numbers are ever added, which keeps high at 0 only for an empty range. Adding 12 then 3 gives
// "3~12"; a single 7 gives "7".
struct Range {
    int low = INT_MAX;
    int high = 0;
    void add(int n)
    {
        low = std::min(low, n);
        high = std::max(high, n);
    }
    bool empty() const { return high == 0; }
    QString text() const
    {
        return low == high ? QString::number(low) : QStringLiteral("%1~%2").arg(low).arg(high);
    }
};

struct Area {
    Range land;
    Range mountain; // 산 parcels
    // For example, land 1~45 with mountain parcel 3 gives "1~45, 산 3"; with both ranges empty the
    // text is empty.
    QString bunji() const
    {
        QStringList parts;
        if (!land.empty())
            parts << land.text();
        if (!mountain.empty())
            parts << QStringLiteral("산 ") + mountain.text();
        return parts.join(QStringLiteral(", "));
    }
};

// zip code area: province, district, neighbourhood, village, zip code
using AreaKey = std::tuple<QString, QString, QString, QString, QString>;

// The table keeps empty texts, never Null.
QString notNull(const QString &text)
{
    // Converts a null QString, such as an empty field or an empty Area::bunji(), into an empty
    // string, so the stored column is an empty text and not NULL.
    return text.isNull() ? QStringLiteral("") : text;
}

QString joinWithBlanks(const QStringList &parts)
{
    return parts.join(QLatin1Char(' '));
}
} // namespace

// The Driver setting is matched case-insensitively: "QPSQL" or "POSTGRESQL" select PostgreSQL, and
// anything else, including a blank setting, selects the embedded SQLite catalog.
DbTarget PublicDbTarget()
{
    DbTarget t;
    const QString driver = InstallSetting(kPublic, QStringLiteral("Driver"), QStringLiteral("QSQLITE")).trimmed();
    t.driver = driver.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0
                       || driver.compare(QLatin1String("POSTGRESQL"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("QPSQL")
                   : QStringLiteral("QSQLITE");
    t.host = InstallSetting(kPublic, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    t.port = InstallSetting(kPublic, QStringLiteral("Port"), QStringLiteral("5432"));
    t.catalog = InstallSetting(kPublic, QStringLiteral("Catalog"), kPublicCatalog);
    t.user = InstallSetting(kPublic, QStringLiteral("User"), QStringLiteral("TARNPubUser"));
    t.password = InstallSetting(kPublic, QStringLiteral("Password"), QStringLiteral("PLAXrun4418"));
    return t;
}

void WithPublicDb(const std::function<void(DbSession &)> &fn)
{
    // Passes create = false, so a lookup against SQLite opens the existing file read-only.
    withConnection(PublicDbTarget(), false, fn);
}

// The LIKE condition comes from the session's dialect so the same text runs on SQLite and
// PostgreSQL. The pattern is built by LikeContains from the typed text.
Recordset SearchZipCodes(DbSession &session, const QString &dongText)
{
    // One row past the picker's limit tells it that there are more.
    return session.query(QStringLiteral("SELECT SIDO, GUGUN, DONG, BUNJI, ZIPCODE, RI AS ri, AREACODE FROM ZIPCODE "
                                        "WHERE %1 ORDER BY SIDO, GUGUN, DONG, RI, ZIPCODE LIMIT ?")
                             .arg(session.dialect().likeClause(QStringLiteral("DONG"))),
                         {LikeContains(dongText), kPickerRowLimit + 1});
}

void CreateZipCodeTable(DbSession &session)
{
    ApplySchemaText(session, QString::fromUtf8(kZipCodeSchema));
}

QString ZipAddressWithoutBunji(const Recordset &row)
{
    // Reads the lower-case "ri" alias that SearchZipCodes selects, so the row must come from that
    // query or one with the same aliases.
    return joinWithBlanks({row.Text(QStringLiteral("SIDO")), row.Text(QStringLiteral("GUGUN")),
                        row.Text(QStringLiteral("DONG")), row.Text(QStringLiteral("ri"))});
}

QString ZipAddressText(const Recordset &row)
{
    return ZipAddressWithoutBunji(row) + QLatin1Char(' ') + row.Text(QStringLiteral("BUNJI"));
}

QString DecodeAddressFileText(const QByteArray &bytes)
{
    QByteArray data = bytes;
    // The UTF-8 byte-order mark is dropped so it neither reaches the first heading field nor the
    // CP949 fallback.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(data);
    // A single invalid sequence anywhere in the data makes the whole text be read as CP949, never
    // a mix of the two.
    if (!utf8.hasError())
        return text;
    return cp949ToUtf8(data);
}

ZipImportResult ImportZipCodeText(DbSession &session, const QByteArray &bytes)
{
    ZipImportResult result;
    // Parsing runs entirely before the database is touched, so a decoding or column problem cannot
    // leave the table half replaced.
    const QString text = DecodeAddressFileText(bytes);
    Columns columns;
    std::map<AreaKey, Area> areas;
    QSet<QPair<QString, QString>> districts;

    bool first = true;
    // Only the first non-blank line is checked as a possible heading, because `first` is cleared
    // before blank lines could matter.
    for (QStringView rawLine : QStringTokenizer(text, u'\n')) {
        QStringView line = rawLine;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Fields are trimmed after splitting, so " 1 " in the 산여부 column still compares equal to
        // "1" below.
        QStringList fields = line.toString().split(QLatin1Char('|'));
        for (QString &f : fields)
            f = f.trimmed();
        if (first) {
            first = false;
            if (readHeading(fields, columns))
                continue;
        }
        // lines counts every data line, including the ones skipped below, so lines minus skipped
        // is the number of lines that were used.
        ++result.lines;
        if (fields.size() < columns.needed()) {
            ++result.skipped;
            continue;
        }
        const QString zip = zipOf(fields.at(columns.zip));
        const QString sido = fields.at(columns.sido);
        const QString gugun = fields.at(columns.gugun);
        const QString eupmyeon = fields.at(columns.eupmyeon);
        // A town or township (읍면) takes the place of the legal neighbourhood, so rural lines group
        // under the 읍면 and their 리.
        const QString dong = eupmyeon.isEmpty() ? fields.at(columns.dong) : eupmyeon;
        const QString ri = fields.at(columns.ri);
        if (zip.isEmpty() || sido.isEmpty() || dong.isEmpty()) {
            ++result.skipped;
            continue;
        }
        // Districts are recorded from accepted lines only; a district whose lines were all skipped
        // keeps its existing rows.
        districts.insert({sido, gugun});
        // operator[] creates the Area on first sight, so every accepted key gets a row even when
        // none of its lines had a usable parcel number.
        Area &area = areas[AreaKey{sido, gugun, dong, ri, zip}];
        bool ok = false;
        // A parcel number that is not a number, or is 0 or less, is ignored. 산여부 "1" sends the
        // number to the mountain range, any other value to the land range.
        const int bunji = fields.at(columns.bunji).toInt(&ok);
        if (ok && bunji > 0)
            (fields.at(columns.san) == QLatin1String("1") ? area.mountain : area.land).add(bunji);
    }

    // The table creation, deletes and inserts share this transaction, and commit is reached only
    // if every statement returned.
    DbTransaction tx(session);
    CreateZipCodeTable(session);
    // Rows are replaced per province and district. A file holding only one district leaves every
    // other district's rows as they were.
    for (const auto &[sido, gugun] : districts)
        session.exec(QStringLiteral("DELETE FROM ZIPCODE WHERE SIDO = ? AND GUGUN = ?"), {sido, gugun});
    // The std::map orders keys by province, district, neighbourhood, village and then zip code, so
    // rows are inserted in that order with one row per key.
    for (const auto &[key, area] : areas) {
        const auto &[sido, gugun, dong, ri, zip] = key;
        session.exec(QStringLiteral("INSERT INTO ZIPCODE (ZIPCODE, SIDO, GUGUN, DONG, RI, BUNJI, AREACODE) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {zip, sido, notNull(gugun), notNull(dong), notNull(ri), notNull(area.bunji()),
                      areaCodeOf(sido)});
        ++result.rows;
    }
    DbAnalyzeChangedTables(session, {QStringLiteral("ZIPCODE")});
    tx.commit();
    return result;
}

QString ImportZipCodeFiles(const QStringList &paths, ZipImportResult *result)
{
    ZipImportResult total;
    try {
        // Each file is imported in its own committed transaction. If a later file cannot be read,
        // the exception stops the loop, but the files already imported stay written.
        withConnection(PublicDbTarget(), true, [&](DbSession &s) {
            for (const QString &path : paths) {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    throw DbException(DbErr::Fail, QStringLiteral("Cannot read %1").arg(path));
                const ZipImportResult r = ImportZipCodeText(s, f.readAll());
                total.lines += r.lines;
                total.skipped += r.skipped;
                total.rows += r.rows;
            }
        });
    } catch (const DbException &e) {
        return e.error().description;
    }
    // result is filled only when every file succeeded; on an error it keeps whatever the caller
    // had put there.
    if (result)
        *result = total;
    return {};
}

void SeedZipCodes(DbSession &session)
{
    // The seed goes through the full import, so its districts replace any rows already stored for
    // them.
    ImportZipCodeText(session, QByteArray(kZipCodeSeed));
}
