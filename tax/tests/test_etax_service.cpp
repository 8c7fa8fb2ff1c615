/*
 * Checks TaxServiceClient against FakeTaxService: the request paths, the account fields sent in
 * the body, which failure kinds it reports without the key, the Korean cause in the failure box,
 * behaviour without libcurl, which addresses it accepts, and the installation settings read from
 * Install.ini. The last test checks which page OpenTaxServicePage opens through a replaceable
 * opener.
 */
#include "CurlLibrary.h"
#include "ETaxIssue.h"
#include "FakeTaxService.h"
#include "TaxService.h"
#include "TestSupport.h"
#include "WebPage.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>

namespace {

const TaxServiceAccount kAccount{QStringLiteral("demo.hiworks"), QStringLiteral("taxuser"),
                                 QStringLiteral("S3cr3t-L1nk&Key=1")};

TEST(TaxServiceClient, SendsTheAccountInTheBodyAndReadsTheAnswer)
{
    FakeTaxService fake;
    TaxServiceClient client(fake.url(), QStringLiteral("K7316"));
    const std::optional<QString> issued = client.IssueBill(kAccount, QString::fromUtf8("<HiworksBillData>가&</HiworksBillData>").toUtf8());
    ASSERT_TRUE(issued);
    // IssueBill returns the service's answer as raw text, code and number together.
    EXPECT_EQ(*issued, QStringLiteral("0000-DOC0001"));
    EXPECT_EQ(client.CallBeforeDelete(kAccount, QStringLiteral("DOC0001")), QStringLiteral("0000"));
    EXPECT_EQ(client.QueryState(kAccount, QStringLiteral("DOC0001")), QStringLiteral("DOC0001||3"));

    const QList<FakeTaxService::Request> requests = fake.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].path, "/issue");
    EXPECT_EQ(requests[1].path, "/delete");
    EXPECT_EQ(requests[2].path, "/state");
    for (const FakeTaxService::Request &r : requests) {
        // The link key travels only in the body, never in the address.
        EXPECT_FALSE(r.target.contains("S3cr3t")) << r.target.toStdString();
        EXPECT_EQ(r.fields.value(QStringLiteral("license_id")), kAccount.linkKey);
        EXPECT_EQ(r.fields.value(QStringLiteral("domain")), kAccount.domain);
        EXPECT_EQ(r.fields.value(QStringLiteral("user_id")), kAccount.userId);
        EXPECT_EQ(r.fields.value(QStringLiteral("partner_id")), QStringLiteral("K7316"));
    }
    EXPECT_EQ(requests[0].fields.value(QStringLiteral("document")),
              QString::fromUtf8("<HiworksBillData>가&</HiworksBillData>"));
    // A state query for one document sends a count of 1.
    EXPECT_EQ(requests[2].fields.value(QStringLiteral("count")), QStringLiteral("1"));
}

TEST(TaxServiceClient, FailuresNameNoSecret)
{
    FakeTaxService fake;
    fake.setStatus("500 Internal Server Error");
    const struct {
        const char *name;
        QString endpoint;
        quint32 number;
    } cases[] = {
        {"not configured", QString(), TaxServiceErr::NotConfigured},
        {"plain http to another host", QStringLiteral("http://tax.example.com/api"), TaxServiceErr::BadEndpoint},
        {"other scheme", QStringLiteral("ftp://127.0.0.1/"), TaxServiceErr::BadEndpoint},
        {"nobody listening", QStringLiteral("http://127.0.0.1:1"), TaxServiceErr::Transport},
        {"refused by the server", fake.url(), TaxServiceErr::BadAnswer},
    };
    for (const auto &c : cases) {
        TaxServiceClient client(c.endpoint, QStringLiteral("K7316"));
        client.SetTimeouts(5, 10);
        EXPECT_FALSE(client.IssueBill(kAccount, "<HiworksBillData/>")) << c.name;
        EXPECT_EQ(client.failure().number, c.number) << c.name;
        // No failure text may contain the link key, and every failure must carry some description.
        EXPECT_FALSE(client.failure().description.contains(QStringLiteral("S3cr3t"))) << c.name;
        EXPECT_FALSE(client.failure().description.isEmpty()) << c.name;
    }
    EXPECT_EQ(fake.count("/issue"), 1);
}

// A refused port, a service that never answers and one that fails: the box
// tells the cause in Korean; the library's English text stays out of it.
TEST(TaxServiceClient, FailureBoxesTellTheCauseInKorean)
{
    QTcpServer silent; // accepted by the system, never answered
    // This server accepts the connection but never answers, which produces a timeout.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    // The probe takes a free port and is closed at once, so that port refuses connections.
    probe.close();
    FakeTaxService failing;
    failing.setStatus("500 Internal Server Error");
    const auto local = [](quint16 port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); };
    const struct {
        const char *name;
        QString endpoint;
        const char *cause;
    } cases[] = {
        {"refused", local(closedPort), "서버가 연결을 거부하였습니다."},
        {"silent", local(silent.serverPort()), "서버의 응답 시간이 초과되었습니다."},
        {"failing", failing.url(), "요청을 처리하지 못했습니다. (응답 코드 500)"},
    };
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]+"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxRecorder boxes;
        TaxServiceClient client(c.endpoint, QStringLiteral("K7316"));
        // Short timeouts keep the silent case quick.
        client.SetTimeouts(1, 2);
        ASSERT_FALSE(client.IssueBill(kAccount, "<HiworksBillData/>"));
        DbShowError(client.failure());
        ASSERT_EQ(boxes.count(), 1u);
        const QString text = boxes.last().text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.cause))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("127.0.0.1"))) << text.toStdString();
        EXPECT_FALSE(text.contains(latin)) << text.toStdString();
    }
}

TEST(TaxServiceClient, WithoutLibcurlTheCallFailsAsTheServiceCannotBeReached)
{
    FakeTaxService fake;
    // The library file name does not exist, so loading fails and no request is sent.
    const CurlLibraryOverride missing("libvelmorix-no-such-curl.so.4");
    TaxServiceClient client(fake.url(), QStringLiteral("K7316"));
    EXPECT_FALSE(client.IssueBill(kAccount, "<HiworksBillData/>"));
    EXPECT_EQ(client.failure().number, TaxServiceErr::Transport);
    // A missing library is reported as the same transport failure, with a fixed Korean
    // description.
    EXPECT_EQ(client.failure().description, QStringLiteral("전자세금계산서 서비스에 연결할 수 없습니다."));
    EXPECT_EQ(fake.count("/issue"), 0);
}

TEST(TaxServiceClient, AllowedAddresses)
{
    const struct {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://api.hiworks.com/bill", true},   {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},              {"http://[::1]:9/", true},
        {"http://10.0.0.5/", false},              {"https://user:pw@api.hiworks.com/", false},
        {"file:///etc/passwd", false},            {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsAllowedTaxServiceUrl(QString::fromLatin1(c.url)), c.allowed) << c.url;
}

TEST(TaxServiceClient, PartnerCodeAndEndpointAreInstallationSettings)
{
    TestWorkstation ws;
    // Without Install.ini the partner code has a built-in default and the endpoint is empty.
    EXPECT_EQ(TaxServicePartnerCode(), QStringLiteral("K7316"));
    EXPECT_EQ(TaxServiceEndpoint(), QString());
    ws.writeFile(QStringLiteral("Install.ini"),
                 "[TaxService]\nEndpoint=https://bill.example.com/api\nPartnerCode=P0001\n");
    EXPECT_EQ(TaxServicePartnerCode(), QStringLiteral("P0001"));
    EXPECT_EQ(TaxServiceEndpoint(), QStringLiteral("https://bill.example.com/api"));
}

TEST(TaxServicePage, OpensTheConfiguredAddressWithoutTheKeys)
{
    TestWorkstation ws;
    QList<QUrl> opened;
    // The opener is replaced so that the opened addresses are recorded instead of shown.
    SetWebPageOpener([&](const QUrl &url) { opened << url; });
    // With no Url setting the default page opens; once Url is set, that address opens instead,
    // exactly as written with nothing added.
    OpenTaxServicePage();
    ws.writeFile(QStringLiteral("Install.ini"), "[TaxService]\nUrl=https://bill.example.com/login\n");
    OpenTaxServicePage();
    SetWebPageOpener({});
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.hiworks.com")),
                                   QUrl(QStringLiteral("https://bill.example.com/login"))}));
}

} // namespace
