#pragma once

#include "UpdateLibrary.h"

#include <QStringList>

struct UpdateClientOptions {
    QStringList arguments;  // after the program's own name
    QString programFolder;  // the installation: updated here, the main program started from here
    QString instancePath;   // base of the single-instance lock and socket
    UpdateServer server;
};

// The update client's run: single instance, automatic check or wizard, then
// the main program. Always returns 0.
int RunUpdateClient(const UpdateClientOptions &options);

// Starts a program with no arguments, not waiting for it; false when it
// could not be started.
bool RunProgram(const QString &path);
