// Filling a list grid as the windows do: cell by cell, texts and amounts.
#include "SpreadGrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QString>

#include <benchmark/benchmark.h>

#include <random>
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

// A page move as a list makes it: thirty rows of new texts (keys, names,
// telephone and car numbers, addresses, dates, amounts, remarks, every one
// different from the pages before) written into a shown grid with drawing
// off, then painted.
constexpr int kPageRows = 30;

struct PageColumn {
    const char *heading;
    double width;
    bool number;
};

const PageColumn kPageCols[] = {
    {"계약번호", 12, false}, {"고객명", 8, false},  {"연락처", 12, false},   {"차량번호", 9, false},
    {"차종", 16, false},     {"주소", 24, false},   {"동", 4, false},        {"호", 4, false},
    {"계약일", 9, false},    {"시작일", 9, false},  {"종료일", 9, false},    {"월요금", 8, true},
    {"미납액", 8, true},     {"담당자", 6, false},  {"가입경로", 8, false},  {"아파트", 12, false},
    {"위치", 14, false},     {"요청사항", 18, false}, {"메모", 18, false},   {"등록일시", 16, false},
};
constexpr int kPageCols_ = int(std::size(kPageCols));

// Hangul syllables drawn at random from as many as everyday Korean uses, so
// that pages share few texts.
class KoreanTexts {
public:
    QString syllables(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(char16_t(0xAC00 + m_rng() % 2350));
        return s;
    }
    QString words(int count)
    {
        QStringList w;
        for (int i = 0; i < count; ++i)
            w << syllables(2 + int(m_rng() % 3));
        return w.join(u' ');
    }
    int number(int below) { return int(m_rng() % unsigned(below)); }

private:
    std::mt19937 m_rng{58};
};

std::vector<QStringList> makePages(int pages)
{
    KoreanTexts k;
    std::vector<QStringList> rows;
    for (int i = 0; i < pages * kPageRows; ++i) {
        const QString date = QStringLiteral("2026-%1-%2").arg(1 + k.number(12), 2, 10, QLatin1Char('0')).arg(1 + k.number(28), 2, 10, QLatin1Char('0'));
        rows.push_back({QStringLiteral("W%1").arg(100000000000LL + i, 12, 10, QLatin1Char('0')), k.syllables(3),
                        QStringLiteral("010-%1-%2").arg(k.number(10000), 4, 10, QLatin1Char('0')).arg(k.number(10000), 4, 10, QLatin1Char('0')),
                        QStringLiteral("%1%2 %3").arg(10 + k.number(90)).arg(k.syllables(1)).arg(1000 + k.number(9000)),
                        k.words(2) + QStringLiteral(" 2019 2.0"), k.words(4) + QStringLiteral(" %1").arg(k.number(300)),
                        QString::number(101 + k.number(30)), QString::number(101 + k.number(2400)), date, date, date,
                        QString::number(10000 * (1 + k.number(20))), QString::number(10000 * k.number(50)), k.syllables(3),
                        k.words(1), k.words(2), k.words(3), k.words(4), k.words(4),
                        date + QStringLiteral(" %1:%2:00").arg(k.number(24), 2, 10, QLatin1Char('0')).arg(k.number(60), 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

[[gnu::noinline]] void showPage(SpreadGrid &grid, const std::vector<QStringList> &rows, int page)
{
    grid.SetRedraw(false);
    grid.SetMaxRows(kPageRows);
    for (int r = 0; r < kPageRows; ++r) {
        const QStringList &texts = rows[size_t(page * kPageRows + r)];
        for (int c = 0; c < kPageCols_; ++c)
            grid.SetText(c + 1, r + 1, texts[c]);
    }
    grid.SetRedraw(true);
    grid.viewport()->repaint();
}

// The pages come round again: the glyphs are in the font's cache, as in a
// program that has shown lists for a while; the texts are new to the grid.
void BM_GridPageMove(benchmark::State &state)
{
    SpreadGrid grid;
    InitSpreadStyle(&grid);
    grid.SetMaxCols(kPageCols_);
    for (int c = 1; c <= kPageCols_; ++c) {
        grid.SetColHeader(c, QString::fromUtf8(kPageCols[c - 1].heading));
        grid.SetColWidth(c, kPageCols[c - 1].width);
        if (kPageCols[c - 1].number)
            SetSpreadNumberCol(&grid, c);
    }
    grid.resize(1280, 720);
    grid.show();
    QCoreApplication::processEvents();
    constexpr int pages = 40;
    const std::vector<QStringList> rows = makePages(pages);
    for (int page = 0; page < pages; ++page)
        showPage(grid, rows, page);
    int page = 0;
    for (auto _ : state) {
        showPage(grid, rows, page);
        page = (page + 1) % pages;
    }
}

BENCHMARK(BM_GridPageMove)->Unit(benchmark::kMillisecond);

} // namespace
