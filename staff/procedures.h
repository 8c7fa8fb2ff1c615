#pragma once

// Registers the staff record procedures sGet_Admin, sI_Admin, sU_Admin and
// sD_Admin in the procedure catalogue.
void RegisterStaffProcedures();
