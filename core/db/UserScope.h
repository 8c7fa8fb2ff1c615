#pragma once

// The logged-in user's part of the organisation as procedures apply it.

#include "SqlFilter.h"

// The value a scope level filters by: the user's own when it has one, else
// what the window sent (trimmed; blank is none).
QVariant ScopedArgument(const QString &own, const QVariant &sent);

// Keeps a list within the logged-in user's scope (CurrentListScope) on the
// sales group and the two channel columns of a contract; at a level the user
// has none, the value the window sent (Null for none) narrows the list.
void ScopeContracts(SqlFilter &f, const QStringList &columns, const QVariantList &sent = {});

// Keeps rows whose owner column lies within the user's scope. A column of
// sales-group ids (Group) matches the user's group; one of group or channel
// ids (GroupOrChannel) the group itself, for a group user, and the group's
// channels (a channel user: those under the user's parent channels). Rows of
// no owner stay when unownedShared is true; head office sees every row.
// GroupAndOwnChannel matches the user's group and the user's own channel
// (what a user registers under: the sales group's rows and the channel's own).
enum class OwnerColumn { Group, GroupOrChannel, GroupAndOwnChannel };
void ScopeOwners(SqlFilter &f, const QString &column, OwnerColumn kind, bool unownedShared);
