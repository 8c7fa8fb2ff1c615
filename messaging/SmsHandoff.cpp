/*
 * Hands recipients over to the separate SMS sender program. Grid rows or one person become
 * fixed-width CP949 records. These are written in one piece to SMSData in the program folder, and
 * then the sender is started detached with one joined argument. SendSmsFromGrid and SendSmsToOne
 * set the busy flag and hourglass first and clear them on every exit, before a message box or the
 * launch. RunSmsSender refuses when the sender's file is missing or when a process with that file
 * name already runs. The file is always written before the launch, and the sender is started in
 * the program folder, where it finds it.
 */
#include "SmsHandoff.h"

#include "AppState.h"
#include "Cp949.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Directory.h"
#include "InstallSettings.h"
#include "MsgBox.h"
#include "Paths.h"
#include "SpreadGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace {
// The platform's "path/file access error", shown by the error routine.
const QString kNoRecipientsText = QStringLiteral("문자메시지 발송 확인 : 휴대번호가 없거나 발송대상이 없습니다.!!!");
const QString kSmsTitle = QStringLiteral("문자메시지");

// Field widths in bytes after "S": key, name, number, then the fillers.
constexpr int kWidths[] = {20, 20, 16, 13, 2, 10, 20, 12, 10, 10, 2, 10, 20, 20, 20, 20, 20};

// Cuts the text to at most width bytes in the ANSI code page and then pads it with blanks to
// exactly width. For example, a three-syllable Hangul name is 6 bytes in CP949 and gets 14 blanks
// in a 20-byte field.
QByteArray field(const QString &text, int width)
{
    QByteArray bytes = EncodeAnsiBytes(LeftAnsiBytes(text, width));
    bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

// Texts past the end of the given list become all-blank fields. Callers pass only key, name and
// number, so the fillers come out blank, and an empty list gives a record of blanks only.
QByteArray record(const QStringList &texts)
{
    QByteArray r("S");
    for (size_t i = 0; i < std::size(kWidths); ++i)
        r.append(field(i < size_t(texts.size()) ? texts.at(qsizetype(i)) : QString(), kWidths[i]));
    r.append('\r');
    return r;
}

void setBusy(bool on)
{
    // BusyFlag -1 marks the application busy; handlers that test BusyFlag == 0 ignore input until
    // it is back to 0.
    BusyFlag = on ? -1 : 0;
    SetMousePointer(on ? MousePointer::Hourglass : MousePointer::Default);
}

void noRecipients()
{
    MsgBox(kNoRecipientsText, MsgIcon::Critical, MsgButtons::OK, kSmsTitle);
}

// A ticked box of the tick column: a check cell or the text "1".
bool ticked(const SpreadGrid *grid, int col, int row)
{
    return grid->CellChecked(col, row) || grid->Text(col, row).trimmed() == QLatin1String("1");
}

// Replaces SMSData with the records; nothing of a failed write is left half done
// (reported through the error routine).
bool writeSmsData(const QByteArray &records)
{
    // QSaveFile writes to a temporary file and replaces SMSData only on commit. A failed open,
    // permission change or short write therefore leaves the earlier SMSData in place, and each
    // failed step skips the ones after it.
    QSaveFile file(ProgramPath(kSmsDataFile));
    if (file.open(QIODevice::WriteOnly) && file.setPermissions(kOwnerOnly) && file.write(records) == records.size()
        && file.commit())
        return true;
    // Busy state ends before the error is shown. False tells the caller not to start the sender.
    setBusy(false);
    DbShowError(DbError{DbErr::FileAccess, file.errorString(), QStringLiteral("SMSData")});
    return false;
}

QString senderFileName()
{
    return QFileInfo(SmsSenderProgram()).fileName();
}
} // namespace

bool SmsNumberQualifies(const QString &mobile, bool allow013)
{
    // Only the first three characters of the trimmed text are tested. " 01012345678" qualifies,
    // while "1012345678" or "+821012345678" does not; length and the remaining digits are not
    // checked.
    const QString prefix = mobile.trimmed().left(3);
    static const QStringList grid{QStringLiteral("010"), QStringLiteral("011"), QStringLiteral("016"),
                                  QStringLiteral("017"), QStringLiteral("018"), QStringLiteral("019")};
    return grid.contains(prefix) || (allow013 && prefix == QLatin1String("013"));
}

QByteArray SmsRecord(const QString &key, const QString &name, const QString &mobile)
{
    // Texts are cut in characters first and then in bytes per field. The number is cut at 15, so
    // an ASCII number always leaves at least one blank in its 16-byte field.
    return record({key.left(20), name.left(20), mobile.left(15)});
}

QByteArray BlankSmsRecord()
{
    return record({});
}

QString SmsSenderArgument()
{
    // The eight values are joined in a fixed order, so a value that itself contains "■" would
    // shift every later field the sender splits out.
    const QString sep = QStringLiteral("■");
    return QStringList{DbSettings.DbName, DbSettings.DbHost, DbSettings.DbPort, DbSettings.DbUser,
                       DbSettings.DbPassword, QStringLiteral("0"), CurrentAdminName, OwnerRegNo}
        .join(sep);
}

QString SmsSenderProgram()
{
    // A blank or missing setting falls back to the default file in the program folder. An absolute
    // path is used as it stands, and any other path is taken relative to the program folder.
    const QString configured = InstallSetting(QStringLiteral("SMS"), QStringLiteral("Sender")).trimmed();
    if (configured.isEmpty())
        return ProgramPath(kSmsSenderFile);
    return QFileInfo(configured).isAbsolute() ? configured : ProgramPath(configured);
}

QString SmsSenderRunner()
{
    // Blank means the sender is run directly, with no runner in front of it.
    return InstallSetting(QStringLiteral("SMS"), QStringLiteral("Runner")).trimmed();
}

bool SmsSenderRunning()
{
    // Matching is by file name only, so any process whose program or first argument has that file
    // name, in any folder, counts as the sender.
    const QString name = senderFileName();
    const QString self = QString::number(QCoreApplication::applicationPid());
    // Scans the numeric entries of /proc, one per process. This process is skipped so its own
    // command line never matches, and processes whose cmdline cannot be read are passed over.
    for (QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot); it.hasNext();) {
        it.next();
        const QString pid = it.fileName();
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric || pid == self)
            continue;
        QFile cmdline(it.filePath() + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        // The program and, under a runner, its first argument.
        const QList<QByteArray> args = cmdline.readAll().split('\0');
        // Only the first two NUL-separated words are checked: the program itself, or under a
        // runner the sender path given as its first argument.
        for (qsizetype i = 0; i < qMin<qsizetype>(args.size(), 2); ++i) {
            QString arg = QString::fromLocal8Bit(args.at(i));
            // Backslashes become slashes so that a Windows-style path handed to a runner still
            // yields its file name through QFileInfo.
            arg.replace(u'\\', u'/');
            if (!arg.isEmpty() && QFileInfo(arg).fileName() == name)
                return true;
        }
    }
    return false;
}

void SendSmsFromGrid(SpreadGrid *grid, int keyCol, int nameCol, int mobileCol, bool blankFlag, int checkCol)
{
    setBusy(true);
    QByteArray records;
    // The blank path never touches the grid, so StartSmsSenderWithoutRecipients may pass a null
    // one.
    if (blankFlag) {
        records = BlankSmsRecord();
    } else {
        // Rows count from 1. A null grid gives zero rows and so ends in the no-recipients box.
        const int rows = grid ? grid->MaxRows() : 0;
        for (int r = 1; r <= rows; ++r) {
            // With checkCol 0 every row is a candidate; otherwise unticked rows are skipped before
            // the number is read.
            if (checkCol > 0 && !ticked(grid, checkCol, r))
                continue;
            const QString mobile = grid->Text(mobileCol, r).trimmed();
            // 013 numbers are not accepted for list sends, only for a single person.
            if (!SmsNumberQualifies(mobile, false))
                continue;
            records += SmsRecord(grid->Text(keyCol, r).trimmed(), grid->Text(nameCol, r).trimmed(), mobile);
        }
        // Only the rows that would be sent count: none sent, nothing started.
        if (records.isEmpty()) {
            // The old SMSData is removed so the sender cannot later pick up recipients from an
            // earlier hand-off.
            QFile::remove(ProgramPath(kSmsDataFile));
            setBusy(false);
            noRecipients();
            return;
        }
    }
    // A failed write has already ended the busy state and shown its error.
    if (!writeSmsData(records))
        return;
    setBusy(false);
    RunSmsSender();
}

void SendSmsToOne(const QString &key, const QString &name, const QString &mobile)
{
    setBusy(true);
    // Here 013 numbers qualify, and a blank number ends in the same box as an empty list.
    if (mobile.trimmed().isEmpty() || !SmsNumberQualifies(mobile, true)) {
        setBusy(false);
        noRecipients();
        return;
    }
    if (!writeSmsData(SmsRecord(key, name, mobile)))
        return;
    setBusy(false);
    RunSmsSender();
}

void RunSmsSender()
{
    const QString program = SmsSenderProgram();
    // Nothing is started when the sender's file is missing; busy state is cleared for callers that
    // set it.
    if (!QFileInfo::exists(program)) {
        MsgBox(QStringLiteral("문자메시지 발송 프로그램이 없습니다.!!! 프로그램을 종료하신후 수동업데이트를 하시길 바랍니다.!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("프로그램 UPDATE"));
        setBusy(false);
        return;
    }
    // Refused while a process with the sender's file name runs; the SMSData just written is left
    // in place.
    if (SmsSenderRunning()) {
        MsgBox(QStringLiteral("이미 문자메시지 프로그램이 실행중입니다.!!!\r\n\r\n문자메시지 프로그램을 종료후 다시 클릭하여 주십시오..!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("중복실행!!!"));
        return;
    }
    // An argument list, never a shell: the one argument reaches the sender as it is.
    const QString runner = SmsSenderRunner();
    QStringList args{SmsSenderArgument()};
    QString executable = program;
    // With a runner the order becomes: runner as the program, then the sender's path, then the
    // joined argument.
    if (!runner.isEmpty()) {
        args.prepend(program);
        executable = runner;
    }
    QProcess process;
    process.setProgram(executable);
    process.setArguments(args);
    // The sender starts in the program folder, where SMSData was written.
    process.setWorkingDirectory(ProgramFolder());
    // Detached: the sender outlives this call and its exit is never awaited, so only a failure to
    // start is reported.
    if (!process.startDetached())
        DbShowError(DbError{DbErr::FileAccess, QStringLiteral("문자메시지 프로그램을 실행할 수 없습니다 : ") + executable,
                            QStringLiteral("RunSmsSender")});
}

void StartSmsSenderWithoutRecipients()
{
    // The column arguments are unused on the blank path.
    SendSmsFromGrid(nullptr, 0, 0, 0, true, 0);
}
