#include "Program.h"

// Every subsystem, as the program registers them: the tests log in and open
// the windows as a user does.
void RegisterForTests()
{
    RegisterProgram();
}

#if defined(__SANITIZE_ADDRESS__)
// As in the shell tests: Qt WebEngine's Chromium frees with sized deletes.
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
