#include "Organisation.h"

void RegisterForTests()
{
    RegisterOrganisation();
}
