#pragma once

class DbSession;

// Registers the settings schema; call once at start.
void RegisterSettings();

// Registers the settings dialog (dlgSetup, opened by the main window's
// settings command) and the demo business's settings; call once at start.
void RegisterSettingsWindows();

// The demo business's settings row, other charges and transfer settings.
void SeedDemoSettings(DbSession &s);
