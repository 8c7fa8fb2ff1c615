#pragma once

#include <QString>

// Command ids of the main window's menu bar and toolbar (MainCommandId).
namespace MainCommandId {
constexpr int Dashboard = 7000;
constexpr int RemoteSupport = 7007;
constexpr int Exit = 7010;
// 화면설정 has an id of its own, so that it opens the skin dialog.
constexpr int SkinDialog = 7011;
constexpr int CloseAllForms = 7200;
constexpr int ScreenReset = 7201;
constexpr int ExitMenu = 7202;
constexpr int Cascade = 140;
constexpr int TileHorizontal = 141;
constexpr int TileVertical = 142;
constexpr int WindowList = 35000;
} // namespace MainCommandId

// The registered window a command opens; empty when it opens none.
QString MainCommandWindow(int id);

// False while the command cannot run: its window belongs to a part of the
// program that has not registered it yet, or it starts the SMS sender, which
// the program does not have yet.
bool MainCommandAvailable(int id);

// The command bars' and the docking panes' theme numbers a theme command
// sets; false for an id that is no theme command.
bool MainCommandTheme(int id, int *barTheme, int *paneTheme);
