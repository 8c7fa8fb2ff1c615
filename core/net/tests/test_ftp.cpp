/*
 * GoogleTest checks of the FTP layer against a local test server shared by the whole suite. Each
 * test counts the commands the server has logged when it starts, so newCommands holds only what
 * that test sent. A recorder catches every box DbShowError would show, so tests can count the
 * boxes and read their text. One group of tests covers the connect: the login, bad settings, a
 * missing libcurl and active mode. Others cover transfers, folders and deletion with names that
 * must stay inside their folder, and the last ones check that every cause reaches the box in
 * Korean.
 */
#include "CurlLibrary.h"
#include "FakeFtpServer.h"
#include "Ftp.h"
#include "Setup.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {
const QString kUser = QStringLiteral("wash");
// The quote in the password checks that a character with meaning in commands or shells still logs
// in.
const QString kPassword = QStringLiteral("s3cret'pw");

class Ftp : public testing::Test {
protected:
    // One server for the whole suite keeps tests fast. Any files a test leaves under its root are
    // seen by the tests that follow.
    static void SetUpTestSuite() { server = new FakeFtpServer(kUser, kPassword); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    FtpSettings settings(const QString &password) const
    {
        return FtpSettings{QStringLiteral("127.0.0.1"), QString::number(server->port()), kUser, password, true};
    }
    // Commands the server received during one test.
    QStringList newCommands() const { return server->commands().mid(m_seen); }
    void SetUp() override
    {
        ASSERT_TRUE(server->running()) << "the test FTP server (python3-pyftpdlib) did not start";
        // The server keeps its command log across tests, so this index marks where the current
        // test starts.
        m_seen = int(server->commands().size());
        // Short limits keep a hung connection from stalling the suite.
        client.SetTimeouts(5, 10);
    }

    static FakeFtpServer *server;
    FtpClient client;
    MsgBoxRecorder boxes;

private:
    int m_seen = 0;
};
FakeFtpServer *Ftp::server = nullptr;

TEST_F(Ftp, RightPasswordLogsInChecksTheRootAndQuitsOnClose)
{
    ASSERT_TRUE(client.Open(settings(kPassword))) << client.failure().description.toStdString();
    EXPECT_EQ(client.State(), FtpClient::Idle);
    EXPECT_TRUE(client.rootListing().contains(QStringLiteral("readme.txt")));
    client.Close();
    EXPECT_EQ(client.State(), FtpClient::NotConnected);
    const QStringList seen = newCommands();
    // At least the login, the root listing and QUIT must be there.
    ASSERT_GE(seen.size(), 5);
    EXPECT_EQ(seen.first(), QStringLiteral("USER wash"));
    // A verb counts when it matches a whole logged line or is part of one, so commands with
    // arguments, such as "PASS ...", are found.
    for (const char *verb : {"PASS", "PWD", "PASV", "NLST", "QUIT"})
        EXPECT_TRUE(seen.contains(QString::fromLatin1(verb)) || seen.filter(QString::fromLatin1(verb)).size() > 0)
            << verb;
    client.Close(); // a second close is harmless
}

TEST_F(Ftp, WrongPasswordFailsWithoutNamingThePassword)
{
    const QString wrong = QStringLiteral("wrong-pass-1234");
    EXPECT_FALSE(client.Open(settings(wrong)));
    EXPECT_EQ(client.State(), FtpClient::NotConnected);
    EXPECT_GT(client.failure().number, FtpErr::Base);
    EXPECT_NE(client.failure().number, FtpErr::BadSettings);
    EXPECT_FALSE(client.failure().description.contains(wrong));
    // A refused login ends Open before the root listing, so no NLST reaches the server.
    EXPECT_FALSE(newCommands().contains(QStringLiteral("NLST")));
}

// libcurl is opened on first use: a workstation without it gets the
// connection's box, and the program goes on.
TEST_F(Ftp, WithoutLibcurlConnectShowsOneBoxAndSendsNothing)
{
    {
        // The override lasts only for this block. The failed load must leave no cached error,
        // because the Open after the block succeeds with the installed library.
        const CurlLibraryOverride missing("libvelmorix-no-such-curl.so.4");
        FtpClient ftp;
        EXPECT_FALSE(FtpConnect(ftp, settings(kPassword)));
        EXPECT_EQ(ftp.State(), FtpClient::NotConnected);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("FTP 연결을 준비할 수 없습니다.")))
            << boxes.last().text.toStdString();
        // Without the library, Open stops before the first socket is made.
        EXPECT_TRUE(newCommands().isEmpty());
    }
    // The installed library serves the next connection.
    EXPECT_TRUE(client.Open(settings(kPassword))) << client.failure().description.toStdString();
}

TEST_F(Ftp, ActiveModeAsksTheServerToConnectBack)
{
    FtpSettings s = settings(kPassword);
    s.passive = false;
    // The test server offers passive transfers only.
    EXPECT_FALSE(client.Open(s));
    const QStringList seen = newCommands();
    // The active mode command may be either form, depending on the address family.
    EXPECT_TRUE(!seen.filter(QStringLiteral("EPRT")).isEmpty() || !seen.filter(QStringLiteral("PORT")).isEmpty());
    EXPECT_TRUE(seen.filter(QStringLiteral("PASV")).isEmpty());
}

TEST_F(Ftp, UnusableHostOrPortNeverReachesTheNetwork)
{
    struct Case {
        const char *host;
        const char *port;
    };
    // Covers a port out of range at each end, a port that is not a number, an empty port, and
    // hosts carrying a path, a login, nothing, or a space.
    for (const Case c : {Case{"127.0.0.1", "0"}, Case{"127.0.0.1", "65536"}, Case{"127.0.0.1", "2-1"},
                         Case{"127.0.0.1", ""}, Case{"a/b", "21"}, Case{"x@127.0.0.1", "21"}, Case{"", "21"},
                         Case{"127.0.0.1 -x", "21"}}) {
        SCOPED_TRACE(std::string(c.host) + ":" + c.port);
        FtpSettings s = settings(kPassword);
        s.host = QString::fromLatin1(c.host);
        s.port = QString::fromLatin1(c.port);
        EXPECT_FALSE(client.Open(s));
        EXPECT_EQ(client.failure().number, FtpErr::BadSettings);
    }
    // rootUrl rejects every case before libcurl runs, so the server logs nothing.
    EXPECT_TRUE(newCommands().isEmpty());
}

TEST_F(Ftp, PortsUpTo65535AreUsed)
{
    FtpSettings s = settings(kPassword);
    s.port = QStringLiteral("65535");
    // Nothing listens there: the attempt is made and refused, not rejected as a setting.
    EXPECT_FALSE(client.Open(s));
    // 65535 passes the range check, so the failure comes from the network and not from the
    // settings check.
    EXPECT_NE(client.failure().number, FtpErr::BadSettings);
}

TEST_F(Ftp, ConnectReadsTheCachedSettingsAndIsSilentWhenOneIsBlank)
{
    // With an empty cache every field is blank, so FtpConnect returns false before Open and shows
    // no box.
    ClearSetupCache();
    FtpClient ftp;
    EXPECT_FALSE(FtpConnect(ftp));
    EXPECT_EQ(boxes.count(), 0u);
    FtpDisconnect(ftp);
    EXPECT_EQ(ftp.State(), FtpClient::NotConnected);
}
} // namespace

namespace {
// Binary content large enough to need several chunks, ending in CR, LF and NUL, so any text-mode
// conversion or early stop would change the bytes.
QByteArray binaryContent()
{
    QByteArray data;
    for (quint32 i = 0; i < 300000; ++i)
        data.append(char((i * 7919u) % 256u));
    return data + QByteArray("\r\n\0end", 7);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
} // namespace

// Traces the whole round trip: a folder is created, the file is uploaded, its existence is
// checked, it is replaced and then downloaded back.
TEST_F(Ftp, UploadsIntoNewFoldersAndDownloadsTheSameBytes)
{
    ASSERT_TRUE(client.Open(settings(kPassword)));
    QTemporaryDir local;
    const QString source = local.filePath(QStringLiteral("계약서 사본.bin"));
    const QByteArray data = binaryContent();
    writeAll(source, data);
    qint64 lastDone = 0;
    client.SetProgress([&lastDone](qint64 done, qint64) { lastDone = done; });

    // REPORT exists on the server, the dated folder does not; an empty
    // parent creates the folder right below the root.
    ASSERT_TRUE(FtpEnterFolder(client, QStringLiteral("20261213_W000000000001"), QStringLiteral("REPORT")));
    EXPECT_EQ(client.CurrentFolder(), (QStringList{QStringLiteral("REPORT"), QStringLiteral("20261213_W000000000001")}));
    bool exists = true;
    ASSERT_TRUE(FtpFileExists(client, QStringLiteral("계약서 사본.bin"), exists));
    EXPECT_FALSE(exists);
    ASSERT_TRUE(FtpUploadFile(client, source, QStringLiteral("계약서 사본.bin")));
    // The last upload progress call carries the full byte count (300007 bytes).
    EXPECT_EQ(lastDone, data.size());
    ASSERT_TRUE(FtpFileExists(client, QStringLiteral("계약서 사본.bin"), exists));
    EXPECT_TRUE(exists);
    // A name that differs only in case is not found.
    ASSERT_TRUE(FtpFileExists(client, QStringLiteral("계약서 사본.BIN"), exists));
    EXPECT_FALSE(exists) << "names compare with their case";
    // The bytes are compared straight from the server's disk, so any change in binary mode would
    // show here.
    EXPECT_EQ(readAll(server->root() + QStringLiteral("/REPORT/20261213_W000000000001/계약서 사본.bin")), data);

    // Entering an existing folder again is no failure; a second upload
    // replaces the file.
    ASSERT_TRUE(FtpEnterFolder(client, QStringLiteral("20261213_W000000000001"), QStringLiteral("REPORT")));
    writeAll(source, QByteArray("shorter"));
    ASSERT_TRUE(FtpUploadFile(client, source, QStringLiteral("계약서 사본.bin")));

    QString target = local.filePath(QStringLiteral("back.bin"));
    // The path is read from the root even though the current folder is the dated folder, because
    // FtpDownloadFile resets it.
    ASSERT_TRUE(FtpDownloadFile(client, QStringLiteral("REPORT/20261213_W000000000001/계약서 사본.bin"), target));
    EXPECT_EQ(readAll(target), QByteArray("shorter"));
    // An empty parent makes a folder right under the root.
    ASSERT_TRUE(FtpEnterFolder(client, QStringLiteral("flat"), QString()));
    EXPECT_TRUE(QFileInfo(server->root() + QStringLiteral("/flat")).isDir());
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Ftp, AMissingFileIsToldToTheCallerAndLeavesNoLocalFile)
{
    ASSERT_TRUE(client.Open(settings(kPassword)));
    QTemporaryDir local;
    QString target = local.filePath(QStringLiteral("x.txt"));
    bool missing = false;
    // The missing file maps to RemoteMissing, so the caller is told through *missing and no box is
    // shown.
    EXPECT_FALSE(FtpDownloadFile(client, QStringLiteral("REPORT/none/x.txt"), target, &missing));
    EXPECT_TRUE(missing);
    EXPECT_TRUE(target.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(local.filePath(QStringLiteral("x.txt"))));
    EXPECT_EQ(boxes.count(), 0u);
    // The connection is still usable.
    target = local.filePath(QStringLiteral("readme.txt"));
    // A missing file does not drop the connection, since only transport failures reset the handle.
    EXPECT_TRUE(FtpDownloadFile(client, QStringLiteral("/readme.txt"), target));
    EXPECT_EQ(readAll(target), QByteArray("test server\n"));
}

TEST_F(Ftp, DeleteRemovesOnlyTheExactName)
{
    ASSERT_TRUE(client.Open(settings(kPassword)));
    QDir(server->root()).mkpath(QStringLiteral("REPORT/d"));
    writeAll(server->root() + QStringLiteral("/REPORT/d/Note.txt"), "n");
    // A name differing only in case is not in the listing, so nothing is deleted and the call
    // still returns true.
    EXPECT_TRUE(FtpDeleteFile(client, QStringLiteral("REPORT/d"), QStringLiteral("note.txt")));
    EXPECT_TRUE(QFileInfo::exists(server->root() + QStringLiteral("/REPORT/d/Note.txt")));
    // Leading and trailing slashes in the folder are ignored.
    EXPECT_TRUE(FtpDeleteFile(client, QStringLiteral("/REPORT/d/"), QStringLiteral("Note.txt")));
    EXPECT_FALSE(QFileInfo::exists(server->root() + QStringLiteral("/REPORT/d/Note.txt")));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Ftp, NamesThatLeaveTheirFolderAreRefusedBeforeAnyCommand)
{
    ASSERT_TRUE(client.Open(settings(kPassword)));
    const int before = int(newCommands().size());
    QTemporaryDir local;
    writeAll(local.filePath(QStringLiteral("a.txt")), "a");
    // Includes a CR LF that would smuggle in a second command if it got through.
    for (const char *bad : {"..", "a/b", "a\\b", "x\r\nDELE readme.txt", ""}) {
        SCOPED_TRACE(bad);
        const QString name = QString::fromLatin1(bad);
        EXPECT_FALSE(FtpSafeName(name));
        EXPECT_FALSE(FtpUploadFile(client, local.filePath(QStringLiteral("a.txt")), name));
        EXPECT_FALSE(FtpDeleteFile(client, QString(), name));
        // An empty folder with an empty parent would be a successful no-op, so ".." is used for
        // that case.
        EXPECT_FALSE(FtpEnterFolder(client, name.isEmpty() ? QStringLiteral("..") : name, QString()));
    }
    QString target = local.filePath(QStringLiteral("t"));
    // One ".." piece empties the whole path.
    EXPECT_FALSE(FtpDownloadFile(client, QStringLiteral("REPORT/../readme.txt"), target));
    // Every refusal happened before any network traffic.
    EXPECT_EQ(newCommands().size(), before) << "nothing reached the server";
    EXPECT_TRUE(QFileInfo::exists(server->root() + QStringLiteral("/readme.txt")));
    boxes.clear();
    // Routines on a client that is not connected do nothing.
    FtpClient idle;
    bool exists = false;
    EXPECT_FALSE(FtpFileExists(idle, QStringLiteral("readme.txt"), exists));
    EXPECT_FALSE(FtpEnterFolder(idle, QStringLiteral("x"), QString()));
    EXPECT_EQ(boxes.count(), 0u);
}

namespace {
// Latin words of a box other than the protocol's name: the library's English.
QStringList latinWords(const QString &text)
{
    QStringList words;
    // Two or more Latin letters in a row count as a word; single letters such as a variable name
    // are ignored.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (w != QLatin1String("FTP"))
            words << w;
    }
    return words;
}
} // namespace

// Every cause a user meets is told in Korean (libcurl's result codes).
TEST(FtpCause, EachFailureHasAKoreanCause)
{
    struct Case {
        int code;
        int osError;
        const char *cause;
    };
    // The numbers are libcurl result codes. Code 7 gives two different causes depending on
    // osError, and a code outside the table gets a general text that carries the code.
    const Case cases[] = {
        {6, 0, "서버 주소를 찾을 수 없습니다."},            // host not found
        {7, ECONNREFUSED, "서버가 연결을 거부하였습니다."}, // refused
        {7, EHOSTUNREACH, "서버에 연결할 수 없습니다."},    // no route
        {28, 0, "서버의 응답 시간이 초과되었습니다."},      // timed out
        {67, 0, "서버가 로그인을 거부하였습니다. 사용자와 비밀번호를 확인하여 주십시오."},
        {78, 0, "서버에 파일이나 폴더가 없습니다."}, // file not found
        {9, 0, "서버에 파일이나 폴더가 없습니다."},  // folder not entered
        {56, 0, "서버와의 연결이 끊어졌습니다."},
        {30, 0, "파일 전송을 위한 연결을 열 수 없습니다."},
        {35, 0, "서버와 보안 연결을 맺을 수 없습니다."},   // TLS handshake
        {60, 0, "서버의 인증서가 거부되었습니다."},        // certificate refused
        {99, 0, "FTP 작업을 마치지 못했습니다. (오류 99)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CurlFailureCause(c.code, c.osError, QStringLiteral("FTP")), QString::fromUtf8(c.cause)) << c.code;
}

// The boxes of a failed connect on loopback: a refused port, a server that
// never answers, a refused login. The cause is Korean; the library's English
// text stays out of the box.
TEST_F(Ftp, ConnectFailuresShowTheirCauseInKorean)
{
    // The system accepts the connection but this server never sends a greeting, so with
    // SetTimeouts(1, 2) the login times out.
    QTcpServer silent; // accepted by the system, never greeted
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closedPort = QString::number(probe.serverPort());
    // Closing the listener right after binding leaves a local port with nothing behind it, so the
    // connect is refused.
    probe.close();
    struct Case {
        const char *name;
        QString port;
        QString password;
        const char *cause;
    };
    const Case cases[] = {
        {"refused", closedPort, kPassword, "서버가 연결을 거부하였습니다."},
        {"timedOut", QString::number(silent.serverPort()), kPassword, "서버의 응답 시간이 초과되었습니다."},
        {"loginRefused", QString::number(server->port()), QStringLiteral("wrong"), "서버가 로그인을 거부하였습니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        FtpClient ftp;
        // Short limits keep the timeout case to a few seconds.
        ftp.SetTimeouts(1, 2);
        FtpSettings s = settings(c.password);
        s.port = c.port;
        EXPECT_FALSE(FtpConnect(ftp, s));
        ASSERT_EQ(boxes.count(), 1u);
        const QString text = boxes.last().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        // No English word from libcurl reaches the box.
        EXPECT_EQ(latinWords(text), QStringList()) << text.toStdString();
        // detail keeps the library's message for the log even though the box never shows it.
        EXPECT_FALSE(ftp.failure().detail.isEmpty()) << "the library's text is kept for the log";
    }
}

TEST_F(Ftp, AMissingFileIsToldInKorean)
{
    ASSERT_TRUE(client.Open(settings(kPassword)));
    QTemporaryDir local;
    // Download is called directly, so no routine shows a box and the failure can be read straight
    // from the client.
    EXPECT_FALSE(client.Download({QStringLiteral("REPORT")}, QStringLiteral("none.txt"), local.filePath(QStringLiteral("x"))));
    EXPECT_EQ(client.failure().number, FtpErr::RemoteMissing);
    EXPECT_TRUE(client.failure().description.endsWith(QStringLiteral("서버에 파일이나 폴더가 없습니다.")))
        << client.failure().description.toStdString();
    EXPECT_EQ(latinWords(client.failure().description), QStringList());
}
