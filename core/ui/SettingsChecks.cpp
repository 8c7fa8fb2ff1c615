/*
 * Turns the settings layer's gap and refusal texts into critical message boxes; an empty gap text
 * means the check passes.
 */
#include "SettingsChecks.h"

#include "Ini.h"
#include "MsgBox.h"
#include "Setup.h"

namespace {
bool shownGap(const QString &gap)
{
    if (gap.isEmpty())
        return true;
    MsgBox(gap, MsgIcon::Critical, MsgButtons::OK, kAppTitle);
    return false;
}
} // namespace

bool CheckTaxServiceSetup()
{
    return shownGap(TaxServiceSetupGap());
}

bool CheckFtpSetup()
{
    return shownGap(FtpSetupGap());
}

void ShowIniRefusals()
{
    // Each refusal taken since the last call gets its own box, one after another.
    for (const QString &text : TakeIniRefusals())
        MsgBox(text, MsgIcon::Critical, MsgButtons::OK, kAppTitle);
}
