#pragma once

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
// owns those records (contracts): a group or channel is deleted only while
// every check counts 0. `what` and `unit` name the records in the refusal
// ("계약", "건").
struct AgentUseCheck {
    QString what;
    QString unit;
    std::function<qint64(DbSession &, const QString &id)> count;
};
void RegisterAgentUseCheck(AgentUseCheck check);
