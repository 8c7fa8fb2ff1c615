/*
 * Times saving every row of one contract status to an .xlsx file in two ways, each registered as a
 * benchmark case with its peak memory recorded. The window case presses F6 on an open contract
 * list, with the message box, folder picker and spreadsheet launcher hooks answered so the save
 * runs unattended. The bare case runs kExportRows through the catalog's bare reader and writes
 * each row with libxlsxwriter alone. Both share caseName, so they land on one line of the ratio
 * table. The hooks set by the window case are undone after it, in reverse order.
 */
#include "ContractExportBench.h"

#include "ExcelExport.h"
#include "MsgBox.h"
#include "SpreadGrid.h"
#include "frmContract_Setp2.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

#include <cstdlib>

namespace {
// The rows of a status with the 56 shown columns, names and payment and
// wash figures joined, in the list's order.
const QString kExportRows = [] {
    // W.OUT_0 to W.OUT_6 first, then W.IN_0 to W.IN_6; mid(0, 7) and mid(7) below split them back
    // into the out and in groups.
    QStringList days;
    for (const char *kind : {"OUT_", "IN_"})
        for (int d = 0; d < 7; ++d)
            days << QStringLiteral("W.%1%2").arg(QString::fromLatin1(kind)).arg(d);
    // The select list has 56 columns; isExportNumber's indices count into it.
    return QStringLiteral(
               "SELECT W.CONTRACTID, W.CON_DATE, W.CON_STATUS, W.TARGET_SIDO, W.TARGET_GUGUN, W.TARGET_DONG, "
               "B1.Value1, W.TARGET_NO1, W.TARGET_NO2, C.CUSTNM, C.HTELNO, K.Value1, M.CAR_TYPE_NM, W.CAR_NO, "
               "W.CON_S_DATE, W.CON_E_DATE, W.WASH_OUT_TYPE, ")
           + days.mid(0, 7).join(QStringLiteral(", ")) + QStringLiteral(", SA.OUT_LAST, W.WASH_IN_TYPE, ")
           + days.mid(7).join(QStringLiteral(", "))
           + QStringLiteral(
                 ", SA.IN_LAST, W.BASE_AMT, W.DOWN_AMT, W.TOTAL_AMT, PA.LAST_PAID, PA.PAID_CNT, PA.PAID_AMT, "
                 "PA.DELAY_CNT, PA.DELAY_AMT, B2.Value1, W.REMARK1, W.REMARK2, W.REMARK3, A1.AdminNm, H.AgentNm, "
                 "G1.AgentNm, G2.AgentNm, A2.AdminNm, W.REG_DATE, A3.AdminNm, W.EDIT_DATE, A4.AdminNm, "
                 "W.CANCEL_DATE FROM WContract_MST W LEFT JOIN Customer C ON C.CUSTID = W.CUSTID "
                 "LEFT JOIN BasicCode B1 ON B1.BasicCd = W.TARGET_NM LEFT JOIN BasicCode B2 ON B2.BasicCd = "
                 "W.JOIN_TYPE LEFT JOIN CAR_MST M ON M.CAR_TYPE_ID = W.CAR_TYPE_ID LEFT JOIN BasicCode K ON "
                 "K.BasicCd = M.CAR_MST_TYPE LEFT JOIN Admin A1 ON A1.AdminID = W.cAdminID LEFT JOIN Admin A2 ON "
                 "A2.AdminID = W.REG_ADMIN LEFT JOIN Admin A3 ON A3.AdminID = W.EDIT_ADMIN LEFT JOIN Admin A4 ON "
                 "A4.AdminID = W.CANCEL_ADMIN LEFT JOIN AgentHead H ON H.HeadID = W.cHeadID LEFT JOIN Agent G1 ON "
                 "G1.AgentID = W.cAgentID1 LEFT JOIN Agent G2 ON G2.AgentID = W.cAgentID2 "
                 "LEFT JOIN (SELECT P.CONTRACTID, max(CASE WHEN P.PAID_STATUS = '1' THEN P.PAID_DATE END) LAST_PAID, "
                 "sum(CASE WHEN P.PAID_STATUS = '1' THEN 1 ELSE 0 END) PAID_CNT, "
                 "sum(CASE WHEN P.PAID_STATUS = '1' THEN P.PAID_AMT ELSE 0 END) PAID_AMT, "
                 "sum(CASE WHEN P.PAID_STATUS = '0' THEN 1 ELSE 0 END) DELAY_CNT, "
                 "sum(CASE WHEN P.PAID_STATUS = '0' THEN P.PAID_AMT ELSE 0 END) DELAY_AMT FROM Payment P "
                 "GROUP BY P.CONTRACTID) PA ON PA.CONTRACTID = W.CONTRACTID "
                 "LEFT JOIN (SELECT S.CONTRACTID, max(CASE WHEN S.WASH_TYPE = '0' THEN S.WASH_DATE END) OUT_LAST, "
                 "max(CASE WHEN S.WASH_TYPE = '1' THEN S.WASH_DATE END) IN_LAST FROM WContract_SUB S WHERE "
                 "S.WASH_STATUS = '1' GROUP BY S.CONTRACTID) SA ON SA.CONTRACTID = W.CONTRACTID "
                 "WHERE W.CON_STATUS = ? ORDER BY W.CONTRACTID DESC");
}();
// Columns (0-based) of kExportRows written as numbers.
bool isExportNumber(int col)
{
    // Index 34 is W.BASE_AMT and 41 is PA.DELAY_AMT in kExportRows' select list.
    return col >= 34 && col <= 41;
}
} // namespace

// Each case calls target() only when it runs, so the fixture's catalog and list are built for the
// cases actually chosen.
void RegisterContractExportCases(const BenchEngine &e, const std::string &group, const char *caseName, int tab,
                                 const QString &status, std::function<ContractExportTarget()> target)
{
    // Saved as a file from the Excel button (F6, 예, a folder), the rows the
    // grid has not read coming from the page procedure; with the peak memory
    // of the run.
    RegisterBenchCase(e, group, "ExportAllWindow", [=](benchmark::State &st) {
        const ContractExportTarget b = target();
        QTemporaryDir folder;
        // Every message box asked during the save is answered Yes.
        SetMsgBoxHandler([](const MsgBoxCall &) { return MsgAnswer::Yes; });
        SetFolderPicker([&folder](QWidget *, const QString &, const QString &) { return folder.path(); });
        // Reports the file as opened without starting any program.
        struct NoProgram : SpreadsheetLauncher {
            bool open(const QString &) override { return true; }
        } launcher;
        SetSpreadsheetLauncher(&launcher);
        b.list.TabControl->setCurrentIndex(tab);
        // The last entry of the view-count box; BenchChoose also emits activated, so the list
        // reacts as if a user picked it.
        BenchChoose(b.list.cbViewCount, b.list.cbViewCount->count() - 1);
        // Cleared just before the timed part, so the peak read afterwards covers this case rather
        // than earlier ones.
        ResetPeakMemory();
        TimedCase(st, e, caseName, true, [&] {
            QTest::keyClick(b.list.fpSpread, Qt::Key_F6);
            // Each iteration empties the folder afterwards, so a missing file is always this
            // press's failure.
            const QStringList written = QDir(folder.path()).entryList(QDir::Files);
            if (written.isEmpty())
                st.SkipWithError("no file was written");
            for (const QString &name : written)
                QFile::remove(folder.filePath(name));
        });
        RecordFigure(e.name, caseName, "peak-MB", PeakMemoryMb());
        SetSpreadsheetLauncher(nullptr);
        SetFolderPicker({});
        SetMsgBoxHandler({});
        BenchChoose(b.list.cbViewCount, 0);
        b.list.TabControl->setCurrentIndex(0);
    });
    RegisterBenchCase(e, group, "ExportAllBare", [=](benchmark::State &st) {
        const ContractExportTarget b = target();
        QTemporaryDir folder;
        const std::string path = folder.filePath(QStringLiteral("bare.xlsx")).toStdString();
        ResetPeakMemory();
        TimedCase(st, e, caseName, false, [&] {
            // Constant memory mode streams each row to disk as it is written, so rows must arrive
            // in increasing order, which the counter `at` gives.
            lxw_workbook_options o{};
            o.constant_memory = LXW_TRUE;
            lxw_workbook *book = workbook_new_opt(path.c_str(), &o);
            lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
            // Row 0 is never written; data starts on the sheet's second row.
            lxw_row_t at = 1;
            b.catalog.bare().run(kExportRows, {status}, nullptr, [&](const std::vector<const char *> &row) {
                for (size_t c = 0; c < row.size(); ++c) {
                    // An SQL NULL leaves its cell empty.
                    if (!row[c])
                        continue;
                    if (isExportNumber(int(c)))
                        worksheet_write_number(sheet, at, lxw_col_t(c), std::atof(row[c]), nullptr);
                    else
                        worksheet_write_string(sheet, at, lxw_col_t(c), row[c], nullptr);
                }
                ++at;
            });
            if (workbook_close(book) != LXW_NO_ERROR)
                st.SkipWithError("workbook_close failed");
        });
        RecordFigure(e.name, caseName, "bare-peak-MB", PeakMemoryMb());
    });
}

// The form lives in the caller's slot, so later calls with the same slot reuse the one already
// shown and activated.
frmContract_Setp2 &ContractListIn(std::unique_ptr<frmContract_Setp2> &slot)
{
    if (!slot) {
        slot = std::make_unique<frmContract_Setp2>();
        slot->show();
        slot->Form_Activate();
    }
    return *slot;
}
