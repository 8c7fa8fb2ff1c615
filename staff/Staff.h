#pragma once

#include <QString>

// The manager login that the demo workstation is seeded with.
inline const QString kDemoManagerLogin = QStringLiteral("manager");
inline const QString kDemoManagerPassword = QStringLiteral("velmorix");

// Registers the staff and rights schema, the staff procedures and the demo
// manager; call once at start.
void RegisterStaff();
