/*
 * Wraps libcurl's easy interface as one FTP connection that stays logged in between operations,
 * plus the routines the windows call on top of it. FtpClient::Open validates the settings, builds
 * one easy handle, and checks the login with a root listing. Every operation after that goes
 * through perform, which points the handle at a URL, lets the caller add its options, runs the
 * transfer and then resets those options. Paths are name lists taken from the root, with m_folder
 * in front of them. The free routines check names before sending any command and show failures
 * through DbShowError.
 */
#include "Ftp.h"

#include "CurlLibrary.h"
#include "Db.h"
#include "Setup.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <cerrno>
#include <csignal>
#include <mutex>

namespace {
// libcurl, loaded on first use; null when it cannot be.
const CurlApi *initCurlOnce()
{
    // The once_flag makes the SIGPIPE change happen a single time, however many clients open
    // connections.
    static std::once_flag once;
    std::call_once(once, [] {
        // With CURLOPT_NOSIGNAL libcurl leaves SIGPIPE to the program: a
        // server that drops a connection must fail the operation, not end
        // the program.
        std::signal(SIGPIPE, SIG_IGN);
    });
    // Curl() can return null here even after the signal setup has run; Open checks for that.
    return Curl();
}

// libcurl write callback that appends each chunk to a QByteArray. Returning the full byte count
// tells libcurl that everything was taken; a smaller count would abort the transfer.
size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// Write callback for downloads. If the write fails it returns 0, which libcurl treats as a write
// error, so the transfer stops and Download cancels the save.
size_t writeFile(char *data, size_t size, size_t count, void *target)
{
    const qint64 n = static_cast<QSaveFile *>(target)->write(data, qint64(size * count));
    return n < 0 ? 0 : size_t(n);
}

// Read callback for uploads. It returns 0 at end of file, which ends the upload, and
// CURL_READFUNC_ABORT on a read error.
size_t readFile(char *data, size_t size, size_t count, void *source)
{
    const qint64 n = static_cast<QFile *>(source)->read(data, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// libcurl calls this only when CURLOPT_NOPROGRESS is 0. It returns 0 so the transfer continues;
// any nonzero value would abort it.
int reportProgress(void *target, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
{
    const auto *progress = static_cast<const FtpClient::Progress *>(target);
    // The std::function may be empty, and calling an empty one would throw.
    if (*progress) {
        // Upload figures win whenever there is any upload activity. Otherwise download figures are
        // used, and their total is 0 when the server did not give a size.
        if (upTotal > 0 || upNow > 0)
            (*progress)(qint64(upNow), qint64(upTotal));
        else
            (*progress)(qint64(downNow), qint64(downTotal));
    }
    return 0;
}

// One path of names as the URL carries it: each name percent-encoded.
QByteArray encodedPath(const QStringList &parts)
{
    // Example: {"a b", "c"} gives "/a%20b/c". An empty list gives an empty array, and perform then
    // adds the root's "/".
    QByteArray out;
    for (const QString &p : parts)
        out += '/' + QUrl::toPercentEncoding(p);
    return out;
}

// Text for a raw FTP command (MKD, DELE): names joined by "/" with no leading slash and no
// encoding, so the path is read from the login folder. Example: {"REPORT", "x"} gives "REPORT/x".
QByteArray commandPath(const QStringList &parts)
{
    return parts.join(QLatin1Char('/')).toUtf8();
}

// The root folder's address; host and port are checked so that no typed text
// can turn into another scheme, path or login.
bool rootUrl(const FtpSettings &s, QUrl &url, FtpFailure &failure)
{
    bool ok = false;
    // Port text such as "2-1" or "" makes toInt fail, so ok stays false.
    const int port = s.port.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        failure = {FtpErr::BadSettings, QStringLiteral("FTP 포트가 올바르지 않습니다 : ") + s.port.trimmed()};
        return false;
    }
    // The URL is built piece by piece rather than parsed from typed text, so a "@" or "/" in the
    // host cannot become a login or a path.
    url = QUrl();
    url.setScheme(QStringLiteral("ftp"));
    // In StrictMode a host with characters a host cannot hold leaves the URL invalid, and the
    // check below catches that.
    url.setHost(s.host.trimmed(), QUrl::StrictMode);
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    if (!url.isValid() || url.host().isEmpty()) {
        failure = {FtpErr::BadSettings, QStringLiteral("FTP 주소가 올바르지 않습니다 : ") + s.host.trimmed()};
        return false;
    }
    return true;
}
} // namespace

// Owns the easy handle together with its error buffer. Because the Handle lives on the heap, the
// buffer address given to CURLOPT_ERRORBUFFER stays the same when the unique_ptr moves into
// m_handle.
struct FtpClient::Handle {
    CURL *curl = nullptr;
    // libcurl writes its message for a failed transfer here; perform clears the first byte before
    // each transfer.
    char error[CURL_ERROR_SIZE] = {};
    ~Handle()
    {
        if (curl)
            Curl()->easy_cleanup(curl); // sends QUIT on a cached connection
    }
};

bool FtpSafeName(const QString &name)
{
    // "." and ".." are refused so a name cannot point at the folder itself or its parent.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

QStringList FtpPathParts(const QString &path)
{
    QStringList parts;
    // Backslashes count as separators too, so "a\b" splits into two names and does not pass as
    // one.
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString &p : normal.split(QLatin1Char('/'))) {
        // Repeated or edge slashes give empty pieces; skipping them makes "/REPORT/d/" the same as
        // "REPORT/d".
        if (p.isEmpty())
            continue;
        // One bad piece empties the whole result, so callers that get an empty list send nothing.
        if (!FtpSafeName(p))
            return {};
        parts << p;
    }
    return parts;
}

// Passive mode is on only when the stored flag is exactly "1".
FtpSettings FtpSettingsFromSetup()
{
    return FtpSettings{GetFtpHost(), GetFtpPortText(), GetFtpUser(), GetFtpPassword(),
                       GetFtpPassive() == QLatin1String("1")};
}

FtpClient::FtpClient() = default;

FtpClient::~FtpClient()
{
    Close();
}

void FtpClient::SetTimeouts(int connectSeconds, int operationSeconds)
{
    m_connectTimeout = connectSeconds;
    m_operationTimeout = operationSeconds;
}

// The handle cleanup sends QUIT when a connection is open. m_failure is left as it was, so a
// caller can still read the last failure after closing.
void FtpClient::Close()
{
    m_handle.reset();
    m_state = NotConnected;
    m_folder.clear();
}

bool FtpClient::Open(const FtpSettings &settings)
{
    // Reopening drops any earlier connection, and with it the current folder, so the login check
    // below lists the root.
    Close();
    m_failure = {};
    m_listing.clear();
    QUrl url;
    if (!rootUrl(settings, url, m_failure))
        return false;

    // Only the first successful call sets up libcurl; when loading fails, api is null and the
    // failure detail carries the loader's reason.
    const CurlApi *api = initCurlOnce();
    auto handle = std::make_unique<Handle>();
    handle->curl = api ? api->easy_init() : nullptr;
    if (!handle->curl) {
        m_failure = {FtpErr::Base + CURLE_FAILED_INIT, QStringLiteral("FTP 연결을 준비할 수 없습니다."),
                     api ? QString() : CurlLoadError()};
        if (!api)
            m_failure.description += QStringLiteral(" (통신 라이브러리를 읽을 수 없습니다.)");
        return false;
    }
    CURL *c = handle->curl;
    // These arrays die when Open returns. libcurl copies string options when they are set, so the
    // login stays valid for later transfers.
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    // Limits the handle to plain FTP, so a redirect or a crafted URL cannot switch protocols.
    CurlSetopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    CurlSetopt(c, CURLOPT_USERNAME, user.constData());
    CurlSetopt(c, CURLOPT_PASSWORD, password.constData());
    CurlSetopt(c, CURLOPT_NOSIGNAL, 1L);
    CurlSetopt(c, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    CurlSetopt(c, CURLOPT_TIMEOUT, long(m_operationTimeout));
    CurlSetopt(c, CURLOPT_ERRORBUFFER, handle->error);

    // "-" makes libcurl use active mode, sending PORT or EPRT with the address of the control
    // connection.
    if (!settings.passive)
        CurlSetopt(c, CURLOPT_FTPPORT, "-");
    // No CWD: every command names its path from the login folder, so the
    // folder commands below never depend on where an earlier one ended.
    CurlSetopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    // The host comes from the checked URL in encoded form; perform appends encoded paths to this
    // base.
    m_base = QStringLiteral("ftp://") + url.host(QUrl::FullyEncoded) + QLatin1Char(':') + QString::number(url.port());
    m_handle = std::move(handle);
    // State must be Idle before List, because perform refuses to run otherwise.
    m_state = Idle;
    // The login is checked with a listing of the root.
    QStringList names;
    if (!List({}, names)) {
        // Close would reset state, so the listing's failure is copied first and put back
        // afterwards; it is what the caller reports.
        const FtpFailure failure = m_failure;
        Close();
        m_failure = failure;
        return false;
    }
    m_listing = names.join(QLatin1Char('\n'));
    return true;
}

// The single runner for every transfer. path gives the URL, folder adds a trailing "/" so libcurl
// treats the path as a directory, setup adds the options for this operation, and what starts the
// failure text.
bool FtpClient::perform(const QStringList &path, bool folder, const std::function<void(void *)> &setup,
                        const QString &what)
{
    m_failure = {};
    // State is Idle + 1 while a transfer runs, so a call from inside a callback fails here instead
    // of reusing the busy handle.
    if (!m_handle || m_state != Idle) {
        m_failure = {FtpErr::Base + CURLE_FAILED_INIT, QStringLiteral("FTP 서버에 연결되어 있지 않습니다.")};
        return false;
    }
    CURL *c = m_handle->curl;
    QByteArray address = m_base.toUtf8() + encodedPath(path);
    if (folder || path.isEmpty())
        address += '/';
    m_handle->error[0] = 0;
    CurlSetopt(c, CURLOPT_URL, address.constData());
    CurlSetopt(c, CURLOPT_XFERINFOFUNCTION, &reportProgress);
    // The pointer refers to the member itself, so a progress function set later is still seen on
    // the next transfer.
    CurlSetopt(c, CURLOPT_XFERINFODATA, &m_progress);
    CurlSetopt(c, CURLOPT_NOPROGRESS, m_progress ? 0L : 1L);
    // The lambdas passed as setup capture locals of the calling routine, and those locals outlive
    // this call.
    setup(c);
    m_state = Idle + 1; // busy while the operation runs
    const CURLcode rc = Curl()->easy_perform(c);
    m_state = Idle;
    // Per-operation options go back to their defaults for the next one.
    CurlSetopt(c, CURLOPT_UPLOAD, 0L);
    CurlSetopt(c, CURLOPT_NOBODY, 0L);
    CurlSetopt(c, CURLOPT_DIRLISTONLY, 0L);
    CurlSetopt(c, CURLOPT_QUOTE, nullptr);
    CurlSetopt(c, CURLOPT_WRITEFUNCTION, nullptr);
    CurlSetopt(c, CURLOPT_WRITEDATA, nullptr);
    CurlSetopt(c, CURLOPT_READFUNCTION, nullptr);
    CurlSetopt(c, CURLOPT_READDATA, nullptr);
    CurlSetopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    CurlSetopt(c, CURLOPT_NOPROGRESS, 1L);
    if (rc == CURLE_OK)
        return true;
    // These codes count as a missing remote file or folder. FtpDownloadFile uses that number to
    // stay silent and set *missing.
    const bool missing = rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_FTP_COULDNT_RETR_FILE
                         || rc == CURLE_REMOTE_ACCESS_DENIED;
    long osError = 0;
    Curl()->easy_getinfo(c, CURLINFO_OS_ERRNO, &osError);
    // Prefers the handle's own message and falls back to the generic text for the code. It goes
    // only into detail, never into the box text.
    const QString detail = m_handle->error[0] ? QString::fromUtf8(m_handle->error)
                                              : QString::fromUtf8(Curl()->easy_strerror(rc));
    // Example: a timeout while listing gives "FTP 서버 연결 실패 (h:21) : " followed by the Korean
    // cause, with number Base + 28.
    m_failure = {missing ? FtpErr::RemoteMissing : FtpErr::Base + quint32(rc),
                 what + QStringLiteral(" (") + QUrl(m_base).host() + QLatin1Char(':')
                     + QString::number(QUrl(m_base).port()) + QStringLiteral(") : ")
                     + CurlFailureCause(int(rc), int(osError), QStringLiteral("FTP")),
                 detail};
    // A connection that failed at the transport level is not reused.
    if (rc == CURLE_COULDNT_CONNECT || rc == CURLE_OPERATION_TIMEDOUT || rc == CURLE_LOGIN_DENIED
        || rc == CURLE_RECV_ERROR || rc == CURLE_SEND_ERROR) {
        const FtpFailure failure = m_failure;
        // Dropping the handle closes the socket. State becomes NotConnected, so the free routines
        // refuse further calls until the next connect.
        m_handle.reset();
        m_state = NotConnected;
        m_failure = failure;
    }
    return false;
}

bool FtpClient::List(const QStringList &folder, QStringList &names)
{
    QByteArray listing;
    // DIRLISTONLY makes libcurl send NLST, which returns bare names one per line.
    const bool ok = perform(m_folder + folder, true, [&listing](void *c) {
        CurlSetopt(c, CURLOPT_DIRLISTONLY, 1L);
        CurlSetopt(c, CURLOPT_WRITEFUNCTION, &collect);
        CurlSetopt(c, CURLOPT_WRITEDATA, &listing);
    }, QStringLiteral("FTP 서버 연결 실패"));
    // names is cleared on failure too, so a caller never sees the previous list.
    names.clear();
    if (!ok)
        return false;
    // trimmed() removes the "\r" of CRLF line ends. Example: "REPORT/a.txt\r" becomes "a.txt".
    for (const QByteArray &line : listing.split('\n')) {
        QString name = QString::fromUtf8(line.trimmed());
        // Some servers list names with their folder in front.
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        if (!name.isEmpty())
            names << name;
    }
    return true;
}

bool FtpClient::MakeFolder(const QStringList &folder)
{
    // The current folder is part of the command because no CWD is ever sent.
    const QByteArray command = "MKD " + commandPath(m_folder + folder);
    curl_slist *quote = Curl()->slist_append(nullptr, command.constData());
    // The path is empty so the URL is the root. NOBODY sends only the quoted command, with no
    // listing or transfer.
    const bool ok = perform({}, true, [quote](void *c) {
        CurlSetopt(c, CURLOPT_QUOTE, quote);
        CurlSetopt(c, CURLOPT_NOBODY, 1L);
    }, QStringLiteral("FTP 폴더 생성 실패"));
    // Freeing after perform is safe because perform has already cleared CURLOPT_QUOTE.
    Curl()->slist_free_all(quote);
    return ok;
}

bool FtpClient::Upload(const QString &localPath, const QString &name)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_failure = {FtpErr::LocalFile, QStringLiteral("파일을 읽을 수 없습니다 : ") + localPath};
        return false;
    }
    // The size lets libcurl give upTotal to the progress callback.
    const qint64 size = file.size();
    return perform(m_folder + QStringList{name}, false, [&file, size](void *c) {
        CurlSetopt(c, CURLOPT_UPLOAD, 1L);
        CurlSetopt(c, CURLOPT_READFUNCTION, &readFile);
        CurlSetopt(c, CURLOPT_READDATA, &file);
        CurlSetopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    }, QStringLiteral("FTP 파일 전송 실패"));
}

bool FtpClient::Download(const QStringList &folder, const QString &name, const QString &localPath)
{
    // QSaveFile writes to a temporary file, so a failed or partial download never replaces what
    // was at localPath.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        m_failure = {FtpErr::LocalFile, QStringLiteral("파일을 저장할 수 없습니다 : ") + localPath};
        return false;
    }
    const bool ok = perform(m_folder + folder + QStringList{name}, false, [&file](void *c) {
        CurlSetopt(c, CURLOPT_WRITEFUNCTION, &writeFile);
        CurlSetopt(c, CURLOPT_WRITEDATA, &file);
    }, QStringLiteral("FTP 파일 다운로드 실패"));
    if (!ok) {
        // Discards the temporary file; the test for a missing file checks that nothing is left at
        // localPath.
        file.cancelWriting();
        return false;
    }
    // Commit can still fail (disk full, rename refused); that is reported as a local file failure.
    if (!file.commit()) {
        m_failure = {FtpErr::LocalFile, QStringLiteral("파일을 저장할 수 없습니다 : ") + localPath};
        return false;
    }
    return true;
}

bool FtpClient::Delete(const QStringList &folder, const QString &name)
{
    // The path is taken from the login folder, like MKD; the name is expected to have passed
    // FtpSafeName in FtpDeleteFile.
    const QByteArray command = "DELE " + commandPath(m_folder + folder + QStringList{name});
    curl_slist *quote = Curl()->slist_append(nullptr, command.constData());
    const bool ok = perform({}, true, [quote](void *c) {
        CurlSetopt(c, CURLOPT_QUOTE, quote);
        CurlSetopt(c, CURLOPT_NOBODY, 1L);
    }, QStringLiteral("FTP 파일 삭제 실패"));
    Curl()->slist_free_all(quote);
    return ok;
}

namespace {
// Always returns false, so callers can write "return report(...)".
bool report(FtpClient &ftp, const char *routine)
{
    DbShowError(
        DbError{ftp.failure().number, ftp.failure().description, QString::fromLatin1(routine), ftp.failure().detail});
    return false;
}

bool badName(const QString &name, const char *routine)
{
    DbShowError(DbError{FtpErr::BadName, QStringLiteral("사용할 수 없는 파일 이름입니다 : ") + name,
                        QString::fromLatin1(routine)});
    return false;
}
} // namespace

bool FtpConnect(FtpClient &ftp)
{
    return FtpConnect(ftp, FtpSettingsFromSetup());
}

bool FtpConnect(FtpClient &ftp, const FtpSettings &s)
{
    // A blank field stops the connect before Open and shows no box; FtpConnect's callers report it
    // themselves.
    for (const QString *value : {&s.host, &s.port, &s.user, &s.password})
        if (value->trimmed().isEmpty())
            return false;
    if (ftp.Open(s))
        return true;
    return report(ftp, "FtpConnect");
}

void FtpDisconnect(FtpClient &ftp)
{
    ftp.Close();
}

bool FtpEnterFolder(FtpClient &ftp, const QString &folder, const QString &parent)
{
    // Any state other than Idle returns false at once, with no box.
    if (ftp.State() != FtpClient::Idle)
        return false;
    QStringList target;
    // The parent is walked before the folder. Both names are checked before any command is sent,
    // and an empty one is skipped.
    for (const QString &name : {parent, folder}) {
        if (name.isEmpty())
            continue;
        if (!FtpSafeName(name))
            return badName(name, "FtpEnterFolder");
        target << name;
    }
    // Clears any folder left from an earlier call, so the walk starts at the root.
    ftp.SetCurrentFolder({});
    QStringList walked;
    for (const QString &name : target) {
        // Each step lists the level reached so far. Example: parent "REPORT" and folder "x" list
        // the root, then list {"REPORT"}, and send "MKD REPORT/x" if x is absent.
        ftp.SetCurrentFolder(walked);
        QStringList names;
        if (!ftp.List({}, names))
            return report(ftp, "FtpEnterFolder");
        // The match is exact and case-sensitive, so a folder that differs only in case is created
        // as a new one.
        if (!names.contains(name) && !ftp.MakeFolder({name}))
            return report(ftp, "FtpEnterFolder");
        walked << name;
    }
    // If the walk fails it stops early, and the current folder stays at the last level reached.
    ftp.SetCurrentFolder(walked);
    return true;
}

bool FtpFileExists(FtpClient &ftp, const QString &name, bool &exists)
{
    exists = false;
    if (ftp.State() != FtpClient::Idle)
        return false;
    QStringList names;
    if (!ftp.List({}, names))
        return report(ftp, "FtpFileExists");
    // Finds folders as well as files, since NLST lists both.
    exists = names.contains(name); // exact, case-sensitive
    return true;
}

bool FtpUploadFile(FtpClient &ftp, const QString &localPath, const QString &remoteName)
{
    if (ftp.State() != FtpClient::Idle)
        return false;
    if (!FtpSafeName(remoteName))
        return badName(remoteName, "FtpUploadFile");
    return ftp.Upload(localPath, remoteName) || report(ftp, "FtpUploadFile");
}

bool FtpDownloadFile(FtpClient &ftp, const QString &remotePath, QString &localPath, bool *missing)
{
    if (missing)
        *missing = false;
    if (ftp.State() != FtpClient::Idle)
        return false;
    // Example: "/REPORT/a.txt" gives {"REPORT", "a.txt"}. An empty path or any unsafe piece gives
    // an empty list and a bad name box.
    QStringList parts = FtpPathParts(remotePath);
    if (parts.isEmpty()) {
        localPath.clear();
        return badName(remotePath, "FtpDownloadFile");
    }
    const QString name = parts.takeLast();
    // The path is read from the root, and the current folder stays at the root after this call.
    ftp.SetCurrentFolder({});
    if (ftp.Download(parts, name, localPath))
        return true;
    localPath.clear();
    if (ftp.failure().number == FtpErr::RemoteMissing) {
        if (missing)
            *missing = true;
        return false;
    }
    return report(ftp, "FtpDownloadFile");
}

bool FtpDeleteFile(FtpClient &ftp, const QString &folder, const QString &name)
{
    if (ftp.State() != FtpClient::Idle)
        return false;
    if (!FtpSafeName(name))
        return badName(name, "FtpDeleteFile");
    const QStringList parts = FtpPathParts(folder);
    // An empty folder or "/" means the root. Any other text that gives no names held an unsafe
    // piece.
    if (parts.isEmpty() && !folder.trimmed().isEmpty() && folder.trimmed() != QLatin1String("/"))
        return badName(folder, "FtpDeleteFile");
    // The caller's current folder is saved and restored whatever happens, because the listing and
    // DELE need the root as their base.
    const QStringList saved = ftp.CurrentFolder();
    ftp.SetCurrentFolder({});
    QStringList names;
    bool ok = ftp.List(parts, names);
    // If the name is not in the listing, ok stays true and nothing is sent, so the call still
    // succeeds.
    if (ok && names.contains(name))
        ok = ftp.Delete(parts, name);
    ftp.SetCurrentFolder(saved);
    if (!ok)
        return report(ftp, "FtpDeleteFile");
    return true;
}
