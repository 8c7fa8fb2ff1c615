#pragma once

#include "WebPage.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class SpreadGrid;

inline const QString kNoticeWindow = QStringLiteral("frmNotice");
inline const QString kNoticeCaption = QStringLiteral("TARNWELL 공지사항");

// The maker's notice site (installation setting [Web] NoticeSite).
QString NoticeSiteAddress();
// The page of a notice: the site, "/notice/" and the folder as one encoded
// path segment, so that no folder name can change the address's host, path,
// query or fragment. Empty for an empty folder or a "." or ".." segment.
QString NoticePageAddress(const QString &folder);

// The maker's notices from the directory database, service types "00" and
// "13"; each opens as a page of the notice site inside the window (Qt
// WebEngine). The window refuses to close while a page loads.
class frmNotice : public QWidget {
    Q_OBJECT
public:
    // fpSpread: the notice's number, title, date and page folder.
    struct Col {
        enum : int { Number = 1, Title = 2, Date = 3, Folder = 4 };
    };
    // BtnTopFunc: only 닫기 is used.
    struct TopFunc {
        enum : int { Close = 1 };
    };

    explicit frmNotice(QWidget *parent = nullptr);

    // Reads the notices on the first activation (again while none came back).
    void Form_Activate();
    // Opens the page of a grid row (1-based), as a double-click does.
    void fpSpread_DblClick(int row);
    void BtnList_Click();
    void Check1_Click();
    void Unload();

    QLabel *Picture1 = nullptr;
    std::array<QToolButton *, 2> BtnTopFunc{}; // TopFunc
    SpreadGrid *fpSpread = nullptr;
    // A QWebEngineView from the browser plugin, made on the first page: Qt
    // WebEngine is loaded and Chromium starts only then.
    QWidget *Web = nullptr;
    bool pageLoading() const { return m_page->loading(); }
    PageLoadPanel *PNDataProcess = nullptr;
    QLabel *Label4 = nullptr;
    QProgressBar *PB = nullptr;
    QPushButton *BtnList = nullptr;
    QPushButton *BntQuit = nullptr;
    QCheckBox *Check1 = nullptr;

    int activateCount() const { return m_activateCount; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void Form_Load();
    void SetSpreadTitle();
    void pageShown();
    void focusShownView();
    bool ensureWeb();
    void moveWindow();

    int m_activateCount = 0;
    bool m_activating = false;
    QWidget *m_blank = nullptr; // the browser's place before its first page
    EmbeddedPage *m_page = nullptr;
};
