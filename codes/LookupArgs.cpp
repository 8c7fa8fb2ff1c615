/*
 * Builds the positional argument lists of the lookup procedures from the dialogs' control values,
 * and reads the channel id out of a combo entry's text. Empty texts become Null through
 * emptyAsNull, and positions left unset stay Null.
 */
#include "LookupArgs.h"

#include "Cp949.h"
#include "CurrentUser.h"
#include "ListPaging.h"
#include "PositionalArgs.h"

namespace {
// Only an empty text becomes Null; a text of spaces is passed as it is.
QVariant emptyAsNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

// Option 4 (All) and any index outside 0 to 3 give 9.
int AgentLevelArgument(int optionIndex)
{
    switch (optionIndex) {
    case AgentLevelOption::Group: return 0;
    case AgentLevelOption::Office:
    case AgentLevelOption::Branch:
    case AgentLevelOption::Agency: return optionIndex;
    default: return 9;
    }
}

QString AgentScopeArgument(const QString &currentAgentId)
{
    const QString id = currentAgentId.trimmed();
    return id.isEmpty() ? kAgentNoScope : id;
}

// Unused is never set and stays Null.
QVariantList AgentSearchArgs(int optionIndex, const QString &text, const QString &currentAgentId)
{
    using namespace AgentSearchArg;
    PositionalArgs<Index> args;
    args[Scope] = AgentScopeArgument(currentAgentId);
    args[Level] = AgentLevelArgument(optionIndex);
    args[Text] = emptyAsNull(text);
    args[Limit] = kPickerRowLimit + 1;
    return args.list();
}

// Here the options follow AdminLevelOption: Group (4) gives level 0, All (0) leaves the level
// Null. An empty agent id gives a Null scope, not kAgentNoScope.
QVariantList AgentComboArgs(int optionIndex, const QString &currentAgentId)
{
    QVariant level;
    if (optionIndex == AdminLevelOption::Group)
        level = 0;
    else if (optionIndex >= AdminLevelOption::Office && optionIndex <= AdminLevelOption::Agency)
        level = optionIndex;
    using namespace AgentSearchArg;
    PositionalArgs<Index> args;
    args[Scope] = emptyAsNull(currentAgentId.trimmed());
    args[Level] = level;
    // No text and no row cap: the combo lists every channel.
    return args.list().mid(0, Text);
}

// For "Seoul ( A00001 )" the " )" starts at 14, so the six characters from 8 give "A00001". A
// missing " )" (-1) or one before position 6 gives an empty id.
QString ChannelIdOfEntry(const QString &entryText)
{
    const qsizetype end = entryText.lastIndexOf(QLatin1String(" )"));
    if (end < 6)
        return {};
    return entryText.mid(end - 6, 6);
}

UserScope CurrentUserScope()
{
    return {CurrentAgentId, CurrentHeadId, CurrentPreAgentId1, CurrentPreAgentId2};
}

QVariantList AdminSearchArgs(const AdminChannelEntry &entry, int optionIndex, const UserScope &scope,
                             const QString &text)
{
    QVariant channel;
    // A heading or separator (-1) leaves the channel Null.
    if (entry.itemValue == 0)
        channel = ChannelIdOfEntry(entry.text);
    else if (entry.itemValue == 1)
        channel = kAdminGroupsEntry;
    using namespace AdminSearchArg;
    PositionalArgs<Index> args;
    args[Channel] = channel;
    if (optionIndex != AdminLevelOption::All)
        args[Level] = optionIndex;
    args[Head] = emptyAsNull(scope.headId.trimmed());
    args[Parent1] = emptyAsNull(scope.preAgentId1.trimmed());
    args[Parent2] = emptyAsNull(scope.preAgentId2.trimmed());
    // The text is not trimmed, unlike the scope ids.
    args[Text] = emptyAsNull(text);
    args[OwnAgent] = emptyAsNull(scope.agentId.trimmed());
    return args.list();
}

QVariantList BankSearchArgs(const QString &text, const QString &kind)
{
    using namespace BankSearchArg;
    PositionalArgs<Index> args;
    args[Text] = emptyAsNull(text);
    // A kind that is not a number reads as 0 through toInt.
    if (kind.trimmed() != QLatin1String("0"))
        args[Kind] = kind.trimmed().toInt();
    args[InUse] = QStringLiteral("1");
    return args.list();
}

bool IsAddressSearchLongEnough(const QString &text)
{
    return AnsiByteLength(text.trimmed()) >= 2;
}
