/*
 * Registers the sales organisation's schema, its procedures and a demo seed step. The seed runs in
 * one transaction. It saves two sales groups through sI_AgentHead, then saves each group's
 * channels through sI_Agent in list order. Each channel's parent is given by the id returned when
 * an earlier entry of the same list was saved. The demo manager's AdminID is read once and used as
 * the AdminID of every saved row and as the HeadAdminID of every channel.
 */
#include "Organisation.h"

#include "Db.h"
#include "DbSchema.h"
#include "Demo.h"
#include "SaveParams.h"
#include "OrganisationProcedures.h"

extern const char *const kOrganisationSchema;

namespace {
using Values = QHash<QString, QVariant>;

// Saves one group as an insert, so SaveArgs leaves @HeadID out of the inputs, and returns what the
// arguments give for @HeadID after the call. Keys not in values are sent as Null.
QString saveGroup(DbSession &s, Values values)
{
    // values is taken by copy, so forcing the status to "1" here overrides any status the caller
    // gave without touching the caller's map.
    values.insert(QStringLiteral("@AgStatus"), QStringLiteral("1"));
    ProcArgs args = SaveArgs(AgentHeadSaveParams(), true, values);
    CallProcedure(s, QStringLiteral("sI_AgentHead"), args);
    return args.text(QStringLiteral("@HeadID"));
}

// One demo channel row, with every text given as UTF-8. parent must point at an earlier entry of
// the same list, because only ids of entries already saved are available when a row is saved.
struct DemoChannel {
    const char *name;
    int level;
    int parent; // index into the same list, -1 none
    const char *regNo;
    const char *boss;
    const char *tel;
    const char *type;
    const char *area;
    const char *opened;
    const char *status;
};

// Two groups with offices, branches and agencies (one agency directly under
// an office, one channel stopped), managed by the demo manager.
void seedDemoOrganisation(DbSession &s)
{
    // The saves of both groups and all their channels are committed together at the end.
    DbTransaction tx(s);
    // This login must already exist, which is why the seed is registered after the staff seed.
    const QVariant manager = s.scalar(QStringLiteral("SELECT AdminID FROM Admin WHERE LoginID = 'manager'"));
    const QString seoul = saveGroup(s, {{QStringLiteral("@AgentNm"), QStringLiteral("서울영업그룹")},
                                        {QStringLiteral("@RePreNm"), QStringLiteral("김영수")},
                                        {QStringLiteral("@TelNo1"), QStringLiteral("02-555-1200")},
                                        {QStringLiteral("@Address1"), QStringLiteral("서울특별시 강남구 테헤란로 152")},
                                        {QStringLiteral("@AdminID"), manager}});
    const QString gyeonggi = saveGroup(s, {{QStringLiteral("@AgentNm"), QStringLiteral("경기영업그룹")},
                                           {QStringLiteral("@RePreNm"), QStringLiteral("박정민")},
                                           {QStringLiteral("@TelNo1"), QStringLiteral("031-210-3300")},
                                           {QStringLiteral("@Address1"), QStringLiteral("경기도 수원시 영통구 광교로 145")},
                                           {QStringLiteral("@AdminID"), manager}});
    // Parent indexes are local to each group's list. For example, in the first list entry 2 (level
    // 3, parent 1) hangs under entry 1 (level 2, parent 0), which hangs under entry 0 (level 1).
    // Entry 4 (level 3, parent 0) is an agency directly under an office.
    const struct {
        QString head;
        std::vector<DemoChannel> channels;
    } groups[] = {
        {seoul,
         {{"강남지사", 1, -1, "220-81-10001", "이상훈", "02-555-2100", "B4001", "B5001", "2023-03-02", "1"},
          {"역삼지점", 2, 0, "220-81-10002", "정미경", "02-555-2200", "B4001", "B5001", "2023-05-15", "1"},
          {"역삼역대리점", 3, 1, "220-12-30003", "최동욱", "010-2345-6701", "B4002", "B5001", "2023-07-01", "1"},
          {"선릉대리점", 3, 1, "220-12-30004", "한지원", "010-2345-6702", "B4002", "B5001", "2023-09-11", "1"},
          {"삼성동대리점", 3, 0, "220-12-30005", "오세훈", "010-2345-6703", "B4003", "B5001", "2024-01-08", "1"},
          {"강북지사", 1, -1, "210-81-20001", "윤서연", "02-930-1100", "B4001", "B5001", "2023-04-03", "1"},
          {"노원지점", 2, 5, "210-81-20002", "장민호", "02-930-2200", "B4002", "B5001", "2023-08-21", "1"},
          {"상계대리점", 3, 6, "210-12-40003", "임수빈", "010-3456-7801", "B4003", "B5001", "2024-02-19", "0"}}},
        {gyeonggi,
         {{"수원지사", 1, -1, "124-81-50001", "강태현", "031-211-1000", "B4001", "B5002", "2023-03-20", "1"},
          {"영통지점", 2, 0, "124-81-50002", "송하늘", "031-211-2000", "B4001", "B5002", "2023-06-12", "1"},
          {"망포대리점", 3, 1, "124-12-60003", "배준영", "010-4567-8901", "B4002", "B5002", "2023-10-02", "1"},
          {"성남지사", 1, -1, "129-81-70001", "서지혜", "031-701-3000", "B4001", "B5002", "2023-05-08", "1"},
          {"분당대리점", 3, 3, "129-12-80002", "문재석", "010-5678-9012", "B4004", "B5002", "2024-03-04", "1"}}},
    };
    for (const auto &group : groups) {
        // The list is rebuilt for each group, so saved[i] is always the id of entry i of the
        // current group.
        std::vector<QString> saved; // id of each channel
        for (const DemoChannel &c : group.channels) {
            Values v{{QStringLiteral("@AgentNm"), QString::fromUtf8(c.name)},
                     {QStringLiteral("@AgOwnRegNo"), QString::fromUtf8(c.regNo)},
                     {QStringLiteral("@AgStatus"), QString::fromUtf8(c.status)},
                     {QStringLiteral("@AgLevel"), c.level},
                     {QStringLiteral("@AgType"), QString::fromUtf8(c.type)},
                     {QStringLiteral("@AgArea"), QString::fromUtf8(c.area)},
                     {QStringLiteral("@AgStartDt"), QString::fromUtf8(c.opened)},
                     {QStringLiteral("@TelNo1"), QString::fromUtf8(c.tel)},
                     {QStringLiteral("@RePreNm"), QString::fromUtf8(c.boss)},
                     {QStringLiteral("@HeadID"), group.head},
                     {QStringLiteral("@HeadAdminID"), manager},
                     {QStringLiteral("@AdminID"), manager}};
            // Level-1 entries carry -1 and get no parent. A level-3 parent goes into @PreAgentID2
            // and a level-2 parent into @PreAgentID1. So an agency directly under an office, such
            // as entry 4 above, stores the office in @PreAgentID2 and has no @PreAgentID1.
            if (c.parent >= 0) {
                v.insert(c.level == 3 ? QStringLiteral("@PreAgentID2") : QStringLiteral("@PreAgentID1"),
                         saved[size_t(c.parent)]);
            }
            // Insert mode drops @AgentID from the inputs. Every name missing from v, such as the
            // addresses, is sent as Null.
            ProcArgs args = SaveArgs(AgentSaveParams(), true, v);
            CallProcedure(s, QStringLiteral("sI_Agent"), args);
            // Appended in entry order, which keeps the index lookup above aligned with the list.
            saved.push_back(args.text(QStringLiteral("@AgentID")));
        }
    }
    tx.commit();
}
} // namespace

// Registers the schema under order key 900, then the procedures, then the seed under 1100. The
// function-local static makes the seed registration happen only on the first call.
void RegisterOrganisation()
{
    RegisterSchema(900, QStringLiteral("organisation"), kOrganisationSchema);
    RegisterOrganisationProcedures();
    // After the staff seed: the channels name the demo manager.
    static const bool seeded = (RegisterDemoSeed(1100, seedDemoOrganisation), true);
    Q_UNUSED(seeded);
}
