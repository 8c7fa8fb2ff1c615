/*
 * Caches the first Setup row in g_setup and sets the logged-in user's head and pre-agent ids, then
 * reloads that user's rights. The getters and the two gap checks read only g_setup. Before
 * LoadSetup runs, or after ClearSetupCache, they see empty texts and port 0. The gap checks report
 * only the first blank setting, in a fixed order.
 */
#include "Setup.h"

#include "CurrentUser.h"
#include "Db.h"
#include "UserRights.h"

#include <array>

namespace {
struct SetupCache {
    QString companyNm;
    QString homepage;
    QString ftpHost;
    qint32 ftpPort = 0;
    QString ftpUser;
    QString ftpPass;
    QString ftpPassive;
    QString taxDomain;
    QString taxId;
    QString taxPwd;
    QString taxKey;
    QString taxMan;
    QString taxTel;
    QString taxEmail;
};

SetupCache g_setup;

// Two CRLFs leave a blank line between the parts of a box text.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// A port that is no whole number would abort the load; it reads as 0 instead.
qint32 portFrom(const QVariant &value)
{
    // Examples: "21" and " 21 " give 21; "ftp" gives 0; Null gives 0.
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    const qint32 port = value.toString().trimmed().toInt(&ok);
    return ok ? port : 0;
}

void readSetupRow(const Recordset &rs)
{
    // The row is built in a local copy, so a read that throws (LoadSetup catches DbException)
    // leaves g_setup as it was. A successful read replaces every field.
    SetupCache c;
    c.companyNm = rs.Text(QStringLiteral("CompanyNm"));
    c.homepage = rs.Text(QStringLiteral("Homepage"));
    c.ftpHost = rs.Text(QStringLiteral("RFTP_HOST"));
    c.ftpPort = portFrom(rs.Value(QStringLiteral("RFTP_PORT")));
    c.ftpUser = rs.Text(QStringLiteral("RFTP_USER"));
    c.ftpPass = rs.Text(QStringLiteral("RFTP_PASS"));
    c.ftpPassive = rs.Text(QStringLiteral("RFTP_PASSIVE"));
    c.taxDomain = rs.Text(QStringLiteral("T_Domain"));
    c.taxId = rs.Text(QStringLiteral("T_ID"));
    c.taxPwd = rs.Text(QStringLiteral("T_PWD"));
    c.taxKey = rs.Text(QStringLiteral("T_KEY"));
    c.taxMan = rs.Text(QStringLiteral("T_man"));
    c.taxTel = rs.Text(QStringLiteral("T_Tel"));
    c.taxEmail = rs.Text(QStringLiteral("T_Email"));
    g_setup = c;
}

// Points at the cached field itself, so a check sees the value current at call time.
struct Requirement {
    const QString *value;
    const char *line;
};

// The line of the first requirement whose value is blank; empty when none.
template <size_t N>
QString firstMissing(const std::array<Requirement, N> &requirements)
{
    // A value of only blanks counts as missing, even though the getters return it as stored.
    for (const Requirement &r : requirements)
        if (r.value->trimmed().isEmpty())
            return QString::fromUtf8(r.line);
    return {};
}
} // namespace

void LoadSetup()
{
    // A failed open is tried a second time before the queries.
    if (!DbOpen())
        DbOpen();
    try {
        // Only the first row is read. With no row, the cache keeps what it held.
        if (DbOpenRecordset(QStringLiteral("SELECT * FROM Setup")) && DbRecordset.RecordCount() > 0) {
            DbRecordset.MoveFirst();
            readSetupRow(DbRecordset);
        }
        // A sales-group user's id is the group itself: no channel row names it.
        if (CurrentAgentId.trimmed().startsWith(QLatin1Char('H'))) {
            // The id is stored trimmed, so " H12" becomes "H12", and both pre-agent ids are
            // emptied.
            CurrentHeadId = CurrentAgentId.trimmed();
            CurrentPreAgentId1.clear();
            CurrentPreAgentId2.clear();
        } else if (!CurrentAgentId.isEmpty()
            && DbOpenRecordset(QStringLiteral("SELECT HeadID, PreAgentID1, PreAgentID2 FROM AGENT WHERE AgentID = ?"),
                               {CurrentAgentId})
            && DbRecordset.RecordCount() > 0) {
            // The query uses the untrimmed id. With no AGENT row, the previous hierarchy values
            // stay.
            DbRecordset.MoveFirst();
            CurrentHeadId = DbRecordset.Text(QStringLiteral("HeadID"));
            CurrentPreAgentId1 = DbRecordset.Text(QStringLiteral("PreAgentID1"));
            CurrentPreAgentId2 = DbRecordset.Text(QStringLiteral("PreAgentID2"));
        }
    } catch (const DbException &e) {
        // Returns before the rights reload, so the old rights table stays in place.
        DbShowError(e.error());
        return;
    }
    // Runs before DbClose because LoadUserRights needs an open connection and opens none itself.
    LoadUserRights();
    DbClose();
}

QString GetCompanyName() { return g_setup.companyNm; }
QString GetHomepage() { return g_setup.homepage; }
QString GetTaxDomain() { return g_setup.taxDomain; }
QString GetTaxUserId() { return g_setup.taxId; }
QString GetTaxLinkKey() { return g_setup.taxKey; }
QString GetFtpHost() { return g_setup.ftpHost; }
QString GetFtpPortText() { return QString::number(g_setup.ftpPort); }
QString GetFtpUser() { return g_setup.ftpUser; }
QString GetFtpPassword() { return g_setup.ftpPass; }
QString GetFtpPassive() { return g_setup.ftpPassive; }

QString TaxServiceSetupGap()
{
    // Checked in this order: domain, id, password, link key, contact person, phone, e-mail.
    const QString line = firstMissing(std::array<Requirement, 7>{{
        {&g_setup.taxDomain, "가입하신 도메인정보가 프로그램에 반영 되지 않았습니다."},
        {&g_setup.taxId, "가입하신 아이디 정보가 프로그램에 반영 되지 않았습니다."},
        {&g_setup.taxPwd, "가입하신 비밀번호 정보가 프로그램에 반영 되지 않았습니다."},
        {&g_setup.taxKey, "가입하신 연동키 정보가 프로그램에 반영 되지 않았습니다."},
        {&g_setup.taxMan, "가입하신 담당자 정보가 프로그램에 반영 되지 않았습니다."},
        {&g_setup.taxTel, "가입하신 담당자 전화번호가 프로그램에 반영 되지 않았습니다."},
        {&g_setup.taxEmail, "가입하신 담당자 이메일주소가 프로그램에 반영 되지 않았습니다."},
    }});
    if (line.isEmpty())
        return {};
    // Layout of the text: a heading, a blank line, the missing setting's line, a blank line, then
    // where to enter the setting.
    return QStringLiteral("전자세금계산서 : 하이웍스빌(전자세금계산서)에 가입하지 않았거나 ") + kCrLf2 + line + kCrLf2
           + QStringLiteral("[환경설정]-[전자세금계산서]에 기재하여 주십시오.!");
}

QString FtpSetupGap()
{
    // Port and passive mode are not checked, so port 0 passes.
    const QString line = firstMissing(std::array<Requirement, 3>{{
        {&g_setup.ftpHost, "파일서버 : FTP서버 설정이 되질 않습니다.  FTP 주소가 없습니다."},
        {&g_setup.ftpUser, "파일서버 : FTP서버 설정이 되질 않습니다.  FTP 아이디가 없습니다. "},
        {&g_setup.ftpPass, "파일서버 : FTP서버 설정이 되질 않습니다.  FTP 비밀번호가 없습니다. "},
    }});
    if (line.isEmpty())
        return {};
    return line + kCrLf2 + QStringLiteral("[환경설정]-[파일서버 설정]에 기재하여 주십시오.!");
}

void ClearSetupCache()
{
    // The defaults give empty texts and port 0, so GetFtpPortText then returns "0".
    g_setup = SetupCache{};
}
