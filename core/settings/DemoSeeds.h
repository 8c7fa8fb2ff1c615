#pragma once

class DbSession;

// Runs every seed registered with RegisterDemoSeed, in order, on a catalog
// whose schema is installed: the demo business's rows.
void SeedDemoBusiness(DbSession &s);
