/*
 * Produces a paper-style tax invoice as a spreadsheet. WriteTaxViewTemplate lays out a workbook
 * that holds only captions. PrintTaxInvoice reads one stored invoice's header and items through
 * sGet_TaxMst and sR_TaxSub, writes the values beside those captions in the template, saves it
 * under a new path and opens it. The caption, party, item and field tables fix where each value
 * lands, so moving a caption means moving its value cells too. PrintTaxInvoice sets the hourglass
 * and BusyFlag, and every exit after that point clears them through endBusy.
 */
#include "TaxPrint.h"

#include "AppState.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Format.h"
#include "MsgBox.h"
#include "Paths.h"
#include "XlsxTemplate.h"
#include "XlsxWriter.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Caption {
    int row, col;
    const char *text;
};

// Captions of the template, placed beside the cells the printout fills.
constexpr Caption kCaptions[] = {
    {1, 1, "세 금 계 산 서"},   {2, 25, "책번호"},   {2, 29, "권"},       {2, 31, "호"},
    {3, 25, "일련번호"},        {3, 80, "공급자 등록번호"}, {3, 81, "공급받는자 등록번호"},
    {4, 1, "공급자"},           {4, 17, "공급받는자"},
    {6, 2, "상호"},             {6, 10, "성명"},     {6, 18, "상호"},     {6, 26, "성명"},
    {8, 2, "주소"},             {8, 18, "주소"},
    {10, 2, "업태"},            {10, 10, "종목"},    {10, 18, "업태"},    {10, 26, "종목"},
    {12, 1, "작성"},            {12, 28, "비고"},    {13, 1, "년"},       {13, 3, "월"},       {13, 4, "일"},
    {14, 79, "공급가액"},       {15, 79, "세액"},
    {15, 1, "월"},              {15, 2, "일"},       {15, 3, "품목"},     {15, 9, "규격"},
    {15, 12, "수량"},           {15, 15, "단가"},    {15, 20, "공급가액"}, {15, 26, "세액"},
    {20, 1, "합계금액"},        {20, 6, "현금"},     {20, 11, "수표"},    {20, 16, "어음"},
    {20, 21, "외상미수금"},     {20, 28, "구분"},
};

// Party cells: supplier (row, col) then receiver, in the order number, name,
// representative, address, business type, business item.
constexpr int kSupplierCells[6][2] = {{4, 80}, {6, 5}, {6, 12}, {8, 5}, {10, 5}, {10, 12}};
constexpr int kReceiverCells[6][2] = {{4, 81}, {6, 21}, {6, 28}, {8, 21}, {10, 21}, {10, 28}};
// Indexed in step with the two cell tables. Whether the counterpart list or the own list goes to
// the supplier side depends on whether the invoice is a purchase.
const char *const kCounterpartFields[6] = {"TOwnRegNo", "TCustNm", "TRePreNm", "TAddress", "TUpTae", "TJongMok"};
const char *const kOwnFields[6] = {"Z_OwnRegNo", "Z_CompanyNm", "Z_RepreNm", "Z_Address", "Z_Uptae", "Z_JongMok"};

struct ItemCell {
    int col;
    const char *field;
};
// Item columns filled straight from each item row. The month and day columns 1 and 2 are split
// separately out of the item date.
constexpr ItemCell kItemCells[] = {{3, "TaxSubDtNm"}, {9, "TUnit"}, {12, "TCnt"}, {15, "TDAmt"}, {20, "TPAmt"},
                                   {26, "TVAmt"}};
// Items go to rows 16 to 19, so only the first four rows of sR_TaxSub are printed and any later
// ones are dropped.
constexpr int kFirstItemRow = 16;
constexpr int kItemRows = 4;

QString field(const Recordset &r, const char *name)
{
    // Every value is trimmed, so padded database text prints without surrounding blanks.
    return r.Text(QString::fromLatin1(name)).trimmed();
}

void endBusy()
{
    // Undoes the hourglass and the BusyFlag of -1 that PrintTaxInvoice sets before reading.
    SetMousePointer(MousePointer::Default);
    BusyFlag = 0;
}

} // namespace

QString TaxViewTemplatePath()
{
    return QDir(ProgramPath(QStringLiteral("Reports"))).filePath(QStringLiteral("TaxView.xlsx"));
}

bool WriteTaxViewTemplate(const QString &path)
{
    // Creates the folder first, so the writer can open a path whose Reports folder does not exist
    // yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    XlsxWorkbook book(path);
    XlsxSheet &sheet = book.addSheet(kTaxViewSheet);
    XlsxFormat captionFormat;
    captionFormat.bold = true;
    captionFormat.center = true;
    const int caption = book.addFormat(captionFormat);
    // Narrow widths for the first 31 zero-based columns. Zero-based columns 78 to 80 are the
    // 1-based columns 79 to 81, which hold the registration numbers and amounts.
    for (int c = 0; c < 31; ++c)
        sheet.setColumnWidth(c, 4.5);
    sheet.setColumnWidth(78, 10);
    sheet.setColumnWidth(79, 18);
    sheet.setColumnWidth(80, 18);
    // Caption positions are stored 1-based, so one is subtracted from each for the writer.
    for (const Caption &c : kCaptions)
        sheet.writeString(c.row - 1, c.col - 1, QString::fromUtf8(c.text), caption);
    return book.close();
}

QString PrintTaxInvoice(const QString &taxCd)
{
    const QString templatePath = TaxViewTemplatePath();
    // The template is written only when the file is missing; an existing file is used as it
    // stands.
    if (!QFileInfo::exists(templatePath) && !WriteTaxViewTemplate(templatePath)) {
        MsgBox(QStringLiteral("양식없음!!! : 출력하실 내용에 대한 양식이 없습니다. 확인하여 주십시오.!!!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("양식 없음"));
        return {};
    }
    SetMousePointer(MousePointer::Hourglass);
    BusyFlag = -1;
    // A failed open is tried once more. The second result is not checked here; DbRun's result
    // decides whether the read counts.
    if (!DbOpen())
        DbOpen();
    Recordset header;
    Recordset items;
    const bool read = DbRun([&](DbSession &s) {
        ProcArgs key(QVariantList{taxCd.trimmed()});
        header = CallProcedure(s, QStringLiteral("sGet_TaxMst"), key);
        ProcArgs itemKey(QVariantList{taxCd.trimmed()});
        items = CallProcedure(s, QStringLiteral("sR_TaxSub"), itemKey);
    });
    // The connection is closed as soon as both recordsets are read, whether or not the read
    // worked.
    DbClose();
    // No header row means no invoice with that key, which ends quietly with "".
    if (!read || header.RecordCount() == 0) {
        endBusy();
        return {};
    }
    header.MoveFirst();

    XlsxTemplate book(templatePath);
    if (!book.ok()) {
        endBusy();
        DbShowError(DbError{RunErr::TypeMismatch, QStringLiteral("출력양식을 읽을 수 없습니다. (") + book.errorText() + u')',
                            QStringLiteral("PrintTaxInvoice")});
        return {};
    }
    // Values are written by sheet name, so a template whose sheet was renamed cannot be filled.
    if (!book.hasSheet(kTaxViewSheet)) {
        endBusy();
        MsgBox(QStringLiteral("출력양식 Sheet명 변경불가 : 출력하실 양식의 시트명은 'TARNWELL'입니다. 시트명을 다시 "
                              "변경하여 주십시오!"),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("출력양식 시트명 임의변경 불가!!!"));
        return {};
    }
    const auto put = [&](int row, int col, const QString &text) { book.setText(kTaxViewSheet, row, col, text); };
    const QString bookNo = field(header, "BookNo");
    const QString makeDt = field(header, "TMakeDt");
    // An eight-character book number splits into halves, e.g. "20240008" gives "2024" and "0008".
    put(2, 27, bookNo.left(4));
    put(2, 30, bookNo.right(4));
    put(3, 27, field(header, "IndexNo"));
    // TMakeType "0" marks a purchase: the counterpart fills the supplier cells and the own company
    // fills the receiver cells. Any other value swaps the two.
    const bool purchase = field(header, "TMakeType") == QLatin1String("0");
    for (int i = 0; i < 6; ++i) {
        const QString counterpart = field(header, kCounterpartFields[i]);
        const QString own = field(header, kOwnFields[i]);
        put(kSupplierCells[i][0], kSupplierCells[i][1], purchase ? counterpart : own);
        put(kReceiverCells[i][0], kReceiverCells[i][1], purchase ? own : counterpart);
    }
    // makeDt is yyyy-mm-dd, so "2024-08-05" gives year "2024", month "08" (mid 5, 2) and day "05".
    // Item dates are cut the same way.
    put(14, 1, makeDt.left(4));
    put(14, 3, makeDt.mid(5, 2));
    put(14, 4, makeDt.right(2));
    put(13, 28, field(header, "Remark"));
    put(14, 80, field(header, "PutAmt"));
    put(15, 80, field(header, "PutVatAmt"));
    put(21, 1, field(header, "PutTAmt"));
    put(21, 6, field(header, "CashAmt1"));
    put(21, 11, field(header, "CashAmt2"));
    put(21, 16, field(header, "CashAmt3"));
    put(21, 21, field(header, "CashAmt4"));
    put(20, 30, field(header, "TTaxTypeNm"));
    int i = 0;
    // The counter stops the loop at kItemRows and also picks the sheet row.
    for (items.MoveFirst(); !items.Eof() && i < kItemRows; items.MoveNext(), ++i) {
        const int row = kFirstItemRow + i;
        const QString date = field(items, "TaxSubDt");
        put(row, 1, date.mid(5, 2));
        put(row, 2, date.right(2));
        for (const ItemCell &c : kItemCells)
            put(row, c.col, field(items, c.field));
    }

    const QString path = NewFilledWorkbookPath();
    const bool saved = book.saveAs(path);
    // Busy state is cleared before a save failure is reported or the file is opened.
    endBusy();
    if (!saved) {
        DbShowError(DbError{RunErr::TypeMismatch, QStringLiteral("출력 파일을 저장할 수 없습니다. (") + path + u')',
                            QStringLiteral("PrintTaxInvoice")});
        return {};
    }
    OpenSpreadsheetFile(path);
    return path;
}
