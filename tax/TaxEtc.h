#pragma once

class DbSession;

// Registers the cash book dialog, its account subject chooser and the demo
// cash book; called by RegisterTaxWindows.
void RegisterTaxEtcWindows();
void SeedDemoCash(DbSession &s);
