#include "ExcelExport.h"
#include "ScheduleArgs.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "XlsxReadBack.h"
#include "frmBoard.h"
#include "frmMonthDays.h"

#include <QApplication>

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {
TEST(BoardPage, UrlsByTypePostAndHost)
{
    const QString host = QStringLiteral("http://board.example.com");
    const QString tail = QStringLiteral("&page=1&pageno=40&s_check=&search=&t_name=TOTAL_BOARD&t_name_com=&bbs_parr1="
                                        "&bbs_part2=&bbs_code=");
    struct Case {
        QString host, type, no, admin, url;
    };
    const Case cases[] = {
        {host, "0", "12", "A000000001", "http://board.example.com/?BBS_CODE=B0000000"},
        {host, "1", "", "A000000001", "http://board.example.com/?BBS_CODE=B0000001&bid=A000000001"},
        {host, "4", "   ", "", "http://board.example.com/?BBS_CODE=B0000004&bid="},
        {host, "3", "7", "A000000001",
         "http://board.example.com/Board_read.asp?no=7" + tail + "B0000003&bid=A000000001"},
        {host, "2", "7&x=1 ", "A 1", "http://board.example.com/Board_read.asp?no=7%26x%3D1%20" + tail + "B0000002&bid=A%201"},
        {"https://secure.example.com:8443/", "1", "", "A000000001",
         "https://secure.example.com:8443/?BBS_CODE=B0000001&bid=A000000001"},
        {"board.example.com", "1", "", "", "http://board.example.com/?BBS_CODE=B0000001&bid="},
        {host, "9", "", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BoardPageUrl(c.host, c.type, c.no, c.admin), c.url) << c.type.toStdString() << c.no.toStdString();
    EXPECT_EQ(BoardCaption(QStringLiteral("0")), QStringLiteral("시스템 요청사항"));
}

class ScheduleWindow : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ASSERT_TRUE(DbOpen());
        const QDate today = QDate::currentDate();
        first = QDate(today.year(), today.month(), 1);
        ScheduleEntry e;
        e.day = first.toString(Qt::ISODate);
        e.time = QStringLiteral("09:00");
        e.repeated = true;
        e.endDay = first.addMonths(3).toString(Qt::ISODate);
        e.subject = QStringLiteral("월례");
        e.content = QStringLiteral("첫줄\r\n둘째줄");
        ProcArgs a = ScheduleArgs(e);
        ASSERT_TRUE(DbRun([&](DbSession &s) { CallProcedure(s, QStringLiteral("sI_DaysMonth"), a); }));
        DbClose();
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        BusinessDbTest::TearDown();
    }
    QDate first;
};

int cellOf(const frmMonthDays &w, int day)
{
    for (int i = 0; i < 42; ++i)
        if (w.dayTag(i) == QString::number(day))
            return i;
    return -1;
}

// An entry with a long subject does not widen its day: seven equal columns.
TEST_P(ScheduleWindow, DayColumnsStayEqualWhateverTheirEntries)
{
    ASSERT_TRUE(DbOpen());
    ScheduleEntry e;
    e.day = first.addDays(2).toString(Qt::ISODate);
    e.time = QStringLiteral("10:00");
    e.subject = QString(40, QChar(0xAC00));
    ProcArgs a = ScheduleArgs(e);
    ASSERT_TRUE(DbRun([&](DbSession &s) { CallProcedure(s, QStringLiteral("sI_DaysMonth"), a); }));
    DbClose();
    auto *w = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
    ASSERT_TRUE(w);
    w->resize(1400, 800);
    QApplication::processEvents();
    ASSERT_TRUE(w->BtnDays[size_t(cellOf(*w, 3))]->text().contains(QString(40, QChar(0xAC00))));
    for (int row = 0; row < 6; ++row)
        for (int c = 1; c < 7; ++c)
            EXPECT_NEAR(w->BtnDays[size_t(row * 7 + c)]->width(), w->BtnDays[size_t(row * 7)]->width(), 1)
                << "row " << row << " column " << c;
}

TEST_P(ScheduleWindow, RepeatedDeleteAsksItsScopeEachTime)
{
    auto *w = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
    ASSERT_TRUE(w);
    const int cell = cellOf(*w, 1);
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(w->BtnDays[size_t(cell)]->text().contains(QStringLiteral("▣ 월례")));
    w->BtnDays_Click(cell);
    ASSERT_EQ(w->fpSpread->MaxRows(), 1);
    w->BtnFunc_Click(2);
    EXPECT_TRUE(w->PlLoopQer->isVisibleTo(w));
    EXPECT_EQ(w->loopChoice(), QStringLiteral("2"));
    EXPECT_TRUE(w->OptLoop[2]->isChecked());
    EXPECT_EQ(boxes.count(), 0u);
    w->OptLoop_Click(1); // this and later
    boxes.answer(MsgAnswer::Yes);
    w->BtnLoop_Click(1);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("일정삭제"));
    EXPECT_TRUE(w->loopChoice().isEmpty());
    EXPECT_FALSE(w->PlLoopQer->isVisibleTo(w));
    ASSERT_TRUE(DbOpen());
    EXPECT_TRUE(DbRun([](DbSession &s) { EXPECT_EQ(s.scalar(QStringLiteral("SELECT count(*) FROM DaysMonth")).toInt(), 0); }));
    DbClose();
    boxes.clear();
}

TEST_P(ScheduleWindow, PrintReadsBackWithSundaysAndLineFeeds)
{
    if (!XlsxReadBack::unavailable().isEmpty())
        GTEST_SKIP() << XlsxReadBack::unavailable().toStdString();
    struct NoLaunch : SpreadsheetLauncher {
        bool open(const QString &f) override { opened = f; return true; }
        QString opened;
    } launcher;
    SetSpreadsheetLauncher(&launcher);
    auto *w = qobject_cast<frmMonthDays *>(WindowRegistry::instance().showOrRaise(QStringLiteral("frmMonthDays")));
    ASSERT_TRUE(w);
    w->BtnFunc_Click(4);
    SetSpreadsheetLauncher(nullptr);
    ASSERT_FALSE(launcher.opened.isEmpty());
    XlsxReadBack book(launcher.opened);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    const XlsxReadSheet &sheet = book.sheet();
    EXPECT_EQ(sheet.name, QStringLiteral("TARNWELL"));
    EXPECT_EQ(sheet.cell(1, 1).value.toString(), w->PlMonth->text() + QStringLiteral("  월간 일정표"));
    const int cell = cellOf(*w, 1);
    const int row = 3 + 5 * (cell / 7), col = 1 + 4 * (cell % 7);
    EXPECT_EQ(sheet.cell(row, col).value.toString(), QStringLiteral("1\n▣ 월례:첫줄\n둘째줄"));
    // Cells outside the month are empty; Sundays carry their entries like any day.
    if (cell > 0) {
        EXPECT_TRUE(sheet.cell(3, 1).value.isNull() || sheet.cell(3, 1).value.toString().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ScheduleWindow, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
