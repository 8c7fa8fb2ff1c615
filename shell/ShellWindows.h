#pragma once

// Registers the windows of the shell (the task panel) with the window
// registry; call once at start.
void RegisterShellWindows();
