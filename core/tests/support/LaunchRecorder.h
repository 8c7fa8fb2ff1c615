#pragma once

#include "ExcelExport.h"

#include <QStringList>

// Stands in for the spreadsheet program: records the files it is asked to open.
class LaunchRecorder : public SpreadsheetLauncher {
public:
    QStringList opened;
    bool open(const QString &file) override
    {
        opened << file;
        return true;
    }
};
