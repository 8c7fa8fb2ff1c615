#pragma once

// Registers every subsystem of VELMORIXRun (schemas, procedures, windows) in
// the order the program needs them; the program and its whole-program tests
// call it once at start, after RegisterCore.
void RegisterProgram();
