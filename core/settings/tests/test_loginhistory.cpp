/*
 * Exercises the login-history code. CleanLoginIdentity turns the computer name, user name and
 * address into IP and remark text, TrimAtNull cuts text at its first NUL, and GetLocalIpAddress
 * reports the workstation address. WriteLoginHistory runs once per database engine against a
 * scratch business database seeded with two staff rows. Each write test checks the LoginHistory
 * rows that were appended and the LoginChk and LoginCnt marks left on Admin. The current user and
 * database state are globals, so the write fixture clears them both before and after each test.
 */
#include "AppVersion.h"
#include "CurrentUser.h"
#include "LoginHistory.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QHostAddress>
#include <gtest/gtest.h>

namespace {
// One cleaning case: the three raw inputs and the expected ipAddress and remark. The name also
// becomes the test-name suffix.
struct CleanCase {
    const char *name;
    QString computer;
    QString user;
    QString address;
    const char *ip;
    const char *remark;
};
// Makes gtest print only the case name when a case fails, instead of dumping the struct's bytes.
void PrintTo(const CleanCase &c, std::ostream *os) { *os << c.name; }

class LoginIdentityCleaning : public testing::TestWithParam<CleanCase> {};

TEST_P(LoginIdentityCleaning, FollowsTheRulesInOrder)
{
    const CleanCase &c = GetParam();
    // The remark is the cleaned computer name, a dash, then the cleaned user name, and a blank
    // part becomes "NOT". For "dashesAndDots", "PC-OFFICE.local" loses its dash and dot to become
    // "PCOFFICElocal", and "hong.gd" becomes "honggd", so the remark is "PCOFFICElocal-honggd".
    const LoginIdentity id = CleanLoginIdentity(c.computer, c.user, c.address);
    EXPECT_EQ(id.ipAddress, QString::fromUtf8(c.ip));
    EXPECT_EQ(id.remark, QString::fromUtf8(c.remark));
}

// A NUL has to be joined in as a QChar, because inside a C string literal it would end the text.
const QChar kNul(0);

// Unlike a name, an address of punctuation alone reads "NOT". In "controlCharacters" the name
// loses CR, LF and tab and also the whole "<td>;" tail, while the NUL in "ki" NUL "m" is dropped
// instead of ending the text, giving "kim". "innerBlanksKept" shows that only outer blanks are
// trimmed, and "hangulName" shows that non-Latin letters stay while the dash goes.
INSTANTIATE_TEST_SUITE_P(
    LoginHistory, LoginIdentityCleaning,
    testing::Values(
        CleanCase{"plain", "WS01", "kim", "192.168.0.5", "192.168.0.5", "WS01-kim"},
        CleanCase{"dashesAndDots", "PC-OFFICE.local", "hong.gd", "10.0.0.1", "10.0.0.1", "PCOFFICElocal-honggd"},
        CleanCase{"blankNames", "", "   ", "10.0.0.1", "10.0.0.1", "NOT-NOT"},
        CleanCase{"noAddress", "WS", "kim", "  ", "NOT", "WS-kim"},
        CleanCase{"addressPunctuation", "WS", "kim", " 10.0.0.'1%!` ", "10.0.0.1", "WS-kim"},
        CleanCase{"addressOnlyPunctuation", "WS", "kim", "'%!", "NOT", "WS-kim"},
        CleanCase{"addressUnspecified", "WS", "kim", "0.0.0.0", "0.0.0.0", "WS-kim"},
        CleanCase{"controlCharacters", QStringLiteral("WS\r\n01\t<td>;"), QStringLiteral("ki") + kNul + QStringLiteral("m"),
                  "1.2.3.4", "1.2.3.4", "WS01-kim"},
        CleanCase{"quotesAndSymbols", "A'B,C`D%E~F@G&H", "O'Brien", "1.2.3.4", "1.2.3.4", "ABCDEFGH-OBrien"},
        // Blank is judged before the punctuation goes: such a name ends up empty, not "NOT".
        CleanCase{"punctuationOnlyName", "'.-~", "kim", "1.2.3.4", "1.2.3.4", "-kim"},
        CleanCase{"innerBlanksKept", " My PC ", "kim", "1.2.3.4", "1.2.3.4", "My PC-kim"},
        CleanCase{"hangulName", "사무실-PC", "홍길동", "1.2.3.4", "1.2.3.4", "사무실PC-홍길동"}),
    [](const testing::TestParamInfo<CleanCase> &i) { return std::string(i.param.name); });

struct NulCase {
    const char *name;
    QString text;
    const char *expected;
};
void PrintTo(const NulCase &c, std::ostream *os) { *os << c.name; }

class TrimAtNullCases : public testing::TestWithParam<NulCase> {};

TEST_P(TrimAtNullCases, CutsAtTheFirstNul)
{
    // "middle" has NULs after "ab" and after "c" and yields "ab", so only the first NUL counts. A
    // leading NUL yields an empty string, and text without a NUL comes back unchanged.
    EXPECT_EQ(TrimAtNull(GetParam().text), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(LoginHistory, TrimAtNullCases,
                         testing::Values(NulCase{"none", "abc", "abc"},
                                         NulCase{"middle", QStringLiteral("ab") + kNul + QStringLiteral("c") + kNul, "ab"},
                                         NulCase{"first", kNul + QStringLiteral("abc"), ""}, NulCase{"empty", "", ""}),
                         [](const testing::TestParamInfo<NulCase> &i) { return std::string(i.param.name); });

// A workstation with no usable address yields empty text, and the test ends early there. Otherwise
// the text must parse as IPv4 and must not be a loopback address, and the Windows user name must
// not be empty.
TEST(LoginHistory, WorkstationAddressIsAnOutwardIpv4OrNothing)
{
    const QString text = GetLocalIpAddress();
    if (text.isEmpty())
        return;
    const QHostAddress ip(text);
    EXPECT_EQ(ip.protocol(), QAbstractSocket::IPv4Protocol) << text.toStdString();
    EXPECT_FALSE(ip.isLoopback()) << text.toStdString();
    EXPECT_FALSE(GetWindowsUserName().isEmpty());
}

class LoginHistoryWrite : public testing::TestWithParam<TestEngine> {
protected:
    // Each engine gets a fresh scratch business database with two staff rows. A000000001 starts
    // with a Null LoginChk and a count of 0. A000000002 starts with "1" and 5 and is a control row
    // that no write in this suite may change.
    void SetUp() override
    {
        ResetDbState();
        ClearCurrentUser();
        db = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("biz"), ScratchDb::Schema::Installed);
        db->useAsBusinessDb();
        db->run([](DbSession &s) {
            const QString sql = QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, LoginChk, LoginCnt, "
                                               "RegDt) VALUES (?, ?, ?, ?, ?, ?, ?)");
            s.exec(sql, {QStringLiteral("A000000001"), QStringLiteral("홍길동"), QStringLiteral("hong"),
                         QStringLiteral("x"), QVariant(), 0, QStringLiteral("2024-01-01 00:00:00")});
            s.exec(sql, {QStringLiteral("A000000002"), QStringLiteral("김철수"), QStringLiteral("kim"),
                         QStringLiteral("x"), QStringLiteral("1"), 5, QStringLiteral("2024-01-01 00:00:00")});
        });
        // The write tests depend on this open connection, and the failing-insert test later checks
        // that it was closed.
        ASSERT_TRUE(DbOpen());
    }
    void TearDown() override
    {
        db.reset();
        ResetDbState();
        ClearCurrentUser();
    }

    Recordset history() const
    {
        Recordset rs;
        // Reads through the scratch database's own session, ordered by Seq so rows come back in
        // the order they were written.
        db->run([&](DbSession &s) {
            rs = s.query(QStringLiteral("SELECT AdminID, LType, IPAddress, AppVer, Remark, RegDt FROM LoginHistory "
                                        "ORDER BY Seq"));
        });
        return rs;
    }

    // LoginChk and LoginCnt of every staff row, "id:chk:cnt", by id.
    QStringList staffMarks() const
    {
        // A Null LoginChk prints as empty, so an untouched first row reads "A000000001::0".
        QStringList out;
        db->run([&](DbSession &s) {
            const Recordset rs =
                s.query(QStringLiteral("SELECT AdminID, LoginChk, LoginCnt FROM Admin ORDER BY AdminID"));
            for (const QVariantList &row : rs.Rows())
                out << row.at(0).toString() + u':' + row.at(1).toString() + u':' + row.at(2).toString();
        });
        return out;
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
};

TEST_P(LoginHistoryWrite, LoginAndLogoutOfAStaffMember)
{
    CurrentAdminId = QStringLiteral("A000000001");
    // RegDt is compared in whole seconds, so both bounds get a one-second margin.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);

    // Argument 0 logs in and 1 logs out. A login sets LoginChk to "0" and adds one to LoginCnt,
    // and a logout sets it to "1" and leaves the count alone, so the marks go 0:1, 1:1, then 0:2.
    WriteLoginHistory(0);
    EXPECT_EQ(staffMarks(), (QStringList{"A000000001:0:1", "A000000002:1:5"}));
    WriteLoginHistory(1);
    EXPECT_EQ(staffMarks(), (QStringList{"A000000001:1:1", "A000000002:1:5"}));
    WriteLoginHistory(0);
    EXPECT_EQ(staffMarks(), (QStringList{"A000000001:0:2", "A000000002:1:5"}));

    const QDateTime after = QDateTime::currentDateTime().addMSecs(1000);
    // The expected IP and remark are built from the live workstation values through the same
    // cleaning, so the test holds on any machine.
    const LoginIdentity id = CleanLoginIdentity(GetComputerNameText(), GetWindowsUserName(), GetLocalIpAddress());
    Recordset rs = history();
    ASSERT_EQ(rs.RecordCount(), 3);
    const char *const types[] = {"IN", "OUT", "IN"};
    for (const char *type : types) {
        EXPECT_EQ(rs.Text(QStringLiteral("AdminID")), QStringLiteral("A000000001"));
        EXPECT_EQ(rs.Text(QStringLiteral("LType")), QLatin1String(type));
        EXPECT_EQ(rs.Text(QStringLiteral("IPAddress")), id.ipAddress);
        // The version is written as major.minor.0.revision, the same shape VersionText produces at
        // the end.
        EXPECT_EQ(rs.Text(QStringLiteral("AppVer")), QStringLiteral("%1.%2.0.%3")
                                                         .arg(kVersionMajor)
                                                         .arg(kVersionMinor)
                                                         .arg(kVersionRevision));
        EXPECT_EQ(rs.Text(QStringLiteral("Remark")), id.remark);
        const QString regDt = rs.Text(QStringLiteral("RegDt"));
        const QDateTime at = QDateTime::fromString(regDt, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_TRUE(at.isValid()) << regDt.toStdString();
        EXPECT_TRUE(at >= before && at <= after) << regDt.toStdString();
        rs.MoveNext();
    }
    EXPECT_EQ(VersionText(1, 0, 19), QStringLiteral("1.0.0.19"));
    EXPECT_TRUE(DbIsOpen());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(LoginHistoryWrite, MasterWritesNoStaffIdAndTouchesNoStaffRow)
{
    // SetUp cleared the current user, so this is a master session. The row gets a Null AdminID,
    // and both Admin rows keep their starting marks.
    WriteLoginHistory(1);
    Recordset rs = history();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs.IsNull(QStringLiteral("AdminID")));
    EXPECT_EQ(rs.Text(QStringLiteral("LType")), QStringLiteral("OUT"));
    EXPECT_EQ(staffMarks(), (QStringList{"A000000001::0", "A000000002:1:5"}));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(LoginHistoryWrite, QuoteInTheUserIdChangesNoOtherRow)
{
    // Pasted into the statement, this id would match every staff row.
    CurrentAdminId = QStringLiteral("'OR''='");
    // The id is bound as a value. The history row stores it verbatim, and because no Admin row has
    // that id, no staff marks change.
    WriteLoginHistory(0);
    Recordset rs = history();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Text(QStringLiteral("AdminID")), QStringLiteral("'OR''='"));
    EXPECT_EQ(staffMarks(), (QStringList{"A000000001::0", "A000000002:1:5"}));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(LoginHistoryWrite, FailedInsertLeavesTheUpdateSilent)
{
    db->run([](DbSession &s) { s.exec(QStringLiteral("DROP TABLE LoginHistory")); });
    CurrentAdminId = QStringLiteral("A000000001");
    // With LoginHistory dropped, the insert fails. Exactly one error box appears, the connection
    // is closed, and the first staff row keeps its starting marks, so a failed write records no
    // login.
    WriteLoginHistory(0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru - 오류!!!"));
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(staffMarks(), (QStringList{"A000000001::0", "A000000002:1:5"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, LoginHistoryWrite, testing::ValuesIn(TestEngines()),
                         EngineParamName);
} // namespace
