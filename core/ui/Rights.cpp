/*
 * Wraps CheckUserRight for the window layer. Each Can function asks for one right letter on the
 * screen code, shows any refusal text in a critical box, and returns whether the right is held.
 */
#include "Rights.h"

#include "MsgBox.h"

namespace {
bool showChecked(const QString &moduleCd, QChar kind)
{
    // Only a non-empty refusal shows a box, and the result comes from held alone, whatever the
    // refusal says.
    const RightCheck check = CheckUserRight(moduleCd, kind);
    if (!check.refusal.isEmpty())
        MsgBox(check.refusal, MsgIcon::Critical, MsgButtons::OK, kAppTitle);
    return check.held;
}
} // namespace

bool CanRead(const QString &moduleCd) { return showChecked(moduleCd, QLatin1Char('R')); }
bool CanReadSum(const QString &moduleCd) { return showChecked(moduleCd, QLatin1Char('S')); }
bool CanInsert(const QString &moduleCd) { return showChecked(moduleCd, QLatin1Char('I')); }
bool CanUpdate(const QString &moduleCd) { return showChecked(moduleCd, QLatin1Char('U')); }
bool CanDelete(const QString &moduleCd) { return showChecked(moduleCd, QLatin1Char('D')); }
bool CanPrint(const QString &moduleCd) { return showChecked(moduleCd, QLatin1Char('P')); }
bool CanUseEtcService(const QString &moduleCd) { return showChecked(moduleCd, QLatin1Char('E')); }
