/*
 * The dashboard MDI child: six panels in two columns and three rows. The first kBoardPanels panels
 * list notice titles from sR_Notice in SpreadGrid sheets, and the rest show a count from
 * DashboardFigure in a caption label. Construction builds the widgets and grid columns. Data is
 * read on the first activation, which showEvent queues, with the business database opened before
 * and closed after each read. 더보기 opens the board window modally and rereads that panel when it
 * returns 0, and each refresh button asks whether to reread everything or only its own panel.
 * BusyFlag is nonzero while a notice panel loads, and both buttons ignore clicks then.
 */
#include "frmMaininformation.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "BoardWindow.h"
#include "Db.h"
#include "Format.h"
#include "MsgBox.h"
#include "ProcSupport.h"
#include "Shell.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {
const QString kMaininformationBoardWindow = QStringLiteral("frmBoard");

// Caption (UTF-8) and accent colour of each panel. kPanelInfo is sized kPanels, so each panel
// index has an entry.
struct PanelInfo {
    const char *caption;
    QRgb accent; // colour of the caption icon
};

const PanelInfo kPanelInfo[frmMaininformation::kPanels] = {
    {"본사 공지사항", qRgb(214, 76, 56)}, {"채널 공지사항", qRgb(232, 140, 32)},
    {"일반 게시판", qRgb(46, 125, 196)},   {"자유 게시판", qRgb(64, 160, 90)},
    {"계약현황", qRgb(120, 90, 180)},      {"세차현황", qRgb(30, 150, 170)},
};

// Twips of the layout, at 15 twips a pixel.
constexpr int px(int twips)
{
    // Integer division truncates: px(450) = 30, px(360) = 24 and px(45) = 3.
    return twips / 15;
}

// The red square with a white N drawn in three strokes, shown beside recent notices.
QPixmap newMark()
{
    QPixmap pm(11, 11);
    pm.fill(QColor(220, 30, 30));
    QPainter p(&pm);
    p.setPen(QPen(Qt::white, 1.4));
    p.setRenderHint(QPainter::Antialiasing);
    p.drawLine(QPointF(3, 8.5), QPointF(3, 2.5));
    p.drawLine(QPointF(3, 2.5), QPointF(8, 8.5));
    p.drawLine(QPointF(8, 8.5), QPointF(8, 2.5));
    return pm;
}

// A small orange square, the mark of a notice that is not recent.
QPixmap bulletMark()
{
    QPixmap pm(3, 4);
    pm.fill(QColor(245, 140, 20));
    return pm;
}

// A sheet with text lines in the panel's colour.
QPixmap captionIcon(QColor accent)
{
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(accent.darker(130));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 1.5, 13, 15), 2, 2);
    p.fillRect(QRectF(3, 2, 12, 4), accent);
    p.setPen(QPen(accent, 1.2));
    for (int y = 9; y <= 14; y += 2)
        p.drawLine(QPointF(5, y), QPointF(13, y));
    return pm;
}

QPixmap refreshPicture()
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(40, 100, 180);
    p.setPen(QPen(blue, 1.8, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: the arc starts at 60° and sweeps 280°, leaving an 80°
    // gap at the upper right where the arrowhead is filled.
    p.drawArc(QRectF(2, 2, 10, 10), 60 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(8.5, 0.5);
    head.lineTo(12.5, 2.8);
    head.lineTo(8.5, 5.5);
    head.closeSubpath();
    p.fillPath(head, blue);
    return pm;
}

QPixmap moreArrow()
{
    QPixmap pm(7, 7);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 0.5);
    arrow.lineTo(6, 3.5);
    arrow.lineTo(1, 6.5);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(90, 90, 90));
    return pm;
}

// The open-twice rule of every operation: a second attempt, whatever it gives.
void openBusinessDb()
{
    if (!DbOpen())
        DbOpen();
}
} // namespace

bool IsRecentNotice(const QString &ageText)
{
    bool ok = false;
    // Empty or non-numeric text fails to parse, so it gets no N mark. "47.9" is recent and "48" is
    // not.
    const double age = ageText.trimmed().toDouble(&ok);
    return ok && age < kRecentNoticeHours;
}

frmMaininformation::frmMaininformation(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(kDashboardWindow);
    setWindowTitle(kDashboardCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Sp_ShowNotice picks from this pair with Mark::Recent and Mark::Bullet.
    Image1 = {newMark(), bulletMark()};
    buildLayout();
    // Form_Load sets up the grid columns only. Rows are filled on activation.
    Form_Load();
    // The board window may be registered after the dashboard is built. This enables 더보기 as soon as
    // it is.
    connect(&WindowRegistry::instance(), &WindowRegistry::windowRegistered, this, [this](const QString &name) {
        if (name == kMaininformationBoardWindow)
            updateMoreButtons();
    });
}

void frmMaininformation::buildLayout()
{
    // The skin colours the backdrop behind the panels.
    setAttribute(Qt::WA_StyledBackground);
    resize(900, 600);

    const QIcon refresh(refreshPicture());
    const QIcon arrow(moreArrow());
    for (int i = 0; i < kPanels; ++i) {
        auto *panel = new QFrame(this);
        panel->setObjectName(QStringLiteral("PLBg%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        // The style is scoped by object name, so the white fill and border apply to the panel
        // frame and not to its child frames.
        panel->setStyleSheet(QStringLiteral("QFrame#PLBg%1 { background: #ffffff; border: 1px solid #b7c7de; }").arg(i));
        PLBg[size_t(i)] = panel;

        // Icon, caption and counter in a row that follows the font of the skin.
        auto *head = new QWidget(panel);
        head->setObjectName(QStringLiteral("PLHead%1").arg(i));
        auto *headLayout = new QHBoxLayout(head);
        headLayout->setContentsMargins(0, 0, 0, 0);
        headLayout->setSpacing(6);
        auto *icon = new QLabel;
        icon->setPixmap(captionIcon(QColor::fromRgb(kPanelInfo[i].accent)));
        headLayout->addWidget(icon);
        auto *caption = new QLabel(QString::fromUtf8(kPanelInfo[i].caption));
        caption->setObjectName(QStringLiteral("LblCaption%1").arg(i));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        caption->setStyleSheet(QStringLiteral("color: #1f3f73;"));
        headLayout->addWidget(caption);
        LblCaption[size_t(i)] = caption;
        // Only panels from kBoardPanels on get a count label. LblCount is indexed from 0 by
        // subtracting kBoardPanels.
        if (i >= kBoardPanels) {
            auto *count = new QLabel(QStringLiteral("(0건)"));
            count->setObjectName(QStringLiteral("LblCount%1").arg(i));
            count->setStyleSheet(QStringLiteral("color: #c0392b;"));
            headLayout->addWidget(count);
            LblCount[size_t(i - kBoardPanels)] = count;
        }
        headLayout->addStretch(1);
        PLHead[size_t(i)] = head;

        auto *more = new QPushButton(QStringLiteral("더보기"), panel);
        more->setObjectName(QStringLiteral("BtnMore%1").arg(i));
        more->setIcon(arrow);
        more->setIconSize(QSize(7, 7));
        more->setLayoutDirection(Qt::RightToLeft); // the arrow after the text
        more->setFocusPolicy(Qt::NoFocus);
        more->setFlat(true);
        // The twips give fixed pixel sizes: 더보기 is 58×24 and the refresh button 18×18.
        // layoutPanels places both from the panel's right edge.
        more->resize(px(870), px(360));
        BtnMore[size_t(i)] = more;

        auto *again = new QToolButton(panel);
        again->setObjectName(QStringLiteral("BtnRefresh%1").arg(i));
        again->setIcon(refresh);
        again->setAutoRaise(true);
        again->setFocusPolicy(Qt::NoFocus);
        again->setToolTip(QStringLiteral("새로고침"));
        again->resize(px(270), px(270));
        BtnRefresh[size_t(i)] = again;

        auto *frame = new QFrame(panel);
        frame->setObjectName(QStringLiteral("PLFpspread%1").arg(i));
        frame->setStyleSheet(QStringLiteral("QFrame#PLFpspread%1 { background: rgb(249, 249, 249); "
                                            "border-top: 2px solid #8fb0dc; }")
                                 .arg(i));
        PLFpspread[size_t(i)] = frame;

        auto *grid = new SpreadGrid(frame);
        grid->setObjectName(QStringLiteral("fpSpread%1").arg(i));
        // Routes the grid's keys through eventFilter, which swallows Enter.
        grid->installEventFilter(this);
        fpSpread[size_t(i)] = grid;

        connect(more, &QPushButton::clicked, this, [this, i] { BtnMore_Click(i); });
        connect(again, &QToolButton::clicked, this, [this, i] { BtnRefresh_Click(i); });
    }
    updateMoreButtons();
}

void frmMaininformation::Form_Load()
{
    for (int i = 0; i < kPanels; ++i)
        SetSpreadTitle(i);
    m_activateCount = 0;
}

void frmMaininformation::SetSpreadTitle(int index)
{
    SpreadGrid *grid = fpSpread[size_t(index)];
    InitSpreadStyle(grid);
    try {
        grid->SetRowHeight(0, 16);
        grid->SetRowHeight(-1, 16);
        grid->setShowGrid(false);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setFrameShape(QFrame::NoFrame);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        // A panel is a list of titles; the headings would only repeat its caption.
        grid->horizontalHeader()->hide();
        QPalette pal = grid->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, QPalette::Base, QColor(249, 249, 249));
        grid->setPalette(pal);
        // Six columns in the order sR_Notice fields are copied in. Key, Age and Id are hidden, and
        // Age is read only to choose the Mark picture.
        grid->SetMaxCols(6);
        // No rows until Sp_ShowNotice sizes the grid.
        grid->SetMaxRows(0);
        grid->SetColHidden(Col::Key, true);
        grid->SetColHidden(Col::Age, true);
        grid->SetColHeader(Col::Mark, QStringLiteral("-"));
        grid->SetColWidth(Col::Mark, 2);
        grid->SetColType(Col::Mark, SpreadCellType::Picture);
        grid->SetColAlign(Col::Mark, Qt::AlignCenter);
        grid->SetColHeader(Col::Id, QStringLiteral("번호"));
        grid->SetColWidth(Col::Id, 8);
        grid->SetColAlign(Col::Id, Qt::AlignCenter);
        grid->SetColHidden(Col::Id, true);
        grid->SetColHeader(Col::Number, QStringLiteral("번호"));
        grid->SetColWidth(Col::Number, 11);
        grid->SetColAlign(Col::Number, Qt::AlignCenter);
        grid->SetColHeader(Col::Title, QStringLiteral("제목"));
        grid->SetColWidth(Col::Title, 200);
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
}

void frmMaininformation::Sp_ShowNotice(int index)
{
    // While BusyFlag is nonzero, BtnMore_Click and BtnRefresh_Click return at once.
    BusyFlag = -1;
    SetMousePointer(MousePointer::Hourglass);
    SpreadGrid *grid = fpSpread[size_t(index)];
    // The procedure gets the panel index as text and two null arguments. When the call fails, the
    // grid keeps what it showed before.
    if (DbOpenProc(QStringLiteral("sR_Notice"), {QString::number(index), QVariant(), QVariant()})) {
        try {
            const int rows = DbRecordset.RecordCount();
            // Copies as many fields as both grid and recordset have. Recordset positions are
            // 0-based and grid cells 1-based: with 5 fields and MaxCols 6, column 6 stays empty.
            const int cols = std::min(grid->MaxCols(), DbRecordset.FieldCount());
            grid->SetRedraw(false);
            // Resizing to the new count drops rows left from an earlier read.
            grid->SetMaxRows(rows);
            for (int r = 1; r <= rows; ++r) {
                DbRecordset.SetPosition(r - 1);
                for (int c = 1; c <= cols; ++c)
                    grid->SetText(c, r, DbRecordset.Text(c - 1));
                // The row's text is already in place, so the hidden Age cell can decide the
                // picture in Mark.
                const bool recent = IsRecentNotice(GetSpreadCellTrim(grid, Col::Age, r));
                grid->SetCellPicture(Col::Mark, r, Image1[recent ? Mark::Recent : Mark::Bullet]);
            }
            grid->SetRedraw(true);
        } catch (const DbException &e) {
            // Redraw is turned back on in the error path too; otherwise the grid would stay
            // frozen.
            grid->SetRedraw(true);
            DbShowError(e.error());
        }
    }
    SetMousePointer(MousePointer::Default);
    BusyFlag = 0;
}

void frmMaininformation::Sp_ShowFigures()
{
    // Reads only with an open connection. Each figure runs in its own DbRun, and a failing DbRun
    // skips the remaining panels. An empty result leaves that label's text as it was.
    if (!DbIsOpen())
        return;
    for (int i = kBoardPanels; i < kPanels; ++i) {
        std::optional<qint64> n;
        if (!DbRun([&](DbSession &s) { n = DashboardFigure(s, i); }))
            return;
        if (n)
            LblCount[size_t(i - kBoardPanels)]->setText(QStringLiteral("(") + FormatThousands(*n)
                                                        + QStringLiteral("건)"));
    }
}

void frmMaininformation::Form_Activate()
{
    // The connection routines let events run: an activation they deliver (the
    // one a second show queued) belongs to this one, which reads the boards.
    const ActionGuard guard(this);
    // A false guard means an activation delivered inside this one. It returns without counting.
    if (!guard)
        return;
    // Only the first activation reads. Later ones only raise the count, which also gates showEvent
    // and changeEvent.
    if (m_activateCount == 0) {
        openBusinessDb();
        for (int i = 0; i < kBoardPanels; ++i)
            Sp_ShowNotice(i);
        Sp_ShowFigures();
        // Each read closes the connection afterwards, and each later read opens its own.
        DbClose();
    }
    ++m_activateCount;
}

void frmMaininformation::BtnMore_Click(int index)
{
    // Only board panels open a board. The board type is the index plus one, so panel 0 opens board
    // "1".
    if (BusyFlag || index < 0 || index >= kBoardPanels)
        return;
    ShowBoard(QString::number(index + 1), QString());
}

void frmMaininformation::ShowBoard(const QString &type, const QString &post)
{
    auto &registry = WindowRegistry::instance();
    setCursor(Qt::WaitCursor);
    // When load gives null or something other than a BoardWindow, nothing is shown, but the cursor
    // is still reset and the window unloaded.
    if (auto *board = dynamic_cast<BoardWindow *>(registry.load(kMaininformationBoardWindow))) {
        board->BTYPE(type, post);
        // A result of 0 rereads panel type - 1, so type "2" rereads panel 1. Any other result
        // leaves the panel as it is.
        if (board->DoModal() == 0) {
            const int panel = type.toInt() - 1;
            openBusinessDb();
            if (panel >= 0 && panel < kBoardPanels)
                Sp_ShowNotice(panel);
            DbClose();
        }
    }
    unsetCursor();
    // Unloaded after every use, so the next ShowBoard loads the board window afresh.
    registry.unload(kMaininformationBoardWindow);
}

void frmMaininformation::BtnRefresh_Click(int index)
{
    if (BusyFlag)
        return;
    // The question comes before the database opens. Yes rereads every board panel and the figures;
    // No rereads only the clicked panel's notices or the figures.
    const MsgAnswer answer = MsgBox(kDashboardRefreshText, MsgIcon::Question, MsgButtons::YesNo, windowTitle());
    openBusinessDb();
    if (answer == MsgAnswer::Yes) {
        for (int i = 0; i < kBoardPanels; ++i)
            Sp_ShowNotice(i);
        Sp_ShowFigures();
    } else if (index >= 0 && index < kBoardPanels) {
        Sp_ShowNotice(index);
    } else if (index >= kBoardPanels && index < kPanels) {
        Sp_ShowFigures();
    }
    DbClose();
}

void frmMaininformation::updateMoreButtons()
{
    // Until the board window is there, 더보기 has nothing to open.
    const bool board = WindowRegistry::instance().isRegistered(kMaininformationBoardWindow);
    // Figure panels never enable 더보기.
    for (int i = 0; i < kPanels; ++i)
        BtnMore[size_t(i)]->setEnabled(board && i < kBoardPanels);
}

void frmMaininformation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Platforms that never activate a child window still fill the panels.
    if (m_activateCount == 0)
        QMetaObject::invokeMethod(this, &frmMaininformation::Form_Activate, Qt::QueuedConnection);
}

void frmMaininformation::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Later activations reach Form_Activate only once the count is above 0, where they only raise
    // it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activateCount > 0)
        Form_Activate();
}

bool frmMaininformation::eventFilter(QObject *watched, QEvent *event)
{
    // The dashboard sees the keys first and swallows Enter.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only the grids have this filter installed, so Enter never reaches them.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMaininformation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPanels();
}

void frmMaininformation::layoutPanels()
{
    // For a 900×600 window: w = 450 - 2 = 448 and h = 200 - 3 = 197. Panels land at x 1 and 450,
    // and y 1, 199 and 398.
    const int w = width() / 2 - px(30);
    const int h = height() / 3 - px(45);
    // A window too small for positive sizes keeps the previous layout.
    if (w <= 0 || h <= 0)
        return;
    for (int i = 0; i < kPanels; ++i)
        PLBg[size_t(i)]->resize(w, h);
    for (int i = 0; i < kPanels; i += 2) {
        PLBg[size_t(i)]->move(px(15), 0);
        PLBg[size_t(i + 1)]->move(PLBg[size_t(i)]->width() + px(30), 0);
    }
    for (int i : {0, 1})
        PLBg[size_t(i)]->move(PLBg[size_t(i)]->x(), px(15));
    for (int i : {2, 3})
        PLBg[size_t(i)]->move(PLBg[size_t(i)]->x(), PLBg[size_t(i - 2)]->height() + px(30));
    for (int i : {4, 5})
        PLBg[size_t(i)]->move(PLBg[size_t(i)]->x(),
                              PLBg[size_t(i - 2)]->y() + PLBg[size_t(i - 2)]->height() + px(30));

    for (int i = 0; i < kPanels; ++i) {
        const int pw = PLBg[size_t(i)]->width();
        const int ph = PLBg[size_t(i)]->height();
        QPushButton *more = BtnMore[size_t(i)];
        QToolButton *again = BtnRefresh[size_t(i)];
        // With pw 448, 더보기 sits at x 389 and refresh at x 371. The head runs from x 6 to 2 px
        // before refresh, the frame starts at y 30 with 5 px left below, and the grid is inset 1
        // px.
        more->move(pw - (more->width() + px(15)), px(45));
        again->move(pw - (more->width() + again->width() + px(15)), px(90));
        PLHead[size_t(i)]->setGeometry(px(90), px(45), std::max(0, again->x() - px(120)), px(360));
        QFrame *frame = PLFpspread[size_t(i)];
        frame->setGeometry(px(60), px(450), pw - px(120), ph - (px(450) + px(75)));
        fpSpread[size_t(i)]->setGeometry(px(15), px(15), frame->width() - px(30), frame->height() - px(30));
    }
}
