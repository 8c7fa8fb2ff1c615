/*
 * Drives one update run against UpdateLibrary and turns its reports into labels, bar positions and
 * message boxes. CheckForUpdates connects, builds the list and resets the counters. StartDownload
 * then hands the list to the library, whose reports from its own thread are re-posted to this
 * object and handled in UpdateProgressCallback. Each of the four end reports closes the list,
 * disconnects and records the outcome that the finish page reads. WaitForEnd joins the download
 * thread and drains the reports still queued, so the outcome is settled when it returns.
 */
#include "UpdateSession.h"

#include "MsgBox.h"
#include "UpdateSettings.h"
#include "UpdateWizard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace {
const QString kSupport = QStringLiteral("\n\n자세한 사항은 (주)TARNWELL 고객지원센터(TEL: 0000-1234)로 문의하시기 바랍니다.");

// A file that could not be put in place: the files renamed before it are back.
const QString kNotInstalledText = QStringLiteral("교체할 수 없는 파일이 있어 모든 파일을 업데이트 전 상태로 두었습니다.");

// Every box carries the wizard title and a single OK button.
void box(const QString &text, MsgIcon icon)
{
    MsgBox(text, icon, MsgButtons::OK, kWizardTitle);
}

void setState(ProgressPage *page, const QString &text)
{
    // A null page means automatic mode, so there is nothing to draw on.
    if (!page)
        return;
    page->lblState->setText(text);
    // Lets the line show while the check blocks; no input is taken meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

QString KbText(quint64 done, quint64 total)
{
    return QString::asprintf("%.1f KB / %.1f KB", double(done) / 1024.0, double(total) / 1024.0);
}

// Example: 512 of 2048 bytes gives 512 * 1000 / 2048 = 250. Received bytes beyond the announced
// size still give 1000, and a total of 0 gives a full bar.
int PerMille(quint64 done, quint64 total)
{
    if (total == 0 || done >= total)
        return 1000;
    // done * 1000 would overflow quint64 above this bound. Past it, total is larger than done, so
    // total / 1000 is not zero.
    if (done <= std::numeric_limits<quint64>::max() / 1000)
        return int(done * 1000 / total);
    // Beyond 18 PB: total / 1000 is large enough to divide by.
    return int(std::min<quint64>(done / (total / 1000), 999));
}

UpdateSession::UpdateSession(UpdateLibrary &library, UpdateServer server, QObject *parent)
    : QObject(parent)
    , m_library(library)
    , m_server(std::move(server))
{
}

bool UpdateSession::CheckForUpdates(ProgressPage *page, int modeFlag)
{
    // The library calls this on its own thread. p is copied into the queued call, and the handler
    // runs on this object's thread, where the widgets live.
    const quintptr connection = m_library.ConnectUpdateServer(m_server, [this](const UpdateProgress &p) {
        QMetaObject::invokeMethod(this, [this, p] { UpdateProgressCallback(p); }, Qt::QueuedConnection);
    });
    if (connection == 0) {
        m_outcome = UpdateOutcome::Failed;
        box(QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport, MsgIcon::Critical);
        return false;
    }
    // Both lines are shown before CreateUpdateList blocks; setState pumps events so each one
    // paints.
    setState(page, QStringLiteral("업데이트 서버에 연결되었습니다."));
    setState(page, QStringLiteral("업데이트 정보를 확인중입니다."));

    // listHandle stays 0 when no list was built.
    listHandle = m_library.CreateUpdateList(kProductKey, modeFlag);
    if (listHandle != 0) {
        const UpdateListInfo info = m_library.GetUpdateListInfo();
        fileIndex = 0;
        fileCount = info.fileCount;
        totalBytes = info.totalBytes;
        // Counters restart at zero so the bars follow this list only.
        receivedTotal = 0;
        if (page) {
            // The range 0..1000 matches what PerMille returns.
            page->prgTotal->setRange(0, 1000);
            page->prgTotal->setValue(0);
        }
        return true;
    }

    const int error = m_library.LastError();
    // Only "nothing to update" counts as up to date. Every other code, including ones outside
    // UpdateListError, counts as Failed.
    m_outcome = error == kUpdateNothingToUpdate ? UpdateOutcome::UpToDate : UpdateOutcome::Failed;
    switch (error) {
    case kUpdateNothingToUpdate:
        // In automatic mode an installation that is already current shows no box, but every error
        // shows one in both modes.
        if (page)
            box(QStringLiteral("시스템에 설치된 모든 구성요소는 최신 버전입니다."), MsgIcon::Information);
        break;
    case kUpdateVersionUnreadable:
        box(QStringLiteral("서버에서 버전정보를 읽어들일 수가 없습니다.") + kSupport, MsgIcon::Critical);
        break;
    case kUpdateListNotBuilt:
        box(QStringLiteral("업데이트 대상 항목을 만들 수 없습니다.") + kSupport, MsgIcon::Critical);
        break;
    default:
        box(QStringLiteral("알수없는 오류가 발생했습니다. 오류번호 : %1").arg(error) + kSupport, MsgIcon::Critical);
        break;
    }
    // Each failure path closes the connection. On success it stays open for StartDownload.
    m_library.DisconnectUpdateServer();
    return false;
}

void UpdateSession::StartDownload(ProgressPage *page)
{
    // QPointer turns to null if the page is destroyed, so reports still queued then skip the
    // widgets.
    progressPage = page;
    if (page)
        page->lblState->setText(QStringLiteral("패치파일 다운로드중..."));
    // StartUpdate returns at once; everything after this arrives through UpdateProgressCallback.
    m_library.StartUpdate(listHandle);
}

void UpdateSession::endList()
{
    m_library.CloseUpdateList(listHandle);
    listHandle = 0;
    m_library.DisconnectUpdateServer();
}

void UpdateSession::UpdateProgressCallback(const UpdateProgress &p)
{
    ProgressPage *page = progressPage.data();
    switch (p.kind) {
    case kUpdateFileStarted:
        // fileIndex counts file starts. The third of five files shows "(3 / 5)".
        currentFileSize = p.file.fileSize;
        currentReceived = 0;
        ++fileIndex;
        if (page) {
            page->lblFileName->setText(p.file.fileName);
            page->lblFileCount->setText(QStringLiteral("전체 파일 (%1 / %2)").arg(fileIndex).arg(fileCount));
            page->prgFile->setRange(0, 1000);
            page->prgFile->setValue(0);
        }
        break;
    case kUpdateChunkReceived:
        // Example: after 300 KB of a 1200 KB file, the file bar stands at 250.
        currentReceived += p.chunkSize;
        receivedTotal += p.chunkSize;
        if (page) {
            page->lblFileKb->setText(KbText(currentReceived, currentFileSize));
            page->lblTotalKb->setText(KbText(receivedTotal, totalBytes));
            page->prgFile->setValue(PerMille(currentReceived, currentFileSize));
            page->prgTotal->setValue(PerMille(receivedTotal, totalBytes));
        }
        break;
    case kUpdateFileApplying:
        if (page) {
            page->lblState->setText(QStringLiteral("패치파일 업데이트 중..."));
            page->lblFileName->setText(p.name);
        }
        break;
    case kUpdateFinished:
        // The list is closed before PressNext, which moves to the finish page only once the event
        // loop runs again.
        endList();
        m_outcome = UpdateOutcome::Installed;
        if (page)
            page->sheet()->PressNext();
        break;
    case kUpdateCancelled:
        endList();
        m_outcome = UpdateOutcome::Cancelled;
        box(QStringLiteral("사용자에 의해 취소 되었습니다."), MsgIcon::Exclamation);
        break;
    case kUpdateFailed:
        endList();
        m_outcome = UpdateOutcome::Failed;
        // A failure may carry no file name. The labels then keep whatever they last showed.
        if (page && !p.name.isEmpty()) {
            page->lblState->setText(QStringLiteral("검증에 실패하여 설치하지 않았습니다."));
            page->lblFileName->setText(p.name);
        }
        box(QStringLiteral("업데이트 중 알수없는 오류에 의해 취소 되었습니다.") + kSupport, MsgIcon::Critical);
        break;
    case kUpdateNotInstalled:
        endList();
        m_outcome = UpdateOutcome::Failed;
        if (page) {
            page->lblState->setText(kNotInstalledText);
            page->lblFileName->setText(p.name);
        }
        // The file that could not be put in place is named in the box as well as on the page.
        box(QStringLiteral("업데이트 중 알수없는 오류에 의해 취소 되었습니다.") + QStringLiteral("\n\n") + kNotInstalledText
                + QStringLiteral("\n") + p.name + kSupport,
            MsgIcon::Critical);
        break;
    default:
        break;
    }
}

void UpdateSession::WaitForEnd()
{
    m_library.WaitForUpdate();
    // The library's last reports may still be waiting as queued meta-call events. Delivering them
    // here runs endList and sets m_outcome before the caller reads it.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
