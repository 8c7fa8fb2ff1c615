#pragma once

// Registers the staff and rights schema; call once at start.
void RegisterStaff();
