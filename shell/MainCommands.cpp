/*
 * Maps the main window's command ids to actions through one constant table and runs them.
 * findCommand looks an id up in kCommands, and windowOf gives the registered window an action
 * opens, which MainCommandAvailable tests against WindowRegistry. OnCommand takes an ActionGuard
 * and hands runCommand to RunAction; runCommand checks availability and the insert right before
 * dispatching on the action. Theme ids also map to command bar and docking pane theme numbers
 * through kThemes, read by MainCommandTheme.
 */
#include "MainCommands.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "BoardWindow.h"
#include "MDIForm1.h"
#include "MsgBox.h"
#include "Rights.h"
#include "Setup.h"
#include "SmsHandoff.h"
#include "WebPage.h"
#include "WindowRegistry.h"

#include <QDialog>

#include <algorithm>
#include <iterator>

namespace {
enum class Action {
    Nothing,
    ShowWindow,  // show or raise a registered window
    ModalWindow, // load a registered dialog and run it modally
    Board,       // the board window of a type
    SmsSender,
    RemoteSupport,
    Homepage,
    Exit,
    CloseAll,
    ScreenReset,
    Theme,
    Cascade,
    TileHorizontal,
    TileVertical,
};

// window and right default to empty strings, so rows may leave them out; an empty right means no
// right is tested.
struct Command {
    int id;
    Action action;
    const char *window = ""; // registered name, or the board type for Board
    const char *right = "";  // insert right tested first
};

// Searched linearly with the first match winning, so order does not matter; several ids share an
// action, e.g. 7010 and 7202 both exit, and 7006 and 7403 both start the SMS sender.
constexpr Command kCommands[] = {
    {7000, Action::ShowWindow, "frmMaininformation"},
    {7001, Action::ShowWindow, "frmContract_Setp1"},
    {7002, Action::ShowWindow, "frmContract_Setp2"},
    {7003, Action::ShowWindow, "frmContract_Setp3"},
    {7004, Action::ShowWindow, "frmContract_Setp4"},
    {7005, Action::ShowWindow, "FrmCAR"},
    {7006, Action::SmsSender, "", "X0004"},
    {7007, Action::RemoteSupport},
    {7008, Action::Homepage},
    {7009, Action::Nothing},
    {7010, Action::Exit},
    {MainCommandId::SkinDialog, Action::ModalWindow, "MDIProperties"},
    {7100, Action::ModalWindow, "dlgSetup"},
    {7101, Action::ShowWindow, "frmbasicCode"},
    {7102, Action::ShowWindow, "frmAdmin"},
    {7103, Action::ShowWindow, "frmLoginHistory"},
    {7200, Action::CloseAll},
    {7201, Action::ScreenReset},
    {7202, Action::Exit},
    {7300, Action::Nothing},
    {7301, Action::Nothing},
    {7302, Action::ShowWindow, "frmTaxReport"},
    {7303, Action::Nothing},
    {7304, Action::Nothing},
    {7400, Action::Board, "1", "X0001"},
    {7401, Action::Board, "3", "X0002"},
    {7402, Action::ShowWindow, "frmBoardCode"},
    {7403, Action::SmsSender, "", "X0004"},
    {7404, Action::ModalWindow, "E_Mail_Send", "X0005"},
    {7504, Action::ShowWindow, "frmMonthDays"},
    {42883, Action::RemoteSupport},
    {42884, Action::Board, "0"},
    {42885, Action::ShowWindow, "frmNotice"},
    {42886, Action::Homepage},
    {131, Action::Theme},
    {130, Action::Theme},
    {132, Action::Theme},
    {133, Action::Theme},
    {143, Action::Theme},
    {300, Action::Theme},
    {301, Action::Theme},
    {302, Action::Theme},
    {140, Action::Cascade},
    {141, Action::TileHorizontal},
    {142, Action::TileVertical},
    {35000, Action::Nothing},
    {112, Action::Nothing},
};

struct Theme {
    int id;
    int bars;
    int panes;
};

// Each of the eight Theme ids in kCommands has one row, e.g. 143 gives bar theme 4 and pane theme
// 6.
constexpr Theme kThemes[] = {
    {131, 0, 0}, {130, 1, 1}, {132, 2, 2}, {133, 3, 3}, {143, 4, 6}, {300, 5, 10}, {301, 6, 11}, {302, 7, 9},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an id the table
// lacks.
const Command *findCommand(int id)
{
    const auto it = std::find_if(std::begin(kCommands), std::end(kCommands), [id](const Command &c) { return c.id == id; });
    return it == std::end(kCommands) ? nullptr : &*it;
}

// Every Board command opens this one registered window; the board type goes to it separately.
const QString kBoardWindow = QStringLiteral("frmBoard");

// Only window-opening actions name a window; all others give an empty string.
QString windowOf(const Command &c)
{
    switch (c.action) {
    case Action::ShowWindow:
    case Action::ModalWindow: return QString::fromLatin1(c.window);
    case Action::Board: return kBoardWindow;
    default: return {};
    }
}
} // namespace

QString MainCommandWindow(int id)
{
    const Command *c = findCommand(id);
    return c ? windowOf(*c) : QString();
}

// An id missing from the table counts as available, and so does a command that opens no window;
// otherwise its window must be registered.
bool MainCommandAvailable(int id)
{
    const Command *c = findCommand(id);
    if (!c)
        return true;
    const QString window = windowOf(*c);
    return window.isEmpty() || WindowRegistry::instance().isRegistered(window);
}

// The outputs are written only when a row matches, so callers keep their values on false.
bool MainCommandTheme(int id, int *barTheme, int *paneTheme)
{
    for (const Theme &t : kThemes) {
        if (t.id != id)
            continue;
        *barTheme = t.bars;
        *paneTheme = t.panes;
        return true;
    }
    return false;
}

void MDIForm1::OnCommand(int id)
{
    // A second operation must not start while one runs (nor a command
    // delivered while a command's dialog or box is up).
    const ActionGuard guard(this);
    // A guard that cannot be taken, or a BusyFlag of -1, drops the command.
    if (!guard || BusyFlag == -1)
        return;
    RunAction([this, id] { runCommand(id); });
}

void MDIForm1::runCommand(int id)
{
    const Command *c = findCommand(id);
    if (!c || !MainCommandAvailable(id))
        return;
    // The right is tested only after the availability check, and only for rows that name one.
    const QString right = QString::fromLatin1(c->right);
    if (!right.isEmpty() && !CanInsert(right))
        return;

    auto &registry = WindowRegistry::instance();
    switch (c->action) {
    case Action::Nothing:
        break;
    case Action::SmsSender:
        StartSmsSenderWithoutRecipients();
        break;
    case Action::ShowWindow:
        registry.showOrRaise(windowOf(*c));
        break;
    case Action::ModalWindow:
        // A loaded QDialog runs modally and blocks here until closed; any other widget is shown
        // like ShowWindow.
        if (QWidget *w = registry.load(windowOf(*c))) {
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->exec();
            else
                registry.showOrRaise(windowOf(*c));
        }
        break;
    case Action::Board:
        // The row's window field carries the board type, e.g. "3" for 7401.
        ShowBoard(QString::fromLatin1(c->window));
        break;
    case Action::RemoteSupport:
        OpenRemoteSupportPage();
        break;
    case Action::Homepage:
        OpenHomepage();
        break;
    case Action::Exit:
        close();
        break;
    case Action::CloseAll:
        CloseAllForms();
        break;
    case Action::ScreenReset:
        ScreenReset();
        break;
    case Action::Theme:
        // The id itself is passed; MainCommandTheme turns it into the bar and pane numbers.
        SetTheme(id);
        break;
    case Action::Cascade:
        ArrangeChildren(Arrangement::Cascade);
        break;
    case Action::TileHorizontal:
        ArrangeChildren(Arrangement::TileHorizontal);
        break;
    case Action::TileVertical:
        ArrangeChildren(Arrangement::TileVertical);
        break;
    }
}

void MDIForm1::OpenHomepage()
{
    // A homepage of only spaces counts as missing, showing the error box instead of opening a
    // page.
    if (GetHomepage().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("홈페이지 : 설정된 홈페이지 주소가 없습니다. [환경설정]-[자사정보]에서 설정하여 주십시오.!"),
               MsgIcon::Critical, MsgButtons::OK, windowTitle());
        return;
    }
    RunWebPage(GetHomepage());
}

void MDIForm1::ShowBoard(const QString &boardType)
{
    auto &registry = WindowRegistry::instance();
    setCursor(Qt::WaitCursor);
    // The wait cursor covers the load; a window that is not a BoardWindow is not shown but is
    // still unloaded below.
    if (auto *board = dynamic_cast<BoardWindow *>(registry.load(kBoardWindow))) {
        board->BTYPE(boardType, QString());
        board->DoModal();
    }
    unsetCursor();
    // Unloaded after each use, so the next board command loads it anew with its own type.
    registry.unload(kBoardWindow);
}

void MDIForm1::ScreenReset()
{
    DoEvents();
    // The dashboard is rebuilt once in its default arrangement, never added
    // beside the one that is open.
    auto &registry = WindowRegistry::instance();
    // Remembered before the unload, so the dashboard comes back only if it was open.
    const bool dashboardOpen = registry.find(QStringLiteral("frmMaininformation")) != nullptr;
    registry.unload(QStringLiteral("frmMaininformation"));
    // DoEvents runs before the unload and again between it and the docking reset.
    DoEvents();
    ResetDockingLayouts();
    RestoreDefaultDocking();
    if (dashboardOpen)
        registry.showOrRaise(QStringLiteral("frmMaininformation"));
    MsgBox(QStringLiteral("메인화면 배치 초기화가 완료되었습니다.!!!"), MsgIcon::Information, MsgButtons::OK,
           QStringLiteral("메인화면 초기화"));
}

void MDIForm1::CloseAllForms()
{
    // Registered windows are unloaded with MDIDialogBar named as an exception, then
    // closeUntrackedChildren runs.
    WindowRegistry::instance().unloadAll({QStringLiteral("MDIDialogBar")});
    closeUntrackedChildren();
}
