/*
 * Opens the library lazily and resolves its functions: Load runs dlopen once per object under
 * call_once, and symbol loads first, keeping a dlerror or missing-name message in m_error.
 */
#include "OnDemandLibrary.h"

#include <dlfcn.h>

bool OnDemandLibrary::Load()
{
    // A failed open is never retried; later calls return false with the first error.
    std::call_once(m_once, [this] {
        m_handle = dlopen(m_soname, RTLD_NOW | RTLD_LOCAL | (m_loadedOnly ? RTLD_NOLOAD : 0));
        if (!m_handle)
            m_error = QString::fromLocal8Bit(dlerror());
    });
    return m_handle != nullptr;
}

void *OnDemandLibrary::symbol(const char *name)
{
    if (!Load())
        return nullptr;
    void *f = dlsym(m_handle, name);
    if (!f)
        m_error = QString::fromLatin1(m_soname) + QStringLiteral(": ") + QString::fromLatin1(name)
                  + QStringLiteral(" not found");
    return f;
}
