#pragma once

#include "Db.h"

#include <QHash>

#include <vector>

// The typed parameters of the group and channel saves, in call order; the
// first is the id, which only the update takes. Sizes are the columns' widths
// in bytes of the Korean ANSI code page.
struct SaveParam {
    const char *name;
    DbType type;
    int size;
};
const std::vector<SaveParam> &AgentHeadSaveParams(); // @HeadID … @AdminID, 13
const std::vector<SaveParam> &AgentSaveParams();     // @AgentID … @AdminID, 35

// The arguments of a save from values by parameter name (a missing one is
// Null); an insert leaves the id out.
ProcArgs SaveArgs(const std::vector<SaveParam> &params, bool insert, const QHash<QString, QVariant> &values);
