#pragma once

#include "UpdateLibrary.h"

#include <QObject>
#include <QPointer>

class ProgressPage;

// What the run came to, for the finish page.
enum class UpdateOutcome { None, UpToDate, Installed, Failed, Cancelled };

// The client's side of the update library: the check, the download and the
// progress texts of the progress page.
class UpdateSession : public QObject {
    Q_OBJECT
public:
    UpdateSession(UpdateLibrary &library, UpdateServer server, QObject *parent = nullptr);

    // True when an update list was built; the connection then stays open.
    // page is the progress page in wizard mode, none in automatic mode.
    bool CheckForUpdates(ProgressPage *page, int modeFlag);
    void StartDownload(ProgressPage *page);
    // Runs on the window's thread: the library's reports are queued here.
    void UpdateProgressCallback(const UpdateProgress &progress);

    UpdateListInfo GetUpdateListInfo() const { return m_library.GetUpdateListInfo(); }
    void CancelUpdate() { m_library.CancelUpdate(); }
    // Waits for the download thread and handles what it reported last.
    void WaitForEnd();

    UpdateOutcome outcome() const { return m_outcome; }

private:
    void endList();

    UpdateLibrary &m_library;
    UpdateServer m_server;
    UpdateOutcome m_outcome = UpdateOutcome::None;

    quintptr listHandle = 0;
    QPointer<ProgressPage> progressPage;
    int fileIndex = 0;
    int fileCount = 0;
    quint64 totalBytes = 0;
    quint64 currentFileSize = 0;
    quint64 currentReceived = 0;
    quint64 receivedTotal = 0;
};

// "%.1f KB / %.1f KB" of two byte counts.
QString KbText(quint64 done, quint64 total);
// Position of a bar of range 0..1000 for done of total bytes (full when total is 0).
int PerMille(quint64 done, quint64 total);
