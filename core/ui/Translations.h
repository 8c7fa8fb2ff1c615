#pragma once

// Installs Qt's own Korean translations (standard dialogs, file dialogs,
// context menus) on the running application. False when they are missing.
bool LoadQtKoreanTranslations();
