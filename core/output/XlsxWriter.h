#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <memory>
#include <string_view>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Excel column letters of the 1-based column n (1 "A", 26 "Z", 27 "AA").
QString ExcelColumnName(int n);

// Longest text a cell holds; longer texts are cut to it.
constexpr int kXlsxMaxCellText = 32767;

// A cell format. Registered once with XlsxWorkbook::addFormat; cells take the id.
struct XlsxFormat {
    bool bold = false;
    bool center = false;        // horizontally and vertically
    bool border = false;        // thin line on every side
    bool wrap = false;          // text wrapped, from the top of the cell
    QColor background;          // invalid: none
    QString fontName;           // empty: the workbook's default font
    QString numberFormat;       // empty: General
};

class XlsxWorkbook;

// One worksheet; rows and columns count from 0. A failing write is kept as the
// workbook's error and the rest goes on; close() then refuses to save.
class XlsxSheet {
public:
    // Always a string cell, whatever the text looks like ("=1+2", "00123").
    void writeString(int row, int col, const QString &text, int format = 0);
    // writeString for a text already in UTF-8, of at most kXlsxMaxCellText
    // bytes (so never cut).
    void writeUtf8(int row, int col, std::string_view text, int format = 0);
    void writeNumber(int row, int col, double value, int format = 0);
    void writeBlank(int row, int col, int format);
    // One cell over the range holding text; the others are blank.
    void mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString &text, int format = 0);
    // Width in characters of the default font.
    void setColumnWidth(int col, double width, int format = 0);
    void setRowHeight(int row, double points, int format = 0);
    void setDefaultRowHeight(double points);

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook *book, lxw_worksheet *sheet) : m_book(book), m_sheet(sheet) {}
    bool usable(const char *what);
    bool cellOk(const char *what, int row, int col);
    void putString(int row, int col, const char *utf8, int format);

    XlsxWorkbook *m_book;
    lxw_worksheet *m_sheet;
    QByteArray m_utf8; // the cell text being written
};

// An .xlsx file written on close(). A workbook that is destroyed without a
// successful close() leaves no file behind.
class XlsxWorkbook {
public:
    struct Options {
        // Rows go to disk as they are finished: rows must then be written
        // in order, each row's cells before the next row's.
        bool constantMemory = false;
    };

    explicit XlsxWorkbook(const QString &path);
    XlsxWorkbook(const QString &path, Options options);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    // Sheet names follow Excel's rules (at most 31 characters, none of []:*?/\);
    // a refused name is an error and the returned sheet ignores writes.
    XlsxSheet &addSheet(const QString &name);
    int addFormat(const XlsxFormat &format);

    // Writes the file. False when any earlier step failed (nothing is then
    // written) or the file could not be written (no partial file is left).
    bool close();
    bool failed() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    const QString &path() const { return m_path; }

private:
    friend class XlsxSheet;
    void fail(const char *what, int code);
    lxw_format *format(int id) const;

    QString m_path;
    lxw_workbook *m_book = nullptr;
    std::vector<std::unique_ptr<XlsxSheet>> m_sheets;
    std::vector<lxw_format *> m_formats; // index id - 1; owned by m_book
    QString m_error;
};
