#include "Ftp.h"

#include "Db.h"
#include "Setup.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace {
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    return size * count;
}

// The root folder's address; host and port are checked so that no typed text
// can turn into another scheme, path or login.
bool rootUrl(const FtpSettings &s, QUrl &url, FtpFailure &failure)
{
    bool ok = false;
    const int port = s.port.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        failure = {FtpErr::BadSettings, QStringLiteral("FTP 포트가 올바르지 않습니다 : ") + s.port.trimmed()};
        return false;
    }
    url = QUrl();
    url.setScheme(QStringLiteral("ftp"));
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

struct FtpClient::Handle {
    CURL *curl = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    ~Handle()
    {
        if (curl)
            curl_easy_cleanup(curl); // sends QUIT on a cached connection
    }
};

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

void FtpClient::Close()
{
    m_handle.reset();
    m_state = NotConnected;
}

bool FtpClient::Open(const FtpSettings &settings)
{
    Close();
    m_failure = {};
    m_listing.clear();
    QUrl url;
    if (!rootUrl(settings, url, m_failure))
        return false;

    initCurlOnce();
    auto handle = std::make_unique<Handle>();
    handle->curl = curl_easy_init();
    if (!handle->curl) {
        m_failure = {FtpErr::Base + CURLE_FAILED_INIT, QStringLiteral("FTP 연결을 준비할 수 없습니다.")};
        return false;
    }
    CURL *c = handle->curl;
    const QByteArray address = url.toEncoded();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    QByteArray listing;
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(m_operationTimeout));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, handle->error);
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &listing);
    if (!settings.passive)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");

    const CURLcode rc = curl_easy_perform(c);
    // The buffer ends with this call; later operations set their own sink.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, nullptr);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    if (rc != CURLE_OK) {
        const QString detail = handle->error[0] ? QString::fromUtf8(handle->error)
                                                : QString::fromUtf8(curl_easy_strerror(rc));
        m_failure = {FtpErr::Base + quint32(rc),
                     QStringLiteral("FTP 서버 연결 실패 (") + url.host() + QLatin1Char(':')
                         + QString::number(url.port()) + QStringLiteral(") : ") + detail};
        return false;
    }
    m_listing = QString::fromUtf8(listing);
    m_handle = std::move(handle);
    m_state = Idle;
    return true;
}

bool FtpClient::Receive(const QString &remotePath, const QString &localPath)
{
    m_failure = {};
    if (!m_handle || m_state != Idle) {
        m_failure = {FtpErr::Base + CURLE_FAILED_INIT, QStringLiteral("FTP 서버에 연결되어 있지 않습니다.")};
        return false;
    }
    const QStringList parts = remotePath.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral(".."))) {
        m_failure = {FtpErr::MissingFile, QStringLiteral("FTP 파일 경로가 올바르지 않습니다 : ") + remotePath};
        return false;
    }
    CURL *c = m_handle->curl;
    char *current = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &current);
    QUrl url(QString::fromUtf8(current ? current : ""));
    url.setPath(QLatin1Char('/') + parts.join(u'/'));
    const QByteArray address = url.toEncoded();
    QSaveFile out(localPath);
    if (!out.open(QIODevice::WriteOnly)) {
        m_failure = {FtpErr::Base + CURLE_WRITE_ERROR, out.errorString()};
        return false;
    }
    QByteArray content;
    m_handle->error[0] = 0;
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &content);
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, nullptr);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
    if (rc != CURLE_OK) {
        out.cancelWriting();
        const QString detail = m_handle->error[0] ? QString::fromUtf8(m_handle->error)
                                                  : QString::fromUtf8(curl_easy_strerror(rc));
        // A missing file or folder is the wrong path the caller reports itself.
        const bool missing = rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_REMOTE_ACCESS_DENIED;
        m_failure = {missing ? FtpErr::MissingFile : FtpErr::Base + quint32(rc),
                     QStringLiteral("FTP 파일 받기 실패 (") + parts.last()
                                                     + QStringLiteral(") : ") + detail};
        return false;
    }
    if (out.write(content) != content.size() || !out.commit()) {
        m_failure = {FtpErr::Base + CURLE_WRITE_ERROR, out.errorString()};
        return false;
    }
    return true;
}

bool FtpConnect(FtpClient &ftp)
{
    const FtpSettings s = FtpSettingsFromSetup();
    for (const QString *value : {&s.host, &s.port, &s.user, &s.password})
        if (value->trimmed().isEmpty())
            return false;
    if (ftp.Open(s))
        return true;
    DbShowError(DbError{ftp.failure().number, ftp.failure().description, QStringLiteral("FtpConnect")});
    return false;
}

void FtpDisconnect(FtpClient &ftp)
{
    ftp.Close();
}

FtpDownload FtpDownloadFile(FtpClient &ftp, const QString &remotePath, const QString &localPath)
{
    if (ftp.State() != FtpClient::Idle)
        return FtpDownload::Failed;
    if (ftp.Receive(remotePath, localPath))
        return FtpDownload::Received;
    const FtpFailure failure = ftp.failure();
    ftp.Close();
    if (failure.number == FtpErr::MissingFile)
        return FtpDownload::Missing;
    DbShowError(DbError{failure.number, failure.description, QStringLiteral("FtpDownloadFile")});
    return FtpDownload::Failed;
}
