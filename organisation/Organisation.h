#pragma once

// Registers the sales organisation schema; call once at start.
void RegisterOrganisation();
