/*
 * Loads libcurl at run time instead of linking it, and exposes its easy-interface entry points
 * through a table. Curl() returns that table only when every symbol resolved and global init
 * succeeded, and CurlLoadError reports why loading failed. A single process-wide instance is built
 * lazily on first use. While a CurlLibraryOverride is alive, its separately loaded library is used
 * instead. CurlFailureCause turns a curl result code, plus the OS errno for connect failures, into
 * a Korean user message.
 */
#include "CurlLibrary.h"

#include "OnDemandLibrary.h"

#include <atomic>
#include <cerrno>
#include <memory>

namespace {
struct LoadedCurl {
    explicit LoadedCurl(const char *soname) : library(soname)
    {
        decltype(&curl_global_init) globalInit = nullptr;
        // The && chain stops at the first missing symbol and leaves ok false. curl_global_init
        // runs only after all nine lookups succeed, and it stays local because callers never need
        // it.
        ok = library.Resolve(globalInit, "curl_global_init") && library.Resolve(api.easy_init, "curl_easy_init")
             && library.Resolve(api.easy_setopt, "curl_easy_setopt")
             && library.Resolve(api.easy_perform, "curl_easy_perform")
             && library.Resolve(api.easy_getinfo, "curl_easy_getinfo")
             && library.Resolve(api.easy_cleanup, "curl_easy_cleanup")
             && library.Resolve(api.easy_strerror, "curl_easy_strerror")
             && library.Resolve(api.slist_append, "curl_slist_append")
             && library.Resolve(api.slist_free_all, "curl_slist_free_all")
             && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
    OnDemandLibrary library;
    CurlApi api{};
    bool ok = false;
};

// Owned by the live CurlLibraryOverride. Null means the default instance is used.
std::atomic<LoadedCurl *> g_override{nullptr};

LoadedCurl &loaded()
{
    if (LoadedCurl *o = g_override.load())
        return *o;
    // A function-local static, so the default library is loaded once, on the first call made while
    // no override is set.
    static LoadedCurl curl("libcurl.so.4");
    return curl;
}
} // namespace

const CurlApi *Curl()
{
    LoadedCurl &curl = loaded();
    // Callers must treat null as libcurl being unavailable.
    return curl.ok ? &curl.api : nullptr;
}

QString CurlLoadError()
{
    const LoadedCurl &curl = loaded();
    return curl.ok ? QString() : curl.library.Error();
}

CurlLibraryOverride::CurlLibraryOverride(const char *soname)
{
    g_override.store(new LoadedCurl(soname));
}

CurlLibraryOverride::~CurlLibraryOverride()
{
    // Detaches and deletes the override in one atomic step, so later calls fall back to the
    // default instance.
    std::unique_ptr<LoadedCurl> gone(g_override.exchange(nullptr));
}

QString CurlFailureCause(int curlCode, int osError, const QString &service)
{
    switch (curlCode) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("서버 주소를 찾을 수 없습니다.");
    case CURLE_COULDNT_CONNECT:
        // Only ECONNREFUSED selects the refusal message. Any other errno, including 0, gets the
        // generic connect message.
        return osError == ECONNREFUSED ? QStringLiteral("서버가 연결을 거부하였습니다.")
                                       : QStringLiteral("서버에 연결할 수 없습니다.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("서버의 응답 시간이 초과되었습니다.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("서버가 로그인을 거부하였습니다. 사용자와 비밀번호를 확인하여 주십시오.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("서버에 파일이나 폴더가 없습니다.");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("서버가 파일 저장을 거부하였습니다.");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("서버가 요청을 거부하였습니다.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("받은 파일을 저장할 수 없습니다.");
    case CURLE_READ_ERROR:
        return QStringLiteral("보낼 파일을 읽을 수 없습니다.");
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("파일 전송을 위한 연결을 열 수 없습니다.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("서버와의 연결이 끊어졌습니다.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("서버와 보안 연결을 맺을 수 없습니다.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_ISSUER_ERROR:
        return QStringLiteral("서버의 인증서가 거부되었습니다.");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("서버의 응답을 알 수 없습니다.");
    default:
        // Unmapped codes name the service and append the number, e.g. service "FTP" with code 3
        // gives "FTP 작업을 마치지 못했습니다. (오류 3)".
        return QStringLiteral("%1 작업을 마치지 못했습니다. (오류 %2)").arg(service).arg(curlCode);
    }
}
