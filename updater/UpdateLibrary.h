#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QUrl;

// Our update library: connects to the update server, builds the list of
// installed files that differ from the server's signed manifest, downloads
// them on a thread of its own and replaces them only when every one of them
// matched its signed hash.

// Kinds of the progress callback.
enum UpdateProgressKind : int {
    kUpdateFileStarted = 20,   // file: name and size of the file whose download starts
    kUpdateChunkReceived = 21, // chunkSize: bytes of the current file just received
    kUpdateFileApplying = 23,  // name: the file being put in place
    kUpdateFinished = 25,
    kUpdateCancelled = 30,
    kUpdateFailed = 31,        // name: the file that failed its check, when one did
    kUpdateNotInstalled = 32,  // name: the file that could not be put in place; every file is as it was
};

// Reasons CreateUpdateList gives in LastError when it builds no list.
enum UpdateListError : int {
    kUpdateNothingToUpdate = 12008,
    kUpdateVersionUnreadable = 12021, // no manifest, bad signature, other product
    kUpdateListNotBuilt = 12024,      // manifest names unsafe or unreadable entries
};

struct UpdateListInfo {
    int fileCount = 0;
    quint64 totalBytes = 0;
    QString detailsFileName; // in the installation folder; empty when none
};

struct UpdateFileInfo {
    QString fileName;
    quint64 fileSize = 0;
};

struct UpdateProgress {
    int kind = 0;
    UpdateFileInfo file;
    quint64 chunkSize = 0;
    QString name;
};

// Called on the library's own thread once StartUpdate ran.
using UpdateCallback = std::function<void(const UpdateProgress &)>;

struct UpdateServer {
    QString address;      // base URL: https://host[:port]/path/ (http only on loopback)
    QString account;
    QString password;     // sent to the server only, never logged
    QString folder;       // below the address, ends with '/'
    QByteArray publicKey; // Ed25519, 32 raw bytes
};

// https anywhere; plain http only to a loopback host, so the account's
// password never crosses a network in clear.
bool IsAllowedUpdateUrl(const QUrl &url);

class UpdateLibrary {
public:
    explicit UpdateLibrary(const QString &installFolder);
    ~UpdateLibrary();
    UpdateLibrary(const UpdateLibrary &) = delete;
    UpdateLibrary &operator=(const UpdateLibrary &) = delete;

    // Fetches the manifest and its signature; 0 when the server cannot be reached.
    quintptr ConnectUpdateServer(const UpdateServer &server, UpdateCallback callback);
    // Non-zero list handle when files differ; 0 with LastError() set otherwise.
    quintptr CreateUpdateList(const QString &productKey, int modeFlag);
    // The last list built, also after it was closed.
    UpdateListInfo GetUpdateListInfo() const;
    // Returns at once; progress arrives through the callback.
    void StartUpdate(quintptr list);
    // Asks a running download to stop; harmless when none runs.
    void CancelUpdate();
    void CloseUpdateList(quintptr list);
    void DisconnectUpdateServer();
    int LastError() const;

    // Blocks until the download thread, if any, has ended.
    void WaitForUpdate();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
