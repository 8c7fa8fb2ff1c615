/*
 * Runs the customer, company and contact stored procedures on each test engine the way the edit
 * dialogs and list screens call them. DbCommand is the shared command object. The save helpers
 * clear it, append named parameters and execute, and the tests then read generated keys such as
 * @CUSTID back from it. Lists are checked in pairs: the sGet_…_CTE count procedure and the
 * sR_…_CTE page procedure take the same positional filters, and the page procedure also takes
 * first and last row numbers. Raised procedure messages are checked with expectRaised, which also
 * reopens the connection.
 */
#include "CustomersTest.h"

#include <QDate>

#include <vector>

namespace {
// n null arguments with some 1-based positions overridden. args(15, {{9, "1"}}) sets the status
// filter in a[8].
QVariantList args(int n, std::initializer_list<std::pair<int, QVariant>> set = {})
{
    QVariantList a(n, N);
    for (const auto &[pos, v] : set)
        a[pos - 1] = v;
    return a;
}

// Appends the 1-based, inclusive first and last row numbers that the page procedures take after
// the filters. 1 to 30 is one screen.
QVariantList paged(QVariantList a, qlonglong first, qlonglong last)
{
    a << first << last;
    return a;
}

class Customers : public CustomersTest {
protected:
    // sI_Customer (no id) or sU_Customer, as the edit dialog sends them.
    static bool saveCustomer(const QVariant &id, const QString &name, const QVariant &level, const QVariant &admin)
    {
        // Clear drops the previous call's parameters, so values read back afterwards belong to
        // this call.
        DbCommand.Clear();
        // An invalid id QVariant selects the insert procedure. No @CUSTID is appended then, and
        // the test reads the new id through DbCommand.Parameter after Execute.
        DbCommand.CommandText = id.isValid() ? QStringLiteral("sU_Customer") : QStringLiteral("sI_Customer");
        const auto add = [](const char *n, DbType t, int size, const QVariant &v) {
            DbCommand.Append(QString::fromLatin1(n), t, ParamDir::Input, size, v);
        };
        if (id.isValid())
            add("@CUSTID", DbType::Char, 13, id);
        add("@CUSTNM", DbType::VarChar, 80, name);
        add("@CUST_STATUS", DbType::Char, 1, QStringLiteral("0"));
        add("@CUST_TYPE", DbType::Char, 1, QStringLiteral("3"));
        // The level is passed through as given. N clears it on update.
        add("@CUST_LEVEL", DbType::Char, 10, level);
        add("@TELNO", DbType::VarChar, 15, N);
        add("@HTELNO", DbType::VarChar, 15, QStringLiteral("010-1234-5678"));
        add("@TARGET_NM", DbType::Char, 10, QStringLiteral("B88001"));
        add("@TARGET_NO1", DbType::VarChar, 50, QStringLiteral("101"));
        add("@TARGET_NO2", DbType::VarChar, 50, QStringLiteral("1203"));
        add("@ZIPCODE", DbType::Char, 7, N);
        add("@ADDRESS1", DbType::VarChar, 80, u8("서울 강남구"));
        // The second address line carries % and _, so the joined address in the list can be
        // compared text for text.
        add("@ADDRESS2", DbType::VarChar, 80, u8("100%_빌딩"));
        add("@EMAIL", DbType::VarChar, 80, N);
        add("@CAR_TYPE_ID", DbType::Char, 5, QStringLiteral("00007"));
        add("@CAR_NO", DbType::VarChar, 20, u8("12가 3456"));
        add("@REV_SMS", DbType::Char, 1, QStringLiteral("1"));
        add("@REV_EMAIL", DbType::Char, 1, QStringLiteral("0"));
        add("@REMARK", DbType::VarChar, 1000, N);
        // The registering admin decides the customer's sales group. A000000002 belongs to H00001.
        add("@REG_ADMIN", DbType::Char, 10, admin);
        return DbCommand.Execute();
    }
    // Inserts straight into the table with a fixed mobile number and with the second address line
    // and remark derived from the name, so address, remark and mobile searches have known hits.
    // editDate and head default to null.
    static void addCustomer(const char *id, const char *name, const char *status, const char *kind, const char *level,
                            const char *regDate, const QVariant &editDate = N, const QVariant &head = N)
    {
        exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, CUST_STATUS, CUST_TYPE, CUST_LEVEL, HTELNO, "
                            "ADDRESS1, ADDRESS2, REMARK, HEAD_ID, REG_DATE, EDIT_DATE) "
                            "VALUES (?, ?, ?, ?, ?, '010-1111-2222', ?, ?, ?, ?, ?, ?)"),
             {u8(id), u8(name), u8(status), u8(kind), u8(level), u8("서울 송파구"), u8(name) + u8(" 상세"),
              u8(name) + u8(" 메모"), head, u8(regDate), editDate});
    }
};

TEST_P(Customers, InsertGetUpdateDeleteRoundTrip)
{
    ASSERT_TRUE(saveCustomer({}, u8("O'Neil 고객"), QStringLiteral("B6002"), QStringLiteral("A000000002")));
    const QString id = DbCommand.Parameter(QStringLiteral("@CUSTID")).toString();
    // Ids are C followed by twelve zero-padded digits, thirteen characters in all.
    EXPECT_EQ(id, QStringLiteral("C000000000001"));
    EXPECT_EQ(id.size(), 13);
    // The registering staff member's sales group scopes the customer.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HEAD_ID FROM Customer WHERE CUSTID = ?"), {id}).toString(),
              QStringLiteral("H00001"));

    // The single-row fetch returns display names next to the raw codes for type, target, car type
    // and registering admin.
    Recordset r = call(QStringLiteral("sGet_Customer"), {id});
    ASSERT_EQ(r.RecordCount(), 1);
    const std::vector<std::pair<const char *, const char *>> loaded{
        {"CUSTNM", "O'Neil 고객"},  {"CUST_TYPE_NM", "개인사업자"}, {"CUST_LEVEL", "B6002"},
        {"CUST_TYPE", "3"},         {"TARGET_NM_NM", "은마아파트"}, {"TARGET_NM", "B88001"},
        {"CAR_TYPE_NM", "중형"},     {"CAR_TYPE_ID", "00007"},      {"CAR_MST_TYPE_NM", "쏘나타"},
        {"REV_SMS", "1"},           {"REV_EMAIL", "0"},            {"CUST_STATUS", "0"},
        {"REG_ADMIN_NM", "이그룹"}};
    for (const auto &[field, value] : loaded)
        EXPECT_EQ(r.Text(u8(field)), u8(value)) << field;
    // A fresh insert has no edit date.
    EXPECT_TRUE(r.IsNull(QStringLiteral("EDIT_DATE")));

    // The list row: names and joined texts.
    Recordset page = call(QStringLiteral("sR_Customer_CTE_QV"), paged(args(15), 1, 30));
    ASSERT_EQ(page.RecordCount(), 1);
    EXPECT_EQ(page.FieldCount(), 20);
    EXPECT_EQ(page.Text(1), u8("정상"));
    EXPECT_EQ(page.Text(2), u8("법인"));
    EXPECT_EQ(page.Text(3), u8("개인사업자"));
    EXPECT_EQ(page.Text(8), u8("101/1203"));
    EXPECT_EQ(page.Text(12), u8("서울 강남구 100%_빌딩"));
    EXPECT_EQ(call(QStringLiteral("sGet_Customer_CTE_QV"), args(15)).Value(QStringLiteral("ToMonthCnt")).toInt(), 1);

    // Updating with N clears the level, and the editing admin's name comes back in EDIT_ADMIN.
    ASSERT_TRUE(saveCustomer(id, u8("새이름"), N, QStringLiteral("A000000001")));
    r = call(QStringLiteral("sGet_Customer"), {id});
    EXPECT_EQ(r.Text(QStringLiteral("CUSTNM")), u8("새이름"));
    EXPECT_TRUE(r.IsNull(QStringLiteral("CUST_LEVEL")));
    EXPECT_EQ(r.Text(QStringLiteral("EDIT_ADMIN")), u8("김관리"));

    // An update that finds no row fails and changes nothing.
    expectNoBoxes = false;
    // An id with no row makes Execute return false. The count then shows the update did not insert
    // a row under the new name.
    EXPECT_FALSE(saveCustomer(QStringLiteral("C000000000999"), u8("없음"), N, N));
    expectRaised(u8("해당 고객 정보가 없습니다."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Customer WHERE CUSTNM = ?"), {u8("없음")}).toInt(), 0);

    // Deleting takes the contacts along; a second delete fails.
    exec(QStringLiteral("INSERT INTO CustomerSub (CustSub, CustID, SustNm, RegDt) VALUES ('S000000001', ?, 'x', "
                        "'2024-01-01 00:00:00')"),
         {id});
    // The delete also removes the customer's CustomerSub rows. A second delete finds nothing and
    // raises the not-found message.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_Customer_QV"), {id}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CustomerSub")).toInt(), 0);
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_Customer_QV"), {id}));
    expectRaised(u8("해당 고객 정보가 없습니다."));
}

TEST_P(Customers, ListFollowsEachArgumentAndCountsByStatus)
{
    // Three customers chosen to tell the filters apart: a quote and % and _ in the names, one
    // withdrawn, one of kind 3, and registration times at both edges of March, plus one April
    // edit.
    addCustomer("C000000000001", "김민준", "0", "0", "B6001", "2024-03-01 10:00:00");
    addCustomer("C000000000002", "O'Neil", "0", "3", "B6003", "2024-03-31 23:59:59", u8("2024-04-02 09:00:00"));
    addCustomer("C000000000003", "100%_할인", "1", "0", "B6001", "2024-04-01 00:00:00");
    struct Case {
        const char *name;
        QVariantList a;
        QStringList ids;
        int normal, withdrawn;
    };
    // The expected order puts the latest registration first.
    const QStringList all{"C000000000003", "C000000000002", "C000000000001"};
    // Argument numbers: 1 name (case ignored, so o'n finds O'Neil), 2 number part, 5 either
    // address line, 8 remark, 9 status, 10 kind, 11 type, 12–13 registered range, 14–15 changed
    // range. The range 20240301–20240331 includes 23:59:59 on the last day. The status counts
    // ignore the status filter itself, so Withdrawn still counts 2 and 1.
    const std::vector<Case> cases{
        {"All", args(15), all, 2, 1},
        {"Quote", args(15, {{1, u8("o'n")}}), {"C000000000002"}, 1, 0},
        {"PercentIsLiteral", args(15, {{1, QStringLiteral("%")}}), {"C000000000003"}, 0, 1},
        {"UnderscoreIsLiteral", args(15, {{8, QStringLiteral("_")}}), {"C000000000003"}, 0, 1},
        {"Number", args(15, {{2, QStringLiteral("0002")}}), {"C000000000002"}, 1, 0},
        {"AddressInEitherColumn", args(15, {{5, u8("민준 상세")}}), {"C000000000001"}, 1, 0},
        {"Withdrawn", args(15, {{9, QStringLiteral("1")}}), {"C000000000003"}, 2, 1},
        {"Kind", args(15, {{10, QStringLiteral("3")}}), {"C000000000002"}, 1, 0},
        {"Type", args(15, {{11, QStringLiteral("B6001")}}), {"C000000000003", "C000000000001"}, 1, 1},
        {"RegisteredMarch", args(15, {{12, QStringLiteral("20240301")}, {13, QStringLiteral("20240331")}}),
         {"C000000000002", "C000000000001"}, 2, 0},
        {"ChangedApril", args(15, {{14, QStringLiteral("20240401")}, {15, QStringLiteral("20240430")}}),
         {"C000000000002"}, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Recordset count = call(QStringLiteral("sGet_Customer_CTE_QV"), c.a);
        // TCnt must equal the number of rows the page procedure returns for the same filters.
        EXPECT_EQ(count.Value(QStringLiteral("TCnt")).toInt(), c.ids.size());
        EXPECT_EQ(count.Value(QStringLiteral("CUST_STATUS0")).toInt(), c.normal);
        EXPECT_EQ(count.Value(QStringLiteral("CUST_STATUS1")).toInt(), c.withdrawn);
        EXPECT_EQ(column(call(QStringLiteral("sR_Customer_CTE_QV"), paged(c.a, 1, 30)), QStringLiteral("CUSTID")),
                  c.ids);
    }
}

TEST_P(Customers, PagesOfSixtyOne)
{
    // All 61 share one registration time. The newest-first order then starts at number 61.
    ASSERT_TRUE(DbRun([](DbSession &s) {
        DbTransaction tx(s);
        for (int i = 1; i <= 61; ++i)
            s.exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, REG_DATE) VALUES (?, ?, '2024-01-01 00:00:00')"),
                   {QStringLiteral("C%1").arg(i, 12, 10, QLatin1Char('0')), QStringLiteral("고객%1").arg(i)});
        tx.commit();
    }));
    struct PageCase {
        const char *name;
        qlonglong first, last;
        int rows;
        int firstNumber; // customers run from the newest
    };
    // Rows are inclusive and 1-based. 61 to 90 yields only the 61st row, customer 1. A last row
    // below the first, or a first row past 61, returns nothing.
    const PageCase cases[]{{"First", 1, 30, 30, 61}, {"Third", 61, 90, 1, 1}, {"Nothing", 1, 0, 0, 0},
                           {"PastTheEnd", 62, 90, 0, 0}, {"All", 1, 61, 61, 61}};
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.name);
        Recordset r = call(QStringLiteral("sR_Customer_CTE_QV"), paged(args(15), c.first, c.last));
        ASSERT_EQ(r.RecordCount(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(r.Text(QStringLiteral("CUSTID")), QStringLiteral("C%1").arg(c.firstNumber, 12, 10, QLatin1Char('0')));
            // RowNum of the first returned row equals the requested first row number.
            EXPECT_EQ(r.Value(QStringLiteral("RowNum")).toLongLong(), c.first);
        }
    }
}

TEST_P(Customers, PickerScopesByGroupAndMatchesTextLiterally)
{
    // One customer has no group, one is in H00001 and one is in H00002.
    addCustomer("C000000000001", "김민준", "0", "0", "B6001", "2024-03-01 10:00:00");
    addCustomer("C000000000002", "김서연", "0", "0", "B6002", "2024-03-01 10:00:00", N, QStringLiteral("H00001"));
    addCustomer("C000000000003", "김하늘", "0", "0", "B6001", "2024-03-01 10:00:00", N, QStringLiteral("H00002"));
    const auto pick = [](const QVariantList &a) {
        return column(call(QStringLiteral("sR_Serch_Customer_QV"), a), QStringLiteral("CUSTID"));
    };
    // Picker arguments in order: type code, group id, two further ids, then the text.
    EXPECT_EQ(pick({N, N, N, N, u8("김")}), (QStringList{"C000000000001", "C000000000002", "C000000000003"}));
    // Group staff see their group's customers and those of no group.
    EXPECT_EQ(pick({N, QStringLiteral("H00001"), N, N, u8("김")}), (QStringList{"C000000000001", "C000000000002"}));
    // The type filter keeps B6001 only, and the leading blank that the client sends does not stop
    // the name match.
    EXPECT_EQ(pick({QStringLiteral("B6001"), N, N, N, u8(" 김")}), (QStringList{"C000000000001", "C000000000003"}));
    // %% matches no name, so wildcard characters are taken literally.
    EXPECT_EQ(pick({N, N, N, N, QStringLiteral("%%")}), QStringList());
    EXPECT_EQ(pick({N, N, N, N, QStringLiteral("1111")}).size(), 3); // mobile numbers match too
    // The picker returns eight columns, with the name at 3 and the mobile number at 5.
    const Recordset r = call(QStringLiteral("sR_Serch_Customer_QV"), {N, N, N, N, u8("민준")});
    ASSERT_EQ(r.FieldCount(), 8);
    EXPECT_EQ(r.Text(3), u8("김민준"));
    EXPECT_EQ(r.Text(5), QStringLiteral("010-1111-2222"));
}

class Companies : public CustomersTest {
protected:
    // sI_Company (no id) or sU_Company with the dialog's thirty parameters.
    static bool saveCompany(const QVariant &id, const QString &name, const QVariant &regNo, const QVariant &depNo = N,
                            const QVariant &kind = QStringLiteral("B8002"))
    {
        // All parameters are VarChar inputs in the dialog's order. An insert sends 29 of them and
        // the procedure supplies @CorpID.
        DbCommand.Clear();
        DbCommand.CommandText = id.isValid() ? QStringLiteral("sU_Company") : QStringLiteral("sI_Company");
        const auto add = [](const char *n, int size, const QVariant &v) {
            DbCommand.Append(QString::fromLatin1(n), DbType::VarChar, ParamDir::Input, size, v);
        };
        if (id.isValid())
            add("@CorpID", 10, id);
        add("@AgentID", 10, N);
        add("@CorpNm", 100, name);
        add("@CorpStatus", 1, QStringLiteral("1"));
        add("@CorpType", 10, kind);
        add("@OwnRegNo", 15, regNo);
        for (const char *p : {"@RepreNm", "@TelNo1", "@TelNo2"})
            add(p, 40, N);
        add("@HPhoneNo", 15, QStringLiteral("010-7001-4500"));
        for (const char *p : {"@FaxNo", "@UpTae", "@JongMok", "@ZipCode", "@Address1", "@Address2", "@EMail",
                              "@HomePage"})
            add(p, 80, N);
        add("@BankCd", 10, QStringLiteral("B62002"));
        add("@AccountNo", 20, N);
        add("@DepJuminNo", 50, depNo);
        add("@Depositer", 30, N);
        add("@PayDay", 10, QStringLiteral("B63002"));
        add("@PayRemark", 80, N);
        // UserFiled1 holds a date as text, which the first user-date filter finds.
        add("@UserFiled1", 40, QStringLiteral("2024-05-01"));
        for (const char *p : {"@UserFiled2", "@UserFiled3", "@UserFiled4", "@Remark"})
            add(p, 40, N);
        add("@AdminID", 10, QStringLiteral("A000000001"));
        return DbCommand.Execute();
    }
    // Only meaningful right after a saveCompany insert, because it reads the shared command's
    // @CorpID.
    static QString lastId() { return DbCommand.Parameter(QStringLiteral("@CorpID")).toString(); }
};

TEST_P(Companies, SaveListMaskAndDuplicateRules)
{
    // The first company is saved with a dashed number and a full depositor number. Its id is P
    // plus nine zero-padded digits.
    ASSERT_TRUE(saveCompany({}, u8("(주)클린케미칼"), QStringLiteral("214-86-12345"), QStringLiteral("701215-1234567")));
    const QString first = lastId();
    EXPECT_EQ(first, QStringLiteral("P000000001"));
    // The second company is of kind B8003 and is saved with an undashed number.
    ASSERT_TRUE(saveCompany({}, u8("스마트주차"), QStringLiteral("6178177889"), N, QStringLiteral("B8003")));
    const QString second = lastId();

    // Dashes and blanks are ignored; an edit does not match itself.
    const auto same = [](const QVariant &digits, const QVariant &except) {
        return column(call(QStringLiteral("sR_Company_SameRegNo"), {digits, except}), QStringLiteral("CorpID"));
    };
    EXPECT_EQ(same(QStringLiteral("2148612345"), N), QStringList{first});
    EXPECT_EQ(same(QStringLiteral("617-81-77889"), N), QStringList{second});
    EXPECT_EQ(same(QStringLiteral("2148612345"), first), QStringList());
    EXPECT_EQ(same(QStringLiteral("2148612345"), second), QStringList{first});
    // SQL-shaped text is only a number that matches nothing.
    EXPECT_EQ(same(QStringLiteral("' OR '1'='1"), N), QStringList());

    // The depositor's number leaves masked; the editor reads it whole.
    Recordset page = call(QStringLiteral("sR_Company_CTE"), paged(args(27), 1, 30));
    ASSERT_EQ(page.RecordCount(), 2);
    // 31 columns, newest first, so MoveNext lands on the first company. Text(18) is the masked
    // depositor number and Text(15) is the bank name.
    EXPECT_EQ(page.FieldCount(), 31);
    page.MoveNext();
    EXPECT_EQ(page.Text(0), first);
    EXPECT_EQ(page.Text(18), QStringLiteral("701215-*******"));
    EXPECT_EQ(page.Text(1), u8("정상"));
    EXPECT_EQ(page.Text(2), u8("매입처"));
    EXPECT_EQ(page.Text(15), u8("신한은행"));
    // The editor's fetch returns the depositor number unmasked.
    EXPECT_EQ(call(QStringLiteral("sGet_Company"), {first}).Text(QStringLiteral("DepJuminNo")),
              QStringLiteral("701215-1234567"));

    // A contact for the second company, to be found by the contact-name filter and removed with
    // the company.
    exec(QStringLiteral("INSERT INTO CompanySub (CorpSub, CorpID, SustNm, RegDt) VALUES ('S000000001', ?, ?, "
                        "'2024-01-01 00:00:00')"),
         {second, u8("강도윤")});
    struct Case {
        const char *name;
        QVariantList a;
        QStringList ids;
    };
    // Company argument numbers: 3 number part, 12 contact name, 19–20 first user date, 23 status,
    // 24 kind, 26 bank. Argument 25 changes nothing.
    const std::vector<Case> cases{
        {"RegNoDigits", args(27, {{3, QStringLiteral("86-123")}}), {first}},
        {"ContactName", args(27, {{12, u8("도윤")}}), {second}},
        {"KindTab", args(27, {{24, QStringLiteral("B8003")}}), {second}},
        {"Stopped", args(27, {{23, QStringLiteral("0")}}), {}},
        {"Bank", args(27, {{26, QStringLiteral("B62002")}}), {second, first}},
        {"UserDate1", args(27, {{19, QStringLiteral("20240501")}, {20, QStringLiteral("20240501")}}), {second, first}},
        {"ArgumentTwentyFiveIgnored", args(27, {{25, QStringLiteral("x")}}), {second, first}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(QStringLiteral("sGet_Company_CTE"), c.a).Value(QStringLiteral("TCnt")).toInt(), c.ids.size());
        EXPECT_EQ(column(call(QStringLiteral("sR_Company_CTE"), paged(c.a, 1, 30)), QStringLiteral("CorpID")), c.ids);
    }
    // As with customers, the status counts ignore the status filter: both companies still count
    // under status 1.
    const Recordset counts = call(QStringLiteral("sGet_Company_CTE"), args(27, {{23, QStringLiteral("0")}}));
    EXPECT_EQ(counts.Value(QStringLiteral("CorpStatus1")).toInt(), 2);
    EXPECT_EQ(counts.Value(QStringLiteral("CorpStatus0")).toInt(), 0);

    expectNoBoxes = false;
    // An update of an unknown id fails with the not-found message.
    EXPECT_FALSE(saveCompany(QStringLiteral("P000000099"), u8("없음"), N));
    expectRaised(u8("해당 거래처 정보가 없습니다."));
    // The delete also removes the company's CompanySub rows.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_Company"), {second}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CompanySub")).toInt(), 0);
}

class Contacts : public CustomersTest {
protected:
    // Kind "1" means a customer contact and any other kind a company contact. An invalid key
    // selects insert. The owner id is 13 wide for customers and 10 for companies.
    static bool saveContact(const QString &kind, const QVariant &key, const QString &owner, const QString &name)
    {
        const bool customer = kind == QLatin1String("1");
        DbCommand.Clear();
        DbCommand.CommandText = (key.isValid() ? QStringLiteral("sU_") : QStringLiteral("sI_"))
                                + (customer ? QStringLiteral("CustomerSub") : QStringLiteral("CompanySub"));
        const auto add = [](const QString &n, int size, const QVariant &v) {
            DbCommand.Append(n, DbType::VarChar, ParamDir::Input, size, v);
        };
        if (key.isValid())
            add(customer ? QStringLiteral("@CustSub") : QStringLiteral("@CorpSub"), 10, key);
        add(customer ? QStringLiteral("@CustID") : QStringLiteral("@CorpID"), customer ? 13 : 10, owner);
        add(QStringLiteral("@SustNm"), 50, name);
        add(QStringLiteral("@SBuseo"), 10, QStringLiteral("B16001"));
        add(QStringLiteral("@SJikwi"), 10, N);
        add(QStringLiteral("@STelNo"), 15, N);
        add(QStringLiteral("@SHPhoneNo"), 15, QStringLiteral("010-1212-3434"));
        add(QStringLiteral("@SMailAddr"), 80, N);
        add(QStringLiteral("@SRemark"), 255, N);
        add(QStringLiteral("@AdminID"), 10, QStringLiteral("A000000001"));
        return DbCommand.Execute();
    }
};

TEST_P(Contacts, OwnerKeyWholeAndDuplicatesWithinOneOwner)
{
    exec(QStringLiteral("INSERT INTO Customer (CUSTID, CUSTNM, REG_DATE) VALUES ('C000000000001', 'a', "
                        "'2024-01-01 00:00:00'), ('C000000000002', 'b', '2024-01-01 00:00:00')"));
    exec(QStringLiteral("INSERT INTO Company (CorpID, CorpNm, CorpType, RegDt) VALUES ('P000000001', 'c', 'B8001', "
                        "'2024-01-01 00:00:00')"));
    ASSERT_TRUE(saveContact(QStringLiteral("1"), {}, QStringLiteral("C000000000001"), u8("정하늘")));
    // The generated key comes back in @CustSub, and the row keeps the full owner id.
    const QString key = DbCommand.Parameter(QStringLiteral("@CustSub")).toString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CustID FROM CustomerSub WHERE CustSub = ?"), {key}).toString(),
              QStringLiteral("C000000000001"));
    ASSERT_TRUE(saveContact(QStringLiteral("2"), {}, QStringLiteral("P000000001"), u8("정하늘")));
    const QString corpKey = DbCommand.Parameter(QStringLiteral("@CorpSub")).toString();

    // Arguments: kind, owner, name, and a key to leave out.
    const auto same = [](const char *kind, const char *owner, const QString &name, const QVariant &except) {
        return call(QStringLiteral("sR_CustomerSub_SameName"), {u8(kind), u8(owner), name, except}).RecordCount();
    };
    // Duplicates count only within one owner. Leaving out the contact's own key lets an edit keep
    // its name, and quoted text is compared literally.
    EXPECT_EQ(same("1", "C000000000001", u8("정하늘"), N), 1);
    EXPECT_EQ(same("1", "C000000000002", u8("정하늘"), N), 0); // another owner
    EXPECT_EQ(same("1", "C000000000001", u8("정하늘"), key), 0); // itself
    EXPECT_EQ(same("2", "P000000001", u8("정하늘"), N), 1);
    EXPECT_EQ(same("1", "C000000000001", u8("정하늘' OR ''='"), N), 0);

    // The list form and the one-contact form.
    Recordset list = call(QStringLiteral("sGet_CustomerSub"), {QStringLiteral("C000000000001")});
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldCount(), 17);
    EXPECT_EQ(list.Text(0), key);
    EXPECT_EQ(list.Text(2), u8("정하늘"));
    EXPECT_EQ(list.Text(4), u8("영업부"));
    // Given a key, only that owner's contact is returned, so another owner's id yields none.
    EXPECT_EQ(call(QStringLiteral("sGet_CustomerSub"), {QStringLiteral("C000000000002"), key}).RecordCount(), 0);

    ASSERT_TRUE(saveContact(QStringLiteral("1"), key, QStringLiteral("C000000000001"), u8("정하늘2")));
    Recordset one = call(QStringLiteral("sGet_CustomerSub"), {QStringLiteral("C000000000001"), key});
    EXPECT_EQ(one.Text(QStringLiteral("SustNm")), u8("정하늘2"));
    // An update sets EditDt.
    EXPECT_FALSE(one.IsNull(QStringLiteral("EditDt")));

    expectNoBoxes = false;
    // Another owner's key does not reach the contact; an unknown owner gets none.
    EXPECT_FALSE(saveContact(QStringLiteral("1"), key, QStringLiteral("C000000000002"), u8("남의것")));
    expectRaised(u8("해당 담당자 정보가 없습니다."));
    EXPECT_FALSE(saveContact(QStringLiteral("1"), {}, QStringLiteral("C000000000009"), u8("유령")));
    expectRaised(u8("해당 고객 정보가 없습니다."));
    // Kind 3 is neither customer nor company and is refused.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sD_Customer_Sub"), {QStringLiteral("3"), key}));
    expectRaised(u8("담당자 구분이 올바르지 않습니다."));

    // Kind 2 deletes from CompanySub only, so the customer contact remains.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_Customer_Sub"), {QStringLiteral("2"), corpKey}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CompanySub")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CustomerSub")).toInt(), 1);
}
} // namespace

// Each fixture runs once per engine that TestEngines returns, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, Customers, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, Companies, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, Contacts, testing::ValuesIn(TestEngines()), EngineParamName);
