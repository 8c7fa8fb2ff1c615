#include "procedures_lookup.h"

#include "Db.h"
#include "DbSchema.h"
#include "ListPaging.h"
#include "LookupArgs.h"
#include "ProcSupport.h"

#include <QStringList>

#include <algorithm>

extern const char *const kBankSchema;

namespace {
// Hidden from the staff lists, so never offered for choosing.
const QString kReservedAdminId = QStringLiteral("A100000001");

bool isGroupId(const QString &id)
{
    return id.startsWith(QLatin1Char('H'));
}

// A positional argument as a whole number; Null, blank or not a number is
// `absent`.
int intArg(const ProcArgs &args, int index, int absent)
{
    if (args.isNull(index))
        return absent;
    bool ok = false;
    const int n = args.text(index).trimmed().toInt(&ok);
    return ok ? n : absent;
}

// Keeps the rows of the logged-in user's scope, whatever the window sent:
// the conditions go last, so their values follow the others'.
void withinUserScope(QStringList &where, QVariantList &binds, const QString &column, OwnerColumn kind)
{
    SqlFilter f;
    ScopeOwners(f, column, kind, false);
    where << f.conditions;
    binds << f.binds;
}

// One row past a picker's limit tells the picker that there are more.
constexpr int kPickerRows = kPickerRowLimit + 1;

// limit 0: every row.
Recordset run(DbSession &s, const QString &select, const QStringList &where, const QString &orderBy,
              QVariantList binds, int limit)
{
    QString sql = select;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        binds << limit;
    }
    return s.query(sql, binds);
}

// sR_Serch_Agent: (1) scope: a group id (that group and its channels), a
// channel id (that channel and the channels under it), or 'XXXXXX' / Null for
// no scope; (2) level: 0 sales groups, 1-3 one channel level, 9 or Null all
// channels; (3) unused; (4) a part of the name, or Null; (5) at most this
// many rows (the picker), or Null for all (combos and sub-lists).
Recordset searchAgent(DbSession &s, ProcArgs &args)
{
    namespace Arg = AgentSearchArg;
    const QString scope = args.text(Arg::Scope).trimmed();
    const bool scoped = !scope.isEmpty() && scope != kAgentNoScope;
    const int level = intArg(args, Arg::Level, 9);
    const QString text = args.text(Arg::Text);
    const int limit = std::max(intArg(args, Arg::Limit, 0), 0);
    const Dialect &d = s.dialect();
    QStringList where;
    QVariantList binds;

    if (level == 0) {
        if (scoped && isGroupId(scope)) {
            where << QStringLiteral("H.HeadID = ?");
            binds << scope;
        } else if (scoped) {
            where << QStringLiteral("H.HeadID IN (SELECT C.HeadID FROM Agent C WHERE C.AgentID = ?)");
            binds << scope;
        }
        if (!text.isEmpty()) {
            where << d.likeClause(QStringLiteral("H.AgentNm"));
            binds << LikeContains(text);
        }
        withinUserScope(where, binds, QStringLiteral("H.HeadID"), OwnerColumn::Group);
        return run(s,
                   QStringLiteral("SELECT H.HeadID AS AgentID, H.AgentNm, H.RePreNm, "
                                  "CASE WHEN H.AgStatus = '0' THEN '영업중지' ELSE '영업중' END AS AgStatusNm, "
                                  "0 AS AgentLevel FROM AgentHead H"),
                   where, QStringLiteral("H.AgentNm, H.HeadID"), binds, limit);
    }

    if (level >= 1 && level <= 3) {
        where << QStringLiteral("A.AgLevel = ?");
        binds << level;
    }
    if (scoped && isGroupId(scope)) {
        where << QStringLiteral("A.HeadID = ?");
        binds << scope;
    } else if (scoped) {
        where << QStringLiteral("(A.AgentID = ? OR A.PreAgentID1 = ? OR A.PreAgentID2 = ?)");
        binds << scope << scope << scope;
    }
    if (!text.isEmpty()) {
        where << d.likeClause(QStringLiteral("A.AgentNm"));
        binds << LikeContains(text);
    }
    withinUserScope(where, binds, QStringLiteral("A.AgentID"), OwnerColumn::GroupOrChannel);
    return run(s,
               QStringLiteral(
                   "SELECT A.AgentID, A.AgentNm, A.AgOwnRegNo, A.RePreNm, "
                   "CASE A.AgLevel WHEN 1 THEN '지사' WHEN 2 THEN '지점' WHEN 3 THEN '대리점' ELSE '' END AS AgLevelNm, "
                   "CASE WHEN A.AgStatus = '0' THEN '중지' ELSE '운영중' END AS AgStatusNm, "
                   "A.HeadID, H.AgentNm AS HeadNm, COALESCE(A.PreAgentID1, '') AS PreAgentID1, "
                   "COALESCE(P.AgentNm, '') AS PreAgentNm1, A.AgLevel AS AgentLevel "
                   "FROM Agent A LEFT JOIN AgentHead H ON H.HeadID = A.HeadID "
                   "LEFT JOIN Agent P ON P.AgentID = A.PreAgentID1"),
               where, QStringLiteral("A.AgLevel, A.AgentNm, A.AgentID"), binds, limit);
}

// sR_Serch_Admin: (1) channel: a group or channel id, 'C000000' the staff of
// every sales group, or Null; (2) level: 4 head office and sales groups, 1-3
// channels of that level, Null all; (3)-(5) the user's sales group and parent
// channels; (6) a part of the staff or channel name, or Null; (7) the user's
// own group or channel, or Null for head office. The list stays within the
// user's group (a group user) or the user's channel and the channels under it
// (a channel user); a caller that leaves (7) out is kept within (3). Only the
// picker calls it: at most one row past its limit.
Recordset searchAdmin(DbSession &s, ProcArgs &args)
{
    namespace Arg = AdminSearchArg;
    const QString channel = args.text(Arg::Channel).trimmed();
    const int level = intArg(args, Arg::Level, -1);
    const QString head = args.text(Arg::Head).trimmed();
    const QString text = args.text(Arg::Text);
    const QString own = args.text(Arg::OwnAgent).trimmed();
    const Dialect &d = s.dialect();
    QStringList where{QStringLiteral("P.AdminID <> ?")};
    QVariantList binds{kReservedAdminId};

    if (channel == kAdminGroupsEntry) {
        where << QStringLiteral("H.HeadID IS NOT NULL");
    } else if (!channel.isEmpty()) {
        where << QStringLiteral("P.AgentID = ?");
        binds << channel;
    }
    if (level == 4) {
        where << QStringLiteral("(P.AgentID IS NULL OR P.AgentID = '' OR H.HeadID IS NOT NULL)");
    } else if (level >= 1 && level <= 3) {
        where << QStringLiteral("A.AgLevel = ?");
        binds << level;
    }
    const QString scope = own.isEmpty() ? head : own;
    if (!scope.isEmpty() && isGroupId(scope)) {
        where << QStringLiteral("(P.AgentID = ? OR A.HeadID = ?)");
        binds << scope << scope;
    } else if (!scope.isEmpty()) {
        where << QStringLiteral("(P.AgentID = ? OR A.PreAgentID1 = ? OR A.PreAgentID2 = ?)");
        binds << scope << scope << scope;
    }
    if (!text.isEmpty()) {
        where << QStringLiteral("(%1 OR %2 OR %3)")
                     .arg(d.likeClause(QStringLiteral("P.AdminNm")), d.likeClause(QStringLiteral("H.AgentNm")),
                          d.likeClause(QStringLiteral("A.AgentNm")));
        const QString pattern = LikeContains(text);
        binds << pattern << pattern << pattern;
    }
    withinUserScope(where, binds, QStringLiteral("P.AgentID"), OwnerColumn::GroupOrChannel);
    return run(s,
               QStringLiteral(
                   "SELECT P.AdminID, P.AdminNm, substr(P.JuminNo, 1, 6) AS BirthDt, J.Value1 AS JikwiNm, P.TelNo, "
                   "P.HPhoneNo, P.AgentID, "
                   "CASE WHEN P.AgentID IS NULL OR P.AgentID = '' THEN '본사' "
                   "WHEN H.HeadID IS NOT NULL THEN H.AgentNm ELSE A.AgentNm END AS AgentNm, "
                   "CASE P.UseType WHEN '0' THEN '근무중' WHEN '1' THEN '퇴사' ELSE '코드에러' END AS UseTypeNm, "
                   "B.Value1 AS BuseoNm, "
                   "CASE P.Approve WHEN '0' THEN '관리자' WHEN '1' THEN '사용자' ELSE '담당자' END AS ApproveNm, "
                   "P.LoginID, P.MailAddr, P.UseType, P.Approve "
                   "FROM Admin P LEFT JOIN AgentHead H ON H.HeadID = P.AgentID "
                   "LEFT JOIN Agent A ON A.AgentID = P.AgentID "
                   "LEFT JOIN BasicCode J ON J.BasicCd = P.Jikwi "
                   "LEFT JOIN BasicCode B ON B.BasicCd = P.Buseo"),
               where, QStringLiteral("P.UseType, P.AdminNm, P.AdminID"), binds, kPickerRows);
}

// sR_Serch_Bank: (1) a part of the institution's name, or Null; (2) kind: 1
// banks, 2 securities firms, Null all; (3) '1' institutions in use, '0' not
// in use, Null all; (4) one institution code, or Null. Only the picker calls
// it: at most one row past its limit.
Recordset searchBank(DbSession &s, ProcArgs &args)
{
    namespace Arg = BankSearchArg;
    const QString text = args.text(Arg::Text);
    QStringList where;
    QVariantList binds;
    if (!text.isEmpty()) {
        where << s.dialect().likeClause(QStringLiteral("BankNm"));
        binds << LikeContains(text);
    }
    const auto equal = [&](const char *column, int index) {
        if (!args.isNull(index)) {
            where << QString::fromLatin1(column) + QStringLiteral(" = ?");
            binds << args.text(index).trimmed();
        }
    };
    equal("BankType", Arg::Kind);
    equal("IsUse", Arg::InUse);
    equal("BankCd", Arg::Code);
    return run(s,
               QStringLiteral("SELECT BankCd, BankNm, AccountFormat, "
                              "CASE BankType WHEN '1' THEN '은행' WHEN '2' THEN '증권사' ELSE '' END AS BankTypeNm, "
                              "CASE WHEN IsUse = '1' THEN '사용중' ELSE '사용안함' END AS IsUseNm "
                              "FROM BankCode"),
               where, QStringLiteral("BankType, OrderKey, BankCd"), binds, kPickerRows);
}
} // namespace

void RegisterLookupProcedures()
{
    RegisterSchema(310, QStringLiteral("bank"), kBankSchema);
    RegisterProcedure(QStringLiteral("sR_Serch_Agent"), searchAgent);
    RegisterProcedure(QStringLiteral("sR_Serch_Admin"), searchAdmin);
    RegisterProcedure(QStringLiteral("sR_Serch_Bank"), searchBank);
}
