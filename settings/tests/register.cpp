#include "Settings.h"

void RegisterForTests()
{
    RegisterSettings();
}
