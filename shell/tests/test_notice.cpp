#include "AppState.h"
#include "Db.h"
#include "DbSchema.h"
#include "Shell.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WebPage.h"
#include "frmNotice.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

extern const char *const kDirectorySchema;

namespace {
const QString kSite = QStringLiteral("https://notice.example.test");

struct AddressCase {
    const char *name;
    const char *folder;
    const char *address; // "" opens nothing
};

const AddressCase kAddressCases[] = {
    {"plain", "2026_03_notice", "https://notice.example.test/notice/2026_03_notice"},
    {"trimmed", "  n1  ", "https://notice.example.test/notice/n1"},
    {"hostile", "../x?y#z", "https://notice.example.test/notice/..%2Fx%3Fy%23z"},
    {"otherHost", "//evil.test/a", "https://notice.example.test/notice/%2F%2Fevil.test%2Fa"},
    {"percentStaysText", "%2e%2e", "https://notice.example.test/notice/%252e%252e"},
    {"blank", "a b", "https://notice.example.test/notice/a%20b"},
    {"hangul", "공지", "https://notice.example.test/notice/%EA%B3%B5%EC%A7%80"},
    {"dotDot", "..", ""},
    {"dot", " . ", ""},
    {"empty", "   ", ""},
};

class NoticeAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(NoticeAddress, TheFolderIsOneEncodedSegmentUnderNotice)
{
    TestWorkstation ws;
    ws.writeFile(QStringLiteral("Install.ini"), QStringLiteral("[Web]\nNoticeSite=%1/\n").arg(kSite).toUtf8());
    const QString address = NoticePageAddress(QString::fromUtf8(GetParam().folder));
    EXPECT_EQ(address, QString::fromUtf8(GetParam().address));
    if (address.isEmpty())
        return;
    const QUrl url(WebPageAddress(address), QUrl::TolerantMode);
    EXPECT_EQ(url.host(), QStringLiteral("notice.example.test"));
    EXPECT_TRUE(url.path(QUrl::FullyEncoded).startsWith(QLatin1String("/notice/")));
    EXPECT_EQ(url.path(QUrl::FullyEncoded).count(QLatin1Char('/')), 2);
    EXPECT_FALSE(url.hasQuery());
    EXPECT_FALSE(url.hasFragment());
    EXPECT_EQ(url.adjusted(QUrl::NormalizePathSegments), url);
}

INSTANTIATE_TEST_SUITE_P(Folders, NoticeAddress, testing::ValuesIn(kAddressCases),
                         [](const testing::TestParamInfo<AddressCase> &i) { return std::string(i.param.name); });

struct Row {
    int idx;
    const char *serviceType;
    const char *subject;
    const char *regDt;
    const char *folder; // nullptr: Null
    const char *useYn = "1";
};

// The directory and the business catalog on one engine; pages are recorded.
class NoticeWindow : public BusinessDbTest {
protected:
    void SetUp() override
    {
        RegisterShell();
        BusinessDbTest::SetUp();
        dir = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("dir"));
        dir->run([](DbSession &s) { ApplySchemaText(s, QString::fromUtf8(kDirectorySchema)); });
        const DbTarget t = dir->target();
        ws.writeFile(QStringLiteral("Install.ini"),
                     QStringLiteral("[Directory]\nDriver=%1\nHost=%2\nPort=%3\nCatalog=%4\nUser=%5\nPassword=\n"
                                    "[Web]\nNoticeSite=%6\n")
                         .arg(t.driver, t.host, t.port, t.catalog, t.user, kSite)
                         .toUtf8());
        SetWebPageOpener([this](const QUrl &url) { opened << url.toString(QUrl::FullyEncoded); });
    }
    void TearDown() override
    {
        delete window.data();
        SetWebPageOpener({});
        dir.reset();
        BusinessDbTest::TearDown();
    }

    void add(const Row &r)
    {
        dir->run([&](DbSession &s) {
            s.exec(QStringLiteral("INSERT INTO MakerNotice (idx, ServiceType, Subject, RegDt, FolderNm, UseYn) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {r.idx, QString::fromLatin1(r.serviceType), QString::fromUtf8(r.subject),
                    QString::fromLatin1(r.regDt), r.folder ? QVariant(QString::fromUtf8(r.folder)) : QVariant(),
                    QString::fromLatin1(r.useYn)});
        });
    }
    frmNotice *open()
    {
        window = new frmNotice;
        window->show();
        QApplication::processEvents();
        return window;
    }
    QStringList rows() const
    {
        QStringList out;
        SpreadGrid *g = window->fpSpread;
        for (int r = 1; r <= g->MaxRows(); ++r)
            out << QStringList{g->Text(1, r), g->Text(2, r), g->Text(3, r), g->Text(4, r)}.join(QLatin1Char('|'));
        return out;
    }
    void doubleClick(int row)
    {
        SpreadGrid *g = window->fpSpread;
        const QRect cell = g->visualRect(g->model()->index(row - 1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QStringList viewChecks() const
    {
        QStringList out;
        db->run([&](DbSession &s) {
            for (Recordset rs = s.query(QStringLiteral("SELECT ViewCheck FROM PopUpNotice ORDER BY PopUpNo"));
                 !rs.Eof(); rs.MoveNext())
                out << rs.Text(0);
        });
        return out;
    }

    std::unique_ptr<ScratchDb> dir;
    QPointer<frmNotice> window;
    QStringList opened;
};

TEST_P(NoticeWindow, ListsTheProgramsNoticesAndOpensTheFirstPage)
{
    add({1, "00", "  3월 정기 점검 안내 ", "2026-03-02", " n1 "});
    add({2, "13", "요금 안내", "2026-03-01", "n2"});
    add({3, "19", "다른 프로그램", "2026-03-03", "x"});
    add({4, "00", "내려간 공지", "2026-03-04", "old", "0"});
    add({5, "00", "폴더 없음", "2026-02-01", nullptr});
    open();
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|3월 정기 점검 안내|2026-03-02|n1"),
                                   QStringLiteral("2|요금 안내|2026-03-01|n2"),
                                   QStringLiteral("5|폴더 없음|2026-02-01|")}));
    EXPECT_EQ(opened, QStringList{kSite + QStringLiteral("/notice/n1")});
    EXPECT_TRUE(window->fpSpread->isVisible());
    EXPECT_TRUE(window->BtnList->isVisible());
    EXPECT_TRUE(window->BntQuit->isVisible());
    EXPECT_FALSE(window->PNDataProcess->isVisible());
    EXPECT_FALSE(window->Check1->isChecked());
    EXPECT_FALSE(DbIsOpen());

    // Back to the window: no second query.
    add({6, "00", "새 공지", "2026-03-05", "n6"});
    window->Form_Activate();
    EXPECT_EQ(window->fpSpread->MaxRows(), 3);

    doubleClick(2);
    doubleClick(3); // no folder: nothing opens
    EXPECT_EQ(opened, (QStringList{kSite + QStringLiteral("/notice/n1"), kSite + QStringLiteral("/notice/n2")}));
}

TEST_P(NoticeWindow, AHostileFolderStaysOneSegmentOfTheNoticeSite)
{
    add({1, "00", "정상", "2026-03-02", "n1"});
    add({2, "00", "공격", "2026-03-01", "../x?y#z"});
    open();
    opened.clear();
    doubleClick(2);
    ASSERT_EQ(opened.size(), 1);
    const QUrl url(opened.first());
    EXPECT_EQ(opened.first(), kSite + QStringLiteral("/notice/..%2Fx%3Fy%23z"));
    EXPECT_EQ(url.host(), QStringLiteral("notice.example.test"));
    EXPECT_FALSE(url.hasQuery());
    EXPECT_FALSE(url.hasFragment());
}

TEST_P(NoticeWindow, WithoutRowsEveryActivationAsksAgain)
{
    open();
    EXPECT_EQ(window->activateCount(), 0);
    EXPECT_TRUE(window->fpSpread->isVisible()); // the list view, empty
    EXPECT_EQ(window->fpSpread->MaxRows(), 0);
    EXPECT_TRUE(opened.isEmpty());

    add({7, "13", "이제 생긴 공지", "2026-03-06", "n7"});
    window->Form_Activate();
    EXPECT_EQ(window->fpSpread->MaxRows(), 1);
    EXPECT_EQ(opened, QStringList{kSite + QStringLiteral("/notice/n7")});
    EXPECT_EQ(window->activateCount(), 1);
}

TEST_P(NoticeWindow, OnlyOtherProgramsNoticesLeaveTheListHidden)
{
    add({3, "19", "다른 프로그램", "2026-03-03", "x"});
    open();
    EXPECT_EQ(window->fpSpread->MaxRows(), 0);
    EXPECT_FALSE(window->fpSpread->isVisible());
    EXPECT_EQ(window->activateCount(), 1);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(NoticeWindow, TheCheckBoxMarksEveryRowOfPopUpNotice)
{
    db->run([](DbSession &s) { s.exec(QStringLiteral("INSERT INTO PopUpNotice (PopUpNo, ViewCheck) VALUES (2, '0')")); });
    open();
    QTest::mouseClick(window->Check1, Qt::LeftButton);
    EXPECT_EQ(viewChecks(), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    QTest::mouseClick(window->Check1, Qt::LeftButton);
    EXPECT_EQ(viewChecks(), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_FALSE(DbIsOpen());
    EXPECT_EQ(BusyFlag, 0);
}

TEST_P(NoticeWindow, EscAndTheCloseButtonsUnloadUnlessBusy)
{
    open();
    BusyFlag = -1;
    QTest::keyClick(window, Qt::Key_Escape);
    window->BtnTopFunc[1]->click();
    EXPECT_TRUE(window->isVisible());
    BusyFlag = 0;
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, NoticeWindow, testing::ValuesIn(TestEngines()), EngineParamName);

TEST(NoticeWindowOffline, AnUnreachableDirectoryIsReportedOnce)
{
    ResetDbState();
    TestWorkstation ws;
    MsgBoxRecorder boxes;
    ws.writeFile(QStringLiteral("Install.ini"), "[Directory]\nDriver=QSQLITE\nCatalog=NO_SUCH_DIRECTORY\n");
    QPointer<frmNotice> window = new frmNotice;
    window->show();
    QApplication::processEvents();
    window->Form_Activate();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, kDbErrorTitle);
    EXPECT_FALSE(window->fpSpread->isVisible());
    EXPECT_GE(window->activateCount(), 2); // raised: no further attempt
    delete window.data();
    ResetDbState();
}
} // namespace
