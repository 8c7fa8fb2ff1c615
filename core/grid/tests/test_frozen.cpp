#include "SpreadGrid.h"
#include "SpreadModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Twenty wide columns and fifty rows in a small window.
struct FrozenGrid {
    FrozenGrid()
    {
        grid.resize(420, 260);
        grid.SetMaxCols(20);
        for (int c = 1; c <= 20; ++c) {
            grid.SetColHeader(c, QStringLiteral("열%1").arg(c));
            grid.SetColWidth(c, 12);
        }
        for (int r = 1; r <= 50; ++r) {
            QStringList texts;
            for (int c = 1; c <= 20; ++c)
                texts << QStringLiteral("%1-%2").arg(r).arg(c);
            grid.AddRow(texts);
        }
        grid.SetFrozenCols(2);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // Where a cell of the overlay shows, in the grid's coordinates.
    QRect frozenCell(int col, int row) const
    {
        QTableView *f = grid.frozenView();
        const QRect r = f->visualRect(f->model()->index(row - 1, col - 1));
        return QRect(f->viewport()->mapTo(&grid, r.topLeft()), r.size());
    }
    SpreadGrid grid;
};

TEST(FrozenColumns, StayInViewWhileTheOthersScrollRight)
{
    FrozenGrid g;
    QTableView *frozen = g.grid.frozenView();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->model(), g.grid.model());
    EXPECT_EQ(frozen->selectionModel(), g.grid.selectionModel());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_FALSE(frozen->isColumnHidden(1));
    EXPECT_TRUE(frozen->isColumnHidden(2));
    const QRect before = g.frozenCell(1, 1);

    g.grid.horizontalScrollBar()->setValue(g.grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(g.grid.horizontalScrollBar()->value(), 0);
    // The grid's own first column has gone left; the overlay's has not moved.
    EXPECT_LT(g.grid.columnViewportPosition(0), 0);
    EXPECT_EQ(g.frozenCell(1, 1), before);
    EXPECT_EQ(frozen->width(), g.grid.columnWidth(0) + g.grid.columnWidth(1));
    EXPECT_EQ(frozen->columnWidth(1), g.grid.columnWidth(1));
}

TEST(FrozenColumns, ShareSelectionRowHeightsAndVerticalScrolling)
{
    FrozenGrid g;
    g.grid.resize(1000, 260); // room for both frozen columns at every width below
    QTableView *frozen = g.grid.frozenView();
    g.grid.SetRowHeight(3, 30);
    EXPECT_EQ(frozen->rowHeight(2), g.grid.rowHeight(2));

    int clicked = 0;
    QObject::connect(&g.grid, &SpreadGrid::cellClicked, [&](int col, int row) {
        EXPECT_EQ(col, 1);
        clicked = row;
    });
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {},
                      frozen->visualRect(frozen->model()->index(3, 0)).center());
    EXPECT_EQ(clicked, 4);
    EXPECT_EQ(g.grid.ActiveRow(), 4);

    g.grid.verticalScrollBar()->setValue(10);
    QApplication::processEvents();
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 10);
    EXPECT_EQ(frozen->rowAt(0), g.grid.rowAt(0));

    // Widths, hiding and unfreezing follow the grid.
    g.grid.SetColWidth(2, 20);
    EXPECT_EQ(frozen->columnWidth(1), g.grid.columnWidth(1));
    g.grid.SetColHidden(1, true);
    EXPECT_TRUE(frozen->isColumnHidden(0));
    EXPECT_EQ(frozen->width(), g.grid.columnWidth(1));
    g.grid.SetFrozenCols(0);
    EXPECT_FALSE(frozen->isVisible());
}

// Frozen columns leave the scrolling ones at least half of the grid: a
// narrow grid keeps fewer of them in view, a wide one all of them.
TEST(FrozenColumns, LeaveAtLeastHalfOfTheGridToTheOthers)
{
    FrozenGrid g;
    QTableView *frozen = g.grid.frozenView();
    g.grid.SetFrozenCols(10);
    EXPECT_EQ(g.grid.FrozenCols(), 10);
    const auto shown = [&] {
        int cols = 0;
        int width = 0;
        for (int c = 0; c < 20; ++c)
            if (!frozen->isColumnHidden(c)) {
                ++cols;
                width += g.grid.columnWidth(c);
                EXPECT_LT(c, 10);
            }
        EXPECT_EQ(frozen->width(), width);
        return cols;
    };
    ASSERT_TRUE(frozen->isVisible());
    const int few = shown();
    EXPECT_GE(few, 1);
    EXPECT_LT(few, 10);
    EXPECT_LE(frozen->width(), g.grid.viewport()->width() / 2);
    // The column right of them scrolls into view beside them, not beneath.
    g.grid.scrollTo(g.grid.model()->index(0, few));
    EXPECT_GE(g.grid.columnViewportPosition(few), frozen->width());

    g.grid.resize(g.grid.columnWidth(0) * 25, 260);
    QApplication::processEvents();
    EXPECT_EQ(shown(), 10);
    EXPECT_LE(frozen->width(), g.grid.viewport()->width() / 2);

    g.grid.resize(g.grid.columnWidth(0) + 10, 260);
    QApplication::processEvents();
    EXPECT_FALSE(frozen->isVisible()) << "not even the first column fits in half";
}

// Widths laid out with drawing off, as a window lays its grid anew, and a
// write that widens every column, reach the frozen columns and the scrolling
// range at once: nothing is left for later events to put right.
TEST(FrozenColumns, FollowEveryColumnsWidthAtOnce)
{
    FrozenGrid g;
    QTableView *frozen = g.grid.frozenView();
    const auto expectFollowed = [&](const char *step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(frozen->columnWidth(1), g.grid.columnWidth(1));
        EXPECT_EQ(frozen->width(), g.grid.columnWidth(0) + g.grid.columnWidth(1));
        // Frozen columns scroll the grid by pixels, over all its columns.
        EXPECT_EQ(g.grid.horizontalScrollBar()->maximum(),
                  g.grid.horizontalHeader()->length() - g.grid.viewport()->width());
    };
    g.grid.resize(4000, 260); // room for both frozen columns, however wide
    g.grid.SetRedraw(false);
    g.grid.SetMaxCols(400);
    for (int c = 1; c <= 400; ++c)
        g.grid.SetColWidth(c, c == 2 ? 20 : 4);
    g.grid.SetRedraw(true);
    expectFollowed("laid out with drawing off");
    const int before = g.grid.columnWidth(1);
    g.grid.SetText(300, 1, QStringLiteral("2026-12-14 09:30:00"));
    ASSERT_GT(g.grid.columnWidth(1), before) << "the date widens every column alike";
    expectFollowed("widened by a write");
}

} // namespace
