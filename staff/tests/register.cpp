#include "Staff.h"

void RegisterForTests()
{
    RegisterStaff();
}
