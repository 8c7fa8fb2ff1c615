// Excel export of a large list: the grid written through the export's
// workbook path, and libxlsxwriter alone writing the same cells.
#include "ExcelExport.h"
#include "SpreadGrid.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// 100000 rows of 58 columns: 5.8 million cells per workbook.
constexpr int kRows = 100000;
constexpr int kCols = 58;

// Every seventh column holds amounts; the others names, phone numbers, dates, codes.
bool isAmountCol(int col)
{
    // Columns count from one, so 7, 14, …, 56 are amounts: 8 of the 58.
    return col % 7 == 0;
}

QString cellText(int row, int col)
{
    if (isAmountCol(col))
        return QString::number((row * 37 + col * 1009) % 5000000);
    switch (col % 4) {
    case 0: return QStringLiteral("홍길동%1").arg(row % 1000);
    // The row is padded to eight digits: row 5 gives "01000000005".
    case 1: return QStringLiteral("010%1").arg(row % 100000000, 8, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("2024-%1-%2")
            .arg(1 + row % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + row % 28, 2, 10, QLatin1Char('0'));
    default: return QStringLiteral("A%1").arg(row, 9, 10, QLatin1Char('0'));
    }
}

SpreadGrid &bigGrid()
{
    // Built on first use, outside the timed loop. Both layouts share it across iterations, so the
    // 100000-row fill is never timed.
    static std::unique_ptr<SpreadGrid> grid = [] {
        auto g = std::make_unique<SpreadGrid>();
        // Drawing is off during the fill and turned back on once all rows are in.
        g->SetRedraw(false);
        g->SetMaxCols(kCols);
        for (int c = 1; c <= kCols; ++c) {
            g->SetColHeader(c, QStringLiteral("항목%1").arg(c));
            if (isAmountCol(c))
                g->SetColType(c, SpreadCellType::Number);
        }
        QStringList texts;
        for (int r = 1; r <= kRows; ++r) {
            texts.clear();
            for (int c = 1; c <= kCols; ++c)
                texts << cellText(r, c);
            g->AddRow(texts);
        }
        g->SetRedraw(true);
        return g;
    }();
    return *grid;
}

void BM_ExportSpreadWorkbook(benchmark::State &state)
{
    const SpreadGrid &grid = bigGrid();
    QTemporaryDir dir;
    SpreadWorkbookOptions options;
    // Argument 0 writes the File layout, 1 the Table layout.
    options.layout = state.range(0) ? SpreadSheetLayout::Table : SpreadSheetLayout::File;
    for (auto _ : state) {
        QString error;
        // Each iteration overwrites the same file in the temporary directory, which is removed
        // when the function returns.
        if (!WriteSpreadWorkbook(grid, dir.filePath(QStringLiteral("export.xlsx")), options, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRows) * kCols);
}
BENCHMARK(BM_ExportSpreadWorkbook)->ArgName("table")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same cells, already UTF-8 and numbers, straight into libxlsxwriter.
void BM_RawLibxlsxwriter(benchmark::State &state)
{
    struct Cell {
        std::string text;
        double number = 0;
    };
    std::vector<Cell> cells;
    // Text conversion and number parsing happen once before timing, so only the writes are
    // measured.
    cells.reserve(size_t(kRows) * kCols);
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
            const QString t = cellText(r, c);
            cells.push_back(isAmountCol(c) ? Cell{{}, t.toDouble()} : Cell{t.toStdString(), 0});
        }
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("raw.xlsx")).toStdString();
    for (auto _ : state) {
        lxw_workbook_options o{};
        // With constant_memory, libxlsxwriter writes each row out as the next begins, so rows must
        // come in order, as the loops below write them.
        o.constant_memory = state.range(0) ? LXW_TRUE : LXW_FALSE;
        lxw_workbook *book = workbook_new_opt(path.c_str(), &o);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
        for (int c = 0; c < kCols; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), ("항목" + std::to_string(c + 1)).c_str(), nullptr);
        size_t i = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kCols; ++c, ++i) {
                if (isAmountCol(c))
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c - 1), cells[i].number, nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c - 1), cells[i].text.c_str(), nullptr);
            }
        // Closing writes the file; a failure ends the case with an error.
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("workbook_close failed");
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRows) * kCols);
}
BENCHMARK(BM_RawLibxlsxwriter)
    ->ArgName("constant_memory")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
} // namespace
