/*
 * Fetches a signed manifest with libcurl and installs the files it lists into the installation
 * folder. Calls go in order: ConnectUpdateServer downloads the manifest and its signature,
 * CreateUpdateList verifies and parses them and keeps only files that differ from the installed
 * ones, and StartUpdate runs the install on a worker thread that reports through the callback. The
 * worker downloads every file beside its target, checking size and hash, and only then renames
 * them into place, keeping each replaced file so a failed rename can be undone.
 */
#include "UpdateLibrary.h"

#include "Manifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSet>
#include <QUrl>

#include <curl/curl.h>
#include <sodium.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds on what the server may send for the manifest and its signature.
constexpr qsizetype kMaxManifestBytes = 8 * 1024 * 1024;
constexpr qsizetype kMaxSignatureBytes = 1024;
// Progress is reported per this many bytes (and at the end of each file).
constexpr quint64 kReportBytes = 64 * 1024;

void initCurl()
{
    // curl_global_init must run before any handle is made; call_once runs it once, on the first
    // fetch, from whichever thread gets there first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Receives the body of one transfer; false stops it.
using Sink = std::function<bool(const char *data, size_t size)>;

struct Transfer {
    const Sink *sink = nullptr;
    const std::atomic<bool> *cancel = nullptr;
};

// curl calls this for each piece of the body. Returning anything other than size*count makes curl
// stop with a write error, so a sink that returns false ends the transfer.
size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    const auto *t = static_cast<Transfer *>(user);
    const size_t n = size * count;
    return (*t->sink)(data, n) ? n : 0;
}

// A nonzero return aborts the transfer, so setting the cancel flag stops a download at curl's next
// progress call; with no flag given it never cancels.
int checkCancel(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *t = static_cast<Transfer *>(user);
    return t->cancel && t->cancel->load() ? 1 : 0;
}

// One GET with the update account; true when the whole body arrived with 200.
bool fetch(const QString &url, const UpdateServer &server, const Sink &sink,
           const std::atomic<bool> *cancel = nullptr)
{
    // Every URL, each file's included, is checked here: https to any host, plain http only to
    // localhost or a loopback address.
    if (!IsAllowedUpdateUrl(QUrl(url)))
        return false;
    initCurl();
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    Transfer t{&sink, cancel};
    const QByteArray u = url.toUtf8();
    const QByteArray user = server.account.toUtf8();
    const QByteArray password = server.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a response cannot send the request and its credentials to a
    // URL that IsAllowedUpdateUrl never saw.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, since transfers also run on the worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // An HTTP status of 400 or above fails the transfer before any error body reaches the sink.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    // A transfer slower than 1 byte per second for 30 seconds is aborted; there is no overall time
    // limit.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode rc = curl_easy_perform(curl);
    // status stays 0 if no response arrived; only a completed transfer answered with 200 counts,
    // so other 2xx and 3xx answers fail too.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK && status == 200;
}

bool fetchSmall(const QString &url, const UpdateServer &server, qsizetype limit, QByteArray *out)
{
    // The body is gathered in memory up to limit bytes; a piece that would pass the limit stops
    // the transfer and fetch returns false.
    out->clear();
    return fetch(url, server, [&](const char *data, size_t n) {
        if (out->size() + qsizetype(n) > limit)
            return false;
        out->append(data, qsizetype(n));
        return true;
    });
}

QString withSlash(QString s)
{
    if (!s.endsWith(u'/'))
        s += u'/';
    return s;
}

// server.folder is empty or ends in '/', as ConnectUpdateServer leaves it. Each path component is
// percent-encoded on its own and the slashes kept, so "my dir/a#b" becomes "my%20dir/a%23b".
QString fileUrl(const UpdateServer &server, const QString &path)
{
    QString url = withSlash(server.address) + server.folder;
    QStringList parts;
    for (const QString &part : path.split(u'/'))
        parts.append(QString::fromLatin1(QUrl::toPercentEncoding(part)));
    return url + parts.join(u'/');
}

// The file downloaded beside its target, renamed over it once every file checked out.
QString partPath(const QString &target)
{
    // "bin/app" gives "bin/.app.update-part": same folder as the target, so the later rename never
    // crosses file systems.
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".update-part");
}

// The file that a new one replaces, kept beside it until every file is in place.
QString oldPath(const QString &target)
{
    // "bin/app" gives "bin/.app.update-old", beside the target for the same reason.
    const QFileInfo info(target);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".update-old");
}

bool syncFolder(const QString &folder)
{
    // Opens the folder itself and fsyncs it, so the renames made in it reach the disk; a folder
    // that cannot be opened returns false.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool sameAsInstalled(const QString &path, const ManifestFile &file)
{
    const QFileInfo info(path);
    // The size is compared first; the file is hashed only when its size already matches.
    return info.isFile() && quint64(info.size()) == file.size && FileSha256(path) == file.sha256;
}
} // namespace

bool IsAllowedUpdateUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

struct UpdateLibrary::Impl {
    QString installFolder;
    UpdateServer server;
    UpdateCallback callback;
    bool connected = false;
    QByteArray manifestText;
    QByteArray signature;
    QList<ManifestFile> list;
    // Handle of the current list, 0 when there is none; handles start at 2 because the connection
    // returns 1.
    quintptr listHandle = 0;
    quintptr nextHandle = 0;
    UpdateListInfo info;
    int lastError = 0;
    std::thread worker;
    // Atomic because CancelUpdate sets it on the caller's thread while the worker reads it.
    std::atomic<bool> cancel{false};

    void report(const UpdateProgress &p) const
    {
        // Called from run, so the callback runs on the worker thread.
        if (callback)
            callback(p);
    }

    void removeParts(const QList<ManifestFile> &files) const
    {
        // Deletes each listed file's part file whether or not it exists; removing a missing file
        // only returns false.
        for (const ManifestFile &f : files)
            QFile::remove(partPath(QDir(installFolder).filePath(f.path)));
    }

    // A second name for the file at target, so that it can come back after a
    // later file failed; *kept tells whether there was one.
    static bool keepOld(const QString &target, bool *kept)
    {
        const QByteArray old = QFile::encodeName(oldPath(target));
        const QByteArray now = QFile::encodeName(target);
        struct stat st {};
        ::unlink(old.constData());
        *kept = ::lstat(now.constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
        // A hard link keeps the old file under a second name without copying it; if linking fails
        // a copy is tried. Returns false only when a file exists and neither worked.
        return !*kept || ::link(now.constData(), old.constData()) == 0
            || QFile::copy(target, oldPath(target));
    }

    // Undoes the renames of the files before the one that failed (kept holds
    // one entry for each file tried): every file is as it was before.
    void restore(const QList<ManifestFile> &files, const QList<bool> &kept) const
    {
        const QDir root(installFolder);
        // j + 1 < kept.size() skips the last entry, the file whose rename failed and which is
        // still as it was; with three entries, files 0 and 1 are undone.
        for (qsizetype j = 0; j + 1 < kept.size(); ++j) {
            const QByteArray target = QFile::encodeName(root.filePath(files[j].path));
            // A kept file is renamed back over the new one; without one the new file is deleted,
            // leaving the name empty as before.
            if (kept[j])
                std::rename(QFile::encodeName(oldPath(root.filePath(files[j].path))).constData(), target.constData());
            else
                ::unlink(target.constData());
        }
        // Then every old copy and part file is removed, including ones never made.
        for (const ManifestFile &f : files)
            QFile::remove(oldPath(root.filePath(f.path)));
        removeParts(files);
    }

    // TransferFailed means the file could not be written or fetched; CheckFailed means the
    // server's data disagreed with the signed size or hash, and its path is reported.
    enum class Fetched { Ok, TransferFailed, CheckFailed };

    // Downloads one file beside its target and checks its size and hash.
    Fetched download(const ManifestFile &file, const QString &part)
    {
        // Creates the target's folder first, so a subfolder new in this update exists before the
        // part file is opened.
        QDir().mkpath(QFileInfo(part).path());
        QFile out(part);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return Fetched::TransferFailed;
        bool oversize = false;
        crypto_hash_sha256_state state;
        crypto_hash_sha256_init(&state);
        quint64 received = 0;
        quint64 unreported = 0;
        const bool ok = fetch(fileUrl(server, file.path), server, [&](const char *data, size_t n) {
            // A server that sends more than the signed size is not trusted further.
            if (received + n > file.size) {
                oversize = true;
                return false;
            }
            if (out.write(data, qint64(n)) != qint64(n))
                return false;
            crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char *>(data), n);
            received += n;
            unreported += n;
            // Bytes are counted since the last report and sent once they reach kReportBytes: two
            // 40 KiB pieces give one report of 80 KiB. The remainder is sent after the transfer.
            if (unreported >= kReportBytes) {
                report({kUpdateChunkReceived, {}, unreported, {}});
                unreported = 0;
            }
            return true;
        }, &cancel);
        if (unreported > 0)
            report({kUpdateChunkReceived, {}, unreported, {}});
        QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
        crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char *>(digest.data()));
        // Data is flushed and fsynced before any rename, so a crash cannot leave a renamed file
        // whose contents never reached the disk.
        const bool flushed = out.flush() && ::fsync(out.handle()) == 0;
        out.close();
        QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther;
        if (file.executable)
            mode |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        // The mode is set on the part file and carried by the rename: 644, plus execute for
        // everyone when the manifest says 755.
        out.setPermissions(mode);
        // A size or hash mismatch counts only when the transfer completed or the server overran
        // the size; a cut-off transfer is TransferFailed.
        if (oversize || (ok && (received != file.size || digest != file.sha256)))
            return Fetched::CheckFailed;
        return ok && flushed ? Fetched::Ok : Fetched::TransferFailed;
    }

    // Takes the list by value, so CloseUpdateList clearing the library's copy cannot affect a
    // running update.
    void run(const QList<ManifestFile> files)
    {
        const QDir root(installFolder);
        for (const ManifestFile &f : files) {
            // Cancel is checked between files; during a file, curl's progress callback sees it.
            if (cancel) {
                removeParts(files);
                report({kUpdateCancelled, {}, 0, {}});
                return;
            }
            report({kUpdateFileStarted, {f.path, f.size}, 0, {}});
            const Fetched fetched = download(f, partPath(root.filePath(f.path)));
            // Any failure removes every part file, so nothing half-downloaded stays, and a cancel
            // is reported as cancelled, not failed.
            if (fetched != Fetched::Ok) {
                removeParts(files);
                if (cancel)
                    report({kUpdateCancelled, {}, 0, {}});
                else
                    report({kUpdateFailed, {}, 0, fetched == Fetched::CheckFailed ? f.path : QString()});
                return;
            }
        }
        // Every file matched its signed hash: put them in place, each by one
        // rename, keeping the file it replaces until every rename succeeded.
        QSet<QString> folders;
        QList<bool> kept; // per file put in place: whether an old file was kept
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QString target = root.filePath(files[i].path);
            report({kUpdateFileApplying, {}, 0, files[i].path});
            // emplace_back adds this file's entry before keepOld fills it, so kept holds one entry
            // per file tried, as restore expects.
            const bool placed = keepOld(target, &kept.emplace_back())
                && std::rename(QFile::encodeName(partPath(target)).constData(), QFile::encodeName(target).constData())
                    == 0;
            if (!placed) {
                restore(files, kept);
                report({kUpdateNotInstalled, {}, 0, files[i].path});
                return;
            }
            // Each folder is collected once and synced after all renames.
            folders.insert(QFileInfo(target).path());
        }
        // Old copies are removed only after every rename succeeded; until then restore could still
        // need them.
        for (const ManifestFile &f : files)
            QFile::remove(oldPath(root.filePath(f.path)));
        for (const QString &folder : folders)
            syncFolder(folder);
        report({kUpdateFinished, {}, 0, {}});
    }
};

UpdateLibrary::UpdateLibrary(const QString &installFolder)
    : d(std::make_unique<Impl>())
{
    d->installFolder = installFolder;
}

UpdateLibrary::~UpdateLibrary()
{
    // Cancel first, so a running worker stops at its next check instead of finishing the update
    // before the join returns.
    d->cancel = true;
    WaitForUpdate();
}

quintptr UpdateLibrary::ConnectUpdateServer(const UpdateServer &server, UpdateCallback callback)
{
    // Any previous manifest and signature are dropped first, so a failed connect leaves the
    // library disconnected.
    DisconnectUpdateServer();
    d->server = server;
    // The folder is stored ending in '/' or empty, so URLs join by concatenation; "v2" is stored
    // as "v2/" and checked below as "v2".
    d->server.folder = server.folder.isEmpty() ? QString() : withSlash(server.folder);
    const QString folder = d->server.folder.chopped(d->server.folder.isEmpty() ? 0 : 1);
    if (!folder.isEmpty() && !IsSafeRelativePath(folder))
        return 0;
    // Both downloads must succeed within their size limits; only then are the callback kept and
    // the connection marked.
    const QString base = withSlash(server.address) + d->server.folder;
    if (!fetchSmall(base + kManifestName, d->server, kMaxManifestBytes, &d->manifestText)
        || !fetchSmall(base + kSignatureName, d->server, kMaxSignatureBytes, &d->signature))
        return 0;
    d->callback = std::move(callback);
    d->connected = true;
    // 1 is the connection handle; list handles start above it.
    return 1;
}

quintptr UpdateLibrary::CreateUpdateList(const QString &productKey, int /*modeFlag*/)
{
    d->lastError = 0;
    // The signature is checked over the exact downloaded bytes before anything in them is parsed.
    if (!d->connected || !VerifyManifestSignature(d->manifestText, d->signature, d->server.publicKey)) {
        d->lastError = kUpdateVersionUnreadable;
        return 0;
    }
    if (!d->manifestText.startsWith(kManifestHeader)) {
        d->lastError = kUpdateVersionUnreadable;
        return 0;
    }
    const std::optional<Manifest> manifest = ParseManifest(d->manifestText);
    if (!manifest) {
        d->lastError = kUpdateListNotBuilt;
        return 0;
    }
    if (manifest->product != productKey) {
        d->lastError = kUpdateVersionUnreadable;
        return 0;
    }
    const QDir root(d->installFolder);
    QList<ManifestFile> list;
    quint64 total = 0;
    // Only files whose installed copy differs in size or hash are listed, and total sums just
    // their sizes.
    for (const ManifestFile &f : manifest->files)
        if (!sameAsInstalled(root.filePath(f.path), f)) {
            list.append(f);
            total += f.size;
        }
    // Nothing to update is reported like an error: a 0 handle with the reason in LastError.
    if (list.isEmpty()) {
        d->lastError = kUpdateNothingToUpdate;
        return 0;
    }
    d->list = list;
    d->info = {int(list.size()), total, manifest->detailsFileName};
    // nextHandle goes 1, 2, 3, so handles go 2, 3, 4.
    d->listHandle = ++d->nextHandle + 1; // never 0, never the connection's 1
    return d->listHandle;
}

UpdateListInfo UpdateLibrary::GetUpdateListInfo() const
{
    return d->info;
}

void UpdateLibrary::StartUpdate(quintptr list)
{
    // Only the current list's handle starts a run; a stale or closed handle is ignored.
    if (list == 0 || list != d->listHandle)
        return;
    // Joins any earlier worker first: assigning to a std::thread that is still joinable would
    // terminate the program.
    WaitForUpdate();
    d->cancel = false;
    // The worker gets its own copy of the list and a raw Impl pointer, which the destructor's join
    // keeps valid.
    d->worker = std::thread([impl = d.get(), files = d->list] { impl->run(files); });
}

void UpdateLibrary::CancelUpdate()
{
    // Only sets the flag; the worker notices it between files or at curl's next progress call.
    if (d->worker.joinable())
        d->cancel = true;
}

void UpdateLibrary::CloseUpdateList(quintptr list)
{
    // Closing does not stop a running update, which works on its own copy of the list.
    if (list != 0 && list == d->listHandle) {
        d->listHandle = 0;
        d->list.clear();
    }
}

void UpdateLibrary::DisconnectUpdateServer()
{
    d->connected = false;
    d->manifestText.clear();
    d->signature.clear();
}

int UpdateLibrary::LastError() const
{
    return d->lastError;
}

void UpdateLibrary::WaitForUpdate()
{
    // The thread check makes a call on the worker thread return instead of joining itself.
    if (d->worker.joinable() && d->worker.get_id() != std::this_thread::get_id())
        d->worker.join();
}
