#pragma once

// Registers the settings schema; call once at start.
void RegisterSettings();
