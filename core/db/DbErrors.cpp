/*
 * Turns Qt SQL errors into DbError numbers and Korean texts, holds one pending error, and builds
 * and shows the error box through UI hooks the program installs. MapSqlError picks a number by
 * PostgreSQL SQLState, SQLite result code or message text, in that order. DbShowError takes the
 * pending or given error, closes all shared connections unless connectionOutlives keeps them, and
 * passes the box to reportError. The pending error and the hooks are process-wide statics, while
 * errorBoxUp is per thread.
 */
#include "DbInternal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <unistd.h>

namespace {
// One static for every thread: DbSetPendingError stores into it, and each DbShowError call clears
// it.
DbError &pendingError()
{
    static DbError e;
    return e;
}

// Set while DbCloseAll runs inside DbShowError, so an error reported during that close shows no
// box and closes nothing again.
bool g_inShowError = false;

DbUiHooks &uiHooks()
{
    static DbUiHooks h;
    return h;
}
} // namespace

// Per thread; true only while the outermost reportError call for a shown box is running.
bool &DbInternal::errorBoxUp()
{
    thread_local bool up = false;
    return up;
}

// The number is printed as 8 zero-padded hex digits, so 0x1f gives "0x0000001f " followed by the
// description.
DbException::DbException(DbError error)
    : m_error(std::move(error))
    , m_what(QStringLiteral("0x%1 %2").arg(m_error.number, 8, 16, QLatin1Char('0')).arg(m_error.description).toUtf8())
{
}

DbException::DbException(quint32 number, const QString &description, const QString &source)
    : DbException(DbError{number, description, source})
{
}

void RaiseError(const QString &message)
{
    // Raised errors get the warning box with the exclamation flag in DbErrorBoxFor.
    throw DbException(DbErr::Raised, message);
}

namespace {
// What is wrong with an embedded catalog's file, by SQLite's primary result
// code; "" for a failure that is not the file's.
QString catalogFileProblem(int code, const QString &path)
{
    // A folder where SQLite cannot make its journal fails the first write.
    const QString folder = QFileInfo(path).absolutePath();
    // Checked before the switch, but it only matters for READONLY and CANTOPEN.
    const bool folderWritable = ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
    switch (code) {
    case 8:  // READONLY
    case 14: // CANTOPEN
        // An unwritable folder wins over either code; with a writable folder, 8 gives the
        // read-only text and 14 the cannot-open text.
        if (!folderWritable)
            return QStringLiteral("파일이 있는 폴더(%1)에 쓸 수 없어 저장할 수 없습니다.")
                .arg(QDir::toNativeSeparators(folder));
        return code == 8 ? QStringLiteral("읽기 전용 파일이라 저장할 수 없습니다.")
                         : QStringLiteral("파일을 열 수 없습니다.");
    case 10: return QStringLiteral("파일을 읽거나 쓰는 중 장치 오류가 났습니다.");  // IOERR
    case 11: return QStringLiteral("파일이 손상되었습니다.");                        // CORRUPT
    case 13: return QStringLiteral("디스크 공간이 부족하여 저장할 수 없습니다.");    // FULL
    case 26: return QStringLiteral("데이터베이스 파일이 아니거나 손상되었습니다."); // NOTADB
    // Empty means the fault is not the file's, and MapSqlError goes on to its generic cases.
    default: return {};
    }
}

// A constraint violation in Korean, by the engine's code or text.
QString integrityText(const QString &native, int sqliteCode, const QString &lower, const QString &source)
{
    // Duplicate is tested first, then Required, then the foreign-key case. The text tests need
    // lower to be lowercased already. Server callers pass sqliteCode 0 and SQLite callers pass an
    // empty native.
    if (native == QLatin1String("23505") || sqliteCode == 2067 || sqliteCode == 1555
        || lower.contains(QLatin1String("unique constraint")) || lower.contains(QLatin1String("duplicate key")))
        return DbText::Duplicate;
    if (native == QLatin1String("23502") || sqliteCode == 1299 || lower.contains(QLatin1String("not null")))
        return DbText::Required;
    // A message containing "update or delete on", or a statement such as "  delete from T" once
    // trimmed, gives InUse; an insert or update gives NoParent.
    if (native == QLatin1String("23503") || sqliteCode == 787 || lower.contains(QLatin1String("foreign key"))) {
        // The row refers to one that is gone, or others refer to the row.
        const bool referred = lower.contains(QLatin1String("update or delete on"))
                              || source.trimmed().startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive);
        return referred ? DbText::InUse : DbText::NoParent;
    }
    return DbText::Invalid;
}
} // namespace

DbError MapSqlError(const QSqlError &error, const QString &source, bool opening, const QString &catalogFile)
{
    DbError out;
    out.source = source;
    // Falls back from databaseText to text to driverText, keeping the first one that is not empty.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    const QString native = error.nativeErrorCode();
    // For example "duplicate key value (23505)", or the text alone when there is no native code.
    out.detail = native.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, native);

    const QString lower = text.toLower();
    bool isInt = false;
    // "23505" also parses as an int, so the five-character SQLState branch must run before the
    // isInt branch.
    const int code = native.toInt(&isInt);
    // Each return fills both fields of out and returns a copy, so source and detail are kept on
    // every path.
    const auto as = [&out](quint32 number, const QString &description) {
        out.number = number;
        out.description = description;
        return out;
    };
    const QString commandText = DbText::Command.arg(native.isEmpty() ? QStringLiteral("-") : native);

    // A login the server refuses is its own failure, not an unreachable server;
    // the box also carries the server's message, which names the login.
    if (lower.contains(QLatin1String("authentication failed")) || lower.contains(QLatin1String("pg_hba.conf"))
        || (lower.contains(QLatin1String("role \"")) && lower.contains(QLatin1String("does not exist"))))
        return as(DbErr::AuthFailed, DbText::LoginRefused + QStringLiteral("\r\n\r\n") + text);
    // SQLState classes of PostgreSQL (SQLite's codes have at most four digits).
    if (native.size() == 5) {
        if (native.startsWith(QLatin1String("23")))
            return as(DbErr::Integrity, integrityText(native, 0, lower, source));
        if (native.startsWith(QLatin1String("08")) || native.startsWith(QLatin1String("57P"))
            || native == QLatin1String("3D000"))
            return as(DbErr::Fail, commandText);
        if (native.startsWith(QLatin1String("28")))
            return as(DbErr::AuthFailed, DbText::LoginRefused + QStringLiteral("\r\n\r\n") + text);
        // A lock held past lock_timeout, a deadlock, a serialization failure.
        if (native == QLatin1String("55P03") || native == QLatin1String("40P01") || native == QLatin1String("40001"))
            return as(DbErr::Command, DbText::LockWait);
        if (native == QLatin1String("57014"))
            return as(DbErr::Command, DbText::ServerSlow);
        // Any other SQLState is a server failure (Fail) while opening, and a command failure
        // otherwise.
        return as(opening ? DbErr::Fail : DbErr::Command, commandText);
    }
    if (isInt) {
        // SQLite's primary result codes (the driver reports extended ones).
        const int primary = code & 0xff;
        // The driver gives extended codes, for example 2067 & 0xff = 19, so every constraint
        // subcode lands here.
        if (primary == 19)
            return as(DbErr::Integrity, integrityText(QString(), code, lower, source));
        if (primary == 5 || primary == 6) // BUSY, LOCKED: another connection's lock
            return as(DbErr::Command, DbText::LockWait);
        // File faults are named only when the caller passes the catalog's path.
        if (!catalogFile.isEmpty()) {
            if (const QString problem = catalogFileProblem(primary, catalogFile); !problem.isEmpty())
                return as(DbErr::CatalogFile, CatalogFileText(catalogFile, problem));
        }
        // Without a path, these file-type codes still mean the catalog is unusable: Fail.
        if (primary == 10 || primary == 11 || primary == 14 || primary == 26)
            return as(DbErr::Fail, commandText);
    }
    if (opening || error.type() == QSqlError::ConnectionError)
        return as(DbErr::Fail, commandText);
    // Text-only fallback for a constraint failure that came without a code.
    if (lower.contains(QLatin1String("constraint")) && lower.contains(QLatin1String("failed")))
        return as(DbErr::Integrity, integrityText(QString(), 0, lower, source));
    return as(DbErr::Command, commandText);
}

void DbSetPendingError(const DbError &error)
{
    pendingError() = error;
}

DbError DbPendingError()
{
    return pendingError();
}

QString CatalogFileText(const QString &path, const QString &problem)
{
    return QStringLiteral("데이터 파일을 사용할 수 없습니다 : ") + problem + QStringLiteral("\r\n\r\n")
           + QStringLiteral("파일 : ") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n")
           + QStringLiteral("관리자에게 문의하여 주십시오.");
}

// None, ObjectNotSet and Disconnected return the default box, which has shown false. Every other
// number sets shown.
DbErrorBox DbErrorBoxFor(const DbError &error)
{
    DbErrorBox box;
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    switch (error.number) {
    case DbErr::None:
    case DbErr::ObjectNotSet:
    case DbErr::Disconnected:
        return box;
    case DbErr::Fail:
        box.text = QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!") + crlf2
                   + QStringLiteral("★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다.");
        break;
    case DbErr::Integrity:
        box.text = QStringLiteral("☞ : ") + error.description + crlf2
                   + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류");
        break;
    case DbErr::Command:
    case DbErr::Raised:
        box.text = QStringLiteral("경고 :") + crlf2 + error.description;
        box.exclamation = true;
        break;
    case DbErr::CatalogFile:
    case DbErr::SchemaNewer:
        box.text = error.description;
        break;
    case DbErr::OutOfRange:
        box.text = QStringLiteral("경고 :") + crlf2 + error.description;
        box.exclamation = true;
        break;
    default:
        box.text = QStringLiteral("☞ : ") + error.description;
        break;
    }
    box.shown = true;
    return box;
}

void DbShowError()
{
    // Copies the pending error before clearing it; the overload below clears it again before it
    // builds the box.
    const DbError error = pendingError();
    pendingError() = DbError{};
    DbShowError(error);
}

void DbShowError(const DbError &error)
{
    pendingError() = DbError{};
    DbErrorBox box = DbErrorBoxFor(error);
    if (box.shown) {
        // A nested call from within DbCloseAll still reaches the hook, but with shown false.
        if (g_inShowError) {
            box.shown = false;
        } else {
            g_inShowError = true;
            // Every shown failure ends the connections unless connectionOutlives keeps them, as it
            // does for a statement cancelled at its time-out.
            if (!DbInternal::connectionOutlives(error))
                DbCloseAll();
            g_inShowError = false;
        }
    }
    // Without the hook no box is shown, but the connections have already been closed above.
    if (!uiHooks().reportError)
        return;
    bool &up = DbInternal::errorBoxUp();
    const bool outer = !up;
    // The outer call with a shown box sets up to true. A nested call sees up already true, so
    // outer is false and it leaves resetting to the outer call.
    up = up || box.shown;
    uiHooks().reportError(box);
    if (outer)
        up = false;
}

// Replaces every hook at once; a member left empty is skipped by its caller here.
void SetDbUiHooks(DbUiHooks hooks)
{
    uiHooks() = std::move(hooks);
}

void DbBusyPointer(bool busy)
{
    if (uiHooks().busyPointer)
        uiHooks().busyPointer(busy);
}

void DbPumpEvents()
{
    if (uiHooks().pumpEvents)
        uiHooks().pumpEvents();
}

namespace {
// An unset hook is an empty std::function, and calling it without a check throws
// std::bad_function_call.
std::function<void(bool)> &preparingHook()
{
    static std::function<void(bool)> hook;
    return hook;
}
} // namespace

void SetDbPreparingHook(std::function<void(bool preparing)> hook)
{
    preparingHook() = std::move(hook);
}

const std::function<void(bool preparing)> &DbPreparingHook()
{
    return preparingHook();
}
