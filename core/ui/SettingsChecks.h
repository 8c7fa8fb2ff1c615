#pragma once

// The window edge of the settings layer: each routine shows, through the one
// message box, what core/settings reports.

// True when every electronic-tax-invoice setting is present; otherwise shows
// the box naming the first missing one and returns false.
bool CheckTaxServiceSetup();
// True when the file server's host, login and password are present; otherwise
// shows the box naming the first missing one and returns false.
bool CheckFtpSetup();

// Shows the box of each settings file refused for its size since the last
// call (see TakeIniRefusals). Every action runs it as it ends (RunAction).
void ShowIniRefusals();
