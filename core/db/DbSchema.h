#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class DbSession;

// Each subsystem registers its schema text once at start; the installer
// applies them in order. A text holds steps headed "-- version N"; each step's
// statements end with ";" at the end of a line and run in one transaction.
void RegisterSchema(int order, const QString &component, const char *sql);
void UnregisterSchema(const QString &component);

// Brings the catalog up to the newest step of every registered component.
// Throws DbException on failure (the failed step is rolled back).
void InstallSchema(DbSession &session);

// Work of a component's step that portable SQL cannot express (engine
// specific indexes and triggers): runs after the step's statements, in its
// transaction.
void RegisterSchemaStepHook(const QString &component, int version, std::function<void(DbSession &)> fn);

// Applies a schema text that is not versioned (the directory catalog).
void ApplySchemaText(DbSession &session, const QString &sql);

// Installed version of a component, 0 when none.
int InstalledSchemaVersion(DbSession &session, const QString &component);

// Identifies what InstallSchema would build: the registered texts, their
// order and the steps with hooks. Catalogs installed under one fingerprint
// are alike.
QByteArray RegisteredSchemaFingerprint();

// Runs fn inside a step; a failure of fn is undone alone and gives false, so
// optional work (an extension that is not installed, an index that rows
// already stored prevent) does not fail the step.
bool TrySchemaWork(DbSession &s, const std::function<void()> &fn);
