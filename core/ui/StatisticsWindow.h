#pragma once

#include <QString>

// The member of the statistics windows ("frmContract_Status", "frmTOTAl_DT",
// "frmTOTAl_CODE") that the task panel calls. Its opener unloads a loaded
// instance, loads a fresh one by name, calls BTYPE and then shows it, so the
// window reads its kind when it is first shown.
class StatisticsWindow {
public:
    virtual ~StatisticsWindow() = default;
    // The kind as text, "0" to "3".
    virtual void BTYPE(const QString &aType) = 0;
};
