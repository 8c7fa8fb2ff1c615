#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QPushButton;
class QToolButton;
class SpreadGrid;
class SpreadPreview;

inline const QString kSpreadPrintName = QStringLiteral("frmSpreadPrint");
inline const QString kPrintSetupName = QStringLiteral("dlgPrintSetup");

// Registers the print preview and the print setup dialog as modal windows.
void RegisterPrintWindows();

// The print button of every list, after its print right: a fresh preview of
// the grid, shown modally.
void ShowSpreadPrintPreview(SpreadGrid *grid);

// The page line: "미리보기 : " count " 페이지 중 " current " 페이지 ".
QString PreviewPageText(int pageCount, int currentPage);

// Shows the print dialog for the printer; true to print. Tests replace it
// (an empty function restores the real dialog).
using PrintDialogRunner = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent)>;
void SetPrintDialogRunner(PrintDialogRunner runner);

// The print preview window: applies the stored print settings to a list's
// grid, shows its pages, prints it, and opens the print setup dialog.
class frmSpreadPrint : public QDialog {
    Q_OBJECT
public:
    // BtnMovePage: 다음 and 이전.
    struct PageMove {
        enum : int { Next = 0, Previous = 1 };
    };
    // mnuPopupItem: the zoom choices, top to bottom.
    struct Zoom {
        enum : int { Percent200 = 0, Percent150 = 1, Percent100 = 2, Percent75 = 3, Percent50 = 4, Percent25 = 5,
                     Percent10 = 6, PageWidth = 7, PageHeight = 8, WholePage = 9, TwoPages = 10, ThreePages = 11,
                     FourPages = 12, SixPages = 13 };
    };

    explicit frmSpreadPrint(QWidget *parent = nullptr);
    ~frmSpreadPrint() override;

    // nMonth 0: portrait at 100 %; any other value: landscape, page width.
    void SetPreviewPrint(SpreadGrid *spd, int nMonth);
    // Applies what the print setup dialog holds to the grid; the dialog's save calls it.
    void SetPreviewPrintSetup();

    void BtnMovePage_Click(int index); // PageMove
    void BtnPrint_Click();
    void BtnSetup_Click();
    void BtnExit_Click();

    QPointer<SpreadGrid> PrintSpread;

    QFrame *Panel1 = nullptr;
    std::array<QPushButton *, 2> BtnMovePage{};
    QToolButton *BtnZoom = nullptr;
    QPushButton *BtnPrint = nullptr;
    QPushButton *BtnSetup = nullptr;
    QPushButton *BtnExit = nullptr;
    QLabel *PLPageView = nullptr;
    SpreadPreview *fpSpreadPreview = nullptr;
    QMenu *mnuPopup = nullptr;
    std::array<QAction *, 14> mnuPopupItem{};

private:
    void buildLayout();
    void connectControls();
    void Form_Load();
    void SetZoomChoice(int index);
    void writePageLine();
};
