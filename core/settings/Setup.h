#pragma once

#include <QString>

// Fills the settings cache from the first row of Setup and the logged-in
// user's sales hierarchy from AGENT, then reloads the user's rights. Opens
// and closes the connection itself; failures go to DbShowError. A query that
// fails or finds no row leaves the values it would have set as they were.
void LoadSetup();

// The cached settings, as stored (not trimmed); empty until the first load.
QString GetCompanyName();
QString GetHomepage();
QString GetTaxDomain();
QString GetTaxUserId();
QString GetTaxLinkKey();
QString GetFtpHost();
// Decimal text of the port; "0" when it was Null or not a whole number.
QString GetFtpPortText();
QString GetFtpUser();
QString GetFtpPassword();
QString GetFtpPassive(); // "1" passive mode

// Empty when every electronic-tax-invoice setting is present; otherwise the
// box text naming the first missing one (CheckTaxServiceSetup shows it).
QString TaxServiceSetupGap();
// Empty when the file server's host, login and password are present; otherwise
// the box text naming the first missing one (CheckFtpSetup shows it).
QString FtpSetupGap();

// Empties the cache (program start; tests).
void ClearSetupCache();
