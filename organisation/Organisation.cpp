#include "Organisation.h"

#include "DbSchema.h"

extern const char *const kOrganisationSchema;

void RegisterOrganisation()
{
    RegisterSchema(900, QStringLiteral("organisation"), kOrganisationSchema);
}
