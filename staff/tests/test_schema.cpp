/*
 * Checks the staff schema straight through DbSession, once for each engine that TestEngines
 * returns. It covers the seeded screen codes in AdminModule, the keys, required columns and
 * references on Admin, AdminView and AdminModule, and the defaults and cascading delete a new
 * staff row gets. Each test runs all its statements inside one DbRun callback and asserts that
 * DbRun returns true. addStaff is the shared way to insert a minimal valid Admin row before other
 * statements depend on it.
 */
#include "ProcTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A libsodium argon2id string as the password code stores it (128 characters at most).
const QString kHash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$") + QString(97, QLatin1Char('x'));

// The staff and rights tables on one engine, reached through the program's own connection.
class StaffTables : public OpenBusinessDbTest {
protected:
    // Sets only AdminID, AdminNm, LoginID, Passwd and RegDt, so every other Admin column takes its
    // schema default, which the third test reads back. Name and time are fixed, so two calls in
    // one test differ only in id and login, the two values the key test expects to collide.
    static void addStaff(DbSession &s, const QString &id, const QString &login)
    {
        // kHash is 31 prefix characters plus 97, which is exactly 128, so Passwd must hold a
        // full-length hash; the third test compares it unchanged.
        s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) VALUES (?, ?, ?, ?, ?)"),
               {id, QStringLiteral("김철수"), login, kHash, QStringLiteral("2024-03-01 09:00:00")});
    }
};

// Spot-checks seven seeded codes by value, then the whole table by size and by first letter.
TEST_P(StaffTables, ScreenCodesAreSeededOneGroupPerLetter)
{
    struct Screen {
        const char *code;
        const char *group;
        const char *screen;
    };
    const Screen known[] = {
        {"A0000", "계약업무", "접수관리"},          {"B0002", "세차업무", "일별/주간 세차현황"},
        {"D0012", "수납업무", "휴일관리"},          {"E0003", "영업조직", "권한설정"},
        {"F0007", "매출통계", "가입경로 매출현황"}, {"X0006", "업무지원", "일정관리"},
        {"Z0002", "시스템관리", "직원관리"},
    };
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        for (const Screen &k : known) {
            // Labels each failure with its code, so a wrong row names the screen.
            SCOPED_TRACE(k.code);
            const Recordset r
                = s.query(QStringLiteral("SELECT GroupNm, SubGroupNm FROM AdminModule WHERE ModuleCd = ?"),
                          {QString::fromUtf8(k.code)});
            // A failed ASSERT here leaves the lambda, skipping the remaining codes and all group
            // checks.
            ASSERT_EQ(r.RecordCount(), 1);
            EXPECT_EQ(r.Text(QStringLiteral("GroupNm")), QString::fromUtf8(k.group));
            EXPECT_EQ(r.Text(QStringLiteral("SubGroupNm")), QString::fromUtf8(k.screen));
        }
        // The seed must hold exactly 40 codes; adding a screen means changing this number.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM AdminModule")).toInt(), 40);
        // The rights matrix bands rows by letter; each letter is one upper menu.
        const Recordset groups = s.query(QStringLiteral(
            "SELECT substr(ModuleCd, 1, 1) AS Letter, count(DISTINCT GroupNm) AS Names, max(length(ModuleCd)) "
            "AS Width FROM AdminModule GROUP BY substr(ModuleCd, 1, 1) ORDER BY 1"));
        // Built in ORDER BY 1 order, so the final comparison checks both which letters exist and
        // their order.
        QString letters;
        // Iterates a non-const copy because MoveNext moves the cursor and groups is const.
        for (Recordset g = groups; !g.Eof(); g.MoveNext()) {
            letters += g.Text(QStringLiteral("Letter"));
            // One distinct GroupNm per letter: for example, A0000 being 계약업무 forces every other A
            // code to the same group name.
            EXPECT_EQ(g.Value(QStringLiteral("Names")).toInt(), 1) << g.Text(QStringLiteral("Letter")).toStdString();
            // Width is the maximum length, so this catches any code longer than five characters
            // but not a shorter one.
            EXPECT_EQ(g.Value(QStringLiteral("Width")).toInt(), 5);
        }
        // Exactly these eight letters: a code starting with any other letter fails here.
        EXPECT_EQ(letters, QStringLiteral("ABCDEFXZ"));
    }));
}

TEST_P(StaffTables, KeysAndRequiredColumnsRefuseBadRows)
{
    // Each entry pairs a label with a statement the schema must refuse. A000000001 and kim exist
    // once the rows below are in. Statements that leave out a column test required columns. Q9999
    // and A000000099 test the two references.
    const RefusedRow cases[] = {
        {"second staff number",
         "INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) "
         "VALUES ('A000000001', 'b', 'other', 'h', '2024-03-01 09:00:00')"},
        {"login name in use",
         "INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) "
         "VALUES ('A000000002', 'b', 'kim', 'h', '2024-03-01 09:00:00')"},
        {"no login name",
         "INSERT INTO Admin (AdminID, AdminNm, Passwd, RegDt) "
         "VALUES ('A000000002', 'b', 'h', '2024-03-01 09:00:00')"},
        {"no password",
         "INSERT INTO Admin (AdminID, AdminNm, LoginID, RegDt) "
         "VALUES ('A000000002', 'b', 'lee', '2024-03-01 09:00:00')"},
        {"no name",
         "INSERT INTO Admin (AdminID, LoginID, Passwd, RegDt) "
         "VALUES ('A000000002', 'lee', 'h', '2024-03-01 09:00:00')"},
        {"no registration time",
         "INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd) "
         "VALUES ('A000000002', 'b', 'lee', 'h')"},
        {"second rights row for a screen", "INSERT INTO AdminView (AdminID, ModuleCd) VALUES ('A000000001', 'A0000')"},
        {"rights for an unknown screen", "INSERT INTO AdminView (AdminID, ModuleCd) VALUES ('A000000001', 'Q9999')"},
        {"rights of an unknown staff member",
         "INSERT INTO AdminView (AdminID, ModuleCd) VALUES ('A000000099', 'A0001')"},
        {"second screen code", "INSERT INTO AdminModule (ModuleCd, GroupNm, SubGroupNm) VALUES ('A0000', 'a', 'b')"},
    };
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // Must come before the refusals: the duplicate-number, duplicate-login and
        // duplicate-rights cases collide only with these two rows.
        addStaff(s, QStringLiteral("A000000001"), QStringLiteral("kim"));
        s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd) VALUES ('A000000001', 'A0000')"));
        ExpectIntegrityRefusals(s, cases);
        // Still one row in each table, so no refused insert left anything behind.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM Admin")).toInt(), 1);
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM AdminView")).toInt(), 1);
    }));
}

TEST_P(StaffTables, NewStaffMemberGetsDefaultsAndLosesRightsWithTheRecord)
{
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        addStaff(s, QStringLiteral("A000000001"), QStringLiteral("kim"));
        // There is no WHERE clause because only one staff row exists.
        const Recordset staff = s.query(
            QStringLiteral("SELECT Passwd, Approve, UseType, LoginCnt, LoginChk, AgentID, EditDt FROM Admin"));
        EXPECT_EQ(staff.Text(QStringLiteral("Passwd")), kHash);
        // These are defaults from the schema, since addStaff never sets Approve, UseType,
        // LoginCnt, LoginChk, AgentID or EditDt.
        EXPECT_EQ(staff.Text(QStringLiteral("Approve")), QStringLiteral("1"));
        EXPECT_EQ(staff.Text(QStringLiteral("UseType")), QStringLiteral("0"));
        EXPECT_EQ(staff.Value(QStringLiteral("LoginCnt")).toInt(), 0);
        EXPECT_TRUE(staff.IsNull(QStringLiteral("LoginChk")));
        EXPECT_TRUE(staff.IsNull(QStringLiteral("AgentID")));
        EXPECT_TRUE(staff.IsNull(QStringLiteral("EditDt")));

        // A rights row created without flags refuses; the matrix reads it joined with its screen.
        s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead) VALUES ('A000000001', 'Z0003', '1')"));
        // An inner join: a rights row whose ModuleCd had no AdminModule row would drop out here.
        // Z0003 joins to 접속내역.
        const Recordset rights
            = s.query(QStringLiteral("SELECT GroupNm, SubGroupNm, IsRead, IsReadSum, IsEtcService FROM AdminView A "
                                     "INNER JOIN AdminModule B ON A.ModuleCd = B.ModuleCd WHERE AdminID = ?"),
                      {QStringLiteral("A000000001")});
        ASSERT_EQ(rights.RecordCount(), 1);
        EXPECT_EQ(rights.Text(QStringLiteral("SubGroupNm")), QStringLiteral("접속내역"));
        EXPECT_EQ(rights.Text(QStringLiteral("IsRead")), QStringLiteral("1"));
        EXPECT_EQ(rights.Text(QStringLiteral("IsReadSum")), QStringLiteral("0"));
        EXPECT_EQ(rights.Text(QStringLiteral("IsEtcService")), QStringLiteral("0"));

        // Deleting the staff row takes its rights row with it, so AdminView goes from 1 row to 0.
        s.exec(QStringLiteral("DELETE FROM Admin WHERE AdminID = 'A000000001'"));
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM AdminView")).toInt(), 0);
    }));
}

// One instance of every test per engine, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, StaffTables, testing::ValuesIn(TestEngines()),
                         EngineParamName);
} // namespace
