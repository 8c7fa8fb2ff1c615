#pragma once

#include <QString>

#include <functional>
#include <vector>

class DbSession;

// What else refers to a record of another subsystem, added by the subsystem
// that owns those records (contracts naming a customer or a sales channel): a
// record is deleted only while every check of its kind counts 0. `what` and
// `unit` name the records in the refusal ("계약", "건").
struct UseCheck {
    QString what;
    QString unit;
    std::function<qint64(DbSession &, const QString &id)> count;
};
void RegisterUseCheck(const QString &kind, UseCheck check);
// "계약 2건, 소속직원 1명" for what still refers to id (the checks registered
// for kind, then extra); "" when nothing does.
QString UsesOf(DbSession &s, const QString &kind, const QString &id, const std::vector<UseCheck> &extra = {});
