#include "SchedulePrint.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ExcelExport.h"
#include "MsgBox.h"
#include "Paths.h"
#include "XlsxWriter.h"
#include "frmMonthDays.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>

namespace {
const QStringList kWeekdays{QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                            QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")};
}

QString PrintMonthSchedule(const frmMonthDays &window)
{
    SetMousePointer(MousePointer::Hourglass);
    BusyFlag = -1;
    const QString folder = ProgramPath(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))
                                               + QStringLiteral(".xlsx"));
    // The layout of the office's month sheet, built here rather than kept as a file.
    XlsxWorkbook book(path);
    XlsxSheet &sheet = book.addSheet(QStringLiteral("TARNWELL"));
    XlsxFormat titleFormat;
    titleFormat.bold = true;
    const int title = book.addFormat(titleFormat);
    XlsxFormat headFormat;
    headFormat.bold = true;
    headFormat.center = true;
    headFormat.border = true;
    headFormat.background = QColor(0xC0, 0xC0, 0xC0);
    const int head = book.addFormat(headFormat);
    XlsxFormat dayFormat;
    dayFormat.border = true;
    const int dayCell = book.addFormat(dayFormat);
    sheet.writeString(0, 0, window.PlMonth->text() + QStringLiteral("  월간 일정표"), title);
    for (int c = 0; c < 7; ++c) {
        sheet.mergeRange(1, 4 * c, 1, 4 * c + 3, kWeekdays[c], head);
        for (int k = 0; k < 4; ++k)
            sheet.setColumnWidth(4 * c + k, 6);
    }

    const bool open = DbOpen() || DbOpen();
    for (int i = 0; i < 42; ++i) {
        const int row = 2 + 5 * (i / 7);
        const int col = 4 * (i % 7);
        const QString tag = window.dayTag(i).trimmed();
        QString text = tag;
        // Every day gets its entries, Sundays included.
        if (open && !tag.isEmpty()
            && DbOpenProc(QStringLiteral("sR_DaysMonth"),
                          {window.monthTag() + u'-' + tag.rightJustified(2, u'0'), QStringLiteral("1"), CurrentAdminId})) {
            for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext()) {
                QString content = DbRecordset.Text(QStringLiteral("MContent"));
                content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                text += QStringLiteral("\n▣ ") + DbRecordset.Text(QStringLiteral("SubJect")) + u':' + content;
            }
        }
        sheet.writeString(row, col, text, dayCell);
        for (int r = row; r < row + 5; ++r)
            for (int c = col; c < col + 4; ++c)
                if (r != row || c != col)
                    sheet.writeBlank(r, c, dayCell);
    }
    if (open)
        DbClose();
    const bool written = book.close();
    SetMousePointer(MousePointer::Default);
    BusyFlag = 0;
    if (!written) {
        MsgBox(QStringLiteral("출력양식 오픈상태 : 출력하실 양식이 이미 열려져 있습니다. 해당 창을 닫기 하신후 다시 실행하여 주십시오!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("출력양식 열려져 있는 파일상태!!!"));
        return {};
    }
    OpenSpreadsheetFile(path);
    return path;
}
