/*
 * Holds the logged-in user's rights in g_rights, which LoadUserRights fills from the AdminView
 * query. CheckUserRight finds the first row for a screen code and reads one flag, chosen by
 * letter. When that flag is not held, it builds the refusal text through NoRightText and
 * rightLine. An empty CurrentAdminId skips both the load and the checks.
 */
#include "UserRights.h"

#include "CurrentUser.h"
#include "Db.h"

namespace {
std::vector<UserRight> g_rights;

// A missing or Null value counts as held, and a bool is taken as is. A numeric value is held
// unless zero. Any other type is compared as text with "0", so "0" is not held but "" or "N" is.
bool heldFlag(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return value.toDouble() != 0;
    default: return value.toString() != QLatin1String("0");
    }
}

// Only R, I, U, D, P and E have a line. Any other letter gives empty text.
QString rightLine(QChar kind)
{
    static const struct {
        char kind;
        const char *line;
    } lines[] = {
        {'R', " 】에 대한 [조회권한]이 없습니다. 시스템관리자에게 문의하십시오."},
        {'I', " 】에 대한 [등록권한]이 없습니다. 시스템관리자에게 문의하십시오."},
        {'U', " 】에 대한 [수정권한]이 없습니다. 시스템관리자에게 문의하십시오."},
        {'D', " 】에 대한 [삭제권한]이 없습니다. 시스템관리자에게 문의하십시오."},
        {'P', " 】에 대한 [출력권한]이 없습니다. 시스템관리자에게 문의하십시오."},
        {'E', " 】에 대한 [부가서비스 사용권한]이 없습니다. 시스템관리자에게 문의하십시오."},
    };
    for (const auto &l : lines)
        if (kind == QLatin1Char(l.kind))
            return QString::fromUtf8(l.line);
    return {};
}
} // namespace

void LoadUserRights()
{
    if (CurrentAdminId.isEmpty())
        return;
    if (!DbOpenRecordset(QStringLiteral("SELECT A.AdminID, A.ModuleCd, B.GroupNm, B.SubGroupNm, A.IsRead, A.IsReadSum, "
                                        "A.IsInsert, A.IsUpdate, A.IsDelete, A.IsPrint, A.IsEtcService "
                                        "FROM AdminView A INNER JOIN AdminModule B ON A.ModuleCd = B.ModuleCd "
                                        "WHERE A.AdminID = ?"),
                         {CurrentAdminId}))
        return;
    std::vector<UserRight> table;
    table.reserve(size_t(DbRecordset.RecordCount()));
    for (const QVariantList &row : DbRecordset.Rows()) {
        UserRight r;
        // Columns are read by position in the select list: 1 ModuleCd, 3 SubGroupNm, 4 to 10 the
        // flags. Columns 0 and 2 are selected but not read.
        r.moduleCd = row.at(1).toString();
        r.screenName = row.at(3).toString();
        r.read = heldFlag(row.at(4));
        r.readSum = heldFlag(row.at(5));
        r.insert = heldFlag(row.at(6));
        r.update = heldFlag(row.at(7));
        r.del = heldFlag(row.at(8));
        r.print = heldFlag(row.at(9));
        r.etcService = heldFlag(row.at(10));
        table.push_back(std::move(r));
    }
    // The table is built aside and moved in, so g_rights changes only once the whole result has
    // been read.
    g_rights = std::move(table);
}

const std::vector<UserRight> &UserRightTable()
{
    return g_rights;
}

void ClearUserRights()
{
    g_rights.clear();
}

RightCheck CheckUserRight(const QString &moduleCd, QChar kind)
{
    if (CurrentAdminId.isEmpty())
        return {true, {}};
    static const struct {
        char kind;
        bool UserRight::*flag;
    } flags[] = {
        {'R', &UserRight::read}, {'S', &UserRight::readSum}, {'I', &UserRight::insert}, {'U', &UserRight::update},
        {'D', &UserRight::del},  {'P', &UserRight::print},   {'E', &UserRight::etcService},
    };
    // An unknown letter leaves flag null. A row for the screen then gives "not held", with a
    // refusal that has no right line.
    bool UserRight::*flag = nullptr;
    for (const auto &f : flags)
        if (kind == QLatin1Char(f.kind))
            flag = f.flag;
    // The first row with the exact code decides, and later duplicates are never looked at.
    // Example: 'S' not held on a known screen gives {false, ""}, because NoRightText returns empty
    // for S.
    for (const UserRight &r : g_rights) {
        if (r.moduleCd != moduleCd)
            continue;
        if (flag && r.*flag)
            return {true, {}};
        return {false, NoRightText(kind, r.screenName)};
    }
    // No row for the code: not held, and no text is shown.
    return {false, {}};
}

QString NoRightText(QChar kind, const QString &menuName)
{
    if (kind == QLatin1Char('S'))
        return {};
    // The refusal lists the notice, the user's name, the screen name with the right's line, and
    // where rights are set, separated by blank lines.
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    return QStringLiteral("※ 해당 메뉴에 대한 사용권한이 없습니다.") + crlf2 + QStringLiteral("※ 접속자명 : ")
           + CurrentAdminName + crlf2 + QStringLiteral("※ 【 ") + menuName + rightLine(kind) + crlf2
           + QStringLiteral("※ 권한설정은 [프로그램]-[사용자관리]-[권한설정] 메뉴에서 조정이 가능합니다.")
           + QStringLiteral("\r\n") + QStringLiteral("※ 권한설정은 총괄관리자만이 수정을 하실수가 있습니다.");
}
