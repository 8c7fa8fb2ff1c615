#include "Office.h"

void RegisterForTests()
{
    RegisterOffice();
}
