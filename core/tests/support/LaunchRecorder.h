#pragma once

#include "ExcelExport.h"
#include "TestSupport.h"

#include <QDir>
#include <QStringList>

#include <functional>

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

// The Excel button's save way as the user takes it: press presses the button
// (or F6), the way is answered 예 and folder chosen, while launcher stands in
// for the spreadsheet program. The workbooks then in folder, as paths.
inline QStringList SaveWithExcelButton(LaunchRecorder &launcher, MsgBoxRecorder &boxes, const QString &folder,
                                       const std::function<void()> &press)
{
    SetSpreadsheetLauncher(&launcher);
    SetFolderPicker([folder](QWidget *, const QString &, const QString &) { return folder; });
    boxes.answer(MsgAnswer::Yes);
    press();
    SetSpreadsheetLauncher(nullptr);
    SetFolderPicker({});
    QStringList saved;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files))
        saved << QDir(folder).filePath(name);
    return saved;
}
