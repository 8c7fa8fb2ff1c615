#pragma once

#include "UpdateLibrary.h"

// Texts shared by the client's windows and boxes.
inline const QString kWizardTitle = QStringLiteral("(주)TARNWELL(R) 자동 업데이트 마법사");
inline const QString kProductKey = QStringLiteral("SOFTWARE\\(주)TARNWELL\\(주)TARNWELL DODAreru");
inline const QString kMainProgramName = QStringLiteral("VELMORIXRun");

// The update server and account from Install.ini of installFolder (the
// installation the client updates), section [Update]: Server, Account,
// Password, Folder, PublicKey (base64). Missing keys take the built-in values;
// there is no built-in server.
UpdateServer UpdateServerFromSettings(const QString &installFolder);
