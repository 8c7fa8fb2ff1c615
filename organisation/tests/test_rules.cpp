/*
 * Unit tests for the organisation screens' rules. They cover how list filters become the fixed,
 * positional argument lists of the search procedures, how a channel's level and parents are
 * checked and normalised before storing, how the editor's parent boxes react to a level change or
 * a picked row, and how resident numbers are masked. Most tests are table-driven: each case
 * carries a name that SCOPED_TRACE reports on failure, an input and the expected result.
 * setArguments reduces an argument list to its non-Null positions, so a case lists only what it
 * sets, and stored() serves a fixed four-channel organisation as PlaceChannel's lookup.
 */
#include "Format.h"
#include "OrganisationTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {


// Positions (1-based) and values of the non-Null arguments.
std::map<int, QVariant> setArguments(const QVariantList &args)
{
    // Invalid and null QVariants are both dropped, so an expectation of {} asserts that every
    // argument is Null. Keys are shifted by one to match parameter numbers: a value at args[0]
    // becomes key 1.
    std::map<int, QVariant> out;
    for (int i = 0; i < args.size(); ++i)
        if (args[i].isValid() && !args[i].isNull())
            out[i + 1] = args[i];
    return out;
}

// The cases pin the layout. Text field n fills argument n+1, trimmed, and blank text stays Null.
// The three date kinds fill the pairs 13/14, 15/16 and 17/18 as yyyyMMdd. Status and level fill 19
// and 20. Kind, area, channel and manager fill 21, 22, 23 and 26.
TEST(AgentListArguments, EachControlFillsItsOwnArgument)
{
    struct Case {
        const char *name;
        AgentListFilter filter;
        std::map<int, QVariant> expected;
    };
    const QDate from(2024, 3, 1), to(2024, 3, 31);
    // In the status case f.from is set but no date kind is chosen, and no date argument appears,
    // so a bare date alone does not fill a range.
    const Case cases[] = {
        {"nothing chosen", {}, {}},
        {"blank text at any field is Null", text(5, u8("   ")), {}},
        {"text at the first field, trimmed", text(0, u8(" 강남 ")), {{1, u8("강남")}}},
        {"text at the last field", text(11, u8("메모")), {{12, u8("메모")}}},
        {"business start date range", dates(1, from, to), {{13, u8("20240301")}, {14, u8("20240331")}}},
        {"registration range", dates(2, from, to), {{15, u8("20240301")}, {16, u8("20240331")}}},
        {"edit range", dates(3, from, to), {{17, u8("20240301")}, {18, u8("20240331")}}},
        {"status and level tab", with([](AgentListFilter &f) { f.from = QDate(2024, 3, 1); f.status = u8("1"); f.level = 3; }), {{19, u8("1")}, {20, 3}}},
        {"the 전체 tab is Null", with([](AgentListFilter &f) { f.status = u8("0"); }), {{19, u8("0")}}},
        {"kind, area, picked channel, manager",
         with([](AgentListFilter &f) {
             f.typeCd = u8("B4001");
             f.areaCd = u8("B5002");
             f.scopeId = u8("H00001");
             f.managerId = u8("A000000007");
         }),
         {{21, u8("B4001")}, {22, u8("B5002")}, {23, u8("H00001")}, {26, u8("A000000007")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList args = AgentListArguments(c.filter);
        // The length is fixed whatever the filter, because the procedure binds its parameters by
        // position; a shorter list would shift every later argument.
        ASSERT_EQ(args.size(), kAgentListArguments);
        EXPECT_EQ(setArguments(args), c.expected);
    }
}

// The head list has 12 arguments. Text field 3 fills argument 4 with dashes kept, registration and
// edit dates fill 8/9 and 10/11 with the same day at both ends, and the tab status fills 12 even
// when it is "0".
TEST(AgentHeadListArguments, EachControlFillsItsOwnArgument)
{
    const QDate day(2024, 5, 2);
    struct Case {
        const char *name;
        AgentHeadListFilter filter;
        std::map<int, QVariant> expected;
    };
    const Case cases[] = {
        {"전체 tab, nothing typed", {}, {}},
        {"phone field keeps the dashes for the procedure", headText(3, u8("02-555")), {{4, u8("02-555")}}},
        {"registration date and active tab", headDates(1, day, u8("1")),
         {{8, u8("20240502")}, {9, u8("20240502")}, {12, u8("1")}}},
        {"edit date", with([&day](AgentHeadListFilter &f) { f = headDates(2, day, u8("0")); f.searchField = 6; f.searchText = u8("x"); }),
         {{7, u8("x")}, {10, u8("20240502")}, {11, u8("20240502")}, {12, u8("0")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList args = AgentHeadListArguments(c.filter);
        ASSERT_EQ(args.size(), 12);
        EXPECT_EQ(setArguments(args), c.expected);
    }
}

// A small organisation: group H00001 with 지사 000001, its 지점 000002; group
// H00002 with 지사 000003.
std::optional<ChannelNode> stored(const QString &id)
{
    // Channel 000004 is a 대리점 directly under 지사 000001. It is the invalid parent in the
    // 대리점-under-대리점 case.
    static const std::map<QString, ChannelNode> channels{
        {u8("000001"), {u8("000001"), 1, u8("H00001"), {}}},
        {u8("000002"), {u8("000002"), 2, u8("H00001"), u8("000001")}},
        {u8("000003"), {u8("000003"), 1, u8("H00002"), {}}},
        {u8("000004"), {u8("000004"), 3, u8("H00001"), u8("000001")}},
    };
    const auto it = channels.find(id);
    // Unknown ids such as "999999" give nullopt, and PlaceChannel answers that with the same
    // message as a parent of the wrong level.
    return it == channels.end() ? std::nullopt : std::optional<ChannelNode>(it->second);
}

// PlaceChannel edits the placement in place and returns a refusal text, empty on acceptance. A 지사
// loses both parents and a 지점 keeps only the first. A 대리점 under a 지점 takes that 지점's stored 지사 as
// its first parent: given 000003 and 000002, it is stored as 000001 and 000002. A 대리점 whose only
// parent sits in the first slot has it moved to the second.
TEST(PlaceChannel, LevelsHangUnderTheirParents)
{
    struct Case {
        const char *name;
        ChannelPlacement given;
        const char *self;
        bool headExists;
        const char *refusal; // "" accepted
        ChannelPlacement stored;
    };
    const Case cases[] = {
        {"지사 drops stale parents", {1, u8("H00001"), u8("000001"), u8("000002")}, "", true, "",
         {1, u8("H00001"), {}, {}}},
        {"지점 under a 지사 of its group", {2, u8("H00001"), u8("000001"), u8("000002")}, "", true, "",
         {2, u8("H00001"), u8("000001"), {}}},
        {"대리점 under a 지점 takes the 지점's 지사", {3, u8("H00001"), u8("000003"), u8("000002")}, "", true, "",
         {3, u8("H00001"), u8("000001"), u8("000002")}},
        {"대리점 directly under a 지사", {3, u8("H00001"), {}, u8("000001")}, "", true, "",
         {3, u8("H00001"), {}, u8("000001")}},
        {"대리점 given its 지사 only as the first parent", {3, u8("H00001"), u8("000001"), {}}, "", true, "",
         {3, u8("H00001"), {}, u8("000001")}},
        {"unknown level", {4, u8("H00001"), {}, {}}, "", true, "채널레벨은 지사, 지점, 대리점 중 하나여야 합니다.", {}},
        {"no group", {1, {}, {}, {}}, "", true, "해당 영업그룹 정보가 없습니다. 영업그룹을 다시 선택하여 주십시오.", {}},
        {"group not stored", {1, u8("H00009"), {}, {}}, "", false,
         "해당 영업그룹 정보가 없습니다. 영업그룹을 다시 선택하여 주십시오.", {}},
        {"지점 without 지사", {2, u8("H00001"), {}, {}}, "", true, "지점은 관리지사를 선택하여 주십시오.", {}},
        {"대리점 without parent", {3, u8("H00001"), {}, {}}, "", true,
         "대리점은 관리지사 또는 관리지점을 선택하여 주십시오.", {}},
        {"지점 under a 지점", {2, u8("H00001"), u8("000002"), {}}, "", true,
         "관리지사는 지사여야 합니다. 다시 선택하여 주십시오.", {}},
        {"대리점 under a 대리점", {3, u8("H00001"), {}, u8("000004")}, "", true,
         "대리점의 관리채널은 지사나 지점이어야 합니다. 다시 선택하여 주십시오.", {}},
        {"parent not stored", {2, u8("H00001"), u8("999999"), {}}, "", true,
         "관리지사는 지사여야 합니다. 다시 선택하여 주십시오.", {}},
        {"parent of another group", {2, u8("H00001"), u8("000003"), {}}, "", true,
         "관리채널이 선택한 영업그룹에 속하지 않습니다. 다시 선택하여 주십시오.", {}},
        {"its own parent", {3, u8("H00001"), {}, u8("000002")}, "000002", true,
         "채널은 자기 자신의 하위채널이 될 수 없습니다.", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ChannelPlacement p = c.given;
        // self is the id of the channel being edited, compared against the chosen parent.
        // headExists reports separately whether the group is stored.
        const QString refusal = PlaceChannel(p, u8(c.self), c.headExists, stored);
        EXPECT_EQ(refusal, u8(c.refusal));
        // The placement is compared only on acceptance, since refusal cases carry an empty
        // expected placement.
        if (refusal.isEmpty()) {
            EXPECT_EQ(p.level, c.stored.level);
            EXPECT_EQ(p.headId, c.stored.headId);
            EXPECT_EQ(p.preAgentId1, c.stored.preAgentId1);
            EXPECT_EQ(p.preAgentId2, c.stored.preAgentId2);
        }
    }
}

// The boxes come back filled for group, 지사 and 지점, so each case starts from the same full state.
ParentBoxes filledBoxes()
{
    return {{u8("서울"), u8("H00001")}, {u8("강남지사"), u8("000001")}, {u8("역삼지점"), u8("000002")}};
}

TEST(EditorParents, LevelChangeEmptiesNamesNotTags)
{
    struct Case {
        int level;
        bool officeKept, branchKept;
    };
    // Level 1 empties the 지사 and 지점 ids and level 2 only the 지점 id. Level 3 and the unknown level
    // 0 keep everything. The group id and both tags survive in every case.
    for (const Case &c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{0, true, true}}) {
        SCOPED_TRACE(c.level);
        ParentBoxes b = filledBoxes();
        ApplyLevelChange(b, c.level);
        EXPECT_EQ(b.head.id(), u8("H00001"));
        EXPECT_EQ(b.office.id().isEmpty(), !c.officeKept);
        EXPECT_EQ(b.branch.id().isEmpty(), !c.branchKept);
        EXPECT_EQ(b.office.tag, u8("000001"));
        EXPECT_EQ(b.branch.tag, u8("000002"));
    }
}

TEST(EditorParents, PickerOffersTheParentLevel)
{
    // The enabled array has five options. Each level offers only the level above it: the group for
    // a 지사 and the 지사 for a 지점. A 대리점 gets both 지사 and 지점, with the 지점 preselected. Level 0 yields
    // a plan that does not apply.
    EXPECT_EQ(PlanParentPicker(1).enabled, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(PlanParentPicker(1).selected, 0);
    EXPECT_EQ(PlanParentPicker(2).enabled, (std::array<bool, 5>{false, true, false, false, false}));
    EXPECT_EQ(PlanParentPicker(2).selected, 1);
    EXPECT_EQ(PlanParentPicker(3).enabled, (std::array<bool, 5>{false, true, true, false, false}));
    EXPECT_EQ(PlanParentPicker(3).selected, 2);
    EXPECT_FALSE(PlanParentPicker(0).applies);
}

TEST(EditorParents, PickedRowFillsTheBoxesOfTheLevel)
{
    // Each row holds the picked id and name, followed by its group's and its 지사's id and name
    // where these exist.
    const PickedAgentRow group{u8("H00002"), u8("경기"), {}, {}, {}, {}};
    const PickedAgentRow office{u8("000003"), u8("수원지사"), u8("H00002"), u8("경기"), {}, {}};
    const PickedAgentRow branch{u8("000005"), u8("영통지점"), u8("H00002"), u8("경기"), u8("000003"), u8("수원지사")};
    struct Case {
        const char *name;
        int level;
        PickedAgentRow row;
        QString head, office, branch; // ids after the pick
    };
    // A 대리점 picking a 지사 gets that 지사 in the 지점 box and an empty 지사 box. This matches how
    // PlaceChannel stores a 대리점 directly under a 지사, in the second parent slot.
    const Case cases[] = {
        {"지사 takes a group", 1, group, u8("H00002"), {}, {}},
        {"지점 takes a 지사 and its group", 2, office, u8("H00002"), u8("000003"), {}},
        {"대리점 under a 지사: no managing 지사", 3, office, u8("H00002"), {}, u8("000003")},
        {"대리점 under a 지점: the 지점's 지사", 3, branch, u8("H00002"), u8("000003"), u8("000005")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ParentBoxes b = filledBoxes();
        ApplyParentPick(b, c.level, c.row);
        EXPECT_EQ(b.head.id(), c.head);
        EXPECT_EQ(b.office.id(), c.office);
        EXPECT_EQ(b.branch.id(), c.branch);
    }
}

TEST(MaskResidentNo, ShowsOnlyTheBirthDate)
{
    // Thirteen digits, with or without a dash, keep the first six and show seven stars. A partial
    // tail after the dash is still fully starred, six digits pass unchanged, and a null string
    // stays null.
    EXPECT_EQ(MaskResidentNo(u8("800101-1234567")), u8("800101-*******"));
    EXPECT_EQ(MaskResidentNo(u8("8001011234567")), u8("800101-*******"));
    EXPECT_EQ(MaskResidentNo(u8("800101-1")), u8("800101-*******"));
    EXPECT_EQ(MaskResidentNo(u8("800101")), u8("800101"));
    EXPECT_EQ(MaskResidentNo(QString()), QString());
}
} // namespace
