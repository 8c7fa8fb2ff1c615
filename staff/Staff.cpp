#include "Staff.h"

#include "DbSchema.h"

extern const char *const kStaffSchema;

void RegisterStaff()
{
    RegisterSchema(1000, QStringLiteral("staff"), kStaffSchema);
}
