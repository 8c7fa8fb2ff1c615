/*
 * Narrows list queries to the logged-in user's part of the organisation by adding conditions to a
 * caller's SqlFilter. CurrentListScope is read afresh on each call, so a change of user applies to
 * the next query.
 */
#include "UserScope.h"

#include "CurrentUser.h"
#include "ProcValues.h"

QVariant ScopedArgument(const QString &own, const QVariant &sent)
{
    return own.isEmpty() ? ArgText(sent) : QVariant(own);
}

void ScopeContracts(SqlFilter &f, const QStringList &columns, const QVariantList &sent)
{
    const ListScope own = CurrentListScope();
    // Level i pairs with columns[i] and sent[i]. A missing sent entry counts as Null, columns
    // beyond three are ignored, and a level the user has overrides whatever the window sent.
    const QString levels[3] = {own.head, own.agent1, own.agent2};
    for (int i = 0; i < 3 && i < columns.size(); ++i)
        f.equal(columns.at(i), ScopedArgument(levels[i], i < sent.size() ? sent.at(i) : QVariant()));
}

void ScopeOwners(SqlFilter &f, const QString &column, OwnerColumn kind, bool unownedShared)
{
    const ListScope own = CurrentListScope();
    // Head office gets no condition at all, so every row stays.
    if (own.headOffice())
        return;
    // With unownedShared, "column IS NULL OR " leads inside the parentheses, so ownerless rows
    // pass beside the scope.
    const QString shared = unownedShared ? column + QStringLiteral(" IS NULL OR ") : QString();
    if (kind == OwnerColumn::Group) {
        f.add(QLatin1Char('(') + shared + column + QStringLiteral(" = ?)"), {own.head});
        return;
    }
    if (kind == OwnerColumn::GroupAndOwnChannel) {
        f.add(QLatin1Char('(') + shared + column + QStringLiteral(" = ? OR ") + column + QStringLiteral(" = ?)"),
              {own.head, CurrentAgentId.trimmed()});
        return;
    }
    // The remaining kind, GroupOrChannel: the channels under the user's group, narrowed at each
    // parent level the user has to that channel itself or channels whose parent at that level it
    // is.
    QString channels = QStringLiteral("SELECT AgentID FROM Agent WHERE HeadID = ?");
    QVariantList binds{own.head};
    if (!own.agent1.isEmpty()) {
        channels += QStringLiteral(" AND (AgentID = ? OR PreAgentID1 = ?)");
        binds << own.agent1 << own.agent1;
    }
    if (!own.agent2.isEmpty()) {
        channels += QStringLiteral(" AND (AgentID = ? OR PreAgentID2 = ?)");
        binds << own.agent2 << own.agent2;
    }
    QString condition = column + QStringLiteral(" IN (") + channels + QLatin1Char(')');
    // The group's own rows belong to a group user, not to its channels.
    if (own.agent1.isEmpty() && own.agent2.isEmpty()) {
        // Prepending keeps the head's value first among the binds, matching the order of the ?
        // marks, which now starts with "column = ?".
        condition = column + QStringLiteral(" = ? OR ") + condition;
        binds.prepend(own.head);
    }
    f.add(QLatin1Char('(') + shared + condition + QLatin1Char(')'), binds);
}
