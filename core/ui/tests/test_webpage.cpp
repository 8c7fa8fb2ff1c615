/*
 * Checks how web addresses are normalised and opened, and how docking layouts are reset.
 * WebPageAddress is tested against a table of inputs. The fixture swaps the page opener for a
 * lambda that records URLs, so RunWebPage and OpenRemoteSupportPage can be checked without a
 * browser. A blank address must open nothing and show two boxes. The layout test points user
 * settings at a temporary directory and restores the default path at the end.
 */
#include "TestSupport.h"
#include "WebPage.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One row of the address table: name becomes the test's suffix, given is passed to WebPageAddress,
// and opened is the exact string expected back.
struct AddressCase {
    const char *name;
    const char *given;
    const char *opened;
};
// Makes gtest name a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const AddressCase &c, std::ostream *os) { *os << c.name; }

class WebAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, GetsExactlyOneScheme)
{
    EXPECT_EQ(WebPageAddress(QString::fromUtf8(GetParam().given)), QString::fromUtf8(GetParam().opened));
}

INSTANTIATE_TEST_SUITE_P(
    WebPage, WebAddress,
    testing::Values(AddressCase{"httpsUnchanged", "https://a.kr/x?u=http://b.kr", "https://a.kr/x?u=http://b.kr"},
                    AddressCase{"httpKept", "http://a.kr", "http://a.kr"},
                    AddressCase{"noScheme", "www.a.kr", "http://www.a.kr"},
                    AddressCase{"httpInside", "www.a.kr/?u=http://b.kr", "http://www.a.kr/?u=b.kr"},
                    AddressCase{"doubled", "http://http://a.kr", "http://a.kr"},
                    AddressCase{"upperScheme", "HTTP://a.kr", "http://a.kr"},
                    AddressCase{"surroundingBlanks", "  https://a.kr  ", "https://a.kr"},
                    AddressCase{"empty", "", "http://"}),
    [](const testing::TestParamInfo<AddressCase> &i) { return std::string(i.param.name); });

class WebPageOpen : public testing::Test {
protected:
    void SetUp() override
    {
        ResetDbState();
        // The opener captures this, so it records into this fixture's list.
        SetWebPageOpener([this](const QUrl &u) { opened << u; });
    }
    // The hook is cleared because the lambda would otherwise point at a fixture that no longer
    // exists.
    void TearDown() override { SetWebPageOpener({}); }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    QList<QUrl> opened;
};

TEST_F(WebPageOpen, OpensTheRuledAddress)
{
    RunWebPage(QStringLiteral("www.banjjak.kr/board?id=3"));
    OpenRemoteSupportPage();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(0).toString(), QStringLiteral("http://www.banjjak.kr/board?id=3"));
    // The remote support address goes through the same normalisation as any given address.
    EXPECT_EQ(opened.at(1).toString(), WebPageAddress(RemoteSupportAddress()));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(WebPageOpen, AnAddressWithoutHostShowsBothBoxes)
{
    // Two blanks trim to nothing, leaving no host. Nothing is opened; first a launch error box
    // with code 429 appears, then the second box.
    RunWebPage(QStringLiteral("  "));
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(boxes.count(), 2u);
    const MsgBoxCall &launch = boxes.calls().at(0);
    EXPECT_EQ(launch.title, QStringLiteral("D2RunWebPage - DLL 오류발생!!!"));
    EXPECT_EQ(launch.icon, MsgIcon::Critical);
    EXPECT_TRUE(launch.text.startsWith(QStringLiteral("Error 발생 !!!\r\n\r\n에러번호 : 429\r\n에러내용 : ")))
        << launch.text.toStdString();
    EXPECT_EQ(boxes.last().title, QStringLiteral("DODAreru - 오류!!!"));
}

TEST(DockingLayout, ResetDeletesThePanesOnlyAndRepeatsQuietly)
{
    MsgBoxRecorder boxes;
    QTemporaryDir dir;
    // Every QSettings in this test reads and writes under the temporary directory, so real user
    // settings stay untouched.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        QSettings s(kSettingsOrganization, kSettingsApplication);
        // Keys 1 to 21 are written, but only 1 to 20 must disappear; 21 must survive, so the reset
        // covers exactly twenty panes.
        for (int n = 1; n <= 21; ++n)
            s.setValue(kDockLayoutPanePrefix + QString::number(n), n);
        s.setValue(QStringLiteral("Other/Key"), QStringLiteral("kept"));
    }
    WriteDockLayout(QByteArrayLiteral("state"));
    EXPECT_EQ(ReadDockLayout(), QByteArrayLiteral("state"));

    ResetDockingLayouts();
    // The second call runs on keys that are already gone and must still show no box (checked
    // below).
    ResetDockingLayouts();

    EXPECT_TRUE(ReadDockLayout().isEmpty());
    {
        QSettings s(kSettingsOrganization, kSettingsApplication);
        for (int n = 1; n <= 20; ++n)
            EXPECT_FALSE(s.contains(kDockLayoutPanePrefix + QString::number(n))) << n;
        EXPECT_TRUE(s.contains(kDockLayoutPanePrefix + QStringLiteral("21")));
        EXPECT_EQ(s.value(QStringLiteral("Other/Key")).toString(), QStringLiteral("kept"));
    }
    EXPECT_EQ(boxes.count(), 0u);
    // Restores the default location; the temporary directory is removed when dir leaves scope.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
} // namespace
