#pragma once

#include <QString>

#include <memory>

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
    quint32 number = 0;
    QString description;
};

// Error numbers of the FTP layer, in the range the error routine shows as
// "☞ : " and the description.
namespace FtpErr {
constexpr quint32 Base = 0x80042000;      // plus the library's own code
constexpr quint32 BadSettings = 0x80042F01; // host or port that cannot be used
constexpr quint32 MissingFile = Base + 78;   // the server has no such file
} // namespace FtpErr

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

    // Receives the file at remotePath (folders from the login folder, joined
    // by "/") into localPath, replacing it only once the whole file came.
    // False with failure() set otherwise; a ".." part is refused.
    bool Receive(const QString &remotePath, const QString &localPath);

    // Time limits of one operation (connect and whole transfer), in seconds.
    void SetTimeouts(int connectSeconds, int operationSeconds);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    int m_state = NotConnected;
    FtpFailure m_failure;
    QString m_listing;
    int m_connectTimeout = 15;
    int m_operationTimeout = 60;
};

// The windows' connect: reads the settings from the Setup cache. A blank host,
// port, user or password gives false silently (the caller reports it); a
// failed connect or login goes to DbShowError and gives false.
bool FtpConnect(FtpClient &ftp);
// Closes the connection; harmless when not connected.
void FtpDisconnect(FtpClient &ftp);

enum class FtpDownload { Received, Missing, Failed };
// Receives one file on a connected client. A file missing on the server gives
// Missing without a box (the caller tells the user); any other failure goes
// to DbShowError. After a failure the connection is closed.
FtpDownload FtpDownloadFile(FtpClient &ftp, const QString &remotePath, const QString &localPath);
