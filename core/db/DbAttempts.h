#pragma once

#include <QtGlobal>

// Connections tried so far, program-wide (tests): opens and reconnects.
quint64 DbConnectAttempts();
