#pragma once

#include <QString>

#include <mutex>

// A shared library opened by its soname the first time a feature needs it, so
// that start-up maps none of it nor what it pulls in (TLS, Kerberos, LDAP).
class OnDemandLibrary {
public:
    explicit OnDemandLibrary(const char *soname) : m_soname(soname) {}
    // loadedOnly: a library the process has loaded already (a Qt plugin), by
    // its file; it is never loaded by this object.
    OnDemandLibrary(const char *soname, bool loadedOnly) : m_soname(soname), m_loadedOnly(loadedOnly) {}
    OnDemandLibrary(const OnDemandLibrary &) = delete;
    OnDemandLibrary &operator=(const OnDemandLibrary &) = delete;

    // Opens the library once per object; false when it cannot be loaded.
    bool Load();
    // A function of the loaded library; false (and Error() set) when missing.
    template <class F>
    bool Resolve(F &function, const char *name)
    {
        function = reinterpret_cast<F>(symbol(name));
        return function != nullptr;
    }
    // Why the library or one of its functions could not be had.
    QString Error() const { return m_error; }

private:
    void *symbol(const char *name);

    const char *m_soname;
    bool m_loadedOnly = false;
    std::once_flag m_once;
    void *m_handle = nullptr;
    QString m_error;
};
