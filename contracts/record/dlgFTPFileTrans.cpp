/*
 * Runs one FTP action for a contract file inside a modal dialog: upload, download or delete,
 * chosen through pAction before DoModal. The caller fills labels as inputs, and their meaning
 * depends on the action: LblFileNm holds the local file for uploads and the server path otherwise,
 * and LblFileSize holds the local target for downloads and the file name for deletes. The first
 * showEvent queues runAction. On success m_succeeded and m_serverPath are set and the dialog
 * accepts after a pause; on failure only m_done is set and the dialog stays open.
 */
#include "dlgFTPFileTrans.h"

#include "AppState.h"
#include "ContractLogic.h"
#include "Db.h"
#include "Ftp.h"
#include "Input.h"
#include "MsgBox.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kConnectTitle = QStringLiteral("FTP 서비스 연결");
const QString kReplaceTitle = QStringLiteral("파일 바꾸기 확인");

// Maps the calling form's name to a server parent folder; any other form gets none, and its
// uploads go straight into the dated folder.
QString parentFolder(const QString &frm)
{
    if (frm == QLatin1String("dlgUpdateContract_Report"))
        return QStringLiteral("REPORT");
    if (frm == QLatin1String("dlgUpdateContract_File"))
        return QStringLiteral("Contract");
    return {};
}

// Whole kilobytes, rounded down: 1500 bytes gives 1KB, and anything under 1024 gives 0KB.
QString kb(qint64 bytes)
{
    return QString::number(bytes / 1024) + QStringLiteral("KB");
}
} // namespace

dlgFTPFileTrans::dlgFTPFileTrans(QWidget *parent)
    : QDialog(parent)
    , m_ftp(std::make_unique<FtpClient>())
{
    setObjectName(kFtpTransferDialog);
    setWindowTitle(QStringLiteral("파일전송"));
    auto *root = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    LblTitle[Title::Heading] = new QLabel(QStringLiteral("파일전송"), this);
    QFont bold = LblTitle[Title::Heading]->font();
    bold.setBold(true);
    LblTitle[Title::Heading]->setFont(bold);
    head->addWidget(LblTitle[Title::Heading], 1);
    // The contract the file belongs to, beside the title rather than over it.
    lblContractID = new QLabel(this);
    head->addWidget(lblContractID);
    BtnTopFunc[TopFunc::Hidden] = new QPushButton(this);
    BtnTopFunc[TopFunc::Hidden]->hide();
    BtnTopFunc[TopFunc::Close] = new QPushButton(QStringLiteral("닫기"), this);
    head->addWidget(BtnTopFunc[TopFunc::Close]);
    root->addLayout(head);
    LblTitle[Title::Line] = new QLabel(QStringLiteral("파일을 전송을 시작합니다. (잠시만 기다려 주십시오.!)"), this);
    root->addWidget(LblTitle[Title::Line]);
    auto *g = new QGridLayout;
    LblFileNm = new QLabel(this);
    LblFileNm->setWordWrap(true);
    LblFileSize = new QLabel(this);
    LblFileSize->setWordWrap(true);
    Label2[Caption::File] = new QLabel(QStringLiteral("파일 이름 : "), this);
    Label2[Caption::Size] = new QLabel(QStringLiteral("파일 크기 :"), this);
    g->addWidget(Label2[Caption::File], 0, 0);
    g->addWidget(LblFileNm, 0, 1);
    g->addWidget(Label2[Caption::Size], 1, 0);
    g->addWidget(LblFileSize, 1, 1);
    g->setColumnStretch(1, 1);
    root->addLayout(g);
    lblStatusNm = new QLabel(QStringLiteral("파일 전송중..."), this);
    lblStatus = new QLabel(this);
    // File names, paths and the server's answers are data, never markup.
    for (QLabel *l : {lblContractID, LblFileNm, LblFileSize, lblStatusNm, lblStatus})
        l->setTextFormat(Qt::PlainText);
    auto *status = new QHBoxLayout;
    status->addWidget(lblStatusNm, 1);
    status->addWidget(lblStatus);
    root->addLayout(status);
    PB = new QProgressBar(this);
    PB->setRange(0, 100);
    root->addWidget(PB);
    connect(BtnTopFunc[TopFunc::Close], &QPushButton::clicked, this, [this] {
        // Does nothing while BusyFlag is set; otherwise it drops the connection and rejects,
        // leaving m_succeeded as last set.
        if (BusyFlag)
            return;
        FtpDisconnect(*m_ftp);
        reject();
    });
    // Each callback redraws text and bar and pumps events so the dialog repaints during a blocking
    // transfer. Example: 512000 of 1024000 bytes shows 500KB / 1000KB and 50; a total of 0 keeps
    // the bar at 0.
    m_ftp->SetProgress([this](qint64 done, qint64 total) {
        lblStatus->setText(kb(done) + QStringLiteral(" / ") + kb(total));
        PB->setValue(total > 0 ? int(done * 100 / total) : 0);
        DbPumpEvents();
    });
    resize(460, 200);
}

dlgFTPFileTrans::~dlgFTPFileTrans() = default;

int dlgFTPFileTrans::DoModal()
{
    // The return value is always 0; the outcome is kept in m_succeeded and m_serverPath.
    exec();
    return 0;
}

void dlgFTPFileTrans::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_activateCount lets only the first show start the action, so hiding and showing again does
    // not repeat a transfer.
    if (m_activateCount == 0) {
        ++m_activateCount;
        // Once the dialog is on screen.
        QTimer::singleShot(0, this, [this] { runAction(); });
    }
}

void dlgFTPFileTrans::closeEvent(QCloseEvent *event)
{
    // Closing is refused while busy, so a transfer is never cut off by the window.
    if (BusyFlag) {
        event->ignore();
        return;
    }
    FtpDisconnect(*m_ftp);
    QDialog::closeEvent(event);
}

void dlgFTPFileTrans::runAction()
{
    // Upload keeps the constructor's captions, while download and delete relabel them to match
    // what their labels hold.
    if (pAction == Action::Download) {
        Label2[Caption::File]->setText(QStringLiteral("파일 이름 : "));
        Label2[Caption::Size]->setText(QStringLiteral("저장 경로 : "));
        LblTitle[Title::Heading]->setText(QStringLiteral("파일 다운로드"));
        LblTitle[Title::Line]->setText(QStringLiteral("파일 다운로드를 시작합니다. (잠시만 기다려 주십시오.!)"));
    } else if (pAction == Action::Delete) {
        Label2[Caption::File]->setText(QStringLiteral("파일 경로 : "));
        Label2[Caption::Size]->setText(QStringLiteral("파일 이름 : "));
        LblTitle[Title::Heading]->setText(QStringLiteral("파일 삭제"));
        LblTitle[Title::Line]->setText(QStringLiteral("파일 삭제를 시작합니다. (잠시만 기다려 주십시오.!)"));
    }
    // Results are cleared before each run, so a failed run never leaves an earlier server path.
    PB->setValue(0);
    m_succeeded = false;
    m_serverPath.clear();
    switch (pAction) {
    case Action::Upload:
    case Action::UploadAlt: upload(); break;
    case Action::Download: download(); break;
    case Action::Delete: remove(); break;
    // Any other action value ends at once without success.
    default: m_done = true; break;
    }
}

bool dlgFTPFileTrans::connectServer()
{
    if (FtpConnect(*m_ftp))
        return true;
    // A failure inside the connect has had its own box; the missing settings
    // and every failure end with this one.
    MsgBox(QStringLiteral("FTP서비스에 연결되지 않습니다.!!\r\n\r\n환경설정을 확인하시거나 보안프로그램이 있다면 실행하여 "
                          "주십시오.!!!"),
           MsgIcon::Critical, MsgButtons::OK, kConnectTitle);
    return false;
}

void dlgFTPFileTrans::succeed(const QString &status)
{
    FtpDisconnect(*m_ftp);
    m_succeeded = true;
    m_done = true;
    lblStatusNm->setText(status);
    SetBusyCursor(0, this);
    // The 500 ms pause before accept keeps the finished status visible.
    QTimer::singleShot(500, this, [this] { accept(); });
}

void dlgFTPFileTrans::fail()
{
    // Failure leaves the dialog open with its status text, and the user closes it.
    FtpDisconnect(*m_ftp);
    m_done = true;
    SetBusyCursor(0, this);
}

void dlgFTPFileTrans::upload()
{
    if (BusyFlag)
        return;
    SetBusyCursor(-1, this);
    const QString local = LblFileNm->text().trimmed();
    const QFileInfo info(local);
    // Nothing to send is no success: the caller records no file.
    if (local.isEmpty() || !info.isFile()) {
        lblStatusNm->setText(QStringLiteral("전송할 파일이 없습니다."));
        fail();
        return;
    }
    if (!connectServer()) {
        fail();
        return;
    }
    const QString name = info.fileName();
    // The server folder is today's date as yyyyMMdd, an underscore and the contract label, placed
    // under the form's parent folder when it has one.
    const QString folder = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
                           + lblContractID->text().trimmed();
    const QString parent = parentFolder(pFrm);
    bool exists = false;
    // Both entering the folder and the existence check must succeed before any question or upload.
    if (!FtpEnterFolder(*m_ftp, folder, parent) || !FtpFileExists(*m_ftp, name, exists)) {
        fail();
        return;
    }
    if (exists) {
        const MsgAnswer a = MsgBox(QStringLiteral("서버에 이미 동일한 파일이 있습니다. '") + name
                                       + QStringLiteral("' 기존 파일을 이 파일로 바꾸시겠습니까?"),
                                   MsgIcon::Question, MsgButtons::YesNo, kReplaceTitle);
        // Any answer other than Yes keeps the server file and ends as a failure.
        if (a != MsgAnswer::Yes) {
            fail();
            return;
        }
    }
    if (!FtpUploadFile(*m_ftp, local, name)) {
        fail();
        return;
    }
    // m_serverPath is set only after a successful upload; with parent REPORT it reads
    // REPORT/folder/name.
    m_serverPath = (parent.isEmpty() ? QStringList{folder, name} : QStringList{parent, folder, name})
                       .join(QLatin1Char('/'));
    // The final figures come from the local size, whatever the callback last reported.
    lblStatus->setText(kb(info.size()) + QStringLiteral(" / ") + kb(info.size()));
    PB->setValue(100);
    succeed(QStringLiteral("파일 전송완료!!!"));
}

void dlgFTPFileTrans::download()
{
    SetBusyCursor(-1, this);
    // The local name is the stored name's base name only, whatever the
    // server path or the database hold.
    const QFileInfo target(LblFileSize->text().trimmed());
    const QString name = LocalFileName(target.fileName());
    if (name.isEmpty() || LblFileNm->text().trimmed().isEmpty()) {
        lblStatusNm->setText(QStringLiteral("받을 파일이 없습니다."));
        fail();
        return;
    }
    // The target is the given folder joined with the cleaned name; an existing file is asked about
    // before connecting, so a refusal never reaches the server.
    QString local = QDir(target.path()).filePath(name);
    if (QFileInfo::exists(local)
        && MsgBox(QStringLiteral("이 폴더에 이미 파일이 있습니다. '") + name
                      + QStringLiteral("' 기존 파일을 이 파일로 바꾸시겠습니까?"),
                  MsgIcon::Question, MsgButtons::YesNo, kReplaceTitle)
               != MsgAnswer::Yes) {
        fail();
        return;
    }
    if (!connectServer()) {
        fail();
        return;
    }
    bool missing = false;
    // The download call sets missing when the server has no such file or path, and that case gets
    // its own box after fail.
    if (FtpDownloadFile(*m_ftp, LblFileNm->text().trimmed(), local, &missing)) {
        succeed(QStringLiteral("파일 다운로드 완료!!!"));
        return;
    }
    fail();
    if (missing)
        MsgBox(QStringLiteral("파일 다운로드 : 서버에 해당 파일이 없거나 경로가 잘못되었습니다."), MsgIcon::Critical,
               MsgButtons::OK, windowTitle());
}

void dlgFTPFileTrans::remove()
{
    if (BusyFlag)
        return;
    SetBusyCursor(-1, this);
    if (!connectServer()) {
        fail();
        return;
    }
    // The folder is the path without its last part, however often the file
    // name occurs in it.
    QStringList parts = FtpPathParts(LblFileNm->text().trimmed());
    const QString name = LblFileSize->text().trimmed();
    if (!parts.isEmpty() && parts.last() == name)
        parts.removeLast();
    // An empty name fails without calling delete.
    if (!name.isEmpty() && FtpDeleteFile(*m_ftp, parts.join(QLatin1Char('/')), name)) {
        succeed(QStringLiteral("파일 삭제완료!!!"));
        return;
    }
    fail();
}

void dlgFTPFileTrans::RemoteDelFile(const QString &nFilePath, const QString &nFileNm)
{
    // Works apart from runAction: no captions, status, message box or success flag are touched;
    // the delete's result is ignored, and the connection is dropped either way.
    if (BusyFlag)
        return;
    SetBusyCursor(-1, this);
    if (FtpConnect(*m_ftp) && !nFileNm.trimmed().isEmpty())
        FtpDeleteFile(*m_ftp, nFilePath, nFileNm.trimmed());
    FtpDisconnect(*m_ftp);
    SetBusyCursor(0, this);
}
