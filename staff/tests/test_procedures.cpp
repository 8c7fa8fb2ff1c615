/*
 * Runs the staff stored procedures against each test database engine, using the same typed
 * parameters the staff editor sends. Tests insert people through sI_Admin, edit through sU_Admin,
 * and read them back with sGet_Admin or plain SQL. They check ids, stored values, password hashes,
 * per-screen rights rows and the warning box a refused call raises. The fixture's helpers open the
 * connection on demand, and expectRaised consumes the recorded box so the next case starts from
 * none. A last test checks that the prepared demo catalog holds a manager with every right on
 * every screen.
 */
#include "AdminRights.h"
#include "Demo.h"
#include "Password.h"
#include "TestSupport.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
// A refused procedure call shows one message box whose text is this prefix followed by the
// procedure's message; expectRaised compares against the two joined.
const QString kRaised = QStringLiteral("경고 :\r\n\r\n");
const QString kDuplicateLogin
    = QStringLiteral("중복 ID : 이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!");
const QString kNoStaff = QStringLiteral("해당 직원 정보가 없습니다.");
const QString kNoPassword = QStringLiteral("비밀번호를 입력하여 주십시오.");

// What the staff editor sends: trimmed box texts, Null for an empty box.
struct StaffInput {
    // The defaults make a valid new user: a name, login "kim", a password and a mobile number,
    // with approve 1 and use type 0. Fields left empty reach the procedure as Null.
    QString adminNm = QStringLiteral("김철수");
    QString juminNo;
    QString loginId = QStringLiteral("kim");
    QString passwd = QStringLiteral("pass1234");
    int approve = 1;
    int useType = 0;
    QString buseo;
    QString jikwi;
    QString telNo;
    QString hPhoneNo = QStringLiteral("010-1234-5678");
    QString zipCode;
    QString address1;
    QString address2;
    QString mailAddr;
    QString remark;
    QString agentId;
};

using Expected = std::vector<std::pair<const char *, QVariant>>; // an invalid value means Null

// True when the value parses as a full date-time in yyyy-MM-dd hh:mm:ss form; used for the
// timestamps the procedures set themselves.
bool isStamp(const QVariant &v)
{
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid();
}

class StaffProcedures : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        // The connection must open before every test; a failure here stops the test instead of
        // letting each query fail on its own.
        ASSERT_TRUE(DbOpen());
    }

    // sI_Admin for an empty id, else sU_Admin, with the editor's typed parameters.
    static bool save(const StaffInput &in, const QString &adminId = {})
    {
        if (!DbIsOpen() && !DbOpen())
            return false;
        // Trims each box and sends Null for an empty or blank one, so "   " and "" reach the
        // procedure alike.
        const auto box = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
        // The command object is shared, so it is cleared before the procedure name and parameters
        // are set.
        DbCommand.Clear();
        DbCommand.CommandText = adminId.isEmpty() ? QStringLiteral("sI_Admin") : QStringLiteral("sU_Admin");
        const auto add = [](const char *name, DbType type, int size, const QVariant &value) {
            DbCommand.Append(QString::fromLatin1(name), type, ParamDir::Input, size, value);
        };
        // Only an update names the person; on insert the procedure chooses the id, which insert()
        // reads back afterward.
        if (!adminId.isEmpty())
            add("@AdminID", DbType::Char, 10, adminId);
        add("@AdminNm", DbType::VarChar, 30, box(in.adminNm));
        add("@JuminNo", DbType::VarChar, 50, box(in.juminNo));
        add("@LoginID", DbType::VarChar, 20, box(in.loginId));
        add("@Passwd", DbType::VarChar, 20, box(in.passwd));
        // Role and state go as list indexes in one-character columns, e.g. approve 2 for a contact
        // person.
        add("@Approve", DbType::Char, 1, in.approve);
        add("@UseType", DbType::Char, 1, in.useType);
        add("@Buseo", DbType::Char, 10, box(in.buseo));
        add("@Jikwi", DbType::Char, 10, box(in.jikwi));
        add("@TelNo", DbType::VarChar, 15, box(in.telNo));
        add("@HPhoneNo", DbType::VarChar, 15, box(in.hPhoneNo));
        add("@ZipCode", DbType::Char, 7, box(in.zipCode));
        add("@Address1", DbType::VarChar, 80, box(in.address1));
        add("@Address2", DbType::VarChar, 80, box(in.address2));
        add("@MailAddr", DbType::VarChar, 80, box(in.mailAddr));
        add("@Remark", DbType::VarChar, 250, box(in.remark));
        add("@AgentID", DbType::Char, 6, box(in.agentId));
        return DbCommand.Execute();
    }
    // The new staff id, empty when the insert failed.
    static QString insert(const StaffInput &in)
    {
        // After a successful execute, the new id is read from the command's @AdminID parameter. A
        // failed save gives an empty string, which callers can assert on.
        return save(in) ? DbCommand.Parameter(QStringLiteral("@AdminID")).toString() : QString();
    }
    static bool call(const QString &proc, const QString &adminId)
    {
        // Opens the connection on demand, then runs the procedure with the id as its one argument.
        // Callers copy DbRecordset before the next call.
        return (DbIsOpen() || DbOpen()) && DbOpenProc(proc, {adminId});
    }
    static Recordset rows(const QString &sql, const QVariantList &binds = {})
    {
        Recordset r;
        // A failed query is recorded as a test failure, but the empty recordset is still returned,
        // so the caller carries on.
        EXPECT_TRUE((DbIsOpen() || DbOpen()) && DbRun([&](DbSession &s) { r = s.query(sql, binds); }));
        return r;
    }
    static int count(const QString &sql, const QVariantList &binds = {})
    {
        // Reads the first column of the first row, which is the number for the count(*) queries
        // used here.
        return rows(sql, binds).Value(0).toInt();
    }
    static QString storedHash(const QString &adminId)
    {
        return rows(QStringLiteral("SELECT Passwd FROM Admin WHERE AdminID = ?"), {adminId}).Text(QStringLiteral("Passwd"));
    }
    // Each person's flag strings, one per screen code.
    static std::vector<QString> flagsOf(const QString &adminId)
    {
        std::vector<QString> out;
        // Ordering by ModuleCd gives one string per screen in a fixed order, each holding the
        // seven flags joined, e.g. "1010011".
        for (Recordset r = rows(QStringLiteral("SELECT IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, IsPrint, "
                                               "IsEtcService FROM AdminView WHERE AdminID = ? ORDER BY ModuleCd"),
                                {adminId});
             !r.Eof(); r.MoveNext()) {
            QString flags;
            for (int i = 0; i < kRightFlagCount; ++i)
                flags += r.Text(i);
            out.push_back(flags);
        }
        return out;
    }
    static int screenCount() { return count(QStringLiteral("SELECT count(*) FROM AdminModule")); }

    static void expectRecord(const Recordset &r, const Expected &expected)
    {
        // Each expectation needs exactly one row. Every listed field must exist; a valid expected
        // value is compared as text, and an invalid one requires Null.
        ASSERT_EQ(r.RecordCount(), 1);
        for (const auto &[field, value] : expected) {
            SCOPED_TRACE(field);
            const QString name = QString::fromLatin1(field);
            ASSERT_TRUE(r.HasField(name));
            if (value.isValid())
                EXPECT_EQ(r.Text(name), value.toString());
            else
                EXPECT_TRUE(r.IsNull(name)) << r.Text(name).toStdString();
        }
    }
    void expectRaised(const QString &message)
    {
        // Exactly one box must have been raised; clearing it afterward lets a loop check the next
        // case from zero.
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, kRaised + message);
        boxes.clear();
    }
};

TEST_P(StaffProcedures, RecordRoundTripsThroughGetUpdateAndDelete)
{
    // Seeds a head office, a channel under it, and a department and a position code, so sGet_Admin
    // can fill the name columns for those codes.
    ASSERT_TRUE(DbRun([](DbSession &s) {
        s.exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                              "'2024-01-01 09:00:00')"));
        s.exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, HeadID, RegDt) VALUES ('000001', '강남지점', "
                              "'H00001', '2024-01-01 09:00:00')"));
        // Only the columns that the name look-up reads of the code table.
        s.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS BasicCode (BasicCd VARCHAR(10) NOT NULL PRIMARY KEY, "
                              "BasicType VARCHAR(2), Value1 VARCHAR(50))"));
        s.exec(QStringLiteral("INSERT INTO BasicCode (BasicCd, BasicType, Value1) VALUES ('B16001', '16', '영업부'), "
                              "('B17001', '17', '과장')"));
    }));
    StaffInput in;
    // The apostrophe here, and the CRLF and quotes in the remark, check that text round-trips
    // unchanged through the procedures.
    in.adminNm = QStringLiteral("O'Neil 김");
    in.juminNo = QStringLiteral("1990-01-02");
    in.buseo = QStringLiteral("B16001");
    in.jikwi = QStringLiteral("B17001");
    in.telNo = QStringLiteral("02-123-4567");
    in.zipCode = QStringLiteral("123-456");
    in.address1 = QStringLiteral("서울시 강남구");
    in.address2 = QStringLiteral("101호");
    in.mailAddr = QStringLiteral("kim@example.com");
    in.remark = QStringLiteral("첫 줄\r\n'둘째' 줄");
    in.agentId = QStringLiteral("000001");
    const QString id = insert(in);
    ASSERT_EQ(id, QStringLiteral("A000000001"));

    ASSERT_TRUE(call(QStringLiteral("sGet_Admin"), id));
    const Recordset created = DbRecordset;
    // sGet_Admin hands back an empty Passwd rather than the stored hash, and EditDt stays Null
    // until the first edit.
    expectRecord(created, {{"AdminID", id},
                           {"AdminNm", QStringLiteral("O'Neil 김")},
                           {"JuminNo", QStringLiteral("1990-01-02")},
                           {"LoginID", QStringLiteral("kim")},
                           {"Passwd", QStringLiteral("")},
                           {"Approve", QStringLiteral("1")},
                           {"UseType", QStringLiteral("0")},
                           {"Buseo", QStringLiteral("B16001")},
                           {"BuseoNm", QStringLiteral("영업부")},
                           {"Jikwi", QStringLiteral("B17001")},
                           {"JikwiNm", QStringLiteral("과장")},
                           {"TelNo", QStringLiteral("02-123-4567")},
                           {"HPhoneNo", QStringLiteral("010-1234-5678")},
                           {"Zipcode", QStringLiteral("123-456")},
                           {"Address1", QStringLiteral("서울시 강남구")},
                           {"Address2", QStringLiteral("101호")},
                           {"MailAddr", QStringLiteral("kim@example.com")},
                           {"Remark", QStringLiteral("첫 줄\r\n'둘째' 줄")},
                           {"AgentID", QStringLiteral("000001")},
                           {"AgentNm", QStringLiteral("강남지점")},
                           {"EditDt", QVariant()}});
    EXPECT_TRUE(isStamp(created.Value(QStringLiteral("RegDt"))));

    // The role and state come as list indexes; a cleared code box sends Null.
    in.adminNm = QStringLiteral("이'영희");
    // An empty password box keeps the stored one. agentId now holds a head-office id, whose name
    // is expected from AgentHead.
    in.passwd.clear();
    in.approve = 2;
    in.useType = 1;
    in.buseo.clear();
    in.agentId = QStringLiteral("H00001");
    in.mailAddr.clear();
    ASSERT_TRUE(save(in, id));
    ASSERT_TRUE(call(QStringLiteral("sGet_Admin"), id));
    const Recordset edited = DbRecordset;
    // Clearing the department code nulls both the code and its name, while the untouched position
    // keeps its name. RegDt must still equal the creation stamp.
    expectRecord(edited, {{"AdminNm", QStringLiteral("이'영희")},
                          {"Approve", QStringLiteral("2")},
                          {"UseType", QStringLiteral("1")},
                          {"Buseo", QVariant()},
                          {"BuseoNm", QVariant()},
                          {"JikwiNm", QStringLiteral("과장")},
                          {"MailAddr", QVariant()},
                          {"AgentID", QStringLiteral("H00001")},
                          {"AgentNm", QStringLiteral("서울그룹")},
                          {"RegDt", created.Value(QStringLiteral("RegDt"))}});
    EXPECT_TRUE(isStamp(edited.Value(QStringLiteral("EditDt"))));

    // Delete removes the person and every rights row; fetching the id afterward fails and raises
    // the missing-staff warning.
    ASSERT_TRUE(call(QStringLiteral("sD_Admin"), id));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Admin")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AdminView")), 0);
    EXPECT_FALSE(call(QStringLiteral("sGet_Admin"), id));
    expectRaised(kNoStaff);
}

TEST_P(StaffProcedures, NewIdsCountOnFromTheHighestNumberAndSkipTheReservedOne)
{
    StaffInput in;
    // Login names are set to the expected ids only to keep them unique.
    for (const QString &expected : {QStringLiteral("A000000001"), QStringLiteral("A000000002")}) {
        in.loginId = expected;
        EXPECT_EQ(insert(in), expected);
    }

    struct Case {
        const char *name;
        std::vector<const char *> present;
        const char *next;
    };
    // Ids continue from the highest number present, not the most recent insert: with A000000009
    // and A000000003 stored, the next is A000000010. A100000001 is ignored when finding the
    // highest, and it is skipped when reached, so after A100000000 comes A100000002.
    const Case cases[] = {
        {"a new counter starts at the highest, not the latest", {"A000000009", "A000000003"}, "A000000010"},
        {"the reserved id is not counted", {"A100000001"}, "A000000001"},
        {"the reserved id is never handed out", {"A100000000"}, "A100000002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case empties people, rights and the key counter, then stores only its own ids, so
        // the next id has to come from the Admin rows.
        ASSERT_TRUE(DbRun([&](DbSession &s) {
            s.exec(QStringLiteral("DELETE FROM AdminView"));
            s.exec(QStringLiteral("DELETE FROM Admin"));
            s.exec(QStringLiteral("DELETE FROM KeyCounter"));
            for (const char *id : c.present)
                s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) "
                                      "VALUES (?, 'x', ?, 'h', '2024-01-01 09:00:00')"),
                       {QString::fromLatin1(id), QString::fromLatin1(id)});
        }));
        in.loginId = QStringLiteral("new");
        EXPECT_EQ(insert(in), QString::fromLatin1(c.next));
    }
}

TEST_P(StaffProcedures, PasswordIsStoredHashedAndAnEmptyBoxKeepsIt)
{
    const QString id = insert(StaffInput{});
    ASSERT_FALSE(id.isEmpty());
    const QString first = storedHash(id);
    // The stored value differs from the typed text, yet VerifyPassword accepts the typed text
    // against it.
    EXPECT_NE(first, QStringLiteral("pass1234"));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("pass1234"), first));

    struct Case {
        const char *name;
        const char *typed;
        const char *holds;
        const char *refuses;
    };
    // Cases run in order on one person: an empty or blank box keeps whatever hash is stored, and a
    // typed password replaces it. Each case also confirms that the other password is refused.
    const Case cases[] = {
        {"empty box keeps it", "", "pass1234", "other999"},
        {"blank box keeps it", "   ", "pass1234", "other999"},
        {"new password replaces it", "newpass99", "newpass99", "pass1234"},
        {"empty box keeps the new one", "", "newpass99", "pass1234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StaffInput in;
        in.passwd = QString::fromLatin1(c.typed);
        ASSERT_TRUE(save(in, id));
        const QString hash = storedHash(id);
        EXPECT_TRUE(VerifyPassword(QString::fromLatin1(c.holds), hash));
        EXPECT_FALSE(VerifyPassword(QString::fromLatin1(c.refuses), hash));
    }
}

TEST_P(StaffProcedures, RefusedSavesChangeNothing)
{
    ASSERT_EQ(insert(StaffInput{}), QStringLiteral("A000000001"));
    // Two people exist before the cases: kim as A000000001 and lee as A000000002.
    StaffInput lee;
    lee.loginId = QStringLiteral("lee");
    const QString leeId = insert(lee);
    ASSERT_EQ(leeId, QStringLiteral("A000000002"));

    struct Case {
        const char *name;
        QString adminId; // empty: insert
        StaffInput input;
        QString message;
    };
    StaffInput taken;
    taken.adminNm = QStringLiteral("박민수");
    StaffInput noPassword;
    noPassword.loginId = QStringLiteral("park");
    noPassword.passwd.clear();
    StaffInput park;
    park.loginId = QStringLiteral("park");
    // taken keeps the default login "kim", so both inserting it and giving it to lee clash with
    // kim. park is a free login, so the last case fails only because the id does not exist.
    const Case cases[] = {
        {"new person with a login name in use", {}, taken, kDuplicateLogin},
        {"edit to another person's login name", leeId, taken, kDuplicateLogin},
        {"new person without a password", {}, noPassword, kNoPassword},
        {"edit of a missing person", QStringLiteral("A000000099"), park, kNoStaff},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(save(c.input, c.adminId));
        expectRaised(c.message);
        // After each refusal, the table must still hold just the two originals, with lee keeping
        // the default name and login "lee", plus two full sets of rights rows.
        const Recordset left = rows(QStringLiteral("SELECT AdminID, AdminNm, LoginID FROM Admin ORDER BY AdminID"));
        ASSERT_EQ(left.RecordCount(), 2);
        EXPECT_EQ(left.Rows()[0][2].toString(), QStringLiteral("kim"));
        EXPECT_EQ(left.Rows()[1][1].toString(), QStringLiteral("김철수"));
        EXPECT_EQ(left.Rows()[1][2].toString(), QStringLiteral("lee"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AdminView")), 2 * screenCount());
    }
}

TEST_P(StaffProcedures, NewPersonGetsOneRightsRowPerScreenAdministratorsEveryRight)
{
    struct Case {
        const char *name;
        int approve;
        const char *flags;
    };
    // approve 0 is the administrator, who gets all seven flags on every screen; users and contact
    // persons start with none.
    const Case cases[] = {
        {"administrator", 0, "1111111"},
        {"user", 1, "0000000"},
        {"contact person", 2, "0000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StaffInput in;
        // Login names come from the case names with spaces removed, which keeps them unique across
        // cases.
        in.loginId = QString::fromLatin1(c.name).remove(QLatin1Char(' '));
        in.approve = c.approve;
        const QString id = insert(in);
        ASSERT_FALSE(id.isEmpty());
        // Joining with AdminModule checks that the person's rights rows match existing screens,
        // one row per screen.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AdminView A INNER JOIN AdminModule B "
                                       "ON A.ModuleCd = B.ModuleCd WHERE AdminID = ?"),
                        {id}),
                  screenCount());
        const std::vector<QString> flags = flagsOf(id);
        ASSERT_EQ(int(flags.size()), screenCount());
        for (const QString &f : flags)
            EXPECT_EQ(f, QString::fromLatin1(c.flags));
    }
}

TEST_P(StaffProcedures, DeleteTakesThePersonsRightsAndNoOneElses)
{
    const QString kim = insert(StaffInput{});
    StaffInput lee;
    lee.loginId = QStringLiteral("lee");
    const QString leeId = insert(lee);
    // Only kim's person row and rights rows go; lee keeps one rights row per screen.
    ASSERT_TRUE(call(QStringLiteral("sD_Admin"), kim));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Admin WHERE AdminID = ?"), {kim}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AdminView WHERE AdminID = ?"), {kim}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Admin WHERE AdminID = ?"), {leeId}), 1);
    EXPECT_EQ(int(flagsOf(leeId).size()), screenCount());
}

TEST_P(StaffProcedures, RightsMatrixRowUpdateWritesOneRowInFlagOrder)
{
    const QString kim = insert(StaffInput{});
    StaffInput lee;
    lee.loginId = QStringLiteral("lee");
    const QString leeId = insert(lee);
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // UpdateAdminView returns the number of rows written: one for an existing screen and zero
        // for an unknown screen code. The call with the three-character flag string throws
        // DbException.
        EXPECT_EQ(UpdateAdminView(s, kim, QStringLiteral("Z0002"), QStringLiteral("1010011")), 1);
        EXPECT_EQ(UpdateAdminView(s, kim, QStringLiteral("Q9999"), kAllRights), 0);
        EXPECT_THROW(UpdateAdminView(s, kim, QStringLiteral("A0000"), QStringLiteral("111")), DbException);
    }));
    const Recordset row = rows(QStringLiteral("SELECT IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, IsPrint, "
                                              "IsEtcService FROM AdminView WHERE AdminID = ? AND ModuleCd = 'Z0002'"),
                               {kim});
    // The flag string maps in order onto IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, IsPrint
    // and IsEtcService, so "1010011" sets read, insert, print and the last flag.
    expectRecord(row, {{"IsRead", QStringLiteral("1")},
                       {"IsReadSum", QStringLiteral("0")},
                       {"IsInsert", QStringLiteral("1")},
                       {"IsUpdate", QStringLiteral("0")},
                       {"IsDelete", QStringLiteral("0")},
                       {"IsPrint", QStringLiteral("1")},
                       {"IsEtcService", QStringLiteral("1")}});
    // Both people start as users with no rights, so a single IsRead row shows that only kim's
    // Z0002 row changed and lee's rows all stay kNoRights.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AdminView WHERE IsRead = '1'")), 1);
    EXPECT_EQ(flagsOf(leeId), std::vector<QString>(size_t(screenCount()), kNoRights));
}

// Each TEST_P above runs once per engine from TestEngines, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, StaffProcedures, testing::ValuesIn(TestEngines()), EngineParamName);

TEST(StaffDemo, ManagerLogsInWithEveryRightOnEveryScreen)
{
    // Database state is reset before and after, because this test sets up its own workstation and
    // catalog outside the fixture.
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    // Preparing the demo workstation must report no error text.
    ASSERT_EQ(PrepareDemoWorkstation(), QString());
    WithSqliteCatalog(kDemoCatalog, [](DbSession &s) {
        const Recordset manager = s.query(QStringLiteral("SELECT AdminID, AdminNm, Passwd, Approve, UseType, AgentID "
                                                         "FROM Admin WHERE LoginID = 'manager'"));
        ASSERT_EQ(manager.RecordCount(), 1);
        // The demo manager must be an administrator in use, tied to no channel, whose stored
        // password verifies.
        EXPECT_EQ(manager.Text(QStringLiteral("AdminNm")), QStringLiteral("관리자"));
        EXPECT_EQ(manager.Text(QStringLiteral("Approve")), QStringLiteral("0"));
        EXPECT_EQ(manager.Text(QStringLiteral("UseType")), QStringLiteral("0"));
        EXPECT_TRUE(manager.IsNull(QStringLiteral("AgentID")));
        EXPECT_TRUE(VerifyPassword(QStringLiteral("velmorix"), manager.Text(QStringLiteral("Passwd"))));

        const int screens = s.scalar(QStringLiteral("SELECT count(*) FROM AdminModule")).toInt();
        EXPECT_GT(screens, 0);
        const QVariantList id{manager.Text(QStringLiteral("AdminID"))};
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM AdminView A INNER JOIN AdminModule B "
                                          "ON A.ModuleCd = B.ModuleCd WHERE AdminID = ?"),
                           id)
                      .toInt(),
                  screens);
        // Every screen must have a rights row for the manager with all seven flags set.
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM AdminView WHERE AdminID = ? AND IsRead = '1' "
                                          "AND IsReadSum = '1' AND IsInsert = '1' AND IsUpdate = '1' AND "
                                          "IsDelete = '1' AND IsPrint = '1' AND IsEtcService = '1'"),
                           id)
                      .toInt(),
                  screens);
    });
    // Preparing and reading the demo must raise no message box.
    EXPECT_EQ(boxes.count(), 0u);
    ResetDbState();
}
} // namespace
