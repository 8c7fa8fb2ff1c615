#pragma once

// The schedule, holiday and board-category procedures.
void RegisterOfficeProcedures();
