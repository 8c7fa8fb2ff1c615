#pragma once

#include "ExcelExport.h"

#include <QStringList>

// Stands in for the spreadsheet program: records the files it is asked to
// open; result false plays a desktop without a program for them.
class LaunchRecorder : public SpreadsheetLauncher {
public:
    QStringList opened;
    bool result = true;
    bool open(const QString &file) override
    {
        opened << file;
        return result;
    }
};
