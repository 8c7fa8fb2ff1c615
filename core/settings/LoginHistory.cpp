#include "LoginHistory.h"

#include "AppVersion.h"
#include "CurrentUser.h"
#include "Db.h"

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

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

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

QString TrimAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString GetComputerNameText()
{
    return TrimAtNull(QSysInfo::machineHostName());
}

QString GetWindowsUserName()
{
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return TrimAtNull(QString::fromLocal8Bit(pw->pw_name));
    return TrimAtNull(qEnvironmentVariable("USER"));
}

QString GetLocalIpAddress()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        if (nic.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = nic.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() != QAbstractSocket::IPv4Protocol || ip.isLoopback())
                continue;
            const QString text = TrimAtNull(ip.toString());
            if (!text.isEmpty())
                return text;
        }
    }
    return {};
}

LoginIdentity CleanLoginIdentity(const QString &computerName, const QString &userName, const QString &address)
{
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
    const QString regDt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    DbExecute(QStringLiteral("INSERT INTO LoginHistory (AdminID, LType, IPAddress, AppVer, Remark, RegDt) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {textOrNull(CurrentAdminId), kind == 0 ? QStringLiteral("IN") : QStringLiteral("OUT"),
               textOrNull(id.ipAddress), VersionText(), id.remark.trimmed().isEmpty() ? QVariant() : QVariant(id.remark), regDt});
    if (CurrentAdminId.isEmpty())
        return;
    // After a failed insert the connection is gone and this fails silently.
    if (kind == 0)
        DbExecute(QStringLiteral("UPDATE Admin SET LoginChk = ?, "
                                 "LoginCnt = (SELECT COALESCE(MAX(LoginCnt), 0) + 1 FROM Admin WHERE AdminID = ?) "
                                 "WHERE AdminID = ?"),
                  {QString::number(kind), CurrentAdminId, CurrentAdminId});
    else
        DbExecute(QStringLiteral("UPDATE Admin SET LoginChk = ? WHERE AdminID = ?"),
                  {QString::number(kind), CurrentAdminId});
}
