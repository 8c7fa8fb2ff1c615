#include "Office.h"

#include "DbSchema.h"

extern const char *const kOfficeSchema;

void RegisterOffice()
{
    RegisterSchema(1400, QStringLiteral("office"), kOfficeSchema);
}
