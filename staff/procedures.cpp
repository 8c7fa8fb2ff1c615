/*
 * Implements, on the database side, the staff and login-history procedures that
 * RegisterStaffProcedures files under the names the screens call. Each takes a DbSession and its
 * arguments and returns a Recordset whose field names the caller reads. Writes to Admin and
 * AdminView run inside a DbTransaction and commit as their last step, after every check has
 * passed; a clash, a missing row or the last manager raises one of the texts below. Passwords are
 * stored only as hashes and never returned, and resident numbers leave the list masked. The list
 * and history queries build their WHERE clauses through SqlFilter, whose binds follow the clause
 * order.
 */
#include "StaffProcedures.h"

#include "AdminRights.h"
#include "Db.h"
#include "Password.h"
#include "Format.h"
#include "ProcSupport.h"
#include "StaffLogic.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <limits>

namespace {
// Hidden from the staff list and its counters, so never handed out.
const QString kReservedAdminId = QStringLiteral("A100000001");

const QString kDuplicateLoginText
    = QStringLiteral("중복 ID : 이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!");
const QString kNoStaffText = QStringLiteral("해당 직원 정보가 없습니다.");
const QString kLastManagerText = QStringLiteral(
    "삭제불가 : 직원관리 권한을 가진 마지막 관리자는 삭제할 수 없습니다. 먼저 다른 직원에게 권한을 주십시오.");
const QString kNoPasswordText = QStringLiteral("비밀번호를 입력하여 주십시오.");

// The editor's parameters after @AdminID, each named after its column.
const char *const kColumns[] = {"AdminNm",  "JuminNo",  "LoginID", "Passwd",   "Approve", "UseType",
                                "Buseo",    "Jikwi",    "TelNo",   "HPhoneNo", "ZipCode", "Address1",
                                "Address2", "MailAddr", "Remark",  "AgentID"};
const QString kPasswd = QStringLiteral("Passwd");
const QString kLoginID = QStringLiteral("LoginID");
// ExecUnique receives this index name together with kDuplicateLoginText. A clash on that index is
// thus paired with the same message refuseTakenLogin raises before the write.
const QString kLoginIdIndex = QStringLiteral("UX_Admin_LoginID");

// A parameter's value as stored: text, with an empty text as Null (the editor
// passes its role and work-state indexes as numbers).
QVariant columnValue(const ProcArgs &args, const QString &column)
{
    // For example, @Approve passed as the number 0 comes back as the text "0". An absent
    // parameter, a null or "" comes back as a null QVariant.
    const QVariant v = args.value(QLatin1Char('@') + column);
    if (!v.isValid() || v.isNull() || v.toString().isEmpty())
        return {};
    return v.toString();
}

QString hashOf(const QString &password)
{
    // An empty hash counts as failure and throws, so no row is written with a blank password.
    const QString hash = HashPassword(password);
    if (hash.isEmpty())
        throw DbException(DbErr::Command, QStringLiteral("비밀번호를 암호화할 수 없습니다."));
    return hash;
}

void refuseTakenLogin(DbSession &s, const QVariant &loginId, const QString &adminId)
{
    if (loginId.isNull())
        return; // the column's own constraint refuses it
    // Only rows of other staff holding the same login are counted. On insert the new id is not in
    // the table yet, so every holder counts.
    if (s.scalar(QStringLiteral("SELECT count(*) FROM Admin WHERE LoginID = ? AND AdminID <> ?"), {loginId, adminId})
            .toInt()
        > 0)
        RaiseError(kDuplicateLoginText);
}

QString nextAdminId(DbSession &s)
{
    // The reserved id is outside the numbering.
    const auto highest = [&s] {
        // Only ten-character ids between "A000000000" and "A999999999" by text order count. mid(1)
        // drops the "A", so "A000000042" yields 42, and an empty table gives 0.
        const QVariant last = s.scalar(QStringLiteral("SELECT max(AdminID) FROM Admin WHERE AdminID >= ? AND "
                                                      "AdminID <= ? AND length(AdminID) = 10 AND AdminID <> ?"),
                                       {QStringLiteral("A000000000"), QStringLiteral("A999999999"), kReservedAdminId});
        return last.isValid() ? last.toString().mid(1).toLongLong() : 0;
    };
    QString id;
    // DbNextKey gets the "A" prefix, nine digits and this highest-number callback. The loop draws
    // again whenever the result is the reserved id.
    do
        id = DbNextKey(s, QStringLiteral("Admin.AdminID"), QStringLiteral("A"), 9, highest, kNoStaffText);
    while (id == kReservedAdminId);
    return id;
}

Recordset insertAdmin(DbSession &s, ProcArgs &args)
{
    // The password check comes before the transaction, so a missing password neither opens one nor
    // takes an id.
    const QVariant password = columnValue(args, kPasswd);
    if (password.isNull())
        RaiseError(kNoPasswordText);
    DbTransaction tx(s);
    const QString id = nextAdminId(s);
    refuseTakenLogin(s, columnValue(args, kLoginID), id);

    // Columns and binds grow side by side: AdminID, the sixteen kColumns, then RegDt. One "?" is
    // generated per column, so the two lists must stay the same length.
    QStringList columns{QStringLiteral("AdminID")};
    QVariantList binds{id};
    for (const char *c : kColumns) {
        const QString column = QString::fromLatin1(c);
        columns << column;
        binds << (column == kPasswd ? QVariant(hashOf(password.toString())) : columnValue(args, column));
    }
    columns << QStringLiteral("RegDt");
    binds << NowText(s);
    ExecUnique(s,
               QStringLiteral("INSERT INTO Admin (%1) VALUES (%2)")
                   .arg(columns.join(QStringLiteral(", ")),
                        QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               binds, kLoginIdIndex, kDuplicateLoginText);

    // One rights row per screen; the editor tells administrators they hold every right.
    const QString flags = columnValue(args, QStringLiteral("Approve")).toString() == QLatin1String("0") ? kAllRights
                                                                                                      : kNoRights;
    // flags comes from Approve: "0" gives kAllRights, and anything else gives kNoRights. Each
    // character is bound to one of the seven flag placeholders after the id, so the text must hold
    // seven. The SELECT copies them into one row per AdminModule entry.
    QVariantList rightBinds{id};
    for (const QChar flag : flags)
        rightBinds << QString(flag);
    s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                          "IsDelete, IsPrint, IsEtcService) "
                          "SELECT ?, ModuleCd, ?, ?, ?, ?, ?, ?, ? FROM AdminModule"),
           rightBinds);
    tx.commit();
    // The new id is handed back through the @AdminID output only after the commit.
    args.setOutput(QStringLiteral("@AdminID"), id);
    return {};
}

Recordset updateAdmin(DbSession &s, ProcArgs &args)
{
    // The id comes from @AdminID, the same parameter insertAdmin fills as its output.
    const QString id = args.text(QStringLiteral("@AdminID")).trimmed();
    DbTransaction tx(s);
    refuseTakenLogin(s, columnValue(args, kLoginID), id);

    QStringList sets;
    QVariantList binds;
    for (const char *c : kColumns) {
        const QString column = QString::fromLatin1(c);
        QVariant value = columnValue(args, column);
        if (column == kPasswd) {
            // The editor never shows the stored password: an empty box keeps it.
            if (value.isNull())
                continue;
            value = hashOf(value.toString());
        }
        // Every column but a blank Passwd gets a SET entry, so a cleared box stores NULL.
        sets << column + QStringLiteral(" = ?");
        binds << value;
    }
    sets << QStringLiteral("EditDt = ?");
    const RowVersionCheck version = RowVersionCondition(args);
    // The binds follow the SQL's placeholders: the SET values, EditDt, the id, then the
    // row-version condition's binds.
    binds << NowText(s) << id << version.binds;
    // When no row changed, RaiseNotUpdated is called with the table, key column and id.
    if (ExecUnique(s,
                   QStringLiteral("UPDATE Admin SET %1").arg(sets.join(QStringLiteral(", "))) + kNextRowVersion
                       + QStringLiteral(" WHERE AdminID = ?") + version.condition,
                   binds, kLoginIdIndex, kDuplicateLoginText)
        == 0)
        RaiseNotUpdated(s, QStringLiteral("Admin"), QStringLiteral("AdminID"), id, kNoStaffText);
    tx.commit();
    return {};
}

// A code's name, looked up only when the code is set.
QVariant nameOf(DbSession &s, const QString &sql, const QVariant &code)
{
    if (!code.isValid() || code.isNull() || code.toString().isEmpty())
        return {};
    return s.scalar(sql, {code});
}

Recordset getAdmin(DbSession &s, ProcArgs &args)
{
    const Recordset r = s.query(
        QStringLiteral("SELECT AdminID, AdminNm, JuminNo, LoginID, Approve, UseType, Buseo, Jikwi, TelNo, HPhoneNo, "
                       "ZipCode, Address1, Address2, MailAddr, Remark, AgentID, RegDt, EditDt, ROW_VERSION "
                       "FROM Admin WHERE AdminID = ?"),
        {args.text(kSoleArg).trimmed()});
    if (r.RecordCount() == 0)
        RaiseError(kNoStaffText);

    const QVariant agentId = r.Value(QStringLiteral("AgentID"));
    // AgentID values starting with "H" are looked up in AgentHead and all others in Agent, the
    // same split listAdmins uses.
    const bool group = agentId.toString().startsWith(QLatin1Char('H'));
    const QString basicName = QStringLiteral("SELECT Value1 FROM BasicCode WHERE BasicCd = ?");
    const QVariant buseoNm = nameOf(s, basicName, r.Value(QStringLiteral("Buseo")));
    const QVariant jikwiNm = nameOf(s, basicName, r.Value(QStringLiteral("Jikwi")));
    const QVariant agentNm = nameOf(s,
                                    group ? QStringLiteral("SELECT AgentNm FROM AgentHead WHERE HeadID = ?")
                                          : QStringLiteral("SELECT AgentNm FROM Agent WHERE AgentID = ?"),
                                    agentId);

    // Field names as the editor reads them, whatever case the engine reports.
    const QStringList fields{
        QStringLiteral("AdminID"),  QStringLiteral("AdminNm"),  QStringLiteral("JuminNo"),  QStringLiteral("LoginID"),
        QStringLiteral("Passwd"),   QStringLiteral("Approve"),  QStringLiteral("UseType"),  QStringLiteral("Buseo"),
        QStringLiteral("BuseoNm"),  QStringLiteral("Jikwi"),    QStringLiteral("JikwiNm"),  QStringLiteral("TelNo"),
        QStringLiteral("HPhoneNo"), QStringLiteral("Zipcode"),  QStringLiteral("Address1"), QStringLiteral("Address2"),
        QStringLiteral("MailAddr"), QStringLiteral("Remark"),   QStringLiteral("AgentID"),  QStringLiteral("AgentNm"),
        QStringLiteral("RegDt"),    QStringLiteral("EditDt"),   QStringLiteral("ROW_VERSION")};
    QVariantList row;
    for (const QString &f : fields) {
        // The three name fields come from the lookups above; everything else is read from r by
        // field name.
        if (f == kPasswd)
            row << QStringLiteral(""); // the stored hash never leaves the database side
        else if (f == QLatin1String("BuseoNm"))
            row << buseoNm;
        else if (f == QLatin1String("JikwiNm"))
            row << jikwiNm;
        else if (f == QLatin1String("AgentNm"))
            row << agentNm;
        else
            row << r.Value(f);
    }
    return Recordset(fields, {row});
}

Recordset deleteAdmin(DbSession &s, ProcArgs &args)
{
    const QString id = args.text(kSoleArg).trimmed();
    DbTransaction tx(s);
    // Staff in service who may keep the staff records and rights: the
    // administrator level with the update right of the staff screen.
    // Their rows stay locked until the delete commits, so two workstations
    // deleting the last two at once cannot both see the other one left; the
    // one that waited reads the rows again and finds itself the last.
    const Recordset managers = s.query(
        QStringLiteral("SELECT A.AdminID FROM Admin A JOIN AdminView V ON V.AdminID = A.AdminID "
                       "AND V.ModuleCd = 'Z0002' AND V.IsUpdate = '1' WHERE A.Approve = '0' AND A.UseType = '0' "
                       "ORDER BY A.AdminID")
        + ForUpdate(s));
    bool isManager = false;
    for (const QVariantList &row : managers.Rows())
        isManager = isManager || row[0].toString().trimmed() == id;
    // For example, with managers A1 and A2, deleting A1 leaves A2, so it goes ahead. With A1
    // alone, deleting A1 is refused, while deleting anyone who is not a manager is allowed.
    if (isManager && managers.Rows().size() == 1)
        RaiseError(kLastManagerText);
    // The rights rows go first, then the Admin row, whose removal count decides success.
    s.exec(QStringLiteral("DELETE FROM AdminView WHERE AdminID = ?"), {id});
    // A delete that removed nobody is no success.
    if (s.exec(QStringLiteral("DELETE FROM Admin WHERE AdminID = ?"), {id}) == 0)
        RaiseError(kNoStaffText);
    tx.commit();
    return {};
}

// The staff list's counters: the whole table but the reserved id, whatever
// the search bar holds.
Recordset countAdmins(DbSession &s, ProcArgs &)
{
    // COALESCE turns the sums of an empty table into 0. WithFields then names the six values as
    // frmAdmin's counter panels read them.
    const Recordset r = s.query(
        QStringLiteral("SELECT count(*), "
                       "COALESCE(sum(CASE WHEN UseType = '0' THEN 1 ELSE 0 END), 0), "
                       "COALESCE(sum(CASE WHEN UseType = '1' THEN 1 ELSE 0 END), 0), "
                       "COALESCE(sum(CASE WHEN Approve = '0' THEN 1 ELSE 0 END), 0), "
                       "COALESCE(sum(CASE WHEN Approve = '1' THEN 1 ELSE 0 END), 0), "
                       "COALESCE(sum(CASE WHEN Approve = '2' THEN 1 ELSE 0 END), 0) "
                       "FROM Admin WHERE AdminID <> ?"),
        {kReservedAdminId});
    return WithFields(r, {QStringLiteral("TCnt"), QStringLiteral("UseType0"), QStringLiteral("UseType1"),
                          QStringLiteral("Approve0"), QStringLiteral("Approve1"), QStringLiteral("Approve2")});
}

QString withoutSeparators(QString text)
{
    // For example, "12-34.5/6" becomes "123456".
    for (const char *sep : {"-", ".", "/"})
        text.remove(QLatin1String(sep));
    return text;
}

// The column expression of a value with '-', '.' and '/' removed.
QString digitsOf(const QString &column)
{
    return QStringLiteral("replace(replace(replace(%1, '-', ''), '.', ''), '/', '')").arg(column);
}

// The rows of the staff list (arguments as StaffListArguments builds them,
// then two row numbers that a list of every row ignores). Resident numbers
// leave masked; the birth-date search looks only at the six digits shown, so
// the hidden ones cannot be probed through it.
Recordset listAdmins(DbSession &s, ProcArgs &args)
{
    namespace Arg = StaffArg;
    const Dialect &d = s.dialect();
    SqlFilter f;
    // Every list query excludes the reserved id, as countAdmins does.
    f.add(QStringLiteral("P.AdminID <> ?"), {kReservedAdminId});
    f.contains(s, QStringLiteral("P.AdminNm"), ArgText(args.at(Arg::Name)));
    f.contains(s, QStringLiteral("P.AdminID"), ArgText(args.at(Arg::Id)));
    // Both sides lose their separators, and only the first six stored digits are searched. "12-34"
    // becomes "1234" and matches a value whose first six digits contain it.
    if (const QVariant birth = ArgText(args.at(Arg::Birth)); !birth.isNull())
        f.add(d.likeClause(QStringLiteral("substr(%1, 1, 6)").arg(digitsOf(QStringLiteral("P.JuminNo")))),
              {LikeContains(withoutSeparators(birth.toString()))});
    // Dashes are dropped on both sides, and the one pattern is bound twice: once for TelNo and
    // once for HPhoneNo.
    if (const QVariant phone = ArgText(args.at(Arg::Phone)); !phone.isNull()) {
        const QString pattern = LikeContains(phone.toString().remove(QLatin1Char('-')));
        f.add(QStringLiteral("(%1 OR %2)")
                  .arg(d.likeClause(QStringLiteral("replace(P.TelNo, '-', '')")),
                       d.likeClause(QStringLiteral("replace(P.HPhoneNo, '-', '')"))),
              {pattern, pattern});
    }
    if (const QVariant address = ArgText(args.at(Arg::Address)); !address.isNull()) {
        const QString pattern = LikeContains(address.toString());
        f.add(QStringLiteral("(%1 OR %2)")
                  .arg(d.likeClause(QStringLiteral("P.Address1")), d.likeClause(QStringLiteral("P.Address2"))),
              {pattern, pattern});
    }
    f.contains(s, QStringLiteral("P.MailAddr"), ArgText(args.at(Arg::Email)));
    f.contains(s, QStringLiteral("P.Remark"), ArgText(args.at(Arg::Remark)));
    f.equal(QStringLiteral("P.UseType"), ArgText(args.at(Arg::UseType)));
    f.equal(QStringLiteral("P.Approve"), ArgText(args.at(Arg::Role)));
    f.equal(QStringLiteral("P.Buseo"), ArgText(args.at(Arg::Buseo)));
    f.equal(QStringLiteral("P.Jikwi"), ArgText(args.at(Arg::Jikwi)));
    f.equal(QStringLiteral("P.AgentID"), ArgText(args.at(Arg::Agent)));
    f.dateRange(QStringLiteral("P.RegDt"), ArgDate(args, Arg::RegDateFrom), ArgDate(args, Arg::RegDateTo));
    f.dateRange(QStringLiteral("P.EditDt"), ArgDate(args, Arg::EditDateFrom), ArgDate(args, Arg::EditDateTo));
    f.equal(QStringLiteral("P.AgentID"), ArgText(args.at(Arg::OwnAgent)));

    // A null AgentID shows 본사. Ordering by COALESCE(AgentID, '') puts those staff first, then
    // orders by name and id.
    const Recordset r = s.query(
        QStringLiteral("SELECT P.AdminID, "
                       "CASE WHEN P.AgentID IS NULL THEN '본사' "
                       "WHEN substr(P.AgentID, 1, 1) = 'H' THEN (SELECT AgentNm FROM AgentHead WHERE HeadID = "
                       "P.AgentID) ELSE (SELECT AgentNm FROM Agent WHERE AgentID = P.AgentID) END, "
                       "P.AdminNm, P.JuminNo, P.LoginID, P.UseType, P.Approve, P.TelNo, P.HPhoneNo, "
                       "(SELECT Value1 FROM BasicCode WHERE BasicCd = P.Buseo), "
                       "(SELECT Value1 FROM BasicCode WHERE BasicCd = P.Jikwi), "
                       "P.ZipCode, P.Address1, P.Address2, P.MailAddr, P.Remark, P.RegDt, P.EditDt FROM Admin P")
            + f.where() + QStringLiteral(" ORDER BY COALESCE(P.AgentID, ''), P.AdminNm, P.AdminID"),
        f.binds);

    // Unknown work-state codes read 코드에러, while any role code other than "0" or "1" reads 담당자.
    const auto useTypeName = [](const QString &t) {
        return t == QLatin1String("0") ? QStringLiteral("근무중")
               : t == QLatin1String("1") ? QStringLiteral("퇴사")
                                         : QStringLiteral("코드에러");
    };
    const auto approveName = [](const QString &t) {
        return t == QLatin1String("0") ? QStringLiteral("관리자")
               : t == QLatin1String("1") ? QStringLiteral("사용자")
                                         : QStringLiteral("담당자");
    };
    std::vector<QVariantList> rows;
    rows.reserve(size_t(r.RecordCount()));
    for (const QVariantList &row : r.Rows()) {
        const QString useType = row[5].toString().trimmed();
        const QString approve = row[6].toString().trimmed();
        // The zip appears as "(zip)" only when it exists, followed by Address1, a space and
        // Address2. For example, zip 12345 with X and Y gives "(12345)X Y".
        QString address = row[11].isNull() ? QString() : QLatin1Char('(') + row[11].toString() + QLatin1Char(')');
        address += row[12].toString() + QLatin1Char(' ') + row[13].toString();
        // Eighteen values in the field order below: row[3] is masked, 5 and 6 become names, and
        // the rest copy through. The trimmed raw codes go last, for frmAdmin's hidden columns.
        rows.push_back({row[0], row[1], row[2], MaskResidentNo(row[3].toString()), row[4], useTypeName(useType),
                        approveName(approve), row[7], row[8], row[9], row[10], address, row[14], row[15], row[16],
                        row[17], useType, approve});
    }
    return Recordset({QStringLiteral("AdminID"), QStringLiteral("AgentNm"), QStringLiteral("AdminNm"),
                      QStringLiteral("JuminNo"), QStringLiteral("LoginID"), QStringLiteral("UseTypeNm"),
                      QStringLiteral("ApproveNm"), QStringLiteral("TelNo"), QStringLiteral("HPhoneNo"),
                      QStringLiteral("BuseoNm"), QStringLiteral("JikwiNm"), QStringLiteral("Address"),
                      QStringLiteral("MailAddr"), QStringLiteral("Remark"), QStringLiteral("RegDt"),
                      QStringLiteral("EditDt"), QStringLiteral("UseType"), QStringLiteral("Approve")},
                     std::move(rows));
}

// The editor's login-name check: the rows holding the name (none when free).
Recordset findLoginId(DbSession &s, ProcArgs &args)
{
    return WithFields(s.query(QStringLiteral("SELECT LoginID FROM Admin WHERE LoginID = ?"), {args.text(kSoleArg).trimmed()}),
                      {QStringLiteral("LoginID")});
}

// One person's rights rows with their screens, by code.
Recordset adminRights(DbSession &s, ProcArgs &args)
{
    // The inner join drops rights rows whose module is missing from AdminModule. Ordering by
    // ModuleCd sets the grid's row order in dlgUpdateAdminView, which reads these columns by
    // position.
    const Recordset r = s.query(
        QStringLiteral("SELECT A.AdminID, A.ModuleCd, B.GroupNm, B.SubGroupNm, A.IsRead, A.IsReadSum, A.IsInsert, "
                       "A.IsUpdate, A.IsDelete, A.IsPrint, A.IsEtcService FROM AdminView A INNER JOIN AdminModule B "
                       "ON A.ModuleCd = B.ModuleCd WHERE A.AdminID = ? ORDER BY A.ModuleCd"),
        {args.text(kSoleArg).trimmed()});
    return WithFields(r, {QStringLiteral("AdminID"), QStringLiteral("ModuleCd"), QStringLiteral("GroupNm"),
                          QStringLiteral("SubGroupNm"), QStringLiteral("IsRead"), QStringLiteral("IsReadSum"),
                          QStringLiteral("IsInsert"), QStringLiteral("IsUpdate"), QStringLiteral("IsDelete"),
                          QStringLiteral("IsPrint"), QStringLiteral("IsEtcService")});
}

// The history's filter from the seven arguments; the type filter only when
// withType (the in/out counters follow every other criterion).
SqlFilter historyFilter(const DbSession &s, const ProcArgs &args, bool withType)
{
    namespace Arg = LoginHistoryArg;
    SqlFilter f;
    // The name is matched through Admin, so history rows of staff no longer in Admin cannot match
    // a name.
    if (const QVariant name = ArgText(args.at(Arg::Name)); !name.isNull())
        f.add(QStringLiteral("H.AdminID IN (SELECT AdminID FROM Admin WHERE %1)")
                  .arg(s.dialect().likeClause(QStringLiteral("AdminNm"))),
              {LikeContains(name.toString())});
    f.contains(s, QStringLiteral("H.AdminID"), ArgText(args.at(Arg::Id)));
    // The host argument is matched against H.Remark.
    f.contains(s, QStringLiteral("H.Remark"), ArgText(args.at(Arg::Host)));
    f.dateRange(QStringLiteral("H.RegDt"), ArgDate(args, Arg::From), ArgDate(args, Arg::To));
    if (withType) {
        const QString type = ArgText(args.at(Arg::Type)).toString();
        // Type "1" keeps IN rows and "0" keeps OUT rows; any other value adds no type condition.
        if (type == QLatin1String("1"))
            f.add(QStringLiteral("H.LType = 'IN'"));
        else if (type == QLatin1String("0"))
            f.add(QStringLiteral("H.LType = 'OUT'"));
    }
    return f;
}

Recordset countHistory(DbSession &s, ProcArgs &args)
{
    // The filter leaves the type out, so the IN and OUT counters always cover both kinds.
    const SqlFilter f = historyFilter(s, args, false);
    const QString type = ArgText(args.at(LoginHistoryArg::Type)).toString();
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // The month bounds come first in binds because their placeholders sit in the SELECT list,
    // ahead of the WHERE clause. The range is half-open: from the 1st of this month up to, but not
    // including, the 1st of the next.
    QVariantList binds{IsoDate(first), IsoDate(first.addMonths(1))};
    binds += f.binds;
    qlonglong total = 0, month = 0, in = 0, out = 0;
    for (Recordset r = s.query(QStringLiteral("SELECT H.LType, count(*), "
                                              "sum(CASE WHEN H.RegDt >= ? AND H.RegDt < ? THEN 1 ELSE 0 END) "
                                              "FROM LoginHistory H")
                                   + f.where() + QStringLiteral(" GROUP BY H.LType"),
                               binds);
         !r.Eof(); r.MoveNext()) {
        // Every kind other than "IN" is added to out.
        const QString kind = r.Text(0).trimmed();
        const qlonglong n = r.Value(1).toLongLong();
        (kind == QLatin1String("IN") ? in : out) += n;
        // total and month count only the kinds the type shows: empty counts both, "1" only IN, and
        // "0" only the others.
        const bool shown = type.isEmpty() || (type == QLatin1String("1")) == (kind == QLatin1String("IN"));
        if (shown) {
            total += n;
            month += r.Value(2).toLongLong();
        }
    }
    return Recordset({QStringLiteral("TCnt"), QStringLiteral("ToMonthCnt"), QStringLiteral("LTypeIn"),
                      QStringLiteral("LTypeOut")},
                     {{total, month, in, out}});
}

qlonglong rowNumber(const ProcArgs &args, int index, qlonglong fallback)
{
    // ArgInt gets a label naming the one-based position, so index 7 becomes "row number 8". A null
    // argument takes the fallback.
    const QVariant v = ArgInt(args.at(index), QStringLiteral("row number %1").arg(index + 1));
    return v.isNull() ? fallback : v.toLongLong();
}

// Newest first; a row without a staff member (the program closed at the
// login window) shows "-" as its name.
Recordset historyPage(DbSession &s, ProcArgs &args)
{
    const SqlFilter f = historyFilter(s, args, true);
    // A first below 1 is raised to 1, and a missing last stops at the qint32 maximum. For example,
    // first 21 and last 40 bind LIMIT 20 OFFSET 20, after the filter's binds.
    const qlonglong first = std::max<qlonglong>(1, rowNumber(args, LoginHistoryArg::Count, 1));
    const qlonglong last = rowNumber(args, LoginHistoryArg::Count + 1, std::numeric_limits<qint32>::max());
    const QStringList fields{QStringLiteral("Seq"),     QStringLiteral("RegDt"),     QStringLiteral("LTypeNm"),
                             QStringLiteral("AdminNm"), QStringLiteral("AppVer"),    QStringLiteral("IPAddress"),
                             QStringLiteral("Remark"),  QStringLiteral("AdminID")};
    // An inverted range returns no rows but still carries the field names.
    if (last < first)
        return Recordset(fields, {});
    QVariantList binds = f.binds;
    binds << (last - first + 1) << (first - 1);
    // Ties on RegDt are broken by Seq DESC, which keeps the page order fixed. The name falls back
    // to the raw AdminID before "-".
    const Recordset r = s.query(
        QStringLiteral("SELECT H.Seq, H.RegDt, CASE WHEN H.LType = 'OUT' THEN '로그아웃' ELSE '로그인' END, "
                       "COALESCE((SELECT AdminNm FROM Admin WHERE AdminID = H.AdminID), H.AdminID, '-'), "
                       "H.AppVer, H.IPAddress, H.Remark, H.AdminID FROM LoginHistory H")
            + f.where() + QStringLiteral(" ORDER BY H.RegDt DESC, H.Seq DESC LIMIT ? OFFSET ?"),
        binds);
    return WithFields(r, fields);
}
} // namespace

void RegisterStaffProcedures()
{
    // These are the names the screens call: frmAdmin's count, list and delete procedures,
    // dlgUpdateAdminView's sR_AdminView, and frmLoginHistory's pair.
    RegisterProcedure(QStringLiteral("sGet_Admin"), getAdmin);
    RegisterProcedure(QStringLiteral("sI_Admin"), insertAdmin);
    RegisterProcedure(QStringLiteral("sU_Admin"), updateAdmin);
    RegisterProcedure(QStringLiteral("sD_Admin"), deleteAdmin);
    RegisterProcedure(QStringLiteral("sGet_Admin_CTE"), countAdmins);
    RegisterProcedure(QStringLiteral("sR_Admin_CTE"), listAdmins);
    RegisterProcedure(QStringLiteral("sGet_Admin_LoginID"), findLoginId);
    RegisterProcedure(QStringLiteral("sR_AdminView"), adminRights);
    RegisterProcedure(QStringLiteral("sGet_LoginHistory_CTE"), countHistory);
    RegisterProcedure(QStringLiteral("sR_LoginHistory_CTE"), historyPage);
}
