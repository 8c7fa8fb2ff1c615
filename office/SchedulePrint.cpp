/*
 * Builds a printable month schedule as a spreadsheet. CreateMonthTemplate writes a blank grid of
 * 42 day areas, six weeks of seven days, under weekday headings. PrintMonthSchedule fills a copy
 * of that template with the text of each day shown in a frmMonthDays window, saves it under a new
 * path and opens it. dayText queries the database once per day and joins that day's entries under
 * the day number. The template and the fill loop use the same layout: day i lies in row block i/7,
 * five rows high, and column block i%7, four columns wide.
 */
#include "SchedulePrint.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ExcelExport.h"
#include "MsgBox.h"
#include "Paths.h"
#include "XlsxTemplate.h"
#include "XlsxWriter.h"
#include "frmMonthDays.h"
#include "OfficeProcedures.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {
// Sheet name shared by the template writer and the filler; PrintMonthSchedule refuses a template
// that lacks it.
const QString kSheet = QStringLiteral("TARNWELL");
// Seven weekday headings, one per four-column block, indexed by column block c in
// CreateMonthTemplate.
const QStringList kWeekdays{QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                            QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")};

// Reported both when the template cannot be opened and when the filled copy cannot be saved.
void workbookBusyBox()
{
    MsgBox(QStringLiteral("출력양식 오픈상태 : 출력하실 양식이 이미 열려져 있습니다. 해당 창을 닫기 하신후 다시 실행하여 주십시오!"),
           MsgIcon::Critical, MsgButtons::OK, QStringLiteral("출력양식 열려져 있는 파일상태!!!"));
}

// The text of one day: its number, then a line per entry the user may see.
QString dayText(const QString &month, const QString &day)
{
    // The cell starts with the day number, so a day without entries, or one whose query fails,
    // still shows its number.
    QString text = day;
    PositionalArgs<ScheduleListArg::Index> args;
    // Date key is the month tag, a dash and a two-digit day, so day "5" becomes "<month>-05".
    args[ScheduleListArg::Date] = month + u'-' + day.rightJustified(2, u'0');
    args[ScheduleListArg::Kind] = QStringLiteral("1");
    args[ScheduleListArg::Admin] = CurrentAdminId;
    // A blank day is returned at once and never queried, because the isEmpty test runs first.
    if (day.isEmpty() || !DbOpenProc(QStringLiteral("sR_DaysMonth"), args.list()))
        return text;
    // Reads the shared DbRecordset filled by DbOpenProc; the caller must already hold the
    // connection, which PrintMonthSchedule opens once for all 42 days.
    for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext()) {
        QString content = DbRecordset.Text(QStringLiteral("MContent"));
        // Stored content uses CRLF line breaks (dlgUpdateMonth writes them), so they are reduced
        // to LF before going into the cell.
        content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // Each entry gets its own line: a marker, the subject, a colon, then the content.
        text += QStringLiteral("\n▣ ") + DbRecordset.Text(QStringLiteral("SubJect")) + u':' + content;
    }
    return text;
}
} // namespace

bool CreateMonthTemplate(const QString &path)
{
    // Creates the parent folder first, so the workbook can be written on a fresh install.
    QDir().mkpath(QFileInfo(path).absolutePath());
    XlsxWorkbook book(path);
    XlsxSheet &sheet = book.addSheet(kSheet);
    XlsxFormat titleFormat;
    titleFormat.bold = true;
    // addFormat returns an index, which each later write passes to pick its style.
    const int title = book.addFormat(titleFormat);
    XlsxFormat headFormat;
    headFormat.bold = true;
    headFormat.center = true;
    headFormat.border = true;
    headFormat.background = QColor(0xC0, 0xC0, 0xC0);
    const int head = book.addFormat(headFormat);
    XlsxFormat dayFormat;
    dayFormat.border = true;
    dayFormat.wrap = true;
    const int dayCell = book.addFormat(dayFormat);
    sheet.writeString(0, 0, QStringLiteral("월간 일정표"), title);
    for (int c = 0; c < 7; ++c) {
        // Each heading is merged across its block's four columns on row 1, and every column is set
        // to width 6, giving 28 columns in all.
        sheet.mergeRange(1, 4 * c, 1, 4 * c + 3, kWeekdays[c], head);
        for (int k = 0; k < 4; ++k)
            sheet.setColumnWidth(4 * c + k, 6);
    }
    // 42 areas, six rows of seven. Each area is merged over 5 rows by 4 columns with wrapping on,
    // so multi-line day text fits. For example, i = 9 gives row 2 + 5*1 = 7 and column 4*2 = 8.
    for (int i = 0; i < 42; ++i) {
        const int row = 2 + 5 * (i / 7);
        const int col = 4 * (i % 7);
        sheet.mergeRange(row, col, row + 4, col + 3, QString(), dayCell);
    }
    return book.close();
}

QString PrintMonthSchedule(const frmMonthDays &window)
{
    const QString templatePath = ProgramPath(QStringLiteral("Reports/Month.xlsx"));
    // The office may restyle the template; a missing one is made afresh.
    if (!QFileInfo::exists(templatePath) && !CreateMonthTemplate(templatePath)) {
        MsgBox(QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!"), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("양식 없음"));
        return {};
    }
    SetMousePointer(MousePointer::Hourglass);
    // While BusyFlag is nonzero, handlers that test it, such as those of the dialogs here, do
    // nothing.
    BusyFlag = -1;
    // Restores the pointer and clears BusyFlag; every exit after this point calls it.
    const auto finish = [] {
        SetMousePointer(MousePointer::Default);
        BusyFlag = 0;
    };
    XlsxTemplate book(templatePath);
    if (!book.ok()) {
        finish();
        workbookBusyBox();
        return {};
    }
    if (!book.hasSheet(kSheet)) {
        finish();
        MsgBox(QStringLiteral("출력양식 Sheet명 변경불가 : 출력하실 양식의 시트명은 'TARNWELL'입니다. 시트명을 다시 변경하여 주십시오!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
        return {};
    }
    // Writes the title where the template put its title at (0,0); the filler's indices are one
    // above the template's in both row and column.
    book.setText(kSheet, 1, 1, window.PlMonth->text() + QStringLiteral("  월간 일정표"));
    // When the connection fails, printing continues and each cell gets only its day tag.
    const bool open = DbOpenWithRetry();
    for (int i = 0; i < 42; ++i) {
        const QString tag = window.dayTag(i).trimmed();
        // Every day gets its entries, Sundays included.
        book.setText(kSheet, 3 + 5 * (i / 7), 1 + 4 * (i % 7), open ? dayText(window.monthTag(), tag) : tag);
    }
    if (open)
        DbClose();
    // A second printout of the same second gets a name of its own.
    const QString path = NewFilledWorkbookPath();
    // The busy state is cleared before the result is checked, so a failed save also releases it.
    const bool written = book.saveAs(path);
    finish();
    if (!written) {
        workbookBusyBox();
        return {};
    }
    // Only a file that was written is opened and returned; every failure path returns an empty
    // string.
    OpenSpreadsheetFile(path);
    return path;
}
