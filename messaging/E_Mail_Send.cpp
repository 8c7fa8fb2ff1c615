/*
 * Composes an email in Outlook from a stored template, for either many recipients or one.
 * OpenMailSendForGrid copies addresses from a caller's grid into the recipient list;
 * OpenMailSendForOne switches to a single-recipient panel with a list of server attachments. On
 * first activation the category combo is filled; choosing a category or subject reloads the
 * subjects or the previewed body. send gathers the visible recipients, the chosen subject and
 * body, downloads ticked attachments by FTP into a temporary folder and hands everything to
 * ComposeOutlookMail. Deleting a recipient or file hides its row, and later steps skip hidden
 * rows.
 */
#include "E_Mail_Send.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "Ftp.h"
#include "Input.h"
#include "MailDraft.h"
#include "MsgBox.h"
#include "Paths.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kName = QStringLiteral("E_Mail_Send");
// Folder under the program path that holds downloaded attachments; send empties it before each
// download round.
const QString kFolder = QStringLiteral("TempMailAtteFile");
// The tick column holds one of these two glyphs as text; fileTicked compares against kTicked.
const QString kTicked = QStringLiteral("☑");
const QString kUnticked = QStringLiteral("☐");
const QString kDelete = QStringLiteral("삭제");
// At most this many attachments are listed; later ones are dropped.
constexpr int kMaxFiles = 10;

void layGrid(SpreadGrid *grid, const std::vector<std::pair<QString, double>> &columns, const std::vector<int> &hidden)
{
    InitSpreadStyle(grid);
    grid->SetMaxCols(int(columns.size()));
    for (size_t i = 0; i < columns.size(); ++i) {
        grid->SetColHeader(int(i) + 1, columns[i].first);
        grid->SetColWidth(int(i) + 1, columns[i].second);
    }
    for (int c : hidden)
        grid->SetColHidden(c, true);
    // Both grids: the name, the mail address or file name, then 삭제.
    static_assert(int(E_Mail_Send::Col::Name) == int(E_Mail_Send::FileCol::State)
                  && int(E_Mail_Send::Col::Mail) == int(E_Mail_Send::FileCol::Name)
                  && int(E_Mail_Send::Col::Delete) == int(E_Mail_Send::FileCol::Delete));
    // Because the column numbers coincide, these colours apply to the state, file name and delete
    // columns of the attachment grid too.
    grid->SetColBackColor(E_Mail_Send::Col::Name, QColor(253, 241, 227));
    grid->SetColBackColor(E_Mail_Send::Col::Mail, QColor(250, 250, 250));
    SetSpreadColAlign(grid, E_Mail_Send::Col::Delete, 2);
}

bool rowShown(const SpreadGrid *grid, int row)
{
    // Grid rows are numbered from 1 while the hidden-row flags count from 0, hence row - 1.
    return !grid->isRowHidden(row - 1);
}
} // namespace

bool ContainsAtSign(const QString &text)
{
    // Only the presence of an @ is checked; AddRecipients skips addresses without one.
    return text.contains(u'@');
}

E_Mail_Send::E_Mail_Send(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("이메일 발송하기"));
    SetBusyCursor(-1, this);
    auto *root = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("이메일 발송하기 - (Outlook 연동)"), this);
    title->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(62, 96, 160); color: white; font-weight: bold; "
                                        "padding: 4px; }"));
    root->addWidget(title);
    root->addWidget(new QLabel(QStringLiteral("(이메일 발송하기 사용전에 반드시 Outlook에 계정을 설정     하셔야 사용이 가능합니다.)"),
                               this));

    auto *templ = new QGridLayout;
    templ->addWidget(new QLabel(QStringLiteral("메일양식 선택"), this), 0, 0, 1, 2);
    CbGroup = new QComboBox(this);
    CbSubJect = new QComboBox(this);
    lblBody = new QPlainTextEdit(this);
    lblBody->setReadOnly(true);
    BtnAdd = new QPushButton(QStringLiteral("양식편집"), this);
    BtnAdd->setAutoDefault(false);
    templ->addWidget(new QLabel(QStringLiteral("1. 양식분류 선택"), this), 1, 0);
    templ->addWidget(CbGroup, 1, 1);
    templ->addWidget(BtnAdd, 1, 2);
    templ->addWidget(new QLabel(QStringLiteral("2. 메일제목 선택"), this), 2, 0);
    templ->addWidget(CbSubJect, 2, 1, 1, 2);
    templ->addWidget(new QLabel(QStringLiteral("3. 본문내용 미리보기"), this), 3, 0);
    templ->addWidget(lblBody, 3, 1, 1, 2);
    root->addLayout(templ);

    PlMuti = new QFrame(this);
    auto *multi = new QVBoxLayout(PlMuti);
    multi->addWidget(new QLabel(QStringLiteral("이메일 발송대상자"), PlMuti));
    fpSpread = new SpreadGrid(PlMuti);
    layGrid(fpSpread, {{QStringLiteral("번호"), 3}, {QStringLiteral("성명"), 10}, {QStringLiteral("이메일"), 28.2},
                       {kDelete, 4}, {QString(), 4}},
            {Col::Number, Col::Spare});
    multi->addWidget(fpSpread);
    root->addWidget(PlMuti, 1);

    PLSingle = new QFrame(this);
    auto *single = new QGridLayout(PLSingle);
    single->addWidget(new QLabel(QStringLiteral("받는사람"), PLSingle), 0, 0);
    for (size_t i = 0; i < 2; ++i) {
        txtUpdate[i] = new QLineEdit(PLSingle);
        PLtxtBack[i] = new QFrame(PLSingle);
        PLtxtBack[i]->setFrameShape(QFrame::StyledPanel);
        auto *l = new QHBoxLayout(PLtxtBack[i]);
        l->setContentsMargins(2, 2, 2, 2);
        txtUpdate[i]->setParent(PLtxtBack[i]);
        txtUpdate[i]->setFrame(false);
        l->addWidget(txtUpdate[i]);
        InstallFocusColour(txtUpdate[i], PLtxtBack[i]);
        single->addWidget(PLtxtBack[i], 0, int(i) + 1);
    }
    InstallByteLimit(txtUpdate[Box::Name], 50);
    InstallByteLimit(txtUpdate[Box::Address], 150);
    fpSpreadFile = new SpreadGrid(PLSingle);
    layGrid(fpSpreadFile, {{QStringLiteral("첨부"), 3}, {QStringLiteral("구분"), 5}, {QStringLiteral("파일명"), 30.2},
                           {kDelete, 4}, {QString(), 4}, {QString(), 4}},
            {FileCol::ServerPath, FileCol::Fetched});
    SetSpreadColAlign(fpSpreadFile, FileCol::Tick, 2);
    SetSpreadColAlign(fpSpreadFile, FileCol::State, 2);
    single->addWidget(fpSpreadFile, 1, 0, 1, 3);
    // The single-recipient panel starts hidden; singleMode reads the visibility of the multi panel
    // to tell the two modes apart.
    PLSingle->hide();
    root->addWidget(PLSingle, 1);

    PlFileDownLoad = new QFrame(this);
    auto *down = new QVBoxLayout(PlFileDownLoad);
    down->addWidget(new QLabel(QStringLiteral("FTP에서 첨부파일 다운로드"), PlFileDownLoad));
    lblStatusNm = new QLabel(QStringLiteral("파일 전송중..."), PlFileDownLoad);
    lblStatus = new QLabel(PlFileDownLoad);
    PB = new QProgressBar(PlFileDownLoad);
    PB->setRange(0, 100);
    down->addWidget(lblStatusNm);
    down->addWidget(lblStatus);
    down->addWidget(PB);
    // The download panel is shown only while DownloadAttachments runs.
    PlFileDownLoad->hide();
    root->addWidget(PlFileDownLoad);

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    BtnFunc = {new QPushButton(QStringLiteral("발송(F2)"), this), new QPushButton(QStringLiteral("닫기(E)"), this)};
    for (int i = 0; i < 2; ++i) {
        BtnFunc[size_t(i)]->setAutoDefault(false);
        bar->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    }
    root->addLayout(bar);

    connect(BtnAdd, &QPushButton::clicked, this, Guarded(this, [this] { BtnAdd_Click(); }));
    connect(CbGroup, &QComboBox::activated, this, [this] { CbGroup_Click(); });
    connect(CbSubJect, &QComboBox::activated, this, [this] { CbSubJect_Click(); });
    connect(fpSpread, &SpreadGrid::cellClicked, this, &E_Mail_Send::fpSpread_Click);
    connect(fpSpreadFile, &SpreadGrid::cellClicked, this, &E_Mail_Send::fpSpreadFile_Click);
    for (QLineEdit *box : txtUpdate)
        OnKeyPress(box, [this, box](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter)
                return;
            // Enter is swallowed in both boxes; from the address box it moves on to the attachment
            // grid.
            keyAscii = 0;
            if (box == txtUpdate[Box::Address])
                fpSpreadFile->setFocus();
        });
    resize(560, 620);
    // A zero count keeps the combo handlers idle until the first activation.
    m_activateCount = 0;
    SetBusyCursor(0, this);
}

bool E_Mail_Send::event(QEvent *e)
{
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && m_activateCount == 0) {
        // The count is set before loading so the load runs once, whichever of Show or
        // WindowActivate comes first.
        m_activateCount = 1;
        firstActivation();
    }
    return QDialog::event(e);
}

void E_Mail_Send::keyPressEvent(QKeyEvent *e)
{
    // Esc is the one key: F2 does not send (only the button does).
    if (e->key() == Qt::Key_Escape) {
        if (BusyFlag == 0)
            close();
        return;
    }
    // Return and Enter stop here and never reach QDialog's own key handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void E_Mail_Send::firstActivation()
{
    SetBusyCursor(-1, this);
    if (DbOpenWithRetry()) {
        FillTemplateCategories(QString());
        if (CbGroup->currentIndex() > 0)
            FillTemplateSubjects(CbGroup->currentData(), QString());
        DbClose();
    }
    SetBusyCursor(0, this);
}

void E_Mail_Send::FillTemplateCategories(const QString &wanted)
{
    CbGroup->clear();
    // If the procedure fails the combo is left empty.
    if (!DbOpenProc(QStringLiteral("sR_MailGroupMst"), {QStringLiteral("0")}))
        return;
    const Recordset r = DbRecordset;
    for (const QVariantList &row : r.Rows()) {
        // The wanted category is inserted at the top, so setCurrentIndex(0) selects it; every
        // other row keeps the query's order.
        if (!wanted.isEmpty() && row.value(0).toString() == wanted)
            CbGroup->insertItem(0, row.value(1).toString(), row.value(0).toLongLong());
        else
            CbGroup->addItem(row.value(1).toString(), row.value(0).toLongLong());
    }
    if (CbGroup->count() > 0)
        CbGroup->setCurrentIndex(0);
}

void E_Mail_Send::FillTemplateSubjects(const QVariant &groupCd, const QString &wanted)
{
    // The combo and the preview are cleared first, so a failed query leaves both empty.
    CbSubJect->clear();
    lblBody->clear();
    if (!DbOpenProc(QStringLiteral("sR_MailGroupSub"), {groupCd}))
        return;
    const Recordset r = DbRecordset;
    const int title = r.FieldIndex(QStringLiteral("GSubNm"));
    const int body = r.FieldIndex(QStringLiteral("GBody"));
    for (const QVariantList &row : r.Rows()) {
        // A matching code goes to the top and its body fills the preview, keeping the preview in
        // step with the selected first item.
        const bool top = !wanted.isEmpty() && row.value(0).toString() == wanted;
        if (top) {
            CbSubJect->insertItem(0, row.value(title).toString(), row.value(0).toLongLong());
            lblBody->setPlainText(row.value(body).toString().trimmed());
        } else {
            CbSubJect->addItem(row.value(title).toString(), row.value(0).toLongLong());
        }
    }
    // Without a wanted code the first row is both the current item and the previewed body.
    if (wanted.isEmpty() && !r.Rows().empty())
        lblBody->setPlainText(r.Rows().front().value(body).toString().trimmed());
    // The placeholder carries code 0, which CbSubJect_Click skips and send turns into an empty
    // subject.
    if (CbSubJect->count() == 0)
        CbSubJect->addItem(QStringLiteral("등록된 양식없음"), 0);
    CbSubJect->setCurrentIndex(0);
}

void E_Mail_Send::CbGroup_Click()
{
    // Ignored while busy and before the first activation.
    if (BusyFlag != 0 || m_activateCount == 0)
        return;
    SetBusyCursor(-1, this);
    if (DbOpenWithRetry()) {
        FillTemplateSubjects(CbGroup->currentData(), QString());
        DbClose();
    }
    SetBusyCursor(0, this);
}

void E_Mail_Send::CbSubJect_Click()
{
    if (BusyFlag != 0 || m_activateCount == 0)
        return;
    SetBusyCursor(-1, this);
    lblBody->clear();
    const QVariant code = CbSubJect->currentData();
    // The placeholder code 0 leaves the preview blank without opening a connection.
    if (code.toLongLong() != 0 && DbOpenWithRetry()) {
        if (DbOpenProc(QStringLiteral("sGet_MailGroupSub"), {code}) && DbRecordset.RecordCount() > 0) {
            DbRecordset.MoveFirst();
            lblBody->setPlainText(DbRecordset.Text(QStringLiteral("GBody")).trimmed());
        }
        DbClose();
    }
    SetBusyCursor(0, this);
}

void E_Mail_Send::BtnAdd_Click()
{
    if (BusyFlag != 0)
        return;
    if (auto *manager = qobject_cast<QDialog *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_GroupSelect")))) {
        manager->exec();
        WindowRegistry::instance().unload(QStringLiteral("E_Mail_GroupSelect"));
    }
}

void E_Mail_Send::AddRecipients(SpreadGrid *grid, int nameCol, int mailCol, int checkCol)
{
    if (!grid)
        return;
    int n = 1;
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        // With checkCol above 0 only rows ticked or holding the text 1 in that column are copied;
        // with 0 or less every row is taken.
        if (checkCol > 0 && !grid->CellChecked(checkCol, r) && grid->Text(checkCol, r).trimmed() != QLatin1String("1"))
            continue;
        const QString mail = grid->Text(mailCol, r).trimmed();
        if (mail.isEmpty() || !ContainsAtSign(mail))
            continue;
        // Recipient rows are numbered without gaps: from source rows 1 to 4 with row 2 unticked
        // and row 3 lacking an @, rows 1 and 4 become recipients 1 and 2. The grid grows only when
        // needed and rows are written from row 1 on.
        if (fpSpread->MaxRows() < n)
            fpSpread->SetMaxRows(n);
        fpSpread->SetText(Col::Number, n, QString::number(n));
        fpSpread->SetText(Col::Name, n, grid->Text(nameCol, r).trimmed());
        fpSpread->SetText(Col::Mail, n, mail);
        fpSpread->SetText(Col::Delete, n, kDelete);
        ++n;
    }
}

void E_Mail_Send::SetSingleRecipient(const QString &name, const QString &address, const std::vector<MailAttachment> &files)
{
    // A blank name or address leaves the dialog in the multi-recipient layout.
    if (name.trimmed().isEmpty() || address.trimmed().isEmpty())
        return;
    fpSpread->ClearRows();
    PlMuti->hide();
    PLSingle->show();
    txtUpdate[Box::Name]->setText(name);
    txtUpdate[Box::Address]->setText(address);
    fpSpreadFile->ClearRows();
    int n = 0;
    for (const MailAttachment &f : files) {
        // Files without a server path are skipped and, once ten are listed, the rest are ignored,
        // e.g. twelve valid files list the first ten.
        if (f.serverPath.trimmed().isEmpty() || n == kMaxFiles)
            continue;
        ++n;
        fpSpreadFile->SetMaxRows(n);
        // Attachments start unticked; only ticked rows are downloaded by send.
        fpSpreadFile->SetText(FileCol::Tick, n, kUnticked);
        fpSpreadFile->SetText(FileCol::State, n, f.done ? QStringLiteral("완료") : QStringLiteral("의뢰"));
        fpSpreadFile->SetText(FileCol::Name, n, f.fileName);
        fpSpreadFile->SetText(FileCol::Delete, n, kDelete);
        // The server path sits in a hidden column and is read back by send.
        fpSpreadFile->SetText(FileCol::ServerPath, n, f.serverPath);
    }
}

bool E_Mail_Send::singleMode() const
{
    return PlMuti->isHidden();
}

void E_Mail_Send::fpSpread_Click(int col, int row)
{
    if (BusyFlag != 0 || row < 1 || row > fpSpread->MaxRows())
        return;
    if (col == Col::Delete)
        fpSpread->setRowHidden(row - 1, true);
}

void E_Mail_Send::fpSpreadFile_Click(int col, int row)
{
    if (row < 1 || row > fpSpreadFile->MaxRows())
        return;
    // Delete hides the row only when not busy; a click on any other column toggles the tick, with
    // no busy check.
    if (col == FileCol::Delete) {
        if (BusyFlag == 0)
            fpSpreadFile->setRowHidden(row - 1, true);
        return;
    }
    fpSpreadFile->SetText(FileCol::Tick, row, fileTicked(row) ? kUnticked : kTicked);
}

bool E_Mail_Send::fileTicked(int row) const
{
    return fpSpreadFile->Text(FileCol::Tick, row) == kTicked;
}

void E_Mail_Send::BtnFunc_Click(int index)
{
    if (BusyFlag != 0)
        return;
    if (index == Func::Send)
        send();
    else
        close();
}

QString E_Mail_Send::DownloadPath(const QString &fileName)
{
    // Only a plain name, so a stored name cannot write outside the folder.
    QString base = fileName.trimmed();
    // Everything up to the last slash or backslash is dropped: "a/../b.txt" becomes "b.txt" and
    // "..\x" becomes "x".
    base = base.mid(qMax(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\')) + 1);
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    const QString folder = ProgramPath(kFolder);
    const QString path = QDir(folder).filePath(base);
    // The result is accepted only if its parent folder resolves to the attachment folder itself;
    // otherwise an empty string is returned.
    return QFileInfo(path).absolutePath() == QFileInfo(folder).absoluteFilePath() ? path : QString();
}

bool E_Mail_Send::DownloadAttachments(const QString &serverPath, const QString &fileName)
{
    if (serverPath.trimmed().isEmpty())
        return false;
    const QString local = DownloadPath(fileName);
    const auto missing = [] {
        MsgBox(QStringLiteral("파일을 다운로드 실패!!! : FTP서버에 파일이 없거나 잘못된 경로입니다. "), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("파일 다운로드 실패!!!"));
    };
    // An unusable name is reported with the same message as a file missing on the server.
    if (local.isEmpty()) {
        missing();
        return false;
    }
    // Declining to replace an existing local file returns false, so that file is not attached.
    if (QFile::exists(local)
        && MsgBox(QStringLiteral("이 폴더에 이미 파일이 있습니다. '") + fileName
                      + QStringLiteral("' 기존 파일을 이 파일로 바꾸시겠습니까?"),
                  MsgIcon::Question, MsgButtons::YesNo, QStringLiteral("파일 바꾸기 확인"))
               != MsgAnswer::Yes)
        return false;
    SetBusyCursor(-1, this);
    PlFileDownLoad->show();
    bool received = false;
    FtpClient ftp;
    if (!FtpConnect(ftp)) {
        if (BusyFlag != 0) // a refused login has shown its own box
            MsgBox(QStringLiteral("FTP서비스에 연결되지 않습니다.!!\r\n\r\n환경설정을 확인하시거나 보안프로그램이 있다면 실행하여 주십시오.!!!"),
                   MsgIcon::Critical, MsgButtons::OK, QStringLiteral("FTP 서비스 연결"));
    } else {
        lblStatusNm->setText(QStringLiteral("파일 전송중...") + fileName);
        PB->setValue(0);
        // DoEvents lets the panel and label repaint before the download starts.
        DoEvents();
        bool absent = false;
        QString target = local;
        if (FtpDownloadFile(ftp, serverPath, target, &absent)) {
            lblStatusNm->setText(QStringLiteral("파일 전송완료!!!   ") + fileName);
            // Both placeholders take the same argument, so a 2560-byte file shows "2KB / 2KB".
            lblStatus->setText(QStringLiteral("%1KB / %1KB").arg(QFileInfo(local).size() / 1024));
            PB->setValue(100);
            received = true;
        } else if (absent) {
            // Other download failures return false without a message here.
            missing();
        }
    }
    // Disconnect, panel hiding and cursor reset run on every path once the busy cursor was set.
    FtpDisconnect(ftp);
    PlFileDownLoad->hide();
    SetBusyCursor(0, this);
    return received;
}

void E_Mail_Send::send()
{
    QString recipients;
    // Each visible row adds its address followed by a semicolon, so two recipients give two
    // entries that each end in ";".
    for (int r = 1; r <= fpSpread->MaxRows(); ++r)
        if (rowShown(fpSpread, r))
            recipients += fpSpread->Text(Col::Mail, r).trimmed() + u';';
    // An index below 0 means the subject combo holds no item at all, not even the placeholder.
    if (CbSubJect->currentIndex() < 0) {
        MsgBox(QStringLiteral("메일발송 : 전송하실 메일 제목을 선택하여 주십시오.!!!"), MsgIcon::Critical, MsgButtons::OK,
               QStringLiteral("메일발송"));
        CbSubJect->setFocus();
        return;
    }
    const QString subject = CbSubJect->currentData().toLongLong() != 0 ? CbSubJect->currentText() : QString();
    const QString body = lblBody->toPlainText();
    if (!singleMode()) {
        // In multi mode the mail is composed without attachments and the dialog closes.
        ComposeOutlookMail(recipients, subject, body, {});
        close();
        return;
    }
    // In single mode the address box replaces the grid list, which SetSingleRecipient cleared.
    recipients = txtUpdate[Box::Address]->text();
    if (fpSpreadFile->MaxRows() == 0) {
        ComposeOutlookMail(recipients, subject, body, {});
        // With no attachment rows the dialog stays open after composing.
        return;
    }
    const QString folder = ProgramPath(kFolder);
    QDir dir(folder);
    dir.mkpath(QStringLiteral("."));
    // Every file left in the folder, hidden ones included, is deleted so only this round's
    // downloads are in it.
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden)) {
        DoEvents();
        dir.remove(f);
    }
    QStringList files;
    for (int r = 1; r <= fpSpreadFile->MaxRows(); ++r) {
        // The hidden Fetched column is reset on every row and set to 1 only for files downloaded
        // this round.
        fpSpreadFile->SetText(FileCol::Fetched, r, QString());
        if (!fileTicked(r) || !rowShown(fpSpreadFile, r))
            continue;
        if (DownloadAttachments(fpSpreadFile->Text(FileCol::ServerPath, r), fpSpreadFile->Text(FileCol::Name, r))) {
            fpSpreadFile->SetText(FileCol::Fetched, r, QStringLiteral("1"));
            // The path is rebuilt from the name the same way DownloadAttachments built it, so it
            // points at the downloaded file.
            files << DownloadPath(fpSpreadFile->Text(FileCol::Name, r));
        }
    }
    ComposeOutlookMail(recipients, subject, body, files);
    // The dialog closes only if at least one file was attached; if every download failed it stays
    // open.
    if (!files.isEmpty())
        close();
}

void OpenMailSendForGrid(SpreadGrid *grid, int nameCol, int mailCol, int checkCol)
{
    WindowRegistry &registry = WindowRegistry::instance();
    if (auto *w = qobject_cast<E_Mail_Send *>(registry.load(kName))) {
        w->AddRecipients(grid, nameCol, mailCol, checkCol);
        w->exec();
    }
    // The window is unloaded after the modal run, or at once if it did not load as an E_Mail_Send.
    registry.unload(kName);
}

void OpenMailSendForOne(const QString &name, const QString &address, const std::vector<MailAttachment> &files)
{
    WindowRegistry &registry = WindowRegistry::instance();
    if (auto *w = qobject_cast<E_Mail_Send *>(registry.load(kName))) {
        w->SetSingleRecipient(name, address, files);
        w->exec();
    }
    registry.unload(kName);
}
