#pragma once

#include "ProcSupport.h"

#include <QString>

#include <functional>

class DbSession;

// Registers the sales organisation schema, its procedures and its demo data;
// call once at start.
void RegisterOrganisation();

// Registers the windows of the sales organisation (group list and editor,
// channel list and editor, organisation tree); call once at start.
void RegisterOrganisationWindows();

// What else refers to a sales group or channel, added by the subsystem that
// owns those records (contracts).
using AgentUseCheck = UseCheck;
void RegisterAgentUseCheck(AgentUseCheck check);
