/*
 * Tests the routines that fill QComboBox controls with basic codes, staff, addresses and wash
 * cycles, against catalog rows seeded in SetUp. Each table of cases runs in one loop under
 * SCOPED_TRACE. The expected list is the heading followed by the case's items, and the selected
 * index counts the heading as 0. ComboFillers runs once per engine from TestEngines();
 * WashCycleCombo uses no fixture or database.
 */
#include "CodesTest.h"

#include "ComboFill.h"
#include "CurrentUser.h"

#include <QComboBox>
#include <QSignalSpy>

#include <vector>

namespace {
// Collects every item text in index order, heading included, so a whole list is compared in one
// EXPECT_EQ.
QStringList texts(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

class ComboFillers : public CodesTest {
protected:
    void SetUp() override
    {
        CodesTest::SetUp();
        // Clears types 11 and 88 first, so the rows inserted below are the only ones of those
        // types and the expected lists hold exactly.
        exec(QStringLiteral("DELETE FROM BasicCode WHERE BasicType IN ('11', '88')"));
        // 다 has IsUse '0', so an in-use filter of "1" drops it. The two type-88 rows carry
        // different agent ids, so agent 000001 keeps only 래미안.
        exec(QStringLiteral(
            "INSERT INTO BasicCode (BasicCd, BasicType, Value1, IsUse, OrderKey, BASIC_AGENTID, RegDt) VALUES "
            "('B11001', '11', '가', '1', 2, NULL, '2024-01-01 00:00:00'),"
            "('B11002', '11', '나', '1', 1, NULL, '2024-01-01 00:00:00'),"
            "('B11003', '11', '다', '0', 0, NULL, '2024-01-01 00:00:00'),"
            "('B88101', '88', '래미안', '1', 1, '000001', '2024-01-01 00:00:00'),"
            "('B88102', '88', '자이', '1', 2, '000002', '2024-01-01 00:00:00')"));
        // 이영희 gets a fourth argument of "1" and is the only name listed under useType "1". 최본사 and
        // 강지점 appear in no expected staff list.
        addStaff(QStringLiteral("A000000001"), QStringLiteral("김철수"), u8("H00001"));
        addStaff(QStringLiteral("A000000002"), QStringLiteral("이영희"), u8("H00001"), QStringLiteral("1"));
        addStaff(QStringLiteral("A000000003"), QStringLiteral("박민수"), u8("H00002"));
        addStaff(QStringLiteral("A000000004"), QStringLiteral("최본사"));
        addStaff(QStringLiteral("A000000005"), QStringLiteral("강지점"), u8("000001"));
    }
    void TearDown() override
    {
        // BasicCodeSelection assigns CurrentAgentId per case, so the user state is cleared before
        // the base teardown.
        ClearCurrentUser();
        CodesTest::TearDown();
    }
};

struct BasicCase {
    const char *name;
    const char *type;
    const char *agent; // CurrentAgentId
    const char *select;
    const char *inUseOnly;
    const char *firstText;
    QStringList items; // after the heading
    // A stored code that is found is moved directly under the heading. For example, B11001 puts 가
    // at 1, and 나 and 다 follow.
    int selected;
};

// "11001" selects the same item as "B11001". A value of "9999", a code that is unknown, and a code
// dropped by the in-use filter all leave the heading at 0. Type 31 has no rows, so it yields the
// heading alone.
const std::vector<BasicCase> kBasicCases{
    {"NothingChosenSelectsHeading", "11", "", "", "", "", Codes({"나", "가", "다"}), 0},
    {"HeadingValueSelectsHeading", "11", "", "9999", "", "", Codes({"나", "가", "다"}), 0},
    {"StoredCodeGoesUnderTheHeading", "11", "", "B11001", "", "", Codes({"가", "나", "다"}), 1},
    {"StoredNumberWithoutLetter", "11", "", "11001", "", "", Codes({"가", "나", "다"}), 1},
    {"StoredCodeFilteredOutSelectsHeading", "11", "", "B11003", "1", "", Codes({"나", "가"}), 0},
    {"UnknownCodeSelectsHeading", "11", "", "B99999", "", "", Codes({"나", "가", "다"}), 0},
    {"TypeWithoutRowsHasOnlyTheHeading", "31", "", "B11001", "", "", {}, 0},
    {"ApartmentsOfHeadOffice", "88", "", "", "1", "", Codes({"래미안", "자이"}), 0},
    {"ApartmentsOfOneChannel", "88", "000001", "", "1", "", Codes({"래미안"}), 0},
    {"OtherChannelsApartmentSelectsHeading", "88", "000001", "B88102", "1", "", Codes({"래미안"}), 0},
    {"AgentOnlyNarrowsApartments", "11", "000001", "", "1", "", Codes({"나", "가"}), 0},
};

struct StaffCase {
    const char *name;
    const char *select;
    const char *agent;
    const char *useType;
    QStringList items;
    int selected;
};

// "3", "000000003" and "A000000003" all resolve to 박민수 and lift him under the heading. Group
// H00003 has no staff, so only the heading remains even with a stored value.
const std::vector<StaffCase> kStaffCases{
    {"GroupStaffOfTheStateByName", "", "", "0", Codes({"김철수", "박민수"}), 0},
    {"StoredNumberGoesUnderTheHeading", "3", "", "0", Codes({"박민수", "김철수"}), 1},
    {"StoredPaddedId", "000000003", "", "0", Codes({"박민수", "김철수"}), 1},
    {"StoredIdWithLetter", "A000000003", "", "0", Codes({"박민수", "김철수"}), 1},
    {"OneGroup", "", "H00001", "0", Codes({"김철수"}), 0},
    {"StaffOfAnotherGroupSelectsHeading", "3", "H00001", "0", Codes({"김철수"}), 0},
    {"RetiredWashers", "", "", "1", Codes({"이영희"}), 0},
    {"GroupWithoutStaff", "1", "H00003", "0", {}, 0},
};

// count covers every item, because address combos have no heading. A non-zero unfiltered value
// puts the stored value on top.
struct AddressCase {
    const char *name;
    int level;
    const char *province, *district, *neighbourhood;
    int unfiltered;
    int count;
    const char *first; // nullptr: empty combo
};

// The missing-district case has 252 items, the 251 districts plus the stored 없는구 shown first.
const std::vector<AddressCase> kAddressCases{
    {"Provinces", 0, "", "", "", 0, 17, "강원특별자치도"},
    {"StoredProvinceOnTop", 0, "서울특별시", "", "", 1, 17, "서울특별시"},
    {"DistrictsOfOneProvince", 1, "서울특별시", "", "", 0, 25, "강남구"},
    {"DistrictsOfAllProvinces", 1, "", "", "", 0, 251, "강릉시"},
    {"GivenDistrictFiltersToItself", 1, "서울특별시", "강남구", "", 0, 1, "강남구"},
    {"StoredDistrictOnTopOfAll", 1, "서울특별시", "중랑구", "", 1, 251, "중랑구"},
    {"ProvinceWithoutDistricts", 1, "세종특별자치시", "", "", 0, 0, nullptr},
    {"StoredDistrictMissingFromTableStaysShown", 1, "서울특별시", "없는구", "", 1, 252, "없는구"},
    {"NoNeighbourhoodsYet", 2, "서울특별시", "종로구", "", 0, 0, nullptr},
};
} // namespace

TEST_P(ComboFillers, BasicCodeSelection)
{
    for (const BasicCase &c : kBasicCases) {
        SCOPED_TRACE(c.name);
        CurrentAgentId = u8(c.agent);
        QComboBox combo;
        FillBasicCodeCombo(&combo, u8(c.type), u8(c.select), u8(c.firstText), u8(c.inUseOnly));
        QStringList expected{QStringLiteral("- 기초코드 -")};
        expected += c.items;
        EXPECT_EQ(texts(combo), expected);
        EXPECT_EQ(combo.currentIndex(), c.selected);
        // Every case's heading carries kHeadingItemData as its item data, whatever the code type.
        EXPECT_EQ(combo.itemData(0).toInt(), kHeadingItemData);
    }
}

TEST_P(ComboFillers, BasicCodeItemsHoldTheirNumbers)
{
    QComboBox combo;
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    // A custom heading text replaces the default. The last argument, "0", is passed as inUseOnly.
    FillBasicCodeCombo(&combo, u8("11"), u8("B11001"), u8("   -  구 분  -"), u8("0"));
    EXPECT_EQ(combo.itemText(0), u8("   -  구 분  -"));
    // Item data holds the code's number without its letter, and BasicCodeOfItemData turns 11001
    // back into "B11001".
    EXPECT_EQ(combo.currentData().toInt(), 11001);
    EXPECT_EQ(BasicCodeOfItemData(combo.currentData().toInt()), QStringLiteral("B11001"));
    EXPECT_EQ(combo.itemData(2).toInt(), 11002);
    // Filling with a stored code emits currentIndexChanged exactly once.
    EXPECT_EQ(changed.count(), 1); // the owner sees one choice, as when a list index is set
}

TEST_P(ComboFillers, StaffSelection)
{
    for (const StaffCase &c : kStaffCases) {
        SCOPED_TRACE(c.name);
        QComboBox combo;
        FillStaffCombo(&combo, u8(c.select), {}, u8(c.agent), u8(c.useType));
        QStringList expected{QStringLiteral("-  직 원  -")};
        expected += c.items;
        EXPECT_EQ(texts(combo), expected);
        EXPECT_EQ(combo.currentIndex(), c.selected);
    }
    QComboBox combo;
    // With no stored value and no group, item 1 is the first staff in list order (김철수).
    // StaffIdOfItemData maps its data back to A000000001.
    FillStaffCombo(&combo, {}, u8(" - 등 록 자 -"), {}, u8("0"));
    EXPECT_EQ(combo.itemText(0), u8(" - 등 록 자 -"));
    EXPECT_EQ(combo.itemData(0).toInt(), kHeadingItemData);
    EXPECT_EQ(StaffIdOfItemData(combo.itemData(1).toInt()), QStringLiteral("A000000001"));
}

TEST_P(ComboFillers, AddressLevels)
{
    for (const AddressCase &c : kAddressCases) {
        SCOPED_TRACE(c.name);
        QComboBox combo;
        FillAddressCombo(&combo, c.level, u8(c.province), u8(c.district), u8(c.neighbourhood), c.unfiltered);
        EXPECT_EQ(combo.count(), c.count);
        if (c.first) {
            EXPECT_EQ(combo.currentIndex(), 0);
            EXPECT_EQ(combo.currentText(), u8(c.first));
        } else {
            EXPECT_EQ(combo.currentIndex(), -1);
        }
    }
}

TEST_P(ComboFillers, FailedQueryLeavesTheHeadingSelected)
{
    // Dropping the table makes the query fail. This test expects exactly one message box, so the
    // check for no boxes is turned off.
    expectNoBoxes = false;
    exec(QStringLiteral("DROP TABLE BasicCode"));
    QComboBox combo;
    FillBasicCodeCombo(&combo, u8("11"), u8("B11001"));
    EXPECT_EQ(texts(combo), QStringList{QStringLiteral("- 기초코드 -")});
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(boxes.count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, ComboFillers, testing::ValuesIn(TestEngines()), EngineParamName);

TEST(WashCycleCombo, StoredCycleSelection)
{
    struct Case {
        const char *stored;
        int index;
        const char *text;
        const char *code; // read back
    };
    const Case cases[]{
        {"", 0, "   --   세차주기   --", "99"}, {"99", 0, "   --   세차주기   --", "99"},
        {"00", 1, "임의세차", "00"},            {"08", 9, "2주1회(홀수)", "08"},
        {"13", 14, "월4회", "13"},              {"14", 0, "   --   세차주기   --", "99"},
        {"x1", 0, "   --   세차주기   --", "99"}, {"-1", 0, "   --   세차주기   --", "99"},
    };
    QComboBox combo;
    FillWashCycleCombo(&combo, u8("   --   세차주기   --"));
    // 15 items: the heading and one item for each code from "00" through "13".
    ASSERT_EQ(combo.count(), 15);
    EXPECT_EQ(combo.itemData(0).toInt(), kListHeadingItemData);
    // A valid code "nn" selects index nn+1, for example "08" gives 9. Empty, "99", "14", "x1" and
    // "-1" select the heading, whose code reads as "99".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Starts each case away from the heading, so a fallback to index 0 proves that
        // SelectWashCycle moved the selection.
        combo.setCurrentIndex(5);
        SelectWashCycle(&combo, u8(c.stored));
        EXPECT_EQ(combo.currentIndex(), c.index);
        EXPECT_EQ(combo.currentText(), u8(c.text));
        EXPECT_EQ(WashCycleCode(&combo), u8(c.code));

        // Passing the stored value to FillWashCycleCombo must select the same index as
        // SelectWashCycle.
        QComboBox filled;
        FillWashCycleCombo(&filled, u8("   --   세차주기   --"), u8(c.stored));
        EXPECT_EQ(filled.currentIndex(), c.index);
    }
    // With nothing selected, the code reads as "99", the same as the heading, and WashCycleName
    // gives an empty string for "99".
    combo.setCurrentIndex(-1);
    EXPECT_EQ(WashCycleCode(&combo), QStringLiteral("99"));
    EXPECT_EQ(WashCycleName(QStringLiteral("07")), QStringLiteral("주7회"));
    EXPECT_EQ(WashCycleName(QStringLiteral("99")), QString());
}
