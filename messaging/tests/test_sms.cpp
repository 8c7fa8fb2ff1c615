/*
 * Checks the SMS hand-off against a fake sender program copied into a temporary workstation: grid
 * rows or a single person become fixed-width records in the SMS data file, and the sender is then
 * started with the database settings as one argument. The Sms fixture swaps the global database
 * settings, admin name and registration number for known values and restores them afterwards. It
 * also writes an Install.ini that names a sender file unique to this process. Each test installs
 * the fake sender first, triggers a send, and then reads back the data file and the files the fake
 * sender records: its arguments, working directory and the data file it saw. Message boxes are
 * captured instead of shown, so refusals are checked by their count, text and title.
 */
#include "CurrentUser.h"
#include "Db.h"
#include "Directory.h"
#include "Paths.h"
#include "SmsHandoff.h"
#include "SpreadGrid.h"
#include "MailDraft.h"
#include "XlsxTemplate.h"
#include "XlsxWriter.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {
// The columns of the fixture grid.
struct GridCol {
    // Grid columns are numbered from 1, and the tick column is last, so SetMaxCols(Tick) gives
    // exactly four columns.
    enum : int { Key = 1, Name = 2, Mobile = 3, Tick = 4 };
};

// Pads on the right with blanks up to width; callers pass fields no wider than width, since
// nothing here cuts a longer one.
QByteArray pad(const QByteArray &bytes, int width)
{
    return bytes + QByteArray(width - bytes.size(), ' ');
}

// A record written out by hand: "S", key, name, number, 189 blanks, CR.
QByteArray expected(const QByteArray &key, const QByteArray &name, const QByteArray &phone)
{
    // The widths add up to 1 + 20 + 20 + 16 + 189 + 1 = 247 bytes, the same length as the blank
    // record's "S" + 245 blanks + CR.
    return "S" + pad(key, 20) + pad(name, 20) + pad(phone, 16) + QByteArray(189, ' ') + "\r";
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as a marker text rather than as empty bytes, so a missing
    // file cannot match an expected empty result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Holds a workstation directory, a message-box recorder and the sender path for each test; the
// globals changed in SetUp are saved there and restored in TearDown.
class Sms : public testing::Test {
protected:
    void SetUp() override
    {
        // The globals are saved before they are overwritten, so TearDown can restore the values
        // the rest of the program expects.
        saved = DbSettings;
        savedName = CurrentAdminName;
        savedRegNo = OwnerRegNo;
        DbSettings.DbName = QStringLiteral("WASH01");
        DbSettings.DbHost = QStringLiteral("db.example.com");
        DbSettings.DbPort = QStringLiteral("5432");
        DbSettings.DbUser = QStringLiteral("wash");
        DbSettings.DbPassword = QStringLiteral("p@ss w0rd'\"");
        CurrentAdminName = u8("김관리");
        OwnerRegNo = QStringLiteral("1234567890");
        // The check for a sender already running looks at every process:
        // a name of this process's own keeps other test programs' senders
        // out of it.
        const QString name = QStringLiteral("sms-sender-%1").arg(QCoreApplication::applicationPid());
        // The hand-off reads the sender's file name from this section, and sender is the full path
        // where installSender puts the fake program.
        ws.writeFile(QStringLiteral("Install.ini"), "[SMS]\nSender=" + name.toUtf8() + "\n");
        sender = ws.file(name);
    }
    void TearDown() override
    {
        // Removing the hold file first lets a sender held by a failed test exit, even when that
        // test stopped before its own cleanup.
        QFile::remove(ws.file(QStringLiteral("hold")));
        DbSettings = saved;
        CurrentAdminName = savedName;
        OwnerRegNo = savedRegNo;
    }

    // Without this copy the sender file is absent, and a send is refused with the update box, as
    // the MissingOrRunningSenderIsRefused test shows.
    void installSender() const { ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_SMS_SENDER), sender)); }
    QString smsData() const { return ws.file(kSmsDataFile); }
    // Waits for the fake sender's record of its start.
    bool senderStarted() const
    {
        QElapsedTimer t;
        t.start();
        // Polls every 20 ms for up to 30 s, because the sender is started without waiting and
        // writes its record some time later.
        while (!QFile::exists(ws.file(QStringLiteral("recorded-args"))) && t.elapsed() < 30000)
            QTest::qWait(20);
        return QFile::exists(ws.file(QStringLiteral("recorded-args")));
    }

    // The fixture grid: key, name, mobile, tick.
    void fill(SpreadGrid &grid) const
    {
        struct Row {
            const char *key, *name, *mobile, *tick;
        };
        const Row rows[] = {
            {"C000000001", "홍길동", "010-1234-5678", "1"},
            {"C000000002", "김철수", "02-123-4567", "1"},
            {"C000000003", "가가가가가가가가가가가가", " 011 1234 5678 ", "0"},
            {"C000000004", "Lee", "+82-10-1234-5678", "1"},
            {"C000000005", "최", "0191234567890123456", "1"},
            {"C000000006", "정", "013-111-2222", "1"},
            {"C000000007", "Kim & <b>'", "016", "0"},
            {"C000000008", "", "", "1"},
        };
        // Of the eight rows, four have numbers the grid rule accepts: 010, the blank-padded 011,
        // the 19-digit 019 and 016. The tick column is 0 on the 011 and 016 rows.
        grid.SetMaxCols(GridCol::Tick);
        for (const Row &r : rows)
            grid.AddRow({u8(r.key), u8(r.name), u8(r.mobile), u8(r.tick)});
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    QString sender;

private:
    DbSettingsData saved;
    QString savedName;
    QString savedRegNo;
};

TEST_F(Sms, GridRowsWithQualifyingNumbersBecomeByteExactRecordsAndTheSenderGetsItsCommandLine)
{
    installSender();
    SpreadGrid grid;
    fill(grid);
    // No tick column is passed, so every row whose number qualifies is sent, whatever its tick.
    SendSmsFromGrid(&grid, GridCol::Key, GridCol::Name, GridCol::Mobile);
    EXPECT_EQ(boxes.count(), 0u);
    const QByteArray file = readFile(smsData());
    // Rows 2, 4, 6 and 8 are dropped: 02 and +82 fail the prefix rule, 013 is accepted only for
    // one person, and the last row has no number at all.
    ASSERT_EQ(file.size(), 4 * kSmsRecordBytes);
    EXPECT_EQ(file.mid(0, kSmsRecordBytes), expected("C000000001", "\xC8\xAB\xB1\xE6\xB5\xBF", "010-1234-5678"));
    // The twelve-character name is cut to fit the 20-byte field, and the surrounding blanks of the
    // number are trimmed.
    EXPECT_EQ(file.mid(kSmsRecordBytes, kSmsRecordBytes),
              expected("C000000003", QByteArray("\xB0\xA1").repeated(10), "011 1234 5678"));
    // The 19-digit number keeps its first 15 characters, 019123456789012, followed by one blank
    // that fills the 16-byte field.
    EXPECT_EQ(file.mid(2 * kSmsRecordBytes, kSmsRecordBytes), expected("C000000005", "\xC3\xD6", "019123456789012"));
    // Markup and quote characters in a name are written byte for byte, with no escaping.
    EXPECT_EQ(file.mid(3 * kSmsRecordBytes, kSmsRecordBytes), expected("C000000007", "Kim & <b>'", "016"));

    ASSERT_TRUE(senderStarted());
    // One argument: the fields joined by the separator, the password in clear as the sender needs it.
    EXPECT_EQ(readFile(ws.file(QStringLiteral("recorded-args"))),
              u8("WASH01■db.example.com■5432■wash■p@ss w0rd'\"■0■김관리■1234567890\n").toUtf8());
    // The sender runs in the workstation directory; both sides are made canonical so that
    // symlinked temporary paths still compare equal.
    EXPECT_EQ(QFileInfo(QString::fromUtf8(readFile(ws.file(QStringLiteral("recorded-cwd"))))).canonicalFilePath(),
              QFileInfo(ws.path()).canonicalFilePath());
    // The sender saw the same bytes that the send wrote, so the file was complete before the
    // start.
    EXPECT_EQ(readFile(ws.file(QStringLiteral("recorded-SMSData"))), file);
}

TEST_F(Sms, OnlyTickedRowsWithANumberAreSentAndNoneGivesTheNoRecipientsBox)
{
    installSender();
    SpreadGrid grid;
    fill(grid);
    // With the tick column given, only rows that are ticked and qualify are sent: row 1 (010) and
    // row 5 (019). Rows 2, 4, 6 and 8 are ticked but fail on their numbers.
    SendSmsFromGrid(&grid, GridCol::Key, GridCol::Name, GridCol::Mobile, false, GridCol::Tick);
    const QByteArray file = readFile(smsData());
    ASSERT_EQ(file.size(), 2 * kSmsRecordBytes);
    // Offset 21 skips the 1-byte record mark and the 20-byte key, so this reads the name field of
    // the first record.
    EXPECT_EQ(file.mid(21, 20), pad("\xC8\xAB\xB1\xE6\xB5\xBF", 20));
    EXPECT_EQ(file.mid(kSmsRecordBytes + 1, 10), QByteArray("C000000005"));
    ASSERT_TRUE(senderStarted());
    // The old record is removed so that the check after the refused send below can only see a new
    // start.
    QFile::remove(ws.file(QStringLiteral("recorded-args")));

    // Numbers there, but none ticked: the box, no file, no start.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        grid.SetText(GridCol::Tick, r, QStringLiteral("0"));
    SendSmsFromGrid(&grid, GridCol::Key, GridCol::Name, GridCol::Mobile, false, GridCol::Tick);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, u8("문자메시지 발송 확인 : 휴대번호가 없거나 발송대상이 없습니다.!!!"));
    EXPECT_EQ(boxes.last().title, u8("문자메시지"));
    EXPECT_FALSE(QFile::exists(smsData()));
    // Waits a while so that a wrongly started sender would have had time to write its record.
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(ws.file(QStringLiteral("recorded-args"))));

    // A grid without any qualifying number, and an empty grid.
    SpreadGrid none;
    none.SetMaxCols(GridCol::Mobile);
    none.AddRow({QStringLiteral("K"), QStringLiteral("N"), QStringLiteral("02-000-0000")});
    SendSmsFromGrid(&none, GridCol::Key, GridCol::Name, GridCol::Mobile);
    SpreadGrid empty;
    SendSmsFromGrid(&empty, GridCol::Key, GridCol::Name, GridCol::Mobile);
    // Each refusal adds one box: the all-unticked grid, the grid with only an 02 number, and the
    // grid with no rows.
    EXPECT_EQ(boxes.count(), 3u);
}

TEST_F(Sms, OnePersonAndTheBlankStart)
{
    installSender();
    // 013 is taken for one person; the texts go as passed (a leading blank stays).
    SendSmsToOne(QStringLiteral("A000000001"), u8("홍길동"), QStringLiteral(" 013-111-2222"));
    // The key, the name and the blank-led number are padded into the same record layout that grid
    // sends use.
    EXPECT_EQ(readFile(smsData()), expected("A000000001", "\xC8\xAB\xB1\xE6\xB5\xBF", " 013-111-2222"));
    ASSERT_TRUE(senderStarted());
    QFile::remove(ws.file(QStringLiteral("recorded-args")));

    // A number that does not qualify leaves the file as it was.
    SendSmsToOne(QStringLiteral("A000000002"), u8("김"), QStringLiteral("02-123-4567"));
    ASSERT_EQ(boxes.count(), 1u);
    // The refused send did not rewrite the file, so the first record still carries the earlier
    // key.
    EXPECT_EQ(readFile(smsData()).mid(1, 10), QByteArray("A000000001"));

    // The main window's start replaces the stale recipients by one blank record.
    StartSmsSenderWithoutRecipients();
    // The blank record keeps only the mark and the CR, with 245 blanks between them, which is the
    // same 247 bytes as a filled record.
    EXPECT_EQ(readFile(smsData()), "S" + QByteArray(245, ' ') + "\r");
    ASSERT_TRUE(senderStarted());
    EXPECT_EQ(BlankSmsRecord().size(), kSmsRecordBytes);
}

TEST_F(Sms, MissingOrRunningSenderIsRefused)
{
    SendSmsToOne(QStringLiteral("A1"), u8("홍"), QStringLiteral("010-1"));
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("프로그램 UPDATE"));
    // The test then waits until the sender stops running, so that the next test starts with no
    // sender present.
    EXPECT_TRUE(QFile::exists(smsData())); // written before the sender was looked for

    installSender();
    // The test expects the fake sender to keep running while this file exists, which makes the
    // duplicate-start check below observable.
    ws.writeFile(QStringLiteral("hold"), "1");
    RunSmsSender();
    ASSERT_TRUE(senderStarted());
    EXPECT_TRUE(SmsSenderRunning());
    SendSmsToOne(QStringLiteral("A2"), u8("김"), QStringLiteral("011-2"));
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, u8("중복실행!!!"));
    // As with a missing sender, the data file is already rewritten when the running sender is
    // found and the send is refused.
    EXPECT_EQ(readFile(smsData()).mid(1, 2), QByteArray("A2"));
    QFile::remove(ws.file(QStringLiteral("hold")));
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms for up to 30 s after the hold is released.
    while (SmsSenderRunning() && t.elapsed() < 30000)
        QTest::qWait(50);
    EXPECT_FALSE(SmsSenderRunning());
}

TEST(SmsRules, NumberPrefixes)
{
    struct Case {
        const char *mobile;
        bool grid, one;
    };
    // The grid rule (false) accepts 010 and 011 and 016 to 019, after trimming blanks; the
    // one-person rule (true) also accepts 013. Numbers starting 02 or +82, and numbers shorter
    // than three characters, fail both rules.
    const Case cases[] = {
        {"010-1234-5678", true, true}, {" 011 123 ", true, true}, {"016", true, true},  {"017", true, true},
        {"018", true, true},           {"019", true, true},       {"013-1", false, true}, {"02-123", false, false},
        {"+8210", false, false},       {"", false, false},        {"01", false, false},  {"0101", true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SmsNumberQualifies(QString::fromUtf8(c.mobile), false), c.grid) << c.mobile;
        EXPECT_EQ(SmsNumberQualifies(QString::fromUtf8(c.mobile), true), c.one) << c.mobile;
    }
}
} // namespace

namespace {
// Records the path of the draft it is asked to open and reports success, so the draft file stays
// on disk to be checked.
struct OpenedDraft : MailLauncher {
    QString path;
    bool open(const QString &emlFile) override
    {
        path = emlFile;
        return true;
    }
};
} // namespace

// Files holding names and telephone numbers are their owner's alone, under
// a permissive umask and over a file that was readable by all.
TEST_F(Sms, FilesWithPersonalDataAreWrittenForTheirOwnerOnly)
{
    installSender();
    // Under umask 022 a new file would normally be 0644, so the 0600 checked below has to come
    // from the writers themselves.
    const mode_t oldMask = ::umask(022);
    const struct {
        const char *what;
        std::function<QString()> write;
    } cases[] = {
        {"SMSData replacing a file readable by all",
         [&] {
             ws.writeFile(kSmsDataFile, "old");
             // The old file is made readable by others first, so the check proves the send does
             // not simply keep the permissions of the file it replaces.
             QFile::setPermissions(smsData(), QFile::permissions(smsData()) | QFileDevice::ReadOther);
             SpreadGrid grid;
             fill(grid);
             SendSmsFromGrid(&grid, GridCol::Key, GridCol::Name, GridCol::Mobile);
             return smsData();
         }},
        {"mail draft",
         [&] {
             OpenedDraft opened;
             SetMailLauncher(&opened);
             ComposeOutlookMail(QStringLiteral("hong@example.com"), u8("안내"), u8("홍길동 010-1234-5678"), {});
             SetMailLauncher(nullptr);
             return opened.path;
         }},
        {"exported list",
         [&] {
             const QString path = ws.file(QStringLiteral("list.xlsx"));
             XlsxWorkbook book(path);
             book.addSheet(QStringLiteral("Sheet1")).writeString(0, 0, u8("홍길동"));
             EXPECT_TRUE(book.close());
             return path;
         }},
        {"filled printout",
         [&] {
             const QString source = ws.file(QStringLiteral("template.xlsx"));
             XlsxWorkbook book(source);
             book.addSheet(QStringLiteral("TARNWELL")).writeString(0, 0, QStringLiteral("x"));
             EXPECT_TRUE(book.close());
             XlsxTemplate filled(source);
             filled.setText(QStringLiteral("TARNWELL"), 1, 1, u8("홍길동"));
             const QString path = ws.file(QStringLiteral("filled.xlsx"));
             EXPECT_TRUE(filled.saveAs(path)) << filled.errorText().toStdString();
             return path;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.write();
        ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Only the permission bits are compared: the owner can read and write, and the group and
        // others get nothing.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    ::umask(oldMask);
    EXPECT_EQ(boxes.count(), 0u);
}
