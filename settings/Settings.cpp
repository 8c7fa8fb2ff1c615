#include "Settings.h"

#include "DbSchema.h"

extern const char *const kSettingsSchema;

void RegisterSettings()
{
    RegisterSchema(1300, QStringLiteral("settings"), kSettingsSchema);
}
