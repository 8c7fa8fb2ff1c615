#pragma once

// Program-wide busy state: -1 while a window loads, searches or saves, 0 when idle.
// Event handlers return at once while it is set.
extern int BusyFlag;

enum class MousePointer { Default, Hourglass };

// Sets the application's pointer; a no-op without a GUI application.
void SetMousePointer(MousePointer pointer);
MousePointer CurrentMousePointer();

// Lets the event loop process pending events once: paints, timers and queued
// calls, never the user's clicks and keys (they wait until the work is done).
void DoEvents();

// While one lives, DoEvents does nothing: a paint that reads the database
// must not paint again from inside itself, and a list's search or page move
// paints once, after its rows are in.
class NoEventPump {
public:
    NoEventPump();
    ~NoEventPump();
    NoEventPump(const NoEventPump &) = delete;
    NoEventPump &operator=(const NoEventPump &) = delete;
};

// Gives the database layer the busy pointer, DoEvents and the database box.
void InstallDbUiHooks();
