#include "Ftp.h"

#include "Db.h"
#include "Setup.h"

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
