/*
 * Checks the organisation stored procedures end to end on each test engine. Covered are id
 * generation for groups and channels, reads with joined names, refusals with their exact messages,
 * updates that carry children along, guarded deletes, and the list, count, tree and staff queries
 * behind the windows. Data is built through the same save helpers the windows use, plus direct SQL
 * for older rows and staff. Every expected refusal is followed by expectRaised, which consumes its
 * message box before the next step.
 */
#include "Organisation.h"
#include "OrganisationRules.h"
#include "OrganisationTest.h"

#include <QDate>

namespace {

// Turns a filter into the positional arguments shared by the channel list and channel count
// procedures.
QVariantList listArgs(AgentListFilter f = {})
{
    return AgentListArguments(f);
}

// Appends the first and last row numbers after the filter arguments; for example, (args, 3, 4)
// asks for rows 3 and 4.
QVariantList pageArgs(const QVariantList &args, qint64 first, qint64 last)
{
    QVariantList all = args;
    all << first << last;
    return all;
}

using OrganisationProcedures = OrganisationTest;

TEST_P(OrganisationProcedures, InsertsMakeShortIdsThatFitTheReferences)
{
    // Ids stored before the counters existed are not handed out again; only
    // ids of the generated form count.
    for (const char *id : {"H00007", "H7", "HX0001", "H123456"})
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, AgStatus, RegDt) "
                            "VALUES (?, 'old', '1', '2024-01-01 00:00:00')"),
             {u8(id)});
    // The counter continues from H00007, the highest id of the form H plus five digits. H7, HX0001
    // and H123456 do not have that form, so the next ids are H00008 and then H00009.
    const QString g1 = addGroup(u8("서울영업그룹"));
    const QString g2 = addGroup(u8("경기영업그룹"));
    EXPECT_EQ(g1, u8("H00008"));
    EXPECT_EQ(g2, u8("H00009"));
    for (const char *id : {"000041", "X00099", "0000500"})
        exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgLevel, HeadID, RegDt) "
                            "VALUES (?, 'old', 1, 'H00007', '2024-01-01 00:00:00')"),
             {u8(id)});
    // For channels, only six-digit numbers count: 000041 is the highest, while X00099 and the
    // seven-character 0000500 are skipped, giving 000042 and 000043.
    const QString c1 = addChannel(u8("강남지사"), 1, g1);
    const QString c2 = addChannel(u8("역삼지점"), 2, g1, c1);
    EXPECT_EQ(c1, u8("000042"));
    EXPECT_EQ(c2, u8("000043"));
    for (const QString &id : {g1, g2, c1, c2})
        EXPECT_LE(id.size(), 6);

    const Recordset group = call(QStringLiteral("sGet_AgentHead"), {g1});
    EXPECT_EQ(group.Text(QStringLiteral("AgentNm")), u8("서울영업그룹"));
    EXPECT_EQ(group.Text(QStringLiteral("AgStatus")), u8("1"));
    // A freshly inserted group has no edit time and no RePreNm.
    EXPECT_TRUE(group.IsNull(QStringLiteral("EditDt")));
    EXPECT_TRUE(group.IsNull(QStringLiteral("RePreNm")));
}

TEST_P(OrganisationProcedures, IdsThatNoLongerFitAreRefused)
{
    exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, AgStatus, RegDt) "
                        "VALUES ('H99999', 'last', '1', '2024-01-01 00:00:00')"));
    exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, AgLevel, HeadID, RegDt) "
                        "VALUES ('999999', 'last', 1, 'H99999', '2024-01-01 00:00:00')"));
    // H99999 and 999999 are already taken, so both counters have no next value; each insert is
    // refused and returns an empty id.
    EXPECT_TRUE(addGroup(u8("새그룹")).isEmpty());
    expectRaised(u8("더 이상 영업그룹 번호를 만들 수 없습니다."));
    EXPECT_TRUE(addChannel(u8("새지사"), 1, u8("H99999")).isEmpty());
    expectRaised(u8("더 이상 영업채널 번호를 만들 수 없습니다."));
    // The refused channel was not stored; only the seeded row remains.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt(), 1);
}

TEST_P(OrganisationProcedures, ChannelReadsBackWithItsNames)
{
    addStaff(u8("A000000005"), u8("박관리"), N);
    const QString head = addGroup(u8("서울영업그룹"));
    const QString office = addChannel(u8("강남지사"), 1, head);
    // A level 3 channel given only its second parent, a level 1 channel; @AgStatus "0" overrides
    // the default.
    const QString agency = addChannel({{u8("@AgentNm"), u8("역삼대리점")},
                                       {u8("@AgLevel"), 3},
                                       {u8("@HeadID"), head},
                                       {u8("@PreAgentID2"), office},
                                       {u8("@AgOwnRegNo"), u8("220-81-12345")},
                                       {u8("@AgType"), u8("B4002")},
                                       {u8("@BankCd"), u8("B62001")},
                                       {u8("@HeadAdminID"), u8("A000000005")},
                                       {u8("@AdminID"), u8("A000000005")},
                                       {u8("@AgStatus"), u8("0")}});
    const Recordset r = call(QStringLiteral("sGet_Agent"), {agency});
    ASSERT_EQ(r.RecordCount(), 1);
    // The read returns 46 columns, among them names joined from the group, the parent, the codes
    // and the staff ids.
    EXPECT_EQ(r.FieldCount(), 46);
    EXPECT_EQ(r.Text(QStringLiteral("HeadNm")), u8("서울영업그룹"));
    EXPECT_EQ(r.Text(QStringLiteral("PreAgentNm2")), u8("강남지사"));
    // Stays null because the second parent is a level 1 channel with no parent of its own; compare
    // the update test, where such a parent's parent is filled in.
    EXPECT_TRUE(r.IsNull(QStringLiteral("PreAgentID1")));
    EXPECT_EQ(r.Text(QStringLiteral("AgTypeNm")), u8("가맹점"));
    EXPECT_EQ(r.Text(QStringLiteral("BankNm")), u8("KB국민은행"));
    EXPECT_EQ(r.Text(QStringLiteral("HeadAdminNm")), u8("박관리"));
    EXPECT_EQ(r.Text(QStringLiteral("AdminNm")), u8("박관리"));
    EXPECT_EQ(r.Text(QStringLiteral("AgOwnRegNo")), u8("220-81-12345"));
    EXPECT_EQ(r.Text(QStringLiteral("AgStatus")), u8("0"));
    EXPECT_EQ(r.Value(QStringLiteral("AgLevel")).toInt(), 3);

    // Found apart from the dashes.
    EXPECT_EQ(call(QStringLiteral("sR_Agent_SameRegNo"), {u8("2208112345")}).RecordCount(), 1);
    // Numbers are compared on their digits alone: a differently dashed number matches, while one
    // with another last digit does not.
    EXPECT_EQ(call(QStringLiteral("sR_Agent_SameRegNo"), {u8("220-811-2345")}).RecordCount(), 1);
    EXPECT_EQ(call(QStringLiteral("sR_Agent_SameRegNo"), {u8("220-81-12346")}).RecordCount(), 0);
}

TEST_P(OrganisationProcedures, MissingRecordsAndBadPlacesAreRefused)
{
    const QString head = addGroup(u8("서울영업그룹"));
    const QString other = addGroup(u8("경기영업그룹"));
    const QString office = addChannel(u8("강남지사"), 1, head);

    // A missing id makes the read itself fail, rather than return no rows.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sGet_AgentHead"), {u8("H99999")}));
    expectRaised(u8("해당 영업그룹 정보가 없습니다."));
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sGet_Agent"), {u8("999999")}));
    expectRaised(u8("해당 영업채널 정보가 없습니다."));

    // A level 2 channel whose parent belongs to a different group is refused.
    EXPECT_TRUE(addChannel(u8("역삼지점"), 2, other, office).isEmpty());
    expectRaised(u8("관리채널이 선택한 영업그룹에 속하지 않습니다. 다시 선택하여 주십시오."));
    EXPECT_TRUE(addChannel(u8("유령지사"), 1, u8("H99999")).isEmpty());
    expectRaised(u8("해당 영업그룹 정보가 없습니다. 영업그룹을 다시 선택하여 주십시오."));

    // An update of a record that is gone changes nothing and says so.
    EXPECT_TRUE(save(QStringLiteral("sU_AgentHead"), AgentHeadSaveParams(), false,
                     {{u8("@HeadID"), u8("H99999")}, {u8("@AgentNm"), u8("x")}}, u8("@HeadID"))
                    .isEmpty());
    // The update returned no id because the procedure refused it.
    expectRaised(u8("해당 영업그룹 정보가 없습니다."));
    // Of the three channel inserts in this test, only the office was stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Agent")).toInt(), 1);
}

TEST_P(OrganisationProcedures, UpdateKeepsTheTreeTogether)
{
    const QString head = addGroup(u8("서울영업그룹"));
    const QString north = addChannel(u8("강북지사"), 1, head);
    const QString south = addChannel(u8("강남지사"), 1, head);
    const QString branch = addChannel(u8("역삼지점"), 2, head, south);
    const QString agency = addChannel(u8("역삼대리점"), 3, head, {}, branch);
    // The agency was saved with only its second parent, branch; the procedure filled PreAgentID1
    // with branch's own parent, south.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PreAgentID1 FROM Agent WHERE AgentID = ?"), {agency}).toString(), south);

    // Sends only these fields; it returns the id on success and an empty string on refusal.
    const auto update = [&](const QString &id, const QString &name, int level, const QString &pre1) {
        return save(QStringLiteral("sU_Agent"), AgentSaveParams(), false,
                    {{u8("@AgentID"), id},
                     {u8("@AgentNm"), name},
                     {u8("@AgLevel"), level},
                     {u8("@AgStatus"), u8("1")},
                     {u8("@HeadID"), head},
                     {u8("@PreAgentID1"), pre1.isEmpty() ? QVariant() : QVariant(pre1)}},
                    u8("@AgentID"));
    };
    // The 지점 moves to the other 지사; its agency follows.
    EXPECT_EQ(update(branch, u8("역삼지점"), 2, north), branch);
    // Read back from the table: the agency's PreAgentID1 now holds north.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PreAgentID1 FROM Agent WHERE AgentID = ?"), {agency}).toString(), north);
    // The update stamps EditDt on the moved channel.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT EditDt FROM Agent WHERE AgentID = ?"), {branch}).isNull());

    // A channel with channels under it keeps its level.
    EXPECT_TRUE(update(branch, u8("역삼지점"), 1, {}).isEmpty());
    expectRaised(u8("하위채널이 있는 채널은 채널레벨이나 영업그룹을 바꿀 수 없습니다. 하위채널을 먼저 옮겨 주십시오."));
    // The refused update left the level at 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AgLevel FROM Agent WHERE AgentID = ?"), {branch}).toInt(), 2);
}

TEST_P(OrganisationProcedures, DeletesRefuseWhatIsStillInUse)
{
    const QString head = addGroup(u8("서울영업그룹"));
    const QString office = addChannel(u8("강남지사"), 1, head);
    const QString branch = addChannel(u8("역삼지점"), 2, head, office);
    // A staff row linked to the group counts against deleting the group.
    addStaff(u8("A000000001"), u8("김직원"), head);

    // The count covers both channels of the group, levels 1 and 2, plus the one staff row.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_AgentHead"), {head}));
    expectRaised(u8("삭제불가 : 해당 영업그룹에 소속채널 2곳, 소속직원 1명이(가) 남아 있어 삭제할 수 없습니다. "
                    "먼저 정리하여 주십시오."));
    // The office still has branch under it.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_Agent"), {office}));
    expectRaised(u8("삭제불가 : 해당 영업채널에 하위채널 1곳이(가) 남아 있어 삭제할 수 없습니다. "
                    "먼저 정리하여 주십시오."));

    // Records of another subsystem (contracts) count through the hook.
    static QString contractOf;
    // The static bool makes the hook register once per process, although the test runs once per
    // engine. The capture-free lambda reads the static contractOf, so each run can point the hook
    // at its own branch id.
    static const bool hooked = (RegisterAgentUseCheck({u8("계약"), u8("건"), [](DbSession &, const QString &id) -> qint64 {
                                    return id == contractOf ? 3 : 0;
                                }}),
                                true);
    ASSERT_TRUE(hooked);
    // The hook now reports 3 records for branch, and its label and unit appear in the message.
    contractOf = branch;
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_Agent"), {branch}));
    expectRaised(u8("삭제불가 : 해당 영업채널에 계약 3건이(가) 남아 있어 삭제할 수 없습니다. 먼저 정리하여 주십시오."));
    // Cleared so the hook counts nothing for the deletes below or in later runs.
    contractOf.clear();

    // Deletes go child first: branch, then office, then the staff link is removed, and only then
    // can the group go.
    EXPECT_TRUE(DbOpenProc(QStringLiteral("sD_Agent"), {branch}));
    EXPECT_TRUE(DbOpenProc(QStringLiteral("sD_Agent"), {office}));
    exec(QStringLiteral("UPDATE Admin SET AgentID = NULL"));
    EXPECT_TRUE(DbOpenProc(QStringLiteral("sD_AgentHead"), {head}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AgentHead")).toInt(), 0);
    // A second delete of the same group finds nothing and is refused.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_AgentHead"), {head}));
    expectRaised(u8("해당 영업그룹 정보가 없습니다."));
}

TEST_P(OrganisationProcedures, GroupListFiltersAndCountsAllChannels)
{
    const QString seoul = addGroup(u8("서울영업그룹"));
    // The name holds a literal _ and %, and the group is stopped, for the wildcard and status
    // cases below.
    const QString busan = addGroup(u8("부산_영업%그룹"), u8("0"));
    exec(QStringLiteral("UPDATE AgentHead SET TelNo1 = '02-555-1200' WHERE HeadID = ?"), {seoul});
    const QString office = addChannel(u8("강남지사"), 1, seoul);
    addChannel({{u8("@AgentNm"), u8("중지지점")}, {u8("@AgLevel"), 2}, {u8("@HeadID"), seoul},
                {u8("@PreAgentID1"), office}, {u8("@AgStatus"), u8("0")}});

    const auto list = [&](AgentHeadListFilter f) {
        // For this procedure, rows 1 to 0 return every group, as the two-row check below shows.
        return call(QStringLiteral("sR_AgentHead_List"), pageArgs(AgentHeadListArguments(f), 1, 0));
    };
    const Recordset all = list({});
    ASSERT_EQ(all.RecordCount(), 2);
    EXPECT_EQ(all.FieldCount(), 17);
    // "소속채널" counts every channel of the group, stopped ones included.
    Recordset r = list(headText(0, u8("서울")));
    ASSERT_EQ(r.RecordCount(), 1);
    // Two channels: the office and the stopped level 2 channel.
    EXPECT_EQ(r.Value(QStringLiteral("AgentCnt")).toInt(), 2);
    EXPECT_EQ(r.Text(QStringLiteral("AgStatusNm")), u8("영업중"));

    // Field 3 matches the phone number by its digits without dashes, and also by a dashed
    // fragment.
    EXPECT_EQ(column(list(headText(3, u8("025551200"))), u8("HeadID")), QStringList{seoul});
    EXPECT_EQ(column(list(headText(3, u8("555-12"))), u8("HeadID")), QStringList{seoul});
    // Wildcards are matched as typed.
    EXPECT_EQ(column(list(headText(0, u8("_영업%"))), u8("HeadID")), QStringList{busan});
    // Only the group whose name contains a literal % matches.
    EXPECT_EQ(list(headText(0, u8("%"))).RecordCount(), 1);
    // With field 0 and a null day, only the status narrows the list, here to the stopped group.
    EXPECT_EQ(column(list(headDates(0, {}, u8("0"))), u8("HeadID")), QStringList{busan});
    const QDate today = QDate::currentDate();
    // Both groups were registered today, so field 1 with today finds both.
    EXPECT_EQ(list(headDates(1, today, {})).RecordCount(), 2);
    // A range that starts tomorrow and ends today finds nothing.
    EXPECT_EQ(list(with([&](AgentHeadListFilter &f) { f = headDates(1, today, {}); f.from = today.addDays(1); })).RecordCount(), 0);
    // Field 2 with today finds neither group.
    EXPECT_EQ(list(headDates(2, today, {})).RecordCount(), 0);

    // The status totals still count both groups even though the name matches none, so these totals
    // ignore the text filter.
    const Recordset sums = call(QStringLiteral("sGet_AgentHead_SUM"), AgentHeadListArguments(headText(0, u8("없는이름"))));
    EXPECT_EQ(sums.Value(QStringLiteral("AgStatus1")).toInt(), 1);
    EXPECT_EQ(sums.Value(QStringLiteral("AgStatus0")).toInt(), 1);
}

TEST_P(OrganisationProcedures, ChannelListPagesCountsAndMasks)
{
    addStaff(u8("A000000005"), u8("박관리"), N);
    const QString seoul = addGroup(u8("서울영업그룹"));
    const QString gg = addGroup(u8("경기영업그룹"));
    const QString office = addChannel(u8("강남지사"), 1, seoul);
    const QString branch = addChannel({{u8("@AgentNm"), u8("역삼지점")}, {u8("@AgLevel"), 2}, {u8("@HeadID"), seoul},
                                       {u8("@PreAgentID1"), office}, {u8("@DepJuminNo"), u8("800101-1234567")},
                                       {u8("@TelNo1"), u8("02-555-0001")}, {u8("@AgType"), u8("B4001")},
                                       {u8("@HeadAdminID"), u8("A000000005")}});
    addChannel(u8("역삼대리점"), 3, seoul, {}, branch);
    const QString stopped = addChannel({{u8("@AgentNm"), u8("수원지사")}, {u8("@AgLevel"), 1}, {u8("@HeadID"), gg},
                                        {u8("@AgStatus"), u8("0")}});

    // With the status filter "1", TCnt and MonthCnt count the three running channels, yet
    // AgStatus0 still counts the stopped one.
    const Recordset counts = call(QStringLiteral("sGet_Agent_CTE"), listArgs(with([](AgentListFilter &f) { f.status = u8("1"); })));
    EXPECT_EQ(counts.Value(QStringLiteral("TCnt")).toInt(), 3);
    EXPECT_EQ(counts.Value(QStringLiteral("MonthCnt")).toInt(), 3);
    EXPECT_EQ(counts.Value(QStringLiteral("AgStatus1")).toInt(), 3);
    EXPECT_EQ(counts.Value(QStringLiteral("AgStatus0")).toInt(), 1);
    // One running channel at each level.
    EXPECT_EQ(counts.Value(QStringLiteral("AgLevel1")).toInt(), 1);
    EXPECT_EQ(counts.Value(QStringLiteral("AgLevel2")).toInt(), 1);
    EXPECT_EQ(counts.Value(QStringLiteral("AgLevel3")).toInt(), 1);

    // Pages of two rows.
    const QVariantList all = listArgs();
    // Four channels in all; asking for rows 3 to 4 gives a page of two whose first RowNum is 3.
    Recordset page = call(QStringLiteral("sR_Agent_CTE"), pageArgs(all, 3, 4));
    ASSERT_EQ(page.RecordCount(), 2);
    EXPECT_EQ(page.FieldCount(), 28);
    EXPECT_EQ(page.Value(QStringLiteral("RowNum")).toInt(), 3);
    // Unlike the group list, rows 1 to 0 give nothing here.
    EXPECT_EQ(call(QStringLiteral("sR_Agent_CTE"), pageArgs(all, 1, 0)).RecordCount(), 0);

    // Field 4 matches the phone number by its digits without dashes.
    page = call(QStringLiteral("sR_Agent_CTE"), pageArgs(listArgs(text(4, u8("025550001"))), 1, 30));
    ASSERT_EQ(page.RecordCount(), 1);
    // The first six digits are kept and the rest of the resident number is replaced by asterisks.
    EXPECT_EQ(page.Text(QStringLiteral("DepJuminNo")), u8("800101-*******"));
    EXPECT_EQ(page.Text(QStringLiteral("HeadNm")), u8("서울영업그룹"));
    EXPECT_EQ(page.Text(QStringLiteral("PreAgentNm1")), u8("강남지사"));
    EXPECT_EQ(page.Text(QStringLiteral("AgLevelNm")), u8("지점"));
    EXPECT_EQ(page.Text(QStringLiteral("AgTypeNm")), u8("직영점"));
    EXPECT_EQ(page.Text(QStringLiteral("AgStatusNm")), u8("운영중"));

    struct Case {
        const char *name;
        AgentListFilter filter;
        QStringList names;
    };
    // Each case gives the expected names in list order; the count procedure must agree with their
    // number.
    const Case cases[] = {
        {"stopped", with([](AgentListFilter &f) { f.status = u8("0"); }), {u8("수원지사")}},
        {"level tab", with([](AgentListFilter &f) { f.level = 3; }), {u8("역삼대리점")}},
        {"kind", with([](AgentListFilter &f) { f.typeCd = u8("B4001"); }), {u8("역삼지점")}},
        {"picked group", with([&](AgentListFilter &f) { f.scopeId = gg; }), {u8("수원지사")}},
        {"picked channel and those under it", with([&](AgentListFilter &f) { f.scopeId = branch; }),
         {u8("역삼지점"), u8("역삼대리점")}},
        {"manager", with([](AgentListFilter &f) { f.managerId = u8("A000000005"); }), {u8("역삼지점")}},
        {"id text", text(1, stopped), {u8("수원지사")}},
        {"a quote is only text", text(0, u8("'")), {}},
        {"registered from tomorrow", dates(2, QDate::currentDate().addDays(1), QDate::currentDate().addDays(2)), {}},
    };
    // Page and count use the same arguments for every filter. That includes a lone quote, which
    // must match no name rather than break the query.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantList args = listArgs(c.filter);
        EXPECT_EQ(column(call(QStringLiteral("sR_Agent_CTE"), pageArgs(args, 1, 30)), u8("AgentNm")), c.names);
        EXPECT_EQ(call(QStringLiteral("sGet_Agent_CTE"), args).Value(QStringLiteral("TCnt")).toInt(),
                  c.names.size());
    }
}

TEST_P(OrganisationProcedures, TreeRowsComeInDisplayOrderWithTotals)
{
    addStaff(u8("A000000005"), u8("박관리"), N);
    const QString seoul = addGroup(u8("서울영업그룹"));
    const QString gg = addGroup(u8("경기영업그룹"));
    const QString south = addChannel(u8("강남지사"), 1, seoul);
    const QString north = addChannel(u8("강북지사"), 1, seoul);
    const QString yeoksam = addChannel(u8("역삼지점"), 2, seoul, south);
    addChannel(u8("역삼대리점"), 3, seoul, {}, yeoksam);
    addChannel(u8("삼성대리점"), 3, seoul, {}, south);
    addChannel(u8("노원지점"), 2, seoul, north);
    addChannel(u8("수원지사"), 1, gg);

    // Rows come depth first under each level 1 channel, in the order they were added.
    const Recordset tree = call(QStringLiteral("sR_TreeAgentManage"), {seoul});
    EXPECT_EQ(column(tree, u8("AgentNm")), (QStringList{u8("강남지사"), u8("역삼지점"), u8("역삼대리점"),
                                                        u8("삼성대리점"), u8("강북지사"), u8("노원지점")}));
    // Level is the depth in the tree, not the stored level: the agency placed directly under south
    // has AgLevel 3 but depth 2.
    EXPECT_EQ(column(tree, u8("Level")), (QStringList{u8("1"), u8("2"), u8("3"), u8("2"), u8("1"), u8("2")}));
    EXPECT_EQ(column(tree, u8("AgLevel")), (QStringList{u8("1"), u8("2"), u8("3"), u8("3"), u8("1"), u8("2")}));
    // An unknown group gives an empty tree, not an error.
    EXPECT_EQ(call(QStringLiteral("sR_TreeAgentManage"), {u8("H99999")}).RecordCount(), 0);

    const Recordset totals = call(QStringLiteral("sGet_AgentToTal_SUM"));
    // The totals span every group, so level 1 counts three channels, including the one in the
    // other group.
    EXPECT_EQ(totals.Value(QStringLiteral("AgLevel1")).toInt(), 3);
    EXPECT_EQ(totals.Value(QStringLiteral("AgLevel2")).toInt(), 2);
    EXPECT_EQ(totals.Value(QStringLiteral("AgLevel3")).toInt(), 2);

    // The channel pickers of the code tables see the saved channels.
    const Recordset picked = call(QStringLiteral("sR_Serch_Agent"), {u8("XXXXXX"), 2, N, N});
    // Asked for level 2, the picker returns both level 2 channels, ordered by name.
    EXPECT_EQ(column(picked, u8("AgentNm")), (QStringList{u8("노원지점"), u8("역삼지점")}));
}

TEST_P(OrganisationProcedures, StaffListMasksResidentNumbers)
{
    const QString head = addGroup(u8("서울영업그룹"));
    addStaff(u8("A000000001"), u8("김직원"), head, u8("900101-2345678"));
    addStaff(u8("A000000002"), u8("이직원"), N, u8("910101-2345678"));
    // Only staff linked to the given group appear; the one with no AgentID is left out.
    const Recordset r = call(QStringLiteral("sR_Agent_Staff"), {head});
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.FieldCount(), 7);
    // Masked as in the channel list: six digits, the dash, then asterisks.
    EXPECT_EQ(r.Text(QStringLiteral("JuminNo")), u8("900101-*******"));
    EXPECT_EQ(r.Text(QStringLiteral("AgentNm")), u8("서울영업그룹"));
    EXPECT_EQ(r.Text(QStringLiteral("UseTypeNm")), u8("근무중"));
}

// Each test in the suite runs once for every engine in TestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, OrganisationProcedures, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
