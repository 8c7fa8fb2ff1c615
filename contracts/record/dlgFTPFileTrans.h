#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class FtpClient;
class QLabel;
class QProgressBar;
class QPushButton;

inline const QString kFtpTransferDialog = QStringLiteral("dlgFTPFileTrans");

// Moves a progress note's file between the workstation and the file server:
// pAction (Action) upload, download or delete; the caller fills the labels
// and shows the dialog, which runs the action when it first shows, closes
// itself half a second after success and stays open after a failure.
// Upload: LblFileNm the local path, lblContractID the contract; the file goes
// to <parent>/<yyyyMMdd>_<contract>/<base name>, parent "REPORT" for pFrm
// "dlgUpdateContract_Report" and "Contract" for "dlgUpdateContract_File".
// Download: LblFileNm the server path, LblFileSize the local target.
// Delete: LblFileNm the server path, LblFileSize the file name.
class dlgFTPFileTrans : public QDialog {
    Q_OBJECT
public:
    // pAction: what the dialog does with the file.
    struct Action {
        enum : int { Upload = 0, UploadAlt = 1, Download = 3, Delete = 4 }; // any other runs nothing
    };
    // LblTitle: the line under the heading and the heading.
    struct Title {
        enum : int { Line = 0, Heading = 1 };
    };
    // Label2: the captions of LblFileNm and LblFileSize.
    struct Caption {
        enum : int { File = 0, Size = 1 };
    };
    // BtnTopFunc: a hidden button and 닫기.
    struct TopFunc {
        enum : int { Hidden = 0, Close = 1 };
    };

    explicit dlgFTPFileTrans(QWidget *parent = nullptr);
    ~dlgFTPFileTrans() override;

    int pAction = Action::Upload;
    int pControl = 0;
    QString pFrm;

    int DoModal();
    // Deletes one server file without showing the dialog; no message.
    void RemoteDelFile(const QString &nFilePath, const QString &nFileNm);

    // What the action really did: true only after the file arrived on the
    // server (or locally, or was removed).
    bool Succeeded() const { return m_succeeded; }
    // The uploaded file's path on the server, "/"-separated from the root.
    const QString &ServerPath() const { return m_serverPath; }
    // True once the action has ended, whatever its outcome.
    bool Done() const { return m_done; }

    QLabel *lblContractID = nullptr;
    QLabel *LblFileNm = nullptr; // "Tag": today's date, written by the caller
    QLabel *LblFileSize = nullptr;
    std::array<QLabel *, 2> Label2{};
    std::array<QLabel *, 2> LblTitle{};
    QLabel *lblStatusNm = nullptr;
    QLabel *lblStatus = nullptr;
    QProgressBar *PB = nullptr;
    std::array<QPushButton *, 2> BtnTopFunc{};

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void runAction();
    void upload();
    void download();
    void remove();
    bool connectServer();
    void succeed(const QString &status);
    void fail();

    std::unique_ptr<FtpClient> m_ftp;
    int m_activateCount = 0;
    bool m_succeeded = false;
    bool m_done = false;
    QString m_serverPath;
};
