#include "Tax.h"

void RegisterForTests()
{
    RegisterTax();
    RegisterTaxWindows();
}
