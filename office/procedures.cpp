/*
 * Implements the office module's stored procedures in C++ over the DaysMonth, Holiday and
 * BBS_CATEGORY tables: schedule entries with monthly repeats, holidays with weekday names, and
 * board categories. Each procedure takes a DbSession and ProcArgs, reads its arguments by name or
 * by position, and returns a Recordset whose field names are attached with WithFields or built
 * directly. Bad input is reported through RaiseError with one of the message texts below. The
 * steps of a multi-row write run inside a DbTransaction that is committed last. Schedule entries
 * are tied into a series by MstMonthID, which scopeFilter follows to decide which rows an update
 * or delete reaches. RegisterOfficeProcedures binds each function to the procedure name that
 * callers use.
 */
#include "OfficeProcedures.h"

#include "Db.h"
#include "ProcSupport.h"
#include "ScheduleArgs.h"

#include <QDate>

namespace {
// Message texts handed to RaiseError when a check fails.
const QString kNoEntryText = QStringLiteral("해당 일정 정보가 없습니다.");
const QString kBadDateText = QStringLiteral("일시를 올바른 날짜(YYYY-MM-DD)로 입력하여 주십시오.");
const QString kBadEndDateText = QStringLiteral("반복 종료일을 올바른 날짜(YYYY-MM-DD)로 입력하여 주십시오.");
const QString kBadTimeText = QStringLiteral("시간을 올바르게 입력하여 주십시오.");
const QString kEntryIdsUsedUpText = QStringLiteral("더 이상 일정 번호를 만들 수 없습니다.");
const QString kNoCategoryText = QStringLiteral("해당 카테고리 정보가 없습니다.");
const QString kCategoryIdsUsedUpText = QStringLiteral("더 이상 카테고리 번호를 만들 수 없습니다.");
const QString kBadHolidayText = QStringLiteral("공휴일을 올바른 날짜로 입력하여 주십시오.");

// kRepeated is the stored "1" flag, used by entryValues for MLoop, MonthType and KnewType alike.
// The two scope values are what the caller sends to widen an update or delete; any other scope
// text reaches only the one entry.
const QString kRepeated = QStringLiteral("1");
const QString kScopeFollowing = QStringLiteral("1");
const QString kScopeSeries = QStringLiteral("2");

// An empty text that binds as '' rather than Null (a null QString binds as Null).
QString emptyNotNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Reads an argument by its parameter name, such as "@MonthDt". The procedures that take positional
// arguments use args.at or args.text instead.
QVariant named(const ProcArgs &args, const char *name)
{
    return args.value(QString::fromLatin1(name));
}

// A "YYYY-MM-DD" text that is a real day; anything else is refused.
QDate isoDay(const QVariant &value)
{
    // The length check keeps only the full form. "2027-1-31" has nine characters and is refused
    // before parsing, and "2027-02-30" passes the length check but parses to an invalid date.
    const QString text = value.toString().trimmed();
    if (text.size() != 10)
        return {};
    return QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
}

// The same day of the month `months` later, or the month's last day when it is shorter.
QDate monthlyDay(const QDate &first, int months)
{
    // Going through the 1st of the month keeps addMonths from clamping on its own. For first =
    // 2026-01-31: m=1 gives 2026-02-01, and min(31, 28) makes 2026-02-28. m=2 gives 2026-03-31,
    // because every copy is computed from the first day and not from the previous copy.
    const QDate start = QDate(first.year(), first.month(), 1).addMonths(months);
    return QDate(start.year(), start.month(), qMin(first.day(), start.daysInMonth()));
}

// ---------------------------------------------------------------- schedule

const QString kEntryColumns = QStringLiteral(
    "MonthID, MonthDt, MonthTime, MLoop, EMonthDt, MstMonthID, SubJect, MContent, MResult, MonthType, KnewType");

// The values every write shares, checked: a day and a time that exist.
struct EntryValues {
    // The day is held as validated ISO text. endDay stays a null QVariant when no end was given,
    // so it is stored as Null.
    QString day;
    QVariant time, loop, endDay, subject, content, result, type, knew, adminId;
};

EntryValues entryValues(const ProcArgs &args)
{
    EntryValues v;
    const QDate day = isoDay(named(args, "@MonthDt"));
    if (!day.isValid())
        RaiseError(kBadDateText);
    v.day = IsoDate(day);
    const QString time = named(args, "@MonthTime").toString().trimmed();
    if (!QTime::fromString(time, QStringLiteral("HH:mm")).isValid())
        RaiseError(kBadTimeText);
    v.time = time;
    // Loop, type and knew are normalised to "1" or "0": anything other than "1" after trimming,
    // including an empty or missing value, becomes "0".
    v.loop = named(args, "@MLoop").toString().trimmed() == kRepeated ? kRepeated : QStringLiteral("0");
    // An end day is optional. When present it must be a real day like the entry day, and it is
    // stored in the same ISO form.
    const QVariant end = ArgText(named(args, "@EMonthDt"));
    if (!end.isNull()) {
        const QDate endDay = isoDay(end);
        if (!endDay.isValid())
            RaiseError(kBadEndDateText);
        v.endDay = IsoDate(endDay);
    }
    v.subject = ArgText(named(args, "@SubJect"));
    v.content = ArgText(named(args, "@MContent"));
    v.result = ArgText(named(args, "@MResult"));
    v.type = named(args, "@MonthType").toString().trimmed() == kRepeated ? kRepeated : QStringLiteral("0");
    v.knew = named(args, "@KnewType").toString().trimmed() == kRepeated ? kRepeated : QStringLiteral("0");
    // The master login's entries are found by an empty id, never Null.
    v.adminId = emptyNotNull(named(args, "@AdminID").toString().trimmed());
    return v;
}

QString nextMonthId(DbSession &s)
{
    // Keys carry the prefix "M" and 12 as the width argument (test data uses M000000000001). The
    // lambda gives DbNextKey the highest number already stored in DaysMonth. kEntryIdsUsedUpText
    // is passed for the case where no key is left.
    return DbNextKey(
        s, QStringLiteral("DaysMonth.MonthID"), QStringLiteral("M"), 12,
        [&s] { return HighestKeyNumber(s, QStringLiteral("DaysMonth"), QStringLiteral("MonthID"), QStringLiteral("M"), 12); },
        kEntryIdsUsedUpText);
}

QString insertEntry(DbSession &s, const EntryValues &v, const QString &day, const QVariant &seriesId)
{
    // With no series id, MstMonthID is set to the entry's own id. A single entry and the first
    // entry of a series therefore both point at themselves, and scopeFilter relies on this link.
    const QString id = nextMonthId(s);
    s.exec(QStringLiteral("INSERT INTO DaysMonth (MonthID, MonthDt, MonthTime, MLoop, EMonthDt, MstMonthID, SubJect, "
                          "MContent, MResult, MonthType, KnewType, AdminID, RegDt) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {id, day, v.time, v.loop, v.endDay, seriesId.isNull() ? QVariant(id) : seriesId, v.subject, v.content,
            v.result, v.type, v.knew, v.adminId, NowText(s)});
    return id;
}

Recordset getEntry(DbSession &s, ProcArgs &args)
{
    // An empty admin id shows as 'Master', and an id with no Admin row shows as the raw id. These
    // rules apply to both the registering admin and the updating admin.
    const Recordset r = s.query(
        QStringLiteral("SELECT D.MonthID, D.MonthDt, D.MonthTime, D.MLoop, D.EMonthDt, D.MstMonthID, D.SubJect, "
                       "D.MContent, D.MResult, D.MonthType, D.KnewType, D.RegDt, "
                       "COALESCE(RA.AdminNm, CASE WHEN D.AdminID = '' THEN 'Master' ELSE D.AdminID END), D.UpdateDt, "
                       "COALESCE(UA.AdminNm, CASE WHEN D.UptAdminID = '' THEN 'Master' ELSE D.UptAdminID END) "
                       "FROM DaysMonth D "
                       "LEFT JOIN Admin RA ON RA.AdminID = D.AdminID "
                       "LEFT JOIN Admin UA ON UA.AdminID = D.UptAdminID WHERE D.MonthID = ?"),
        {ArgText(args.at(kSoleArg))});
    // The field names must stay in SELECT order: the eleven kEntryColumns first, then RegDt,
    // AdminNm, UpdateDt and UptAdminNm.
    return WithFields(r, kEntryColumns.split(QStringLiteral(", "))
                             + QStringList{QStringLiteral("RegDt"), QStringLiteral("AdminNm"),
                                           QStringLiteral("UpdateDt"), QStringLiteral("UptAdminNm")});
}

// A repeated entry's further copies: the same day of each following month up to the end.
Recordset insertEntryProc(DbSession &s, ProcArgs &args)
{
    const EntryValues v = entryValues(args);
    // The first insert is inside the transaction, so a refused repeat bound leaves no row behind.
    // The repeat test expects a count of 0 after the refusal.
    DbTransaction tx(s);
    const QString first = insertEntry(s, v, v.day, QVariant());
    // Copies are made only for a repeated entry that has an end day. A repeated entry without an
    // end is stored once, and an end before the start adds no copies. For 2026-01-05 to
    // 2036-01-05, m runs from 1 to 120, and with the first entry that makes 121 rows, as the
    // repeat test counts.
    if (v.loop == kRepeated && !v.endDay.isNull()) {
        const QDate start = isoDay(v.day);
        const QDate end = isoDay(v.endDay);
        if (RepeatTooLong(start, end))
            RaiseError(kRepeatTooLongText);
        for (int m = 1;; ++m) {
            const QDate day = monthlyDay(start, m);
            if (day > end)
                break;
            // Each copy is linked to the first entry's id, so the whole series shares one
            // MstMonthID.
            insertEntry(s, v, IsoDate(day), first);
        }
    }
    tx.commit();
    args.setOutput(QStringLiteral("@MonthID"), first);
    return {};
}

// The rows a scope reaches from one entry: itself, the later ones of its
// series, or the whole series. The series is found by the stored link.
SqlFilter scopeFilter(DbSession &s, const QString &id, const QString &scope)
{
    // The stored day and link are read before any change. A "following" scope therefore counts
    // from the day the entry had before an update moves it.
    const Recordset r = s.query(QStringLiteral("SELECT MonthDt, MstMonthID FROM DaysMonth WHERE MonthID = ?"), {id});
    if (r.RecordCount() == 0)
        RaiseError(kNoEntryText);
    const QString series = r.Text(QStringLiteral("MstMonthID")).trimmed();
    SqlFilter f;
    // An entry with no link, or a scope other than following or series, reaches only itself.
    if (series.isEmpty() || (scope != kScopeFollowing && scope != kScopeSeries)) {
        f.add(QStringLiteral("MonthID = ?"), {id});
    } else if (scope == kScopeFollowing) {
        // MonthDt is compared as text, which orders correctly because every stored day is
        // validated ISO "YYYY-MM-DD".
        f.add(QStringLiteral("(MonthID = ? OR (MstMonthID = ? AND MonthDt >= ?))"),
              {id, series, r.Text(QStringLiteral("MonthDt"))});
    } else {
        // The first entry of a series carries its own id as MstMonthID, so the series test
        // includes it.
        f.add(QStringLiteral("(MonthID = ? OR MstMonthID = ?)"), {id, series});
    }
    return f;
}

// Each entry of a wider scope keeps its own day; the edited one takes the new day.
Recordset updateEntryProc(DbSession &s, ProcArgs &args)
{
    const QString id = ArgText(named(args, "@MonthID")).toString();
    const EntryValues v = entryValues(args);
    const QString scope = named(args, "@Loop").toString().trimmed();
    named(args, "@MstMonthID"); // required of the caller; the stored link decides
    DbTransaction tx(s);
    // The scope is resolved before the updates, while the edited entry still has its old day.
    SqlFilter f = scopeFilter(s, id, scope);
    const QString now = NowText(s);
    // All rows in scope take the new time, texts, flags and updater, but MonthDt is left out, so
    // each entry keeps its own day.
    s.exec(QStringLiteral("UPDATE DaysMonth SET MonthTime = ?, MLoop = ?, EMonthDt = ?, SubJect = ?, MContent = ?, "
                          "MResult = ?, MonthType = ?, KnewType = ?, UptAdminID = ?, UpdateDt = ?")
               + f.where(),
           QVariantList{v.time, v.loop, v.endDay, v.subject, v.content, v.result, v.type, v.knew, v.adminId, now}
               + f.binds);
    // A single entry marked repeated becomes the first of its own series.
    s.exec(QStringLiteral("UPDATE DaysMonth SET MonthDt = ?, MstMonthID = COALESCE(MstMonthID, ?) WHERE MonthID = ?"),
           {v.day, v.loop == kRepeated ? QVariant(id) : QVariant(), id});
    tx.commit();
    return {};
}

Recordset deleteEntryProc(DbSession &s, ProcArgs &args)
{
    const QString id = ArgText(args.at(ScheduleDeleteArg::Entry)).toString();
    DbTransaction tx(s);
    // The scope is the number the schedule window's delete choice sends: 0 for this entry, 1 for
    // following entries, 2 for the whole series.
    const SqlFilter f = scopeFilter(s, id, args.text(ScheduleDeleteArg::Scope).trimmed());
    s.exec(QStringLiteral("DELETE FROM DaysMonth") + f.where(), f.binds);
    tx.commit();
    return {};
}

// Entries of a month ("0", date "YYYY-MM…") or of one day, that the user may see:
// shared ones and the user's own personal ones.
Recordset listEntries(DbSession &s, ProcArgs &args)
{
    namespace Arg = ScheduleListArg;
    const QString date = args.text(Arg::Date).trimmed();
    // Kind "0" lists a whole month, and any other kind lists the single day given.
    const bool month = args.text(Arg::Kind).trimmed() == QLatin1String("0");
    SqlFilter f;
    if (month)
        f.add(QStringLiteral("MonthDt LIKE ?"), {date.left(7) + QStringLiteral("-%")});
    else
        f.equal(QStringLiteral("MonthDt"), date);
    // Shared entries (MonthType '0') are visible to everyone, and personal ones only to their own
    // admin. The master login matches its entries by an empty id.
    f.add(QStringLiteral("(MonthType = '0' OR AdminID = ?)"), {emptyNotNull(args.text(Arg::Admin).trimmed())});
    const Recordset r = s.query(
        QStringLiteral("SELECT MonthID, CASE WHEN MonthType = '0' THEN '전체' ELSE '개인' END, MonthDt, MonthTime, "
                       "SubJect, MContent, MResult, MLoop FROM DaysMonth")
            + f.where() + QStringLiteral(" ORDER BY MonthDt, MonthTime, MonthID"),
        f.binds);
    // The order of the field names matches the schedule window's day-list columns, from Id through
    // Loop.
    return WithFields(r, {QStringLiteral("MonthID"), QStringLiteral("MonthTypeNm"), QStringLiteral("MonthDt"),
                          QStringLiteral("MonthTime"), QStringLiteral("SubJect"), QStringLiteral("MContent"),
                          QStringLiteral("MResult"), QStringLiteral("MLoop")});
}

// ---------------------------------------------------------------- holidays

const QStringList kWeekdayNames{QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"),
                                QStringLiteral("일")};

// Every holiday newest first, or those of one month ("YYYY-MM") when given.
Recordset listHolidays(DbSession &s, ProcArgs &args)
{
    SqlFilter f;
    const QString month = args.text(kSoleArg).trimmed();
    // The first seven characters of the argument make the month pattern. An empty argument lists
    // every holiday.
    if (!month.isEmpty())
        f.add(QStringLiteral("HolidayDt LIKE ?"), {month.left(7) + QStringLiteral("-%")});
    const Recordset r = s.query(QStringLiteral("SELECT HolidayDt, HolidayNm FROM Holiday") + f.where()
                                    + QStringLiteral(" ORDER BY HolidayDt DESC"),
                                f.binds);
    std::vector<QVariantList> rows;
    for (const QVariantList &row : r.Rows()) {
        const QDate day = isoDay(row.value(0));
        // A stored date that isn't a valid ISO day gets a Null weekday instead of failing the
        // whole list.
        rows.push_back({row.value(0), day.isValid() ? QVariant(kWeekdayNames[day.dayOfWeek() - 1]) : QVariant(),
                        row.value(1)});
    }
    return Recordset({QStringLiteral("HolidayDt"), QStringLiteral("WeekNm"), QStringLiteral("HolidayNm")},
                     std::move(rows));
}

// Inserts the day or renames it when it is there.
Recordset saveHoliday(DbSession &s, ProcArgs &args)
{
    const QDate day = isoDay(args.at(HolidayArg::Day));
    if (!day.isValid())
        RaiseError(kBadHolidayText);
    const QVariant name = ArgText(args.at(HolidayArg::Name));
    DbTransaction tx(s);
    // UPDATE runs first, and INSERT only when it changed no row. Saving an existing day therefore
    // renames it instead of adding a duplicate.
    if (s.exec(QStringLiteral("UPDATE Holiday SET HolidayNm = ? WHERE HolidayDt = ?"), {name, IsoDate(day)}) == 0)
        s.exec(QStringLiteral("INSERT INTO Holiday (HolidayDt, HolidayNm) VALUES (?, ?)"), {IsoDate(day), name});
    tx.commit();
    return {};
}

Recordset deleteHoliday(DbSession &s, ProcArgs &args)
{
    // There is no existence check, so deleting a day that isn't stored does nothing and raises no
    // error, unlike deleteCategory.
    s.exec(QStringLiteral("DELETE FROM Holiday WHERE HolidayDt = ?"), {args.text(kSoleArg).trimmed()});
    return {};
}

// ---------------------------------------------------------------- board categories

const QStringList kCategoryFields{QStringLiteral("SEQ"), QStringLiteral("BBS_NAME"), QStringLiteral("CATE_CODE"),
                                  QStringLiteral("CATE_NAME")};

// The categories of one board (all boards for Null); the search text is a
// LIKE pattern as the user typed it: % and _ are wildcards, a backslash is
// only a character (PostgreSQL would take it as an escape and may refuse).
Recordset listCategories(DbSession &s, ProcArgs &args)
{
    SqlFilter f;
    f.equal(QStringLiteral("P.BBS_CODE"), ArgText(args.at(BoardCategoryListArg::Board)));
    const QVariant search = ArgText(args.at(BoardCategoryListArg::Text));
    // Backslashes are doubled under ESCAPE '\': "a\b" becomes "a\\b", which matches a literal
    // backslash. % and _ are left as wildcards. As a result "영업" finds only that exact name, while
    // "영업%" also finds longer ones.
    if (!search.isNull())
        f.add(QStringLiteral("P.CATE_NAME LIKE ? ESCAPE '\\'"),
              {search.toString().replace(QLatin1Char('\\'), QLatin1String("\\\\"))});
    const Recordset r = s.query(QStringLiteral("SELECT P.SEQ, M.BBS_NAME, P.CATE_CODE, P.CATE_NAME FROM BBS_CATEGORY P "
                                               "LEFT JOIN T_BBS_MANAGE M ON M.BBS_CODE = P.BBS_CODE")
                                    + f.where() + QStringLiteral(" ORDER BY P.CATE_NAME, P.SEQ"),
                                f.binds);
    return WithFields(r, kCategoryFields);
}

Recordset getCategory(DbSession &s, ProcArgs &args)
{
    // ArgInt gets "SEQ" as the field name it uses when the argument isn't a number.
    const Recordset r = s.query(QStringLiteral("SELECT SEQ, BBS_CODE, CATE_CODE, CATE_NAME FROM BBS_CATEGORY WHERE SEQ = ?"),
                                {ArgInt(args.at(kSoleArg), QStringLiteral("SEQ"))});
    return WithFields(r, {QStringLiteral("SEQ"), QStringLiteral("BBS_CODE"), QStringLiteral("CATE_CODE"),
                          QStringLiteral("CATE_NAME")});
}

// Categories of the board with the name, other than the code given (Null for a new one).
Recordset sameCategoryName(DbSession &s, ProcArgs &args)
{
    SqlFilter f;
    namespace Arg = BoardCategorySameArg;
    f.add(QStringLiteral("BBS_CODE = ?"), {ArgText(args.at(Arg::Board))});
    f.add(QStringLiteral("CATE_NAME = ?"), {ArgText(args.at(Arg::Name))});
    // On an edit the category's own code is excluded, so keeping its name is not counted as a
    // duplicate of itself.
    const QVariant code = ArgText(args.at(Arg::Excluded));
    if (!code.isNull())
        f.add(QStringLiteral("CATE_CODE <> ?"), {code});
    return WithFields(s.query(QStringLiteral("SELECT CATE_CODE FROM BBS_CATEGORY") + f.where(), f.binds),
                      {QStringLiteral("CATE_CODE")});
}

qint64 highestSeq(DbSession &s)
{
    // COALESCE gives 0 for an empty table, so the number after the highest starts from there.
    return s.scalar(QStringLiteral("SELECT COALESCE(MAX(SEQ), 0) FROM BBS_CATEGORY")).toLongLong();
}

Recordset insertCategory(DbSession &s, ProcArgs &args)
{
    DbTransaction tx(s);
    // Both the SEQ and the code are taken inside the transaction that inserts the row. The code
    // has the prefix "C" and 9 as its width argument, as in C000000001.
    const qint64 seq = DbNextNumber(s, QStringLiteral("BBS_CATEGORY.SEQ"), [&s] { return highestSeq(s); });
    const QString code = DbNextKey(
        s, QStringLiteral("BBS_CATEGORY.CATE_CODE"), QStringLiteral("C"), 9,
        [&s] { return HighestKeyNumber(s, QStringLiteral("BBS_CATEGORY"), QStringLiteral("CATE_CODE"), QStringLiteral("C"), 9); },
        kCategoryIdsUsedUpText);
    s.exec(QStringLiteral("INSERT INTO BBS_CATEGORY (SEQ, BBS_CODE, CATE_CODE, CATE_NAME) VALUES (?, ?, ?, ?)"),
           {seq, ArgText(named(args, "@BBS_CODE")), code, ArgText(named(args, "@CATE_NAME"))});
    tx.commit();
    // The new SEQ is handed back to the caller in @SEQ.
    args.setOutput(QStringLiteral("@SEQ"), seq);
    return {};
}

Recordset updateCategory(DbSession &s, ProcArgs &args)
{
    // The update is keyed by SEQ. Zero changed rows means the category is gone, and this is
    // reported as an error.
    if (s.exec(QStringLiteral("UPDATE BBS_CATEGORY SET BBS_CODE = ?, CATE_NAME = ? WHERE SEQ = ?"),
               {ArgText(named(args, "@BBS_CODE")), ArgText(named(args, "@CATE_NAME")),
                ArgInt(named(args, "@SEQ"), QStringLiteral("@SEQ"))})
        == 0)
        RaiseError(kNoCategoryText);
    return {};
}

Recordset deleteCategory(DbSession &s, ProcArgs &args)
{
    // A category that is gone is no "deleted" for the user.
    if (s.exec(QStringLiteral("DELETE FROM BBS_CATEGORY WHERE CATE_CODE = ?"), {args.text(kSoleArg).trimmed()}) == 0)
        RaiseError(kNoCategoryText);
    return {};
}
} // namespace

// Callers reach these functions by name, for example CallProcedure(s, "sI_DaysMonth", args).
// Category insert and update are registered under the BoardCode names, and category delete under
// sD_BBS_CATEGORY.
void RegisterOfficeProcedures()
{
    RegisterProcedure(QStringLiteral("sGet_DaysMonth"), getEntry);
    RegisterProcedure(QStringLiteral("sI_DaysMonth"), insertEntryProc);
    RegisterProcedure(QStringLiteral("sU_DaysMonth"), updateEntryProc);
    RegisterProcedure(QStringLiteral("sD_DaysMonth"), deleteEntryProc);
    RegisterProcedure(QStringLiteral("sR_DaysMonth"), listEntries);
    RegisterProcedure(QStringLiteral("sR_Holiday"), listHolidays);
    RegisterProcedure(QStringLiteral("sS_Holiday"), saveHoliday);
    RegisterProcedure(QStringLiteral("sD_Holiday"), deleteHoliday);
    RegisterProcedure(QStringLiteral("sR_BoardCategory"), listCategories);
    RegisterProcedure(QStringLiteral("sGet_BoardCategory"), getCategory);
    RegisterProcedure(QStringLiteral("sR_BoardCategorySame"), sameCategoryName);
    RegisterProcedure(QStringLiteral("sI_BoardCode"), insertCategory);
    RegisterProcedure(QStringLiteral("sU_BoardCode"), updateCategory);
    RegisterProcedure(QStringLiteral("sD_BBS_CATEGORY"), deleteCategory);
}
