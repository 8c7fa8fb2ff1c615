#pragma once

#include "PositionalArgs.h"

#include "Format.h" // MaskResidentNo

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <functional>
#include <optional>

// Rules of the sales organisation that need no window: channel levels and
// their parents, the list arguments, masks. The windows read their controls
// into these structs; the procedures check with the same functions.

namespace AgentLevel {
constexpr int Office = 1; // 지사
constexpr int Branch = 2; // 지점
constexpr int Agency = 3; // 대리점
} // namespace AgentLevel

// "지사", "지점", "대리점"; "" for any other level.
QString AgentLevelName(int level);


// A registration or telephone number as compared: trimmed, every "-" removed.
QString DashlessText(const QString &text);

// ---------------------------------------------------------------- placement

// A stored channel as the placement rules see it.
struct ChannelNode {
    QString id;
    int level = 0;
    QString headId;
    QString preAgentId1;
};

// Where a save puts a channel: its level, group and parents (empty = none).
struct ChannelPlacement {
    int level = 0;
    QString headId;
    QString preAgentId1;
    QString preAgentId2;
};

// Checks a channel's place and puts its parents into the stored form:
// a 지사 has no parent; a 지점 hangs under a 지사 of its group (preAgentId1);
// a 대리점 under a 지사 or a 지점 of its group, kept in preAgentId2 (a parent
// given only as preAgentId1 moves there), with preAgentId1 the 지점's 지사,
// or empty under a 지사. selfId (empty for a new channel) is never its own
// parent. find reads a stored channel by id. Returns "" when the place is
// sound, else the refusal text.
QString PlaceChannel(ChannelPlacement &p, const QString &selfId, bool headExists,
                     const std::function<std::optional<ChannelNode>(const QString &)> &find);

// ---------------------------------------------------------------- editor

// One coded box of the editor: the name shown and the id in its tag. An id
// counts only while the name is not empty.
struct CodedBox {
    QString text;
    QString tag;
    QString id() const { return text.trimmed().isEmpty() ? QString() : tag.trimmed(); }
};

// The three parent boxes of the channel editor (group, 관리지사, 관리지점).
struct ParentBoxes {
    CodedBox head;
    CodedBox office;
    CodedBox branch;
};

// A level chosen in the editor: 지사 empties the names of both managing
// channels, 지점 that of the managing 지점; tags and the group stay.
void ApplyLevelChange(ParentBoxes &boxes, int level);

// The parent picker's level options (0 영업그룹, 1 지사, 2 지점, 3 대리점,
// 4 채널전체) for a channel level: which are enabled and which is selected
// (-1 none, options then left as they are).
struct ParentPickerPlan {
    std::array<bool, 5> enabled{};
    int selected = -1;
    bool applies = false;
};
ParentPickerPlan PlanParentPicker(int level);

// The picker's active row as the editor reads it: 1 id, 2 name, 7/8 the
// channel's group, 9/10 its managing 지사.
struct PickedAgentRow {
    QString id, name, headId, headName, officeId, officeName;
};
// Fills the parent boxes from the chosen row for the level.
void ApplyParentPick(ParentBoxes &boxes, int level, const PickedAgentRow &row);

// ---------------------------------------------------------------- lists

// The search bar of the channel list.
struct AgentListFilter {
    int searchField = 0; // CbSerch item 0-11
    QString searchText;
    int dateField = 0; // 0 none, 1 영업시작일, 2 등록일시, 3 수정일시
    QDate from;
    QDate to;
    QString status;     // "1", "0", or "" for every status
    int level = 0;      // tab tag 1-3, 0 the 전체 tab
    QString typeCd;     // "B…" channel kind, "" any
    QString areaCd;     // "B…" area, "" any
    QString scopeId;    // picked group ("H…") or channel, "" none
    QString managerId;  // "A…" managing staff member, "" any
};

// Positions of the 28 arguments of sGet_Agent_CTE and sR_Agent_CTE, shared
// by the list that fills them and the procedures that read them: the search
// text at the chosen field (Name..Remark in the order of CbSerch), from/to
// (yyyymmdd) of the chosen date field, the combos and the picked group or
// channel; the Unused positions stay Null.
namespace AgentArg {
enum Index : int {
    Name, Id, RegNo, Boss, Tel, Address, BossBirth, BossTel, BossAddress, AccountNo, PayRemark, Remark,
    StartDateFrom, StartDateTo, RegDateFrom, RegDateTo, EditDateFrom, EditDateTo,
    Status, // "1", "0"; Null for every status
    Level,  // AgentLevel
    Type, Area,
    Scope, // a group ("H…") or a channel
    Unused23, Unused24,
    Manager,
    Unused26, Unused27,
    Count
};
} // namespace AgentArg
constexpr int kAgentSearchFields = AgentArg::Remark - AgentArg::Name + 1;
constexpr int kAgentListArguments = AgentArg::Count;
static_assert(kAgentSearchFields == 12 && kAgentListArguments == 28);

QVariantList AgentListArguments(const AgentListFilter &filter);

// The search bar of the group list.
struct AgentHeadListFilter {
    int searchField = 0; // CbSerch item 0-6
    QString searchText;
    int dateField = 0; // 0 none, 1 등록일시, 2 수정일시
    QDate from;
    QDate to;
    QString status; // "1", "0", or "" for the 전체 tab
};

// Positions of the 12 arguments of sR_AgentHead_List, shared by the list
// that fills them and the procedure that reads them: the search text at the
// chosen field (Name..Remark in the order of CbSerch), registration and edit
// from/to (yyyymmdd), the status.
namespace AgentHeadArg {
enum Index : int {
    Name, Id, Leader, Tel, Address, Email, Remark,
    RegDateFrom, RegDateTo, EditDateFrom, EditDateTo,
    Status,
    Count
};
} // namespace AgentHeadArg
constexpr int kAgentHeadSearchFields = AgentHeadArg::Remark - AgentHeadArg::Name + 1;
static_assert(kAgentHeadSearchFields == 7 && AgentHeadArg::Count == 12);

QVariantList AgentHeadListArguments(const AgentHeadListFilter &filter);
