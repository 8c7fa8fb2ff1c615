/*
 * Tests the database layer: the message box chosen for each error number, then once per test
 * engine the buffered recordsets, text reads, connection nesting, bound parameters, procedure and
 * command calls, and how failures become boxes. Each DbEngine test resets global state, builds a
 * scratch database with table Thing and three rows, makes it the business database and records
 * message boxes instead of showing them. Results land in shared globals such as DbRecordset,
 * DbCommand, DbSettings and BusyFlag, so each check reads them right after its call. Two tests
 * outside the fixture cover engine-specific open failures.
 */
#include "AppState.h"
#include "Db.h"
#include "TestSupport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Two CR LF pairs separate a box's heading from its body, as the expected texts below show.
const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// One error number and the box expected for it: whether it shows, its exact text, and whether it
// uses the exclamation icon.
struct BoxCase {
    const char *name;
    quint32 number;
    bool shown;
    const char *text;
    bool exclamation;
};

class ErrorTable : public testing::TestWithParam<BoxCase> {};

TEST_P(ErrorTable, ChoosesTextAndIcon)
{
    const BoxCase &c = GetParam();
    // Every case passes the same description with no detail, so each expected text shows where the
    // description lands, or that it is dropped.
    const DbErrorBox box = DbErrorBoxFor(DbError{c.number, QStringLiteral("설명"), {}});
    EXPECT_EQ(box.shown, c.shown);
    EXPECT_EQ(box.text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.exclamation, c.exclamation);
}

// none, objectNotSet and disconnected show nothing. unreachable ignores the description and shows
// fixed text, integrity adds a fixed second line, command and raised put it under a warning
// heading with the exclamation icon, and other shows it bare.
INSTANTIATE_TEST_SUITE_P(
    Db, ErrorTable,
    testing::Values(
        BoxCase{"none", 0, false, "", false}, BoxCase{"objectNotSet", 91, false, "", false},
        BoxCase{"disconnected", 0x80010108, false, "", false},
        BoxCase{"unreachable", 0x80004005, true,
                "★ 데이터베이스서버 상태를 확인하여 주십시오.!\r\n\r\n★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다.", false},
        BoxCase{"integrity", 0x80040E2F, true, "☞ : 설명\r\n\r\n데이터베이스 저장 프로시저 내부시스템 오류", false},
        BoxCase{"command", 0x80040E14, true, "경고 :\r\n\r\n설명", true},
        BoxCase{"raised", 50000, true, "경고 :\r\n\r\n설명", true},
        BoxCase{"other", 0x80040E4D, true, "☞ : 설명", false}),
    [](const testing::TestParamInfo<BoxCase> &i) { return std::string(i.param.name); });

class DbEngine : public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        // State left by an earlier test is cleared before the scratch database is made;
        // useAsBusinessDb then points the settings DbOpen uses at it.
        ResetDbState();
        db = std::make_unique<ScratchDb>(GetParam());
        db->run([](DbSession &s) {
            s.exec(QStringLiteral("CREATE TABLE Thing (ID VARCHAR(10) NOT NULL PRIMARY KEY, Name VARCHAR(50), "
                                  "Amount INTEGER)"));
            // A1 has a name and an amount, A2 an empty name and a Null amount, and A3 a Null name,
            // so tests can tell Null from empty.
            s.exec(QStringLiteral("INSERT INTO Thing (ID, Name, Amount) VALUES ('A1', '세차', 1000), "
                                  "('A2', '', NULL), ('A3', NULL, 30)"));
        });
        db->useAsBusinessDb();
    }
    void TearDown() override
    {
        // The scratch database goes first, then the globals are reset, so the next test starts
        // clean.
        db.reset();
        ResetDbState();
    }

    static int openConnections()
    {
        // Counts connections registered under the name DbConnection, telling a kept connection
        // from a removed one.
        return int(QSqlDatabase::connectionNames().count(QStringLiteral("DbConnection")));
    }

    TestWorkstation ws;
    // Records every message box raised during the test so checks can count and inspect them.
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
};

TEST_P(DbEngine, RecordsetBuffersRowsWithNullsAndNames)
{
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT ID, Name, Amount FROM Thing ORDER BY ID")));
    DbClose();
    // Readable after the connection is gone.
    ASSERT_EQ(DbRecordset.RecordCount(), 3);
    // Field names match in any case: "name" reads column Name.
    EXPECT_EQ(DbRecordset.Text(QStringLiteral("name")), QStringLiteral("세차"));
    EXPECT_EQ(DbRecordset.Value(2).toInt(), 1000);
    DbRecordset.MoveNext();
    // A2's empty Name is not Null and reads as ""; its Amount is Null.
    EXPECT_FALSE(DbRecordset.IsNull(QStringLiteral("Name")));
    EXPECT_EQ(DbRecordset.Text(QStringLiteral("Name")), QString());
    EXPECT_TRUE(DbRecordset.IsNull(QStringLiteral("Amount")));
    DbRecordset.MoveNext();
    EXPECT_TRUE(DbRecordset.IsNull(QStringLiteral("NAME")));
    DbRecordset.MoveNext();
    // After the third MoveNext the cursor sits at Eof, where reading any field throws.
    EXPECT_TRUE(DbRecordset.Eof());
    EXPECT_THROW(DbRecordset.Value(QStringLiteral("ID")), DbException);
    // MoveFirst puts the cursor back on a row, so the next throw comes from the unknown field, not
    // from Eof.
    DbRecordset.MoveFirst();
    try {
        DbRecordset.Value(QStringLiteral("NoSuchField"));
        FAIL() << "unknown field read";
    } catch (const DbException &e) {
        EXPECT_EQ(e.error().number, DbErr::ItemNotFound);
    }
    // Recordset exceptions reach the caller directly and never raise a box.
    EXPECT_EQ(boxes.count(), 0u);
}

// A text read gives each value as the driver's value reads as text (whole
// and fractional numbers, texts, Null apart from empty) with bound texts
// and numbers, stops when told, and fails as a query fails.
TEST_P(DbEngine, TextReadsGiveEachValueAsTheDriverReadsIt)
{
    // Seven columns: three from Thing, two computed fractions and two bound texts, the second of
    // them Null. The WHERE binds a text, a negative 64-bit integer and a double, which leave A1
    // and A2.
    const QString sql = QStringLiteral("SELECT ID, Name, Amount, Amount * 0.1, Amount / 3.0, CAST(? AS VARCHAR(30)), "
                                       "CAST(? AS VARCHAR(5)) FROM Thing WHERE ID <> ? AND COALESCE(Amount, 0) > ? "
                                       "AND COALESCE(Amount, 0) < ? ORDER BY ID");
    const QVariantList binds{QStringLiteral("한글 '따옴표'"), QVariant(), QStringLiteral("A3"), qlonglong(-1), 1e9};
    // Null shows as <Null>, so it stays apart from an empty text.
    const auto shown = [](bool null, const QString &text) { return null ? QStringLiteral("<Null>") : text; };
    std::vector<QStringList> expected, read;
    int stoppedAfter = 0;
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // forEachRow gives the driver's own values, the reference that forEachText must match.
        s.forEachRow(sql, binds, [&](const QSqlQuery &q) {
            QStringList row;
            for (int i = 0; i < 7; ++i)
                row << shown(q.isNull(i), q.value(i).toString());
            expected.push_back(row);
            return true;
        });
        s.forEachText(sql, binds, [&](DbTextRow r) {
            QStringList row;
            // A null data pointer marks Null. Since A2's empty name must read as "", an empty
            // value has a non-null pointer and size 0.
            for (const std::string_view v : r)
                row << shown(!v.data(), QString::fromUtf8(v.data(), qsizetype(v.size())));
            read.push_back(row);
            return true;
        });
        // Returning false stops the read: the first call returns false because 1 < 1 fails, so
        // stoppedAfter ends at 1.
        s.forEachText(sql, binds, [&](DbTextRow) { return ++stoppedAfter < 1; });
    }));
    ASSERT_EQ(expected.size(), 2u);
    // Only the first three columns and the two bound ones are checked by value; the computed
    // fractions are only compared between the two readers.
    EXPECT_EQ(expected[0].mid(0, 3), QStringList({"A1", "세차", "1000"}));
    EXPECT_EQ(expected[1].mid(0, 3), QStringList({"A2", "", "<Null>"}));
    EXPECT_EQ(expected[0].mid(5), QStringList({"한글 '따옴표'", "<Null>"}));
    EXPECT_EQ(read, expected);
    EXPECT_EQ(stoppedAfter, 1);
    boxes.clear();
    // An unknown column makes the whole DbRun return false and raise one exclamation box.
    EXPECT_FALSE(DbRun([&](DbSession &s) {
        s.forEachText(QStringLiteral("SELECT Nope FROM Thing"), {}, [](DbTextRow) { return true; });
    }));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    boxes.clear();
    DbClose();
}

// A text read of values of other kinds (true/false, a date, a literal with a
// mark in it) gives the driver's texts too; however it ends (stopped, the
// caller failing, inside a transaction) the connection is ready for the next
// statement, and a stopped read leaves the transaction it ran in intact.
TEST_P(DbEngine, TextReadsOfOtherKindsAndEndingsLeaveTheConnectionReady)
{
    const QString dated = QStringLiteral("SELECT ID, CAST('2024-01-02' AS DATE) FROM Thing ORDER BY ID");
    // The ? inside the literal 'a?b' and inside the bound text are not parameter marks; only the
    // two bare ? are bound.
    const QString sql = QStringLiteral("SELECT ID, Amount > ?, 'a?b', ? FROM Thing ORDER BY ID");
    const QVariantList binds{qlonglong(500), QStringLiteral("끝?")};
    std::vector<QStringList> expected, read;
    const auto text = [](DbTextRow r) {
        QStringList row;
        for (const std::string_view v : r)
            row << (v.data() ? QString::fromUtf8(v.data(), qsizetype(v.size())) : QStringLiteral("<Null>"));
        return row;
    };
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        // Each statement goes through both readers, so expected and read collect the same rows in
        // the same order: three per statement, six in all.
        for (const auto &[statement, values] : {std::pair{sql, binds}, std::pair{dated, QVariantList()}}) {
            s.forEachRow(statement, values, [&](const QSqlQuery &q) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << (q.isNull(i) ? QStringLiteral("<Null>") : q.value(i).toString());
                expected.push_back(row);
                return true;
            });
            s.forEachText(statement, values, [&](DbTextRow r) {
                read.push_back(text(r));
                return true;
            });
        }
        // More rows than the server has sent when the read stops.
        const QString all = QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < ?) SELECT I, 'x' FROM N");
        // Stopped at its first row of 200000, the read must leave the connection usable, as the
        // count that follows shows.
        s.forEachText(all, {qlonglong(200000)}, [](DbTextRow) { return false; });
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM Thing")).toInt(), 3);
        // An exception from the callback leaves forEachText unchanged, and the next scalar still
        // works.
        EXPECT_THROW(s.forEachText(all, {qlonglong(200000)}, [](DbTextRow) -> bool { throw std::runtime_error("x"); }),
                     std::runtime_error);
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT Name FROM Thing WHERE ID = ?"), {QStringLiteral("A1")}).toString(),
                  QStringLiteral("세차"));
        // A stopped read inside a transaction must not end it: the updates before and after it
        // commit together and are read back below.
        DbTransaction tx(s);
        s.exec(QStringLiteral("UPDATE Thing SET Amount = 7 WHERE ID = 'A3'"));
        s.forEachText(all, {qlonglong(200000)}, [](DbTextRow) { return false; });
        s.exec(QStringLiteral("UPDATE Thing SET Name = '둘' WHERE ID = 'A2'"));
        tx.commit();
    }));
    ASSERT_EQ(expected.size(), 6u);
    // Columns 2 and 3 keep their question marks as they were.
    EXPECT_EQ(expected[0].mid(2), QStringList({"a?b", "끝?"}));
    EXPECT_EQ(read, expected);
    Recordset after;
    ASSERT_TRUE(DbRun([&](DbSession &s) {
        after = s.query(QStringLiteral("SELECT Name, Amount FROM Thing WHERE ID IN ('A2', 'A3') ORDER BY ID"));
    }));
    EXPECT_EQ(after.Text(0), QStringLiteral("둘"));
    after.MoveNext();
    // A3's Amount is 7, so the update made before the stopped read survived it.
    EXPECT_EQ(after.Text(1), QStringLiteral("7"));
    // A statement inside the rows: the server's rows still to come would be
    // lost to it, so there it fails instead of cutting the read short.
    const bool server = GetParam().name == "postgres";
    int handed = 0;
    boxes.clear();
    EXPECT_EQ(DbRun([&](DbSession &s) {
        s.forEachText(sql, binds, [&](DbTextRow) {
            s.scalar(QStringLiteral("SELECT count(*) FROM Thing"));
            // ++handed > 0 is always true, so without the refusal every row is handed.
            return ++handed > 0;
        });
    }), !server);
    EXPECT_EQ(handed, server ? 0 : 3);
    EXPECT_EQ(boxes.count(), server ? 1u : 0u);
    boxes.clear();
    DbClose();
}

TEST_P(DbEngine, EmptyResultSecondQueryAndTwoOpens)
{
    ASSERT_TRUE(DbOpen());
    // A second DbOpen while one is open reuses the same connection instead of adding one.
    ASSERT_TRUE(DbOpen());
    EXPECT_EQ(openConnections(), 1);
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT ID FROM Thing")));
    EXPECT_EQ(DbRecordset.RecordCount(), 3);
    // A query with no rows succeeds, and its empty recordset is at Eof at once.
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT ID FROM Thing WHERE ID = ?"), {QStringLiteral("none")}));
    EXPECT_EQ(DbRecordset.RecordCount(), 0);
    EXPECT_TRUE(DbRecordset.Eof());
    DbClose();
    DbClose(); // nothing open: nothing happens
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(openConnections(), 1); // kept for the next action
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(DbEngine, BoundValuesNeverBecomeSql)
{
    // The text holds quotes, a statement separator and a comment. Bound, it is stored and matched
    // as plain text, and Thing keeps its three rows plus Q1, so the count is 4.
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE Thing; --");
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbExecute(QStringLiteral("INSERT INTO Thing (ID, Name) VALUES (?, ?)"), {QStringLiteral("Q1"), hostile}));
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT Name FROM Thing WHERE Name = ?"), {hostile}));
    ASSERT_EQ(DbRecordset.RecordCount(), 1);
    EXPECT_EQ(DbRecordset.Text(0), hostile);
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) AS n FROM Thing")));
    EXPECT_EQ(DbRecordset.Value(0).toInt(), 4);
    DbClose();
}

TEST_P(DbEngine, BlankHostAndBlankQueryFailSilently)
{
    // A host of spaces counts as blank. BusyFlag and the pointer start at -1 and the hourglass, so
    // the checks show that the failed open reset both without a box.
    DbSettings.DbHost = QStringLiteral("   ");
    BusyFlag = -1;
    SetMousePointer(MousePointer::Hourglass);
    EXPECT_FALSE(DbOpen());
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    // Restores the scratch database's settings after the blank host.
    db->useAsBusinessDb();
    ASSERT_TRUE(DbOpen());
    BusyFlag = -1;
    // Blank SQL also fails without a box and resets BusyFlag.
    EXPECT_FALSE(DbOpenRecordset(QStringLiteral("  ")));
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_EQ(boxes.count(), 0u);
    DbClose();
}

TEST_P(DbEngine, DuplicateKeyGivesIntegrityBoxAndCloses)
{
    ASSERT_TRUE(DbOpen());
    BusyFlag = -1;
    // A1 already exists, so the insert breaks the primary key.
    EXPECT_FALSE(DbExecute(QStringLiteral("INSERT INTO Thing (ID, Name) VALUES (?, ?)"),
                           {QStringLiteral("A1"), QStringLiteral("dup")}));
    ASSERT_EQ(boxes.count(), 1u);
    // The integrity box names the duplicate and adds a fixed second line, with a critical icon, an
    // OK button and the application's error title. BusyFlag is reset and the connection is closed.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("☞ : ") + DbText::Duplicate + kCrLf2 + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류"));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(boxes.last().buttons, MsgButtons::OK);
    EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru - 오류!!!"));
    EXPECT_EQ(BusyFlag, 0);
    EXPECT_FALSE(DbIsOpen());
    // A use of the released connection is the silent number.
    EXPECT_FALSE(DbExecute(QStringLiteral("DELETE FROM Thing")));
    EXPECT_EQ(boxes.count(), 1u);
}

// Whatever the engine says, the box speaks Korean: the engine's text (and
// with it any English) stays out of it; only an error code may show.
TEST_P(DbEngine, EveryEngineFailureReachesItsBoxInKorean)
{
    // Two integrity failures must show their exact fixed texts; the other three must start with
    // the part of DbText::Command before its first '('.
    const struct {
        const char *name;
        const char *sql;
        QString description;
        bool integrity;
    } cases[] = {
        {"duplicate key", "INSERT INTO Thing (ID) VALUES ('A1')", DbText::Duplicate, true},
        {"required column", "INSERT INTO Thing (ID) VALUES (NULL)", DbText::Required, true},
        {"unknown column", "SELECT NoSuchColumn FROM Thing", {}, false},
        {"unknown table", "SELECT * FROM NoSuchTable", {}, false},
        {"syntax", "SELEC 1", {}, false},
    };
    // Only the error-code part may hold Latin letters; removing it first lets the Latin check
    // apply to the rest of the box.
    static const QRegularExpression code(QStringLiteral("\\(오류 코드 [0-9A-Z]+\\)"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Opened again on each round, because each failure closes the connection.
        ASSERT_TRUE(DbOpen());
        EXPECT_FALSE(DbOpenRecordset(QString::fromLatin1(c.sql)));
        ASSERT_EQ(boxes.count(), 1u);
        const QString text = boxes.last().text;
        if (c.integrity)
            EXPECT_EQ(text, QStringLiteral("☞ : ") + c.description + kCrLf2
                                + QStringLiteral("데이터베이스 저장 프로시저 내부시스템 오류"));
        else
            EXPECT_TRUE(text.startsWith(QStringLiteral("경고 :") + kCrLf2 + DbText::Command.section(u'(', 0, 0)))
                << text.toStdString();
        EXPECT_FALSE(QString(text).remove(code).contains(latin)) << text.toStdString();
    }
}

TEST_P(DbEngine, StatementErrorGivesExclamationBox)
{
    ASSERT_TRUE(DbOpen());
    EXPECT_FALSE(DbOpenRecordset(QStringLiteral("SELECT NoSuchColumn FROM Thing")));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("경고 :") + kCrLf2));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    // The failed query leaves DbRecordset with no rows.
    EXPECT_EQ(DbRecordset.RecordCount(), 0);
}

TEST_P(DbEngine, SilentNumbersKeepConnectionOpen)
{
    ASSERT_TRUE(DbOpen());
    for (quint32 n : {DbErr::None, DbErr::ObjectNotSet, DbErr::Disconnected}) {
        // Setting a pending error and showing it takes the same path as a real failure; for these
        // three numbers no box shows and the connection stays open.
        DbSetPendingError(DbError{n, QStringLiteral("x"), {}});
        DbShowError();
        EXPECT_TRUE(DbIsOpen()) << n;
    }
    EXPECT_EQ(boxes.count(), 0u);
    DbClose();
}

TEST_P(DbEngine, ProcedureRaisesItsOwnMessageAndRollsBack)
{
    RegisterProcedure(QStringLiteral("sT_InsertThenRaise"), [](DbSession &s, ProcArgs &a) -> Recordset {
        s.exec(QStringLiteral("INSERT INTO Thing (ID, Name) VALUES (?, ?)"), {a.at(0), a.at(1)});
        // The procedure inserts and then raises, so its own text must show under the warning
        // heading and the insert must be rolled back.
        RaiseError(QStringLiteral("이미 등록된 코드입니다."));
    });
    ASSERT_TRUE(DbOpen());
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sT_InsertThenRaise"), {QStringLiteral("R1"), QStringLiteral("x")}));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :") + kCrLf2 + QStringLiteral("이미 등록된 코드입니다."));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    // Reopened because the failure closed the connection; R1 is then absent.
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT ID FROM Thing WHERE ID = 'R1'")));
    EXPECT_EQ(DbRecordset.RecordCount(), 0);
    // An unregistered procedure name also ends in an exclamation box.
    EXPECT_FALSE(DbOpenProc(QStringLiteral("sT_NoSuchProcedure")));
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    DbClose();
}

TEST_P(DbEngine, CommandWithTypedAndOutputParameters)
{
    RegisterProcedure(QStringLiteral("sT_SaveThing"), [](DbSession &s, ProcArgs &a) {
        s.exec(QStringLiteral("INSERT INTO Thing (ID, Name, Amount) VALUES (?, ?, ?)"),
               {a.value(QStringLiteral("@ID")), a.value(QStringLiteral("Name")), a.value(QStringLiteral("@Amount"))});
        a.setOutput(QStringLiteral("@runflag"), QStringLiteral("T"));
        a.setOutput(QStringLiteral("@retVal"), QStringLiteral("저장"));
        return s.query(QStringLiteral("SELECT Amount FROM Thing WHERE ID = ?"), {a.value(QStringLiteral("@ID"))});
    });
    ASSERT_TRUE(DbOpen());
    DbCommand.CommandText = QStringLiteral("sT_SaveThing");
    DbCommand.Append(QStringLiteral("@ID"), DbType::VarChar, ParamDir::Input, 10, QStringLiteral("C1"));
    DbCommand.Append(QStringLiteral("@Name"), DbType::VarChar, ParamDir::Input, 50, QVariant());
    // @Amount is given as the text "1500" through the shorter Append form; bound as an Integer it
    // reads back as 1500.
    DbCommand.Append(QStringLiteral("@Amount"), DbType::Integer, QStringLiteral("1500"));
    DbCommand.Append(QStringLiteral("@runflag"), DbType::Char, ParamDir::Output, 1, QVariant());
    DbCommand.Append(QStringLiteral("@retVal"), DbType::VarChar, ParamDir::Output, 100, QVariant());
    ASSERT_TRUE(DbCommand.Execute());
    EXPECT_EQ(DbCommand.Parameter(QStringLiteral("@runflag")).toString(), QStringLiteral("T"));
    // @RETVAL finds @retVal, so output names match without regard to case.
    EXPECT_EQ(DbCommand.Parameter(QStringLiteral("@RETVAL")).toString(), QStringLiteral("저장"));
    // The rows the procedure returns become DbRecordset.
    ASSERT_EQ(DbRecordset.RecordCount(), 1);
    EXPECT_EQ(DbRecordset.Value(0).toInt(), 1500);

    struct BadParam {
        DbType type;
        int size;
        QVariant value;
        quint32 number;
    };
    // Hangul counts two bytes against the declared size.
    for (const BadParam &b : {BadParam{DbType::VarChar, 5, QStringLiteral("세차장"), DbErr::Truncated},
                              BadParam{DbType::Integer, 0, QStringLiteral("12a"), DbErr::CantConvert}}) {
        ASSERT_TRUE(DbOpen());
        DbCommand.Clear();
        DbCommand.CommandText = QStringLiteral("sT_SaveThing");
        DbCommand.Append(QStringLiteral("@ID"), DbType::VarChar, ParamDir::Input, 10, QStringLiteral("C2"));
        DbCommand.Append(QStringLiteral("@Name"), b.type, ParamDir::Input, b.size, b.value);
        DbCommand.Append(QStringLiteral("@Amount"), b.type, ParamDir::Input, b.size, b.value);
        boxes.clear();
        EXPECT_FALSE(DbCommand.Execute());
        ASSERT_EQ(boxes.count(), 1u);
        // Either failure shows a box with the database error title, and C2 is never stored, as the
        // count below shows.
        EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    }
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) FROM Thing WHERE ID = 'C2'")));
    EXPECT_EQ(DbRecordset.Value(0).toInt(), 0);
    DbClose();
}

TEST_P(DbEngine, UnreachableServerShowsOneServerBoxPerAction)
{
    // Settings that cannot open: on PostgreSQL a port where nothing listens, otherwise a catalog
    // that does not exist.
    DbTarget dead = BusinessDbTarget();
    if (GetParam().driver == QLatin1String("QPSQL")) {
        dead.host = QStringLiteral("127.0.0.1");
        dead.port = QStringLiteral("1"); // nothing listens there
    } else {
        dead.catalog = QStringLiteral("NoSuchCatalog");
    }
    DbSettings.DbHost = dead.host;
    DbSettings.DbPort = dead.port;
    DbSettings.DbName = dead.catalog;
    // The caller's retry within the same action neither waits nor boxes again.
    if (!DbOpen())
        DbOpen();
    ASSERT_EQ(boxes.count(), 1u);
    if (GetParam().driver == QLatin1String("QPSQL"))
        EXPECT_EQ(boxes.last().text, QStringLiteral("★ 데이터베이스서버 상태를 확인하여 주십시오.!") + kCrLf2
                                         + QStringLiteral("★ 서버가 종료이거나 인터넷 연결이 안된 상태입니다."));
    else // a missing embedded catalog is a file problem, named as such
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("NoSuchCatalog.db"))) << boxes.last().text.toStdString();
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(CurrentMousePointer(), MousePointer::Default);
    // A failed open leaves no registered connection, unlike DbClose after a success, which keeps
    // one.
    EXPECT_EQ(openConnections(), 0);
}

TEST_P(DbEngine, NestedOpenKeepsTheOuterConnection)
{
    ASSERT_TRUE(DbOpen());
    // A temporary table lives only as long as its connection.
    ASSERT_TRUE(DbExecute(QStringLiteral("CREATE TEMP TABLE Outer1 (N INTEGER)")));
    ASSERT_TRUE(DbExecute(QStringLiteral("INSERT INTO Outer1 (N) VALUES (7)")));
    // A routine run meanwhile (a repaint, an activation) opens and closes.
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) FROM Thing")));
    EXPECT_EQ(DbRecordset.Value(0).toInt(), 3);
    DbClose();
    // The inner DbClose only ends the nesting: the outer connection stays open, and its temporary
    // table is still there.
    EXPECT_TRUE(DbIsOpen());
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT N FROM Outer1")));
    EXPECT_EQ(DbRecordset.Value(0).toInt(), 7);
    DbClose();
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(openConnections(), 1);

    // A failure ends the whole operation, nesting or not.
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbOpen());
    // A failure inside the nesting closes every level at once.
    EXPECT_FALSE(DbOpenRecordset(QStringLiteral("SELECT * FROM NoSuchTable")));
    EXPECT_FALSE(DbIsOpen());
    ASSERT_EQ(boxes.count(), 1u);
    // These two closes, matching the two opens, do nothing more, and the next DbOpen starts
    // afresh.
    DbClose();
    DbClose();
    ASSERT_TRUE(DbOpen());
    EXPECT_TRUE(DbOpenRecordset(QStringLiteral("SELECT ID FROM Thing")));
    DbClose();
    EXPECT_FALSE(DbIsOpen());
}

TEST_P(DbEngine, TooLongTextIsRefusedNamingTheField)
{
    RegisterProcedure(QStringLiteral("sT_NameThing"), [](DbSession &s, ProcArgs &a) {
        s.exec(QStringLiteral("UPDATE Thing SET Name = ? WHERE ID = 'A1'"), {a.value(QStringLiteral("@Name"))});
        return Recordset();
    });
    ASSERT_TRUE(DbOpen());
    DbCommand.CommandText = QStringLiteral("sT_NameThing");
    // Thirty copies of one two-byte character make 60 bytes against a declared size of 50.
    DbCommand.Append(QStringLiteral("@Name"), DbType::VarChar, ParamDir::Input, 50, QString(30, QChar(0xC138)));
    EXPECT_FALSE(DbCommand.Execute());
    ASSERT_EQ(boxes.count(), 1u);
    // The box names the parameter and both byte counts.
    EXPECT_EQ(boxes.last().text, QStringLiteral("☞ : @Name : 입력한 내용이 60바이트로, 저장할 수 있는 50바이트를 넘습니다."));
    // Read through the scratch database's own session: A1 keeps its first name, so nothing was
    // written.
    db->run([](DbSession &s) {
        EXPECT_EQ(s.scalar(QStringLiteral("SELECT Name FROM Thing WHERE ID = 'A1'")).toString(), QStringLiteral("세차"));
    });
}

// Every DbEngine test runs once per engine from TestEngines, named by EngineParamName.
INSTANTIATE_TEST_SUITE_P(Engines, DbEngine, testing::ValuesIn(TestEngines()),
                         EngineParamName);

TEST(DbSqlite, CorruptCatalogNamesItsFileNotTheServer)
{
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    QFile f(SqliteCatalogPath(QStringLiteral("Broken")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A file of 4096 'x' bytes sits where the catalog should be; the open must fail with a box
    // naming Broken.db, not the server text.
    f.write(QByteArray(4096, 'x'));
    f.close();
    DbSettings.DbHost = QStringLiteral("localhost");
    DbSettings.DbName = QStringLiteral("Broken");
    EXPECT_FALSE(DbOpen());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Broken.db")));
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("데이터베이스서버")));
    EXPECT_EQ(QFile(f.fileName()).size(), 4096); // nothing written
    ResetDbState();
}

TEST(DbPostgres, WrongPasswordIsTheServersOwnMessage)
{
    // Runs only when the environment names a PostgreSQL test host; otherwise the test is skipped.
    if (qEnvironmentVariableIsEmpty("VELMORIX_TEST_PG_HOST"))
        GTEST_SKIP() << "no PostgreSQL test cluster";
    ResetDbState();
    MsgBoxRecorder boxes;
    // The test cluster trusts its socket, so an unknown catalog stands in
    // for a refused login: the box carries the server's text.
    SetDbDriver(QStringLiteral("QPSQL"));
    DbSettings.DbHost = qEnvironmentVariable("VELMORIX_TEST_PG_HOST");
    DbSettings.DbPort = qEnvironmentVariable("VELMORIX_TEST_PG_PORT");
    DbSettings.DbUser = QStringLiteral("no_such_role");
    DbSettings.DbName = QStringLiteral("postgres");
    EXPECT_FALSE(DbOpen());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    // The box quotes the server's own text, which names the unknown role.
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("no_such_role"))) << boxes.last().text.toStdString();
    ResetDbState();
}
} // namespace
