/*
 * Wraps libxlsxwriter, loaded at run time through OnDemandLibrary, in a workbook that owns its
 * sheets and its registered formats. Every library call goes through the XlsxApi table that
 * loadXlsx resolves once. If loading fails, the workbook records the error and holds no book, and
 * the sheets it hands out then hold a null sheet. Sheet writes check each cell against the
 * library's limits, turn text into UTF-8 in a buffer kept per sheet, and pass any library error to
 * XlsxWorkbook::fail, which keeps only the first. close() writes the file only when no error was
 * recorded.
 */
#include "XlsxWriter.h"

#include "OnDemandLibrary.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <xlsxwriter.h>

// Bijective base 26: subtracting 1 before each step gives digits 1 to 26, with no zero letter. For
// n = 28: (27 % 26) = 1 gives 'B', n becomes 27 / 26 = 1, then 0 gives 'A', so the result is "AB".
// Zero or a negative n gives an empty string.
QString ExcelColumnName(int n)
{
    QString name;
    for (; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

namespace {
// libxlsxwriter is opened on first use, so start-up maps neither it nor the
// zip and crypto libraries it pulls in.
#define VELMORIX_XLSX_FUNCTIONS(X) \
    X(workbook_new_opt) \
    X(lxw_workbook_free) \
    X(workbook_validate_sheet_name) \
    X(workbook_add_worksheet) \
    X(workbook_add_format) \
    X(workbook_close) \
    X(lxw_strerror) \
    X(worksheet_write_string) \
    X(worksheet_write_number) \
    X(worksheet_write_blank) \
    X(worksheet_merge_range) \
    X(worksheet_set_column) \
    X(worksheet_set_row) \
    X(worksheet_set_default_row) \
    X(format_set_bold) \
    X(format_set_text_wrap) \
    X(format_set_align) \
    X(format_set_border) \
    X(format_set_pattern) \
    X(format_set_bg_color) \
    X(format_set_font_name) \
    X(format_set_num_format)
// One function pointer per name in VELMORIX_XLSX_FUNCTIONS, each typed through decltype from the
// library's own declaration, so every call through the table is type-checked as if the library
// were linked.
struct XlsxApi {
#define VELMORIX_XLSX_MEMBER(f) decltype(&::f) f = nullptr;
    VELMORIX_XLSX_FUNCTIONS(VELMORIX_XLSX_MEMBER)
#undef VELMORIX_XLSX_MEMBER
};

OnDemandLibrary &xlsxLibrary()
{
    // A function-local static, so the library object is built on the first call and not at
    // start-up.
    static OnDemandLibrary library("libxlsxwriter.so.4");
    return library;
}

// The functions; null when the library cannot be loaded (xlsxLibrary().Error()).
const XlsxApi *loadXlsx()
{
    // The lambda runs once, on the first call, with the thread safety of any static initialiser;
    // its result, the table or null, is returned from then on, so a failed load is not retried.
    static const XlsxApi *const api = []() -> const XlsxApi * {
        static XlsxApi functions;
        bool ok = true;
// Because of &&, the first name that fails to resolve skips every later Resolve, and one missing
// function makes the whole table null.
#define VELMORIX_XLSX_RESOLVE(f) ok = ok && xlsxLibrary().Resolve(functions.f, #f);
        VELMORIX_XLSX_FUNCTIONS(VELMORIX_XLSX_RESOLVE)
#undef VELMORIX_XLSX_RESOLVE
        return ok ? &functions : nullptr;
    }();
    return api;
}

// Only after a workbook was made, so the library is loaded.
const XlsxApi &lxw()
{
    // No null check: this is reached only after a workbook was made, and fail returns before
    // calling it when the load itself failed.
    return *loadXlsx();
}

// The text a cell holds as UTF-8, in buffer (kept from cell to cell, so a
// sheet of millions of cells allocates no text of its own per cell).
const char *cellText(const QString &text, QByteArray &buffer)
{
    QStringView view(text);
    // Texts longer than kXlsxMaxCellText UTF-16 units are cut. If the last kept unit is a high
    // surrogate, its low half would be lost, so one more unit is dropped, keeping 32766.
    if (view.size() > kXlsxMaxCellText) {
        qsizetype keep = kXlsxMaxCellText;
        if (view.at(keep - 1).isHighSurrogate())
            --keep; // never half a character
        view = view.left(keep);
    }
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    // requiredSpace gives the worst-case byte count for this many UTF-16 units, and one more byte
    // holds the terminator; a kept buffer that is already large enough reuses its storage.
    buffer.resize(utf8.requiredSpace(view.size()) + 1);
    // appendToBuffer returns one past the last byte written, usually short of the buffer's end, so
    // the terminator goes there.
    char *end = utf8.appendToBuffer(buffer.data(), view);
    *end = '\0';
    return buffer.constData();
}
} // namespace

// A null sheet comes from a refused name or from a workbook that never opened; it is recorded as
// an error under what, so writes to it count as failures.
bool XlsxSheet::usable(const char *what)
{
    if (!m_sheet)
        m_book->fail(what, LXW_ERROR_NULL_PARAMETER_IGNORED);
    return m_sheet != nullptr;
}

bool XlsxSheet::cellOk(const char *what, int row, int col)
{
    if (!usable(what))
        return false;
    // libxlsxwriter's row and column types are unsigned and narrower than int:
    // an index outside the sheet would otherwise wrap to another cell.
    if (row < 0 || row >= LXW_ROW_MAX || col < 0 || col >= LXW_COL_MAX) {
        m_book->fail(what, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return false;
    }
    return true;
}

void XlsxSheet::writeString(int row, int col, const QString &text, int format)
{
    if (cellOk("writeString", row, col))
        putString(row, col, cellText(text, m_utf8), format);
}

// m_utf8 is filled only to add the terminating zero the library needs. The length is not checked
// here; the header's limit is for the caller to keep.
void XlsxSheet::writeUtf8(int row, int col, std::string_view text, int format)
{
    if (!cellOk("writeString", row, col))
        return;
    m_utf8.resize(qsizetype(text.size()) + 1);
    std::copy(text.begin(), text.end(), m_utf8.data());
    m_utf8[qsizetype(text.size())] = '\0';
    putString(row, col, m_utf8.constData(), format);
}

void XlsxSheet::putString(int row, int col, const char *utf8, int format)
{
    // format(0) or an unregistered id gives a null format, which the library treats as its
    // default. A result of LXW_NO_ERROR makes fail do nothing.
    m_book->fail("writeString", lxw().worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(col), utf8,
                                                             m_book->format(format)));
}

void XlsxSheet::writeNumber(int row, int col, double value, int format)
{
    if (!cellOk("writeNumber", row, col))
        return;
    m_book->fail("writeNumber",
                 lxw().worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(col), value, m_book->format(format)));
}

void XlsxSheet::writeBlank(int row, int col, int format)
{
    if (!cellOk("writeBlank", row, col))
        return;
    m_book->fail("writeBlank", lxw().worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(col), m_book->format(format)));
}

void XlsxSheet::mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString &text, int format)
{
    // Both corners are checked, so neither wraps when narrowed to the library's row and column
    // types.
    if (!cellOk("mergeRange", firstRow, firstCol))
        return;
    if (!cellOk("mergeRange", lastRow, lastCol))
        return;
    m_book->fail("mergeRange", lxw().worksheet_merge_range(m_sheet, lxw_row_t(firstRow), lxw_col_t(firstCol),
                                                           lxw_row_t(lastRow), lxw_col_t(lastCol),
                                                           cellText(text, m_utf8),
                                                           m_book->format(format)));
}

void XlsxSheet::setColumnWidth(int col, double width, int format)
{
    // Row 0 is always inside the sheet, so only the column is really checked; setRowHeight does
    // the same with column 0.
    if (!cellOk("setColumnWidth", 0, col))
        return;
    m_book->fail("setColumnWidth",
                 lxw().worksheet_set_column(m_sheet, lxw_col_t(col), lxw_col_t(col), width, m_book->format(format)));
}

void XlsxSheet::setRowHeight(int row, double points, int format)
{
    if (!cellOk("setRowHeight", row, 0))
        return;
    m_book->fail("setRowHeight", lxw().worksheet_set_row(m_sheet, lxw_row_t(row), points, m_book->format(format)));
}

void XlsxSheet::setDefaultRowHeight(double points)
{
    // LXW_FALSE keeps unused rows visible.
    if (usable("setDefaultRowHeight"))
        lxw().worksheet_set_default_row(m_sheet, points, LXW_FALSE);
}

XlsxWorkbook::XlsxWorkbook(const QString &path)
    : XlsxWorkbook(path, Options{})
{
}

XlsxWorkbook::XlsxWorkbook(const QString &path, Options options)
    : m_path(path)
{
    // With no library, m_book stays null. addSheet then returns sheets that refuse writes, and
    // close() returns false.
    if (!loadXlsx()) {
        m_error = QStringLiteral("workbook: ") + xlsxLibrary().Error();
        return;
    }
    lxw_workbook_options o{};
    o.constant_memory = options.constantMemory ? LXW_TRUE : LXW_FALSE;
    // QFile::encodeName gives the path in the local 8-bit file-name encoding that C file calls
    // expect.
    m_book = lxw().workbook_new_opt(QFile::encodeName(path).constData(), &o);
    // A null book is recorded as an allocation failure, because the library gives no error code
    // here.
    if (!m_book)
        fail("workbook", LXW_ERROR_MEMORY_MALLOC_FAILED);
}

XlsxWorkbook::~XlsxWorkbook()
{
    // close() sets m_book to null, so only an unclosed book is freed here, and freeing writes
    // nothing.
    if (m_book)
        lxw().lxw_workbook_free(m_book);
}

XlsxSheet &XlsxWorkbook::addSheet(const QString &name)
{
    lxw_worksheet *sheet = nullptr;
    if (m_book) {
        const QByteArray utf8 = name.toUtf8();
        const lxw_error check = lxw().workbook_validate_sheet_name(m_book, utf8.constData());
        if (check == LXW_NO_ERROR)
            sheet = lxw().workbook_add_worksheet(m_book, utf8.constData());
        else
            fail("addSheet", check);
    }
    // A sheet object is added even for a refused name or a null book, so the caller always gets a
    // reference. unique_ptr keeps that reference valid while m_sheets grows.
    m_sheets.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(this, sheet)));
    return *m_sheets.back();
}

int XlsxWorkbook::addFormat(const XlsxFormat &f)
{
    if (!m_book)
        return 0;
    lxw_format *format = lxw().workbook_add_format(m_book);
    if (!format) {
        fail("addFormat", LXW_ERROR_MEMORY_MALLOC_FAILED);
        return 0;
    }
    if (f.bold)
        lxw().format_set_bold(format);
    if (f.wrap) {
        lxw().format_set_text_wrap(format);
        // A later vertical centre from center overrides this top alignment when both flags are
        // set.
        lxw().format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    }
    if (f.center) {
        lxw().format_set_align(format, LXW_ALIGN_CENTER);
        lxw().format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (f.border)
        lxw().format_set_border(format, LXW_BORDER_THIN);
    if (f.background.isValid()) {
        lxw().format_set_pattern(format, LXW_PATTERN_SOLID);
        // QRgb holds alpha in its top byte; the mask keeps the 0xRRGGBB part the library takes.
        lxw().format_set_bg_color(format, lxw_color_t(f.background.rgb() & 0xFFFFFF));
    }
    if (!f.fontName.isEmpty())
        lxw().format_set_font_name(format, f.fontName.toUtf8().constData());
    if (!f.numberFormat.isEmpty())
        lxw().format_set_num_format(format, f.numberFormat.toUtf8().constData());
    m_formats.push_back(format);
    // Ids start at 1 so that 0 means no format. The id is the position plus one, which format()
    // reverses.
    return int(m_formats.size());
}

lxw_format *XlsxWorkbook::format(int id) const
{
    // Any id outside 1 to the number of formats, 0 included, gives null.
    return id > 0 && id <= int(m_formats.size()) ? m_formats[size_t(id - 1)] : nullptr;
}

void XlsxWorkbook::fail(const char *what, int code)
{
    // Only the first error is kept. This early return also means lxw() is never reached after a
    // failed load, because the constructor has already set m_error.
    if (code == LXW_NO_ERROR || !m_error.isEmpty())
        return;
    m_error = QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromUtf8(lxw().lxw_strerror(lxw_error(code)));
}

bool XlsxWorkbook::close()
{
    if (!m_book)
        return false;
    // With an error recorded, the book is freed without writing, so no file appears.
    if (failed()) {
        lxw().lxw_workbook_free(m_book);
        m_book = nullptr;
        return false;
    }
    const bool existed = QFileInfo::exists(m_path);
    // Lists hold names and telephone numbers: a new file is its owner's
    // alone from the start (the library's write keeps the mode).
    if (!existed) {
        QFile created(m_path);
        created.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    }
    const lxw_error result = lxw().workbook_close(m_book); // frees the workbook whatever the result
    m_book = nullptr;
    if (result != LXW_NO_ERROR) {
        fail("close", result);
        // Only a file that did not exist before this close is removed.
        if (!existed)
            QFile::remove(m_path);
        return false;
    }
    return true;
}
