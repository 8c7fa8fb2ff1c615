#include "CurlLibrary.h"

#include "OnDemandLibrary.h"

#include <atomic>
#include <memory>

namespace {
struct LoadedCurl {
    explicit LoadedCurl(const char *soname) : library(soname)
    {
        decltype(&curl_global_init) globalInit = nullptr;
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

std::atomic<LoadedCurl *> g_override{nullptr};

LoadedCurl &loaded()
{
    if (LoadedCurl *o = g_override.load())
        return *o;
    static LoadedCurl curl("libcurl.so.4");
    return curl;
}
} // namespace

const CurlApi *Curl()
{
    LoadedCurl &curl = loaded();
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
    std::unique_ptr<LoadedCurl> gone(g_override.exchange(nullptr));
}
