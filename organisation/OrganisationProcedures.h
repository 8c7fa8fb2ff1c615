#pragma once

// Registers the procedures of the sales groups, the sales channels and the
// organisation tree in the procedure catalogue.
void RegisterOrganisationProcedures();
