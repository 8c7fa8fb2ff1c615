/*
 * Tests the basic-code procedures without windows: the nine-argument search sR_BasicCode, the get,
 * insert, update and delete procedures, the duplicate-name check, the system code names and the
 * codes a new catalog is seeded with. BasicCodes replaces the seeded codes of types 11 and 88 with
 * seven rows whose stamps, use flags, order keys and agents are fixed, so each search result can
 * be listed exactly in order. save builds one typed parameter list for both insert and update on
 * the shared DbCommand and runs it. SeededCodes keeps the seeded codes untouched, and each suite
 * runs once per engine.
 */
#include "CodesTest.h"

#include "ComboFill.h"
#include "Cp949.h"

#include <QDateTime>
#include <QRegularExpression>

#include <vector>

namespace {
// Codes of type 11 and 88 with known stamps, in place of the seeded ones.
class BasicCodes : public CodesTest {
protected:
    // The two staff rows give the admin IDs in the fixed codes their names in joined results; the
    // DELETE must come before the INSERT so types 11 and 88 hold only these seven codes.
    void SetUp() override
    {
        CodesTest::SetUp();
        addStaff(QStringLiteral("A000000001"), QStringLiteral("김관리"));
        addStaff(QStringLiteral("A000000002"), QStringLiteral("이수정"));
        exec(QStringLiteral("DELETE FROM BasicCode WHERE BasicType IN ('11', '88')"));
        exec(QStringLiteral(
            "INSERT INTO BasicCode (BasicCd, BasicType, Value1, Value2, IsUse, OrderKey, BASIC_AGENTID, RegDt, "
            "RegAdminID, UptRegDt, UptAdminID) VALUES "
            "('B11001', '11', '세차용 왁스', '대용량', '1', 2, NULL, '2024-03-01 09:00:00', 'A000000001', NULL, NULL),"
            "('B11002', '11', '광택제', '소용량', '0', 1, NULL, '2024-03-10 23:59:59', NULL, "
            "'2024-04-01 00:00:00', 'A000000002'),"
            "('B11003', '11', '타월', NULL, '1', NULL, NULL, '2024-03-11 00:00:00', NULL, '2024-04-30 12:00:00', NULL),"
            "('B11004', '11', 'Wax 100%', '할인_특가', '1', 1, NULL, '2024-02-29 18:00:00', NULL, NULL, NULL),"
            "('B88101', '88', '래미안', NULL, '1', 1, '000001', '2024-01-01 00:00:00', NULL, NULL, NULL),"
            "('B88102', '88', '자이', NULL, '1', 2, '000002', '2024-01-01 00:00:00', NULL, NULL, NULL),"
            "('B88103', '88', '힐스테이트', NULL, '1', 3, NULL, '2024-01-01 00:00:00', NULL, NULL, NULL)"));
    }

    // sI_BasicCode without a code, else sU_BasicCode, with the dialog's typed parameters.
    static bool save(const QVariant &code, const QVariant &type, const QVariant &name, const QVariant &remark,
                     const QString &isUse, const QVariant &orderKey, const QVariant &agentId, const QVariant &adminId)
    {
        // DbCommand is shared, so old parameters are cleared first; after an insert the tests read
        // the generated code back from its @BasicCd parameter.
        DbCommand.Clear();
        DbCommand.CommandText = code.isValid() ? QStringLiteral("sU_BasicCode") : QStringLiteral("sI_BasicCode");
        if (code.isValid())
            DbCommand.Append(QStringLiteral("@BasicCd"), DbType::Char, ParamDir::Input, 10, code);
        DbCommand.Append(QStringLiteral("@BasicType"), DbType::Char, ParamDir::Input, 2, type);
        DbCommand.Append(QStringLiteral("@Value1"), DbType::VarChar, ParamDir::Input, 40, name);
        DbCommand.Append(QStringLiteral("@Value2"), DbType::VarChar, ParamDir::Input, 60, remark);
        DbCommand.Append(QStringLiteral("@IsUse"), DbType::Char, ParamDir::Input, 1, isUse);
        // An invalid QVariant here is how a test asks for a null order key, which an update then
        // stores as null.
        DbCommand.Append(QStringLiteral("@OrderKey"), DbType::Integer, ParamDir::Input, 0, orderKey);
        DbCommand.Append(QStringLiteral("@BASIC_AGENTID"), DbType::Char, ParamDir::Input, 6, agentId);
        DbCommand.Append(QStringLiteral("@AdminID"), DbType::Char, ParamDir::Input, 10, adminId);
        return DbCommand.Execute();
    }
};

// One search of the table-driven test: label, the nine arguments and the expected codes.
struct ListCase {
    const char *name;
    QVariantList args; // the nine positional arguments
    QStringList codes; // in the procedure's order
};

// Builds the nine arguments in the procedure's order: type, use flag, name, remark, registration
// from and to, change from and to, agent; a null type pointer gives N, with which the search finds
// nothing.
QVariantList args9(const char *type, const QVariant &use = N, const QVariant &name = N, const QVariant &remark = N,
                   const QVariant &regFrom = N, const QVariant &regTo = N, const QVariant &uptFrom = N,
                   const QVariant &uptTo = N, const QVariant &agent = N)
{
    return {type ? QVariant(QString::fromLatin1(type)) : N, use, name, remark, regFrom, regTo, uptFrom, uptTo, agent};
}

// The first case shows the sort: in-use codes first, then by OrderKey with unnumbered codes after
// numbered ones, so B11004 (order 1), B11001 (2) and B11003 (none) come before B11002, which is
// not in use.
const std::vector<ListCase> kListCases{
    {"AllOfTheTypeInUseFirstThenOrderKeyUnnumberedLast", args9("11"), Codes({"B11004", "B11001", "B11003", "B11002"})},
    {"InUseOnly", args9("11", u8("1")), Codes({"B11004", "B11001", "B11003"})},
    {"NotInUseOnly", args9("11", u8("0")), Codes({"B11002"})},
    {"NameContains", args9("11", N, u8("왁스")), Codes({"B11001"})},
    {"NameIgnoresCase", args9("11", N, u8("wAX")), Codes({"B11004"})},
    {"NamePercentIsLiteral", args9("11", N, u8("%")), Codes({"B11004"})},
    {"BlankNameFiltersNothing", args9("11", N, u8("  ")), Codes({"B11004", "B11001", "B11003", "B11002"})},
    {"RemarkContains", args9("11", N, N, u8("용량")), Codes({"B11001", "B11002"})},
    {"RemarkUnderscoreIsLiteral", args9("11", N, N, u8("_")), Codes({"B11004"})},
    {"RegisteredRangeIncludesBothDays", args9("11", N, N, N, u8("20240301"), u8("20240310")),
     Codes({"B11001", "B11002"})},
    {"RegisteredFromOnly", args9("11", N, N, N, u8("20240311")), Codes({"B11003"})},
    {"RegisteredToOnly", args9("11", N, N, N, N, u8("20240229")), Codes({"B11004"})},
    {"ChangedRangeSkipsNeverChanged", args9("11", N, N, N, N, N, u8("20240401"), u8("20240430")),
     Codes({"B11003", "B11002"})},
    {"ChangedToTheFirstDay", args9("11", N, N, N, N, N, N, u8("20240401")), Codes({"B11002"})},
    {"UseAndNameTogether", args9("11", u8("0"), u8("왁스")), {}},
    {"ApartmentsOfOneChannel", args9("88", N, N, N, N, N, N, N, u8("000001")), Codes({"B88101"})},
    {"ApartmentsOfHeadOffice", args9("88"), Codes({"B88101", "B88102", "B88103"})},
    {"AgentIgnoredForOtherTypes", args9("11", N, N, N, N, N, N, N, u8("000001")),
     Codes({"B11004", "B11001", "B11003", "B11002"})},
    {"NoType", args9(nullptr), {}},
};

// The codes a new catalog starts with.
class SeededCodes : public CodesTest {};
} // namespace

// Name and remark match substrings regardless of case and take % and _ as plain characters; date
// bounds are yyyyMMdd whole days, so 20240310 still takes 23:59:59; change dates skip codes never
// changed; the agent narrows only type 88, and a null agent there returns every channel's codes.
TEST_P(BasicCodes, ListFiltersByEachOfTheNineArguments)
{
    for (const ListCase &c : kListCases) {
        SCOPED_TRACE(c.name);
        const Recordset r = call(QStringLiteral("sR_BasicCode"), c.args);
        EXPECT_EQ(column(r, QStringLiteral("BasicCd")), c.codes);
    }
}

// B11002 shows the type's name from the system codes, its use flag in words, an empty text for its
// null registering admin, and the changer's name from UptAdminID; the raw IsUse comes last.
TEST_P(BasicCodes, ListRowCarriesElevenColumns)
{
    const Recordset r = call(QStringLiteral("sR_BasicCode"), args9("11", N, u8("광택")));
    ASSERT_EQ(r.RecordCount(), 1);
    const QStringList fields{"BasicCd",    "BasicTypeNm", "Value1",        "Value2",   "IsUseNm", "OrderKey",
                             "RegAdminNm", "RegDt",       "UpdateAdminNm", "UptRegDt", "IsUse"};
    EXPECT_EQ(r.FieldNames(), fields);
    const QStringList values{"B11002", "구성품분류", "광택제", "소용량", "사용안함", "1", "",
                             "2024-03-10 23:59:59", "이수정", "2024-04-01 00:00:00", "0"};
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(r.Text(i), values[i]) << fields[i].toStdString();
    EXPECT_EQ(call(QStringLiteral("sR_BasicCode"), args9("11", u8("1"))).Text(QStringLiteral("IsUseNm")),
              QStringLiteral("사용중"));
}

// Each start date that is no day, a seven-digit text or letters must make the open fail with
// exactly one box; the failure may leave the connection closed, so it is reopened before the next
// case.
TEST_P(BasicCodes, DateThatIsNoDayIsReported)
{
    // Lets boxes appear here; the test counts and clears them itself.
    expectNoBoxes = false;
    for (const char *bad : {"20240230", "2024031", "yyyymmdd"}) {
        SCOPED_TRACE(bad);
        boxes.clear();
        EXPECT_FALSE(DbOpenProc(QStringLiteral("sR_BasicCode"), args9("11", N, N, N, u8(bad))));
        EXPECT_EQ(boxes.count(), 1u);
        ASSERT_TRUE(DbIsOpen() || DbOpen());
    }
}

TEST_P(BasicCodes, InsertGetUpdateDeleteRoundTripWithStamps)
{
    const QString name = QStringLiteral("O'Brien 왁스");
    ASSERT_TRUE(save({}, u8("11"), name, {}, u8("1"), u8("3"), {}, u8("A000000001")));
    const QString code = DbCommand.Parameter(QStringLiteral("@BasicCd")).toString();
    // New codes are B and a number without a leading zero, and BasicCodeOfItemData turns that
    // number back into the same code, e.g. B123 to 123 to B123.
    ASSERT_TRUE(code.contains(QRegularExpression(QStringLiteral("^B[1-9][0-9]*$")))) << code.toStdString();
    EXPECT_EQ(BasicCodeOfItemData(code.mid(1).toInt()), code);

    // A fresh code has its registration stamp and the registering admin's name but no change stamp
    // or changer.
    Recordset r = call(QStringLiteral("sGet_BasicCode"), {code});
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.Text(QStringLiteral("BasicType")), QStringLiteral("11"));
    EXPECT_EQ(r.Text(QStringLiteral("Value1")), name);
    EXPECT_TRUE(r.IsNull(QStringLiteral("Value2")));
    EXPECT_EQ(r.Value(QStringLiteral("OrderKey")).toInt(), 3);
    EXPECT_EQ(r.Text(QStringLiteral("IsUse")), QStringLiteral("1"));
    EXPECT_TRUE(isStamp(r.Value(QStringLiteral("RegDt"))));
    EXPECT_EQ(r.Text(QStringLiteral("RegAdminNm")), QStringLiteral("김관리"));
    EXPECT_TRUE(r.IsNull(QStringLiteral("UptRegDt")));
    EXPECT_TRUE(r.IsNull(QStringLiteral("UpdateAdminNm")));

    // The quoted name is bound, so the search and the duplicate check find it.
    EXPECT_EQ(column(call(QStringLiteral("sR_BasicCode"), args9("11", N, u8("O'Brien"))), QStringLiteral("BasicCd")),
              QStringList{code});
    // The arguments are type, name and a code to leave out: leaving out the code itself finds
    // nothing, and another type finds nothing either.
    EXPECT_EQ(column(call(QStringLiteral("sR_BasicCode_SameName"), {u8("11"), name, N}), QStringLiteral("BasicCd")),
              QStringList{code});
    EXPECT_EQ(call(QStringLiteral("sR_BasicCode_SameName"), {u8("11"), name, code}).RecordCount(), 0);
    EXPECT_EQ(call(QStringLiteral("sR_BasicCode_SameName"), {u8("12"), name, N}).RecordCount(), 0);

    // A head-office edit keeps the type and the owner; an empty order clears it.
    exec(QStringLiteral("UPDATE BasicCode SET BASIC_AGENTID = '000001' WHERE BasicCd = ?"), {code});
    // The change stamp and changer come from this call's @AdminID while the registering admin
    // stays; the null agent passed here does not replace the stored one.
    ASSERT_TRUE(save(code, u8("11"), u8("새 이름"), u8("메모"), u8("0"), {}, {}, u8("A000000002")));
    r = call(QStringLiteral("sGet_BasicCode"), {code});
    EXPECT_EQ(r.Text(QStringLiteral("Value1")), QStringLiteral("새 이름"));
    EXPECT_EQ(r.Text(QStringLiteral("Value2")), QStringLiteral("메모"));
    EXPECT_EQ(r.Text(QStringLiteral("IsUse")), QStringLiteral("0"));
    EXPECT_TRUE(r.IsNull(QStringLiteral("OrderKey")));
    EXPECT_EQ(r.Text(QStringLiteral("RegAdminNm")), QStringLiteral("김관리"));
    EXPECT_TRUE(isStamp(r.Value(QStringLiteral("UptRegDt"))));
    EXPECT_EQ(r.Text(QStringLiteral("UpdateAdminNm")), QStringLiteral("이수정"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BASIC_AGENTID FROM BasicCode WHERE BasicCd = ?"), {code}).Text(0),
              QStringLiteral("000001"));

    // Delete takes the code as its one argument; afterwards the get returns no row.
    ASSERT_TRUE(DbOpenProc(QStringLiteral("sD_BasicCode"), {code}));
    EXPECT_EQ(call(QStringLiteral("sGet_BasicCode"), {code}).RecordCount(), 0);
}

// Numbers are shared by all types: an insert of type 88 right after one of type 11 gets the next
// number, and every other code is lower, so a new code follows the highest number in the table.
// The agent given to the insert is stored.
TEST_P(BasicCodes, NewCodesFollowTheHighestNumber)
{
    ASSERT_TRUE(save({}, u8("11"), u8("첫째"), {}, u8("1"), {}, {}, {}));
    const QString first = DbCommand.Parameter(QStringLiteral("@BasicCd")).toString();
    ASSERT_TRUE(save({}, u8("88"), u8("둘째"), {}, u8("1"), {}, u8("000001"), {}));
    const QString second = DbCommand.Parameter(QStringLiteral("@BasicCd")).toString();
    EXPECT_EQ(second.mid(1).toLongLong(), first.mid(1).toLongLong() + 1);
    const Recordset max = rows(QStringLiteral("SELECT BasicCd FROM BasicCode WHERE BasicCd <> ? AND BasicCd <> ?"),
                               {first, second});
    for (const QString &c : column(max, QStringLiteral("BasicCd")))
        EXPECT_LT(c.mid(1).toLongLong(), first.mid(1).toLongLong()) << c.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT BASIC_AGENTID FROM BasicCode WHERE BasicCd = ?"), {second}).Text(0),
              QStringLiteral("000001"));
}

// Each failing save shows one box and may close the connection, hence DbOpen before the next call;
// the unchanged row count shows neither save wrote a row.
TEST_P(BasicCodes, FailedSavesWriteNothing)
{
    expectNoBoxes = false;
    const int before = rows(QStringLiteral("SELECT count(*) FROM BasicCode")).Value(0).toInt();
    // No name: the column refuses it.
    EXPECT_FALSE(save({}, u8("11"), {}, {}, u8("1"), {}, {}, {}));
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    // A name longer than 40 bytes of the code page.
    EXPECT_FALSE(save({}, u8("11"), QString(21, QChar(0xAC00)), {}, u8("1"), {}, {}, {}));
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM BasicCode")).Value(0).toInt(), before);

    // A code that is gone is not reported as saved.
    EXPECT_FALSE(save(u8("B99999"), u8("11"), u8("없음"), {}, u8("1"), {}, {}, {}));
    // An update of a missing code fails with this raised message.
    expectRaised(QStringLiteral("해당 기초코드 정보가 없습니다."));
}

TEST_P(BasicCodes, TypeNamesComeFromTheSystemCodes)
{
    // System type 99 names each basic type; an unknown code, another system type or a null code
    // still returns one row, with TypeNm null.
    const std::vector<std::pair<QVariantList, QVariant>> cases{
        {{u8("99"), u8("09")}, u8("차종분류")}, {{u8("99"), u8("88")}, u8("아파트명")},
        {{u8("99"), u8("10")}, u8("직급")},     {{u8("99"), u8("02")}, {}},
        {{u8("98"), u8("09")}, {}},            {{u8("99"), N}, {}},
    };
    for (const auto &[args, name] : cases) {
        SCOPED_TRACE(args.value(1).toString().toStdString());
        const Recordset r = call(QStringLiteral("func_GetSysCodeName"), args);
        ASSERT_EQ(r.RecordCount(), 1);
        if (name.isValid())
            EXPECT_EQ(r.Text(QStringLiteral("TypeNm")), name.toString());
        else
            EXPECT_TRUE(r.IsNull(QStringLiteral("TypeNm")));
    }
}

TEST_P(SeededCodes, EveryTypeIsSeededWithNamedNumberedCodes)
{
    // The 21 seeded types: each must have codes and a system name, and the distinct count below
    // rules out any other type.
    const QStringList types{"01", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12",
                            "13", "14", "15", "16", "17", "20", "26", "62", "63", "88"};
    for (const QString &type : types) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_GT(call(QStringLiteral("sR_BasicCode"), args9(type.toLatin1().constData())).RecordCount(), 0);
        EXPECT_FALSE(call(QStringLiteral("func_GetSysCodeName"), {u8("99"), type}).IsNull(QStringLiteral("TypeNm")));
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT count(DISTINCT BasicType) FROM BasicCode")).Value(0).toInt(),
              int(types.size()));
    // Every seeded code must round-trip through BasicCodeOfItemData and keep its name within the
    // 40 bytes the column holds.
    for (Recordset r = rows(QStringLiteral("SELECT BasicCd, Value1 FROM BasicCode")); !r.Eof(); r.MoveNext()) {
        const QString code = r.Text(0);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(BasicCodeOfItemData(code.mid(1).toInt()), code);
        EXPECT_LE(AnsiByteLength(r.Text(1)), 40);
    }
    // Spot checks by code: the number joins the type without its leading zero and a three-digit
    // sequence, e.g. type 09 gives B9001 and type 88 gives B88001.
    const std::vector<std::pair<const char *, const char *>> known{
        {"B9001", "경차"}, {"B16001", "영업부"}, {"B17004", "과장"}, {"B62001", "KB국민은행"},
        {"B63006", "말일"}, {"B6001", "개인"},  {"B88001", "은마아파트"}};
    for (const auto &[code, name] : known)
        EXPECT_EQ(call(QStringLiteral("sGet_BasicCode"), {u8(code)}).Text(QStringLiteral("Value1")), u8(name)) << code;
}

// Both suites run once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, BasicCodes, testing::ValuesIn(TestEngines()), EngineParamName);
INSTANTIATE_TEST_SUITE_P(Engines, SeededCodes, testing::ValuesIn(TestEngines()), EngineParamName);
