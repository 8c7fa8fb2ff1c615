#include "LookupArgs.h"

#include "Cp949.h"
#include "CurrentUser.h"
#include "ListPaging.h"

namespace {
QVariant emptyAsNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
} // namespace

int AgentLevelArgument(int optionIndex)
{
    switch (optionIndex) {
    case 0: return 0;
    case 1:
    case 2:
    case 3: return optionIndex;
    default: return 9;
    }
}

QString AgentScopeArgument(const QString &currentAgentId)
{
    const QString id = currentAgentId.trimmed();
    return id.isEmpty() ? kAgentNoScope : id;
}

QVariantList AgentSearchArgs(int optionIndex, const QString &text, const QString &currentAgentId)
{
    return {AgentScopeArgument(currentAgentId), AgentLevelArgument(optionIndex), QVariant(), emptyAsNull(text),
            kPickerRowLimit + 1};
}

QVariantList AgentComboArgs(int optionIndex, const QString &currentAgentId)
{
    QVariant level;
    if (optionIndex == 4)
        level = 0;
    else if (optionIndex >= 1 && optionIndex <= 3)
        level = optionIndex;
    const QString scope = currentAgentId.trimmed();
    return {scope.isEmpty() ? QVariant() : QVariant(scope), level, QVariant()};
}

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
    if (entry.itemValue == 0)
        channel = ChannelIdOfEntry(entry.text);
    else if (entry.itemValue == 1)
        channel = kAdminGroupsEntry;
    const QVariant level = optionIndex == 0 ? QVariant() : QVariant(optionIndex);
    return {channel,
            level,
            emptyAsNull(scope.headId.trimmed()),
            emptyAsNull(scope.preAgentId1.trimmed()),
            emptyAsNull(scope.preAgentId2.trimmed()),
            emptyAsNull(text),
            emptyAsNull(scope.agentId.trimmed())};
}

QVariantList BankSearchArgs(const QString &text, const QString &kind)
{
    const QVariant kindArg = kind.trimmed() == QLatin1String("0") ? QVariant() : QVariant(kind.trimmed().toInt());
    return {emptyAsNull(text), kindArg, QStringLiteral("1"), QVariant()};
}

bool IsAddressSearchLongEnough(const QString &text)
{
    return AnsiByteLength(text.trimmed()) >= 2;
}
