/*
 * Implements the mail template procedures, registered by name, as bound SQL over MailGroupMst
 * (categories keyed by GroupCd) and MailGroupSub (templates keyed by GSubCd, each pointing at a
 * category). Category 1 is the fixed "other" category: rename and delete refuse it, and a deleted
 * category's templates move into it. Inserts take their new code from DbNextNumber inside a
 * transaction, check the name after that, insert, and return the code as a one-row, one-column
 * result. Updates and deletes that touch no row raise a not-found message instead of reporting
 * success.
 */
#include "MessagingProcedures.h"

#include "Db.h"
#include "ProcSupport.h"

namespace {
const QString kOtherCategoryText = QStringLiteral("기타분류는 수정 또는 삭제를 하실수가 없습니다.");
const QString kNoCategoryText = QStringLiteral("해당 양식분류 정보가 없습니다.");
const QString kNoTemplateText = QStringLiteral("해당 메일양식 정보가 없습니다.");
constexpr int kOtherCategory = 1;

// A new category or template whose name another one took meanwhile (the
// editor checked before the save). Renames are not checked, as the editors
// allow them. No unique index for that reason: the counter row that the
// insert's key takes is locked until the save ends, so two inserts check
// one after the other and the second sees the first.
void refuseTaken(DbSession &s, const QString &sql, const QVariant &name, const QString &message)
{
    // A valid scalar means at least one row with exactly that name exists.
    if (s.scalar(sql, {ArgText(name)}).isValid())
        RaiseError(message);
}

qint64 highest(DbSession &s, const char *sql)
{
    // The queries use COALESCE, so an empty table gives 0 here rather than a null.
    return s.scalar(QString::fromLatin1(sql)).toLongLong();
}

QVariant category(const ProcArgs &args, int index)
{
    return ArgInt(args.at(index), QStringLiteral("GroupCd"));
}

// The categories, by code ("1" as the first argument: by name).
Recordset listCategories(DbSession &s, ProcArgs &args)
{
    // Only the text "1", after trimming, selects name order, with GroupCd breaking ties between
    // equal names. Just the two fixed ORDER BY texts are concatenated; no argument value enters
    // the SQL.
    const bool byName = args.text(kSoleArg).trimmed() == QLatin1String("1");
    return WithFields(s.query(QStringLiteral("SELECT GroupCd, GroupNm FROM MailGroupMst ORDER BY ")
                              + (byName ? QStringLiteral("GroupNm, GroupCd") : QStringLiteral("GroupCd"))),
                      {QStringLiteral("GroupCd"), QStringLiteral("GroupNm")});
}

// The templates of one category by title, with the category's name.
Recordset listTemplates(DbSession &s, ProcArgs &args)
{
    // The LEFT JOIN keeps a template whose category row is missing, with a null GroupNm. Templates
    // with a null GroupCd never match the WHERE and are not listed.
    return WithFields(s.query(QStringLiteral("SELECT P.GSubCd, M.GroupNm, P.GSubNm, P.GBody, P.GroupCd FROM MailGroupSub P "
                                             "LEFT JOIN MailGroupMst M ON M.GroupCd = P.GroupCd "
                                             "WHERE P.GroupCd = ? ORDER BY P.GSubNm, P.GSubCd"),
                              {category(args, kSoleArg)}),
                      {QStringLiteral("GSubCd"), QStringLiteral("GroupNm"), QStringLiteral("GSubNm"),
                       QStringLiteral("GBody"), QStringLiteral("GroupCd")});
}

Recordset getTemplate(DbSession &s, ProcArgs &args)
{
    return WithFields(s.query(QStringLiteral("SELECT GSubCd, GroupCd, GSubNm, GBody FROM MailGroupSub WHERE GSubCd = ?"),
                              {ArgInt(args.at(kSoleArg), QStringLiteral("GSubCd"))}),
                      {QStringLiteral("GSubCd"), QStringLiteral("GroupCd"), QStringLiteral("GSubNm"),
                       QStringLiteral("GBody")});
}

Recordset sameCategoryName(DbSession &s, ProcArgs &args)
{
    // Exact match on the stored name; WriteTemplateRecord treats any returned row as taken.
    return WithFields(s.query(QStringLiteral("SELECT GroupNm FROM MailGroupMst WHERE GroupNm = ?"),
                              {ArgText(args.at(kSoleArg))}),
                      {QStringLiteral("GroupNm")});
}

Recordset sameTemplateTitle(DbSession &s, ProcArgs &args)
{
    return WithFields(s.query(QStringLiteral("SELECT GSubNm FROM MailGroupSub WHERE GSubNm = ?"),
                              {ArgText(args.at(kSoleArg))}),
                      {QStringLiteral("GSubNm")});
}

Recordset insertCategory(DbSession &s, ProcArgs &args)
{
    DbTransaction tx(s);
    // The code is taken first so that the counter row is locked before the name check, as the
    // comment on refuseTaken relies on.
    const qint64 code = DbNextNumber(s, QStringLiteral("MailGroupMst.GroupCd"),
                                     [&s] { return highest(s, "SELECT COALESCE(MAX(GroupCd), 0) FROM MailGroupMst"); });
    refuseTaken(s, QStringLiteral("SELECT 1 FROM MailGroupMst WHERE GroupNm = ?"), args.at(kSoleArg),
                kCategoryTakenText);
    s.exec(QStringLiteral("INSERT INTO MailGroupMst (GroupCd, GroupNm) VALUES (?, ?)"),
           {code, ArgText(args.at(kSoleArg))});
    tx.commit();
    // The new code comes back as the first field of the only row, which callers read as the
    // insert's result.
    return Recordset({QStringLiteral("GroupCd")}, {{code}});
}

void refuseOther(const QVariant &code)
{
    // Only code 1 is refused; a missing or zero code passes on to the update or delete.
    if (code.toLongLong() == kOtherCategory)
        RaiseError(kOtherCategoryText);
}

// The name is stored as typed (a rename keeps its blanks).
Recordset renameCategory(DbSession &s, ProcArgs &args)
{
    const QVariant code = category(args, CategoryRenameArg::Code);
    refuseOther(code);
    // exec returns the number of affected rows, so 0 means no category has that code.
    if (s.exec(QStringLiteral("UPDATE MailGroupMst SET GroupNm = ? WHERE GroupCd = ?"),
               {args.at(CategoryRenameArg::Name), code})
        == 0)
        RaiseError(kNoCategoryText);
    return {};
}

// Its templates move to the other category in the same transaction.
Recordset deleteCategory(DbSession &s, ProcArgs &args)
{
    const QVariant code = category(args, kSoleArg);
    refuseOther(code);
    DbTransaction tx(s);
    // Templates move first, so none is left pointing at the removed code; a category with two
    // templates leaves both in category 1. If the delete hits no row, the error is raised before
    // the commit.
    s.exec(QStringLiteral("UPDATE MailGroupSub SET GroupCd = ? WHERE GroupCd = ?"), {kOtherCategory, code});
    if (s.exec(QStringLiteral("DELETE FROM MailGroupMst WHERE GroupCd = ?"), {code}) == 0)
        RaiseError(kNoCategoryText);
    tx.commit();
    return {};
}

QVariant groupOrNull(const QVariant &v)
{
    const QVariant code = ArgInt(v, QStringLiteral("GroupCd"));
    // For example, an argument of 0 or an empty one is stored as NULL, while 3 is stored as 3.
    return code.isNull() || code.toLongLong() == 0 ? QVariant() : code;
}

Recordset insertTemplate(DbSession &s, ProcArgs &args)
{
    DbTransaction tx(s);
    const qint64 code = DbNextNumber(s, QStringLiteral("MailGroupSub.GSubCd"),
                                     [&s] { return highest(s, "SELECT COALESCE(MAX(GSubCd), 0) FROM MailGroupSub"); });
    namespace Arg = TemplateInsertArg;
    // Only the title is checked for a clash; the body may repeat freely.
    refuseTaken(s, QStringLiteral("SELECT 1 FROM MailGroupSub WHERE GSubNm = ?"), args.at(Arg::Title),
                kTemplateTakenText);
    s.exec(QStringLiteral("INSERT INTO MailGroupSub (GSubCd, GroupCd, GSubNm, GBody) VALUES (?, ?, ?, ?)"),
           {code, groupOrNull(args.at(Arg::Category)), ArgText(args.at(Arg::Title)), ArgText(args.at(Arg::Body))});
    tx.commit();
    return Recordset({QStringLiteral("GSubCd")}, {{code}});
}

Recordset updateTemplate(DbSession &s, ProcArgs &args)
{
    // The binding order differs from the insert: the code is bound last, after category, title and
    // body.
    if (s.exec(QStringLiteral("UPDATE MailGroupSub SET GroupCd = ?, GSubNm = ?, GBody = ? WHERE GSubCd = ?"),
               {groupOrNull(args.at(TemplateUpdateArg::Category)), ArgText(args.at(TemplateUpdateArg::Title)),
                ArgText(args.at(TemplateUpdateArg::Body)),
                ArgInt(args.at(TemplateUpdateArg::Code), QStringLiteral("GSubCd"))})
        == 0)
        RaiseError(kNoTemplateText);
    return {};
}

Recordset deleteTemplate(DbSession &s, ProcArgs &args)
{
    if (s.exec(QStringLiteral("DELETE FROM MailGroupSub WHERE GSubCd = ?"),
               {ArgInt(args.at(kSoleArg), QStringLiteral("GSubCd"))})
        == 0)
        RaiseError(kNoTemplateText);
    return {};
}
} // namespace

void RegisterMessagingProcedures()
{
    // The prefix marks the kind: sR and sGet read, sI inserts, sU updates and sD deletes.
    RegisterProcedure(QStringLiteral("sR_MailGroupMst"), listCategories);
    RegisterProcedure(QStringLiteral("sR_MailGroupSub"), listTemplates);
    RegisterProcedure(QStringLiteral("sGet_MailGroupSub"), getTemplate);
    RegisterProcedure(QStringLiteral("sR_MailGroupMst_SameName"), sameCategoryName);
    RegisterProcedure(QStringLiteral("sR_MailGroupSub_SameName"), sameTemplateTitle);
    RegisterProcedure(QStringLiteral("sI_MailGroupMst"), insertCategory);
    RegisterProcedure(QStringLiteral("sU_MailGroupMst"), renameCategory);
    RegisterProcedure(QStringLiteral("sD_MailGroupMst"), deleteCategory);
    RegisterProcedure(QStringLiteral("sI_MailGroupSub"), insertTemplate);
    RegisterProcedure(QStringLiteral("sU_MailGroupSub"), updateTemplate);
    RegisterProcedure(QStringLiteral("sD_MailGroupSub"), deleteTemplate);
}
