#pragma once

#include <QIcon>

// The icon of a main-window command (toolbar buttons 7000-7010, the customer
// support items 42883-42886); a null icon for every other id. Drawn in code.
QIcon MainCommandIcon(int id);
