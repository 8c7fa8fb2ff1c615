/*
 * Serves the organisation's stored-procedure names from C++: each function takes a DbSession and
 * the call's ProcArgs and returns a Recordset, and RegisterOrganisationProcedures binds it to its
 * name. Sales groups live in AgentHead and sales channels in Agent, where a channel's level
 * (Office, Branch, Agency) and its parent links PreAgentID1 and PreAgentID2 form a tree inside one
 * group. Writes run inside a DbTransaction and commit only as their last database step, after
 * every RaiseError check. List procedures gather the typed search fields into a SqlFilter, append
 * its where text and binds to a fixed SELECT, and name the columns with WithFields. Deletions are
 * refused while use checks, some added from outside through RegisterAgentUseCheck, still find rows
 * that refer to the id.
 */
#include "OrganisationProcedures.h"

#include "Organisation.h"

#include "Db.h"
#include "OrganisationRules.h"
#include "Format.h"
#include "ProcSupport.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <vector>

namespace {
// Messages raised when a looked-up group or channel has no row, when DbNextKey finds no free id,
// when a save has no name, and when a channel with children would change level or group.
const QString kNoGroupText = QStringLiteral("해당 영업그룹 정보가 없습니다.");
const QString kNoChannelText = QStringLiteral("해당 영업채널 정보가 없습니다.");
const QString kGroupIdsUsedUp = QStringLiteral("더 이상 영업그룹 번호를 만들 수 없습니다.");
const QString kChannelIdsUsedUp = QStringLiteral("더 이상 영업채널 번호를 만들 수 없습니다.");
const QString kNoNameText = QStringLiteral("명칭을 입력하여 주십시오.");
const QString kMovedWithChildrenText = QStringLiteral(
    "하위채널이 있는 채널은 채널레벨이나 영업그룹을 바꿀 수 없습니다. 하위채널을 먼저 옮겨 주십시오.");

// Ids fit the six characters in which channels, staff and contracts refer
// to a group or a channel: "H" and five digits, or six digits.
constexpr int kGroupIdDigits = 5;
constexpr int kChannelIdDigits = 6;

// Parameters are looked up by their full name with the '@', as in "@AgentNm".
QVariant named(const ProcArgs &args, const char *name)
{
    return args.value(QString::fromLatin1(name));
}

// A null result is what requiredName, the filters and orNull treat as "not given".
QVariant text(const ProcArgs &args, const char *name)
{
    return ArgText(named(args, name));
}

// "0" stays stopped; anything else is in operation.
QString status(const ProcArgs &args)
{
    // For example "1", "2" or a missing @AgStatus all give "1"; only the exact text "0" gives "0".
    return ArgText(named(args, "@AgStatus")).toString() == QLatin1String("0") ? QStringLiteral("0")
                                                                              : QStringLiteral("1");
}

QVariant requiredName(const ProcArgs &args)
{
    // Raised from the value builders, so a save without a name stops before anything is written.
    const QVariant name = text(args, "@AgentNm");
    if (name.isNull())
        RaiseError(kNoNameText);
    return name;
}

// The key under which use checks are kept; RegisterAgentUseCheck files external checks under the
// same key.
const QString kAgentUses = QStringLiteral("Agent");

// "소속채널 2곳, 소속직원 1명" for what still refers to id; "" when nothing does.
QString usesOf(DbSession &s, const QString &id, const std::vector<AgentUseCheck> &checks)
{
    return UsesOf(s, kAgentUses, id, checks);
}

AgentUseCheck staffCheck()
{
    // Admin.AgentID may hold a group id or a channel id (staffOf joins both tables on it), so this
    // one check serves both deletions.
    return {QStringLiteral("소속직원"), QStringLiteral("명"), [](DbSession &s, const QString &id) {
                return s.scalar(QStringLiteral("SELECT count(*) FROM Admin WHERE AgentID = ?"), {id}).toLongLong();
            }};
}

// ---------------------------------------------------------------- groups

Recordset getAgentHead(DbSession &s, ProcArgs &args)
{
    // %1 and %2 become the names of the registering and the last updating admin; a missing id
    // yields no row.
    const Recordset r = s.query(
        QStringLiteral("SELECT P.HeadID, P.AgentNm, P.RePreNm, P.TelNo1, P.TelNo2, P.FaxNo, P.ZipCode, P.Address1, "
                       "P.Address2, P.Email, P.Remark, P.RegDt, %1, P.EditDt, %2, P.AgStatus "
                       "FROM AgentHead P WHERE P.HeadID = ?")
            .arg(AdminNameOf(QStringLiteral("P.AdminID")), AdminNameOf(QStringLiteral("P.UptAdminID"))),
        {ArgText(args.at(kSoleArg))});
    // Callers never get an empty recordset for a missing group; they get the no-group message
    // instead.
    if (r.RecordCount() == 0)
        RaiseError(kNoGroupText);
    // The names follow the SELECT list position by position, so a column added to the query needs
    // a name at the same place here.
    return WithFields(r, {QStringLiteral("HeadID"), QStringLiteral("AgentNm"), QStringLiteral("RePreNm"),
                          QStringLiteral("TelNo1"), QStringLiteral("TelNo2"), QStringLiteral("FaxNo"),
                          QStringLiteral("Zipcode"), QStringLiteral("Address1"), QStringLiteral("Address2"),
                          QStringLiteral("Email"), QStringLiteral("Remark"), QStringLiteral("RegDt"),
                          QStringLiteral("AdminNm"), QStringLiteral("EditDt"), QStringLiteral("UptAdminNm"),
                          QStringLiteral("AgStatus")});
}

// The editable columns of a group in the order of the save's parameters.
QVariantList groupValues(const ProcArgs &args)
{
    // The order is the order of the UPDATE's SET list and, once the id is prepended, of the
    // INSERT's columns; Email comes from the lower-case "@email".
    return {requiredName(args),          text(args, "@RePreNm"), status(args),
            text(args, "@TelNo1"),       text(args, "@TelNo2"),  text(args, "@FaxNo"),
            text(args, "@ZipCode"),      text(args, "@Address1"), text(args, "@Address2"),
            text(args, "@email"),        text(args, "@Remark")};
}

Recordset insertAgentHead(DbSession &s, ProcArgs &args)
{
    // Built before the transaction opens, so a missing name raises before the key is drawn.
    QVariantList binds = groupValues(args);
    DbTransaction tx(s);
    // The group id is "H" plus five digits; the callback reports the highest number already used
    // among HeadIDs with that prefix.
    const QString id = DbNextKey(
        s, QStringLiteral("AgentHead.HeadID"), QStringLiteral("H"), kGroupIdDigits,
        [&s] { return HighestKeyNumber(s, QStringLiteral("AgentHead"), QStringLiteral("HeadID"), QStringLiteral("H"),
                                       kGroupIdDigits); },
        kGroupIdsUsedUp);
    // 1 id + 11 values + AdminID + RegDt = 14 binds, one per placeholder of the INSERT.
    binds.prepend(id);
    binds << text(args, "@AdminID") << NowText(s);
    s.exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RePreNm, AgStatus, TelNo1, TelNo2, FaxNo, ZipCode, "
                          "Address1, Address2, Email, Remark, AdminID, RegDt) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           binds);
    tx.commit();
    // The new id reaches the caller only through the @HeadID output, set after the commit.
    args.setOutput(QStringLiteral("@HeadID"), id);
    return {};
}

Recordset updateAgentHead(DbSession &s, ProcArgs &args)
{
    QVariantList binds = groupValues(args);
    // 11 values, then UptAdminID and EditDt for the SET list, then HeadID for the WHERE: 14 binds.
    binds << text(args, "@AdminID") << NowText(s) << text(args, "@HeadID");
    DbTransaction tx(s);
    // exec returns the number of rows changed; 0 means no group has that id, and raising skips the
    // commit.
    if (s.exec(QStringLiteral("UPDATE AgentHead SET AgentNm = ?, RePreNm = ?, AgStatus = ?, TelNo1 = ?, TelNo2 = ?, "
                              "FaxNo = ?, ZipCode = ?, Address1 = ?, Address2 = ?, Email = ?, Remark = ?, "
                              "UptAdminID = ?, EditDt = ? WHERE HeadID = ?"),
               binds)
        == 0)
        RaiseError(kNoGroupText);
    tx.commit();
    return {};
}

// A group goes only when nothing refers to it any more.
Recordset deleteAgentHead(DbSession &s, ProcArgs &args)
{
    const QString id = args.text(kSoleArg).trimmed();
    DbTransaction tx(s);
    // Checked first so a missing group gets the no-group message rather than an empty uses text.
    if (s.scalar(QStringLiteral("SELECT count(*) FROM AgentHead WHERE HeadID = ?"), {id}).toInt() == 0)
        RaiseError(kNoGroupText);
    // Counts channels still filed under the group; the label and unit feed the text UsesOf builds.
    const AgentUseCheck channels{QStringLiteral("소속채널"), QStringLiteral("곳"), [](DbSession &s, const QString &id) {
                                     return s.scalar(QStringLiteral("SELECT count(*) FROM Agent WHERE HeadID = ?"), {id})
                                         .toLongLong();
                                 }};
    const QString uses = usesOf(s, id, {channels, staffCheck()});
    // Any remaining channel or staff member refuses the deletion, the message naming what is left.
    if (!uses.isEmpty())
        RaiseError(QStringLiteral("삭제불가 : 해당 영업그룹에 %1이(가) 남아 있어 삭제할 수 없습니다. 먼저 정리하여 주십시오.")
                       .arg(uses));
    s.exec(QStringLiteral("DELETE FROM AgentHead WHERE HeadID = ?"), {id});
    tx.commit();
    return {};
}

// Counters of the group list: the whole table, whatever the search.
Recordset countAgentHeads(DbSession &s, ProcArgs &)
{
    // Counts the whole table with stopped ("0") and operating ("1") groups apart; COALESCE gives 0
    // rather than NULL on an empty table, and other status values show only in the total.
    const Recordset r = s.query(QStringLiteral("SELECT count(*), "
                                               "COALESCE(SUM(CASE WHEN AgStatus = '0' THEN 1 ELSE 0 END), 0), "
                                               "COALESCE(SUM(CASE WHEN AgStatus = '1' THEN 1 ELSE 0 END), 0) "
                                               "FROM AgentHead"));
    return WithFields(r, {QStringLiteral("TCnt"), QStringLiteral("AgStatus0"), QStringLiteral("AgStatus1")});
}

// A "contains" on a dash-free number column, the typed text without dashes.
void containsDigits(SqlFilter &f, const DbSession &s, const QStringList &columns, const QVariant &typed)
{
    // Null means the field was left blank, so no condition is added. For "010-12" the bind is a
    // contains pattern of "01012", matched against each column with its dashes removed.
    if (typed.isNull())
        return;
    QStringList alternatives;
    QVariantList binds;
    for (const QString &c : columns) {
        alternatives << s.dialect().likeClause(QStringLiteral("replace(%1, '-', '')").arg(c));
        binds << LikeContains(DashlessText(typed.toString()));
    }
    // One placeholder and one bind per column; the OR alternatives are bracketed so they stay one
    // condition next to the others.
    f.add(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'), binds);
}

void containsAny(SqlFilter &f, const DbSession &s, const QStringList &columns, const QVariant &typed)
{
    // Same as containsDigits but the typed text is used as typed and the columns as stored.
    if (typed.isNull())
        return;
    QStringList alternatives;
    QVariantList binds;
    for (const QString &c : columns) {
        alternatives << s.dialect().likeClause(c);
        binds << LikeContains(typed.toString());
    }
    f.add(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'), binds);
}

Recordset listAgentHeads(DbSession &s, ProcArgs &args)
{
    namespace Arg = AgentHeadArg;
    // Each search field left blank adds nothing, so an empty search lists every group.
    SqlFilter f;
    const auto arg = [&args](int i) { return ArgText(args.at(i)); };
    containsAny(f, s, {QStringLiteral("P.AgentNm")}, arg(Arg::Name));
    containsAny(f, s, {QStringLiteral("P.HeadID")}, arg(Arg::Id));
    containsAny(f, s, {QStringLiteral("P.RePreNm")}, arg(Arg::Leader));
    containsDigits(f, s, {QStringLiteral("P.TelNo1"), QStringLiteral("P.TelNo2")}, arg(Arg::Tel));
    containsAny(f, s, {QStringLiteral("P.Address1"), QStringLiteral("P.Address2")}, arg(Arg::Address));
    containsAny(f, s, {QStringLiteral("P.Email")}, arg(Arg::Email));
    containsAny(f, s, {QStringLiteral("P.Remark")}, arg(Arg::Remark));
    f.dateRange(QStringLiteral("P.RegDt"), ArgDate(args, Arg::RegDateFrom), ArgDate(args, Arg::RegDateTo));
    f.dateRange(QStringLiteral("P.EditDt"), ArgDate(args, Arg::EditDateFrom), ArgDate(args, Arg::EditDateTo));
    f.equal(QStringLiteral("P.AgStatus"), arg(Arg::Status));
    // Besides the group's own columns: a status name, a NULL column named Blank, the number of its
    // channels, and both address lines joined with a space, empty parts as ''.
    const Recordset r = s.query(
        QStringLiteral("SELECT P.HeadID, CASE WHEN P.AgStatus = '0' THEN '영업중지' ELSE '영업중' END, NULL, "
                       "P.AgentNm, P.RePreNm, P.TelNo1, P.TelNo2, P.FaxNo, "
                       "(SELECT count(*) FROM Agent WHERE HeadID = P.HeadID), "
                       "COALESCE(P.Address1, '') || ' ' || COALESCE(P.Address2, ''), P.Email, P.Remark, %1, P.RegDt, "
                       "%2, P.EditDt, P.AgStatus FROM AgentHead P")
                .arg(AdminNameOf(QStringLiteral("P.AdminID")), AdminNameOf(QStringLiteral("P.UptAdminID")))
            + f.where() + QStringLiteral(" ORDER BY P.AgentNm, P.HeadID"),
        f.binds);
    // Names match the SELECT list position by position; AgStatus is kept raw after its display
    // name.
    return WithFields(r, {QStringLiteral("HeadID"), QStringLiteral("AgStatusNm"), QStringLiteral("Blank"),
                          QStringLiteral("AgentNm"), QStringLiteral("RePreNm"), QStringLiteral("TelNo1"),
                          QStringLiteral("TelNo2"), QStringLiteral("FaxNo"), QStringLiteral("AgentCnt"),
                          QStringLiteral("Address"), QStringLiteral("Email"), QStringLiteral("Remark"),
                          QStringLiteral("AdminNm"), QStringLiteral("RegDt"), QStringLiteral("UptAdminNm"),
                          QStringLiteral("EditDt"), QStringLiteral("AgStatus")});
}

Recordset sameGroupName(DbSession &s, ProcArgs &args)
{
    // An exact match; any row back means the name is already used.
    return WithFields(s.query(QStringLiteral("SELECT AgentNm FROM AgentHead WHERE AgentNm = ?"), {ArgText(args.at(kSoleArg))}),
                      {QStringLiteral("AgentNm")});
}

// Staff of a group or channel, the resident number masked.
Recordset staffOf(DbSession &s, ProcArgs &args)
{
    // The id may be a group's or a channel's, so the name comes from whichever of the two joins
    // found a row; codes outside the listed UseType and Approve values get the fallback labels.
    const Recordset r = s.query(
        QStringLiteral("SELECT P.AdminID, COALESCE(H.AgentNm, A.AgentNm), P.AdminNm, P.JuminNo, P.LoginID, "
                       "CASE WHEN P.UseType = '0' THEN '근무중' WHEN P.UseType = '1' THEN '퇴사' ELSE '코드에러' END, "
                       "CASE WHEN P.Approve = '0' THEN '관리자' WHEN P.Approve = '1' THEN '사용자' ELSE '담당자' END "
                       "FROM Admin P LEFT JOIN AgentHead H ON H.HeadID = P.AgentID "
                       "LEFT JOIN Agent A ON A.AgentID = P.AgentID WHERE P.AgentID = ? ORDER BY P.AdminNm, P.AdminID"),
        {ArgText(args.at(kSoleArg))});
    std::vector<QVariantList> rows;
    // Each row is a copy, so column 3 (JuminNo) can be masked before it is kept.
    for (QVariantList row : r.Rows()) {
        row[3] = MaskResidentNo(row[3].toString());
        rows.push_back(row);
    }
    // Built from the changed rows rather than the query's Recordset, with the same column order.
    return Recordset({QStringLiteral("AdminID"), QStringLiteral("AgentNm"), QStringLiteral("AdminNm"),
                      QStringLiteral("JuminNo"), QStringLiteral("LoginID"), QStringLiteral("UseTypeNm"),
                      QStringLiteral("ApproveNm")},
                     std::move(rows));
}

// ---------------------------------------------------------------- channels

const QString kBasicName = QStringLiteral("(SELECT Value1 FROM BasicCode WHERE BasicCd = %1)");

Recordset getAgent(DbSession &s, ProcArgs &args)
{
    // One name per selected column, in the SELECT's order.
    const QStringList fields{
        QStringLiteral("AgentID"),   QStringLiteral("AgentNm"),     QStringLiteral("AgOwnRegNo"),
        QStringLiteral("AgStatus"),  QStringLiteral("AgLevel"),     QStringLiteral("AgType"),
        QStringLiteral("AgTypeNm"),  QStringLiteral("AgArea"),      QStringLiteral("AgAreaNm"),
        QStringLiteral("AgStartDt"), QStringLiteral("TelNo1"),      QStringLiteral("TelNo2"),
        QStringLiteral("FaxNo"),     QStringLiteral("Zipcode"),     QStringLiteral("Address1"),
        QStringLiteral("Address2"),  QStringLiteral("Email"),       QStringLiteral("Remark"),
        QStringLiteral("HeadID"),    QStringLiteral("HeadNm"),      QStringLiteral("PreAgentID1"),
        QStringLiteral("PreAgentNm1"), QStringLiteral("PreAgentID2"), QStringLiteral("PreAgentNm2"),
        QStringLiteral("HeadAdminID"), QStringLiteral("HeadAdminNm"), QStringLiteral("RePreNm"),
        QStringLiteral("HJuminNo"),  QStringLiteral("HTelNo1"),     QStringLiteral("HTelNo2"),
        QStringLiteral("HZipCode"),  QStringLiteral("HAddress1"),   QStringLiteral("HAddress2"),
        QStringLiteral("Hemail"),    QStringLiteral("BankCd"),      QStringLiteral("BankNm"),
        QStringLiteral("AccountNo"), QStringLiteral("DepJuminNo"),  QStringLiteral("Depositer"),
        QStringLiteral("PayDay"),    QStringLiteral("PayDayNm"),    QStringLiteral("PayRemark"),
        QStringLiteral("RegDt"),     QStringLiteral("AdminNm"),     QStringLiteral("EditDt"),
        QStringLiteral("UptAdminNm")};
    // kBasicName turns a code column into a subquery for its BasicCode Value1; H gives the group
    // name and P1, P2 the parents' names, all LEFT JOINs so a missing parent only leaves its name
    // null.
    const Recordset r = s.query(
        QStringLiteral(
            "SELECT A.AgentID, A.AgentNm, A.AgOwnRegNo, A.AgStatus, A.AgLevel, A.AgType, %1, A.AgArea, %2, "
            "A.AgStartDt, A.TelNo1, A.TelNo2, A.FaxNo, A.ZipCode, A.Address1, A.Address2, A.Email, A.Remark, "
            "A.HeadID, H.AgentNm, A.PreAgentID1, P1.AgentNm, A.PreAgentID2, P2.AgentNm, A.HeadAdminID, %3, "
            "A.RePreNm, A.HJuminNo, A.HTelNo1, A.HTelNo2, A.HZipCode, A.HAddress1, A.HAddress2, A.Hemail, "
            "A.BankCd, %4, A.AccountNo, A.DepJuminNo, A.Depositer, A.PayDay, %5, A.PayRemark, A.RegDt, %6, "
            "A.EditDt, %7 FROM Agent A LEFT JOIN AgentHead H ON H.HeadID = A.HeadID "
            "LEFT JOIN Agent P1 ON P1.AgentID = A.PreAgentID1 LEFT JOIN Agent P2 ON P2.AgentID = A.PreAgentID2 "
            "WHERE A.AgentID = ?")
            .arg(kBasicName.arg(QStringLiteral("A.AgType")), kBasicName.arg(QStringLiteral("A.AgArea")),
                 AdminNameOf(QStringLiteral("A.HeadAdminID")), kBasicName.arg(QStringLiteral("A.BankCd")),
                 kBasicName.arg(QStringLiteral("A.PayDay")), AdminNameOf(QStringLiteral("A.AdminID")),
                 AdminNameOf(QStringLiteral("A.UptAdminID"))),
        {ArgText(args.at(kSoleArg))});
    if (r.RecordCount() == 0)
        RaiseError(kNoChannelText);
    return WithFields(r, fields);
}

// Gives the trimmed id, the level, the group and the first parent, or nullopt for an unknown id;
// placement hands it to PlaceChannel to look up parents.
std::optional<ChannelNode> findChannel(DbSession &s, const QString &id)
{
    const Recordset r = s.query(
        QStringLiteral("SELECT AgentID, AgLevel, HeadID, PreAgentID1 FROM Agent WHERE AgentID = ?"), {id});
    if (r.RecordCount() == 0)
        return std::nullopt;
    return ChannelNode{r.Text(0).trimmed(), r.Value(1).toInt(), r.Text(2).trimmed(), r.Text(3).trimmed()};
}

// The channel's place from the save's parameters, checked and normalised.
ChannelPlacement placement(DbSession &s, const ProcArgs &args, const QString &selfId)
{
    ChannelPlacement p;
    // ArgInt is given the parameter name for its messages; a null result becomes level 0 through
    // toInt.
    p.level = ArgInt(named(args, "@AgLevel"), QStringLiteral("@AgLevel")).toInt();
    p.headId = text(args, "@HeadID").toString();
    p.preAgentId1 = text(args, "@PreAgentID1").toString();
    p.preAgentId2 = text(args, "@PreAgentID2").toString();
    // Short-circuits so a blank group id costs no query and counts as missing.
    const bool headExists
        = !p.headId.trimmed().isEmpty()
          && s.scalar(QStringLiteral("SELECT count(*) FROM AgentHead WHERE HeadID = ?"), {p.headId.trimmed()}).toInt()
                 > 0;
    // A non-empty return is the refusal message; selfId is the channel being saved, empty on
    // insert.
    const QString refusal = PlaceChannel(p, selfId, headExists, [&s](const QString &id) { return findChannel(s, id); });
    if (!refusal.isEmpty())
        RaiseError(refusal);
    return p;
}

// Empty parent ids are stored as NULL, never as "".
QVariant orNull(const QString &id)
{
    return id.isEmpty() ? QVariant() : QVariant(id);
}

// 33 columns; this order drives the INSERT's column list, the UPDATE's SET list and channelValues,
// so all three change together.
const char *const kChannelColumns[] = {
    "AgentNm",  "AgOwnRegNo", "AgStatus",   "AgLevel",   "AgType",    "AgArea",     "AgStartDt", "TelNo1",
    "TelNo2",   "FaxNo",      "ZipCode",    "Address1",  "Address2",  "Email",      "Remark",    "HeadID",
    "PreAgentID1", "PreAgentID2", "HeadAdminID", "RePreNm", "HJuminNo", "HTelNo1",   "HTelNo2",   "HZipCode",
    "HAddress1", "HAddress2", "Hemail",     "BankCd",    "AccountNo", "DepJuminNo", "Depositer", "PayDay",
    "PayRemark"};

// The values of kChannelColumns from the save's parameters.
QVariantList channelValues(const ProcArgs &args, const ChannelPlacement &p)
{
    QVariantList values;
    // Columns without a special case read the parameter "@" plus the column name, e.g. "@TelNo1";
    // level, group and parents come from the checked placement, not from the raw parameters.
    for (const char *c : kChannelColumns) {
        const QString column = QString::fromLatin1(c);
        if (column == QLatin1String("AgentNm"))
            values << requiredName(args);
        else if (column == QLatin1String("AgStatus"))
            values << status(args);
        else if (column == QLatin1String("AgLevel"))
            values << p.level;
        else if (column == QLatin1String("HeadID"))
            values << p.headId;
        else if (column == QLatin1String("PreAgentID1"))
            values << orNull(p.preAgentId1);
        else if (column == QLatin1String("PreAgentID2"))
            values << orNull(p.preAgentId2);
        else if (column == QLatin1String("Email"))
            values << text(args, "@email");
        else
            values << ArgText(args.value(QLatin1Char('@') + column));
    }
    return values;
}

// Same order as channelValues, which both writes rely on.
QStringList channelColumns()
{
    QStringList columns;
    for (const char *c : kChannelColumns)
        columns << QString::fromLatin1(c);
    return columns;
}

Recordset insertAgent(DbSession &s, ProcArgs &args)
{
    // placement and its lookups of parents and group run inside the same transaction as the
    // insert.
    DbTransaction tx(s);
    const ChannelPlacement p = placement(s, args, {});
    QVariantList binds = channelValues(args, p);
    // Channel ids are six digits with no prefix.
    const QString id = DbNextKey(
        s, QStringLiteral("Agent.AgentID"), QString(), kChannelIdDigits,
        [&s] { return HighestKeyNumber(s, QStringLiteral("Agent"), QStringLiteral("AgentID"), {}, kChannelIdDigits); },
        kChannelIdsUsedUp);
    // AgentID + 33 columns + AdminID + RegDt = 36 columns, and the placeholder list below is built
    // to the same count.
    QStringList columns = channelColumns();
    columns.prepend(QStringLiteral("AgentID"));
    binds.prepend(id);
    columns << QStringLiteral("AdminID") << QStringLiteral("RegDt");
    binds << text(args, "@AdminID") << NowText(s);
    s.exec(QStringLiteral("INSERT INTO Agent (%1) VALUES (%2)")
               .arg(columns.join(QStringLiteral(", ")),
                    QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
           binds);
    tx.commit();
    args.setOutput(QStringLiteral("@AgentID"), id);
    return {};
}

// Channels below a channel keep their place: a channel with channels under
// it keeps its level and group, and the agencies of a 지점 follow it to
// another 지사.
Recordset updateAgent(DbSession &s, ProcArgs &args)
{
    const QString id = text(args, "@AgentID").toString();
    DbTransaction tx(s);
    // Read before the write so the old level, group and first parent can be compared with the new
    // ones.
    const std::optional<ChannelNode> before = findChannel(s, id);
    if (!before)
        RaiseError(kNoChannelText);
    const ChannelPlacement p = placement(s, args, id);
    // A child may name this channel in either parent column.
    const bool hasChildren
        = s.scalar(QStringLiteral("SELECT count(*) FROM Agent WHERE PreAgentID1 = ? OR PreAgentID2 = ?"), {id, id})
              .toInt()
          > 0;
    // For example a 지사 that still has a 지점 under it cannot be saved as level 2 or into another
    // group; moving it within its own group is allowed.
    if (hasChildren && (before->level != p.level || before->headId != p.headId))
        RaiseError(kMovedWithChildrenText);

    QStringList sets;
    for (const QString &c : channelColumns())
        sets << c + QStringLiteral(" = ?");
    sets << QStringLiteral("UptAdminID = ?") << QStringLiteral("EditDt = ?");
    QVariantList binds = channelValues(args, p);
    binds << text(args, "@AdminID") << NowText(s) << id;
    // 33 values, UptAdminID, EditDt, then the id for the WHERE; zero rows changed means the
    // channel vanished, and raising skips the commit.
    if (s.exec(QStringLiteral("UPDATE Agent SET %1 WHERE AgentID = ?").arg(sets.join(QStringLiteral(", "))), binds) == 0)
        RaiseError(kNoChannelText);
    // When a 지점 moves to another 지사, every 대리점 naming it as PreAgentID2 gets the new 지사 as
    // PreAgentID1, in the same transaction as the move.
    if (p.level == AgentLevel::Branch && before->preAgentId1 != p.preAgentId1)
        s.exec(QStringLiteral("UPDATE Agent SET PreAgentID1 = ? WHERE PreAgentID2 = ?"), {orNull(p.preAgentId1), id});
    tx.commit();
    return {};
}

Recordset deleteAgent(DbSession &s, ProcArgs &args)
{
    const QString id = args.text(kSoleArg).trimmed();
    DbTransaction tx(s);
    if (!findChannel(s, id))
        RaiseError(kNoChannelText);
    // Counts channels naming this one as either parent, so a channel with children cannot be
    // deleted.
    const AgentUseCheck below{QStringLiteral("하위채널"), QStringLiteral("곳"), [](DbSession &s, const QString &id) {
                                  return s.scalar(QStringLiteral("SELECT count(*) FROM Agent "
                                                                 "WHERE PreAgentID1 = ? OR PreAgentID2 = ?"),
                                                  {id, id})
                                      .toLongLong();
                              }};
    const QString uses = usesOf(s, id, {below, staffCheck()});
    if (!uses.isEmpty())
        RaiseError(QStringLiteral("삭제불가 : 해당 영업채널에 %1이(가) 남아 있어 삭제할 수 없습니다. 먼저 정리하여 주십시오.")
                       .arg(uses));
    s.exec(QStringLiteral("DELETE FROM Agent WHERE AgentID = ?"), {id});
    tx.commit();
    return {};
}

Recordset sameRegNo(DbSession &s, ProcArgs &args)
{
    // Dashes are removed on both sides, so "123-45-67890" and "1234567890" count as the same
    // number.
    return WithFields(s.query(QStringLiteral("SELECT AgOwnRegNo FROM Agent WHERE replace(AgOwnRegNo, '-', '') = ?"),
                              {DashlessText(args.text(kSoleArg))}),
                      {QStringLiteral("AgOwnRegNo")});
}

// The filters of the channel list; the status and the level can be left
// out, so that their counters count across them.
SqlFilter channelFilter(const DbSession &s, const ProcArgs &args, bool withStatus, bool withLevel)
{
    namespace Arg = AgentArg;
    // Each blank search field adds no condition, so an empty search matches every channel.
    SqlFilter f;
    const auto arg = [&args](int i) { return ArgText(args.at(i)); };
    containsAny(f, s, {QStringLiteral("A.AgentNm")}, arg(Arg::Name));
    containsAny(f, s, {QStringLiteral("A.AgentID")}, arg(Arg::Id));
    containsDigits(f, s, {QStringLiteral("A.AgOwnRegNo")}, arg(Arg::RegNo));
    containsAny(f, s, {QStringLiteral("A.RePreNm")}, arg(Arg::Boss));
    containsDigits(f, s, {QStringLiteral("A.TelNo1"), QStringLiteral("A.TelNo2"), QStringLiteral("A.FaxNo")}, arg(Arg::Tel));
    containsAny(f, s, {QStringLiteral("A.Address1"), QStringLiteral("A.Address2")}, arg(Arg::Address));
    containsDigits(f, s, {QStringLiteral("A.HJuminNo")}, arg(Arg::BossBirth));
    containsDigits(f, s, {QStringLiteral("A.HTelNo1"), QStringLiteral("A.HTelNo2")}, arg(Arg::BossTel));
    containsAny(f, s, {QStringLiteral("A.HAddress1"), QStringLiteral("A.HAddress2")}, arg(Arg::BossAddress));
    containsDigits(f, s, {QStringLiteral("A.AccountNo")}, arg(Arg::AccountNo));
    containsAny(f, s, {QStringLiteral("A.PayRemark")}, arg(Arg::PayRemark));
    containsAny(f, s, {QStringLiteral("A.Remark")}, arg(Arg::Remark));
    f.dateRange(QStringLiteral("A.AgStartDt"), ArgDate(args, Arg::StartDateFrom), ArgDate(args, Arg::StartDateTo));
    f.dateRange(QStringLiteral("A.RegDt"), ArgDate(args, Arg::RegDateFrom), ArgDate(args, Arg::RegDateTo));
    f.dateRange(QStringLiteral("A.EditDt"), ArgDate(args, Arg::EditDateFrom), ArgDate(args, Arg::EditDateTo));
    if (withStatus)
        f.equal(QStringLiteral("A.AgStatus"), arg(Arg::Status));
    if (withLevel)
        f.equal(QStringLiteral("A.AgLevel"), ArgInt(args.at(Arg::Level), QStringLiteral("level")));
    f.equal(QStringLiteral("A.AgType"), arg(Arg::Type));
    f.equal(QStringLiteral("A.AgArea"), arg(Arg::Area));
    const QString scope = arg(Arg::Scope).toString();
    // A scope starting with 'H' is a group id; any other scope is a channel id and matches the
    // channel and every channel naming it as either parent.
    if (scope.startsWith(QLatin1Char('H')))
        f.add(QStringLiteral("A.HeadID = ?"), {scope});
    else if (!scope.isEmpty())
        f.add(QStringLiteral("(A.AgentID = ? OR A.PreAgentID1 = ? OR A.PreAgentID2 = ?)"), {scope, scope, scope});
    f.equal(QStringLiteral("A.HeadAdminID"), arg(Arg::Manager));
    return f;
}

// TCnt and MonthCnt (registered today) follow every filter; the status
// counters every filter but the status, the level counters every filter but
// the level.
Recordset countAgents(DbSession &s, ProcArgs &args)
{
    // Status and level stay out of the WHERE so one grouped query can feed counters that ignore
    // one or the other.
    const SqlFilter f = channelFilter(s, args, false, false);
    const QString wantedStatus = ArgText(args.at(AgentArg::Status)).toString();
    const QVariant wantedLevel = ArgInt(args.at(AgentArg::Level), QStringLiteral("level"));
    const QDate today = QDate::currentDate();
    // The two date binds come first because their placeholders sit in the SELECT list, before the
    // WHERE's.
    QVariantList binds{IsoDate(today), IsoDate(today.addDays(1))};
    binds += f.binds;
    qlonglong total = 0, todayCnt = 0, status1 = 0, status0 = 0;
    std::array<qlonglong, 4> levels{};
    for (Recordset r = s.query(QStringLiteral("SELECT A.AgStatus, A.AgLevel, count(*), "
                                              "SUM(CASE WHEN A.RegDt >= ? AND A.RegDt < ? THEN 1 ELSE 0 END) "
                                              "FROM Agent A")
                                   + f.where() + QStringLiteral(" GROUP BY A.AgStatus, A.AgLevel"),
                               binds);
         !r.Eof(); r.MoveNext()) {
        const QString st = r.Text(0).trimmed();
        const int level = r.Value(1).toInt();
        const qlonglong n = r.Value(2).toLongLong();
        // A blank status or a null level matches every row.
        const bool statusMatches = wantedStatus.isEmpty() || st == wantedStatus;
        const bool levelMatches = wantedLevel.isNull() || level == wantedLevel.toInt();
        // The status counters respect only the level. With status "1" and level 2 wanted, a group
        // ("0", 2, 5 rows) adds 5 to status0 but nothing to the total, and ("1", 3, 4 rows) adds 4
        // to levels[3] only.
        if (levelMatches && st == QLatin1String("1"))
            status1 += n;
        if (levelMatches && st == QLatin1String("0"))
            status0 += n;
        // Index 0 stays unused; rows with a level outside 1 to 3 reach only the total and status
        // counters.
        if (statusMatches && level >= 1 && level <= 3)
            levels[size_t(level)] += n;
        if (statusMatches && levelMatches) {
            total += n;
            todayCnt += r.Value(3).toLongLong();
        }
    }
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("MonthCnt"), QStringLiteral("AgStatus1"),
                      QStringLiteral("AgStatus0"), QStringLiteral("AgLevel1"), QStringLiteral("AgLevel2"),
                      QStringLiteral("AgLevel3")},
                     {{total, todayCnt, status1, status0, levels[1], levels[2], levels[3]}});
}

qlonglong rowArg(const ProcArgs &args, int index, qlonglong fallback)
{
    // A blank bound yields the fallback; the label names the argument by its one-based position.
    const QVariant v = ArgInt(args.at(index), QStringLiteral("row number %1").arg(index + 1));
    return v.isNull() ? fallback : v.toLongLong();
}

Recordset agentPage(DbSession &s, ProcArgs &args)
{
    const QStringList fields{
        QStringLiteral("AgentID"),    QStringLiteral("AgStatusNm"),  QStringLiteral("HeadNm"),
        QStringLiteral("PreAgentNm1"), QStringLiteral("PreAgentNm2"), QStringLiteral("AgentNm"),
        QStringLiteral("AgOwnRegNo"), QStringLiteral("AgLevelNm"),   QStringLiteral("AgTypeNm"),
        QStringLiteral("AgAreaNm"),   QStringLiteral("RePreNm"),     QStringLiteral("TelNo1"),
        QStringLiteral("TelNo2"),     QStringLiteral("FaxNo"),       QStringLiteral("Address"),
        QStringLiteral("Email"),      QStringLiteral("PayDayNm"),    QStringLiteral("BankNm"),
        QStringLiteral("AccountNo"),  QStringLiteral("DepJuminNo"),  QStringLiteral("Depositer"),
        QStringLiteral("PayRemark"),  QStringLiteral("Remark"),      QStringLiteral("AdminNm"),
        QStringLiteral("RegDt"),      QStringLiteral("UptAdminNm"),  QStringLiteral("EditDt"),
        QStringLiteral("RowNum")};
    // The page's first and last row numbers follow the search arguments; first is at least 1 and
    // last defaults to the largest qint32.
    const qlonglong first = std::max<qlonglong>(1, rowArg(args, kAgentListArguments, 1));
    const qlonglong last = rowArg(args, kAgentListArguments + 1, std::numeric_limits<qint32>::max());
    // An inverted range gives an empty page with the same columns.
    if (last < first)
        return Recordset(fields, {});
    const SqlFilter f = channelFilter(s, args, true, true);
    QVariantList binds = f.binds;
    // Rows 11 to 20 give LIMIT 10 OFFSET 10; these follow the filter's binds because the WHERE
    // comes before LIMIT and OFFSET in the text.
    binds << (last - first + 1) << (first - 1);
    // The page is cut from Agent by AgentID in the subquery first, so the joins and code lookups
    // run only for its rows; the outer ORDER BY keeps that order.
    const Recordset r = s.query(
        QStringLiteral(
            "SELECT C.AgentID, C.AgStatus, H.AgentNm, P1.AgentNm, P2.AgentNm, C.AgentNm, C.AgOwnRegNo, C.AgLevel, "
            "%1, %2, C.RePreNm, C.TelNo1, C.TelNo2, C.FaxNo, "
            "TRIM(COALESCE(C.Address1, '') || ' ' || COALESCE(C.Address2, '')), C.Email, %3, %4, C.AccountNo, "
            "C.DepJuminNo, C.Depositer, C.PayRemark, C.Remark, %5, C.RegDt, %6, C.EditDt "
            "FROM (SELECT A.* FROM Agent A%7 ORDER BY A.AgentID LIMIT ? OFFSET ?) C "
            "LEFT JOIN AgentHead H ON H.HeadID = C.HeadID LEFT JOIN Agent P1 ON P1.AgentID = C.PreAgentID1 "
            "LEFT JOIN Agent P2 ON P2.AgentID = C.PreAgentID2 ORDER BY C.AgentID")
            .arg(kBasicName.arg(QStringLiteral("C.AgType")), kBasicName.arg(QStringLiteral("C.AgArea")),
                 kBasicName.arg(QStringLiteral("C.PayDay")), kBasicName.arg(QStringLiteral("C.BankCd")),
                 AdminNameOf(QStringLiteral("C.AdminID")), AdminNameOf(QStringLiteral("C.UptAdminID")),
                 f.where()),
        binds);
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    qlonglong number = first;
    for (QVariantList row : r.Rows()) {
        // Column 1 becomes the status name, column 7 the level name and column 19 (DepJuminNo) is
        // masked.
        row[1] = row[1].toString().trimmed() == QLatin1String("0") ? QStringLiteral("중지") : QStringLiteral("운영중");
        row[7] = AgentLevelName(row[7].toInt());
        row[19] = MaskResidentNo(row[19].toString());
        // RowNum counts on from first, so it gives each row's place in the whole filtered list.
        row << number++;
        rows.push_back(row);
    }
    return Recordset(fields, std::move(rows));
}

// ---------------------------------------------------------------- tree

Recordset channelTotals(DbSession &s, ProcArgs &)
{
    // Counts over every group, whatever tab is shown.
    const Recordset r = s.query(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN AgLevel = 1 THEN 1 ELSE 0 END), 0), "
                                               "COALESCE(SUM(CASE WHEN AgLevel = 2 THEN 1 ELSE 0 END), 0), "
                                               "COALESCE(SUM(CASE WHEN AgLevel = 3 THEN 1 ELSE 0 END), 0) FROM Agent"));
    return WithFields(r, {QStringLiteral("AgLevel1"), QStringLiteral("AgLevel2"), QStringLiteral("AgLevel3")});
}

// One group's channels in display order: each 지사 followed by its 지점 (each
// followed by its 대리점) and by the 대리점 directly under it; channels whose
// parent is missing come first, so no branch of the tree swallows them.
Recordset treeOfGroup(DbSession &s, ProcArgs &args)
{
    // Ordered by name, so siblings come out in name order; the stable sorts below keep it.
    const Recordset r = s.query(
        QStringLiteral("SELECT A.AgentID, A.AgentNm, A.AgLevel, A.AgStatus, A.RePreNm, A.TelNo1, A.AgStartDt, %1, "
                       "A.PreAgentID1, A.PreAgentID2 FROM Agent A WHERE A.HeadID = ? ORDER BY A.AgentNm, A.AgentID")
            .arg(AdminNameOf(QStringLiteral("A.HeadAdminID"))),
        {ArgText(args.at(kSoleArg))});
    // One channel with its query row, trimmed links, level, and whether it has been output yet;
    // placed keeps each channel to one output row.
    struct Node {
        QVariantList row;
        QString id, pre1, pre2;
        int level = 0;
        bool placed = false;
    };
    std::vector<Node> nodes;
    for (const QVariantList &row : r.Rows())
        nodes.push_back({row, row[0].toString().trimmed(), row[8].toString().trimmed(), row[9].toString().trimmed(),
                         row[2].toInt()});
    // Lets the orphan test ask whether a parent id belongs to this group's channels.
    std::map<QString, size_t> byId;
    for (size_t i = 0; i < nodes.size(); ++i)
        byId[nodes[i].id] = i;
    // A 지점 hangs from PreAgentID1; a 대리점 from PreAgentID2 if set, else straight from PreAgentID1;
    // a 지사 has no parent.
    const auto parentOf = [&](const Node &n) -> QString {
        if (n.level == AgentLevel::Branch)
            return n.pre1;
        if (n.level == AgentLevel::Agency)
            return n.pre2.isEmpty() ? n.pre1 : n.pre2;
        return {};
    };
    // Children not yet output, never a 지사, in name order within each level.
    const auto childrenOf = [&](const QString &id) {
        std::vector<size_t> out;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!nodes[i].placed && nodes[i].level != AgentLevel::Office && parentOf(nodes[i]) == id)
                out.push_back(i);
        // 지점 before the 대리점 directly under the same 지사.
        std::stable_sort(out.begin(), out.end(), [&](size_t a, size_t b) { return nodes[a].level < nodes[b].level; });
        return out;
    };
    std::vector<QVariantList> rows;
    // Output columns: shown depth, name, real level, id, status, owner, phone, start date and the
    // manager's name; the depth can differ from the real level.
    const auto place = [&](Node &n, int displayLevel) {
        n.placed = true;
        const QVariantList &v = n.row;
        rows.push_back({QString::number(displayLevel), v[1], QString::number(n.level), v[0], v[3], v[4], v[5], v[6],
                        v[7]});
    };
    // A non-지사 channel whose parent id is blank or outside this group goes here.
    std::vector<size_t> orphans;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].level != AgentLevel::Office && !byId.count(parentOf(nodes[i])))
            orphans.push_back(i);
    // Orphans are listed first, 지점 before 대리점, each at its own level.
    std::stable_sort(orphans.begin(), orphans.end(), [&](size_t a, size_t b) { return nodes[a].level < nodes[b].level; });
    for (size_t i : orphans)
        place(nodes[i], nodes[i].level);
    // Each 지사 in name order, then its children at depth 2 and their children at depth 3.
    for (Node &office : nodes) {
        if (office.level != AgentLevel::Office || office.placed)
            continue;
        place(office, 1);
        // A 대리점 directly under the 지사 is among these and so shown at depth 2, after the 지점.
        for (size_t c : childrenOf(office.id)) {
            // The list was taken before the loop began, so a channel output meanwhile is skipped
            // rather than shown twice.
            if (nodes[c].placed)
                continue;
            place(nodes[c], 2);
            for (size_t g : childrenOf(nodes[c].id))
                place(nodes[g], 3);
        }
    }
    // Anything left hangs under a parent of a level it cannot have.
    for (Node &n : nodes)
        if (!n.placed)
            place(n, n.level);
    return Recordset({QStringLiteral("Level"), QStringLiteral("AgentNm"), QStringLiteral("AgLevel"),
                      QStringLiteral("AgentID"), QStringLiteral("AgStatus"), QStringLiteral("RepreNm"),
                      QStringLiteral("TelNo1"), QStringLiteral("COpenDt"), QStringLiteral("TopAdminNm")},
                     std::move(rows));
}

Recordset groupTabs(DbSession &s, ProcArgs &)
{
    return WithFields(s.query(QStringLiteral("SELECT HeadID, AgentNm FROM AgentHead ORDER BY AgentNm, HeadID")),
                      {QStringLiteral("HeadID"), QStringLiteral("AgentNm")});
}
} // namespace

// Adds a check that deleteAgentHead and deleteAgent also consult through usesOf.
void RegisterAgentUseCheck(AgentUseCheck check)
{
    RegisterUseCheck(kAgentUses, std::move(check));
}

void RegisterOrganisationProcedures()
{
    // Each name is bound to the function that serves it; callers reach these only by name.
    RegisterProcedure(QStringLiteral("sGet_AgentHead"), getAgentHead);
    RegisterProcedure(QStringLiteral("sI_AgentHead"), insertAgentHead);
    RegisterProcedure(QStringLiteral("sU_AgentHead"), updateAgentHead);
    RegisterProcedure(QStringLiteral("sD_AgentHead"), deleteAgentHead);
    RegisterProcedure(QStringLiteral("sGet_AgentHead_SUM"), countAgentHeads);
    RegisterProcedure(QStringLiteral("sR_AgentHead_List"), listAgentHeads);
    RegisterProcedure(QStringLiteral("sR_AgentHead_SameName"), sameGroupName);
    RegisterProcedure(QStringLiteral("sR_AgentHead_Tabs"), groupTabs);
    RegisterProcedure(QStringLiteral("sR_Agent_Staff"), staffOf);

    RegisterProcedure(QStringLiteral("sGet_Agent"), getAgent);
    RegisterProcedure(QStringLiteral("sI_Agent"), insertAgent);
    RegisterProcedure(QStringLiteral("sU_Agent"), updateAgent);
    RegisterProcedure(QStringLiteral("sD_Agent"), deleteAgent);
    RegisterProcedure(QStringLiteral("sR_Agent_SameRegNo"), sameRegNo);
    RegisterProcedure(QStringLiteral("sGet_Agent_CTE"), countAgents);
    RegisterProcedure(QStringLiteral("sR_Agent_CTE"), agentPage);

    // The tree window's totals and the tree of one group.
    RegisterProcedure(QStringLiteral("sGet_AgentToTal_SUM"), channelTotals);
    RegisterProcedure(QStringLiteral("sR_TreeAgentManage"), treeOfGroup);
}
