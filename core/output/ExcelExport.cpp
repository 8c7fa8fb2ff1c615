#include "ExcelExport.h"

#include "AppState.h"
#include "MsgBox.h"
#include "Paths.h"
#include "SpreadGrid.h"
#include "XlsxWriter.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QMainWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QLabel>
#include <QStatusBar>
#include <QUrl>
#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
FolderPicker &folderPicker()
{
    static FolderPicker p;
    return p;
}

FolderPicker &filePicker()
{
    static FolderPicker p;
    return p;
}

SpreadsheetLauncher *&launcherOverride()
{
    static SpreadsheetLauncher *l = nullptr;
    return l;
}

std::function<QDateTime()> &exportClock()
{
    static std::function<QDateTime()> c;
    return c;
}

QDateTime now()
{
    return exportClock() ? exportClock()() : QDateTime::currentDateTime();
}

// False only when the desktop's MIME database answers that no program opens
// workbooks; an unknown answer leaves the decision to the desktop.
bool desktopHasWorkbookProgram()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    if (!query.waitForStarted(3000) || !query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0)
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

class DesktopLauncher : public SpreadsheetLauncher {
public:
    bool open(const QString &file) override
    {
        return desktopHasWorkbookProgram() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }
};

QString &lastExportFolder()
{
    static QString folder;
    return folder;
}

SpreadsheetLauncher &launcher()
{
    static DesktopLauncher desktop;
    return launcherOverride() ? *launcherOverride() : desktop;
}

const QString kSheetName = QStringLiteral("Sheet1");
const QString kTableFont = QStringLiteral("굴림체");
constexpr double kTableRowHeight = 13.5;
constexpr double kMaxColumnWidth = 255;
constexpr int kProgressStep = 256;
// Rows read at a time from a grid's source of unread rows.
constexpr int kExportChunkRows = 2000;

// A cell holds one line: CR LF pairs and lone breaks go; other control
// characters have no place in a cell either.
QString cellLine(const QString &text)
{
    // Most cells hold no such character: they are kept as they are, uncopied.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t'; }))
        return text;
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        if (ch.unicode() >= 0x20 || ch == u'\t')
            out.append(ch);
    }
    return out;
}

// Hangul and other East Asian characters take two character cells on screen.
bool wideChar(char32_t u)
{
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
           || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFF60) || u > 0xFFFF;
}

// Width on screen in character cells.
int displayWidth(const QString &text)
{
    int w = 0;
    for (const QChar ch : text) {
        if (ch.isLowSurrogate())
            continue;
        w += wideChar(ch.isHighSurrogate() ? 0x10000 : ch.unicode()) ? 2 : 1;
    }
    return w;
}

// The width on screen of a UTF-8 text a cell holds as it is: valid UTF-8,
// one line, never cut; -1 for any other text, which goes through cellLine
// and the cut as a QString.
int plainUtf8Width(std::string_view text)
{
    if (text.size() > size_t(kXlsxMaxCellText))
        return -1;
    int w = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t')
                return -1;
            ++w;
            ++p;
            continue;
        }
        int more = 0;
        char32_t u = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            u = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            u = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            u = lead & 0x07;
        } else {
            return -1;
        }
        if (end - p <= more)
            return -1;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return -1;
            u = (u << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's last.
        if ((more == 2 && u < 0x800) || (more == 3 && (u < 0x10000 || u > 0x10FFFF)) || (u >= 0xD800 && u <= 0xDFFF))
            return -1;
        w += wideChar(u) ? 2 : 1;
        p += more + 1;
    }
    return w;
}

struct ShownNumber {
    bool ok = false;
    double value = 0;
    int decimals = 0;
    bool separators = false;
};

// A number column's cell of a whole number's plain text (an optional minus,
// at most 15 digits, no leading zero) as NumberText shows it, thousands
// grouped, and shownNumber reads that back; its width on screen in width.
// False for any other text.
bool shownWholeNumber(std::string_view raw, ShownNumber &n, int &width)
{
    const bool negative = !raw.empty() && raw[0] == '-';
    const std::string_view digits = raw.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 15 || (digits[0] == '0' && (digits.size() > 1 || negative))
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    qint64 whole = 0;
    for (const char c : digits)
        whole = whole * 10 + (c - '0');
    n.ok = true;
    n.value = double(negative ? -whole : whole);
    n.decimals = 0;
    n.separators = digits.size() > 3;
    width = int(raw.size() + (digits.size() - 1) / 3);
    return true;
}

// The value of a number or currency cell, read from the text as shown
// ("1,234", "₩1,234", "-12.50"); a value the grid keeps as a number wins.
ShownNumber shownNumber(const QVariant &value, const QString &text)
{
    ShownNumber n;
    QVarLengthArray<QChar, 64> digits; // no allocation for a number of any usual length
    for (const QChar ch : text) {
        if (ch == u',')
            n.separators = true;
        else if (ch.isDigit() || ch == u'.' || ch == u'-' || ch == u'+' || ch == u'e' || ch == u'E')
            digits.append(ch);
        else if (!ch.isSpace() && ch != u'₩' && ch != u'\\' && ch != u'$')
            return n; // not a number as shown: kept as text
    }
    const QStringView number(digits.constData(), digits.size());
    const qsizetype dot = number.indexOf(u'.');
    if (dot >= 0)
        n.decimals = int(std::min<qsizetype>(number.size() - dot - 1, 10));
    if (number.isEmpty())
        return n;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: n.value = value.toDouble(&n.ok); return n;
    default: break;
    }
    n.value = number.toDouble(&n.ok);
    n.ok = n.ok && std::isfinite(n.value);
    return n;
}

class SheetWriter {
public:
    SheetWriter(const QString &path, SpreadSheetLayout layout)
        : m_book(path, XlsxWorkbook::Options{true})
        , m_sheet(m_book.addSheet(kSheetName))
        , m_layout(layout)
    {
        XlsxFormat heading;
        heading.bold = true;
        if (m_layout == SpreadSheetLayout::Table) {
            heading.center = true;
            heading.border = true;
            heading.fontName = kTableFont;
            XlsxFormat body;
            body.border = true;
            body.fontName = kTableFont;
            m_body = m_book.addFormat(body);
            m_sheet.setDefaultRowHeight(kTableRowHeight);
        } else {
            heading.background = QColor(255, 255, 0);
        }
        m_heading = m_book.addFormat(heading);
    }

    void heading(int row, int col, const QString &text, bool firstRow)
    {
        const int format = m_layout == SpreadSheetLayout::Table || firstRow ? m_heading : 0;
        if (text.isEmpty() && format)
            m_sheet.writeBlank(row, col, format);
        else
            m_sheet.writeString(row, col, text, format);
        fit(col, text);
    }

    void cell(int row, int col, const QString &shown, SpreadCellType type, const QVariant &value)
    {
        const QString text = cellLine(shown);
        if (type == SpreadCellType::Number || type == SpreadCellType::Currency) {
            const ShownNumber n = shownNumber(value, text);
            if (n.ok) {
                m_sheet.writeNumber(row, col, n.value, numberFormat(n));
                fit(col, text);
                return;
            }
        }
        if (text.isEmpty()) {
            if (m_body)
                m_sheet.writeBlank(row, col, m_body);
            return;
        }
        m_sheet.writeString(row, col, text, m_body);
        fit(col, text);
    }

    // cell() of a number column's cell given as UTF-8.
    void numberCell(int row, int col, std::string_view utf8, SpreadCellType type, const SpreadGrid &grid, int gridCol)
    {
        ShownNumber n;
        int width = 0;
        if (!shownWholeNumber(utf8, n, width)) {
            const QString raw = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            cell(row, col, grid.ShownText(gridCol, raw), type, grid.ValueOf(gridCol, raw));
            return;
        }
        m_sheet.writeNumber(row, col, n.value, numberFormat(n));
        fitWidth(col, width);
    }

    // cell() of a text cell given as UTF-8: a plain text goes as it is.
    void textCell(int row, int col, std::string_view utf8, SpreadCellType type)
    {
        const int width = plainUtf8Width(utf8);
        if (width <= 0) {
            cell(row, col, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), type, QVariant());
            return;
        }
        m_sheet.writeUtf8(row, col, utf8, m_body);
        fitWidth(col, width);
    }

    void widths(const std::vector<double> &gridWidths)
    {
        for (size_t i = 0; i < gridWidths.size(); ++i) {
            if (m_layout == SpreadSheetLayout::Table) {
                const int fitted = i < m_fitted.size() ? m_fitted[i] : 0;
                m_sheet.setColumnWidth(int(i), std::min(kMaxColumnWidth, fitted + 2.0));
            } else if (gridWidths[i] > 0) {
                m_sheet.setColumnWidth(int(i), std::min(kMaxColumnWidth, gridWidths[i]));
            }
        }
    }

    bool close(QString *error)
    {
        if (m_book.close())
            return true;
        if (error)
            *error = m_book.errorText();
        return false;
    }

private:
    int numberFormat(const ShownNumber &n)
    {
        const int key = n.decimals * 2 + (n.separators ? 1 : 0);
        if (const auto it = m_numberFormats.constFind(key); it != m_numberFormats.cend())
            return *it;
        QString pattern;
        if (n.separators || n.decimals > 0)
            pattern = (n.separators ? QStringLiteral("#,##0") : QStringLiteral("0"))
                      + (n.decimals > 0 ? QStringLiteral(".") + QString(n.decimals, u'0') : QString());
        int id = 0;
        if (!pattern.isEmpty() || m_body) {
            XlsxFormat format;
            format.border = m_body != 0;
            if (m_body)
                format.fontName = kTableFont;
            format.numberFormat = pattern;
            id = m_book.addFormat(format);
        }
        m_numberFormats.insert(key, id);
        return id;
    }

    void fit(int col, const QString &text)
    {
        if (m_layout == SpreadSheetLayout::Table)
            fitWidth(col, displayWidth(text));
    }

    void fitWidth(int col, int width)
    {
        if (m_layout != SpreadSheetLayout::Table)
            return;
        if (size_t(col) >= m_fitted.size())
            m_fitted.resize(size_t(col) + 1, 0);
        m_fitted[size_t(col)] = std::max(m_fitted[size_t(col)], width);
    }

    XlsxWorkbook m_book;
    XlsxSheet &m_sheet;
    SpreadSheetLayout m_layout;
    int m_heading = 0;
    int m_body = 0;
    QHash<int, int> m_numberFormats;
    std::vector<int> m_fitted;
};

// While a workbook is written: the hourglass, and BusyFlag against a second
// start from the events the progress dialog lets through. Both are cleared
// when the writing ends, whatever its result, before any box shows.
class BusyScope {
public:
    BusyScope()
    {
        BusyFlag = -1;
        SetMousePointer(MousePointer::Hourglass);
    }
    ~BusyScope()
    {
        SetMousePointer(MousePointer::Default);
        BusyFlag = 0;
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

std::unique_ptr<QProgressDialog> progressDialog(QWidget *owner, int rows)
{
    if (rows <= kExportProgressRows)
        return nullptr;
    auto dialog = std::make_unique<QProgressDialog>(owner);
    dialog->setWindowTitle(kAppTitle);
    dialog->setLabelText(QStringLiteral("엑셀파일을 만들고 있습니다..."));
    dialog->setCancelButton(nullptr);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(500);
    dialog->setRange(0, rows);
    return dialog;
}

bool writeWithProgress(const SpreadGrid &grid, QWidget *owner, const QString &path, SpreadWorkbookOptions options,
                       QString *error)
{
    BusyScope busy;
    qint64 rows = grid.MaxRows();
    if (const std::unique_ptr<SpreadRowSource> more = grid.RemainingRows())
        rows += std::max<qint64>(more->remaining(), 0);
    const std::unique_ptr<QProgressDialog> dialog =
        progressDialog(owner, int(std::min<qint64>(rows, std::numeric_limits<int>::max())));
    if (dialog)
        options.progress = [&dialog](int done, int) { dialog->setValue(done); };
    return WriteSpreadWorkbook(grid, path, options, error);
}

void reportWriteFailure(const QString &path, const QString &reason)
{
    MsgBox(kExportFailedText + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n")
               + reason,
           MsgIcon::Critical, MsgButtons::OK, kAppTitle);
}

QStatusBar *statusBarOf(QWidget *owner)
{
    QWidget *top = owner ? owner->window() : nullptr;
    if (auto *main = qobject_cast<QMainWindow *>(top))
        return main->statusBar();
    return top ? top->findChild<QStatusBar *>() : nullptr;
}

// The place of the workbook saved last, fitted to the width the status bar
// gives: the whole text when there is room, else the folder's middle gives
// way; the whole place is its tool tip.
class SavedPlacePane : public QLabel {
public:
    explicit SavedPlacePane(QWidget *parent)
        : QLabel(parent)
    {
        setObjectName(kExportSavedPane);
        setTextFormat(Qt::PlainText); // a folder name is no markup
    }
    void setPath(const QString &path)
    {
        m_path = path;
        setToolTip(QDir::toNativeSeparators(path));
        measure();
    }
    QSize sizeHint() const override { return m_whole; }
    QSize minimumSizeHint() const override { return m_least; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        fit();
    }
    void showEvent(QShowEvent *event) override
    {
        QLabel::showEvent(event);
        fit();
    }
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            measure();
    }

private:
    // The room the label needs around its text (margins, a style's padding).
    int chrome() const
    {
        return m_whole.width() - fontMetrics().horizontalAdvance(SavedPlaceText(fontMetrics(), m_path, INT_MAX));
    }
    void measure()
    {
        if (m_measuring)
            return;
        m_measuring = true;
        const QString whole = SavedPlaceText(fontMetrics(), m_path, INT_MAX);
        setText(whole);
        m_whole = QLabel::sizeHint();
        m_least = m_whole;
        m_least.rwidth() -= fontMetrics().horizontalAdvance(whole)
                            - fontMetrics().horizontalAdvance(SavedPlaceText(fontMetrics(), m_path, 0));
        m_measuring = false;
        updateGeometry();
        fit();
    }
    // Sized by the bar only once shown; a hidden pane keeps the whole text.
    void fit()
    {
        if (isVisible() && !m_measuring)
            setText(SavedPlaceText(fontMetrics(), m_path, width() - chrome()));
    }

    QString m_path;
    QSize m_whole;
    QSize m_least;
    bool m_measuring = false;
};

// Names a saved workbook's place in a pane of the status bar of its own (the
// bar's passing message gets no width beside a stretching permanent pane);
// false when the owner has no status bar.
bool showSavedPlace(const QString &path, QWidget *owner)
{
    QStatusBar *bar = statusBarOf(owner);
    if (!bar)
        return false;
    auto *pane = dynamic_cast<SavedPlacePane *>(bar->findChild<QLabel *>(kExportSavedPane, Qt::FindDirectChildrenOnly));
    if (!pane) {
        pane = new SavedPlacePane(bar);
        bar->insertPermanentWidget(0, pane);
    }
    pane->setPath(path);
    pane->show();
    return true;
}

// Opens a written workbook in the spreadsheet program; when nothing could
// open it, a box says where it is and why, and the result is false.
bool openWrittenWorkbook(const QString &path)
{
    if (launcher().open(path))
        return true;
    MsgBox(kExportSavedText + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n\r\n")
               + kExportNotOpenedText,
           MsgIcon::Information, MsgButtons::OK, kExportQuestionTitle);
    return false;
}

// The nearest existing folder at or above path: a folder dialog given a
// missing folder opens its parent with the name typed and nothing to choose.
QString existingFolder(const QString &path)
{
    QString folder = QDir(path.isEmpty() ? QDir::homePath() : path).absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return QDir::homePath();
        folder = parent;
    }
    return folder;
}

void saveSpreadFile(SpreadGrid *grid, QWidget *owner, const QString &title, int headingRowsFlag,
                    const QString &givenFolder)
{
    QString folder = givenFolder;
    if (folder.trimmed().isEmpty()) {
        const QString start = lastExportFolder().isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : lastExportFolder();
        folder = BrowseForFolder(owner, kExportFolderPrompt, existingFolder(start));
        if (!folder.isEmpty())
            lastExportFolder() = folder;
    }
    if (folder.isEmpty())
        return;

    const QDateTime at = now();
    const QString path = SpreadExportFileName(folder, title, at);
    if (QFileInfo::exists(path)) {
        const MsgAnswer answer = MsgBox(title + at.toString(QStringLiteral("yyyyMMdd")) + kExportExistsText,
                                        MsgIcon::Critical, MsgButtons::YesNo, title);
        if (answer != MsgAnswer::Yes)
            return;
        QFile old(path);
        if (!old.remove()) {
            reportWriteFailure(path, old.errorString());
            return;
        }
    }

    SpreadWorkbookOptions options;
    options.layout = SpreadSheetLayout::File;
    options.headingRowsFlag = headingRowsFlag;
    QString error;
    if (!writeWithProgress(*grid, owner, path, options, &error)) {
        reportWriteFailure(path, error);
        return;
    }
    // The place stays named while the user works on the file: in the status
    // bar, else in a box (the box of a file nothing could open names it too).
    const bool named = showSavedPlace(path, owner);
    if (openWrittenWorkbook(path) && !named)
        MsgBox(kExportSavedText + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path), MsgIcon::Information,
               MsgButtons::OK, kExportQuestionTitle);
}

const QString kTempWorkbookPrefix = QStringLiteral("Spread_");

// A name in Temp that no earlier copy holds.
QString temporaryWorkbookPath()
{
    const QString folder = ProgramPath(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    const QString stem = kTempWorkbookPrefix + now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = folder + QLatin1Char('/') + stem + QStringLiteral(".xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') + stem + QLatin1Char('_') + QString::number(n) + QStringLiteral(".xlsx");
    return path;
}
} // namespace

bool WriteSpreadWorkbook(const SpreadGrid &grid, const QString &path, const SpreadWorkbookOptions &options,
                         QString *error)
{
    std::vector<int> cols;
    std::vector<double> gridWidths;
    for (int c = 1; c <= grid.MaxCols(); ++c) {
        if (!grid.ColHidden(c)) {
            cols.push_back(c);
            gridWidths.push_back(grid.ColWidth(c));
        }
    }

    SheetWriter out(path, options.layout);
    int row = 0;
    if (options.layout == SpreadSheetLayout::File) {
        const int rows = options.headingRowsFlag ? 2 : 1;
        for (int h = 1; h <= rows; ++h, ++row) {
            for (size_t i = 0; i < cols.size(); ++i) {
                const QString text = options.headingRowsFlag ? grid.HeaderText(cols[i], h) : grid.ColHeader(cols[i]);
                out.heading(row, int(i), cellLine(text).trimmed(), h == 1);
            }
        }
    } else {
        for (int h = 1; h <= grid.ColHeaderRows(); ++h, ++row) {
            for (size_t i = 0; i < cols.size(); ++i)
                out.heading(row, int(i), cellLine(grid.HeaderText(cols[i], h)), true);
        }
    }

    const int rows = grid.MaxRows();
    for (int r = 1; r <= rows; ++r, ++row) {
        for (size_t i = 0; i < cols.size(); ++i) {
            const int c = cols[i];
            const SpreadCellType type = grid.CellType(c, r);
            const bool numeric = type == SpreadCellType::Number || type == SpreadCellType::Currency;
            out.cell(row, int(i), grid.Text(c, r), type, numeric ? grid.Value(c, r) : QVariant());
        }
        if (options.progress && (r % kProgressStep == 0 || r == rows))
            options.progress(r, rows);
    }
    // Rows the grid has not read yet ("전체") come straight from their source,
    // one at a time; their cells take their column's type.
    if (std::unique_ptr<SpreadRowSource> more = grid.RemainingRows()) {
        const qint64 left = more->remaining();
        const int total = int(std::min<qint64>(rows + std::max<qint64>(left, 0), std::numeric_limits<int>::max()));
        std::vector<SpreadCellType> types;
        for (const int c : cols)
            types.push_back(grid.ColType(c));
        int done = rows;
        more->forEach(kExportChunkRows, [&](SpreadTextRow texts) {
            for (size_t i = 0; i < cols.size(); ++i) {
                const int c = cols[i];
                const std::string_view raw = size_t(c - 1) < texts.size() ? texts[size_t(c - 1)] : std::string_view();
                if (types[i] == SpreadCellType::Number || types[i] == SpreadCellType::Currency)
                    out.numberCell(row, int(i), raw, types[i], grid, c);
                else
                    out.textCell(row, int(i), raw, types[i]);
            }
            ++row;
            ++done;
            if (options.progress && done % kProgressStep == 0)
                options.progress(done, total);
            return true;
        });
        if (options.progress)
            options.progress(done, std::max(done, total));
    }
    out.widths(gridWidths);
    return out.close(error);
}

QString SavedPlaceText(const QFontMetrics &metrics, const QString &path, int width)
{
    const QString head = kExportSavedText + QLatin1Char(' ');
    const QString whole = head + QDir::toNativeSeparators(path);
    if (metrics.horizontalAdvance(whole) <= width)
        return whole;
    const QFileInfo file(path);
    const QString separator = QDir::separator();
    const QString folder = QDir::toNativeSeparators(file.path());
    const QString ellipsis = QStringLiteral("\u2026");
    int room = width - metrics.horizontalAdvance(head + separator + file.fileName());
    // Text measured whole may take a pixel more than its parts: narrower till it fits.
    for (;;) {
        QString shown = metrics.elidedText(folder, Qt::ElideMiddle, std::max(room, 0));
        if (shown.isEmpty() || shown == ellipsis)
            return head + ellipsis + separator + file.fileName();
        const QString text = head + shown + separator + file.fileName();
        const int over = metrics.horizontalAdvance(text) - width;
        if (over <= 0)
            return text;
        room -= over;
    }
}

QString SpreadExportFileName(const QString &folder, const QString &title, const QDateTime &at)
{
    QString name = title;
    for (QChar &ch : name) {
        if (ch.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(ch))
            ch = u'_';
    }
    return QDir(QDir::fromNativeSeparators(folder))
        .filePath(name + at.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".xlsx"));
}

void ExportSpreadToExcel(SpreadGrid *grid, QWidget *owner, const QString &title, int headingRowsFlag,
                         const QString &folder)
{
    if (!grid)
        return;
    switch (MsgBox(kExportQuestionText, MsgIcon::Question, MsgButtons::YesNoCancel, kExportQuestionTitle)) {
    case MsgAnswer::Yes: saveSpreadFile(grid, owner, title, headingRowsFlag, folder); break;
    case MsgAnswer::No: CopySpreadToExcel(grid); break;
    default: break;
    }
}

void CopySpreadToExcel(SpreadGrid *grid)
{
    if (!grid || grid->MaxRows() < 1)
        return;
    const QString path = temporaryWorkbookPath();
    QString error;
    if (!writeWithProgress(*grid, grid->window(), path, SpreadWorkbookOptions{}, &error)) {
        reportWriteFailure(path, error);
        return;
    }
    openWrittenWorkbook(path);
}

QString ChooseOpenFile(QWidget *owner, const QString &title, const QString &filter)
{
    if (filePicker())
        return filePicker()(owner, title, filter);
    return QFileDialog::getOpenFileName(owner, title, QString(), filter, nullptr, QFileDialog::DontUseNativeDialog);
}

void SetOpenFilePicker(FolderPicker picker)
{
    filePicker() = std::move(picker);
}

QString BrowseForFolder(QWidget *owner, const QString &prompt, const QString &startFolder)
{
    if (folderPicker())
        return folderPicker()(owner, prompt, startFolder);
    // Qt's own dialog: it speaks the Korean of the loaded translations
    // whatever the desktop's language.
    return QFileDialog::getExistingDirectory(owner, prompt, startFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

void SetFolderPicker(FolderPicker picker)
{
    folderPicker() = std::move(picker);
    lastExportFolder().clear();
}

void RemoveTemporaryWorkbooks()
{
    QDir temp(ProgramPath(QStringLiteral("Temp")));
    const QStringList names =
        temp.entryList({kTempWorkbookPrefix + QStringLiteral("*.xlsx")}, QDir::Files | QDir::NoSymLinks);
    for (const QString &name : names)
        temp.remove(name);
}

void SetSpreadsheetLauncher(SpreadsheetLauncher *l)
{
    launcherOverride() = l;
}

void SetExcelExportClock(std::function<QDateTime()> clock)
{
    exportClock() = std::move(clock);
}

bool OpenSpreadsheetFile(const QString &file)
{
    return launcher().open(file);
}
