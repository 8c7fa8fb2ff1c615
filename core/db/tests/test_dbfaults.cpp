/*
 * Drives the Db layer into failures and checks how each one is reported. Each test points the
 * global DbSettings at a server that never answers, at a catalog that is missing or broken, or at
 * a file the test damages. It then checks the open and statement results and the boxes
 * MsgBoxRecorder caught, usually exactly one with the expected text and icon. A failed open is not
 * tried again until UserPressesAKey starts a new action, so the tests count connect attempts and
 * boxes by action. ResetDbState runs before and after each test because the Db state and settings
 * are process-wide.
 */
#include "Db.h"
#include "WindowTest.h"
#include "DbSchema.h"
#include "Paths.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

TEST(DbFaults, AServerThatNeverAnswersCostsOneBoundedWaitAndOneBox)
{
    // The test needs Qt's PostgreSQL driver to reach the listening socket; without it, it skips
    // rather than fails.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "no PostgreSQL driver";
    ResetDbState();
    MsgBoxRecorder boxes;
    QTcpServer silent; // accepts (the kernel completes the handshake) and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    SetDbConnectTimeout(2); // libpq's smallest
    SetDbDriver(QStringLiteral("QPSQL"));
    DbSettings.DbHost = QStringLiteral("127.0.0.1");
    DbSettings.DbPort = QString::number(silent.serverPort());
    DbSettings.DbName = QStringLiteral("biz");
    DbSettings.DbUser = QStringLiteral("user");

    // The attempt counter is cumulative for the process, so the test checks differences from this
    // baseline and not absolute values.
    const quint64 attempts = DbConnectAttempts();
    QElapsedTimer clock;
    clock.start();
    // A save's pattern: open with the caller's retry, then run the statement.
    if (!DbOpen())
        DbOpen();
    // Within the same action the failed open is remembered, so this statement fails without a
    // second connect and without a second box.
    EXPECT_FALSE(DbOpenRecordset(QStringLiteral("SELECT 1")));
    if (!DbOpen())
        DbOpen();
    const qint64 elapsed = clock.elapsed();
    // One attempt covers both retry pairs, so the bounded wait is paid once per action.
    EXPECT_EQ(DbConnectAttempts() - attempts, 1u) << "one attempt for the action";
    // libpq counts its time-out in whole seconds from time(): 2 s waits at least 1 s.
    EXPECT_GE(elapsed, 900) << "the attempt did not wait for the server";
    EXPECT_LT(elapsed, 60000) << "the wait has no bound";
    ASSERT_EQ(boxes.count(), 1u);
    // The server box is told apart from the file boxes by this fixed prefix.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("★ 데이터베이스서버")));

    // The next action (a key press) tries again: one more wait, one more box.
    UserPressesAKey();
    // After the key press a new action begins, so this open really connects again and waits a
    // second time.
    EXPECT_FALSE(DbOpen());
    EXPECT_EQ(DbConnectAttempts() - attempts, 2u);
    EXPECT_EQ(boxes.count(), 2u);
    // The short time-out and the PostgreSQL settings are global, so they are put back before later
    // tests run.
    SetDbConnectTimeout(10);
    ResetDbState();
}

TEST(DbFaults, TheNextActionUsesTheCatalogAsSoonAsItIsBack)
{
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    DbSettings.DbHost = QStringLiteral("localhost");
    DbSettings.DbName = QStringLiteral("Later");
    // No file exists yet for the catalog "Later", so this open fails and records the failure for
    // the current action.
    EXPECT_FALSE(DbOpen());
    ASSERT_EQ(boxes.count(), 1u);
    ScratchDb db(TestEngine{"sqlite", QStringLiteral("QSQLITE")}, QStringLiteral("later"));
    DbSettings.DbName = db.target().catalog;
    // Only the failed catalog is refused for the rest of the action; a different catalog still
    // opens.
    EXPECT_TRUE(DbOpen()); // another catalog: not the one that failed
    DbClose();
    DbSettings.DbName = QStringLiteral("Later");
    QFile::copy(SqliteCatalogPath(db.target().catalog), SqliteCatalogPath(QStringLiteral("Later")));
    // The file now exists, but the failure recorded for this action still refuses it without
    // retrying or showing another box.
    EXPECT_FALSE(DbOpen()) << "same action: no second attempt";
    EXPECT_EQ(boxes.count(), 1u);
    UserPressesAKey();
    EXPECT_TRUE(DbOpen());
    DbClose();
    ResetDbState();
}

// Describes one way the catalog file can be broken, and the fragment the single box must contain
// for that case.
struct CatalogCase {
    const char *name;
    QByteArray content; // empty with missing: no file
    bool missing;
    bool readOnly;
    bool business; // opened as the business catalog (read-write, installable)
    // A UTF-8 fragment that the box text must contain.
    const char *problem;
};

class BrokenCatalog : public testing::TestWithParam<CatalogCase> {};

TEST_P(BrokenCatalog, NamesTheFileAndWhatIsWrong)
{
    const CatalogCase &c = GetParam();
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    // Every case writes the same catalog path, so each case overwrites what the previous one left
    // behind.
    const QString path = SqliteCatalogPath(QStringLiteral("TARNCRM"));
    QDir().mkpath(DataFolder());
    if (!c.missing) {
        QByteArray content = c.content;
        // The content "truncated" is a marker, not data: it is replaced by the first half of a
        // real installed catalog, so the header stays but pages are missing.
        if (content == "truncated") {
            // A real catalog cut short.
            ScratchDb real(TestEngine{"sqlite", QStringLiteral("QSQLITE")}, QStringLiteral("real"));
            real.installSchema();
            QFile in(SqliteCatalogPath(real.target().catalog));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            content = in.readAll().left(in.size() / 2);
        }
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        if (c.readOnly)
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    bool opened = false;
    // Business cases go through DbOpen and the settings. The other cases open the file directly
    // through DbOpenTarget with the QSQLITE driver.
    if (c.business) {
        DbSettings.DbHost = QStringLiteral("localhost");
        DbSettings.DbName = QStringLiteral("TARNCRM");
        opened = DbOpen();
    } else {
        DbTarget t;
        t.driver = QStringLiteral("QSQLITE");
        t.catalog = QStringLiteral("TARNCRM");
        opened = DbOpenTarget(t);
    }
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.count(), 1u);
    const QString text = boxes.last().text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.problem))) << text.toStdString();
    // A file fault must not be worded like a server fault, so the text must not contain the word
    // found in the server box's prefix.
    EXPECT_FALSE(text.contains(QStringLiteral("서버"))) << text.toStdString();
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    // Write access is given back so that the next case can overwrite the file and ResetDbState can
    // clean up.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ResetDbState();
}

// The "empty" and "readOnly" cases both write zero bytes. They differ in the read-only mode and
// the business open, which make the problem a read-only one instead of an empty file.
const CatalogCase kCatalogCases[] = {
    {"missing", {}, true, false, false, "파일이 없습니다"},
    {"notADatabase", QByteArray(4096, 'x'), false, false, false, "데이터베이스 파일이 아니거나 손상"},
    {"truncated", "truncated", false, false, true, "손상되었습니다"},
    {"empty", {}, false, false, false, "빈 파일"},
    {"readOnly", QByteArray(), false, true, true, "읽기 전용"},
};
// The case name becomes the test's suffix, for example
// Cases/BrokenCatalog.NamesTheFileAndWhatIsWrong/missing.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenCatalog, testing::ValuesIn(kCatalogCases),
                         [](const testing::TestParamInfo<CatalogCase> &i) { return std::string(i.param.name); });

// The business catalog on each engine, created empty.
class BusinessCatalog : public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        ResetDbState();
        // State is reset before the scratch catalog is created, and in TearDown the catalog is
        // dropped before the final reset, so no connection outlives its catalog.
        db = std::make_unique<ScratchDb>(GetParam());
        db->useAsBusinessDb();
    }
    void TearDown() override
    {
        db.reset();
        ResetDbState();
    }
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
};

TEST_P(BusinessCatalog, AnEmptyCatalogGetsTheSchemaAndSeedsOnFirstOpen)
{
    ASSERT_TRUE(DbOpen());
    // One core row in SchemaVersion shows that the schema was installed by the first DbOpen alone.
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) FROM SchemaVersion WHERE Component = 'core'")));
    EXPECT_EQ(DbRecordset.Value(0).toInt(), 1);
    // Only that the Admin table can be read is checked, not how many seed rows it has.
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT count(*) FROM Admin")));
    DbClose();
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_P(BusinessCatalog, ANewerSchemaIsRefusedWithAClearBox)
{
    db->installSchema();
    // The installed core version is set above any version the program knows.
    db->run([](DbSession &s) {
        s.exec(QStringLiteral("UPDATE SchemaVersion SET Version = 999 WHERE Component = 'core'"));
    });
    EXPECT_FALSE(DbOpen());
    EXPECT_FALSE(DbIsOpen());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("새로운 버전"))) << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("999")));
    // The refusal leaves the catalog as it was: the version stays 999 and nothing is rewritten.
    db->run([](DbSession &s) { EXPECT_EQ(InstalledSchemaVersion(s, QStringLiteral("core")), 999); });
}

TEST_P(BusinessCatalog, ValuesTheColumnsCannotHoldAreRefusedOrCleanedAlike)
{
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbExecute(QStringLiteral("CREATE TABLE Fee (ID VARCHAR(10) PRIMARY KEY, Name VARCHAR(50), Amt INTEGER)")));
    DbClose();
    // DbCommand.Execute runs this registered function under the name, passing the appended
    // parameters as named ProcArgs.
    RegisterProcedure(QStringLiteral("sT_SaveFee"), [](DbSession &s, ProcArgs &a) {
        s.exec(QStringLiteral("INSERT INTO Fee (ID, Name, Amt) VALUES (?, ?, ?)"),
               {a.value(QStringLiteral("@ID")), a.value(QStringLiteral("@Name")), a.value(QStringLiteral("@Amt"))});
        return Recordset();
    });
    struct FeeCase {
        const char *id;
        QString amount;
        bool saved;
    };
    // 3000000000 exceeds the 32-bit maximum of 2147483647, and the second value exceeds 64 bits.
    // "2,147,483,647" with group separators is exactly that maximum and is accepted.
    for (const FeeCase &c : {FeeCase{"big", QStringLiteral("3000000000"), false},
                             FeeCase{"huge", QStringLiteral("12345678901234567890"), false},
                             FeeCase{"ok", QStringLiteral("2,147,483,647"), true}}) {
        boxes.clear();
        ASSERT_TRUE(DbOpen());
        DbCommand.Clear();
        DbCommand.CommandText = QStringLiteral("sT_SaveFee");
        DbCommand.Append(QStringLiteral("@ID"), DbType::VarChar, QString::fromLatin1(c.id));
        // NUL and U+0001 are expected to be stripped while the tab is kept, giving the stored text
        // checked below.
        DbCommand.Append(QStringLiteral("@Name"), DbType::VarChar, QStringLiteral("세\u0000차\u0001장\t"));
        DbCommand.Append(QStringLiteral("@Amt"), DbType::Integer, c.amount);
        EXPECT_EQ(DbCommand.Execute(), c.saved) << c.id;
        if (!c.saved) {
            ASSERT_EQ(boxes.count(), 1u) << c.id;
            EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("@Amt : 저장할 수 있는 숫자의 범위")))
                << boxes.last().text.toStdString();
        }
        DbClose();
    }
    // A NUL or other control character never reaches the driver, positional or named.
    ASSERT_TRUE(DbOpen());
    ASSERT_TRUE(DbExecute(QStringLiteral("INSERT INTO Fee (ID, Name) VALUES (?, ?)"),
                          {QStringLiteral("pos"), QStringLiteral("a\u0000b\u001Bc\r\nd")}));
    ASSERT_TRUE(DbOpenRecordset(QStringLiteral("SELECT ID, Name, Amt FROM Fee ORDER BY ID")));
    // The rows are "ok" from the loop and "pos" from the statement above; "ok" sorts first under
    // ORDER BY ID.
    ASSERT_EQ(DbRecordset.RecordCount(), 2);
    DbRecordset.MoveFirst();
    EXPECT_EQ(DbRecordset.Text(QStringLiteral("Name")), QStringLiteral("세차장\t"));
    EXPECT_EQ(DbRecordset.Value(QStringLiteral("Amt")).toLongLong(), 2147483647);
    DbRecordset.MoveNext();
    EXPECT_EQ(DbRecordset.Text(QStringLiteral("Name")), QStringLiteral("abc\r\nd"));
    DbClose();
}

// The whole suite runs once for each engine that TestEngines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, BusinessCatalog, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace

namespace {
// Sets or clears the immutable attribute (needs the right to); false when
// the file system or the user cannot.
bool setImmutable(const QString &path, bool on)
{
    // The file is opened read-only only to obtain a descriptor for the flag ioctls; the flag is
    // changed by reading the attribute word and toggling one bit.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Makes path refuse writes: its mode, or for a user whom modes do not stop,
// the immutable attribute. False when neither works here.
bool refuseWrites(const QString &path, QFileDevice::Permissions readOnly)
{
    QFile::setPermissions(path, readOnly);
    // access() checks the real user, so for a user whom the mode does not stop, W_OK still
    // succeeds and the immutable attribute is tried instead.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return true;
    return setImmutable(path, true);
}

// An embedded business catalog in use when its file goes wrong.
class CatalogFault : public testing::Test {
protected:
    void SetUp() override
    {
        ResetDbState();
        db = std::make_unique<ScratchDb>(TestEngine{"sqlite", QStringLiteral("QSQLITE")});
        db->useAsBusinessDb();
        path = SqliteCatalogPath(db->target().catalog);
        ASSERT_TRUE(DbOpen());
        ASSERT_TRUE(DbExecute(QStringLiteral("CREATE TABLE Thing (ID INTEGER PRIMARY KEY, Name VARCHAR(2000))")));
        ASSERT_TRUE(DbRun([](DbSession &s) {
            DbTransaction tx(s);
            for (int i = 0; i < 200; ++i)
                s.exec(QStringLiteral("INSERT INTO Thing (Name) VALUES (?)"), {QString(300, u'x')});
            tx.commit();
        }));
        DbClose(); // kept open for the next action, as between a user's actions
    }
    void TearDown() override
    {
        // The immutable flag is cleared first, because a file or folder that keeps it refuses the
        // permission changes that follow.
        setImmutable(path, false);
        setImmutable(DataFolder(), false);
        QFile::setPermissions(DataFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.reset();
        ResetDbState();
    }
    static bool save()
    {
        // DbExecute runs only if the open succeeded, but DbClose always runs, matching one user
        // action.
        const bool ok = DbOpen() && DbExecute(QStringLiteral("INSERT INTO Thing (Name) VALUES (?)"), {QString(1500, u'y')});
        DbClose();
        return ok;
    }
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
    QString path;
};
} // namespace

TEST_F(CatalogFault, EachFaultOfTheFileNamesTheFileAndWhatIsWrong)
{
    // Each case breaks the catalog with breakIt, runs one action, and expects the action to fail
    // with one critical box. When namesFolder is set, the box names the Data folder instead of the
    // file.
    const struct {
        const char *name;
        std::function<bool()> breakIt; // false: not possible here
        std::function<bool()> action;
        const char *problem;
        bool namesFolder;
    } cases[] = {
        {"immutable catalog", [&] { return setImmutable(path, true); }, save, "읽기 전용", false},
        // A connection open before keeps its write-ahead log and saves on:
        // the next one cannot make the log's index.
        {"read-only Data folder",
         [&] {
             DbCloseAll();
             return refuseWrites(DataFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         save, "폴더", true},
        {"full disk",
         [&] {
             // The engine's own limit on the file's pages stands for a disk with no room left.
             return DbOpen() && DbExecute(QStringLiteral("PRAGMA max_page_count = 1"));
         },
         [] {
             // The loop stops at the first failed insert; each row of 1900 characters needs new
             // pages that the page cap refuses.
             bool ok = true;
             for (int i = 0; ok && i < 10; ++i)
                 ok = DbExecute(QStringLiteral("INSERT INTO Thing (Name) VALUES (?)"), {QString(1900, u'z')});
             DbClose();
             return ok;
         },
         "디스크 공간", false},
        // The rows are in the write-ahead log until a checkpoint: the end of
        // the connection folds them into the file, which is then damaged.
        {"page damaged while running",
         [&] {
             DbCloseAll();
             QFile f(path);
             if (!f.open(QIODevice::ReadWrite))
                 return false;
             QByteArray bytes = f.readAll();
             // The SQLite header stores the page size big-endian at offsets 16 and 17. Every byte
             // after the first page is overwritten with 0xff, so page one stays readable while the
             // table pages are destroyed.
             const int pageSize = (quint8(bytes[16]) << 8) | quint8(bytes[17]);
             bytes.replace(pageSize, bytes.size() - pageSize, QByteArray(bytes.size() - pageSize, '\xff'));
             bytes[27] = char(bytes[27] + 1); // the change counter: cached pages are read again
             f.seek(0);
             return f.write(bytes) == bytes.size();
         },
         [] {
             const bool ok = DbOpen() && DbOpenRecordset(QStringLiteral("SELECT count(*), max(Name) FROM Thing"));
             DbClose();
             return ok;
         },
         "손상", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown then SetUp gives each case a fresh catalog. On the first pass this clears the
        // state left by the fixture's own SetUp.
        TearDown();
        SetUp();
        boxes.clear();
        if (!c.breakIt()) {
            // A fault that cannot be produced on this machine is reported and skipped instead of
            // failing the test.
            std::cout << "[  SKIPPED ] " << c.name << ": cannot be made here\n";
            continue;
        }
        EXPECT_FALSE(c.action());
        ASSERT_EQ(boxes.count(), 1u);
        const QString text = boxes.last().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.problem))) << text.toStdString();
        // The folder is compared by its absolute path and the file by its full path, both with
        // native separators, as the box shows them.
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(c.namesFolder ? QDir(DataFolder()).absolutePath() : path)))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("서버"))) << text.toStdString();
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    }
}
