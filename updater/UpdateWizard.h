#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class UpdateSession;
class UpdateWizard;

// Buttons a page enables on the sheet.
enum WizButton { WizBack = 1, WizNext = 2, WizFinish = 4 };

class WizardPage : public QWidget {
    Q_OBJECT
public:
    WizardPage(UpdateWizard *sheet, UpdateSession &session, bool autoMode);
    // The first time the sheet shows the page.
    virtual void initialise() {}
    // Every time the page becomes the current one.
    virtual void activate() {}
    UpdateWizard *sheet() const { return m_sheet; }

protected:
    UpdateWizard *m_sheet;
    UpdateSession &m_session;
    bool m_autoMode;
};

class WelcomePage : public WizardPage {
    Q_OBJECT
public:
    WelcomePage(UpdateWizard *sheet, UpdateSession &session, bool autoMode);
    void initialise() override;
    void activate() override;

    QLabel *lblTitle; // 1004
    QLabel *lblText;  // 1015
};

class ProgressPage : public WizardPage {
    Q_OBJECT
public:
    ProgressPage(UpdateWizard *sheet, UpdateSession &session, bool autoMode);
    void initialise() override;
    void activate() override;

    QLabel *lblState;       // 1000
    QLabel *lblFileName;    // 1007
    QLabel *lblFileKb;      // 1008
    QProgressBar *prgFile;  // 1001
    QLabel *lblFileCount;   // 1010
    QLabel *lblTotalKb;     // 1009
    QProgressBar *prgTotal; // 1003
};

class FinishPage : public WizardPage {
    Q_OBJECT
public:
    FinishPage(UpdateWizard *sheet, UpdateSession &session, bool autoMode);
    void initialise() override;
    void activate() override;
    void btnDetails_Click();

    QLabel *lblTitle;       // 1004
    QLabel *lblText;        // 1015
    QPushButton *btnDetails; // 1012
    QTextEdit *txtDetails;  // 1013
};

// The three-page update wizard: welcome, progress, finish.
class UpdateWizard : public QDialog {
    Q_OBJECT
public:
    enum Page { Welcome, Progress, Finish };

    // programFolder holds the details file the finish page shows.
    UpdateWizard(UpdateSession &session, bool autoMode, const QString &programFolder,
                 QWidget *parent = nullptr);

    // Opens the sheet at a page (initialising it) before it is shown.
    void start(Page page);
    // Both act after the current event, as the page that asks expects.
    void SetWizButtons(int buttons);
    void PressNext();

    int currentPage() const;
    WelcomePage *welcomePage() const { return m_welcome; }
    ProgressPage *progressPage() const { return m_progress; }
    FinishPage *finishPage() const { return m_finish; }
    QString programFolder() const { return m_programFolder; }
    // A second instance asked for this window.
    void bringToFront();

    QPushButton *btnBack;
    QPushButton *btnNext;
    QPushButton *btnFinish;
    QPushButton *btnCancel;

protected:
    void reject() override;

private:
    void showPage(int index);

    QStackedWidget *m_stack;
    WelcomePage *m_welcome;
    ProgressPage *m_progress;
    FinishPage *m_finish;
    std::array<bool, 3> m_initialised{};
    QString m_programFolder;
    UpdateSession &m_session;
};

// Moves the window to the centre of the primary screen, keeping its size.
void CenterWindow(QWidget *window);
// Text of a details file: UTF-8 when it is valid UTF-8, else the Korean
// ANSI code page; empty when the file is missing or unreadable.
QString ReadDetailsFile(const QString &path);
