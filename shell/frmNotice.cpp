/*
 * Shows the directory database's notices in a frameless window, either as a list or as an embedded
 * web page per notice. Activation runs the sR_PopupNotice query, keeps only rows of the service
 * types listed below, fills the grid and opens row 1 at once. The browser view is created lazily
 * by ensureWeb and takes the blank placeholder's slot in the layout. BusyFlag blocks the buttons
 * while set-up or the database update runs. Closing is refused while a page is still loading.
 * Presses on the title picture or the page area drag the window.
 */
#include "frmNotice.h"

#include "AppState.h"
#include "Db.h"
#include "Directory.h"
#include "InstallSettings.h"
#include "SpreadGrid.h"
#include "WebPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace {
const QString kNoticeQuery = QStringLiteral("sR_PopupNotice");
// Compared with the trimmed ServiceType of each row; rows of any other type are skipped and take
// no grid row.
const QString kShownServiceTypes[] = {QStringLiteral("00"), QStringLiteral("13")};
constexpr int kTitleHeight = 42;

// Draws the title band at the given width: a vertical gradient, a speaker cone with one arc, and
// the caption starting at x 44, right of the icon.
QPixmap titlePicture(int width)
{
    QPixmap pm(width, kTitleHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, kTitleHeight);
    g.setColorAt(0, QColor(52, 104, 178));
    g.setColorAt(1, QColor(28, 66, 128));
    p.fillRect(pm.rect(), g);
    // A speaker cone: the notices.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 90));
    const QPointF cone[] = {{14, 17}, {20, 17}, {30, 10}, {30, 32}, {20, 25}, {14, 25}};
    p.drawPolygon(cone, int(std::size(cone)));
    p.setPen(QPen(QColor(255, 214, 90), 1.6));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so this sweeps 120 degrees, centred on the
    // right-hand side of the circle.
    p.drawArc(QRectF(28, 13, 8, 16), -60 * 16, 120 * 16);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(44, 0, width - 44, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, kNoticeCaption);
    return pm;
}

QIcon closePicture()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 2), QPointF(10, 10));
    p.drawLine(QPointF(10, 2), QPointF(2, 10));
    return QIcon(pm);
}
} // namespace

QString NoticeSiteAddress()
{
    // Trailing slashes are chopped so that appending "/notice/" never doubles the slash; for
    // example "host/" and "host//" both become "host".
    QString site = InstallSetting(QStringLiteral("Web"), QStringLiteral("NoticeSite"),
                                  QStringLiteral("https://notice.velmorix.co.kr"))
                       .trimmed();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

QString NoticePageAddress(const QString &folder)
{
    const QString f = folder.trimmed();
    // "." and ".." would still climb out of /notice/ once the browser resolves them.
    if (f.isEmpty() || f == QLatin1String(".") || f == QLatin1String(".."))
        return {};
    // toPercentEncoding leaves only letters, digits and "-._~" unencoded, so a folder "a/b?c"
    // becomes "a%2Fb%3Fc" and stays one segment. That is also why "." and ".." had to be rejected
    // above.
    return NoticeSiteAddress() + QStringLiteral("/notice/") + QString::fromLatin1(QUrl::toPercentEncoding(f));
}

frmNotice::frmNotice(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(kNoticeWindow);
    setWindowTitle(kNoticeCaption);
    // The window deletes itself on close. Form_Load runs before the activation hook is installed,
    // so the grid and flags are ready by the first activation.
    setAttribute(Qt::WA_DeleteOnClose);
    buildLayout();
    Form_Load();
    CallOnActivation(this, [this] { Form_Activate(); });
}

void frmNotice::buildLayout()
{
    resize(860, 520);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(244, 246, 250));
    setPalette(pal);

    Picture1 = new QLabel;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(kTitleHeight);
    Picture1->setScaledContents(false);
    // The filter turns presses on the title picture into a window drag (see eventFilter).
    Picture1->installEventFilter(this);

    // A child of Picture1, so it sits on top of the title band. Its position is set in
    // resizeEvent.
    BtnTopFunc[TopFunc::Close] = new QToolButton(Picture1);
    BtnTopFunc[TopFunc::Close]->setObjectName(QStringLiteral("BtnTopFunc1"));
    BtnTopFunc[TopFunc::Close]->setIcon(closePicture());
    BtnTopFunc[TopFunc::Close]->setAutoRaise(true);
    BtnTopFunc[TopFunc::Close]->setFocusPolicy(Qt::NoFocus);
    BtnTopFunc[TopFunc::Close]->setToolTip(QStringLiteral("닫기"));
    BtnTopFunc[TopFunc::Close]->resize(26, 26);

    fpSpread = new SpreadGrid;
    fpSpread->setObjectName(QStringLiteral("fpSpread"));
    auto *pageArea = new QWidget;
    pageArea->setObjectName(QStringLiteral("PageArea"));
    // Found again by its object name in eventFilter, which turns presses here into a drag.
    pageArea->installEventFilter(this);
    auto *pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(fpSpread);
    // The page view, blank until the first notice; both views share the place.
    m_blank = new QWidget;
    m_blank->setObjectName(QStringLiteral("WebBlank"));
    m_blank->setAutoFillBackground(true);
    QPalette blank = m_blank->palette();
    blank.setColor(QPalette::Window, Qt::white);
    m_blank->setPalette(blank);
    pageLayout->addWidget(m_blank);

    Check1 = new QCheckBox(QStringLiteral("새로운 공지사항이 있을때만 열람 (공지확인 처리)"));
    BtnList = new QPushButton(QStringLiteral("리스트"));
    BntQuit = new QPushButton(QStringLiteral("닫기(E)"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addStretch(1);
    bottom->addWidget(BtnList);
    bottom->addWidget(BntQuit);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(pageArea, 1);
    body->addLayout(bottom);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(Picture1);
    layout->addLayout(body, 1);

    PNDataProcess = new PageLoadPanel(QStringLiteral("공지사항 로딩중......"), this);
    // Label4 and PB are only aliases of the panel's label and progress bar; the panel owns them.
    Label4 = PNDataProcess->label;
    PB = PNDataProcess->bar;
    m_page = new EmbeddedPage(this, PNDataProcess);
    // The load result is ignored, so the buttons return and the panel hides whether or not the
    // page loaded.
    m_page->finished = [this](bool) { pageShown(); };

    setStyleSheet(QStringLiteral("frmNotice { border: 1px solid #2b5797; }"));

    // Esc reaches the window also while the page has the focus.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &frmNotice::Unload);
    connect(BtnTopFunc[TopFunc::Close], &QToolButton::clicked, this, &frmNotice::Unload);
    connect(BntQuit, &QPushButton::clicked, this, &frmNotice::Unload);
    connect(BtnList, &QPushButton::clicked, this, &frmNotice::BtnList_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmNotice::Check1_Click);
    // The slot's second argument is the row, passed on as the 1-based row that fpSpread_DblClick
    // expects.
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, [this](int, int row) { fpSpread_DblClick(row); });
}

// Creates the browser view once. Later calls return at once while Web is set. If the view cannot
// be made, Web stays null and the caller hides the loading panel.
bool frmNotice::ensureWeb()
{
    if (Web)
        return true;
    if (!m_page->ensureView(m_blank->parentWidget()))
        return false;
    Web = m_page->view();
    // replaceWidget keeps the placeholder's position in pageArea's layout; the placeholder stays a
    // hidden child.
    m_blank->parentWidget()->layout()->replaceWidget(m_blank, Web);
    m_blank->hide();
    return true;
}

void frmNotice::Form_Load()
{
    // Held at -1 while the grid is set up, so no handler acts on a half-built window, then
    // cleared.
    BusyFlag = -1;
    SetSpreadTitle();
    fpSpread->hide();
    PNDataProcess->hide();
    // The buttons stay hidden until pageShown, so the window cannot be closed from them before a
    // page has been shown.
    BtnList->hide();
    BntQuit->hide();
    Check1->setChecked(false);
    m_activateCount = 0;
    BusyFlag = 0;
}

void frmNotice::SetSpreadTitle()
{
    InitSpreadStyle(fpSpread);
    try {
        fpSpread->SetRowHeight(0, 18);
        fpSpread->SetRowHeight(-1, 18);
        fpSpread->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        fpSpread->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fpSpread->setFrameShape(QFrame::NoFrame);
        fpSpread->setEditTriggers(QAbstractItemView::NoEditTriggers);
        fpSpread->verticalHeader()->hide();
        fpSpread->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(223, 223, 223); }"
                                               "QHeaderView::section { background: %1; border: none; "
                                               "border-right: 1px solid rgb(223, 223, 223); "
                                               "border-bottom: 1px solid rgb(223, 223, 223); padding: 2px; }")
                                    .arg(ColorFromNumber(0xEAEDEE).name()));
        fpSpread->setShowGrid(true);
        QPalette pal = fpSpread->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, QPalette::Window, ColorFromNumber(0xF9F9F9));
        fpSpread->setPalette(pal);
        // Four columns, matching Col's 1 to 4. The Folder column is hidden but holds the page
        // folder that fpSpread_DblClick reads.
        fpSpread->SetMaxCols(4);
        fpSpread->SetColHeader(Col::Number, QStringLiteral("번호"));
        fpSpread->SetColWidth(Col::Number, 8);
        SetSpreadColAlign(fpSpread, Col::Number, 2);
        fpSpread->SetColHeader(Col::Title, QStringLiteral("제목"));
        fpSpread->SetColWidth(Col::Title, 92);
        fpSpread->SetColHeader(Col::Date, QStringLiteral("공지일"));
        fpSpread->SetColWidth(Col::Date, 12);
        SetSpreadColAlign(fpSpread, Col::Date, 2);
        SetSpreadColHidden(fpSpread, Col::Folder, true);
        fpSpread->SetMaxRows(0);
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
}

void frmNotice::Form_Activate()
{
    // The connection routines let events run; an activation they deliver
    // belongs to this one.
    if (m_activating)
        return;
    // Only the first activation that completes reads the notices; later ones only count.
    if (m_activateCount != 0) {
        ++m_activateCount;
        return;
    }
    const QScopedValueRollback<bool> activating(m_activating, true);
    OpenDirectoryDb(); // its failure is reported; the query then fails silently
    // If the query itself fails, control falls through to DbClose and the counter still rises, so
    // there is no retry. Only an empty result returns early.
    if (DbOpenProc(kNoticeQuery, {QStringLiteral("1")})) {
        if (DbRecordset.RecordCount() == 0) {
            DbClose();
            BusyFlag = 0;
            // With no notices, the empty list is shown and m_activateCount stays 0, so the next
            // activation runs the query again.
            BtnList_Click();
            return; // the next activation asks again
        }
        try {
            fpSpread->SetMaxRows(0);
            int n = 0;
            // n counts only the kept rows, so grid rows stay contiguous. For example, types "00",
            // "05", "13" fill rows 1 and 2.
            for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext()) {
                const QString type = DbRecordset.Text(QStringLiteral("ServiceType")).trimmed();
                if (std::find(std::begin(kShownServiceTypes), std::end(kShownServiceTypes), type)
                    == std::end(kShownServiceTypes))
                    continue;
                // The grid grows one row at a time. If an exception stops the loop, the rows
                // already written stay.
                fpSpread->SetMaxRows(++n);
                fpSpread->SetText(Col::Number, n, DbRecordset.Text(QStringLiteral("idx")).trimmed());
                fpSpread->SetText(Col::Title, n, DbRecordset.Text(QStringLiteral("Subject")).trimmed());
                fpSpread->SetText(Col::Date, n, DbRecordset.Text(QStringLiteral("RegDt")).trimmed());
                fpSpread->SetText(Col::Folder, n, DbRecordset.Text(QStringLiteral("FolderNm")).trimmed());
            }
        } catch (const DbException &) {
            // Skipped, as every failure of the activation.
        }
    }
    DbClose();
    // The query returns the newest rows first, so row 1, the newest shown notice, opens at once
    // behind the loading panel.
    if (fpSpread->MaxRows() > 0) {
        PNDataProcess->show();
        PNDataProcess->raise();
        fpSpread_DblClick(1);
    }
    ++m_activateCount;
}

void frmNotice::fpSpread_DblClick(int row)
{
    // Ignored while busy, and for a row outside 1 to MaxRows(). That also covers an empty grid.
    if (BusyFlag || fpSpread->MaxRows() == 0 || row < 1 || row > fpSpread->MaxRows())
        return;
    const QString address = NoticePageAddress(GetSpreadCellTrim(fpSpread, Col::Folder, row));
    if (address.isEmpty()) {
        PNDataProcess->hide();
        return;
    }
    // Any exit before the page starts loading hides the panel that Form_Activate may have shown.
    if (!ensureWeb()) {
        PNDataProcess->hide();
        return;
    }
    fpSpread->hide();
    Web->show();
    Web->raise();
    focusShownView();
    PNDataProcess->start();
    // The events run here let the panel and the swapped views paint before the load starts.
    DoEvents();
    m_page->load(QUrl::fromUserInput(address));
    DoEvents();
    // Hidden again here after the events ran; pageShown brings them back when the load finishes.
    BntQuit->hide();
    BtnList->hide();
}

void frmNotice::pageShown()
{
    BntQuit->show();
    BtnList->show();
    PNDataProcess->hide();
}

void frmNotice::BtnList_Click()
{
    if (BusyFlag)
        return;
    if (Web)
        Web->hide();
    // The placeholder is hidden too, because before the first page it shares pageArea with the
    // grid.
    m_blank->hide();
    fpSpread->show();
    fpSpread->raise();
    focusShownView();
}

// The keyboard follows the view shown: the page or the list (given when the
// window is activated, if it is not active now).
void frmNotice::focusShownView()
{
    if (Web && Web->isVisible())
        Web->setFocus(Qt::OtherFocusReason);
    else if (fpSpread->isVisible())
        fpSpread->setFocus(Qt::OtherFocusReason);
}

void frmNotice::Check1_Click()
{
    if (BusyFlag)
        return;
    SetMousePointer(MousePointer::Hourglass);
    BusyFlag = -1;
    // One retry if the first open fails; the update then runs whatever the second attempt gave.
    if (!DbOpen())
        DbOpen();
    // The statement has no WHERE, so every PopUpNotice row gets the same ViewCheck ("1" checked,
    // "0" not).
    DbExecute(QStringLiteral("UPDATE PopUpNotice SET ViewCheck = ?"),
              {Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    DbClose();
    BusyFlag = 0;
    SetMousePointer(MousePointer::Default);
}

void frmNotice::Unload()
{
    // Esc, the close button and 닫기 all land here and do nothing while busy or while a page is
    // loading.
    if (BusyFlag || m_page->loading())
        return;
    close();
}

void frmNotice::moveWindow()
{
    // What the title bar would do: the system moves the window with the mouse.
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

void frmNotice::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    moveWindow();
}

bool frmNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress
        && (watched == Picture1 || watched->objectName() == QLatin1String("PageArea"))) {
        moveWindow();
        // The press is consumed, so neither the title picture nor the page area gets it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmNotice::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout has a 1-pixel margin on each side, so the band is width - 2 wide. max keeps it at
    // least 1 pixel.
    Picture1->setPixmap(titlePicture(std::max(1, width() - 2)));
    // Eight pixels in from the band's right edge and centred vertically: at width 860, x = 860 - 2
    // - 26 - 8 = 824 and y = (42 - 26) / 2 = 8.
    BtnTopFunc[TopFunc::Close]->move(width() - 2 - BtnTopFunc[TopFunc::Close]->width() - 8, (kTitleHeight - BtnTopFunc[TopFunc::Close]->height()) / 2);
    PNDataProcess->centre();
}
