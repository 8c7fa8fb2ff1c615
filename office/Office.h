#pragma once

// Registers the office tools schema; call once at start.
void RegisterOffice();
