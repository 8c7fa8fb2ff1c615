#pragma once

// Registers the statistics procedures and windows; call once at start.
void RegisterStatistics();
