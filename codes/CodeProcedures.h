#pragma once

// Registers the procedures of the basic codes, the system code names and the
// car models in the procedure catalogue.
void RegisterCodeProcedures();
