/*
 * Writes a login or logout row holding the workstation's address, its machine and account names
 * and the program version. For a known staff member it also updates their login flag and, on
 * login, their counter. Host name, account and IPv4 address are read from the system, cut at any
 * NUL and cleaned of separators and punctuation before storage. The row and the staff update run
 * in one transaction.
 */
#include "LoginHistory.h"

#include "AppVersion.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ProcSupport.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

namespace {
QString removeAll(QString text, std::initializer_list<const char *> pieces)
{
    for (const char *p : pieces)
        text.remove(QString::fromLatin1(p));
    return text;
}

QString cleanName(const QString &name)
{
    // An empty or blank name becomes "NOT". Line breaks, "<td>", semicolons, NULs and tabs are
    // then removed.
    QString n = name.trimmed().isEmpty() ? QStringLiteral("NOT") : name;
    n = removeAll(n, {"\r\n", "<td>", ";"});
    n.remove(QChar(0));
    n.remove(QLatin1Char('\t'));
    return n.trimmed();
}

QString stripPunctuation(const QString &name)
{
    return removeAll(name, {"'", ".", ",", "`", "%", "-", "~", ";", "@", "&"});
}

// An empty text is bound as a null value, not as an empty string.
QVariant ArgText(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

QString TrimAtNull(const QString &text)
{
    // Keeps only the text before the first NUL; without a NUL the text is returned as it is.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString GetComputerNameText()
{
    return TrimAtNull(QSysInfo::machineHostName());
}

QString GetWindowsUserName()
{
    // Uses the account of the effective user id. Only when that lookup fails does it fall back to
    // the USER variable.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return TrimAtNull(QString::fromLocal8Bit(pw->pw_name));
    return TrimAtNull(qEnvironmentVariable("USER"));
}

QString GetLocalIpAddress()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    QString text;
    // Stops at the first usable IPv4 address, so only one is ever returned.
    for (const ifaddrs *a = list; a && text.isEmpty(); a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        const in_addr ip = reinterpret_cast<const sockaddr_in *>(a->ifa_addr)->sin_addr;
        char buffer[INET_ADDRSTRLEN] = {};
        // 127.x addresses are skipped even on an interface not flagged as loopback.
        if ((ntohl(ip.s_addr) >> 24) == 127 || !inet_ntop(AF_INET, &ip, buffer, sizeof buffer))
            continue;
        text = TrimAtNull(QString::fromLatin1(buffer));
    }
    freeifaddrs(list);
    return text;
}

LoginIdentity CleanLoginIdentity(const QString &computerName, const QString &userName, const QString &address)
{
    // Example: computer "my-pc.local" and user "kim" give the remark "mypclocal-kim". The joining
    // dash is added after stripping, so it is the only dash kept.
    QString ip = removeAll(address.trimmed(), {"'", "!", ",", "`", "%"});
    QString computer = cleanName(computerName);
    QString user = cleanName(userName);
    if (ip.trimmed().isEmpty())
        ip = QStringLiteral("NOT");
    computer = stripPunctuation(computer);
    user = stripPunctuation(user);
    return LoginIdentity{ip, computer + QLatin1Char('-') + user};
}

void WriteLoginHistory(int kind)
{
    const LoginIdentity id = CleanLoginIdentity(GetComputerNameText(), GetWindowsUserName(), GetLocalIpAddress());
    // The row and the staff member's counter together; RegDt from the
    // database's clock, which every workstation shares.
    DbRun([&](DbSession &s) {
        // Commits the history row and the counter update together.
        DbTransaction tx(s);
        // RegDt is the dialect's own current-time expression placed into the SQL. Kind 0 stores
        // IN; any other kind stores OUT.
        s.exec(QStringLiteral("INSERT INTO LoginHistory (AdminID, LType, IPAddress, AppVer, Remark, RegDt) "
                              "VALUES (?, ?, ?, ?, ?, %1)")
                   .arg(s.dialect().nowText()),
               {ArgText(CurrentAdminId), kind == 0 ? QStringLiteral("IN") : QStringLiteral("OUT"),
                ArgText(id.ipAddress), VersionText(),
                id.remark.trimmed().isEmpty() ? QVariant() : QVariant(id.remark)});
        // With no CurrentAdminId (the master login, or nobody) only the history row is written.
        if (CurrentAdminId.isEmpty()) {
            tx.commit();
            return;
        }
        // A login also raises LoginCnt, counting a null as 0. Both branches store the kind as
        // LoginChk text.
        if (kind == 0)
            s.exec(QStringLiteral("UPDATE Admin SET LoginChk = ?, LoginCnt = COALESCE(LoginCnt, 0) + 1 "
                                  "WHERE AdminID = ?"),
                   {QString::number(kind), CurrentAdminId});
        else
            s.exec(QStringLiteral("UPDATE Admin SET LoginChk = ? WHERE AdminID = ?"),
                   {QString::number(kind), CurrentAdminId});
        tx.commit();
    });
}
