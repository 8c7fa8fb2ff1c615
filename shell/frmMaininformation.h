#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class SpreadGrid;

inline const QString kDashboardWindow = QStringLiteral("frmMaininformation");
inline const QString kDashboardCaption = QStringLiteral("메인화면");
inline const QString kDashboardRefreshText
    = QStringLiteral("새로고침 : [예] : 전체 내역을 새로고침 , [아니오] : 해당 내역을 새로고침");

// True when a post's age value (sR_Notice column 2) marks it recent: a number
// below 48; an empty or other value is not recent.
bool IsRecentNotice(const QString &ageText);

// The dashboard: the latest posts of the four boards in panels 0 to 3, each
// with 더보기 (the full board) and refresh; panels 4 and 5 stay empty.
class frmMaininformation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanels = 6;
    static constexpr int kBoardPanels = 4;

    // fpSpread: sR_Notice's first six columns; Age below 48 marks a recent post.
    struct Col {
        enum : int { Key = 1, Age = 2, Mark = 3, Id = 4, Number = 5, Title = 6 };
    };
    // Image1: the "N" mark and the bullet.
    struct Mark {
        enum : int { Recent = 0, Bullet = 1 };
    };

    // The panels (PLBg, BtnMore, BtnRefresh, fpSpread …): four boards, then
    // the contract and wash figures.
    struct Panel {
        enum : int {
            HeadNotice = 0, ChannelNotice = 1, GeneralBoard = 2, FreeBoard = 3, Contracts = 4, Washes = 5
        };
    };

    explicit frmMaininformation(QWidget *parent = nullptr);

    // Reads the board panels on the first activation only.
    void Form_Activate();
    void BtnMore_Click(int index);
    void BtnRefresh_Click(int index);

    std::array<QFrame *, kPanels> PLBg{};
    std::array<QWidget *, kPanels> PLHead{}; // icon, caption and counter
    std::array<QLabel *, kPanels> LblCaption{};
    std::array<QPushButton *, kPanels> BtnMore{};
    std::array<QToolButton *, kPanels> BtnRefresh{};
    std::array<QFrame *, kPanels> PLFpspread{};
    std::array<SpreadGrid *, kPanels> fpSpread{};
    // LblCount: "(n건)" of panels 4 (contracts) and 5 (washes).
    struct Figure {
        enum : int { Contracts = 0, Washes = 1 };
    };
    std::array<QLabel *, 2> LblCount{};
    std::array<QPixmap, 2> Image1;      // Mark

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void Form_Load();
    void SetSpreadTitle(int index);
    void Sp_ShowNotice(int index);
    // The counters of panels 4 and 5, on the open connection.
    void Sp_ShowFigures();
    void ShowBoard(const QString &type, const QString &post);
    void updateMoreButtons();
    void layoutPanels();

    int m_activateCount = 0;
};
