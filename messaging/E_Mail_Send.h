#pragma once

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class SpreadGrid;

// A file on the file server offered as an attachment ("의뢰" or "완료").
struct MailAttachment {
    QString serverPath;
    QString fileName;
    bool done = false; // "완료", else "의뢰"
};

// Screen code of the mail window in the rights matrix.
inline const QString kMailScreen = QStringLiteral("X0005");

// Prepares a mail from a template and hands it to the mail program: to the
// recipients of a list, or to one person with files from the file server.
class E_Mail_Send : public QDialog {
    Q_OBJECT
public:
    // txtUpdate and PLtxtBack: the single recipient's name and address.
    struct Box {
        enum : int { Name = 0, Address = 1 };
    };
    // BtnFunc: 발송(F2) and 닫기(E).
    struct Func {
        enum : int { Send = 0, Close = 1 };
    };

    // fpSpread: the recipients (a fifth column unused).
    struct Col {
        enum : int { Number = 1, Name = 2, Mail = 3, Delete = 4, Spare = 5 };
    };
    // fpSpreadFile: the files; Fetched is "1" once the file was downloaded.
    struct FileCol {
        enum : int { Tick = 1, State = 2, Name = 3, Delete = 4, ServerPath = 5, Fetched = 6 };
    };

    explicit E_Mail_Send(QWidget *parent = nullptr);

    // Recipient-list mode: the rows of grid whose mailCol holds an "@" (and,
    // with checkCol, whose box is ticked), after the rows already listed.
    void AddRecipients(SpreadGrid *grid, int nameCol, int mailCol, int checkCol = 0);
    // Single-recipient mode with up to ten files.
    void SetSingleRecipient(const QString &name, const QString &address, const std::vector<MailAttachment> &files);
    bool singleMode() const;

    // Sends or closes (Func); nothing while BusyFlag is set.
    void BtnFunc_Click(int index);
    void BtnAdd_Click();
    void CbGroup_Click();
    void CbSubJect_Click();
    // A click on a grid cell: column 4 hides the row; in the file grid any
    // other column toggles the tick.
    void fpSpread_Click(int col, int row);
    void fpSpreadFile_Click(int col, int row);
    bool fileTicked(int row) const;
    // The local path a server file is received into; "" for a name that is no
    // plain file name.
    static QString DownloadPath(const QString &fileName);

    QComboBox *CbGroup = nullptr;
    QComboBox *CbSubJect = nullptr;
    QPlainTextEdit *lblBody = nullptr;
    QPushButton *BtnAdd = nullptr;
    QFrame *PlMuti = nullptr;
    SpreadGrid *fpSpread = nullptr;
    QFrame *PLSingle = nullptr;
    std::array<QLineEdit *, 2> txtUpdate{};
    std::array<QFrame *, 2> PLtxtBack{};
    SpreadGrid *fpSpreadFile = nullptr;
    std::array<QPushButton *, 2> BtnFunc{};
    QFrame *PlFileDownLoad = nullptr;
    QLabel *lblStatusNm = nullptr;
    QLabel *lblStatus = nullptr;
    QProgressBar *PB = nullptr;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void firstActivation();
    void FillTemplateCategories(const QString &wanted);
    void FillTemplateSubjects(const QVariant &groupCd, const QString &wanted);
    bool DownloadAttachments(const QString &serverPath, const QString &fileName);
    void send();

    int m_activateCount = 0;
};

// True when the text holds an "@".
bool ContainsAtSign(const QString &text);

// The lists' e-mail button: the mail window with the rows of grid that hold
// an address in mailCol (only ticked ones when checkCol is given), shown
// modally; returns when it closes.
void OpenMailSendForGrid(SpreadGrid *grid, int nameCol, int mailCol, int checkCol = 0);
// One person with files from the file server.
void OpenMailSendForOne(const QString &name, const QString &address, const std::vector<MailAttachment> &files);
