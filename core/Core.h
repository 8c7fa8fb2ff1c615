#pragma once

// Registers the core schema and procedures; call once at start.
void RegisterCore();
