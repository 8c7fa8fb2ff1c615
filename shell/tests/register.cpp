#include "Office.h"
#include "Organisation.h"
#include "Settings.h"
#include "Shell.h"
#include "Staff.h"

void RegisterForTests()
{
    RegisterOrganisation();
    RegisterStaff();
    RegisterSettings();
    RegisterOffice();
    RegisterShell();
}

#if defined(__SANITIZE_ADDRESS__)
// Chromium inside Qt WebEngine (not built with the sanitizer) frees with sized
// deletes that AddressSanitizer reports as type mismatches. Our own code gets
// the same check at compile time (-Wdelete-non-virtual-dtor, an error in CI).
extern "C" const char *__asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
