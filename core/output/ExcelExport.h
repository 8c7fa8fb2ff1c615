#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QFontMetrics;
class QWidget;
class SpreadGrid;

// How the workbook of a grid is laid out.
enum class SpreadSheetLayout {
    // The saved file: the column headings as row 1, bold on yellow (with the
    // heading-rows flag heading rows 1 and 2 of the grid as rows 1 and 2);
    // the grid's column widths.
    File,
    // The copy for the spreadsheet program: every heading row of the grid,
    // bold and centred; thin borders, font 굴림체, rows 13.5 high, columns
    // fitted to their texts.
    Table,
};

struct SpreadWorkbookOptions {
    SpreadSheetLayout layout = SpreadSheetLayout::Table;
    int headingRowsFlag = 0; // File layout only
    // Called now and then with the data rows written so far and their total.
    std::function<void(int done, int total)> progress;
};

// Writes the grid as sheet "Sheet1" of an .xlsx file: visible columns only,
// leaving no gaps; line breaks removed; number and currency cells as numbers,
// every other text as a string (leading zeros and a leading "=" are kept).
// On failure returns false with the reason in *error and leaves no new file.
bool WriteSpreadWorkbook(const SpreadGrid &grid, const QString &path, const SpreadWorkbookOptions &options,
                         QString *error = nullptr);

// folder/title + "yyyyMMdd_HHmmss" + ".xlsx"; characters a file name cannot
// hold ( \ / : * ? " < > | and control characters) become "_".
QString SpreadExportFileName(const QString &folder, const QString &title, const QDateTime &at);

// The Excel button of the lists: asks for the way, then either saves the grid
// as a workbook file in folder (asked for when blank, starting in the folder
// chosen last, at first the user's documents folder, or the nearest existing
// folder above either), tells where it is and opens it in the spreadsheet
// program, or hands the grid to CopySpreadToExcel.
void ExportSpreadToExcel(SpreadGrid *grid, QWidget *owner, const QString &title, int headingRowsFlag,
                         const QString &folder);

// Writes the grid as a table into a new workbook in the workstation's Temp
// folder and opens it in the spreadsheet program. A grid without rows does nothing.
void CopySpreadToExcel(SpreadGrid *grid);

// The folder the user chooses, or "" when cancelled.
QString BrowseForFolder(QWidget *owner, const QString &prompt, const QString &startFolder);

// Replaces the folder chooser (tests choose a folder); empty restores it.
// Either way the export's next folder dialog starts in the documents folder.
using FolderPicker = std::function<QString(QWidget *owner, const QString &prompt, const QString &startFolder)>;
void SetFolderPicker(FolderPicker picker);

// The existing file the user chooses to open, or "" when cancelled; filter as
// "모든파일(*.*)". Tests replace the chooser with SetOpenFilePicker (the
// folder argument is then the filter).
QString ChooseOpenFile(QWidget *owner, const QString &title, const QString &filter);
void SetOpenFilePicker(FolderPicker picker);

// Opens a workbook file in the desktop's spreadsheet program.
class SpreadsheetLauncher {
public:
    virtual ~SpreadsheetLauncher() = default;
    // False when the desktop has no program for the file or it could not be started.
    virtual bool open(const QString &file) = 0;
};
// Opens the file with the launcher in use; false when nothing could be started.
bool OpenSpreadsheetFile(const QString &file);
// Replaces the launcher (not owned); nullptr restores the desktop's.
void SetSpreadsheetLauncher(SpreadsheetLauncher *launcher);

// Removes the workbooks that copies to the spreadsheet program left in Temp
// (called when the program ends).
void RemoveTemporaryWorkbooks();

// Replaces the clock that names the files (tests); empty restores it.
void SetExcelExportClock(std::function<QDateTime()> clock);

// Exports of more data rows than this show a progress dialog.
constexpr int kExportProgressRows = 3000;

// The boxes of the export.
inline const QString kExportQuestionTitle = QStringLiteral("파일받기");
inline const QString kExportQuestionText =
    QStringLiteral("EXCEL 변환 : 엑셀저장 형식을 선택 하여 주십시오.!\r\n\r\n\r\n"
                   "1. 엑셀 통합문서 (*.xlsx) 파일로 저장 = [예] 선택           \r\n\r\n"
                   "2. 엑셀 통합문서 (*.xlsx)로 바로 열기 = [아니오] 선택           ");
inline const QString kExportFolderPrompt = QStringLiteral("엑셀파일을 저장하실 폴더를 선택하여 주십시오.");
inline const QString kExportExistsText =
    QStringLiteral("을 엑셀파일이 이미 존재합니다. 삭제하신후 계속 진행하시겠습니까?.");
// A saved workbook: where it is (the status bar, else a box); a workbook
// that nothing could open: where it is and why, in a box.
inline const QString kExportSavedText = QStringLiteral("엑셀파일을 저장하였습니다.");
// The status bar's pane that names the file saved last.
inline const QString kExportSavedPane = QStringLiteral("ExportSavedPane");
// What that pane shows of the file at path in width pixels: the whole text,
// or with the folder's middle given way to "…"; the message and the file
// name always whole, however narrow.
QString SavedPlaceText(const QFontMetrics &metrics, const QString &path, int width);
inline const QString kExportNotOpenedText =
    QStringLiteral(".xlsx 파일을 여는 프로그램이 없어 파일을 열지 못했습니다.");
inline const QString kExportFailedText = QStringLiteral("엑셀파일을 저장하지 못했습니다.");
