#pragma once

#include <QString>

#include <curl/curl.h>

// libcurl's functions the program uses, from libcurl opened on first use.
struct CurlApi {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// The functions, libcurl loaded and globally initialised on the first call;
// null when it cannot be loaded (CurlLoadError says why).
const CurlApi *Curl();
QString CurlLoadError();

// Why a transfer failed, in Korean, for the box: the cause behind libcurl's
// result code (osError: the system's error number of a failed connect, 0
// unknown; service: the name a cause outside the table gives). The library's
// own English text never reaches a box.
QString CurlFailureCause(int curlCode, int osError, const QString &service);

// An option of a handle made by Curl()->easy_init, so the library is loaded.
template <class T>
CURLcode CurlSetopt(CURL *curl, CURLoption option, T value)
{
    return Curl()->easy_setopt(curl, option, value);
}

// For tests: while it lives, Curl() loads the library from another file.
class CurlLibraryOverride {
public:
    explicit CurlLibraryOverride(const char *soname);
    ~CurlLibraryOverride();
    CurlLibraryOverride(const CurlLibraryOverride &) = delete;
    CurlLibraryOverride &operator=(const CurlLibraryOverride &) = delete;
};
