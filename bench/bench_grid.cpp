// Filling a list grid as the windows do: cell by cell, texts and amounts.
#include "SpreadGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCols = 58;

bool isAmountCol(int col)
{
    return col % 5 == 0;
}

// Made before timing, so that the figures are the grid's.
std::vector<QString> makeCells(int rows)
{
    std::vector<QString> cells;
    cells.reserve(size_t(rows) * kCols);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            if (isAmountCol(c))
                cells.push_back(QString::number((r * 37 + c * 1009) % 5000000));
            else if (c % 3 == 0)
                cells.push_back(QStringLiteral("홍길동%1").arg(r % 1000));
            else
                cells.push_back(QStringLiteral("A%1").arg(r, 9, 10, QLatin1Char('0')));
        }
    }
    return cells;
}

void layOut(SpreadGrid &grid)
{
    InitSpreadStyle(&grid);
    grid.SetMaxCols(kCols);
    for (int c = 1; c <= kCols; ++c) {
        grid.SetColHeader(c, QStringLiteral("항목%1").arg(c));
        grid.SetColWidth(c, 10);
        if (isAmountCol(c))
            SetSpreadNumberCol(&grid, c);
    }
}

// Arguments: rows, drawing switched off around the fill (0/1), grid shown and
// painted after the fill (0/1).
void BM_GridFill(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const bool redrawOff = state.range(1) != 0;
    const bool shown = state.range(2) != 0;
    SpreadGrid grid;
    layOut(grid);
    if (shown) {
        grid.resize(1280, 720);
        grid.show();
        QCoreApplication::processEvents();
    }
    const std::vector<QString> cells = makeCells(rows);

    for (auto _ : state) {
        if (redrawOff)
            grid.SetRedraw(false);
        ClearSpreadRows(&grid, -1);
        grid.SetMaxRows(rows);
        size_t i = 0;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= kCols; ++c)
                grid.SetText(c, r, cells[i++]);
        if (redrawOff)
            grid.SetRedraw(true);
        if (shown) {
            QCoreApplication::processEvents();
            grid.horizontalHeader()->viewport()->repaint();
            grid.viewport()->repaint();
        }
    }
    state.counters["cells/s"] =
        benchmark::Counter(double(rows) * kCols, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_GridFill)
    ->ArgNames({"rows", "redrawOff", "shown"})
    ->Args({10000, 1, 0})
    ->Args({300, 1, 0})
    ->Args({10000, 1, 1})
    ->Args({300, 1, 1})
    ->Args({300, 0, 1})
    ->Unit(benchmark::kMillisecond);

// Sorting a filled grid by an amount column and by a Hangul text column.
void BM_GridSort(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int col = int(state.range(1));
    SpreadGrid grid;
    layOut(grid);
    const std::vector<QString> cells = makeCells(rows);
    grid.SetRedraw(false);
    grid.SetMaxRows(rows);
    size_t i = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kCols; ++c)
            grid.SetText(c, r, cells[i++]);
    grid.SetRedraw(true);

    bool ascending = true;
    for (auto _ : state) {
        grid.SortByColumn(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
    }
}

BENCHMARK(BM_GridSort)->ArgNames({"rows", "col"})->Args({10000, 5})->Args({10000, 3})->Unit(benchmark::kMillisecond);

} // namespace
