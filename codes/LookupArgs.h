#pragma once

#include <QString>
#include <QVariantList>

// The search arguments of the lookup dialogs, built from what their controls
// hold. Every value goes to its procedure bound, never pasted into a
// statement; an empty text becomes Null.

// sR_Serch_Agent's scope argument that filters nothing, and the staff
// picker's channel entry that stands for every sales group.
inline const QString kAgentNoScope = QStringLiteral("XXXXXX");
inline const QString kAdminGroupsEntry = QStringLiteral("C000000");

// Positions of the lookup procedures' arguments, shared by the lookups that
// fill them and the procedures that read them.
// sR_Serch_Agent: the scope, the level, one unused, the name text, the row cap.
namespace AgentSearchArg {
enum Index : int { Scope, Level, Unused, Text, Limit, Count };
} // namespace AgentSearchArg
// sR_Serch_Admin: the channel, the level, the user's sales group and parent
// channels, the name text, the user's own group or channel.
namespace AdminSearchArg {
enum Index : int { Channel, Level, Head, Parent1, Parent2, Text, OwnAgent, Count };
} // namespace AdminSearchArg
// sR_Serch_Bank: the name text, the kind, in use, one institution code.
namespace BankSearchArg {
enum Index : int { Text, Kind, InUse, Code, Count };
} // namespace BankSearchArg

// The level options (optLevel) of the channel picker and of the staff picker;
// the channel levels 1 to 3 keep their level's number in both.
struct AgentLevelOption {
    enum : int { Group = 0, Office = 1, Branch = 2, Agency = 3, All = 4 };
};
struct AdminLevelOption {
    enum : int { All = 0, Office = 1, Branch = 2, Agency = 3, Group = 4 };
};

// The level option of the channel picker (AgentLevelOption) as the level
// argument of sR_Serch_Agent: 0 groups, 1-3 that channel level, 9 all channels.
int AgentLevelArgument(int optionIndex);

// sR_Serch_Agent's scope argument for the logged-in user: the user's own
// sales group or channel, or the literal 'XXXXXX' (no filter) for head office.
QString AgentScopeArgument(const QString &currentAgentId);

// sR_Serch_Agent (scope, level, Null, name text, row cap) for the channel
// picker: one row past the picker's limit.
QVariantList AgentSearchArgs(int optionIndex, const QString &text, const QString &currentAgentId);

// sR_Serch_Agent (scope, level, Null) for the staff picker's channel combo
// (AdminLevelOption): all channels (Null), sales groups (0) or that channel level.
QVariantList AgentComboArgs(int optionIndex, const QString &currentAgentId);

// What the staff picker's channel combo entry stands for.
struct AdminChannelEntry {
    int itemValue = -1; // -1 heading or separator, 0 a group or channel, 1 "영업그룹"
    QString text;       // "<name> ( <id> )" for item value 0
};

// The id inside an entry text "<name> ( <id> )": the six characters before
// the closing " )".
QString ChannelIdOfEntry(const QString &entryText);

// The user's place in the sales organisation, as the staff search passes it.
struct UserScope {
    QString agentId; // CurrentAgentId: empty head office, "H…" a group, else a channel
    QString headId;
    QString preAgentId1;
    QString preAgentId2;
};
UserScope CurrentUserScope();

// sR_Serch_Admin (channel, level, head, parent 1, parent 2, text, own agent):
// channel from the combo entry, level Null for AdminLevelOption::All else the
// option index, the user's group and parents, the text, and the user's own group or
// channel so that the list stays within the user's part of the organisation.
QVariantList AdminSearchArgs(const AdminChannelEntry &entry, int optionIndex, const UserScope &scope,
                             const QString &text);

// sR_Serch_Bank (text, kind, '1', Null): kind "0" (all institutions) gives Null.
QVariantList BankSearchArgs(const QString &text, const QString &kind);

// The address search needs at least two bytes of the Korean ANSI code page
// (one Hangul syllable, or two Latin letters or digits) after trimming.
bool IsAddressSearchLongEnough(const QString &text);
