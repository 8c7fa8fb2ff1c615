#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

// PrintS.ini in the workstation folder, section Margin: LEFT, RIGHT, TOP,
// BOTTOM in centimetres and SETUP1 to SETUP6, the print options.
inline const QString kPrintSetupFile = QStringLiteral("PrintS.ini");
inline const QString kPrintSetupSection = QStringLiteral("Margin");
inline const std::array<QString, 4> kMarginKeys{QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
                                                QStringLiteral("TOP"), QStringLiteral("BOTTOM")};
inline const std::array<QString, 4> kMarginDefaults{QStringLiteral("1.5"), QStringLiteral("1.5"),
                                                    QStringLiteral("2.0"), QStringLiteral("1.5")};
// The stored margins (kMarginKeys, StoredMarginCm) and the margin boxes (Text1).
struct PrintMargin {
    enum : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };
};
// SETUP1 to SETUP6: the print options as stored (OptionKey, StoredOptionOn).
struct PrintOption {
    enum : int { ColHeaders = 1, RowHeaders = 2, Border = 3, DataOnly = 4, Colour = 5, Shadows = 6 };
};
// The option check boxes (Check1); there is no index 2.
struct PrintCheck {
    enum : int { ColHeaders = 0, RowHeaders = 1, Border = 3, DataOnly = 4, Colour = 5, Shadows = 6 };
};
// SETUP1 to SETUP6 pair with these check boxes.
inline constexpr std::array<int, 6> kOptionChecks{PrintCheck::ColHeaders, PrintCheck::RowHeaders, PrintCheck::Border,
                                                  PrintCheck::DataOnly,   PrintCheck::Colour,     PrintCheck::Shadows};

inline const QString kMarginBoxTitle = QStringLiteral("여백설정");
inline const QString kMarginBlankText = QStringLiteral("여백에 공란이 있습니다. 여백을 전부 채워주십시오.");
inline const QString kMarginInvalidText = QStringLiteral("여백은 0 이상의 숫자로 입력하여 주십시오.");

QString PrintSetupPath();
QString OptionKey(int option); // "SETUP1" for option 1

// A margin that can be stored: a number of centimetres, not negative.
bool IsMarginText(const QString &text);
// The stored margin (index a PrintMargin) in centimetres;
// its default when the file, the key or a usable number is missing.
double StoredMarginCm(int index);
// Left plus right and top plus bottom must leave room on the smallest page
// (A4 either way round).
constexpr double kMaxMarginPairCm = 15.0;
bool MarginsLeaveRoom(double left, double right, double top, double bottom);
inline const QString kMarginTooWideText =
    QStringLiteral("여백이 너무 큽니다. 왼쪽과 오른쪽, 위쪽과 아래쪽 여백의 합은 각각 15cm 이하로 입력하여 주십시오.");
// The stored value of option 1 to 6 as a check-box value (0, 1 or 2); -1
// when missing or unusable.
int StoredOptionValue(int option);
// Off only for a stored 0; on when missing, as the dialog starts ticked.
bool StoredOptionOn(int option);

// The print setup dialog: margins, options, orientation and print range.
// Saving stores margins and options in PrintS.ini and hands everything to
// the print preview, which applies it to the previewed grid.
class dlgPrintSetup : public QDialog {
    Q_OBJECT
public:
    // TabStrip1: the pages.
    struct Tab {
        enum : int { Page = 0, Margins = 1, Options = 2 };
    };
    // Option1: the print range.
    struct Range {
        enum : int { All = 0, Block = 1, CurrentPage = 2, Pages = 3 };
    };
    // TxtRange: the first and last page of Range::Pages.
    struct PageBox {
        enum : int { From = 0, To = 1 };
    };
    // porientation.
    struct Orientation {
        enum : int { Portrait = 0, Landscape = 1 };
    };

    explicit dlgPrintSetup(QWidget *parent = nullptr);

    void TabStrip1_Click(int tab); // 0-based
    void BtnPrint_Click();         // save
    void BtnExit_Click();          // cancel: hide, keep the values

    QTabBar *TabStrip1 = nullptr;
    QWidget *PicTab1 = nullptr;
    QWidget *PicTab2 = nullptr;
    QWidget *PicTab3 = nullptr;
    std::array<QRadioButton *, 4> Option1{};
    std::array<QLineEdit *, 2> TxtRange{};
    std::array<QRadioButton *, 2> porientation{};
    std::array<QLineEdit *, 4> Text1{};  // PrintMargin
    std::array<QCheckBox *, 7> Check1{}; // PrintCheck; index 2 stays null
    QPushButton *BtnPrint = nullptr;
    QPushButton *BtnExit = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectControls();
    void Form_Load();
    void Option1_Click(int index);
};
