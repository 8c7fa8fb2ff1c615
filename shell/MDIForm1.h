#pragma once

#include <QMainWindow>

#include <array>

class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QAction;
class QMenu;
class QToolBar;

// The main window: menu bar, toolbar "Main", status bar, the task panel's
// docking pane and the tabbed workspace in which the list windows open.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    // The one instance, created on demand unless create is false.
    static MDIForm1 *instance(bool create = true);

    // Runs one menu or toolbar command; the task panel calls it as well.
    // Ignored while BusyFlag is set and for a command that is not available.
    void OnCommand(int id);

    // Shows the dashboard on the first activation only.
    void Form_Activate();

    QMdiArea *Workspace() const { return m_workspace; }
    QDockWidget *DockingPane() const { return m_pane; }
    int barTheme() const { return m_barTheme; }
    int paneTheme() const { return m_paneTheme; }

    // Replaces the skin: a style sheet for the frame, the workspace and its
    // tabs, beneath the theme's bars and panes.
    void setSkin(const QString &styleSheet);

signals:
    // A menu item or toolbar button was chosen.
    void commandTriggered(int id);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Arrangement { Cascade, TileHorizontal, TileVertical };

    void runCommand(int id);
    void CreateMainMenu();
    void createMenuBar();
    void createToolBar();
    void createStatusBar();
    void createDockingPane();
    void hostTaskPanel();
    void addChildWindow(QWidget *w);
    void showTabs();
    void fillWindowList(QMenu *menu);
    void updateCommandStates();
    void updateKeyIndicators();
    void applyStyleSheets();
    void applyMinimumSize();

    // Asks the exit question; on Yes unloads every window, writes the logout
    // row and ends the program. False when the user said No.
    bool MDIForm_Unload();
    void CloseAllForms();
    void closeUntrackedChildren();
    void ShowBoard(const QString &boardType);
    void ScreenReset();
    void RestoreDefaultDocking();
    void OpenHomepage();
    void SetTheme(int id);
    void ArrangeChildren(Arrangement arrangement);

    QMdiArea *m_workspace = nullptr;
    QDockWidget *m_pane = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_windowList = nullptr; // enabled while child windows are open
    std::array<QLabel *, 3> m_keyIndicators{}; // Caps Lock, Num Lock, Scroll Lock
    QString m_skin;
    int m_barTheme = 5;
    int m_paneTheme = 3;
    bool m_activated = false;
    bool m_ending = false;
};
