/*
 * Runs a paged list window built from ListScreenParams: title, button, summary, search and tab
 * bars above a grid, and a status bar with the page controls. Form_Load fills the controls once.
 * The first activation fills the code combos and may search. A search runs the count procedure for
 * the total and the counters, then the page procedure for one page's rows. With seek columns it
 * seeks by key from the page shown, and for "전체" it reads the rest through ListRowSource as the
 * grid scrolls. The global BusyFlag blocks re-entry: each action returns while it is set, and
 * searches set it while they run.
 */
#include "ListScreen.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Format.h"
#include "Input.h"
#include "ListPaging.h"
#include "MdiActivation.h"
#include "MsgBox.h"
#include "EditDialog.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "frmSpreadPrint.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPointer>
#include <QAbstractListModel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Item 0 of the date combo, carrying noDateData, so that picking it leaves the date range out of
// the search.
const QString kNoDateText = QStringLiteral(" - 일시검색 -");
const QString kEditNoSelectionText = QStringLiteral("수정확인 : 수정할 대상을 선택하여 주십시오.");
const QString kDeleteQuestionStart = QStringLiteral("삭제확인 : ");
// Its single run of blanks splits the caption around the page-size combo in buildStatusBar.
const QString kPageBarCaption = QStringLiteral("보기단위 :                   페이지 :");

// Heights of the four bars (540, 600, 810 and 585 twips at 15 twips a pixel).
constexpr int kTopBarHeight = 36;
constexpr int kButtonBarHeight = 40;
constexpr int kHelpBarHeight = 54;
constexpr int kSearchBarHeight = 39;
// Height of each sunken summary panel in the help bar.
constexpr int kSumPanelHeight = 22;

// A counter of the summary bar: as wide as its caption's blank run where
// there is room, down to its text where the window is narrow, so that every
// panel and button stays inside the smallest main window.
class CounterLabel : public QLabel {
public:
    // preferredWidth comes from the blank run the counter replaces, in buildHelpBar.
    explicit CounterLabel(int preferredWidth) : m_preferred(preferredWidth) {}
    // Only the size hint is widened. The minimum size hint stays QLabel's own, so a narrow layout
    // can still shrink the counter to its text.
    QSize sizeHint() const override
    {
        const QSize text = QLabel::sizeHint();
        return {std::max(m_preferred, text.width()), text.height()};
    }

private:
    int m_preferred;
};

// Runs of two or more blanks in a caption: where its counters sit.
std::vector<std::pair<int, int>> blankRuns(const QString &caption)
{
    // Compiled once for every caption. For "Total:   x" it finds the single run at 6, 3 long.
    static const QRegularExpression runs(QStringLiteral(" {2,}"));
    std::vector<std::pair<int, int>> found;
    for (auto it = runs.globalMatch(caption); it.hasNext();) {
        const auto m = it.next();
        found.emplace_back(int(m.capturedStart()), int(m.capturedLength()));
    }
    return found;
}

// Our own arrow for the page buttons.
QIcon arrowIcon(bool left)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 80, 160));
    QPainterPath path;
    // A filled triangle in the 16-pixel square, its point at the left edge for Previous and at the
    // right for Next.
    if (left) {
        path.moveTo(11, 3);
        path.lineTo(4, 8);
        path.lineTo(11, 13);
    } else {
        path.moveTo(5, 3);
        path.lineTo(12, 8);
        path.lineTo(5, 13);
    }
    path.closeSubpath();
    p.drawPath(path);
    return QIcon(pm);
}

// The loading picture: a ring of dots fading round, and the words.
QPixmap loadingPicture(const QFont &font)
{
    const QSize size(240, 64);
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 110, 180), 2));
    p.setBrush(QColor(250, 252, 255, 240));
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
    const QPointF centre(32, size.height() / 2.0);
    constexpr int kDots = 10;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kDots; ++i) {
        // Ten dots at equal angles on a circle of radius 15. Alpha rises with i from 40 to 40 +
        // 215 * 9 / 10 = 233, which makes the fade round the ring.
        const double angle = 2 * M_PI * i / kDots;
        const QPointF at = centre + QPointF(std::cos(angle) * 15, std::sin(angle) * 15);
        p.setBrush(QColor(40, 90, 190, 40 + 215 * i / kDots));
        p.drawEllipse(at, 3.2, 3.2);
    }
    QFont f = font;
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 60, 130));
    p.drawText(QRect(58, 0, size.width() - 64, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("자료를 불러오는 중입니다..."));
    return pm;
}

// A raised panel of fixed height, the frame of each of the four bars.
QFrame *bar(int height)
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    f->setFixedHeight(height);
    return f;
}

// Invalid and null values both become an empty cell.
QString cellText(const QVariant &v)
{
    return (!v.isValid() || v.isNull()) ? QString() : v.toString();
}

} // namespace

// The page combo's items, made when shown: a list of 30,000 pages holds
// no 30,000 texts. No pages yet: the single initial item.
class PageItems : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Never fewer than one row, so the initial item shows before the first search.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : std::max(m_pages, 1); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Rows past the count and roles other than display and edit get nothing.
        if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // Row 4 of 12 pages reads "현재 페이지 : 5/12 Page". The text is built only when the view asks
        // for that row.
        return m_pages == 0 ? kInitialPageItem : PageItemText(index.row() + 1, m_pages);
    }
    // The model is reset only when the count changes. showList sets the current index after this
    // call.
    void setPages(int pages)
    {
        if (pages == m_pages)
            return;
        beginResetModel();
        m_pages = pages;
        endResetModel();
    }

private:
    int m_pages = 0;
};

// The rows of "전체" after those in the grid, read a chunk at a time with the
// list's page procedure.
class ListRowSource : public SpreadRowSource {
public:
    // nextRow is the 1-based row the next chunk starts at, and lastKey is the key of the last row
    // already read, for After seeks. fork copies all of this.
    ListRowSource(ListScreen *list, QVariantList args, QVariantList lastKey, qint64 nextRow, qint64 total, int cols)
        : m_list(list)
        , m_args(std::move(args))
        , m_lastKey(std::move(lastKey))
        , m_next(nextRow)
        , m_total(total)
        , m_cols(cols)
    {
    }

    std::vector<QStringList> fetch(int max) override
    {
        std::vector<QStringList> out;
        // Nothing is read once the list window is gone, once every row up to the total has been
        // read, or for a non-positive max.
        if (!m_list || m_next > m_total || max <= 0)
            return out;
        const bool seek = !m_list->params().seekColumns.isEmpty();
        // With m_next 201 and max 100 this asks for rows 201..300. With seek columns it reads
        // after m_lastKey rather than by row numbers.
        const Recordset rows = m_list->readRows(m_args, m_next, m_next + max - 1,
                                                seek ? PageSeek::After : PageSeek::Offset, m_lastKey);
        out.reserve(size_t(rows.RecordCount()));
        // Rows are cut to the grid's columns, and to what the page holds.
        const int cols = std::min(m_cols, rows.FieldCount());
        for (const QVariantList &row : rows.Rows()) {
            QStringList texts;
            texts.reserve(cols);
            for (int c = 0; c < cols && c < row.size(); ++c)
                texts << cellText(row.at(c));
            out.push_back(std::move(texts));
        }
        // The key of the chunk's last row becomes the seek key of the next chunk.
        if (rows.RecordCount() > 0 && seek)
            m_lastKey = m_list->rowKey(rows, rows.RecordCount() - 1);
        // Moves the position by the rows actually received. A short chunk then ends the source.
        m_next += rows.RecordCount();
        if (rows.RecordCount() < max)
            m_next = m_total + 1; // the end, or a failure already reported
        return out;
    }
    // Where the page procedure streams: one statement for every row left.
    void forEach(int chunk, const std::function<bool(SpreadTextRow)> &fn) override
    {
        // The same end conditions as fetch.
        if (!m_list || m_next > m_total)
            return;
        const bool seek = !m_list->params().seekColumns.isEmpty();
        // Each streamed row is cut to the grid's column count before fn sees it.
        const auto row = [&](DbTextRow values) {
            return fn(values.first(std::min<size_t>(size_t(m_cols), values.size())));
        };
        // False when the page procedure does not stream. The base class's forEach then runs with
        // the same chunk and fn.
        if (!m_list->streamRows(m_args, m_next, m_total, seek ? PageSeek::After : PageSeek::Offset, m_lastKey, row)) {
            SpreadRowSource::forEach(chunk, fn);
            return;
        }
        // One streamed statement covers every row left, so the source is at its end afterwards.
        m_next = m_total + 1;
    }
    // Not inside another operation: scrolling waits until it is over.
    bool ready() const override { return m_list && !BusyFlag && !DbIsOpen(); }
    // A total of 1000 with m_next at 201 leaves 800 rows.
    qint64 remaining() const override { return std::max<qint64>(0, m_total - m_next + 1); }
    // The copy keeps the same position and seek key, and from there it reads on independently.
    std::unique_ptr<SpreadRowSource> fork() const override { return std::make_unique<ListRowSource>(*this); }

private:
    QPointer<ListScreen> m_list;
    QVariantList m_args;
    QVariantList m_lastKey;
    qint64 m_next;
    qint64 m_total;
    int m_cols;
};

// The list's title: bold, three points larger, indented, white on blue.
QLabel *MakeListTitle(const QString &caption)
{
    auto *title = new QLabel(caption);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 3);
    title->setFont(f);
    title->setIndent(10);
    title->setAutoFillBackground(true);
    QPalette pal = title->palette();
    pal.setColor(QPalette::Window, QColor(62, 96, 160));
    pal.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(pal);
    return title;
}

QLabel *MakeBanner(const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setStyleSheet(
        QStringLiteral("QLabel { background-color: rgb(214, 223, 236); font-weight: bold; padding: 3px; }"));
    return l;
}

// Not auto-default, so Enter in a field clicks no button. Tab focus only, so a click leaves the
// focus where it was.
QPushButton *MakeListButton(const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// current is the index selected after the refill; -1 selects nothing.
void SetComboItems(QComboBox *combo, const std::vector<ListComboItem> &items, int current)
{
    combo->clear();
    for (const ListComboItem &item : items)
        combo->addItem(item.text, item.data);
    combo->setCurrentIndex(current);
}

// Unloading first means each open gets a new instance, with nothing kept from the last one. Null
// when the loaded window is not an EditDialog.
EditDialog *LoadFreshEditor(const QString &name)
{
    WindowRegistry &registry = WindowRegistry::instance();
    registry.unload(name);
    return qobject_cast<EditDialog *>(registry.load(name));
}

void OpenNewRecord(const QString &name)
{
    if (EditDialog *d = LoadFreshEditor(name)) {
        d->pboolAdd = true;
        d->exec(); // unloads itself: the registry's instances delete on close
    }
}

void OpenRecord(const QString &name, const QString &title, const QString &key,
                const std::function<void(EditDialog *, const QString &)> &load)
{
    // Held by QPointer because load may close and delete the dialog.
    QPointer<EditDialog> d = LoadFreshEditor(name);
    if (!d)
        return;
    if (!title.isEmpty())
        d->setWindowTitle(title);
    d->pboolAdd = false;
    // The load callback gets the dialog and the key. The dialog is unloaded afterwards only if it
    // still exists.
    load(d, key);
    if (d)
        WindowRegistry::instance().unload(name);
}

// The six standard buttons by index. Their captions name the keys handleKey maps to them.
std::map<int, QString> StandardListButtons()
{
    return {
        {ListButton::New, QStringLiteral("등록(F2)")},   {ListButton::Edit, QStringLiteral("수정(F3)")},
        {ListButton::Delete, QStringLiteral("삭제(F4)")}, {ListButton::Excel, QStringLiteral("엑셀(F6)")},
        {ListButton::Print, QStringLiteral("인쇄(F7)")},  {ListButton::Close, QStringLiteral("닫기(E)")},
    };
}

// Only the widgets and connections are built here. The data is filled in Form_Load. The object
// name is what the detailed-search panel gets as its Tag.
ListScreen::ListScreen(ListScreenParams params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    if (!m_params.name.isEmpty())
        setObjectName(m_params.name);
    setWindowTitle(m_params.title);
    buildLayout();
    connectControls();
}

ListScreen::~ListScreen() = default;

// ---------------------------------------------------------------- layout

void ListScreen::buildLayout()
{
    buildTopBar();
    buildButtonBar();
    buildHelpBar();
    buildSearchBar();
    QFrame *tabFrame = buildGridFrame();
    buildStatusBar();

    // The bars stack with no margins. Only the grid frame stretches.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(PLTopBar);
    outer->addWidget(PLButtonBar);
    outer->addWidget(PLHelpBar);
    outer->addWidget(PLSerchBar);
    outer->addWidget(tabFrame, 1);
    outer->addWidget(SBar);

    // A child that is in no layout, so it floats over the grid. showLoading and resizeEvent keep
    // it centred.
    DataLoading = new QLabel(this);
    DataLoading->setPixmap(loadingPicture(font()));
    DataLoading->adjustSize();
    DataLoading->hide();

    // Enter in the search text searches. Setting keyAscii to 0 swallows the key. The search runs
    // only when the guard is obtained and nothing is busy.
    OnKeyPress(txtSerch, [this](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        keyAscii = 0;
        const ActionGuard guard(this);
        if (guard && !BusyFlag)
            RunAction([this] { BtnSerch_Click(); });
    });
    resize(1000, 640);
}

void ListScreen::buildTopBar()
{
    PLTopBar = bar(kTopBarHeight);
    PLTopBar->setObjectName(QStringLiteral("PLTopBar"));
    Panel1 = MakeListTitle(m_params.title);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    {
        auto *l = new QHBoxLayout(PLTopBar);
        l->setContentsMargins(5, 3, 5, 3);
        l->addWidget(Panel1);
    }
}

void ListScreen::buildButtonBar()
{
    PLButtonBar = bar(kButtonBarHeight);
    {
        auto *l = new QHBoxLayout(PLButtonBar);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(4);
        // The button map is ordered by index. Indexes outside ListButton::Count are skipped.
        for (const auto &[index, caption] : m_params.buttons) {
            if (index < 0 || index >= ListButton::Count)
                continue;
            auto *b = MakeListButton(caption);
            b->setMinimumWidth(76);
            // A missing slot stays null, and handleKey and BtnFunc_Click ignore it.
            BtnFunc[size_t(index)] = b;
            if (index != ListButton::Close)
                l->addWidget(b);
        }
        l->addStretch(1);
        // Close comes after the stretch, at the bar's right end.
        if (BtnFunc[ListButton::Close])
            l->addWidget(BtnFunc[ListButton::Close]);
    }
}

void ListScreen::buildHelpBar()
{
    PLHelpBar = bar(kHelpBarHeight);
    {
        auto *l = new QVBoxLayout(PLHelpBar);
        l->setContentsMargins(6, 3, 6, 3);
        l->setSpacing(2);
        const int n = int(m_params.sumPanels.size());
        // Up to four panels share one row. More are split across two rows: 5 or 6 give 3 a row, 7
        // gives 4 and 3.
        const int perRow = n <= 4 ? std::max(n, 1) : (n + 1) / 2;
        QHBoxLayout *row = nullptr;
        for (int i = 0; i < n; ++i) {
            const ListSumPanel &panel = m_params.sumPanels[size_t(i)];
            // The caption's blank runs are where its counters stand.
            auto *frame = new QFrame;
            frame->setFrameShape(QFrame::Panel);
            frame->setFrameShadow(QFrame::Sunken);
            frame->setAccessibleName(panel.caption);
            frame->setFixedHeight(kSumPanelHeight);
            auto *pl = new QHBoxLayout(frame);
            pl->setContentsMargins(2, 0, 6, 0);
            pl->setSpacing(0);
            const auto runs = blankRuns(panel.caption);
            int from = 0;
            for (size_t r = 0; r <= runs.size(); ++r) {
                // The text piece runs to the next blank run, or to the caption's end after the
                // last one.
                const int to = r < runs.size() ? runs[r].first : int(panel.caption.size());
                if (to > from)
                    pl->addWidget(new QLabel(panel.caption.mid(from, to - from)));
                if (r == runs.size())
                    break;
                QFont f = font();
                f.setBold(true);
                // A blank is about two thirds of a digit wide.
                auto *count = new CounterLabel(QFontMetrics(f).horizontalAdvance(QLatin1Char('0')) * runs[r].second * 2 / 3);
                count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                count->setFont(f);
                QPalette pal = count->palette();
                pal.setColor(QPalette::WindowText, QColor(0, 0, 160));
                count->setPalette(pal);
                pl->addWidget(count);
                pl->addSpacing(3);
                // A counter without a matching entry in panel.columns is shown but never updated.
                // lblCnt and m_counterColumns stay paired index by index.
                if (int(r) < panel.columns.size()) {
                    lblCnt.push_back(count);
                    m_counterColumns.push_back(panel.columns.at(int(r)));
                }
                // The next text piece starts just after this blank run.
                from = runs[r].first + runs[r].second;
            }
            PanelSumLabel.push_back(frame);
            // A new row starts every perRow panels. The finished row gets a trailing stretch so
            // its panels sit left.
            if (i % perRow == 0) {
                if (row)
                    row->addStretch(1);
                row = new QHBoxLayout;
                row->setSpacing(6);
                l->addLayout(row);
            }
            row->addWidget(frame);
        }
        if (row)
            row->addStretch(1);
    }
    // The whole help bar hides when there are no summary panels.
    PLHelpBar->setVisible(!m_params.sumPanels.empty());
}

void ListScreen::buildSearchBar()
{
    PLSerchBar = bar(kSearchBarHeight);
    CbSerch = new QComboBox;
    CbSerch->setMinimumContentsLength(8);
    txtSerch = new QLineEdit;
    PlMoveSerchBar = new QFrame;
    BtnSerchSub = MakeListButton(QStringLiteral("조건검색"));
    for (const ListCodeCombo &comboDef : m_params.codeCombos) {
        auto *combo = new QComboBox;
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Each code combo starts with its heading item, marked with kHeadingItemData.
        combo->addItem(comboDef.firstText, kHeadingItemData);
        CbCombo.push_back(combo);
    }
    CbDays = new QComboBox;
    CbDays->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Two date boxes, From then To, each framed in its own panel.
    for (int i = 0; i < 2; ++i) {
        Panel2[size_t(i)] = new QFrame;
        Panel2[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        DtpDt[size_t(i)] = new QDateEdit(Panel2[size_t(i)]);
        DtpDt[size_t(i)]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DtpDt[size_t(i)]->setCalendarPopup(true);
        auto *l = new QHBoxLayout(Panel2[size_t(i)]);
        l->setContentsMargins(1, 1, 1, 1);
        l->addWidget(DtpDt[size_t(i)]);
    }
    BtnSerch = MakeListButton(QStringLiteral("검색(F5)"));
    {
        auto *l = new QHBoxLayout(PlMoveSerchBar);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(BtnSerchSub);
        for (QComboBox *combo : CbCombo)
            l->addWidget(combo);
        l->addWidget(CbDays);
        l->addWidget(Panel2[0]);
        auto *tilde = new QLabel(QStringLiteral("~"));
        l->addWidget(tilde);
        l->addWidget(Panel2[1]);
        l->addWidget(BtnSerch);
        // The date combo, both boxes and the tilde show only when the list has date fields.
        const bool dates = !m_params.dateFields.empty();
        for (QWidget *w : std::initializer_list<QWidget *>{CbDays, Panel2[0], tilde, Panel2[1]})
            w->setVisible(dates);
        BtnSerchSub->setVisible(!m_params.searchPanel.isEmpty());
    }
    {
        auto *l = new QHBoxLayout(PLSerchBar);
        l->setContentsMargins(6, 3, 6, 3);
        l->setSpacing(4);
        l->addWidget(CbSerch);
        l->addWidget(txtSerch, 1);
        // Without search fields the stretch keeps the right-hand controls at the right.
        if (m_params.searchFields.isEmpty()) {
            CbSerch->hide();
            txtSerch->hide();
            l->addStretch(1);
        }
        l->addWidget(PlMoveSerchBar);
    }
}

QFrame *ListScreen::buildGridFrame()
{
    // The tab bar shows only when the list has tabs.
    TabControl = new QTabBar;
    TabControl->setExpanding(false);
    TabControl->setDrawBase(true);
    TabControl->setVisible(!m_params.tabs.empty());
    fpSpread = new SpreadGrid;
    auto *tabFrame = new QFrame;
    tabFrame->setFrameShape(QFrame::StyledPanel);
    {
        auto *l = new QVBoxLayout(tabFrame);
        l->setContentsMargins(5, 0, 5, 5);
        l->setSpacing(0);
        l->addWidget(TabControl);
        l->addWidget(fpSpread, 1);
    }
    return tabFrame;
}

void ListScreen::buildStatusBar()
{
    SBar = new QStatusBar;
    SBar->setSizeGripEnabled(false);
    SBarPanel1 = new QLabel;
    SBarPanel1->setMinimumWidth(240);
    SBar->addWidget(SBarPanel1);
    PanelPageBar = new QFrame;
    cbViewCount = new QComboBox;
    cbViewCount->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbPage = new QComboBox;
    cbPage->setMinimumContentsLength(24);
    // A page number typed and confirmed with Enter goes to that page.
    cbPage->setEditable(true);
    cbPage->setInsertPolicy(QComboBox::NoInsert);
    cbPage->setCompleter(nullptr);
    cbPage->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Parented to the combo, so it is deleted with it.
    m_pageItems = new PageItems(cbPage);
    cbPage->setModel(m_pageItems);
    // Uniform item sizes spare the view from measuring every page item of a long list.
    if (auto *view = qobject_cast<QListView *>(cbPage->view()))
        view->setUniformItemSizes(true);
    for (int i = 0; i < 2; ++i) {
        auto *b = new QToolButton;
        // Index PageMove::Previous gets the left arrow and the other button the right arrow.
        b->setIcon(arrowIcon(i == PageMove::Previous));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::TabFocus);
        cmdMovePage[size_t(i)] = b;
    }
    {
        // The caption's blank run is where the page-size combo stands.
        const auto runs = blankRuns(kPageBarCaption);
        const QString first = kPageBarCaption.left(runs.front().first);
        const QString second = kPageBarCaption.mid(runs.front().first + runs.front().second);
        auto *l = new QHBoxLayout(PanelPageBar);
        l->setContentsMargins(4, 0, 4, 0);
        l->setSpacing(4);
        l->addWidget(new QLabel(first));
        l->addWidget(cbViewCount);
        l->addSpacing(8);
        l->addWidget(new QLabel(second));
        l->addWidget(cmdMovePage[PageMove::Previous]);
        l->addWidget(cmdMovePage[PageMove::Next]);
        l->addWidget(cbPage);
    }
    SBar->addWidget(PanelPageBar);
    // Without the page bar, PageSize returns 0 and every search reads all rows.
    PanelPageBar->setVisible(m_params.pageBar);
    if (m_params.userLine) {
        // SBarPanel2 exists only with userLine, and FillSpread checks for null before writing to
        // it.
        SBarPanel2 = new QLabel(SBar);
        SBarPanel2->setTextFormat(Qt::PlainText); // names the user
        SBar->addWidget(SBarPanel2, 1);
    }
}

void ListScreen::connectControls()
{
    // Every action of the list runs under one guard: a click or key queued
    // while a search or a dialog runs is dropped.
    for (int i = 0; i < ListButton::Count; ++i)
        if (QPushButton *b = BtnFunc[size_t(i)])
            connect(b, &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    connect(BtnSerch, &QPushButton::clicked, this, Guarded(this, [this] { BtnSerch_Click(); }));
    connect(BtnSerchSub, &QPushButton::clicked, this, Guarded(this, [this] { BtnSerchSub_Click(); }));
    // Choosing a code combo item searches at once.
    for (QComboBox *combo : CbCombo)
        connect(combo, &QComboBox::activated, this, Guarded(this, [this] {
                    if (!BusyFlag)
                        BtnSerch_Click();
                }));
    connect(CbSerch, &QComboBox::activated, this, [this] {
        if (!BusyFlag)
            txtSerch->setFocus();
    });
    // The tab change searches only after loading, because Form_Load's addTab and setCurrentIndex
    // also emit currentChanged.
    connect(TabControl, &QTabBar::currentChanged, this, [this] {
        if (m_loaded && !BusyFlag)
            TabControl_Click();
    });
    connect(cbViewCount, &QComboBox::activated, this, Guarded(this, [this] { cbViewCount_Click(); }));
    connect(cbPage, &QComboBox::activated, this, Guarded(this, [this] { cbPage_Click(); }));
    // Enter in the page combo's edit field goes to the typed page (jumpToTypedPage).
    connect(cbPage->lineEdit(), &QLineEdit::returnPressed, this, Guarded(this, [this] { jumpToTypedPage(); }));
    connect(cmdMovePage[PageMove::Previous], &QToolButton::clicked, this, Guarded(this, [this] {
                if (!BusyFlag)
                    showPage(cbPage->currentIndex() - 1);
            }));
    connect(cmdMovePage[PageMove::Next], &QToolButton::clicked, this, Guarded(this, [this] {
                if (!BusyFlag)
                    showPage(cbPage->currentIndex() + 1);
            }));
    // Row 0 is the header, so only a data row clicks doubleClickButton; a negative button disables
    // it.
    connect(fpSpread, &SpreadGrid::cellDoubleClicked, this, Guarded(this, [this](int, int row) {
                if (row >= 1 && m_params.doubleClickButton >= 0)
                    BtnFunc_Click(m_params.doubleClickButton);
            }));
}

void ListScreen::showLoading(bool on)
{
    if (!on) {
        DataLoading->hide();
        return;
    }
    // Centred on the list and raised above the grid.
    DataLoading->move((width() - DataLoading->width()) / 2, (height() - DataLoading->height()) / 2);
    DataLoading->show();
    DataLoading->raise();
}

void ListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Re-centred on every resize, shown or not, so it appears in the middle next time.
    DataLoading->move((width() - DataLoading->width()) / 2, (height() - DataLoading->height()) / 2);
}

// ---------------------------------------------------------------- loading and activation

void ListScreen::ensureLoaded()
{
    if (!m_loaded)
        Form_Load();
}

void ListScreen::Form_Load()
{
    // m_loading stops a nested call while the load is still running.
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    SetBusyCursor(-1, this);

    for (const ListTab &tab : m_params.tabs)
        TabControl->setTabData(TabControl->addTab(tab.caption), tab.tag);
    if (TabControl->count() > 0)
        TabControl->setCurrentIndex(0);

    CbSerch->clear();
    CbSerch->addItems(m_params.searchFields);
    CbSerch->setCurrentIndex(m_params.searchFields.isEmpty() ? -1 : m_params.searchFieldDefault);

    CbDays->clear();
    // The no-date item is always first, before the list's own date fields.
    CbDays->addItem(kNoDateText, m_params.noDateData);
    for (const ListComboItem &item : m_params.dateFields)
        CbDays->addItem(item.text, item.data);
    CbDays->setCurrentIndex(m_params.dateFieldDefault);

    cbViewCount->clear();
    for (const PageSizeChoice &choice : PageSizeChoices())
        cbViewCount->addItem(QString::fromUtf8(choice.text), choice.rows);
    cbViewCount->setCurrentIndex(0);

    m_pageItems->setPages(0);
    cbPage->setCurrentIndex(0);
    cmdMovePage[PageMove::Previous]->setEnabled(false);
    cmdMovePage[PageMove::Next]->setEnabled(false);

    const QDate today = QDate::currentDate();
    // From defaults to the first of the current month, and To to today.
    DtpDt[DateBox::From]->setDate(m_params.dateFrom.isValid() ? m_params.dateFrom
                                                              : QDate(today.year(), today.month(), 1));
    DtpDt[DateBox::To]->setDate(m_params.dateTo.isValid() ? m_params.dateTo : today);

    LoadControls();
    layoutSpread();
    // Zero means the next activation does the first-activation work.
    ActivateCount = 0;
    SetBusyCursor(0, this);
    // The filter goes on last, after LoadControls, so that it covers every child built by then.
    installKeyFilter();
    m_loaded = true;
    m_loading = false;
}

void ListScreen::Form_Activate()
{
    ensureLoaded();
    // Only the first completed activation fills the combos. Later ones just count.
    if (ActivateCount > 0) {
        ++ActivateCount;
        return;
    }
    // An activation that arrives while something else is busy leaves the
    // first-activation work to the next one.
    if (BusyFlag)
        return;
    // A list the user may not read is never left on screen (nor asked twice).
    if (refusedRead()) {
        ++ActivateCount;
        return;
    }
    BusyFlag = -1;
    // A failed connection is tried once more.
    if (!DbOpen())
        DbOpen();
    try {
        for (size_t i = 0; i < CbCombo.size(); ++i) {
            const ListCodeCombo &comboDef = m_params.codeCombos[i];
            // Combos with a basic type are filled from that code table. FillCodeCombos handles the
            // rest.
            if (!comboDef.basicType.isEmpty())
                FillBasicCodeCombo(CbCombo[i], comboDef.basicType, QString(), comboDef.firstText, QStringLiteral("1"));
        }
        FillCodeCombos();
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
    for (QComboBox *combo : CbCombo)
        FitComboDropWidth(this, combo);
    DbClose();
    BusyFlag = 0;
    ++ActivateCount; // before the search, whose event processing may activate again
    if (m_params.searchOnFirstActivation)
        BtnSerch_Click();
}

bool ListScreen::event(QEvent *event)
{
    // Each event passes through FollowActivation with Form_Activate before QWidget handles it.
    FollowActivation(this, event, &ListScreen::Form_Activate);
    return QWidget::event(event);
}

void ListScreen::showEvent(QShowEvent *event)
{
    // The load happens before the first show, whoever shows the list.
    ensureLoaded();
    QWidget::showEvent(event);
}

void ListScreen::closeEvent(QCloseEvent *event)
{
    // The detailed-search panel lives only as long as its list.
    if (!m_params.searchPanel.isEmpty() && IsFormLoaded(m_params.searchPanel))
        WindowRegistry::instance().unload(m_params.searchPanel);
    QWidget::closeEvent(event);
}

// A list hosted in an MDI sub-window closes that frame, otherwise it closes itself.
void ListScreen::UnloadWindow()
{
    // Closing deletes later (the registry's windows delete on close), so the
    // handler that called this returns into a live window.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    frame->close();
}

// ---------------------------------------------------------------- keys

void ListScreen::installKeyFilter()
{
    // The list itself and every child present now.
    installEventFilter(this);
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children)
        w->installEventFilter(this);
}

bool ListScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Keys typed in a pop-up (a combo's list, a calendar) stay there.
        if (w && w->window() == window() && handleKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ListScreen::handleKey(int key)
{
    // F5 keeps button at -1, which means search.
    int button = -1;
    switch (key) {
    case Qt::Key_F2: button = ListButton::New; break;
    case Qt::Key_F3: button = ListButton::Edit; break;
    case Qt::Key_F4: button = ListButton::Delete; break;
    case Qt::Key_F5: break;
    case Qt::Key_F6: button = ListButton::Excel; break;
    case Qt::Key_F7: button = ListButton::Print; break;
    case Qt::Key_Escape: button = ListButton::Close; break;
    default: return false;
    }
    // Without allKeys, F2 and F4 go on to the focused widget.
    if (!m_params.allKeys && (key == Qt::Key_F2 || key == Qt::Key_F4))
        return false;
    // While busy the key is swallowed and nothing runs.
    if (BusyFlag)
        return true;
    if (button < 0)
        BtnSerch_Click();
    else if (BtnFunc[size_t(button)])
        BtnFunc_Click(button);
    return true;
}

// ---------------------------------------------------------------- search

QVariant ListScreen::TabTag() const
{
    const int i = TabControl->currentIndex();
    // Null when there are no tabs.
    return i < 0 ? QVariant() : TabControl->tabData(i);
}

int ListScreen::PageSize() const
{
    // 0, meaning every row, when the list has no page bar.
    return m_params.pageBar ? cbViewCount->currentData().toInt() : 0;
}

QString ListScreen::DateText(int i) const
{
    return DtpDt[size_t(i)]->date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString ListScreen::StatusText() const
{
    return SBarPanel1->text();
}

QVariantList ListScreen::SearchTextArguments() const
{
    // One argument per search field, and only the chosen one carries the trimmed text. With three
    // fields, the second chosen and "abc" typed: null, "abc", null. Empty text gives all nulls.
    QVariantList args;
    const QString text = txtSerch->text().trimmed();
    for (int i = 0; i < CbSerch->count(); ++i)
        args << ((i == CbSerch->currentIndex() && !text.isEmpty()) ? QVariant(text) : QVariant());
    return args;
}

QVariantList ListScreen::DateRangeArguments(const QVariant &dateData) const
{
    // The range goes in only when the chosen date item's data equals dateData, as yyyyMMdd texts.
    // Otherwise two nulls.
    if (CbDays->currentIndex() < 0 || CbDays->currentData() != dateData)
        return {QVariant(), QVariant()};
    return {DtpDt[DateBox::From]->date().toString(QStringLiteral("yyyyMMdd")),
            DtpDt[DateBox::To]->date().toString(QStringLiteral("yyyyMMdd"))};
}

void ListScreen::LaySpread(const ListSpreadLayout &layout)
{
    InitSpreadStyle(fpSpread);
    m_columnBack.clear();
    // The column count is maxCols when positive, otherwise one column per column definition.
    const int cols = layout.maxCols > 0 ? layout.maxCols : int(layout.columns.size());
    fpSpread->SetMaxCols(cols);
    fpSpread->SetFrozenCols(layout.frozenCols);
    fpSpread->SetRowHeight(0, layout.headerHeight);
    fpSpread->SetRowHeight(-1, layout.rowHeight);
    // Columns are 1-based. Definitions past the column count are ignored.
    for (int c = 1; c <= int(layout.columns.size()) && c <= cols; ++c) {
        const ListColumn &col = layout.columns[size_t(c - 1)];
        fpSpread->SetColHeader(c, col.heading);
        fpSpread->SetColWidth(c, col.width);
        if (col.centred)
            SetSpreadColAlign(fpSpread, c, 2);
        if (col.number)
            SetSpreadNumberCol(fpSpread, c);
        // A backColor of 0 means none. Others are kept for FillSpread to paint after every fill.
        if (col.backColor != 0)
            m_columnBack.emplace_back(c, col.backColor);
    }
    // The grid is emptied here. Its rows come with FillSpread.
    fpSpread->SetMaxRows(0);
    for (int c : layout.hiddenCols)
        SetSpreadColHidden(fpSpread, c, true);
}

void ListScreen::layoutSpread()
{
    try {
        // Database errors from SetSpreadTitle are shown rather than passed on.
        SetSpreadTitle();
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
}

void ListScreen::BtnSerch_Click()
{
    if (BusyFlag)
        return;
    ensureLoaded();
    // Busy from the start, so that events handled while connecting start nothing.
    BusyFlag = -1;
    fpSpread->SetRedraw(false);
    layoutSpread();
    // -1 means the grid shows no page now, so a failed read does not restore an old page in the
    // page bar.
    m_shownPage = -1;
    fpSpread->SetRedraw(true);
    if (!DbOpen())
        DbOpen();
    // Searches the page selected in the page combo and always recounts.
    ShowList(cbPage->currentIndex());
    DbClose();
    SetActiveRow(rowAfterSearch());
}

int ListScreen::rowAfterSearch() const
{
    // The row last edited stays current after its refresh; else the first
    // row is, so that F3 edits what the search found.
    return EditRow >= 1 && EditRow <= fpSpread->MaxRows() ? EditRow : std::min(1, fpSpread->MaxRows());
}

void ListScreen::cbViewCount_Click()
{
    if (BusyFlag)
        return;
    // A new page size starts again at the first page.
    cbPage->setCurrentIndex(0);
    cbPage_Click();
}

void ListScreen::cbPage_Click()
{
    if (!BusyFlag)
        showPage(cbPage->currentIndex());
}

void ListScreen::jumpToTypedPage()
{
    const QString typed = cbPage->lineEdit()->text().trimmed();
    bool ok = false;
    const int page = typed.toInt(&ok);
    if (BusyFlag || !ok) {
        // An editable combo's current text is what was typed: the page's own.
        cbPage->lineEdit()->setText(cbPage->itemText(cbPage->currentIndex()));
        return;
    }
    // Typed numbers are clamped to the pages: "50" of 12 pages shows page 12, and "0" shows page
    // 1.
    showPage(std::clamp(page, 1, cbPage->count()) - 1);
}

void ListScreen::showPage(int pageIndex)
{
    if (BusyFlag)
        return;
    SetBusyCursor(-1, this);
    showLoading(true);
    if (!DbOpen())
        DbOpen();
    // A page move recounts only when the search arguments changed (showList).
    showList(pageIndex, false);
    DbClose();
    SetActiveRow(rowAfterSearch());
    showLoading(false);
    SetBusyCursor(0, this);
}

bool ListScreen::OpenCount(const QVariantList &args)
{
    // False when the list has no count procedure.
    if (m_params.countProcedure.isEmpty())
        return false;
    return DbOpenProc(m_params.countProcedure, args);
}

QVariantList ListScreen::pageArguments(const QVariantList &args, qint64 firstRow, qint64 lastRow) const
{
    QVariantList all = args;
    // The search arguments followed by the row range. When seeking, the mode and the key values
    // follow, each key value as its own argument. An After read of rows 201..300 ends with 201,
    // 300, "N" and the last key's values.
    all << firstRow << lastRow;
    if (!m_params.seekColumns.isEmpty() && m_seek != PageSeek::Offset)
        all << PageSeekArgument(m_seek) << m_seekKey;
    return all;
}

bool ListScreen::OpenPage(const QVariantList &args, qint64 firstRow, qint64 lastRow)
{
    if (m_params.pageProcedure.isEmpty())
        return false;
    return DbOpenProc(m_params.pageProcedure, pageArguments(args, firstRow, lastRow));
}

QVariantList ListScreen::rowKey(const Recordset &page, int row) const
{
    QVariantList key;
    const QVariantList &values = page.Rows()[size_t(row)];
    for (const QString &column : m_params.seekColumns) {
        const int i = page.FieldIndex(column);
        // A seek column the page lacks gives a null key value.
        key << (i >= 0 && i < values.size() ? values.at(i) : QVariant());
    }
    return key;
}

void ListScreen::rememberKeys(const Recordset &page, const QVariantList &args, int pageSize, int pageIndex)
{
    // The keys are kept together with the search arguments and page size they came from, so
    // showList seeks by key only for the same search. With no seek columns or no rows, m_keyPage
    // -1 marks them unknown.
    m_firstKey.clear();
    m_lastKey.clear();
    m_keyPage = -1;
    if (m_params.seekColumns.isEmpty() || page.RecordCount() == 0)
        return;
    m_firstKey = rowKey(page, 0);
    m_lastKey = rowKey(page, page.RecordCount() - 1);
    m_keyArgs = args;
    m_keyPageSize = pageSize;
    m_keyPage = pageIndex;
}

void ListScreen::readWithSeek(PageSeek seek, const QVariantList &key, const std::function<void()> &read)
{
    const bool wasOpen = DbIsOpen();
    // Opens the connection when none is open, with a second try. Only a connection opened here is
    // closed here.
    if (!wasOpen && !DbOpen() && !DbOpen())
        return;
    const PageSeek keptSeek = m_seek;
    const QVariantList keptKey = m_seekKey;
    // pageArguments reads m_seek and m_seekKey, so they are swapped in for this read and then
    // restored.
    m_seek = seek;
    m_seekKey = key;
    try {
        read();
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
    m_seek = keptSeek;
    m_seekKey = keptKey;
    if (!wasOpen)
        DbClose();
}

Recordset ListScreen::readRows(const QVariantList &args, qint64 first, qint64 last, PageSeek seek,
                               const QVariantList &key)
{
    Recordset rows;
    // The result is empty when there is no page procedure or the open fails.
    readWithSeek(seek, key, [&] {
        if (OpenPage(args, first, last))
            rows = DbRecordset;
    });
    return rows;
}

bool ListScreen::streamRows(const QVariantList &args, qint64 first, qint64 last, PageSeek seek,
                            const QVariantList &key, const DbRowFn &row)
{
    // False when the page procedure cannot stream, so the caller falls back to chunked fetches.
    if (m_params.pageProcedure.isEmpty() || !ProcedureStreams(m_params.pageProcedure))
        return false;
    readWithSeek(seek, key, [&] { DbStreamProc(m_params.pageProcedure, pageArguments(args, first, last), row); });
    return true;
}

void ListScreen::FillSpread(const Recordset &page)
{
    // The redraw state is kept and restored, so a caller that switched redraw off stays in charge.
    const bool redraw = fpSpread->Redraw();
    fpSpread->SetRedraw(false);
    // A grid laid out with no columns takes the page's field count.
    if (fpSpread->MaxCols() == 0)
        fpSpread->SetMaxCols(page.FieldCount());
    const int cols = std::min(fpSpread->MaxCols(), page.FieldCount());
    fpSpread->SetMaxRows(page.RecordCount());
    const auto &rows = page.Rows();
    for (int r = 0; r < int(rows.size()); ++r) {
        const QVariantList &row = rows[size_t(r)];
        for (int c = 0; c < cols && c < row.size(); ++c)
            fpSpread->SetText(c + 1, r + 1, cellText(row.at(c)));
    }
    // Column colours are painted after every fill.
    for (const auto &[col, colour] : m_columnBack)
        if (col <= fpSpread->MaxCols())
            fpSpread->SetColBackColor(col, ColorFromNumber(colour));
    fpSpread->SetRedraw(redraw);
    if (SBarPanel2)
        SBarPanel2->setText(QStringLiteral(" ▷ 접속된 사용자명 : [") + CurrentAdminName
                            + QStringLiteral("]    권한상태 : ") + GetUserLevelText());
}

void ListScreen::ShowList(int pageIndex)
{
    showList(pageIndex, true);
}

void ListScreen::showList(int pageIndex, bool recount)
{
    // A refused list closes after the rights box; no loading sign under the box.
    if (refusedRead())
        return;
    // The statements handle no events: the grid paints once, after its rows are in.
    const NoEventPump paintOnceAtTheEnd;
    showLoading(true);
    BusyFlag = -1;
    SetMousePointer(MousePointer::Hourglass);
    try {
        const QString &code = m_params.screenCode;
        const QVariantList args = QueryArguments();

        // Counts only when asked to, when the last count failed, or when the arguments changed. A
        // page move in the same search keeps m_total.
        if (recount || !m_counted || args != m_countedArgs) {
            m_counted = false;
            m_total = 0;
            // The keys of an earlier search are no longer valid.
            m_keyPage = -1;
            // The counts of the last search go with its rows, also when this one fails.
            for (QLabel *count : lblCnt)
                count->setText(NumberText(QStringLiteral("0")));
            SBarPanel1->setText(ListCountText(0));
            const bool opened = OpenCount(args);
            if (opened && DbRecordset.RecordCount() > 0) {
                const Recordset counts = DbRecordset;
                if (!m_params.totalColumn.isEmpty())
                    m_total = counts.Text(m_params.totalColumn).trimmed().toLongLong();
                for (size_t i = 0; i < lblCnt.size(); ++i)
                    lblCnt[i]->setText(NumberText(counts.Text(m_counterColumns[i]).trimmed()));
            }
            // A failed count is tried again by the next page move.
            m_counted = opened || m_params.countProcedure.isEmpty();
            m_countedArgs = args;
        }
        const qint64 total = m_total;
        // The counters are shown only when the user may read sums.
        const bool sums = CanReadSum(code);
        for (QLabel *count : lblCnt)
            count->setVisible(sums);

        const int pageSize = PageSize();
        const ListPage page = PlanListPage(total, pageSize, pageIndex);
        m_pageItems->setPages(page.pageCount);
        BusyFlag = -1;
        cbPage->setCurrentIndex(page.index);
        cmdMovePage[PageMove::Previous]->setEnabled(page.previousEnabled());
        cmdMovePage[PageMove::Next]->setEnabled(page.nextEnabled());

        const bool keysKnown = m_keyPage >= 0 && m_keyPageSize == pageSize && m_keyArgs == args;
        // No seek columns, or all rows, read by row numbers.
        m_seek = (m_params.seekColumns.isEmpty() || pageSize <= 0)
                     ? PageSeek::Offset
                     : PlanPageSeek(m_keyPage, page.index, page.pageCount, keysKnown);
        // A Last read ends at the total, so the key is the exact number of rows after the page.
        // With 1000 rows at 30 a page, the last page (index 33) asks 991..1020, clipped to 1000,
        // giving 0 rows after. Index 20 ends at 630 and gives 370.
        qint64 lastRow = m_seek == PageSeek::Last ? std::min(page.lastRow, total) : page.lastRow;
        m_seekKey = m_seek == PageSeek::After    ? m_lastKey
                    : m_seek == PageSeek::Before ? m_firstKey
                    : m_seek == PageSeek::Last   ? QVariantList{total - lastRow}
                                                 : QVariantList();
        // "전체" of many rows: the first chunk now, the rest as the user scrolls.
        const int chunk = m_params.streamChunk;
        // Streams only for "전체" with a chunk and more rows than it holds. With chunk 500 and total
        // 2000, rows 1..500 are read now and the source starts at 501.
        const bool stream = m_params.pageBar && pageSize == 0 && chunk > 0 && total > chunk;
        if (stream)
            lastRow = chunk;

        const bool opened = OpenPage(args, page.firstRow, lastRow);
        // Reset at once, so later reads such as the row source's start from Offset.
        m_seek = PageSeek::Offset;
        m_seekKey.clear();
        if (opened) {
            rememberKeys(DbRecordset, args, pageSize, page.index);
            FillSpread(DbRecordset);
            // A source is attached only when the whole chunk arrived.
            if (stream && DbRecordset.RecordCount() == chunk)
                fpSpread->SetRowSource(std::make_unique<ListRowSource>(this, args, m_lastKey, qint64(chunk) + 1, total,
                                                                       fpSpread->MaxCols()),
                                       chunk);
            m_shownPage = page.index;
        } else if (m_shownPage >= 0 && m_shownPage < page.pageCount) {
            // The grid still shows the page before: so must the page bar.
            BusyFlag = -1;
            cbPage->setCurrentIndex(m_shownPage);
            cmdMovePage[PageMove::Previous]->setEnabled(m_shownPage > 0);
            cmdMovePage[PageMove::Next]->setEnabled(m_shownPage < page.pageCount - 1);
        }
        // While the grid can stream more rows the total is counted, otherwise the rows in the
        // grid.
        SBarPanel1->setText(ListCountText(fpSpread->HasMoreRows() ? total : fpSpread->MaxRows()));

        showLoading(false);
        SetMousePointer(MousePointer::Default);
        BusyFlag = 0;
    } catch (const DbException &e) {
        // The seek mode is reset on failure too, so the next read does not inherit it.
        m_seek = PageSeek::Offset;
        showLoading(false);
        DbShowError(e.error());
    }
}

bool ListScreen::refusedRead()
{
    // Returns false when the user may read the list. Otherwise the list window closes and the
    // result is true.
    if (CanRead(m_params.screenCode))
        return false;
    DbShowError(); // nothing pending: it only ends the busy state
    UnloadWindow();
    return true;
}

void ListScreen::SetActiveRow(int row)
{
    try {
        // Rows outside 1..MaxRows leave the active row unchanged.
        if (row >= 1 && row <= fpSpread->MaxRows())
            fpSpread->SetActiveRow(row);
    } catch (const DbException &) {
        // A row the page does not have leaves the cursor where it is.
    }
}

QString ListScreen::ActiveKey() const
{
    const int row = fpSpread->ActiveRow();
    // Empty when no row is active or keyCol lies outside the grid's columns.
    if (row < 1 || m_params.keyCol < 1 || m_params.keyCol > fpSpread->MaxCols())
        return {};
    // The trimmed text of the key column in the active row.
    return fpSpread->Text(m_params.keyCol, row).trimmed();
}

// ---------------------------------------------------------------- buttons

void ListScreen::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    ensureLoaded();
    if (index < 0 || index >= ListButton::Count || !BtnFunc[size_t(index)])
        return;
    const QString &code = m_params.screenCode;
    // New needs the insert right, and Excel and Print the print right. Edit and delete check their
    // own rights. Indexes past the standard buttons go to OtherButton_Click.
    switch (index) {
    case ListButton::New:
        if (CanInsert(code))
            OpenNewDialog();
        break;
    case ListButton::Edit: EditSelected(); break;
    case ListButton::Delete: DeleteSelected(); break;
    case ListButton::Excel:
        if (CanPrint(code))
            ExportSpreadToExcel(fpSpread, this, windowTitle(), 0, QString());
        break;
    case ListButton::Print:
        if (!CanPrint(code))
            break;
        // Orientation 0 uses the plain preview. Any other value goes to the print window along
        // with the orientation.
        if (m_params.printOrientation == 0) {
            ShowSpreadPrintPreview(fpSpread);
        } else if (auto *preview =
                       qobject_cast<frmSpreadPrint *>(WindowRegistry::instance().load(kSpreadPrintName))) {
            preview->SetPreviewPrint(fpSpread, m_params.printOrientation);
            preview->exec();
        }
        break;
    case ListButton::Close: UnloadWindow(); break;
    default: OtherButton_Click(index); break;
    }
}

void ListScreen::EditSelected()
{
    // The update right is checked here only when updateRightBeforeEdit is set.
    if (m_params.updateRightBeforeEdit && !CanUpdate(m_params.screenCode))
        return;
    if (fpSpread->MaxRows() < 1)
        return;
    const QString key = ActiveKey();
    if (key.isEmpty()) {
        MsgBox(kEditNoSelectionText, MsgIcon::Exclamation, MsgButtons::OK, m_params.editTitle);
        return;
    }
    // Remembered so that the refresh after the edit returns to this row (rowAfterSearch).
    EditRow = fpSpread->ActiveRow();
    OpenEditDialog(key);
    // Busy is cleared after the dialog, whatever state the dialog left it in.
    BusyFlag = 0;
}

void ListScreen::DeleteSelected()
{
    const ListDeleteTexts &t = m_params.deleteTexts;
    if (!CanDelete(m_params.screenCode))
        return;
    if (fpSpread->MaxRows() < 1)
        return;
    const QString key = ActiveKey();
    if (key.isEmpty()) {
        MsgBox(t.noSelectionText, MsgIcon::Critical, MsgButtons::OK, t.title);
        return;
    }
    QString name;
    // The question names the record by nameCol's text. A nameCol outside the grid leaves the name
    // empty.
    if (t.nameCol >= 1 && t.nameCol <= fpSpread->MaxCols())
        name = fpSpread->Text(t.nameCol, fpSpread->ActiveRow()).trimmed();
    if (MsgBox(kDeleteQuestionStart + name + t.questionEnding, MsgIcon::Question, MsgButtons::YesNo, t.title)
        != MsgAnswer::Yes) {
        // With refreshAfterAnyAnswer, a No also refreshes the list.
        if (t.refreshAfterAnyAnswer)
            BtnSerch_Click();
        return;
    }
    if (!DbOpen())
        DbOpen();
    bool deleted = false;
    try {
        // An error is shown and counts as not deleted. The connection is closed either way.
        deleted = DeleteRecord(key);
    } catch (const DbException &e) {
        DbShowError(e.error());
    }
    DbClose();
    if (deleted)
        MsgBox(t.doneText, MsgIcon::Information, MsgButtons::OK, t.doneTitle);
    // The list is refreshed after a delete, or after any answer when refreshAfterAnyAnswer is set.
    if (deleted || t.refreshAfterAnyAnswer)
        BtnSerch_Click();
}

bool ListScreen::DeleteRecord(const QString &key)
{
    if (m_params.deleteProcedure.isEmpty())
        return false;
    // The key is the procedure's only argument. False when the list has no delete procedure.
    return DbOpenProc(m_params.deleteProcedure, {key});
}

void ListScreen::TabControl_Click()
{
    BtnSerch_Click();
}

void ListScreen::BtnSerchSub_Click()
{
    if (m_params.searchPanel.isEmpty())
        return;
    auto &registry = WindowRegistry::instance();
    // Returns with nothing done when the panel cannot be loaded.
    QWidget *panel = registry.load(m_params.searchPanel);
    if (!panel)
        return;
    // The panel's search button refreshes the list named here.
    panel->setProperty("Tag", objectName());
    registry.showOrRaise(m_params.searchPanel);
}
