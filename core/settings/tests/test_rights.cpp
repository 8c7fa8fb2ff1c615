/*
 * Tests the rights checks. With no current user, every check passes. Otherwise each Can function
 * looks up the screen code in the table that LoadUserRights read for CurrentAdminId, and most
 * refusals show a critical box naming the user, the screen and the right. The fixture seeds two
 * staff rows per engine and gives the second user full rights on A0001, so a load that picked up
 * the wrong user's rows would show.
 */
#include "CurrentUser.h"
#include "Rights.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
using Check = bool (*)(const QString &);

const QString kUser = QStringLiteral("A000000001");
const QString kOther = QStringLiteral("A000000002");

// Builds the exact expected refusal text. The comparison is whole-string, CR LF pairs included.
QString refusalText(const QString &user, const QString &screen, const QString &right)
{
    return QStringLiteral("※ 해당 메뉴에 대한 사용권한이 없습니다.\r\n\r\n※ 접속자명 : ") + user
           + QStringLiteral("\r\n\r\n※ 【 ") + screen + QStringLiteral(" 】에 대한 [") + right
           + QStringLiteral("]이 없습니다. 시스템관리자에게 문의하십시오.\r\n\r\n"
                            "※ 권한설정은 [프로그램]-[사용자관리]-[권한설정] 메뉴에서 조정이 가능합니다.\r\n"
                            "※ 권한설정은 총괄관리자만이 수정을 하실수가 있습니다.");
}

// The check order matches the order of the flag columns in grant.
const Check kAllChecks[] = {CanRead, CanReadSum, CanInsert, CanUpdate, CanDelete, CanPrint, CanUseEtcService};

TEST(Rights, MasterLoginHoldsEveryRightOnAnyCode)
{
    MsgBoxRecorder boxes;
    ClearCurrentUser();
    ClearUserRights();
    // There is no current user and the table is empty, yet every check passes, even for a code no
    // table could hold, and no box appears.
    for (Check check : kAllChecks) {
        EXPECT_TRUE(check(QStringLiteral("Z0002")));
        EXPECT_TRUE(check(QStringLiteral("nowhere")));
    }
    EXPECT_EQ(boxes.count(), 0u);
}

// A plain base class rather than a gtest fixture, so it can be mixed into both the single-engine
// suite and the engine-by-case parameterized suite.
class RightsFixture {
protected:
    void open(const TestEngine &engine)
    {
        ResetDbState();
        ClearCurrentUser();
        ClearUserRights();
        db = std::make_unique<ScratchDb>(engine, QStringLiteral("biz"), ScratchDb::Schema::Installed);
        db->useAsBusinessDb();
        db->run([](DbSession &s) {
            for (const QString &id : {kUser, kOther})
                s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {id, QStringLiteral("홍길동"), id, QStringLiteral("x"), QStringLiteral("2024-01-01 00:00:00")});
            // The other user holds everything on a screen the first one lacks.
            s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                                  "IsDelete, IsPrint, IsEtcService) VALUES (?, ?, '1', '1', '1', '1', '1', '1', '1')"),
                   {kOther, QStringLiteral("A0001")});
        });
        // CurrentAdminName is the name the refusal box shows.
        CurrentAdminId = kUser;
        CurrentAdminName = QStringLiteral("접속자");
    }
    void close()
    {
        db.reset();
        ResetDbState();
        ClearCurrentUser();
        ClearUserRights();
    }

    // One row for kUser on screen Z0002 (직원관리) with every flag '1' but one.
    void grant(const char *flagColumn, const QVariant &flagValue) const
    {
        static const char *const flags[] = {"IsRead",   "IsReadSum", "IsInsert",    "IsUpdate",
                                            "IsDelete", "IsPrint",   "IsEtcService"};
        // The binds are the id, the screen code, then the seven flags in column order. Each flag
        // is "1" except the one named by flagColumn, which takes flagValue, and an invalid
        // QVariant stores Null.
        QVariantList binds{kUser, QStringLiteral("Z0002")};
        for (const char *flag : flags)
            binds << (qstrcmp(flag, flagColumn) == 0 ? flagValue : QVariant(QStringLiteral("1")));
        db->run([&](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, "
                                  "IsDelete, IsPrint, IsEtcService) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   binds);
        });
    }

    void load() const
    {
        // The rights stay in memory after the connection is closed, so the checks that follow run
        // with no database open.
        ASSERT_TRUE(DbOpen());
        LoadUserRights();
        DbClose();
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
};

struct FlagCase {
    const char *name;
    const char *column;
    const char *stored; // nullptr = Null
    Check check;
    const char *refused; // right named in the box; nullptr when none
    bool result;
};
void PrintTo(const FlagCase &c, std::ostream *os) { *os << c.name; }

class RightsFlag : public RightsFixture, public testing::TestWithParam<std::tuple<TestEngine, FlagCase>> {
protected:
    void SetUp() override { open(std::get<0>(GetParam())); }
    void TearDown() override { close(); }
};

TEST_P(RightsFlag, FollowsTheStoredFlag)
{
    const FlagCase &c = std::get<1>(GetParam());
    grant(c.column, c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant());
    load();

    // Every other flag is "1", so the outcome depends only on the one stored flag.
    EXPECT_EQ(c.check(QStringLiteral("Z0002")), c.result);

    if (!c.refused) {
        EXPECT_EQ(boxes.count(), 0u);
        return;
    }
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text,
              refusalText(QStringLiteral("접속자"), QStringLiteral("직원관리"), QString::fromUtf8(c.refused)));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru"));
}

// Only "0" refuses: a Null flag and the text "N" both count as held. A refused read-sum returns
// false without a box, while every other refusal shows a box naming its right.
INSTANTIATE_TEST_SUITE_P(
    Engines, RightsFlag,
    testing::Combine(testing::ValuesIn(TestEngines()),
                     testing::Values(FlagCase{"readRefused", "IsRead", "0", CanRead, "조회권한", false},
                                     FlagCase{"sumRefusedSilently", "IsReadSum", "0", CanReadSum, nullptr, false},
                                     FlagCase{"insertRefused", "IsInsert", "0", CanInsert, "등록권한", false},
                                     FlagCase{"updateRefused", "IsUpdate", "0", CanUpdate, "수정권한", false},
                                     FlagCase{"updateNull", "IsUpdate", nullptr, CanUpdate, nullptr, true},
                                     FlagCase{"deleteRefused", "IsDelete", "0", CanDelete, "삭제권한", false},
                                     FlagCase{"deleteHeld", "IsDelete", "1", CanDelete, nullptr, true},
                                     FlagCase{"printRefused", "IsPrint", "0", CanPrint, "출력권한", false},
                                     FlagCase{"printOtherText", "IsPrint", "N", CanPrint, nullptr, true},
                                     FlagCase{"etcRefused", "IsEtcService", "0", CanUseEtcService,
                                              "부가서비스 사용권한", false})),
    [](const testing::TestParamInfo<std::tuple<TestEngine, FlagCase>> &i) {
        // Test names join the engine name and the case name with an underscore.
        return std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
    });

class RightsLoad : public RightsFixture, public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { open(GetParam()); }
    void TearDown() override { close(); }
};

TEST_P(RightsLoad, CodesMatchExactlyAndUnknownCodesFailSilently)
{
    grant("IsRead", QStringLiteral("1"));
    load();
    EXPECT_TRUE(CanRead(QStringLiteral("Z0002")));
    // Codes must match exactly. Lower case, a leading blank, another user's code, an unknown code
    // and the empty string all fail every check without a box.
    for (const QString &code : {QStringLiteral("z0002"), QStringLiteral(" Z0002"), QStringLiteral("A0001"),
                                QStringLiteral("Q9999"), QString()})
        for (Check check : kAllChecks)
            EXPECT_FALSE(check(code)) << code.toStdString();
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(RightsLoad, QuoteInTheUserIdLoadsNothing)
{
    grant("IsRead", QStringLiteral("1"));
    // The id is bound as a value and matches no AdminView row, so the table stays empty and even
    // the code granted to kOther stays unreadable.
    CurrentAdminId = QStringLiteral("' OR '1'='1");
    load();
    EXPECT_TRUE(UserRightTable().empty());
    EXPECT_FALSE(CanRead(QStringLiteral("A0001")));
    EXPECT_FALSE(CanRead(QStringLiteral("Z0002")));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(RightsLoad, FailedLoadKeepsThePreviousTable)
{
    grant("IsRead", QStringLiteral("1"));
    load();
    CurrentAdminId = kOther;
    // load closed the connection, so this call fails without a box and keeps kUser's table. The
    // next successful load replaces the table whole, so Z0002 is lost when A0001 appears.
    LoadUserRights(); // no connection: fails without a box
    EXPECT_TRUE(CanRead(QStringLiteral("Z0002")));
    EXPECT_FALSE(CanRead(QStringLiteral("A0001")));
    load();
    EXPECT_TRUE(CanRead(QStringLiteral("A0001")));
    EXPECT_FALSE(CanRead(QStringLiteral("Z0002")));
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, RightsLoad, testing::ValuesIn(TestEngines()),
                         EngineParamName);
} // namespace
