/*
 * Runs every test offscreen after registering the core and the program's own subsystems, then
 * drops the schema templates the run made before returning the test status.
 */
#include "Core.h"
#include "GuardedApplication.h"
#include "TestSupport.h"
#include "WebPage.h"

#include <gtest/gtest.h>

// Each test program may register the subsystems it needs.
__attribute__((weak)) void RegisterForTests() {}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareEmbeddedBrowser();
    GuardedApplication app(argc, argv);
    RegisterCore();
    RegisterForTests();
    testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Dropped only after the run, since each ScratchDb with an installed schema copies from these
    // templates.
    DropSchemaTemplates();
    return status;
}
