#pragma once

#include <QString>

// The board window's members that its openers call (the main window's board
// commands, the dashboard's 더보기). The board registers itself in the window
// registry as "frmBoard"; openers load it by name and reach it through this.
class BoardWindow {
public:
    virtual ~BoardWindow() = default;
    // Board type ("0" requests … "4" free board) and post number ("" the list
    // page) for the next DoModal.
    virtual void BTYPE(const QString &aType, const QString &nNo) = 0;
    // Shows the board modally; returns when it closes.
    virtual int DoModal() = 0;
};
