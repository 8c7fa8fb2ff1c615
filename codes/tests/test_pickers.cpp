/*
 * Tests the code windows' lookup pickers: the argument lists they build, the stored procedures
 * those lists drive, the postal catalog the address picker reads, and the dialogs themselves as a
 * user works them. Lookups seeds two sales groups with channels at three levels and their staff,
 * then closes the database; its call reopens and closes it around each procedure. Procedure cases
 * log in as users at different places in the organisation through the Current* globals, because
 * both the arguments and the results depend on them. Picker tests run each dialog modally while a
 * zero-delay timer drives it, then read the chosen grid row. Each parameterised suite runs once
 * per engine.
 */
#include "CodesTest.h"
#include "WindowTest.h"

#include "AppState.h"
#include "CodeWindows.h"
#include "CurrentUser.h"
#include "Demo.h"
#include "Ini.h"
#include "ListPaging.h"
#include "LookupArgs.h"
#include "Paths.h"
#include "EditDialog.h"
#include "PickerDialog.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "ZipCode.h"
#include "dlgBankCode.h"
#include "dlgSerchAddress.h"
#include "dlgSerchAdmin.h"
#include "dlgSerchAgent.h"

#include <QDir>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
using AgentLevel = dlgSerchAgent::Level;
using AdminLevel = dlgSerchAdmin::Level;

// One registration time shared by every seeded group, channel, staff member and added row.
const QString kStamp = QStringLiteral("2024-03-01 09:00:00");

// CODES_TEST_DATA is a string literal joined with the slash at compile time; the name is appended
// at run time.
QString dataFile(const char *name)
{
    return QStringLiteral(CODES_TEST_DATA "/") + QString::fromUtf8(name);
}

constexpr auto &Q = Codes;

// The user's place in the organisation, as the login and LoadSetup leave it.
struct User {
    // An empty string stands for no value; kHeadOffice leaves all four empty, and each lower level
    // fills in one more ancestor.
    const char *agent;
    // The group above the user's channel; a group user has its group id in agent and leaves this
    // empty.
    const char *head;
    // The nearer ancestors of a channel: for kAgencyUser pre1 is office 000001 and pre2 branch
    // 000002, as in the seeded Agent row 000003.
    const char *pre1;
    const char *pre2;
};
// Each constant mirrors a seeded row: the group user is group H00001, and the other three are
// channels 000001, 000002 and 000003 with the same ancestors as their Agent rows.
constexpr User kHeadOffice{"", "", "", ""};
constexpr User kGroupUser{"H00001", "", "", ""};
constexpr User kBranchOfficeUser{"000001", "H00001", "", ""};
constexpr User kBranchUser{"000002", "H00001", "000001", ""};
constexpr User kAgencyUser{"000003", "H00001", "000001", "000002"};

// Overwrites all four globals, so a case with empty fields also clears what the previous case set.
void logIn(const User &u)
{
    CurrentAgentId = QString::fromUtf8(u.agent);
    CurrentHeadId = QString::fromUtf8(u.head);
    CurrentPreAgentId1 = QString::fromUtf8(u.pre1);
    CurrentPreAgentId2 = QString::fromUtf8(u.pre2);
}

// Two sales groups with their channels and staff, the lookups' own tables
// registered before the catalog is built.
class Lookups : public CodesTest {
protected:
    void SetUp() override
    {
        // The windows must be registered before CodesTest::SetUp so the lookups' tables exist when
        // the catalog is built; clearing the user keeps an earlier login from leaking in.
        RegisterCodeWindows();
        ClearCurrentUser();
        CodesTest::SetUp();
        // H00002 gets status '0', and RowsCarryTheColumnsThePickerShows expects a different status
        // text for it than for H00001.
        const QString group = QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RePreNm, AgStatus, RegDt) "
                                             "VALUES (?, ?, ?, ?, ?)");
        exec(group, {QStringLiteral("H00001"), QStringLiteral("서울그룹"), QStringLiteral("김대표"),
                     QStringLiteral("1"), kStamp});
        exec(group, {QStringLiteral("H00002"), QStringLiteral("부산그룹"), QStringLiteral("박대표"),
                     QStringLiteral("0"), kStamp});
        const QString channel = QStringLiteral(
            "INSERT INTO Agent (AgentID, AgentNm, AgOwnRegNo, RePreNm, AgStatus, AgLevel, HeadID, PreAgentID1, "
            "PreAgentID2, RegDt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Adds one Agent row; a null pre1 or pre2 is bound as a null QVariant, so the column is
        // stored as SQL NULL rather than as an empty string.
        const auto addChannel = [&](const char *id, const char *name, const char *status, int level,
                                    const char *head, const char *pre1, const char *pre2) {
            const auto opt = [](const char *v) { return v ? QVariant(QString::fromUtf8(v)) : QVariant(); };
            exec(channel, {QString::fromUtf8(id), QString::fromUtf8(name), QStringLiteral("123-45-67890"),
                           QStringLiteral("이사장"), QString::fromUtf8(status), level, QString::fromUtf8(head),
                           opt(pre1), opt(pre2), kStamp});
        };
        // Group H00001 holds office 000001, branch 000002 under it and agency 000003 under both
        // (status '0'); group H00002 holds office 000004 and agency 000005, whose name holds a
        // quote.
        addChannel("000001", "강남지사", "1", 1, "H00001", nullptr, nullptr);
        addChannel("000002", "역삼지점", "1", 2, "H00001", "000001", nullptr);
        addChannel("000003", "역삼대리점", "0", 3, "H00001", "000001", "000002");
        addChannel("000004", "해운대지사", "1", 1, "H00002", nullptr, nullptr);
        addChannel("000005", "O'Neil대리점", "1", 3, "H00002", "000004", nullptr);

        // A000000001 and A000000008 belong to no channel; A000000005 gets a fourth argument, and
        // the column test expects a different status text for it. A100000001 appears in no
        // expected list, so every staff search must leave it out.
        addStaff(QStringLiteral("A000000001"), QStringLiteral("김본사"));
        addStaff(QStringLiteral("A000000002"), QStringLiteral("이그룹"), QStringLiteral("H00001"));
        addStaff(QStringLiteral("A000000003"), QStringLiteral("박지사"), QStringLiteral("000001"));
        addStaff(QStringLiteral("A000000004"), QStringLiteral("최지점"), QStringLiteral("000002"));
        addStaff(QStringLiteral("A000000005"), QStringLiteral("정대리"), QStringLiteral("000003"),
                 QStringLiteral("1"));
        addStaff(QStringLiteral("A000000006"), QStringLiteral("한부산"), QStringLiteral("H00002"));
        addStaff(QStringLiteral("A000000007"), QStringLiteral("윤해운"), QStringLiteral("000004"));
        addStaff(QStringLiteral("A000000008"), QStringLiteral("D'Arcy"));
        addStaff(QStringLiteral("A100000001"), QStringLiteral("숨은관리자"));
        // RowsCarryTheColumnsThePickerShows expects column 2 of this staff row to hold only the
        // first six digits, 900101.
        exec(QStringLiteral("UPDATE Admin SET JuminNo = ? WHERE AdminID = ?"),
             {QStringLiteral("9001011234567"), QStringLiteral("A000000005")});
        // Closed again, so each call below opens and closes the database itself.
        DbClose();
    }
    void TearDown() override
    {
        // Clearing the login before the base teardown starts the next test with no user.
        ClearCurrentUser();
        CodesTest::TearDown();
    }

    // Hides CodesTest::call by wrapping it in an open and a close; a failed open is reported, but
    // the procedure still runs.
    static Recordset call(const QString &proc, const QVariantList &args)
    {
        EXPECT_TRUE(DbOpen());
        Recordset r = CodesTest::call(proc, args);
        DbClose();
        return r;
    }
};

// ---------------------------------------------------------------- arguments

TEST(LookupArgs, AsTheDialogsSendThem)
{
    struct Case {
        const char *name;
        QVariantList got;
        QVariantList want;
    };
    // A null QVariant, expected for every argument a dialog leaves unset.
    const QVariant N;
    // Combo entries of the staff picker: -1 for a heading or divider, 1 for the all-groups entry,
    // and 0 for a single channel whose id sits between the parentheses.
    const AdminChannelEntry heading{-1, QStringLiteral("--   영업그룹 전체   --")};
    const AdminChannelEntry groups{1, QStringLiteral("영업그룹")};
    const AdminChannelEntry branch{0, QStringLiteral("강남지사 ( 000001 )")};
    const UserScope office{};
    // The head id carries a trailing space, and the expected arguments show it trimmed to H00001.
    const UserScope agency{QStringLiteral("000003"), QStringLiteral("H00001 "), QStringLiteral("000001"),
                           QStringLiteral("000002")};
    // Read off the cases: an agent search sends XXXXXX when the user has no channel, then the
    // level as a code (All 9, Group 0, Branch 2), then null, then the text or null, then
    // kPickerRowLimit + 1; a bank search sends the name, the kind (null for '0'), a fixed '1' and
    // a null.
    const Case cases[] = {
        {"allChannelsWithText", AgentSearchArgs(AgentLevel::All, QStringLiteral("강남"), {}),
         {QStringLiteral("XXXXXX"), 9, N, QStringLiteral("강남"), kPickerRowLimit + 1}},
        {"groupsEmptyBox", AgentSearchArgs(AgentLevel::Group, {}, {}),
         {QStringLiteral("XXXXXX"), 0, N, N, kPickerRowLimit + 1}},
        {"branchLevelOfAChannelUser", AgentSearchArgs(AgentLevel::Branch, {}, QStringLiteral("000001")),
         {QStringLiteral("000001"), 2, N, N, kPickerRowLimit + 1}},
        {"comboAllChannels", AgentComboArgs(AdminLevel::All, {}), {N, N, N}},
        {"comboGroupsOfAGroupUser", AgentComboArgs(AdminLevel::Group, QStringLiteral("H00001")),
         {QStringLiteral("H00001"), 0, N}},
        {"staffAtOnceForHeadOffice", AdminSearchArgs(heading, AdminLevel::Group, office, {}), {N, 4, N, N, N, N, N}},
        {"staffOfEveryGroup", AdminSearchArgs(groups, AdminLevel::All, office, {}),
         {QStringLiteral("C000000"), N, N, N, N, N, N}},
        {"staffOfOneChannelForAnAgency", AdminSearchArgs(branch, AdminLevel::Office, agency, QStringLiteral("박")),
         {QStringLiteral("000001"), 1, QStringLiteral("H00001"), QStringLiteral("000001"), QStringLiteral("000002"),
          QStringLiteral("박"), QStringLiteral("000003")}},
        {"banksOfAllKinds", BankSearchArgs({}, QStringLiteral("0")), {N, N, QStringLiteral("1"), N}},
        {"securitiesFirmsByName", BankSearchArgs(QStringLiteral("키움"), QStringLiteral("2")),
         {QStringLiteral("키움"), 2, QStringLiteral("1"), N}},
    };
    for (const Case &c : cases) {
        // Each case is traced by name, so a failure says which argument list differed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
    // The id is taken from between the parentheses even when the name before them holds a quote.
    EXPECT_EQ(ChannelIdOfEntry(QStringLiteral("O'Neil대리점 ( 000005 )")), QStringLiteral("000005"));
}

TEST(LookupArgs, AddressSearchNeedsTwoBytes)
{
    struct Case {
        const char *text;
        bool enough;
    };
    // The rule counts bytes: one ASCII letter or digit is refused, two pass, one Hangul syllable
    // among spaces passes, and empty text is refused.
    const Case cases[] = {{"a", false}, {"1", false}, {"  역 ", true}, {"ab", true}, {"12", true}, {"", false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsAddressSearchLongEnough(QString::fromUtf8(c.text)), c.enough) << c.text;
}

// ---------------------------------------------------------------- procedures

struct AgentCase {
    const char *name;
    User user;
    int option; // the picker's level option
    const char *text;
    // The AgentID or HeadID of each returned row, in the order the procedure returns them.
    QStringList ids;
};

class AgentSearch : public Lookups {};

TEST_P(AgentSearch, LevelsAndTheUsersPartOfTheOrganisation)
{
    const QStringList groupIds = Q({"H00002", "H00001"});
    // Expected orders go by level, then by name: for All, offices 000001 and 000004 come first,
    // then branch 000002, then agencies 000005 and 000003, and groups likewise put H00002 first. A
    // lone quote matches only 000005. An agency user asking for offices gets nothing, since its
    // scope holds only its own channel.
    const AgentCase cases[] = {
        {"headOfficeGroups", kHeadOffice, AgentLevel::Group, "", groupIds},
        {"headOfficeAllChannels", kHeadOffice, AgentLevel::All, "",
         Q({"000001", "000004", "000002", "000005", "000003"})},
        {"headOfficeBranchOffices", kHeadOffice, AgentLevel::Office, "", Q({"000001", "000004"})},
        {"headOfficeBranches", kHeadOffice, AgentLevel::Branch, "", Q({"000002"})},
        {"headOfficeAgencies", kHeadOffice, AgentLevel::Agency, "", Q({"000005", "000003"})},
        {"nameText", kHeadOffice, AgentLevel::All, "역삼", Q({"000002", "000003"})},
        {"quoteInText", kHeadOffice, AgentLevel::All, "O'N", Q({"000005"})},
        {"quoteOnly", kHeadOffice, AgentLevel::All, "'", Q({"000005"})},
        {"groupUserGroups", kGroupUser, AgentLevel::Group, "", Q({"H00001"})},
        {"groupUserChannels", kGroupUser, AgentLevel::All, "", Q({"000001", "000002", "000003"})},
        {"branchOfficeUserChannels", kBranchOfficeUser, AgentLevel::All, "", Q({"000001", "000002", "000003"})},
        {"branchUserChannels", kBranchUser, AgentLevel::All, "", Q({"000002", "000003"})},
        {"branchUserGroup", kBranchUser, AgentLevel::Group, "", Q({"H00001"})},
        {"agencyUserChannels", kAgencyUser, AgentLevel::All, "", Q({"000003"})},
        {"agencyUserBranchOffices", kAgencyUser, AgentLevel::Office, "", {}},
    };
    for (const AgentCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case logs in before building its arguments, and CurrentAgentId is passed as the
        // user's channel.
        logIn(c.user);
        const Recordset r = call(QStringLiteral("sR_Serch_Agent"),
                                 AgentSearchArgs(c.option, QString::fromUtf8(c.text), CurrentAgentId));
        QStringList ids;
        for (const QVariantList &row : r.Rows())
            ids << row.at(0).toString();
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_P(AgentSearch, RowsCarryTheColumnsThePickerShows)
{
    // Both agencies come back; SetPosition(1) lands on 000003, the second row in level-then-name
    // order, so positions count from 0.
    Recordset channels = call(QStringLiteral("sR_Serch_Agent"), AgentSearchArgs(AgentLevel::Agency, {}, {}));
    ASSERT_EQ(channels.RecordCount(), 2);
    channels.SetPosition(1);
    QStringList row;
    for (int i = 0; i < 10; ++i)
        row << channels.Text(i);
    // Ten columns: id, name, registration number, representative, level text, status text, group
    // id and name, parent channel id and name. AgentLevel can also be read by name.
    EXPECT_EQ(row, Q({"000003", "역삼대리점", "123-45-67890", "이사장", "대리점", "중지", "H00001", "서울그룹",
                      "000001", "강남지사"}));
    EXPECT_EQ(channels.Text(QStringLiteral("AgentLevel")), QStringLiteral("3"));

    Recordset offices =
        call(QStringLiteral("sR_Serch_Agent"), AgentSearchArgs(AgentLevel::Office, QStringLiteral("강남"), {}));
    ASSERT_EQ(offices.RecordCount(), 1);
    EXPECT_EQ(offices.Text(5), QStringLiteral("운영중"));
    EXPECT_EQ(offices.Text(8), QString()); // a 지사 has no parent channel

    // Group rows keep the same first four columns and report AgentLevel 0; the current row is
    // H00002, the first in name order.
    Recordset groups = call(QStringLiteral("sR_Serch_Agent"), AgentSearchArgs(AgentLevel::Group, {}, {}));
    ASSERT_EQ(groups.RecordCount(), 2);
    EXPECT_EQ((QStringList{groups.Text(0), groups.Text(1), groups.Text(2), groups.Text(3)}),
              Q({"H00002", "부산그룹", "박대표", "영업중지"}));
    EXPECT_EQ(groups.Text(QStringLiteral("AgentNm")), QStringLiteral("부산그룹"));
    EXPECT_EQ(groups.Text(QStringLiteral("AgentLevel")), QStringLiteral("0"));
}

struct AdminCase {
    const char *name;
    User user;
    // The selected combo entry; its number decides whether the text is a heading, the all-groups
    // entry or one channel.
    AdminChannelEntry entry;
    int option; // the picker's level option
    const char *text;
    // Ids of the returned staff rows, in the procedure's order.
    QStringList ids;
};

class AdminSearch : public Lookups {};

TEST_P(AdminSearch, StaysWithinTheUsersPartOfTheOrganisation)
{
    // A divider carries -1 like the heading, so these cases filter only by level, scope and text.
    // With the Group level the head office gets its two unassigned staff and the staff of both
    // groups.
    const AdminChannelEntry none{-1, QStringLiteral("------------------------------")};
    const AdminChannelEntry groups{1, QStringLiteral("영업그룹")};
    const AdminChannelEntry office{0, QStringLiteral("강남지사 ( 000001 )")};
    // groupUserOtherGroupsChannel picks a channel of the other group and gets nothing, so a chosen
    // channel never widens the user's scope.
    const AdminCase cases[] = {
        {"headOfficeAtOnce", kHeadOffice, none, AdminLevel::Group, "",
         Q({"A000000008", "A000000001", "A000000002", "A000000006"})},
        {"headOfficeEveryone", kHeadOffice, none, AdminLevel::All, "",
         Q({"A000000008", "A000000001", "A000000003", "A000000007", "A000000002", "A000000004", "A000000006",
            "A000000005"})},
        {"headOfficeBranchOffices", kHeadOffice, none, AdminLevel::Office, "", Q({"A000000003", "A000000007"})},
        {"headOfficeStaffOfGroups", kHeadOffice, groups, AdminLevel::All, "", Q({"A000000002", "A000000006"})},
        {"headOfficeOneChannel", kHeadOffice, office, AdminLevel::Office, "", Q({"A000000003"})},
        {"staffName", kHeadOffice, none, AdminLevel::All, "박", Q({"A000000003"})},
        {"channelName", kHeadOffice, none, AdminLevel::All, "해운대", Q({"A000000007"})},
        {"quoteInText", kHeadOffice, none, AdminLevel::All, "D'A", Q({"A000000008"})},
        {"groupUserEveryone", kGroupUser, none, AdminLevel::All, "",
         Q({"A000000003", "A000000002", "A000000004", "A000000005"})},
        {"groupUserGroupLevel", kGroupUser, none, AdminLevel::Group, "", Q({"A000000002"})},
        {"groupUserOtherGroupsChannel", kGroupUser, AdminChannelEntry{0, QStringLiteral("해운대지사 ( 000004 )")},
         AdminLevel::Office, "", {}},
        {"branchOfficeUser", kBranchOfficeUser, none, AdminLevel::All, "",
         Q({"A000000003", "A000000004", "A000000005"})},
        {"branchUser", kBranchUser, none, AdminLevel::All, "", Q({"A000000004", "A000000005"})},
        {"agencyUser", kAgencyUser, none, AdminLevel::All, "", Q({"A000000005"})},
    };
    for (const AdminCase &c : cases) {
        SCOPED_TRACE(c.name);
        logIn(c.user);
        // CurrentUserScope is read after logIn, so each case searches within the scope just set.
        const Recordset r = call(QStringLiteral("sR_Serch_Admin"),
                                 AdminSearchArgs(c.entry, c.option, CurrentUserScope(), QString::fromUtf8(c.text)));
        QStringList ids;
        for (const QVariantList &row : r.Rows())
            ids << row.at(0).toString();
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_P(AdminSearch, RowsCarryTheColumnsThePickerShows)
{
    // Channel entry 0 with the agency's id and no scope lists A000000005 alone, with 15 columns.
    // Column 2 holds the first six digits of the 13-digit JuminNo, and columns 7 and 8 hold the
    // channel name and a status text.
    Recordset r = call(QStringLiteral("sR_Serch_Admin"),
                       AdminSearchArgs({0, QStringLiteral("역삼대리점 ( 000003 )")}, AdminLevel::Agency, {}, {}));
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.FieldCount(), 15);
    EXPECT_EQ((QStringList{r.Text(0), r.Text(1), r.Text(2), r.Text(7), r.Text(8)}),
              Q({"A000000005", "정대리", "900101", "역삼대리점", "퇴사"}));

    // With no channel entry, the Group level and an exact name, the unassigned A000000001 shows
    // the head-office text as its channel and a different status text from A000000005.
    r = call(QStringLiteral("sR_Serch_Admin"), AdminSearchArgs({-1, {}}, AdminLevel::Group, {}, QStringLiteral("김본사")));
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ((QStringList{r.Text(7), r.Text(8)}), Q({"본사", "근무중"}));
}

// "%" and "_" typed into a lookup are characters of a name, never wildcards.
class LiteralSearch : public Lookups {};

TEST_P(LiteralSearch, PercentAndUnderscoreMatchOnlyThemselves)
{
    ASSERT_TRUE(DbOpen());
    // Agent 000006, staff A000000009 and bank 999 each hold % and _ in their name, and each case
    // below expects only these new rows back.
    exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgStatus, AgLevel, HeadID, PreAgentID1, RegDt) "
                        "VALUES ('000006', '100%_세차', '1', 3, 'H00002', '000004', ?)"),
         {kStamp});
    addStaff(QStringLiteral("A000000009"), QStringLiteral("50%_할인"));
    exec(QStringLiteral("INSERT INTO BankCode (BankCd, BankNm, BankType, IsUse) VALUES ('999', '시험%_은행', '1', '1')"));
    DbClose();
    logIn(kHeadOffice);
    const auto ids = [](const Recordset &r) {
        QStringList out;
        for (const QVariantList &row : r.Rows())
            out << row.at(0).toString();
        return out;
    };
    struct Case {
        const char *text;
        QStringList agents, staff, banks;
    };
    // '0%' matches the agent and staff names, where a 0 comes before the %, but not the bank name.
    // '%%' matches nothing, because no name holds two percent signs in a row, although as a
    // wildcard it would match every row.
    const Case cases[] = {
        {"%", Q({"000006"}), Q({"A000000009"}), Q({"999"})},
        {"_", Q({"000006"}), Q({"A000000009"}), Q({"999"})},
        {"%_", Q({"000006"}), Q({"A000000009"}), Q({"999"})},
        {"0%", Q({"000006"}), Q({"A000000009"}), {}},
        {"%%", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Latin-1 decoding is enough because every case text is ASCII.
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(ids(call(QStringLiteral("sR_Serch_Agent"), AgentSearchArgs(AgentLevel::All, t, CurrentAgentId))),
                  c.agents);
        EXPECT_EQ(ids(call(QStringLiteral("sR_Serch_Admin"),
                           AdminSearchArgs({-1, QStringLiteral("------------------------------")}, AdminLevel::All,
                                           CurrentUserScope(), t))),
                  c.staff);
        // Kind '0' searches banks of every kind.
        EXPECT_EQ(ids(call(QStringLiteral("sR_Serch_Bank"), BankSearchArgs(t, QStringLiteral("0")))), c.banks);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, LiteralSearch, testing::ValuesIn(TestEngines()), EngineParamName);

class BankSearch : public Lookups {};

TEST_P(BankSearch, KindsNamesAndColumns)
{
    struct Case {
        const char *name;
        const char *text;
        const char *kind;
        int count;
        QStringList first;
    };
    // Kind '0' lists all 50 institutions, '1' the 25 banks and '2' the 25 securities firms. A
    // securities firm has an empty account-format column, and a lone quote matches no bank.
    const Case cases[] = {
        {"allInstitutions", "", "0", 50, Q({"004", "KB국민은행", "XXXXXX-XX-XXXXXX (14자리)", "은행", "사용중"})},
        {"banks", "", "1", 25, Q({"004", "KB국민은행", "XXXXXX-XX-XXXXXX (14자리)", "은행", "사용중"})},
        {"securitiesFirms", "", "2", 25, Q({"209", "유안타증권", "", "증권사", "사용중"})},
        {"byName", "카카오", "0", 2, Q({"090", "카카오뱅크", "XXXX-XX-XXXXXXX (13자리)", "은행", "사용중"})},
        {"quote", "'", "0", 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Recordset r = call(QStringLiteral("sR_Serch_Bank"),
                                 BankSearchArgs(QString::fromUtf8(c.text), QString::fromUtf8(c.kind)));
        EXPECT_EQ(r.RecordCount(), c.count);
        QStringList first;
        // The first row is read only when one exists, so the quote case compares against an empty
        // list.
        if (r.RecordCount() > 0)
            for (int i = 0; i < 5; ++i)
                first << r.Text(i);
        EXPECT_EQ(first, c.first);
    }
}

// Over a thousand matches: each picker procedure reads one row past the
// picker's limit (so the limit line knows that more exist), while the channel
// sub-lists and combos, which pass no cap, still get every row.
TEST_P(BankSearch, PickerProceduresStopOnePastTheLimit)
{
    constexpr int kMany = 1100;
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // One transaction wraps all 3300 inserts, and commit runs before the lambda returns.
        DbTransaction tx(s);
        for (int i = 0; i < kMany; ++i) {
            // Zero-padded to four digits, so the ids and names for 0 to 1099 are distinct and all
            // the same width.
            const QString n = QString::number(i).rightJustified(4, QLatin1Char('0'));
            s.exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgStatus, AgLevel, HeadID, PreAgentID1, RegDt) "
                                  "VALUES (?, ?, '1', 3, 'H00001', '000001', ?)"),
                   {QStringLiteral("M") + n, QStringLiteral("많은대리점") + n, kStamp});
            s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, UseType, RegDt) "
                                  "VALUES (?, ?, ?, 'x', '0', ?)"),
                   {QStringLiteral("M00000") + n, QStringLiteral("많은직원") + n, QStringLiteral("many") + n, kStamp});
            // Bank codes are i in lowercase base 36, padded on the left with Z to three
            // characters: 35 gives z and then ZZz, and 1099 gives uj and then Zuj. Every i below
            // 1296 has at most two digits.
            s.exec(QStringLiteral("INSERT INTO BankCode (BankCd, BankNm, BankType, OrderKey) VALUES (?, ?, '1', ?)"),
                   {QString::number(i, 36).rightJustified(3, QLatin1Char('Z')), QStringLiteral("많은은행") + n,
                    1000 + i});
        }
        tx.commit();
    }));
    DbClose();
    // Each of the three searches matches 1100 rows yet returns exactly kPickerRowLimit + 1.
    EXPECT_EQ(call(QStringLiteral("sR_Serch_Agent"), AgentSearchArgs(AgentLevel::All, QStringLiteral("많은"), {}))
                  .RecordCount(),
              kPickerRowLimit + 1);
    EXPECT_EQ(call(QStringLiteral("sR_Serch_Admin"), AdminSearchArgs({-1, {}}, AdminLevel::All, {}, QStringLiteral("많은")))
                  .RecordCount(),
              kPickerRowLimit + 1);
    EXPECT_EQ(call(QStringLiteral("sR_Serch_Bank"), BankSearchArgs(QStringLiteral("많은"), QStringLiteral("0")))
                  .RecordCount(),
              kPickerRowLimit + 1);
    // The sub-list of a channel: every channel under it.
    EXPECT_EQ(call(QStringLiteral("sR_Serch_Agent"), {QStringLiteral("000001"), QVariant(), QVariant(), QVariant()})
                  .RecordCount(),
              kMany + 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, AgentSearch, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, AdminSearch, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, BankSearch, testing::ValuesIn(TestEngines()), EngineParamName);

// ---------------------------------------------------------------- public address catalog

QStringList zipRows(DbSession &s)
{
    QStringList out;
    // Reads the whole table in key order and joins the seven columns with '|', so an empty RI
    // shows as '||'.
    Recordset r = s.query(QStringLiteral(
        "SELECT ZIPCODE, SIDO, GUGUN, DONG, RI, BUNJI, AREACODE FROM ZIPCODE ORDER BY ZIPCODE, SIDO, GUGUN, DONG, RI"));
    for (; !r.Eof(); r.MoveNext()) {
        QStringList f;
        for (int i = 0; i < 7; ++i)
            f << r.Text(i);
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// A scratch catalog on each engine standing in for TARNPub.
class ZipCatalog : public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        RegisterCodeWindows();
        // Resetting before and after keeps connection state from one engine's scratch catalog out
        // of other tests.
        ResetDbState();
        db = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("pub"));
    }
    void TearDown() override
    {
        db.reset();
        ResetDbState();
    }
    // Returns the raw bytes so the import decides the encoding; a file that fails to open fails
    // the test and gives empty bytes.
    QByteArray read(const char *name) const
    {
        QFile f(dataFile(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    }
    // Install.ini naming the scratch catalog as the public one.
    void pointPublicSettingsAtScratch() const
    {
        // Only driver, host, port, catalog and user are written to the Public section.
        const QString ini = InstallSettingsFile();
        const DbTarget &t = db->target();
        WriteIniValue(QStringLiteral("Public"), QStringLiteral("Driver"), t.driver, ini);
        WriteIniValue(QStringLiteral("Public"), QStringLiteral("Host"), t.host, ini);
        WriteIniValue(QStringLiteral("Public"), QStringLiteral("Port"), t.port, ini);
        WriteIniValue(QStringLiteral("Public"), QStringLiteral("Catalog"), t.catalog, ini);
        WriteIniValue(QStringLiteral("Public"), QStringLiteral("User"), t.user, ini);
    }
    static QString InstallSettingsFile() { return ProgramPath(QStringLiteral("Install.ini")); }

    // Declared before db, so it is destroyed after the scratch database.
    TestWorkstation ws;
    std::unique_ptr<ScratchDb> db;
};

TEST_P(ZipCatalog, ImportsThePostalFileInEitherEncoding)
{
    struct Case {
        const char *name;
        const char *file;
        int lines;
        int skipped;
        QStringList rows;
    };
    // The UTF-8 file, with a BOM, CRLF endings and a heading, gives 7 lines, 2 skipped and 4 rows.
    // The CP949 file gives 2 lines and 2 rows, and both decode to the same Hangul text.
    const Case cases[] = {
        {"utf8WithHeadingBomAndCrLf", "zipcode_utf8.txt", 7, 2,
         Q({"06090|서울특별시|강남구|삼성동||16|02", "06164|서울특별시|강남구|삼성동||159~167|02",
            "08826|서울특별시|관악구|신림동||산 56|02", "63643|제주특별자치도|서귀포시|성산읍|성산리|1|064"})},
        {"cp949WithoutHeading", "zipcode_cp949.txt", 2, 0,
         Q({"03171|서울특별시|종로구|세종로||77|02", "03172|서울특별시|종로구|세종로||81|02"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db->run([&](DbSession &s) {
            // Each case starts from a missing table, which ImportZipCodeText must create.
            s.exec(QStringLiteral("DROP TABLE IF EXISTS ZIPCODE"));
            const ZipImportResult r = ImportZipCodeText(s, read(c.file));
            EXPECT_EQ(r.lines, c.lines);
            EXPECT_EQ(r.skipped, c.skipped);
            // rows counts stored rows and must agree with the number of rows zipRows reads back.
            EXPECT_EQ(r.rows, int(c.rows.size()));
            EXPECT_EQ(zipRows(s), c.rows);
        });
    }
}

TEST_P(ZipCatalog, AnImportReplacesOnlyTheDistrictsOfItsFile)
{
    db->run([&](DbSession &s) {
        ImportZipCodeText(s, read("zipcode_utf8.txt"));
        // A second import of the same file still leaves four rows, so a re-import replaces rather
        // than adds.
        ImportZipCodeText(s, read("zipcode_utf8.txt"));
        EXPECT_EQ(zipRows(s).size(), 4);
        // A 26-field line built by hand: zip in field 0, province in 1, district in 3,
        // neighbourhood in 17, '0' in 20 and lot number 200 in 21, with the rest empty. Both old
        // 강남구 삼성동 rows go, the other districts stay, and AREACODE 02 is filled even though the
        // line carries none.
        QStringList moved(26);
        moved[0] = QStringLiteral("06164");
        moved[1] = QStringLiteral("서울특별시");
        moved[3] = QStringLiteral("강남구");
        moved[17] = QStringLiteral("삼성동");
        moved[20] = QStringLiteral("0");
        moved[21] = QStringLiteral("200");
        ImportZipCodeText(s, moved.join(QLatin1Char('|')).toUtf8());
        EXPECT_EQ(zipRows(s), Q({"06164|서울특별시|강남구|삼성동||200|02", "08826|서울특별시|관악구|신림동||산 56|02",
                                 "63643|제주특별자치도|서귀포시|성산읍|성산리|1|064"}));
    });
}

TEST_P(ZipCatalog, TheLookupsOwnConnectionFindsNeighbourhoods)
{
    // SQLite: the default embedded Data/TARNPub.db; PostgreSQL: a server
    // catalog named by Install.ini.
    if (GetParam().driver == QLatin1String("QPSQL"))
        pointPublicSettingsAtScratch();
    // Either way the public target uses the engine under test.
    EXPECT_EQ(PublicDbTarget().driver, GetParam().driver);
    ZipImportResult result;
    // An empty string means success; the two files give 4 + 2 = 6 rows.
    ASSERT_EQ(ImportZipCodeFiles({dataFile("zipcode_utf8.txt"), dataFile("zipcode_cp949.txt")}, &result), QString());
    EXPECT_EQ(result.rows, 6);
    // The embedded catalog gets its statistics from the import: no connection
    // to it gathers them.
    if (GetParam().driver == QLatin1String("QSQLITE"))
        WithPublicDb([](DbSession &s) {
            EXPECT_TRUE(s.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")).isValid()
                        && s.scalar(QStringLiteral("SELECT 1 FROM sqlite_stat1 WHERE tbl = 'ZIPCODE'")).isValid());
        });

    QStringList found;
    WithPublicDb([&](DbSession &s) {
        // Three values are collected for each match: the full address, the address without its lot
        // number, and the zip.
        for (Recordset r = SearchZipCodes(s, QStringLiteral("성산")); !r.Eof(); r.MoveNext())
            found << ZipAddressText(r) << ZipAddressWithoutBunji(r) << r.Text(QStringLiteral("ZIPCODE"));
        for (Recordset r = SearchZipCodes(s, QStringLiteral("삼성")); !r.Eof(); r.MoveNext())
            found << ZipAddressText(r) << ZipAddressWithoutBunji(r) << r.Text(QStringLiteral("ZIPCODE"));
        EXPECT_EQ(SearchZipCodes(s, QStringLiteral("'")).RecordCount(), 0);
        // Two bytes pass the length check; as wildcards they listed every address.
        for (const QString &wild : {QStringLiteral("%%"), QStringLiteral("__"), QStringLiteral("%_")})
            EXPECT_EQ(SearchZipCodes(s, wild).RecordCount(), 0) << wild.toStdString();
    });
    // 삼성 finds both 06090 and 06164; their empty RI leaves a double space before the lot number
    // and a trailing space in the short form.
    EXPECT_EQ(found, Q({"제주특별자치도 서귀포시 성산읍 성산리 1", "제주특별자치도 서귀포시 성산읍 성산리", "63643",
                        "서울특별시 강남구 삼성동  16", "서울특별시 강남구 삼성동 ", "06090",
                        "서울특별시 강남구 삼성동  159~167", "서울특별시 강남구 삼성동 ", "06164"}));
}

TEST(ZipCatalogFile, AMissingEmbeddedCatalogIsNamedAndStaysMissing)
{
    TestWorkstation ws;
    // The open must throw DbException with the CatalogFile number, the description must name the
    // missing file, and the attempt must not create the file.
    try {
        WithPublicDb([](DbSession &) { ADD_FAILURE() << "opened"; });
        ADD_FAILURE() << "no failure";
    } catch (const DbException &e) {
        EXPECT_EQ(e.error().number, DbErr::CatalogFile);
        EXPECT_TRUE(e.error().description.contains(QDir::toNativeSeparators(SqliteCatalogPath(kPublicCatalog))));
    }
    EXPECT_FALSE(QFileInfo::exists(SqliteCatalogPath(kPublicCatalog)));
}

TEST(ZipCatalogFile, TheDemoWorkstationGetsTheSeededCatalog)
{
    RegisterCodeWindows();
    ResetDbState();
    TestWorkstation ws;
    // An empty string means the demo workstation is ready, with a seeded catalog file that holds
    // more than 40 rows and three 세종로 zips.
    ASSERT_EQ(PrepareDemoWorkstation(), QString());
    ASSERT_TRUE(QFileInfo::exists(SqliteCatalogPath(kPublicCatalog)));
    QStringList zips;
    WithPublicDb([&](DbSession &s) {
        for (Recordset r = SearchZipCodes(s, QStringLiteral("세종로")); !r.Eof(); r.MoveNext())
            zips << r.Text(QStringLiteral("ZIPCODE"));
        EXPECT_GT(s.scalar(QStringLiteral("SELECT count(*) FROM ZIPCODE")).toInt(), 40);
    });
    EXPECT_EQ(zips, Q({"03048", "03171", "03172"}));
    // Reset again so the demo catalog's state does not reach the next test.
    ResetDbState();
}

INSTANTIATE_TEST_SUITE_P(Engines, ZipCatalog, testing::ValuesIn(TestEngines()), EngineParamName);

// ---------------------------------------------------------------- windows

// Presses a key where the focus is, as the user would.
// Types text as the Korean input method delivers it: one committed character at a time.
void typeText(QWidget *box, const QString &text)
{
    // Each character arrives as its own input-method commit, not as key events, which is the path
    // the boxes must handle.
    for (const QChar ch : text) {
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QApplication::sendEvent(box, &commit);
    }
}

void typeInto(QLineEdit *box, const QString &text)
{
    // Focus, clear, then type, so the text replaces whatever the box held.
    box->setFocus();
    box->clear();
    typeText(box, text);
}

struct PickerCase {
    const char *name;
    const char *window;
    std::function<void(QWidget *)> drive; // runs while DoModal is open
    // The expected DoModal result: 0 when a row is chosen, 1 in every other case here.
    int result;
    QStringList chosen; // columns 1 and 2 of the active row after 0
    const char *box;    // the one box shown, or none
};

class Pickers : public Lookups {
protected:
    void SetUp() override
    {
        Lookups::SetUp();
        // Several cases expect a message box, and each case checks boxes itself.
        expectNoBoxes = false;
        // Seeds the embedded public catalog that the address picker searches.
        WithSqliteCatalog(kPublicCatalog, [](DbSession &s) { SeedZipCodes(s); });
    }

    // Opens the picker as a caller does, lets drive work the dialog, and
    // returns DoModal's result with the chosen columns.
    int open(const char *window, const std::function<void(QWidget *)> &drive, QStringList *chosen)
    {
        // load returns the registered window; anything that is not a PickerDialog fails the case
        // and returns -1.
        auto *picker = qobject_cast<PickerDialog *>(WindowRegistry::instance().load(QString::fromUtf8(window)));
        EXPECT_TRUE(picker);
        if (!picker)
            return -1;
        // The zero-delay timer fires once DoModal's event loop runs, so drive works the dialog
        // while it is modal. A picker left visible is reported and closed to end the loop.
        QTimer::singleShot(0, picker, [picker, drive] {
            drive(picker);
            if (picker->isVisible()) {
                ADD_FAILURE() << "the picker stayed open";
                picker->close();
            }
        });
        const int result = picker->DoModal();
        // The window must still be registered after DoModal, since its grid is read next for the
        // chosen row.
        EXPECT_EQ(WindowRegistry::instance().find(QString::fromUtf8(window)), picker) << "unloaded by DoModal";
        // Columns 1 and 2 of the active row are read only for result 0 with a non-empty grid;
        // otherwise chosen stays empty.
        if (result == 0 && picker->fpSpread->MaxRows() > 0) {
            const int row = picker->fpSpread->ActiveRow();
            *chosen = {GetSpreadCellTrim(picker->fpSpread, 1, row), GetSpreadCellTrim(picker->fpSpread, 2, row)};
        }
        // Kept so checks after DoModal can still reach the dialog, as the detail-address check
        // does.
        lastPicker = picker;
        return result;
    }

    void TearDown() override
    {
        // Every window is unloaded before the base teardown, so none outlives the test's database
        // state.
        WindowRegistry::instance().unloadAll();
        Lookups::TearDown();
    }

    QWidget *lastPicker = nullptr;
};

template <class D>
D *as(QWidget *w)
{
    // A plain static_cast: the window name given to open decides the type, and nothing checks it.
    return static_cast<D *>(w);
}

TEST_P(Pickers, ListFilterAndReturnTheChosenRow)
{
    // Each case names a window, drives it, and gives the expected result, the chosen id and name,
    // and the one message box, if any.
    const PickerCase cases[] = {
        {"agentAllChannelsByName", "dlgSerchAgent",
         [](QWidget *w) {
             auto *d = as<dlgSerchAgent>(w);
             QTest::mouseClick(d->optLevel[AgentLevel::All], Qt::LeftButton);
             typeInto(d->txtSerch, QStringLiteral("역삼"));
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             ASSERT_EQ(d->spAgent->MaxRows(), 2);
             EXPECT_EQ(d->spAgent->CellForeColor(AgentPickCol::Id, 2), QColor(100, 100, 100)); // 중지
             // An active channel keeps the default colour, which reads as an invalid QColor.
             EXPECT_FALSE(d->spAgent->CellForeColor(AgentPickCol::Id, 1).isValid());
             // Row 2 is 000003, the agency with status '0', listed after 000002, so grid rows
             // count from 1.
             d->spAgent->SetActiveRow(2);
             PressKey(d, Qt::Key_F2);
         },
         0, Q({"000003", "역삼대리점"}), nullptr},
        {"agentGroupsAtOnce", "dlgSerchAgent",
         [](QWidget *w) {
             auto *d = as<dlgSerchAgent>(w);
             // Calling the handler directly lists groups at once and makes the search box
             // read-only.
             d->optLevel_Click(AgentLevel::Group);
             EXPECT_TRUE(d->txtSerch->isReadOnly());
             ASSERT_EQ(d->spAgent->MaxCols(), 4);
             ASSERT_EQ(d->spAgent->MaxRows(), 2);
             d->spAgent->SetActiveRow(2);
             // Row 2 is H00001, because groups list H00002 first.
             QTest::mouseClick(d->BtnFunc[PickerDialog::Func::Choose], Qt::LeftButton);
         },
         0, Q({"H00001", "서울그룹"}), nullptr},
        {"agentGroupsListedOnOpening", "dlgSerchAgent",
         [](QWidget *w) {
             auto *d = as<dlgSerchAgent>(w);
             // Groups are listed on opening with no click, so the test waits for rows to appear.
             ASSERT_TRUE(QTest::qWaitFor([d] { return d->spAgent->MaxRows() > 0; }));
             EXPECT_EQ(d->spAgent->MaxCols(), 4);
             ASSERT_EQ(d->spAgent->MaxRows(), 2);
             // It opens in its search box: what the user types lands there.
             EXPECT_EQ(QApplication::focusWidget(), d->txtSerch);
             typeText(QApplication::focusWidget(), QStringLiteral("서울"));
             EXPECT_EQ(d->txtSerch->text(), QStringLiteral("서울"));
             // Focus moves to the grid before Return, so Return chooses instead of searching.
             d->spAgent->setFocus();
             d->spAgent->SetActiveRow(2);
             PressKey(d, Qt::Key_Return);
         },
         0, Q({"H00001", "서울그룹"}), nullptr},
        {"agentEscape", "dlgSerchAgent",
         [](QWidget *w) {
             auto *d = as<dlgSerchAgent>(w);
             QTest::mouseClick(d->optLevel[AgentLevel::All], Qt::LeftButton);
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             // Escape returns 1 even when the grid holds rows.
             PressKey(d, Qt::Key_Escape);
         },
         1, {}, nullptr},
        {"agentEmptyGridConfirm", "dlgSerchAgent", [](QWidget *w) { PressKey(w, Qt::Key_F2); }, 1, {}, nullptr},
        {"agentNothingFound", "dlgSerchAgent",
         [](QWidget *w) {
             auto *d = as<dlgSerchAgent>(w);
             QTest::mouseClick(d->optLevel[AgentLevel::All], Qt::LeftButton);
             typeInto(d->txtSerch, QStringLiteral("없는채널"));
             // Return in the search box runs the search; no match disables Choose and shows one
             // box, and F2 then returns 1.
             QTest::keyClick(d->txtSerch, Qt::Key_Return);
             EXPECT_FALSE(d->BtnFunc[PickerDialog::Func::Choose]->isEnabled());
             PressKey(d, Qt::Key_F2);
         },
         1, {}, "검색된 데이터가 없습니다."},
        {"staffBranchOfficesFromTheCombo", "dlgSerchAdmin",
         [](QWidget *w) {
             auto *d = as<dlgSerchAdmin>(w);
             // The Office level fills the combo with a heading and a divider (both -1) and then
             // the two offices (0); index 3 is 000004.
             QTest::mouseClick(d->optLevel[AdminLevel::Office], Qt::LeftButton);
             QStringList entries;
             for (int i = 0; i < d->cbAgentCd->count(); ++i)
                 entries << d->cbAgentCd->itemText(i) + QLatin1Char('=') + d->cbAgentCd->itemData(i).toString();
             EXPECT_EQ(entries, Q({"              --   영업지사 전체   --=-1", "------------------------------=-1",
                                   "강남지사 ( 000001 )=0", "해운대지사 ( 000004 )=0"}));
             d->cbAgentCd->setCurrentIndex(3);
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             ASSERT_EQ(d->spSawon->MaxRows(), 1);
             PressKey(d, Qt::Key_Return);
         },
         0, Q({"A000000007", "윤해운"}), nullptr},
        {"staffAtOnceAsHeadOffice", "dlgSerchAdmin",
         [](QWidget *w) {
             auto *d = as<dlgSerchAdmin>(w);
             // The default entry and level, searched as head office, give the four staff of
             // headOfficeAtOnce; row 3 is A000000002.
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             ASSERT_EQ(d->spSawon->MaxRows(), 4);
             d->spSawon->SetActiveRow(3);
             PressKey(d, Qt::Key_F2);
         },
         0, Q({"A000000002", "이그룹"}), nullptr},
        {"staffEmptyGridConfirm", "dlgSerchAdmin",
         [](QWidget *w) { QTest::mouseClick(as<dlgSerchAdmin>(w)->BtnFunc[PickerDialog::Func::Choose], Qt::LeftButton); }, 1, {},
         nullptr},
        {"bankByKindAndName", "dlgBankCode",
         [](QWidget *w) {
             auto *d = as<dlgBankCode>(w);
             // The first activation searches at once.
             ASSERT_TRUE(QTest::qWaitFor([d] { return d->lblCnt->text() != QStringLiteral("(999)"); }));
             EXPECT_EQ(d->lblCnt->text(), QStringLiteral("(50)"));
             // Choosing the bank kind searches again at once, so the count falls from 50 to 25.
             QTest::mouseClick(d->optLevel[dlgBankCode::Kind::Bank], Qt::LeftButton);
             EXPECT_EQ(d->lblCnt->text(), QStringLiteral("(25)"));
             typeInto(d->txtSerch, QStringLiteral("신한"));
             QTest::keyClick(d->txtSerch, Qt::Key_Return);
             ASSERT_EQ(d->spBasicCode->MaxRows(), 1);
             PressKey(d, Qt::Key_F2);
         },
         0, Q({"088", "신한은행"}), nullptr},
        {"bankNothingFoundThenEscape", "dlgBankCode",
         [](QWidget *w) {
             auto *d = as<dlgBankCode>(w);
             ASSERT_TRUE(QTest::qWaitFor([d] { return d->lblCnt->text() != QStringLiteral("(999)"); }));
             typeInto(d->txtSerch, QStringLiteral("없는은행"));
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             EXPECT_EQ(d->lblCnt->text(), QStringLiteral("(0)"));
             PressKey(d, Qt::Key_Escape);
         },
         1, {}, "검색된 데이터가 없습니다."},
        {"addressPickAndDetail", "dlgSerchAddress",
         [](QWidget *w) {
             auto *d = as<dlgSerchAddress>(w);
             typeInto(d->txtSerch, QStringLiteral("세종로"));
             QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
             // Three matches; the first row's zip shows at once, and moving down updates the zip
             // and the address, which ends in a space because RI is empty.
             ASSERT_EQ(d->spAddress->MaxRows(), 3);
             EXPECT_EQ(d->LBL_ZIPCODE->text(), QStringLiteral("03048"));
             QTest::keyClick(d->spAddress, Qt::Key_Down);
             EXPECT_EQ(d->LBL_ZIPCODE->text(), QStringLiteral("03171"));
             EXPECT_EQ(d->txtAddress->text(), QStringLiteral("서울특별시 종로구 세종로 "));
             // Return on the grid moves focus to the detail box, and Return there closes the
             // picker with the row chosen.
             QTest::keyClick(d->spAddress, Qt::Key_Return);
             EXPECT_EQ(d->focusWidget(), d->txtLastAddress);
             typeText(d->txtLastAddress, QStringLiteral("3층"));
             QTest::keyClick(d->txtLastAddress, Qt::Key_Return);
         },
         0, Q({"서울특별시", "서울특별시 종로구 세종로  77"}), nullptr},
        {"addressNoMatch", "dlgSerchAddress",
         [](QWidget *w) {
             auto *d = as<dlgSerchAddress>(w);
             // zz passes the two-byte check but matches no neighbourhood, so the address picker's
             // own message appears.
             typeInto(d->txtSerch, QStringLiteral("zz"));
             QTest::keyClick(d->txtSerch, Qt::Key_Return);
             EXPECT_EQ(d->spAddress->MaxRows(), 0);
             PressKey(d, Qt::Key_F2);
         },
         1, {}, "검색된 동이 없습니다."},
    };
    for (const PickerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so every case sees only its own boxes.
        boxes.clear();
        QStringList chosen;
        EXPECT_EQ(open(c.window, c.drive, &chosen), c.result);
        EXPECT_EQ(chosen, c.chosen);
        QStringList shown;
        for (const MsgBoxCall &b : boxes.calls())
            shown << b.text;
        EXPECT_EQ(shown, c.box ? Q({c.box}) : QStringList());
        if (QString::fromUtf8(c.window) == QLatin1String("dlgSerchAddress") && c.result == 0) {
            // The detail address comes back as typed.
            EXPECT_EQ(as<dlgSerchAddress>(lastPicker)->txtLastAddress->text(), QStringLiteral("3층"));
        }
        // Unloading makes the next case load a fresh dialog.
        WindowRegistry::instance().unload(QString::fromUtf8(c.window));
    }
}

TEST_P(Pickers, TheAddressSearchNeedsTwoBytes)
{
    struct Case {
        const char *text;
        bool refused;
        int rows;
    };
    // More neighbourhoods than the picker lists: the first 500 and the limit line.
    WithSqliteCatalog(kPublicCatalog, [](DbSession &s) {
        DbTransaction tx(s);
        // 700 rows with zips 10000 to 10699 and names 많은마을0 to 많은마을699, all matching 많은.
        for (int i = 0; i < 700; ++i)
            s.exec(QStringLiteral("INSERT INTO ZIPCODE (ZIPCODE, SIDO, GUGUN, DONG, RI, BUNJI, AREACODE) "
                                  "VALUES (?, '경기도', '많은시', ?, '', '1', '031')"),
                   {QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("많은마을%1").arg(i)});
        tx.commit();
    });
    // One letter or one digit is refused before any search. 동 matches 40 seeded rows and 성산
    // matches 2, while 많은 stops at kPickerRowLimit rows and shows the limit line.
    const Case cases[] = {
        {"a", true, 0}, {"7", true, 0}, {"동", false, 40}, {"성산", false, 2}, {"많은", false, kPickerRowLimit}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        // Starts at -1, so a drive that never ran shows up as a mismatch.
        int rows = -1;
        bool limitLine = false;
        QStringList chosen;
        open("dlgSerchAddress",
             [&](QWidget *w) {
                 auto *d = as<dlgSerchAddress>(w);
                 typeInto(d->txtSerch, QString::fromUtf8(c.text));
                 QTest::keyClick(d->txtSerch, Qt::Key_Return);
                 rows = d->spAddress->MaxRows();
                 // LimitLine may be null, so it counts only when it exists and is not hidden.
                 limitLine = d->LimitLine && !d->LimitLine->isHidden();
                 if (c.refused) {
                     // After a refusal the focus goes back to the search box.
                     EXPECT_EQ(d->focusWidget(), d->txtSerch);
                 }
                 PressKey(d, Qt::Key_Escape);
             },
             &chosen);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(limitLine, c.rows == kPickerRowLimit);
        if (c.refused) {
            // A refusal shows exactly one exclamation box with the address picker's warning title.
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text, QStringLiteral("검색어를 최소 2자(한글1자) 이상 입력하여 주십시오."));
            EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
            EXPECT_EQ(boxes.last().title, QStringLiteral("경고 - 주소 찾기"));
        } else {
            EXPECT_EQ(boxes.count(), 0u);
        }
        WindowRegistry::instance().unload(QStringLiteral("dlgSerchAddress"));
    }
}

// Stands in for the channel editor of the sales organisation: saves a new
// channel or is closed without saving.
class FakeAgentEditor : public EditDialog {
public:
    // Work is scheduled for the first event-loop pass, so it runs once the editor is modal.
    // Cancelling rejects; saving checks add mode and the Serch caller, inserts channel 000009,
    // refreshes the picker if asked, and finishes the save.
    FakeAgentEditor(bool save, bool refreshPicker)
    {
        QTimer::singleShot(0, this, [this, save, refreshPicker] {
            if (!save) {
                reject();
                return;
            }
            EXPECT_TRUE(pboolAdd);
            EXPECT_EQ(pFrm, QStringLiteral("Serch"));
            if (DbOpen()) {
                DbExecute(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgStatus, AgLevel, HeadID, PreAgentID1, "
                                         "RegDt) VALUES ('000009', '신규대리점', '1', 3, 'H00001', '000001', ?)"),
                          {kStamp});
                DbClose();
            }
            if (refreshPicker)
                RefreshListWindow(QStringLiteral("dlgSerchAgent"));
            FinishSave(QStringLiteral("frmAgent"), {});
        });
    }
};

TEST_P(Pickers, TheRegisterButtonChoosesOnlyASavedChannel)
{
    struct Case {
        const char *name;
        bool save;
        bool refreshedByEditor;
        int result;
        QStringList chosen;
    };
    // A saved channel becomes the choice whether or not the editor refreshes the picker;
    // cancelling returns 1 with nothing chosen.
    const Case cases[] = {
        {"savedAndRefreshedByTheEditor", true, true, 0, Q({"000009", "신규대리점"})},
        {"savedWithoutARefresh", true, false, 0, Q({"000009", "신규대리점"})},
        {"cancelled", false, false, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The Register button is expected to open this factory's editor, built from the current
        // case.
        WindowRegistry::instance().registerWindow(QStringLiteral("dlgUpdateAgent"), WindowKind::Modal,
                                                  [&c] { return new FakeAgentEditor(c.save, c.refreshedByEditor); });
        QStringList chosen;
        const int result = open("dlgSerchAgent",
                                [](QWidget *w) {
                                    auto *d = as<dlgSerchAgent>(w);
                                    QTest::mouseClick(d->optLevel[AgentLevel::All], Qt::LeftButton);
                                    QTest::mouseClick(d->BtnSerch, Qt::LeftButton);
                                    // Row 1 is active before Register, yet a save chooses the new
                                    // 000009, so the picker moves to the saved channel.
                                    d->spAgent->SetActiveRow(1);
                                    QTest::mouseClick(d->BtnFunc[PickerDialog::Func::Register], Qt::LeftButton);
                                },
                                &chosen);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(chosen, c.chosen);
        // The editor must be gone afterwards and must have shown no box.
        EXPECT_FALSE(IsFormLoaded(QStringLiteral("dlgUpdateAgent")));
        EXPECT_EQ(boxes.count(), 0u);
        WindowRegistry::instance().unload(QStringLiteral("dlgSerchAgent"));
        // The new channel is deleted so the next case can insert it again.
        if (DbOpen()) {
            DbExecute(QStringLiteral("DELETE FROM Agent WHERE AgentID = '000009'"));
            DbClose();
        }
    }
}

TEST_P(Pickers, KeysWaitWhileBusy)
{
    QStringList chosen;
    const int result = open("dlgSerchAgent",
                            [](QWidget *w) {
                                // While BusyFlag is -1, Escape and F2 are ignored and the picker
                                // stays open; once it is 0, Escape closes it with result 1.
                                BusyFlag = -1;
                                PressKey(w, Qt::Key_Escape);
                                PressKey(w, Qt::Key_F2);
                                EXPECT_TRUE(w->isVisible());
                                BusyFlag = 0;
                                PressKey(w, Qt::Key_Escape);
                            },
                            &chosen);
    EXPECT_EQ(result, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Pickers, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
