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
const QString kCaption = QStringLiteral("진행내역");
const QString kContractDialogName = QStringLiteral("dlgUpdateContract");
constexpr int kText = 3;
constexpr int kFile = 4;
} // namespace

dlgUpdateContract_Report::dlgUpdateContract_Report(QWidget *parent)
    : RecordDialog(parent)
{
    setObjectName(kReportDialog);
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
    const int busy = BusyFlag;
    BusyFlag = -1;
    SetBoxText(box(1), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    BusyFlag = busy;
    resize(560, 460);
}

void dlgUpdateContract_Report::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i)
        MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], i == kText, 300);
    SetCalendarFields({{0, box(1), box(2)}});
    MakeKeyBox(box(0));
    for (int i : {1, 2, kFile})
        MakePickerBox(box(i));
    static_cast<QLineEdit *>(box(1))->setAlignment(Qt::AlignCenter);
    BtnRentDt[0] = MakeLookupButton(QStringLiteral("..."), this);
    BtnRentDt[1] = ClearButton(this);
    BtnSelect[0] = MakeSearchButton(this);
    BtnSelect[1] = ClearButton(this);
    BtnFIle[0] = MakeLookupButton(QStringLiteral("파일"), this);
    BtnFIle[1] = MakeLookupButton(QStringLiteral("받기"), this);
    BtnFIle[1]->setToolTip(QStringLiteral("파일 다운로드"));

    auto *legend = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    legend->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    legend->setAlignment(Qt::AlignRight);
    root->addWidget(legend);
    const auto title = [this](const char *t) { return MakeTitleLabel(QString::fromUtf8(t), this); };
    auto *g = new QGridLayout;
    int row = 0;
    AddFieldRow(g, row++, 0, title("계약번호"), PLtxtBack[0], true);
    AddFieldRow(g, row++, 0, title("진행일시"), PLtxtBack[1], true, {BtnRentDt[0], BtnRentDt[1]});
    AddFieldRow(g, row++, 0, title("진행타입"), PLtxtBack[2], true, {BtnSelect[0], BtnSelect[1]});
    AddFieldRow(g, row++, 0, title("진행내용"), PLtxtBack[kText], true);
    AddFieldRow(g, row++, 0, title("파일경로"), PLtxtBack[kFile], false, {BtnFIle[0], BtnFIle[1]});
    g->setRowStretch(kText, 1);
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
    for (int i = 0; i < 5; ++i) {
        OnTextBoxKeys(box(i), false, [this, i] {
            switch (i) {
            case 0:
                box(1)->setFocus();
                SelectAllText(box(1));
                break;
            case 1: BtnRentDt_Click(0); break;
            case 2: BtnSelect_Click(0); break;
            case kFile: BtnFIle_Click(0); break;
            default: break;
            }
        });
    }
    InstallByteLimit(box(kText), 1000);
    InstallFocusColour(box(kText), PLtxtBack[kText]);
}

int dlgUpdateContract_Report::DoModal()
{
    exec();
    return 0;
}

void dlgUpdateContract_Report::Sp_GetContract_Report(const QString &IDX)
{
    Recordset r;
    if (!LoadKeyRecord(QStringLiteral("sGet_RContract_Report"), IDX,
                       QStringLiteral("진행내역 : 해당 진행 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                       windowTitle(), r))
        return;
    const auto text = [&r](const char *f) { return r.Text(QString::fromLatin1(f)).trimmed(); };
    SetBoxText(box(0), text("ContractID"));
    SetBoxText(box(1), text("ReportDt"));
    SetBoxText(box(2), text("ReportTypeNm"));
    SetBoxTag(box(2), text("ReportType"));
    SetBoxText(box(kText), text("Report"));
    SetBoxText(box(kFile), text("FileNm"));
    m_localPath = text("Path_Local");
    m_serverPath = text("Path_Server");
    m_fileName = text("FileNm");
    LblRegDt[0]->setText(QStringLiteral("등록일시 : ") + text("RegDt") + QStringLiteral(", 등록자 : ") + text("AdminNm"));
    // A saved note is shown, not edited: no save, by button or by F2.
    m_shownOnly = true;
    BtnFunc[0]->hide();
    ShowLoaded();
}

void dlgUpdateContract_Report::BtnRentDt_Click(int index)
{
    if (index == 0) {
        OpenCalendarBelow(0, PLtxtBack[1]);
    } else if (index == 1) {
        if (PlMonthView->isVisible()) {
            PlMonthView->hide();
            return;
        }
        ClearBox(box(1));
    }
}

void dlgUpdateContract_Report::BtnSelect_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == 0) {
        ShowBasicCodeSelect(QStringLiteral("26"), box(2), box(kText));
    } else if (index == 1) {
        ClearBox(box(2));
    }
}

void dlgUpdateContract_Report::BtnFIle_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == 0) {
        if (m_shownOnly)
            return;
        const QString path = ChooseOpenFile(this, QStringLiteral("첨부파일 선택"), QStringLiteral("모든파일(*.*)"));
        if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
            return;
        SetBoxText(box(kFile), path);
        m_localPath = path;
        m_fileName = QFileInfo(path).fileName();
        m_serverPath.clear();
        return;
    }
    if (index != 1 || m_serverPath.isEmpty())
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
        ftp->pAction = 3;
        ftp->LblFileNm->setText(m_serverPath);
        ftp->LblFileSize->setText(QDir(folder).filePath(name));
        ftp->DoModal();
    }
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
        ftp->pAction = 0;
        ftp->pControl = 5;
        ftp->pFrm = kReportDialog;
        ftp->LblFileNm->setText(m_localPath);
        ftp->LblFileNm->setProperty("Tag", QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        ftp->lblContractID->setText(BoxText(box(0)).trimmed());
        const qint64 kilobytes = QFileInfo(m_localPath).size() / 1024;
        ftp->LblFileSize->setText((kilobytes > 0 ? FormatThousands(kilobytes) : QString()) + QStringLiteral("KB"));
        // The dialog is gone once its modal run ends: its outcome is read
        // as it finishes.
        connect(ftp, &QDialog::finished, this, [this, ftp, &sent] {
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
    if (m_shownOnly)
        return;
    if (!CheckRequiredText(box(0), QStringLiteral("계약번호")) || !CheckRequiredText(box(1), QStringLiteral("진행일시"))
        || !CheckRequiredText(box(2), QStringLiteral("진행타입"))
        || !CheckRequiredText(box(kText), QStringLiteral("진행내용")))
        return;
    if (!ValidateDateText(box(1)))
        return;
    if (!TextsFit({FieldLimit{box(kText), QStringLiteral("진행내용"), 1000, BoxText(box(kText)).trimmed()}}))
        return;
    if (BoxText(box(kFile)).trimmed().isEmpty())
        clearAttachment();
    // The note records a file only once it is on the server.
    if (!m_fileName.isEmpty() && m_serverPath.isEmpty()) {
        if (!CheckFtpSetup() || !uploadAttachment()) {
            clearAttachment();
            SetBoxText(box(kFile), QString());
        }
    }
    const QString date = BoxText(box(1)).trimmed();
    if (!WriteRecord([this] { return insertNote(); }))
        return; // reported; the dialog keeps what was typed
    ReportSavedInCaption(date + QStringLiteral("일에 대한 진행내용을  "));
    clearAttachment();
    if (pFrm.trimmed() == kContractDialogName)
        RefreshContractHistory(2);
    FinishSave(QString(), {});
}

bool dlgUpdateContract_Report::insertNote()
{
    SetBusyCursor(-1, this);
    DbCommand.Clear();
    DbCommand.CommandText = QStringLiteral("sI_RContract_Report");
    AddInput("@ContractID", DbType::Char, 13, BoxValue(box(0)));
    AddInput("@ReportDt", DbType::Char, 10, BoxValue(box(1)));
    AddInput("@ReportType", DbType::Char, 10, ArgText(BoxTag(box(2))));
    AddInput("@Report", DbType::VarChar, 1000, BoxValue(box(kText)));
    AddInput("@FileNm", DbType::VarChar, 300, ArgText(m_fileName));
    AddInput("@Path_Local", DbType::VarChar, 300, ArgText(m_localPath));
    AddInput("@Path_Server", DbType::VarChar, 300, ArgText(m_serverPath));
    AddInput("@AdminID", DbType::Char, 10, ArgText(CurrentAdminId));
    const bool ok = DbCommand.Execute();
    SetBusyCursor(0, this);
    return ok;
}
