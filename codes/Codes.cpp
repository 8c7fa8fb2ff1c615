#include "Codes.h"

#include "DbSchema.h"
#include "CarModelFind.h"
#include "CodeProcedures.h"

extern const char *const kCodesSchema;
extern const char *const kSidoSeed;

void RegisterCodes()
{
    RegisterSchema(300, QStringLiteral("codes"), kCodesSchema);
    RegisterSchemaStepHook(QStringLiteral("codes"), 3, InstallCarModelFind);
    RegisterSchemaStepHook(QStringLiteral("codes"), 4, RenewCarModelFind);
    RegisterSchemaStepHook(QStringLiteral("codes"), 5, InstallCarNameParts);
    RegisterSchemaStepHook(QStringLiteral("codes"), 6, InstallCarNamePartMonths);
    RegisterSchemaStepHook(QStringLiteral("codes"), 7, InstallCarNameWalkIndex);
    // The address areas are versioned apart, so a later redistricting is a step of its own.
    RegisterSchema(301, QStringLiteral("codes-sido"), kSidoSeed);
    RegisterCodeProcedures();
}
