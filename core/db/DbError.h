#pragma once

// The database layer's failures: the error routine's numbers, the Korean
// descriptions, the mapping of the drivers' failures and the boxes.

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

class QSqlError;

// Failure numbers of the error routine's table.
namespace DbErr {
constexpr quint32 None = 0;
constexpr quint32 ObjectNotSet = 91;            // use of a released object
constexpr quint32 Disconnected = 0x80010108;    // object disconnected from its clients
constexpr quint32 Fail = 0x80004005;            // server unreachable, catalog unusable
constexpr quint32 Integrity = 0x80040E2F;       // constraint violation
constexpr quint32 Command = 0x80040E14;         // statement or procedure error
constexpr quint32 Raised = 50000;               // a procedure's own message
constexpr quint32 AuthFailed = 0x80040E4D;      // login refused by the server
constexpr quint32 Truncated = 0x80040E57;       // value longer than its parameter
constexpr quint32 CantConvert = 0x80040E07;     // value of the wrong type
constexpr quint32 ItemNotFound = 0x800A0CC1;    // unknown field or parameter
constexpr quint32 CatalogFile = 0x80030002;     // an embedded catalog's file is unusable
constexpr quint32 SchemaNewer = 0x80040E21;     // catalog made by a newer program
constexpr quint32 OutOfRange = 0x80040E7D;      // a number its column cannot hold
constexpr quint32 FileAccess = 75;              // a local file cannot be read, written or run
} // namespace DbErr

struct DbError {
    DbError() = default;
    DbError(quint32 number_, QString description_, QString source_ = {}, QString detail_ = {})
        : number(number_)
        , description(std::move(description_))
        , source(std::move(source_))
        , detail(std::move(detail_))
    {
    }

    quint32 number = DbErr::None;
    QString description; // shown in the box: Korean, never the engine's text
    QString source; // procedure or statement that failed; never shown
    QString detail; // the engine's own text and code; never shown

    bool pending() const { return number != DbErr::None; }
};

class DbException : public std::exception {
public:
    explicit DbException(DbError error);
    DbException(quint32 number, const QString &description, const QString &source = {});
    const DbError &error() const { return m_error; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    DbError m_error;
    QByteArray m_what;
};

// Thrown by a procedure to report its own message (number 50000).
[[noreturn]] void RaiseError(const QString &message);

// Maps a driver failure to the error routine's numbers and a Korean
// description; the driver's text goes to detail. A failure of the embedded
// catalog's file (catalogFile: its path) names the file and what is wrong.
DbError MapSqlError(const QSqlError &error, const QString &source, bool opening, const QString &catalogFile = {});

// The description of an embedded catalog's unusable file: what is wrong
// (problem) and the file.
QString CatalogFileText(const QString &path, const QString &problem);

// Descriptions of the engines' failures, as the boxes show them.
namespace DbText {
inline const QString Duplicate = QStringLiteral("이미 등록된 자료와 같은 값이 있어 저장할 수 없습니다.");
inline const QString NoParent
    = QStringLiteral("연결된 자료가 없어 저장할 수 없습니다. 다른 사용자가 먼저 삭제하였을 수 있습니다.");
inline const QString InUse = QStringLiteral("다른 자료가 사용하고 있어 삭제하거나 변경할 수 없습니다.");
inline const QString Required = QStringLiteral("필수 항목이 비어 있어 저장할 수 없습니다.");
inline const QString Invalid = QStringLiteral("허용되지 않는 값이 있어 저장할 수 없습니다.");
inline const QString LockWait
    = QStringLiteral("다른 사용자가 사용 중인 자료라 작업을 중단하였습니다. 잠시 후 다시 시도하여 주십시오.");
inline const QString ServerSlow
    = QStringLiteral("서버의 응답이 늦어 작업을 중단하였습니다. 잠시 후 다시 시도하여 주십시오.");
inline const QString LoginRefused
    = QStringLiteral("데이터베이스 서버가 로그인을 거부하였습니다. 접속 사용자와 비밀번호를 확인하여 주십시오.");
// %1: the engine's failure code.
inline const QString Command = QStringLiteral("데이터베이스 명령을 실행할 수 없습니다. (오류 코드 %1)");
// %1: the field's name.
inline const QString NoField = QStringLiteral("조회한 자료에 %1 항목이 없습니다.");
} // namespace DbText

// The failure that the calling routine is handling.
void DbSetPendingError(const DbError &error);
DbError DbPendingError();

// Reports the pending failure (see the error table) and clears it.
void DbShowError();
void DbShowError(const DbError &error);

// The box text and icon for a failure; empty text for the silent numbers.
struct DbErrorBox {
    bool shown = false;
    QString text;
    bool exclamation = false;
};
DbErrorBox DbErrorBoxFor(const DbError &error);
inline const QString kDbErrorTitle = QStringLiteral("DODAreru - 오류!!!");

// What the user interface does for the database layer, which includes no UI
// code. The UI services install it at start; without it nothing is shown.
struct DbUiHooks {
    std::function<void(bool busy)> busyPointer; // hourglass while connecting
    std::function<void()> pumpEvents;            // repaint during long work
    // Ends the busy state (pointer, busy flag) and shows box when box.shown.
    std::function<void(const DbErrorBox &box)> reportError;
};
void SetDbUiHooks(DbUiHooks hooks);
// Through the installed hooks; no-ops without them.
void DbBusyPointer(bool busy);
void DbPumpEvents();

// Told (true) before and (false) after the work that readies a catalog at its
// first connection and may take seconds (its planner statistics gathered), so
// that the window waiting for it can say so. Without a hook nothing is told.
void SetDbPreparingHook(std::function<void(bool preparing)> hook);
const std::function<void(bool preparing)> &DbPreparingHook();
