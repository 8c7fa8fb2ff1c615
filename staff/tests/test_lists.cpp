/*
 * Tests the staff list, counter, login-name, delete and rights procedures, and the login-history
 * procedures, on every test engine using fixed rows. StaffList seeds a group H00001 and a channel
 * 000001 under it. It also seeds six staff rows; one is the reserved A100000001, which neither the
 * list nor the counters return. History seeds two staff members and five login and logout rows
 * dated relative to today. Searches are turned into procedure arguments by StaffListArguments and
 * LoginHistoryArguments. The fixture helpers call the procedure and read one column or named
 * counters.
 */
#include "AdminRights.h"
#include "TestSupport.h"
#include "StaffLogic.h"
#include "StaffWindowTest.h"

#include <QDate>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Five staff members and the reserved id behind the staff list.
class StaffList : public StaffDbTest {
protected:
    // Each row serves particular cases. A000000005 has Approve 9 and UseType 7, which match no
    // role or employment filter. A000000003 hangs directly under the group H00001, not the
    // channel. A000000002 is registered at the last second of March.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        exec(QStringLiteral("INSERT INTO AgentHead (HeadID, AgentNm, RegDt) VALUES ('H00001', '서울그룹', "
                            "'2024-01-01 09:00:00')"));
        exec(QStringLiteral("INSERT INTO Agent (AgentID, AgentNm, HeadID, RegDt) VALUES ('000001', '강남지점', "
                            "'H00001', '2024-01-01 09:00:00')"));
        addStaff(QStringLiteral("A100000001"), QStringLiteral("예약"), QStringLiteral("0"), QStringLiteral("0"), N);
        addStaff(QStringLiteral("A000000001"), QStringLiteral("김관리"), QStringLiteral("0"), QStringLiteral("0"), N,
                 QStringLiteral("2024-03-01 10:00:00"));
        addStaff(QStringLiteral("A000000002"), QStringLiteral("이사용"), QStringLiteral("1"), QStringLiteral("0"),
                 QStringLiteral("000001"), QStringLiteral("2024-03-31 23:59:59"));
        addStaff(QStringLiteral("A000000003"), QStringLiteral("박퇴사"), QStringLiteral("1"), QStringLiteral("1"),
                 QStringLiteral("H00001"));
        addStaff(QStringLiteral("A000000004"), QStringLiteral("최담당"), QStringLiteral("2"), QStringLiteral("0"),
                 QStringLiteral("000001"));
        addStaff(QStringLiteral("A000000005"), QStringLiteral("정오류"), QStringLiteral("9"), QStringLiteral("7"), N);
        // These values feed the birth-date, phone, department and position searches. A000000003's
        // % and _ test that pattern characters are matched as plain characters.
        exec(QStringLiteral("UPDATE Admin SET JuminNo = '900101-1234567', TelNo = '0212345678', "
                            "HPhoneNo = '010-1111-2222', Buseo = 'B16001', ZipCode = '12345', Address1 = '서울시', "
                            "Address2 = '1층' WHERE AdminID = 'A000000001'"));
        exec(QStringLiteral("UPDATE Admin SET JuminNo = '850505-2345678', HPhoneNo = '010-3333-4444', "
                            "Jikwi = 'B17002', EditDt = '2024-04-02 15:00:00' WHERE AdminID = 'A000000002'"));
        exec(QStringLiteral("UPDATE Admin SET Address2 = '50% 할인로', Remark = '퇴사_예정' "
                            "WHERE AdminID = 'A000000003'"));
        // A000000004's remark 퇴사예정 아님 would match 사_ if the underscore were a wildcard.
        exec(QStringLiteral("UPDATE Admin SET MailAddr = 'choi@example.com', Remark = '퇴사예정 아님' "
                            "WHERE AdminID = 'A000000004'"));
    }
    // Returns the staff ids, column 0, in the order the procedure returns them.
    QStringList ids(const StaffListSearch &search)
    {
        QVariantList args = StaffListArguments(search);
        args << 1 << 0; // a list of every row ignores the row numbers
        return column(call(QStringLiteral("sR_Admin_CTE"), args), 0);
    }
};

// Each case starts from useType 0, which does not filter by employment, and changes only the
// fields it names. The expected list also fixes the order. Staff without a channel, shown as 본사,
// come first: 김관리 before 정오류. Next is channel 강남지점 with 이사용 and 최담당, then 서울그룹 with 박퇴사.
TEST_P(StaffList, SearchesFilterAndOrderByChannelThenName)
{
    struct Case {
        const char *name;
        void (*edit)(StaffListSearch &);
        QStringList expected;
    };
    // By the seeded rows, useType 1 and 2 select UseType '0' and '1'. Role 1 and 3 select Approve
    // '0' and '2'.
    const std::vector<Case> cases{
        {"everyone", [](StaffListSearch &) {}, Texts({"A000000001", "A000000005", "A000000002", "A000000004", "A000000003"})},
        {"employed", [](StaffListSearch &s) { s.useType = 1; }, Texts({"A000000001", "A000000002", "A000000004"})},
        {"retired", [](StaffListSearch &s) { s.useType = 2; }, Texts({"A000000003"})},
        {"administrators", [](StaffListSearch &s) { s.role = 1; }, Texts({"A000000001"})},
        {"contact persons", [](StaffListSearch &s) { s.role = 3; }, Texts({"A000000004"})},
        {"name", [](StaffListSearch &s) { s.text = QStringLiteral("사용"); }, Texts({"A000000002"})},
        {"staff id", [](StaffListSearch &s) { s.field = 1; s.text = QStringLiteral("0003"); }, Texts({"A000000003"})},
        {"birth date", [](StaffListSearch &s) { s.field = 2; s.text = QStringLiteral("85-05"); }, Texts({"A000000002"})},
        {"hidden digits are not searchable", [](StaffListSearch &s) { s.field = 2; s.text = QStringLiteral("1234567"); },
         {}},
        {"phone without dashes finds one with", [](StaffListSearch &s) { s.field = 3; s.text = QStringLiteral("3333-4444"); },
         Texts({"A000000002"})},
        {"phone with dashes finds one without", [](StaffListSearch &s) { s.field = 3; s.text = QStringLiteral("02-1234"); },
         Texts({"A000000001"})},
        {"address percent is literal", [](StaffListSearch &s) { s.field = 4; s.text = QStringLiteral("50%"); },
         Texts({"A000000003"})},
        {"percent does not match everything", [](StaffListSearch &s) { s.field = 4; s.text = QStringLiteral("%"); },
         Texts({"A000000003"})},
        {"e-mail without regard to case", [](StaffListSearch &s) { s.field = 5; s.text = QStringLiteral("CHOI@"); },
         Texts({"A000000004"})},
        {"remark underscore is literal", [](StaffListSearch &s) { s.field = 6; s.text = QStringLiteral("사_"); },
         Texts({"A000000003"})},
        {"quote", [](StaffListSearch &s) { s.text = QStringLiteral("' OR '1'='1"); }, {}},
        {"department", [](StaffListSearch &s) { s.buseo = QStringLiteral("B16001"); }, Texts({"A000000001"})},
        {"position", [](StaffListSearch &s) { s.jikwi = QStringLiteral("B17002"); }, Texts({"A000000002"})},
        {"channel", [](StaffListSearch &s) { s.agentId = QStringLiteral("000001"); }, Texts({"A000000002", "A000000004"})},
        {"registered in March, last day in full",
         [](StaffListSearch &s) {
             // Date kind 1 filters on the registration date. A000000002 at 23:59:59 on the 31st is
             // still inside the range, and the default 2024-04-10 rows stay out.
             s.dateKind = 1;
             s.from = QDate(2024, 3, 1);
             s.to = QDate(2024, 3, 31);
         },
         Texts({"A000000001", "A000000002"})},
        {"changed on one day",
         [](StaffListSearch &s) {
             // Date kind 2 filters on EditDt, which only A000000002 has. A range from and to the
             // same day must include that day.
             s.dateKind = 2;
             s.from = QDate(2024, 4, 2);
             s.to = QDate(2024, 4, 2);
         },
         Texts({"A000000002"})},
        {"channel user sees his channel",
         [](StaffListSearch &s) {
             // A level-1 user sees only staff of his own channel, even without choosing one.
             s.userLevel = QStringLiteral("1");
             s.userAgentId = QStringLiteral("000001");
         },
         Texts({"A000000002", "A000000004"})},
        {"channel user choosing another channel sees nobody",
         [](StaffListSearch &s) {
             // Choosing the group H00001 does not widen a channel user's view: A000000003 under it
             // stays hidden, and so does his own channel.
             s.userLevel = QStringLiteral("1");
             s.userAgentId = QStringLiteral("000001");
             s.agentId = QStringLiteral("H00001");
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StaffListSearch s;
        s.useType = 0;
        c.edit(s);
        EXPECT_EQ(ids(s), c.expected);
    }
}

// Called without the row numbers, the procedure returns the five rows in the everyone order: row 0
// is 김관리, 1 정오류, 2 이사용 and 4 박퇴사.
TEST_P(StaffList, RowsNameTheirCodesAndMaskResidentNumbers)
{
    StaffListSearch s;
    s.useType = 0;
    QVariantList args = StaffListArguments(s);
    const Recordset r = call(QStringLiteral("sR_Admin_CTE"), args);
    ASSERT_EQ(r.RecordCount(), 5);
    // Columns 0 to 6 are the id, channel, name, masked resident number, login id, employment text
    // and role text. Columns 9 and 10 are the department and position names, 11 the assembled
    // address and 15 the change time.
    ASSERT_EQ(r.FieldCount(), 18);
    const auto row = [&r](int i) {
        QStringList texts;
        for (const QVariant &v : r.Rows()[size_t(i)])
            texts << v.toString();
        return texts;
    };
    const QStringList kim = row(0);
    // The login id is the lower-cased id that addStaff wrote. The resident number keeps only the
    // six digits before the dash.
    EXPECT_EQ(kim.mid(0, 7), Texts({"A000000001", "본사", "김관리", "900101-*******", "a000000001", "근무중", "관리자"}));
    EXPECT_EQ(kim[9], QStringLiteral("영업부"));
    // The address is assembled as (zip)address1, a space, then address2.
    EXPECT_EQ(kim[11], QStringLiteral("(12345)서울시 1층"));
    EXPECT_EQ(kim.mid(16), Texts({"0", "0"}));
    const QStringList jung = row(1);
    // UseType 7 is shown as 코드에러, and Approve 9 as 담당자.
    EXPECT_EQ(jung.mid(5, 2), Texts({"코드에러", "담당자"}));
    // A missing resident number stays empty instead of becoming a mask.
    EXPECT_EQ(jung[3], QString());
    const QStringList lee = row(2);
    EXPECT_EQ(lee[1], QStringLiteral("강남지점"));
    EXPECT_EQ(lee[10], QStringLiteral("주임"));
    EXPECT_EQ(lee[3], QStringLiteral("850505-*******"));
    EXPECT_EQ(lee[15], QStringLiteral("2024-04-02 15:00:00"));
    const QStringList park = row(4);
    EXPECT_EQ(park.mid(1, 1) + park.mid(5, 2), Texts({"서울그룹", "퇴사", "사용자"}));
    // Without a zip and a first address line, only the separating space remains before address2.
    EXPECT_EQ(park[11], QStringLiteral(" 50% 할인로"));
    for (const QVariantList &values : r.Rows())
        EXPECT_FALSE(values.at(3).toString().contains(QLatin1String("1234567")));
}

// Role 1 and the text nobody match no one, yet the counters describe the whole table without the
// reserved id. There are 5 staff. UseType 0 counts A1, A2 and A4 (3); UseType 1 counts A3 (1).
// Approve 0 counts A1 (1), Approve 1 counts A2 and A3 (2), and Approve 2 counts A4 (1). A5 counts
// only in TCnt.
TEST_P(StaffList, CountersDescribeTheWholeTableButTheReservedId)
{
    StaffListSearch s;
    s.role = 1;
    s.text = QStringLiteral("nobody");
    const Recordset c = call(QStringLiteral("sGet_Admin_CTE"), StaffListArguments(s));
    ASSERT_EQ(c.RecordCount(), 1);
    const QStringList fields = Texts({"TCnt", "UseType0", "UseType1", "Approve0", "Approve1", "Approve2"});
    QStringList values;
    for (const QString &f : fields)
        values << c.Text(f);
    EXPECT_EQ(values, Texts({"5", "3", "1", "1", "2", "1"}));
}

TEST_P(StaffList, LoginNameCheckFindsOnlyTheSameName)
{
    // The check trims the spaces around the name, so it finds the stored a000000002.
    EXPECT_EQ(call(QStringLiteral("sGet_Admin_LoginID"), {QStringLiteral(" a000000002 ")}).RecordCount(), 1);
    // The % is compared as a character, not as a pattern.
    EXPECT_EQ(call(QStringLiteral("sGet_Admin_LoginID"), {QStringLiteral("a00000000%")}).RecordCount(), 0);
    EXPECT_EQ(call(QStringLiteral("sGet_Admin_LoginID"), {QStringLiteral("new.person")}).RecordCount(), 0);
}

TEST_P(StaffList, DeletingSomeoneMissingIsNoSuccess)
{
    // Deleting an unknown id fails the call and shows exactly one warning box.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_Admin"), {QStringLiteral("A000000099")}));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n해당 직원 정보가 없습니다."));
    boxes.clear();
}

TEST_P(StaffList, RightsSaveWritesEveryRowOrNone)
{
    // A000000002's A0000 row starts with a NULL read flag. A000000003 has a Z0002 row of its own,
    // so the test can show that a save touches only the named staff member.
    exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead) VALUES ('A000000002', 'A0000', NULL), "
                        "('A000000002', 'Z0002', '1'), ('A000000003', 'Z0002', '1')"));
    // Joins a row's seven flags in column order: read, read-sum, insert, update, delete, print and
    // other service.
    const auto flags = [this](const char *id, const char *code) {
        return scalar(QStringLiteral("SELECT IsRead || IsReadSum || IsInsert || IsUpdate || IsDelete || IsPrint || "
                                     "IsEtcService FROM AdminView WHERE AdminID = ? AND ModuleCd = ?"),
                      {QString::fromLatin1(id), QString::fromLatin1(code)})
            .toString();
    };
    if (!DbIsOpen()) {
        ASSERT_TRUE(DbOpen());
    }
    // SaveAdminRights writes one seven-character flag string per module code into that staff
    // member's rows. For example, 1010000 sets read and insert.
    ASSERT_TRUE(DbRun([](DbSession &s) {
        SaveAdminRights(s, QStringLiteral("A000000002"),
                        {{QStringLiteral("A0000"), QStringLiteral("1010000")},
                         {QStringLiteral("Z0002"), QStringLiteral("0000001")}});
    }));
    EXPECT_EQ(flags("A000000002", "A0000"), QStringLiteral("1010000"));
    EXPECT_EQ(flags("A000000002", "Z0002"), QStringLiteral("0000001"));
    // Saving A000000002 leaves A000000003's row as it was.
    EXPECT_EQ(flags("A000000003", "Z0002"), QStringLiteral("1000000"));

    // A row that is gone makes the whole save fail and change nothing.
    EXPECT_FALSE(DbRun([](DbSession &s) {
        SaveAdminRights(s, QStringLiteral("A000000002"),
                        {{QStringLiteral("A0000"), QStringLiteral("1111111")},
                         {QStringLiteral("B0000"), QStringLiteral("1111111")}});
    }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + kRightsRowMissingText);
    boxes.clear();
    // A0000 still reads 1010000, not the 1111111 of the failed save's first pair.
    EXPECT_EQ(flags("A000000002", "A0000"), QStringLiteral("1010000"));
}

// Login and logout rows of two staff members, of today and of last year.
class History : public StaffDbTest {
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        addStaff(QStringLiteral("A000000001"), QStringLiteral("김관리"), QStringLiteral("0"), QStringLiteral("0"), N);
        addStaff(QStringLiteral("A000000002"), QStringLiteral("이사용"), QStringLiteral("1"), QStringLiteral("0"), N);
        // The dates come from the current day. The four rows of today fall inside the today filter
        // and the month counter, and the row of a year ago falls outside both.
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd "));
        const QString lastYear = QDate::currentDate().addYears(-1).toString(QStringLiteral("yyyy-MM-dd "));
        const auto add = [this](const QVariant &id, const char *type, const QString &at, const char *host) {
            exec(QStringLiteral("INSERT INTO LoginHistory (AdminID, LType, IPAddress, AppVer, Remark, RegDt) "
                                "VALUES (?, ?, '10.0.0.7', '1.0.19', ?, ?)"),
                 {id, QString::fromLatin1(type), QString::fromLatin1(host), at});
        };
        add(QStringLiteral("A000000001"), "IN", day + QStringLiteral("09:00:00"), "OFFICE-kim");
        add(QStringLiteral("A000000001"), "OUT", day + QStringLiteral("18:00:00"), "OFFICE-kim");
        add(QStringLiteral("A000000002"), "IN", day + QStringLiteral("10:00:00"), "DESK2-lee");
        // This logout has no staff id, to show how such a row is named and listed.
        add(N, "OUT", day + QStringLiteral("08:00:00"), "KIOSK-x");
        add(QStringLiteral("A000000002"), "IN", lastYear + QStringLiteral("12:00:00"), "DESK2-lee");
    }
    // In the cases below, field 0 searches the name, 1 the staff id and 2 the host. today limits
    // both dates to the current day. The tag selects all types with 99, logins with 1 and logouts
    // with 0.
    static QVariantList args(int field, const char *text, bool today, const char *tag)
    {
        LoginHistorySearch s;
        s.field = field;
        s.text = QString::fromUtf8(text);
        s.datesOn = today;
        s.from = s.to = QDate::currentDate();
        s.typeTag = QString::fromLatin1(tag);
        return LoginHistoryArguments(s);
    }
    static QStringList counters(const QVariantList &a)
    {
        const Recordset c = call(QStringLiteral("sGet_LoginHistory_CTE"), a);
        QStringList out;
        for (const char *f : {"TCnt", "ToMonthCnt", "LTypeIn", "LTypeOut"})
            out << c.Text(QString::fromLatin1(f));
        return out;
    }
    // Appends the first and last row numbers of the page. Rows count from 1, and both ends are
    // included.
    static Recordset page(QVariantList a, int first, int last)
    {
        a << first << last;
        return call(QStringLiteral("sR_LoginHistory_CTE"), a);
    }
};

// Over all time there are 5 rows: 4 of them this month, 3 logins and 2 logouts. With tag 0 and
// today, TCnt and ToMonthCnt fall to the 2 logouts, while LTypeIn and LTypeOut stay 2 and 2. With
// tag 1 over all time, ToMonthCnt is 2 because last year's login lies outside the month.
TEST_P(History, CountersFollowTheCriteria)
{
    struct Case {
        const char *name;
        QVariantList args;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"all time", args(0, "", false, "99"), Texts({"5", "4", "3", "2"})},
        {"today", args(0, "", true, "99"), Texts({"4", "4", "2", "2"})},
        {"today's logouts; in and out counters ignore the type", args(0, "", true, "0"), Texts({"2", "2", "2", "2"})},
        {"logins of all time", args(0, "", false, "1"), Texts({"3", "2", "3", "2"})},
        {"staff name", args(0, "김", false, "99"), Texts({"2", "2", "1", "1"})},
        {"staff id", args(1, "0002", false, "99"), Texts({"2", "1", "2", "0"})},
        {"host without regard to case", args(2, "desk", true, "99"), Texts({"1", "1", "1", "0"})},
        {"quote matches nothing", args(2, "'", false, "99"), Texts({"0", "0", "0", "0"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(counters(c.args), c.expected);
    }
}

// Today's rows run newest first. Rows 1 and 2 are 김관리's 18:00 logout and 이사용's 10:00 login. Rows 3
// and 4 are 김관리's 09:00 login and the 08:00 logout without staff.
TEST_P(History, PagesRunNewestFirst)
{
    const QVariantList today = args(0, "", true, "99");
    const Recordset first = page(today, 1, 2);
    // Column 1 is the time, 2 the type text, 3 the name, 4 the version, 5 the address, 6 the host
    // and 7 the staff id.
    ASSERT_EQ(first.FieldCount(), 8);
    EXPECT_EQ(column(first, 2), Texts({"로그아웃", "로그인"}));
    EXPECT_EQ(column(first, 3), Texts({"김관리", "이사용"}));
    EXPECT_TRUE(column(first, 1)[0].endsWith(QLatin1String("18:00:00")));
    const Recordset second = page(today, 3, 4);
    // A row without a staff member shows - as its name and an empty staff id.
    EXPECT_EQ(column(second, 3), Texts({"김관리", "-"}));
    EXPECT_EQ(column(second, 6), Texts({"OFFICE-kim", "KIOSK-x"}));
    EXPECT_EQ(column(second, 4), Texts({"1.0.19", "1.0.19"}));
    EXPECT_EQ(column(second, 5), Texts({"10.0.0.7", "10.0.0.7"}));
    EXPECT_EQ(column(second, 7), QStringList({QStringLiteral("A000000001"), QString()}));
    EXPECT_EQ(page(today, 5, 6).RecordCount(), 0);
    // A page past the last row is empty, and so is one whose last row comes before its first.
    EXPECT_EQ(page(today, 1, 0).RecordCount(), 0);
    EXPECT_EQ(column(page(args(0, "", true, "0"), 1, 30), 2), Texts({"로그아웃", "로그아웃"}));
}

// Each fixture runs once for every engine that TestEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, StaffList, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, History, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
