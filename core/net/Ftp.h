#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

// The file server's account as the Setup row keeps it. The port is the stored
// text; a port outside 1..65535 or no number fails the connect.
struct FtpSettings {
    QString host;
    QString port;
    QString user;
    QString password; // never logged, never part of an error text
    bool passive = true;
};

// The cached settings of the Setup row (GetFtpHost and the other getters).
FtpSettings FtpSettingsFromSetup();

// Why an FTP operation failed: a number for the error routine and a text
// that names the server but never the password.
struct FtpFailure {
    FtpFailure() = default;
    FtpFailure(quint32 number_, QString description_, QString detail_ = {})
        : number(number_), description(std::move(description_)), detail(std::move(detail_))
    {
    }

    quint32 number = 0;
    QString description; // Korean, for the box
    QString detail;      // the library's own text; never shown
};

// Error numbers of the FTP layer, in the range the error routine shows as
// "☞ : " and the description.
namespace FtpErr {
constexpr quint32 Base = 0x80042000;      // plus the library's own code
constexpr quint32 RemoteMissing = 0x80042013; // remote file missing or a wrong path
constexpr quint32 BadSettings = 0x80042F01; // host or port that cannot be used
constexpr quint32 BadName = 0x80042F02;     // a file or folder name that could leave its folder
constexpr quint32 LocalFile = 0x80042F03;   // the local file cannot be read or written
} // namespace FtpErr

// True for a name that stays inside its folder: not empty, not "." or "..",
// no "/" or "\\", no control characters (a CR LF would end an FTP command).
bool FtpSafeName(const QString &name);
// A server path ("a/b/c.txt", "/" or "\\" separated) split into safe names;
// empty when any part is unsafe. Empty parts (a leading "/") are skipped.
QStringList FtpPathParts(const QString &path);

// One FTP connection over libcurl, owned by the window that uses it (what the
// windows call "the control"). The connection stays open between operations
// until Close (or destruction), so later operations reuse the login.
class FtpClient {
public:
    // Connection states as the windows test them.
    enum : int { NotConnected = 0, Idle = 2 };

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // Connects and logs in, then checks the login with PWD and a listing of
    // the root folder. False with failure() set when any step fails.
    bool Open(const FtpSettings &settings);
    // Sends QUIT and drops the connection; harmless when not connected.
    void Close();

    int State() const { return m_state; }
    const FtpFailure &failure() const { return m_failure; }
    // Names of the root listing of the last successful Open.
    const QString &rootListing() const { return m_listing; }

    // Time limits of one operation (connect and whole transfer), in seconds.
    void SetTimeouts(int connectSeconds, int operationSeconds);

    // The server folder the connection is in, as its names from the root
    // (empty at the root). Operations below work relative to it.
    const QStringList &CurrentFolder() const { return m_folder; }
    void SetCurrentFolder(const QStringList &folder) { m_folder = folder; }

    // Called while a file moves with the bytes done and the file's size
    // (0 when unknown).
    using Progress = std::function<void(qint64 done, qint64 total)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }

    // Names in a folder below the current one (empty: the current folder).
    bool List(const QStringList &folder, QStringList &names);
    // Creates one folder below the current one.
    bool MakeFolder(const QStringList &folder);
    // Sends a local file into the current folder under name.
    bool Upload(const QString &localPath, const QString &name);
    // Receives folder/name (below the current folder) into localPath. The
    // local file is replaced only once the whole file has arrived.
    bool Download(const QStringList &folder, const QString &name, const QString &localPath);
    // Removes folder/name below the current folder.
    bool Delete(const QStringList &folder, const QString &name);

private:
    bool perform(const QStringList &path, bool folder, const std::function<void(void *curl)> &setup,
                 const QString &what);
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    int m_state = NotConnected;
    FtpFailure m_failure;
    QString m_listing;
    QStringList m_folder;
    Progress m_progress;
    QString m_base; // "ftp://host:port"
    int m_connectTimeout = 15;
    int m_operationTimeout = 60;
};

// The windows' connect: reads the settings from the Setup cache. A blank host,
// port, user or password gives false silently (the caller reports it); a
// failed connect or login goes to DbShowError and gives false.
bool FtpConnect(FtpClient &ftp);
// The same with settings not (yet) saved, such as those typed in the settings.
bool FtpConnect(FtpClient &ftp, const FtpSettings &settings);
// Closes the connection; harmless when not connected.
void FtpDisconnect(FtpClient &ftp);

// The routines below report a failure through DbShowError (never naming the
// password) and need a connected client (State() Idle); otherwise they
// return false at once.

// Enters parent/folder from the root, creating either when missing (an
// empty parent: folder right below the root). True once inside.
bool FtpEnterFolder(FtpClient &ftp, const QString &folder, const QString &parent);
// True when the current folder holds a file of exactly that name.
bool FtpFileExists(FtpClient &ftp, const QString &name, bool &exists);
// Sends the local file into the current folder under its base name.
bool FtpUploadFile(FtpClient &ftp, const QString &localPath, const QString &remoteName);
// Receives the server path ("/"-separated from the root) into localPath.
// A file missing on the server is no box: *missing tells the caller.
// localPath is emptied on any failure.
bool FtpDownloadFile(FtpClient &ftp, const QString &remotePath, QString &localPath, bool *missing = nullptr);
// Removes folder/name when the folder's listing holds exactly that name;
// nothing is reported when it does not. True when the file is gone.
bool FtpDeleteFile(FtpClient &ftp, const QString &folder, const QString &name);
