/*
 * Enters one progress note for a contract, or shows a saved one read only. The constructor builds
 * the fields and wires the Enter keys and buttons. Sp_GetContract_Report fills the boxes from
 * sGet_RContract_Report and sets m_shownOnly, which stops both file choosing and saving. The
 * attachment is kept in m_localPath, m_fileName and m_serverPath. Choosing a file sets the first
 * two and empties the server path; SaveRecord then uploads through dlgFTPFileTrans while the
 * server path is empty, and insertNote writes all three through sI_RContract_Report. The download
 * button works from the server path alone.
 */
#include "dlgUpdateContract_Report.h"

#include "AppState.h"
#include "ContractHistory.h"
#include "ContractLogic.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Format.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "SettingsChecks.h"
#include "Setup.h"
#include "WindowRegistry.h"
#include "dlgFTPFileTrans.h"
#include "ProcSupport.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kUpdateContractReportCaption = QStringLiteral("진행내역");
const QString kReportContractDialog = QStringLiteral("dlgUpdateContract");
} // namespace

dlgUpdateContract_Report::dlgUpdateContract_Report(QWidget *parent)
    : RecordDialog(parent)
{
    setObjectName(kReportDialog);
    setWindowTitle(kUpdateContractReportCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    // BusyFlag is -1 while today's date is filled in, so handlers that return early on BusyFlag
    // ignore the change; the caller's value is restored afterwards.
    const int busy = BusyFlag;
    BusyFlag = -1;
    SetBoxText(box(Box::Date), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    BusyFlag = busy;
    resize(560, 460);
}

void dlgUpdateContract_Report::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    // The five boxes are made in Box order, so each index of txtUpdate and PLtxtBack matches its
    // Box entry; Box::Text is the only multi-line box.
    for (int i = 0; i < 5; ++i)
        MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], i == Box::Text, 300);
    SetCalendarFields({{Box::Date, box(Box::Date), box(Box::Type)}});
    MakeKeyBox(box(Box::Contract));
    for (int i : {Box::Date, Box::Type, Box::File})
        MakePickerBox(box(i));
    static_cast<QLineEdit *>(box(Box::Date))->setAlignment(Qt::AlignCenter);
    BtnRentDt[DateButton::Calendar] = MakeLookupButton(QStringLiteral("..."), this);
    BtnRentDt[DateButton::Clear] = ClearButton(this);
    BtnSelect[TypeButton::Pick] = MakeSearchButton(this);
    BtnSelect[TypeButton::Clear] = ClearButton(this);
    BtnFIle[FileButton::Choose] = MakeLookupButton(QStringLiteral("파일"), this);
    BtnFIle[FileButton::Download] = MakeLookupButton(QStringLiteral("받기"), this);
    BtnFIle[FileButton::Download]->setToolTip(QStringLiteral("파일 다운로드"));

    auto *legend = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    legend->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    legend->setAlignment(Qt::AlignRight);
    root->addWidget(legend);
    const auto title = [this](const char *t) { return MakeTitleLabel(QString::fromUtf8(t), this); };
    auto *g = new QGridLayout;
    int row = 0;
    AddFieldRow(g, row++, 0, title("계약번호"), PLtxtBack[Box::Contract], true);
    AddFieldRow(g, row++, 0, title("진행일시"), PLtxtBack[Box::Date], true,
                {BtnRentDt[DateButton::Calendar], BtnRentDt[DateButton::Clear]});
    AddFieldRow(g, row++, 0, title("진행타입"), PLtxtBack[Box::Type], true,
                {BtnSelect[TypeButton::Pick], BtnSelect[TypeButton::Clear]});
    AddFieldRow(g, row++, 0, title("진행내용"), PLtxtBack[Box::Text], true);
    AddFieldRow(g, row++, 0, title("파일경로"), PLtxtBack[Box::File], false,
                {BtnFIle[FileButton::Choose], BtnFIle[FileButton::Download]});
    // Rows are added in Box order, so row Box::Text (3) is the 진행내용 row, and it takes the spare
    // height.
    g->setRowStretch(Box::Text, 1);
    g->setColumnStretch(1, 1);
    root->addLayout(g, 1);
    AddSaveBar(root);
}

void dlgUpdateContract_Report::connectControls()
{
    for (int k = 0; k < 2; ++k) {
        connect(BtnRentDt[size_t(k)], &QPushButton::clicked, this, [this, k] { BtnRentDt_Click(k); });
        connect(BtnSelect[size_t(k)], &QPushButton::clicked, this, [this, k] { BtnSelect_Click(k); });
        connect(BtnFIle[size_t(k)], &QPushButton::clicked, this, [this, k] { BtnFIle_Click(k); });
    }
    // Enter moves the entry on. From the contract it goes to the date with its text selected. From
    // the date, type and file boxes it opens their calendar, type picker and file chooser. The
    // note text has no Enter action.
    for (int i = 0; i < 5; ++i) {
        OnTextBoxKeys(box(i), false, [this, i] {
            switch (i) {
            case Box::Contract:
                box(Box::Date)->setFocus();
                SelectAllText(box(Box::Date));
                break;
            case Box::Date: BtnRentDt_Click(DateButton::Calendar); break;
            case Box::Type: BtnSelect_Click(TypeButton::Pick); break;
            case Box::File: BtnFIle_Click(FileButton::Choose); break;
            default: break;
            }
        });
    }
    // 1000 matches the VarChar(1000) of @Report in insertNote and the limit that SaveRecord checks
    // with TextsFit.
    InstallByteLimit(box(Box::Text), 1000);
    InstallFocusColour(box(Box::Text), PLtxtBack[Box::Text]);
}

int dlgUpdateContract_Report::DoModal()
{
    // The result of exec is dropped; callers always get 0.
    exec();
    return 0;
}

void dlgUpdateContract_Report::Sp_GetContract_Report(const QString &IDX)
{
    Recordset r;
    // LoadKeyRecord reports a missing note with the message given here; the boxes then stay
    // unfilled and ShowLoaded is not reached.
    if (!LoadKeyRecord(QStringLiteral("sGet_RContract_Report"), IDX,
                       QStringLiteral("진행내역 : 해당 진행 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                       windowTitle(), r))
        return;
    const auto text = [&r](const char *f) { return r.Text(QString::fromLatin1(f)).trimmed(); };
    SetBoxText(box(Box::Contract), text("ContractID"));
    SetBoxText(box(Box::Date), text("ReportDt"));
    SetBoxText(box(Box::Type), text("ReportTypeNm"));
    SetBoxTag(box(Box::Type), text("ReportType"));
    SetBoxText(box(Box::Text), text("Report"));
    SetBoxText(box(Box::File), text("FileNm"));
    // The three attachment fields are kept as loaded; when a server path is present, the download
    // button can fetch the file.
    m_localPath = text("Path_Local");
    m_serverPath = text("Path_Server");
    m_fileName = text("FileNm");
    LblRegDt[Stamp::Registered]->setText(QStringLiteral("등록일시 : ") + text("RegDt") + QStringLiteral(", 등록자 : ")
                                         + text("AdminNm"));
    // A saved note is shown, not edited: no save, by button or by F2.
    m_shownOnly = true;
    BtnFunc[Func::Save]->hide();
    ShowLoaded();
}

void dlgUpdateContract_Report::BtnRentDt_Click(int index)
{
    if (index == DateButton::Calendar) {
        OpenCalendarBelow(Box::Date, PLtxtBack[Box::Date]);
    } else if (index == DateButton::Clear) {
        // While the calendar is open, the clear button only closes it; a second press then empties
        // the date.
        if (PlMonthView->isVisible()) {
            PlMonthView->hide();
            return;
        }
        ClearBox(box(Box::Date));
    }
}

void dlgUpdateContract_Report::BtnSelect_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == TypeButton::Pick) {
        // Basic codes of type "26" are the report types; the picker is handed the type box and the
        // note text box.
        ShowBasicCodeSelect(QStringLiteral("26"), box(Box::Type), box(Box::Text));
    } else if (index == TypeButton::Clear) {
        ClearBox(box(Box::Type));
    }
}

void dlgUpdateContract_Report::BtnFIle_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == FileButton::Choose) {
        // A shown note keeps its attachment; only the download button works on it.
        if (m_shownOnly)
            return;
        const QString path = ChooseOpenFile(this, QStringLiteral("첨부파일 선택"), QStringLiteral("모든파일(*.*)"));
        // A cancelled chooser (empty path), or a path that is not an existing file, leaves the
        // attachment unchanged.
        if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
            return;
        SetBoxText(box(Box::File), path);
        m_localPath = path;
        m_fileName = QFileInfo(path).fileName();
        // Emptying the server path marks the new file as not yet uploaded, so SaveRecord sends it.
        m_serverPath.clear();
        return;
    }
    // Download needs a server path. It does nothing for a note without a stored file, or for a
    // file that was chosen but not yet saved.
    if (index != FileButton::Download || m_serverPath.isEmpty())
        return;
    const QString folder =
        BrowseForFolder(this, QStringLiteral("파일 다운로드 : 저장하실 폴더를 선택하여 주십시오.!!!"), QString());
    if (folder.isEmpty())
        return;
    // Only a base name is ever written into the chosen folder.
    const QString name = LocalFileName(m_fileName.isEmpty() ? m_serverPath : m_fileName);
    if (name.isEmpty())
        return;
    WindowRegistry &registry = WindowRegistry::instance();
    if (auto *ftp = qobject_cast<dlgFTPFileTrans *>(registry.load(kFtpTransferDialog))) {
        ftp->pAction = dlgFTPFileTrans::Action::Download;
        ftp->LblFileNm->setText(m_serverPath);
        // For a download, LblFileNm carries the server path and LblFileSize the target, which is
        // the chosen folder joined with the base name.
        ftp->LblFileSize->setText(QDir(folder).filePath(name));
        ftp->DoModal();
    }
    // The transfer dialog is unloaded whether or not it could be loaded and cast.
    registry.unload(kFtpTransferDialog);
}

void dlgUpdateContract_Report::clearAttachment()
{
    m_localPath.clear();
    m_fileName.clear();
    m_serverPath.clear();
}

bool dlgUpdateContract_Report::uploadAttachment()
{
    WindowRegistry &registry = WindowRegistry::instance();
    auto *ftp = qobject_cast<dlgFTPFileTrans *>(registry.load(kFtpTransferDialog));
    bool sent = false;
    if (ftp) {
        ftp->pAction = dlgFTPFileTrans::Action::Upload;
        ftp->pControl = 5;
        ftp->pFrm = kReportDialog;
        ftp->LblFileNm->setText(m_localPath);
        // The upload is tagged with today's date as yyyyMMdd and with the contract number as typed
        // in the box.
        ftp->LblFileNm->setProperty("Tag", QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        ftp->lblContractID->setText(BoxText(box(Box::Contract)).trimmed());
        // Sizes are shown in whole kilobytes: 1,536,000 bytes give 1500, which FormatThousands
        // turns into the text before "KB". A file under 1024 bytes shows only "KB".
        const qint64 kilobytes = QFileInfo(m_localPath).size() / 1024;
        ftp->LblFileSize->setText((kilobytes > 0 ? FormatThousands(kilobytes) : QString()) + QStringLiteral("KB"));
        // The dialog is gone once its modal run ends: its outcome is read
        // as it finishes.
        connect(ftp, &QDialog::finished, this, [this, ftp, &sent] {
            // sent stays false when the dialog could not be loaded or the transfer did not
            // succeed. Only a success sets m_serverPath, which insertNote then writes.
            sent = ftp->Succeeded();
            if (sent)
                m_serverPath = ftp->ServerPath();
        });
        ftp->DoModal();
    }
    registry.unload(kFtpTransferDialog);
    return sent;
}

void dlgUpdateContract_Report::SaveRecord()
{
    // A note loaded for viewing is never written, whether the save comes from the button or from a
    // key.
    if (m_shownOnly)
        return;
    // The four checks run in order and stop at the first empty field; the file path is optional.
    if (!CheckRequiredText(box(Box::Contract), QStringLiteral("계약번호"))
        || !CheckRequiredText(box(Box::Date), QStringLiteral("진행일시"))
        || !CheckRequiredText(box(Box::Type), QStringLiteral("진행타입"))
        || !CheckRequiredText(box(Box::Text), QStringLiteral("진행내용")))
        return;
    if (!ValidateDateText(box(Box::Date)))
        return;
    if (!TextsFit({FieldLimit{box(Box::Text), QStringLiteral("진행내용"), 1000, BoxText(box(Box::Text)).trimmed()}}))
        return;
    // An emptied file box drops any chosen or loaded attachment, so the note is written without
    // one.
    if (BoxText(box(Box::File)).trimmed().isEmpty())
        clearAttachment();
    // The note records a file only once it is on the server.
    if (!m_fileName.isEmpty() && m_serverPath.isEmpty()) {
        // If the FTP setup fails its check or the upload fails, the attachment is dropped and the
        // box emptied; the note is still saved, without the file.
        if (!CheckFtpSetup() || !uploadAttachment()) {
            clearAttachment();
            SetBoxText(box(Box::File), QString());
        }
    }
    // The date is read before the write, for the caption that reports the save.
    const QString date = BoxText(box(Box::Date)).trimmed();
    if (!WriteRecord([this] { return insertNote(); }))
        return; // reported; the dialog keeps what was typed
    ReportSavedInCaption(date + QStringLiteral("일에 대한 진행내용을  "));
    clearAttachment();
    // The contract dialog is refreshed only when it opened this one; 2 matches the progress-notes
    // index of dlgUpdateContract::Sp_ShowReportList.
    if (pFrm.trimmed() == kReportContractDialog)
        RefreshContractHistory(2);
    FinishSave(QString(), {});
}

bool dlgUpdateContract_Report::insertNote()
{
    // Every note is inserted; the dialog has no update path. The busy cursor is cleared after
    // Execute whether it succeeds or not.
    SetBusyCursor(-1, this);
    DbCommand.Clear();
    DbCommand.CommandText = QStringLiteral("sI_RContract_Report");
    AddInput("@ContractID", DbType::Char, 13, BoxValue(box(Box::Contract)));
    AddInput("@ReportDt", DbType::Char, 10, BoxValue(box(Box::Date)));
    // The type's code from the box's Tag is sent, not the name shown.
    AddInput("@ReportType", DbType::Char, 10, ArgText(BoxTag(box(Box::Type))));
    AddInput("@Report", DbType::VarChar, 1000, BoxValue(box(Box::Text)));
    AddInput("@FileNm", DbType::VarChar, 300, ArgText(m_fileName));
    AddInput("@Path_Local", DbType::VarChar, 300, ArgText(m_localPath));
    AddInput("@Path_Server", DbType::VarChar, 300, ArgText(m_serverPath));
    AddInput("@AdminID", DbType::Char, 10, ArgText(CurrentAdminId));
    const bool ok = DbCommand.Execute();
    SetBusyCursor(0, this);
    return ok;
}
