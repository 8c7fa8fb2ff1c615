#pragma once

#include <QString>

// Writes a LoginHistory row for CurrentAdminId: kind 0 a login ("IN"), any
// other kind a logout ("OUT"); for a known user also marks Admin.LoginChk
// with the kind and, at a login, counts Admin.LoginCnt up by one. Needs an
// open connection; neither opens nor closes it. Failures go to DbShowError.
void WriteLoginHistory(int kind);

// The workstation's identity as the platform reports it; empty when unknown.
QString GetComputerNameText();
QString GetWindowsUserName();  // the operating-system account running the program
QString GetLocalIpAddress();   // first non-loopback IPv4 address

// The part of text in front of its first NUL character.
QString TrimAtNull(const QString &text);

// The texts a login-history row records after cleaning: the address ("NOT"
// when none) and the remark "computer-user" (each "NOT" when blank).
struct LoginIdentity {
    QString ipAddress;
    QString remark;
};
LoginIdentity CleanLoginIdentity(const QString &computerName, const QString &userName, const QString &address);
