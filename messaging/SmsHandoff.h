#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class SpreadGrid;

// The exchange with the separate SMS sender program: the file SMSData in the
// workstation folder (fixed CP949 records) and the sender's command line.
// Both are kept as the sender expects them.

inline const QString kSmsDataFile = QStringLiteral("SMSData");
inline const QString kSmsSenderFile = QStringLiteral("ZUNA문자메시지.exe");
constexpr int kSmsRecordBytes = 247;

// A mobile number the sender takes: 010, 011, 016 to 019 (and 013 for one
// person) at the start of the trimmed text.
bool SmsNumberQualifies(const QString &mobile, bool allow013);

// One record: "S", the key (20 bytes), the name (20), the number (16), blank
// fillers and CR. Texts are cut to 20, 20 and 15 characters, then to their
// widths in bytes without splitting a character.
QByteArray SmsRecord(const QString &key, const QString &name, const QString &mobile);
// "S", 245 blanks and CR.
QByteArray BlankSmsRecord();

// The sender's one argument: catalog, host, port, login, password, "0", the
// user's name and the registration number, joined by "■". It carries the
// database password in clear because the sender connects with it.
QString SmsSenderArgument();

// The sender's program: Install.ini [SMS] Sender (a name is taken in the
// workstation folder), by default ZUNA문자메시지.exe there. [SMS] Runner, when
// set, is the program that runs it (such as a Windows layer), given the
// sender's path as its first argument.
QString SmsSenderProgram();
QString SmsSenderRunner();
// True when a running process has the sender's program file in its command line.
bool SmsSenderRunning();

// The list windows' SMS button: one record per row with a qualifying number
// (and, with checkCol, a ticked box), then the sender. Columns from 1.
void SendSmsFromGrid(SpreadGrid *grid, int keyCol, int nameCol, int mobileCol, bool blankFlag = false,
                     int checkCol = 0);
// The edit dialogs' SMS button: one record for one person, then the sender.
void SendSmsToOne(const QString &key, const QString &name, const QString &mobile);
// Starts the sender without writing the file.
void RunSmsSender();
// The main window's SMS commands: the sender opens with no recipients (one
// blank record replaces whatever an earlier hand-off left).
void StartSmsSenderWithoutRecipients();
