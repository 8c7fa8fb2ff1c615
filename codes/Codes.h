#pragma once

// Registers the code tables (basic codes, system code names, car models,
// address areas) with their seeds and procedures; call once at start.
void RegisterCodes();
