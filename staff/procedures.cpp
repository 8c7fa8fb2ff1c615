#include "procedures.h"

#include "AdminRights.h"
#include "Db.h"
#include "Password.h"
#include "ProcSupport.h"

#include <QDateTime>

namespace {
// Hidden from the staff list and its counters, so never handed out.
const QString kReservedAdminId = QStringLiteral("A100000001");

const QString kDuplicateLoginText
    = QStringLiteral("중복 ID : 이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!");
const QString kNoStaffText = QStringLiteral("해당 직원 정보가 없습니다.");
const QString kNoPasswordText = QStringLiteral("비밀번호를 입력하여 주십시오.");

// The editor's parameters after @AdminID, each named after its column.
const char *const kColumns[] = {"AdminNm",  "JuminNo",  "LoginID", "Passwd",   "Approve", "UseType",
                                "Buseo",    "Jikwi",    "TelNo",   "HPhoneNo", "ZipCode", "Address1",
                                "Address2", "MailAddr", "Remark",  "AgentID"};
const QString kPasswd = QStringLiteral("Passwd");
const QString kLoginID = QStringLiteral("LoginID");

// A parameter's value as stored: text, with an empty text as Null (the editor
// passes its role and work-state indexes as numbers).
QVariant columnValue(const ProcArgs &args, const QString &column)
{
    const QVariant v = args.value(QLatin1Char('@') + column);
    if (!v.isValid() || v.isNull() || v.toString().isEmpty())
        return {};
    return v.toString();
}

QString hashOf(const QString &password)
{
    const QString hash = HashPassword(password);
    if (hash.isEmpty())
        throw DbException(DbErr::Command, QStringLiteral("Password hashing failed."));
    return hash;
}

void refuseTakenLogin(DbSession &s, const QVariant &loginId, const QString &adminId)
{
    if (loginId.isNull())
        return; // the column's own constraint refuses it
    if (s.scalar(QStringLiteral("SELECT count(*) FROM Admin WHERE LoginID = ? AND AdminID <> ?"), {loginId, adminId})
            .toInt()
        > 0)
        RaiseError(kDuplicateLoginText);
}

QString nextAdminId(DbSession &s)
{
    // The reserved id is outside the numbering.
    const auto highest = [&s] {
        const QVariant last = s.scalar(QStringLiteral("SELECT max(AdminID) FROM Admin WHERE AdminID >= ? AND "
                                                      "AdminID <= ? AND length(AdminID) = 10 AND AdminID <> ?"),
                                       {QStringLiteral("A000000000"), QStringLiteral("A999999999"), kReservedAdminId});
        return last.isValid() ? last.toString().mid(1).toLongLong() : 0;
    };
    QString id;
    do
        id = DbNextKey(s, QStringLiteral("Admin.AdminID"), QStringLiteral("A"), 9, highest, kNoStaffText);
    while (id == kReservedAdminId);
    return id;
}

Recordset insertAdmin(DbSession &s, ProcArgs &args)
{
    const QVariant password = columnValue(args, kPasswd);
    if (password.isNull())
        RaiseError(kNoPasswordText);
    DbTransaction tx(s);
    const QString id = nextAdminId(s);
    refuseTakenLogin(s, columnValue(args, kLoginID), id);

    QStringList columns{QStringLiteral("AdminID")};
    QVariantList binds{id};
    for (const char *c : kColumns) {
        const QString column = QString::fromLatin1(c);
        columns << column;
        binds << (column == kPasswd ? QVariant(hashOf(password.toString())) : columnValue(args, column));
    }
    columns << QStringLiteral("RegDt");
    binds << NowText();
    s.exec(QStringLiteral("INSERT INTO Admin (%1) VALUES (%2)")
               .arg(columns.join(QStringLiteral(", ")),
                    QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
           binds);

    // One rights row per screen; the editor tells administrators they hold every right.
    const QString flags = columnValue(args, QStringLiteral("Approve")).toString() == QLatin1String("0") ? kAllRights
                                                                                                      : kNoRights;
    QVariantList rightBinds{id};
    for (const QChar flag : flags)
        rightBinds << QString(flag);
    s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                          "IsDelete, IsPrint, IsEtcService) "
                          "SELECT ?, ModuleCd, ?, ?, ?, ?, ?, ?, ? FROM AdminModule"),
           rightBinds);
    tx.commit();
    args.setOutput(QStringLiteral("@AdminID"), id);
    return {};
}

Recordset updateAdmin(DbSession &s, ProcArgs &args)
{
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
        sets << column + QStringLiteral(" = ?");
        binds << value;
    }
    sets << QStringLiteral("EditDt = ?");
    binds << NowText() << id;
    if (s.exec(QStringLiteral("UPDATE Admin SET %1 WHERE AdminID = ?").arg(sets.join(QStringLiteral(", "))), binds)
        == 0)
        RaiseError(kNoStaffText);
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
                       "ZipCode, Address1, Address2, MailAddr, Remark, AgentID, RegDt, EditDt "
                       "FROM Admin WHERE AdminID = ?"),
        {args.text(0).trimmed()});
    if (r.RecordCount() == 0)
        RaiseError(kNoStaffText);

    const QVariant agentId = r.Value(QStringLiteral("AgentID"));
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
        QStringLiteral("RegDt"),    QStringLiteral("EditDt")};
    QVariantList row;
    for (const QString &f : fields) {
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
    const QString id = args.text(0).trimmed();
    DbTransaction tx(s);
    s.exec(QStringLiteral("DELETE FROM AdminView WHERE AdminID = ?"), {id});
    s.exec(QStringLiteral("DELETE FROM Admin WHERE AdminID = ?"), {id});
    tx.commit();
    return {};
}
} // namespace

void RegisterStaffProcedures()
{
    RegisterProcedure(QStringLiteral("sGet_Admin"), getAdmin);
    RegisterProcedure(QStringLiteral("sI_Admin"), insertAdmin);
    RegisterProcedure(QStringLiteral("sU_Admin"), updateAdmin);
    RegisterProcedure(QStringLiteral("sD_Admin"), deleteAdmin);
}
