/*
 * Tests LoadSetup, which opens the business database itself and copies the Setup row into a cache
 * that the Get functions read. It also fills the current head and parent agent ids from the Agent
 * row of CurrentAgentId, loads the user's rights and closes the connection. Separate suites cover
 * how the FTP port text is read, how the sales hierarchy follows the agent id, and the messages
 * CheckTaxServiceSetup and CheckFtpSetup show for the first missing setting. Each suite runs once
 * per engine, and the current user, setup cache and rights are cleared before and after each test.
 */
#include "CurrentUser.h"
#include "Rights.h"
#include "SettingsChecks.h"
#include "Setup.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {
using Row = std::map<QString, std::optional<QString>>; // column -> value, nullopt = Null

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// Holds every setting the checks need, none of them blank. The company name has outer blanks to
// show that values are not trimmed, and the FTP password holds a quote that must survive the round
// trip.
Row fullSetupRow()
{
    return Row{{QStringLiteral("CompanyNm"), QStringLiteral(" 반짝세차 ")},
               {QStringLiteral("Homepage"), QStringLiteral("www.banjjak.kr")},
               {QStringLiteral("RFTP_HOST"), QStringLiteral("ftp.banjjak.kr")},
               {QStringLiteral("RFTP_PORT"), QStringLiteral("2121")},
               {QStringLiteral("RFTP_USER"), QStringLiteral("upload")},
               {QStringLiteral("RFTP_PASS"), QStringLiteral("p'ass")},
               {QStringLiteral("RFTP_PASSIVE"), QStringLiteral("1")},
               {QStringLiteral("T_Domain"), QStringLiteral("banjjak.hiworks.com")},
               {QStringLiteral("T_ID"), QStringLiteral("taxuser")},
               {QStringLiteral("T_PWD"), QStringLiteral("taxpw")},
               {QStringLiteral("T_KEY"), QStringLiteral("LINK-KEY-1")},
               {QStringLiteral("T_man"), QStringLiteral("김담당")},
               {QStringLiteral("T_Tel"), QStringLiteral("02-123-4567")},
               {QStringLiteral("T_Email"), QStringLiteral("tax@banjjak.kr")}};
}

class SetupFixture {
protected:
    void open(const TestEngine &engine)
    {
        ResetDbState();
        ClearCurrentUser();
        ClearSetupCache();
        ClearUserRights();
        db = std::make_unique<ScratchDb>(engine, QStringLiteral("biz"), ScratchDb::Schema::Installed);
        db->useAsBusinessDb();
        // Only PostgreSQL needs the column change in the port suite.
        postgres = engine.driver == QLatin1String("QPSQL");
    }
    void close()
    {
        db.reset();
        ResetDbState();
        ClearCurrentUser();
        ClearSetupCache();
        ClearUserRights();
    }

    void insertSetup(const Row &row) const
    {
        QStringList columns;
        QStringList marks;
        QVariantList binds;
        // The map iterates in column-name order, and columns, marks and binds are filled in the
        // same pass, so they stay aligned. A nullopt binds as an invalid QVariant, which stores
        // Null.
        for (const auto &[column, value] : row) {
            columns << column;
            marks << QStringLiteral("?");
            binds << (value ? QVariant(*value) : QVariant());
        }
        db->run([&](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO Setup (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u',')), binds);
        });
    }

    void insertAgent(const QString &id, const QVariant &head, const QVariant &pre1, const QVariant &pre2) const
    {
        db->run([&](DbSession &s) {
            // The name and RegDt are fixed. The head and both parent ids may be invalid QVariants,
            // which store Null.
            s.exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, HeadID, PreAgentID1, PreAgentID2, RegDt) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {id, QStringLiteral("채널"), head, pre1, pre2, QStringLiteral("2024-01-02 03:04:05")});
        });
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
    bool postgres = false;
};

class SetupLoad : public SetupFixture, public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override { open(GetParam()); }
    void TearDown() override { close(); }
};

TEST_P(SetupLoad, CopiesTheRowAsStoredThenLoadsRightsAndCloses)
{
    insertSetup(fullSetupRow());
    db->run([](DbSession &s) {
        s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("A000000001"), QStringLiteral("홍길동"), QStringLiteral("hong"), QStringLiteral("x"),
                QStringLiteral("2024-01-01 00:00:00")});
        s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead) VALUES (?, ?, ?)"),
               {QStringLiteral("A000000001"), QStringLiteral("Z0002"), QStringLiteral("1")});
    });
    CurrentAdminId = QStringLiteral("A000000001");

    // The test never opens the connection itself; LoadSetup does. Afterwards the connection is
    // closed again, the rights table holds the one AdminView row, and both checks pass.
    LoadSetup();

    EXPECT_EQ(GetCompanyName(), QStringLiteral(" 반짝세차 "));
    EXPECT_EQ(GetHomepage(), QStringLiteral("www.banjjak.kr"));
    EXPECT_EQ(GetFtpHost(), QStringLiteral("ftp.banjjak.kr"));
    EXPECT_EQ(GetFtpPortText(), QStringLiteral("2121"));
    EXPECT_EQ(GetFtpUser(), QStringLiteral("upload"));
    EXPECT_EQ(GetFtpPassword(), QStringLiteral("p'ass"));
    EXPECT_EQ(GetFtpPassive(), QStringLiteral("1"));
    EXPECT_EQ(GetTaxDomain(), QStringLiteral("banjjak.hiworks.com"));
    EXPECT_EQ(GetTaxUserId(), QStringLiteral("taxuser"));
    EXPECT_EQ(GetTaxLinkKey(), QStringLiteral("LINK-KEY-1"));
    EXPECT_TRUE(CheckTaxServiceSetup());
    EXPECT_TRUE(CheckFtpSetup());
    ASSERT_EQ(UserRightTable().size(), 1u);
    EXPECT_EQ(UserRightTable().front().moduleCd, QStringLiteral("Z0002"));
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(SetupLoad, MissingRowKeepsTheCacheAndNullsReadEmpty)
{
    // With no Setup row, the getters read empty and the port reads "0".
    LoadSetup();
    EXPECT_EQ(GetCompanyName(), QString());
    EXPECT_EQ(GetFtpPortText(), QStringLiteral("0"));

    Row row = fullSetupRow();
    row[QStringLiteral("Homepage")] = std::nullopt;
    insertSetup(row);
    // A Null homepage reads as empty while the other columns still load.
    LoadSetup();
    EXPECT_EQ(GetHomepage(), QString());
    EXPECT_EQ(GetCompanyName(), QStringLiteral(" 반짝세차 "));

    db->run([](DbSession &s) { s.exec(QStringLiteral("DELETE FROM Setup")); });
    // Once the row is deleted, a load keeps the cache from the previous load instead of clearing
    // it, so the old company name and port remain.
    LoadSetup();
    EXPECT_EQ(GetCompanyName(), QStringLiteral(" 반짝세차 "));
    EXPECT_EQ(GetFtpPortText(), QStringLiteral("2121"));
    EXPECT_EQ(boxes.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engines, SetupLoad, testing::ValuesIn(TestEngines()),
                         EngineParamName);

// ---------------------------------------------------------------- port

struct PortCase {
    const char *name;
    const char *stored; // nullptr = Null
    const char *text;
};
void PrintTo(const PortCase &c, std::ostream *os) { *os << c.name; }

// Engine-by-case suite in which each case changes only RFTP_PORT on an otherwise full row.
class SetupPort : public SetupFixture, public testing::TestWithParam<std::tuple<TestEngine, PortCase>> {
protected:
    void SetUp() override { open(std::get<0>(GetParam())); }
    void TearDown() override { close(); }
};

TEST_P(SetupPort, ReadsAWholeNumberOrZeroAndLoadsTheRest)
{
    const PortCase &c = std::get<1>(GetParam());
    // A catalog whose port column holds text (the server refuses text in an integer column).
    if (postgres)
        db->run([](DbSession &s) {
            // Widened to text so that every case below can be stored.
            s.exec(QStringLiteral("ALTER TABLE Setup ALTER COLUMN RFTP_PORT TYPE VARCHAR(20)"));
        });
    Row row = fullSetupRow();
    row[QStringLiteral("RFTP_PORT")] = c.stored ? std::optional<QString>(QString::fromUtf8(c.stored)) : std::nullopt;
    insertSetup(row);
    // An Agent row for the current agent makes LoadSetup go on to the hierarchy. The later
    // expectations show that a bad port does not stop anything else from loading.
    insertAgent(QStringLiteral("C00001"), QStringLiteral("H00001"), QStringLiteral("B00001"), QStringLiteral("D00001"));
    CurrentAgentId = QStringLiteral("C00001");

    LoadSetup();

    EXPECT_EQ(GetFtpPortText(), QString::fromUtf8(c.text));
    EXPECT_EQ(GetFtpUser(), QStringLiteral("upload"));
    EXPECT_EQ(GetTaxLinkKey(), QStringLiteral("LINK-KEY-1"));
    EXPECT_EQ(CurrentHeadId, QStringLiteral("H00001"));
    EXPECT_EQ(boxes.count(), 0u);
}

// The port is read after trimming, so " 990 " gives "990". Null, empty text, letters and a number
// too big to convert all give "0".
INSTANTIATE_TEST_SUITE_P(
    Engines, SetupPort,
    testing::Combine(testing::ValuesIn(TestEngines()),
                     testing::Values(PortCase{"null", nullptr, "0"}, PortCase{"number", "21", "21"},
                                     PortCase{"paddedNumber", " 990 ", "990"}, PortCase{"text", "ftp", "0"},
                                     PortCase{"empty", "", "0"}, PortCase{"tooLarge", "99999999999", "0"})),
    [](const testing::TestParamInfo<std::tuple<TestEngine, PortCase>> &i) {
        return std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
    });

// ---------------------------------------------------------------- sales hierarchy

struct HierarchyCase {
    const char *name;
    const char *agentId;
    const char *head; // expected; "old" where the previous values stay
    const char *pre1;
    const char *pre2;
};
void PrintTo(const HierarchyCase &c, std::ostream *os) { *os << c.name; }

class SetupHierarchy : public SetupFixture,
                       public testing::TestWithParam<std::tuple<TestEngine, HierarchyCase>> {
protected:
    void SetUp() override { open(std::get<0>(GetParam())); }
    void TearDown() override { close(); }
};

TEST_P(SetupHierarchy, FollowsTheUsersChannel)
{
    const HierarchyCase &c = std::get<1>(GetParam());
    insertAgent(QStringLiteral("C00001"), QStringLiteral("H00001"), QStringLiteral("B00001"), QStringLiteral("D00001"));
    insertAgent(QStringLiteral("C00002"), QStringLiteral("H00002"), QVariant(), QVariant());
    // A row a head-office user or a pasted-in id could reach.
    insertAgent(QStringLiteral(""), QStringLiteral("H00009"), QStringLiteral("B00009"), QStringLiteral("D00009"));
    CurrentAgentId = QString::fromUtf8(c.agentId);
    // Presetting the three ids to "old" shows whether LoadSetup wrote them.
    CurrentHeadId = CurrentPreAgentId1 = CurrentPreAgentId2 = QStringLiteral("old");

    LoadSetup();

    EXPECT_EQ(CurrentHeadId, QString::fromUtf8(c.head));
    EXPECT_EQ(CurrentPreAgentId1, QString::fromUtf8(c.pre1));
    EXPECT_EQ(CurrentPreAgentId2, QString::fromUtf8(c.pre2));
    EXPECT_EQ(boxes.count(), 0u);
}

// Null parents read as empty. "H00002" has no Agent row of its own, yet it yields itself as head
// with empty parents. "C99999", also without a row, leaves all three ids at "old". The empty id
// and the quoted id also leave them unchanged, so neither reaches the row whose id is empty.
INSTANTIATE_TEST_SUITE_P(
    Engines, SetupHierarchy,
    testing::Combine(testing::ValuesIn(TestEngines()),
                     testing::Values(HierarchyCase{"channel", "C00001", "H00001", "B00001", "D00001"},
                                     HierarchyCase{"nullParents", "C00002", "H00002", "", ""},
                                     HierarchyCase{"salesGroup", "H00002", "H00002", "", ""},
                                     HierarchyCase{"headOffice", "", "old", "old", "old"},
                                     HierarchyCase{"rowMissing", "C99999", "old", "old", "old"},
                                     HierarchyCase{"quoteInId", "'OR''='", "old", "old", "old"})),
    [](const testing::TestParamInfo<std::tuple<TestEngine, HierarchyCase>> &i) {
        return std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
    });

// ---------------------------------------------------------------- checks

struct CheckCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> changes; // column, value (nullptr = Null)
    bool tax;
    const char *line; // nullptr: the check passes
};
void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class SetupCheck : public SetupFixture, public testing::TestWithParam<std::tuple<TestEngine, CheckCase>> {
protected:
    void SetUp() override { open(std::get<0>(GetParam())); }
    void TearDown() override { close(); }
};

// Builds a full row and applies the case's changes, then loads it and requires the load itself to
// show no box. Only then does it run one check.
TEST_P(SetupCheck, NamesTheFirstMissingSetting)
{
    const CheckCase &c = std::get<1>(GetParam());
    Row row = fullSetupRow();
    for (const auto &[column, value] : c.changes)
        row[QString::fromUtf8(column)] = value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
    insertSetup(row);
    LoadSetup();
    ASSERT_EQ(boxes.count(), 0u);

    const bool ok = c.tax ? CheckTaxServiceSetup() : CheckFtpSetup();

    // A case passes exactly when it names no line, and a passing check shows no box.
    EXPECT_EQ(ok, c.line == nullptr);
    if (!c.line) {
        EXPECT_EQ(boxes.count(), 0u);
        return;
    }
    const QString line = QString::fromUtf8(c.line);
    // The tax message places the found line between two blank-line breaks, after a fixed sign-up
    // sentence and before the instruction. The FTP message is the line, a blank-line break and its
    // instruction.
    const QString text = c.tax ? QStringLiteral("전자세금계산서 : 하이웍스빌(전자세금계산서)에 가입하지 않았거나 ") + kCrLf2 + line
                                     + kCrLf2 + QStringLiteral("[환경설정]-[전자세금계산서]에 기재하여 주십시오.!")
                               : line + kCrLf2 + QStringLiteral("[환경설정]-[파일서버 설정]에 기재하여 주십시오.!");
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, text);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru"));
}

const char *const kNoDomain = "가입하신 도메인정보가 프로그램에 반영 되지 않았습니다.";
// Lines are compared exactly, so the trailing space on the user and password lines matters.
const char *const kFtpHost = "파일서버 : FTP서버 설정이 되질 않습니다.  FTP 주소가 없습니다.";

// Values made only of blanks count as missing, like Null and empty ones. When several settings are
// missing, the check's own order decides which one is named. The domain comes before the email
// even though the email change is listed first, and the host comes before the user and password.
// The FTP port is not required.
INSTANTIATE_TEST_SUITE_P(
    Engines, SetupCheck,
    testing::Combine(
        testing::ValuesIn(TestEngines()),
        testing::Values(
            CheckCase{"taxComplete", {}, true, nullptr},
            CheckCase{"taxDomainNull", {{"T_Domain", nullptr}}, true, kNoDomain},
            CheckCase{"taxIdBlanks", {{"T_ID", "   "}}, true, "가입하신 아이디 정보가 프로그램에 반영 되지 않았습니다."},
            CheckCase{"taxPassword", {{"T_PWD", ""}}, true, "가입하신 비밀번호 정보가 프로그램에 반영 되지 않았습니다."},
            CheckCase{"taxKey", {{"T_KEY", nullptr}}, true, "가입하신 연동키 정보가 프로그램에 반영 되지 않았습니다."},
            CheckCase{"taxMan", {{"T_man", " "}}, true, "가입하신 담당자 정보가 프로그램에 반영 되지 않았습니다."},
            CheckCase{"taxTel", {{"T_Tel", nullptr}}, true, "가입하신 담당자 전화번호가 프로그램에 반영 되지 않았습니다."},
            CheckCase{"taxEmail", {{"T_Email", ""}}, true,
                      "가입하신 담당자 이메일주소가 프로그램에 반영 되지 않았습니다."},
            CheckCase{"taxFirstOfTwo", {{"T_Email", nullptr}, {"T_Domain", " "}}, true, kNoDomain},
            CheckCase{"ftpCompleteWithoutPort", {{"RFTP_PORT", nullptr}}, false, nullptr},
            CheckCase{"ftpHostOnlyMissing", {{"RFTP_HOST", ""}}, false, kFtpHost},
            CheckCase{"ftpUser", {{"RFTP_USER", "  "}}, false,
                      "파일서버 : FTP서버 설정이 되질 않습니다.  FTP 아이디가 없습니다. "},
            CheckCase{"ftpPassword", {{"RFTP_PASS", nullptr}}, false,
                      "파일서버 : FTP서버 설정이 되질 않습니다.  FTP 비밀번호가 없습니다. "},
            CheckCase{"ftpFirstOfThree", {{"RFTP_PASS", nullptr}, {"RFTP_USER", nullptr}, {"RFTP_HOST", nullptr}},
                      false, kFtpHost})),
    [](const testing::TestParamInfo<std::tuple<TestEngine, CheckCase>> &i) {
        return std::get<0>(i.param).name + "_" + std::get<1>(i.param).name;
    });
} // namespace
