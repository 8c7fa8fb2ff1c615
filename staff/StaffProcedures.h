#pragma once

// Registers the staff procedures in the procedure catalogue: the record
// procedures sGet_Admin, sI_Admin, sU_Admin and sD_Admin; the staff list's
// sGet_Admin_CTE (counters) and sR_Admin_CTE (rows); the login-name check
// sGet_Admin_LoginID; a person's rights rows sR_AdminView; and the login
// history's sGet_LoginHistory_CTE and sR_LoginHistory_CTE.
void RegisterStaffProcedures();
