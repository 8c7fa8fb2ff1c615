/*
 * Implements the organisation rules that need no window. It gives level names, strips dashes from
 * numbers, and checks a channel's placement, normalising its parent ids. It also fills the
 * editor's parent boxes after a level change or a pick, and builds the positional argument lists
 * of the channel and group list procedures. Dates are sent as yyyyMMdd text, or as Null when not
 * valid.
 */
#include "OrganisationRules.h"
#include "ProcSupport.h"

namespace {
// A default-constructed or otherwise invalid date becomes Null. A valid date becomes its
// eight-digit yyyyMMdd text.
QVariant dateArg(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(QStringLiteral("yyyyMMdd"))) : QVariant();
}

// Writes both bounds only when chosen. Callers pass dateField == n, so at most one pair of
// positions is filled per list and the others keep whatever PositionalArgs holds.
template <typename Index>
void setDateRange(PositionalArgs<Index> &args, bool chosen, Index from, Index to, const QDate &fromDate,
                  const QDate &toDate)
{
    if (chosen) {
        args[from] = dateArg(fromDate);
        args[to] = dateArg(toDate);
    }
}
} // namespace

// Level 0 or anything outside 1-3 gives an empty name.
QString AgentLevelName(int level)
{
    switch (level) {
    case AgentLevel::Office: return QStringLiteral("지사");
    case AgentLevel::Branch: return QStringLiteral("지점");
    case AgentLevel::Agency: return QStringLiteral("대리점");
    default: return {};
    }
}

// Trims before removing dashes, and inner spaces stay. For example, " 220-81-10001 " becomes
// "2208110001".
QString DashlessText(const QString &text)
{
    return text.trimmed().remove(QLatin1Char('-'));
}

// Trims the three ids in p in place first, so every later comparison and the stored form use
// trimmed ids. Checks run in a fixed order and stop at the first refusal: level range, group, then
// parent presence, self-parenting, parent existence and level, and parent group. p may already be
// trimmed when a refusal is returned.
QString PlaceChannel(ChannelPlacement &p, const QString &selfId, bool headExists,
                     const std::function<std::optional<ChannelNode>(const QString &)> &find)
{
    p.headId = p.headId.trimmed();
    p.preAgentId1 = p.preAgentId1.trimmed();
    p.preAgentId2 = p.preAgentId2.trimmed();
    if (p.level < AgentLevel::Office || p.level > AgentLevel::Agency)
        return QStringLiteral("채널레벨은 지사, 지점, 대리점 중 하나여야 합니다.");
    if (p.headId.isEmpty() || !headExists)
        return QStringLiteral("해당 영업그룹 정보가 없습니다. 영업그룹을 다시 선택하여 주십시오.");

    // An office's parent ids are cleared whatever was given, but the group checks above still
    // apply.
    if (p.level == AgentLevel::Office) {
        p.preAgentId1.clear();
        p.preAgentId2.clear();
        return {};
    }
    // A branch reads only preAgentId1. An agency prefers preAgentId2 and falls back to
    // preAgentId1. For example, an agency given only preAgentId1 = an office's id takes that
    // office as its parent.
    const QString parentId = p.level == AgentLevel::Branch
                                 ? p.preAgentId1
                                 : (p.preAgentId2.isEmpty() ? p.preAgentId1 : p.preAgentId2);
    if (parentId.isEmpty())
        return p.level == AgentLevel::Branch
                   ? QStringLiteral("지점은 관리지사를 선택하여 주십시오.")
                   : QStringLiteral("대리점은 관리지사 또는 관리지점을 선택하여 주십시오.");
    if (!selfId.isEmpty() && parentId == selfId.trimmed())
        return QStringLiteral("채널은 자기 자신의 하위채널이 될 수 없습니다.");
    const std::optional<ChannelNode> parent = find(parentId);
    // A branch's parent must be level 1 exactly. An agency's parent may be level 1 or 2. A parent
    // that find does not return is refused the same way.
    const int highestParent = p.level == AgentLevel::Branch ? AgentLevel::Office : AgentLevel::Branch;
    if (!parent || parent->level < AgentLevel::Office || parent->level > highestParent)
        return p.level == AgentLevel::Branch
                   ? QStringLiteral("관리지사는 지사여야 합니다. 다시 선택하여 주십시오.")
                   : QStringLiteral("대리점의 관리채널은 지사나 지점이어야 합니다. 다시 선택하여 주십시오.");
    if (parent->headId.trimmed() != p.headId)
        return QStringLiteral("관리채널이 선택한 영업그룹에 속하지 않습니다. 다시 선택하여 주십시오.");

    // A branch keeps preAgentId1 as given. An agency under a branch B whose office is O ends as
    // (O, B). An agency under an office O ends as ("", O).
    if (p.level == AgentLevel::Branch) {
        p.preAgentId2.clear();
    } else {
        p.preAgentId2 = parent->id.trimmed();
        p.preAgentId1 = parent->level == AgentLevel::Branch ? parent->preAgentId1.trimmed() : QString();
    }
    return {};
}

// Only the names are cleared and the tags stay. Because CodedBox::id() is empty while the name is
// empty, the cleared boxes no longer count. The agency level and unknown levels change nothing,
// and the group box is never touched.
void ApplyLevelChange(ParentBoxes &boxes, int level)
{
    if (level == AgentLevel::Office) {
        boxes.office.text.clear();
        boxes.branch.text.clear();
    } else if (level == AgentLevel::Branch) {
        boxes.branch.text.clear();
    }
}

// Office selects and enables only option 0. Branch selects and enables only option 1. Agency
// enables options 1 and 2 and selects 2. Any other level returns the default plan with applies
// false, nothing enabled and selected -1.
ParentPickerPlan PlanParentPicker(int level)
{
    ParentPickerPlan plan;
    switch (level) {
    case AgentLevel::Office:
        plan.enabled[0] = true;
        plan.selected = 0;
        break;
    case AgentLevel::Branch:
        plan.enabled[1] = true;
        plan.selected = 1;
        break;
    case AgentLevel::Agency:
        plan.enabled[1] = plan.enabled[2] = true;
        plan.selected = 2;
        break;
    default: return plan;
    }
    plan.applies = true;
    return plan;
}

// Office: the picked row is a group, so its own name and id fill the group box and both managing
// boxes lose their names. Branch: the row's group fills the group box and the row itself fills the
// office box. Agency: the row's group and office fill those boxes and the row itself fills the
// branch box. An unknown level leaves the boxes as they are.
void ApplyParentPick(ParentBoxes &boxes, int level, const PickedAgentRow &row)
{
    switch (level) {
    case AgentLevel::Office:
        boxes.head = {row.name.trimmed(), row.id.trimmed()};
        boxes.office.text.clear();
        boxes.branch.text.clear();
        break;
    case AgentLevel::Branch:
        boxes.head = {row.headName.trimmed(), row.headId.trimmed()};
        boxes.office = {row.name.trimmed(), row.id.trimmed()};
        boxes.branch.text.clear();
        break;
    case AgentLevel::Agency:
        boxes.head = {row.headName.trimmed(), row.headId.trimmed()};
        boxes.office = {row.officeName.trimmed(), row.officeId.trimmed()};
        boxes.branch = {row.name.trimmed(), row.id.trimmed()};
        break;
    default: break;
    }
}

// Builds the channel list's positional list. A level outside 1-3, such as 0 for the all-levels
// tab, leaves Level unset. The three setDateRange calls map dateField 1, 2 and 3 to the start,
// registration and edit date pairs.
QVariantList AgentListArguments(const AgentListFilter &f)
{
    using namespace AgentArg;
    PositionalArgs<Index> args;
    args.setChosen(Name, Remark, f.searchField, ArgText(f.searchText));
    setDateRange(args, f.dateField == 1, StartDateFrom, StartDateTo, f.from, f.to);
    setDateRange(args, f.dateField == 2, RegDateFrom, RegDateTo, f.from, f.to);
    setDateRange(args, f.dateField == 3, EditDateFrom, EditDateTo, f.from, f.to);
    args[Status] = ArgText(f.status);
    if (f.level >= AgentLevel::Office && f.level <= AgentLevel::Agency)
        args[Level] = f.level;
    args[Type] = ArgText(f.typeCd);
    args[Area] = ArgText(f.areaCd);
    args[Scope] = ArgText(f.scopeId);
    args[Manager] = ArgText(f.managerId);
    return args.list();
}

// Same scheme for the group list, where dateField 1 is the registration pair and 2 the edit pair.
QVariantList AgentHeadListArguments(const AgentHeadListFilter &f)
{
    using namespace AgentHeadArg;
    PositionalArgs<Index> args;
    args.setChosen(Name, Remark, f.searchField, ArgText(f.searchText));
    setDateRange(args, f.dateField == 1, RegDateFrom, RegDateTo, f.from, f.to);
    setDateRange(args, f.dateField == 2, EditDateFrom, EditDateTo, f.from, f.to);
    args[Status] = ArgText(f.status);
    return args.list();
}
