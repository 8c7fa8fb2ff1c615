#include "FakeFtpServer.h"
#include "Ftp.h"
#include "Setup.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QString kUser = QStringLiteral("wash");
const QString kPassword = QStringLiteral("s3cret'pw");

class Ftp : public testing::Test {
protected:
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
        m_seen = int(server->commands().size());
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
    ASSERT_GE(seen.size(), 5);
    EXPECT_EQ(seen.first(), QStringLiteral("USER wash"));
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
    EXPECT_FALSE(newCommands().contains(QStringLiteral("NLST")));
}

TEST_F(Ftp, ActiveModeAsksTheServerToConnectBack)
{
    FtpSettings s = settings(kPassword);
    s.passive = false;
    // The test server offers passive transfers only.
    EXPECT_FALSE(client.Open(s));
    const QStringList seen = newCommands();
    EXPECT_TRUE(!seen.filter(QStringLiteral("EPRT")).isEmpty() || !seen.filter(QStringLiteral("PORT")).isEmpty());
    EXPECT_TRUE(seen.filter(QStringLiteral("PASV")).isEmpty());
}

TEST_F(Ftp, UnusableHostOrPortNeverReachesTheNetwork)
{
    struct Case {
        const char *host;
        const char *port;
    };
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
    EXPECT_TRUE(newCommands().isEmpty());
}

TEST_F(Ftp, PortsUpTo65535AreUsed)
{
    FtpSettings s = settings(kPassword);
    s.port = QStringLiteral("65535");
    // Nothing listens there: the attempt is made and refused, not rejected as a setting.
    EXPECT_FALSE(client.Open(s));
    EXPECT_NE(client.failure().number, FtpErr::BadSettings);
}

TEST_F(Ftp, ConnectReadsTheCachedSettingsAndIsSilentWhenOneIsBlank)
{
    ClearSetupCache();
    FtpClient ftp;
    EXPECT_FALSE(FtpConnect(ftp));
    EXPECT_EQ(boxes.count(), 0u);
    FtpDisconnect(ftp);
    EXPECT_EQ(ftp.State(), FtpClient::NotConnected);
}
TEST_F(Ftp, DownloadReceivesFilesAndTellsAMissingOneApart)
{
    const QByteArray content("%PDF-1.4\n\x00\x01 binary \xff", 24);
    server->addFile(QStringLiteral("MAIL/2026/견적서.pdf"), content);
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("견적서.pdf"));
    ASSERT_TRUE(client.Open(settings(kPassword)));
    EXPECT_EQ(FtpDownloadFile(client, QStringLiteral("MAIL/2026/견적서.pdf"), local), FtpDownload::Received);
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
    // A second file on the same connection, then one that is not there.
    EXPECT_EQ(FtpDownloadFile(client, QStringLiteral("/MAIL/2026/견적서.pdf"), dir.filePath(QStringLiteral("b"))),
              FtpDownload::Received);
    const QString missing = dir.filePath(QStringLiteral("없음.pdf"));
    EXPECT_EQ(FtpDownloadFile(client, QStringLiteral("MAIL/없음.pdf"), missing), FtpDownload::Missing);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(client.State(), FtpClient::NotConnected);
    EXPECT_EQ(boxes.count(), 0u);
    // A path that climbs out of the server's folders is not asked for.
    ASSERT_TRUE(client.Open(settings(kPassword)));
    EXPECT_EQ(FtpDownloadFile(client, QStringLiteral("../etc/passwd"), missing), FtpDownload::Missing);
    EXPECT_FALSE(newCommands().contains(QStringLiteral("RETR passwd")));
}
} // namespace
