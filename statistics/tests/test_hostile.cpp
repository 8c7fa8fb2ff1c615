/*
 * Drives every statistics window kind with seeded and with empty data, with hostile period texts
 * and with every button, and checks that each search shows at most one message box and no
 * rich-text label. Each case opens a fresh window through open, which unloads any earlier instance
 * of that window before loading it and setting its kind. TearDown unloads every window before the
 * database fixture goes. A second fixture runs four of the kinds against a PostgreSQL server that
 * is halted and then resumed in the middle of a session.
 */
#include "HostileUser.h"
#include "OwnPgServer.h"
#include "SalesTotals.h"
#include "SpreadGrid.h"
#include "StatisticsSeed.h"
#include "TestSupport.h"
#include "WashCounts.h"
#include "WindowRegistry.h"
#include "WindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

// The statistics windows worked by a hurried, hostile user.
namespace {

// One window and, where that window has kinds, the value passed to BTYPE before it is shown.
struct Kind {
    const char *window;
    const char *type; // nullptr: the window has no kinds
};
const Kind kKinds[] = {{"frmTOTAl_DT", "0"},        {"frmTOTAl_DT", "1"},        {"frmTOTAl_DT", "2"},
                       {"frmTOTAl_DT", "3"},        {"frmTOTAl_CODE", "0"},      {"frmTOTAl_CODE", "1"},
                       {"frmTOTAl_CODE", "2"},      {"frmTOTAl_CODE", "3"},      {"frmContract_Status", "0"},
                       {"frmContract_Status", "1"}, {"frmContract_Status", "2"}, {"frmContract_Status", "3"},
                       {"frmCustomerDaySum", nullptr}};

// Names the case in failure messages, e.g. frmTOTAl_CODE/1, or frmCustomerDaySum/- for the window
// without kinds.
std::string label(const Kind &k)
{
    return std::string(k.window) + "/" + (k.type ? k.type : "-");
}

class StatisticsHostile : public BusinessDbTest {
protected:
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        BusinessDbTest::TearDown();
    }
    static StatisticsScreen *open(const Kind &k)
    {
        auto &r = WindowRegistry::instance();
        const QString name = QString::fromLatin1(k.window);
        // Unloading first makes load build a new window instead of handing back the one a previous
        // case left with its kind and texts.
        r.unload(name);
        FlushDeletes();
        // A window that is not a StatisticsScreen gives nullptr, which the callers' ASSERT_TRUE
        // reports with the case label.
        auto *w = dynamic_cast<StatisticsScreen *>(r.load(name));
        if (!w)
            return nullptr;
        if (k.type)
            w->BTYPE(QString::fromLatin1(k.type));
        w->show();
        return w;
    }
};

TEST_P(StatisticsHostile, HostilePeriodsAndNamesNeverReachTheDatabaseOrShowAsMarkup)
{
    // A hostile period text may raise one box, so the fixture's own no-box check is turned off and
    // the box counts are checked by hand.
    expectNoBoxes = false;
    db->run(SeedStatisticsMonth);
    db->run([](DbSession &s) {
        // Group and apartment names become markup, so any label that renders them as rich text
        // shows up in RichTextLabels.
        s.exec(QStringLiteral("UPDATE BasicCode SET Value1 = '<b>x</b>' WHERE BasicType = '88'"));
        s.exec(QStringLiteral("UPDATE AgentHead SET AgentNm = '<b>x</b>'"));
    });
    for (const Kind &k : kKinds) {
        StatisticsScreen *w = open(k);
        ASSERT_TRUE(w) << label(k);
        w->BtnSerch_Click();
        // The boxes from the first search are not checked; every tab's search after it must raise
        // none.
        boxes.clear();
        for (int t = 0; t < w->TabControl->count(); ++t) {
            w->TabControl->setCurrentIndex(t);
            w->BtnSerch_Click();
            EXPECT_EQ(boxes.count(), 0u) << label(k) << " tab " << t;
            boxes.clear();
        }
        EXPECT_TRUE(RichTextLabels(w).isEmpty()) << label(k);
        // A window whose period boxes are hidden takes no typed period, so the hostile texts are
        // skipped for it.
        if (w->txtMonth[StatisticsScreen::Period::From]->isHidden())
            continue;
        // Both period boxes get the same text, and a 3000-digit string is tried as well; a search
        // may refuse it with one box, but never with one whose text starts with ★.
        for (const QString &text : HostileTexts() + QStringList{QString(3000, QLatin1Char('9'))}) {
            for (QLineEdit *box : w->txtMonth)
                box->setText(text);
            w->BtnSerch_Click();
            EXPECT_LE(boxes.count(), 1u) << label(k) << " " << text.toStdString();
            for (const MsgBoxCall &c : boxes.calls())
                EXPECT_FALSE(c.text.startsWith(QStringLiteral("★"))) << label(k) << " " << c.text.toStdString();
            boxes.clear();
        }
    }
}

TEST_P(StatisticsHostile, EmptyCatalogSurvivesEveryButton)
{
    expectNoBoxes = false;
    for (const Kind &k : kKinds) {
        StatisticsScreen *w = open(k);
        ASSERT_TRUE(w) << label(k);
        ClickEveryButton(w, {QStringLiteral("닫기")}, [&](const QString &text) {
            EXPECT_LE(boxes.count(), 1u) << label(k) << " " << text.toStdString();
            boxes.clear();
        });
        // Even with an empty catalog the grid keeps its period rows and the sum row, so MaxRows
        // stays above zero.
        EXPECT_GT(w->fpSpread->MaxRows(), 0) << label(k) << ": period rows and the sum row";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StatisticsHostile, testing::ValuesIn(TestEngines()), EngineParamName);

// The statistics on a PostgreSQL server of their own that stops mid-session.
class StatisticsServerStops : public OnOwnPgServer<StatisticsHostile> {};

TEST_P(StatisticsServerStops, OneBoxThenTheWindowsWorkAgain)
{
    db->run(SeedStatisticsMonth);
    // One kind from each window: frmTOTAl_DT 0, frmTOTAl_CODE 1, frmContract_Status 0 and
    // frmCustomerDaySum.
    for (const Kind &k : {kKinds[0], kKinds[5], kKinds[8], kKinds[12]}) {
        StatisticsScreen *w = open(k);
        ASSERT_TRUE(w) << label(k);
        QTest::mouseClick(w->BtnSerch, Qt::LeftButton);
        ASSERT_EQ(boxes.count(), 0u) << label(k);
        // Rows of a healthy search, to compare with the search after the server resumes.
        const int rows = w->fpSpread->MaxRows();

        server->halt();
        QTest::mouseClick(w->BtnSerch, Qt::LeftButton);
        // A search against the halted server must raise exactly one box, not one per query.
        EXPECT_EQ(boxes.count(), 1u) << label(k);
        boxes.clear();
        {
            // The ModalCloser is held only around the print click, which may open a modal while
            // the server is halted.
            const ModalCloser closer;
            QTest::mouseClick(w->BtnFunc[StatisticsScreen::Func::Print], Qt::LeftButton); // 인쇄
        }
        EXPECT_LE(boxes.count(), 1u) << label(k);
        boxes.clear();

        server->resume();
        QTest::mouseClick(w->BtnSerch, Qt::LeftButton);
        // After resume the same search must fill the same number of rows and show no box, so the
        // failed session left nothing behind.
        EXPECT_EQ(w->fpSpread->MaxRows(), rows) << label(k);
        EXPECT_EQ(boxes.count(), 0u) << label(k);
        boxes.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Postgres, StatisticsServerStops,
                         testing::Values(TestEngine{"postgres", QStringLiteral("QPSQL")}), EngineParamName);

} // namespace
