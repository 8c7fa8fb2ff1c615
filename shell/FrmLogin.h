#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;

// -1 once a login has succeeded, 0 after a refused attempt.
extern int LoggedInFlag;

// The reminder of unconfirmed schedule entries; empty when there are none.
QString ScheduleReminderText(Recordset rows);

// The first window: finds the business database, restores the saved ID and
// tells the user about a newer version; then offers the login.
class FrmLogin : public QWidget {
    Q_OBJECT
public:
    enum class StartupState { NotRun, Ready, NoIniFile, NoRegNo, NotFound, NoDirectory };

    explicit FrmLogin(QWidget *parent = nullptr);
    ~FrmLogin() override;

    // Runs the start-up on the first activation only.
    void Form_Activate();
    StartupState startupState() const { return m_state; }
    void BtnLogin_Click();
    int activationCount() const { return m_activations; }

    QLabel *Label4 = nullptr;
    QLineEdit *txtLoginID = nullptr;
    QFrame *PlLoginID = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtLoginPasswd = nullptr;
    QFrame *PlLoginPasswd = nullptr;
    QCheckBox *ChkLoginID = nullptr;
    QPushButton *BtnLogin = nullptr;
    QLabel *lblVersion = nullptr;
    QFrame *PLBanner = nullptr;
    QLabel *PicLogin = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *lblStartup = nullptr; // why the login cannot go on
    QLabel *lblPreparing = nullptr; // while the catalog is readied at its first connection

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void logIn();
    void Form_Load();
    void buildLayout();
    void RunStartup();
    void LoadSavedLogin();
    void showStartupProblem(StartupState state);
    void centreOnScreen();
    void refuse(const QString &text, bool critical);
    void ShowScheduleReminder();
    void showPreparing(bool preparing);

    int m_activations = 0;
    bool m_shownOnce = false;
    StartupState m_state = StartupState::NotRun;
};
