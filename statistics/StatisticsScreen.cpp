/*
 * Builds the frame that every statistics window shares and drives its search. Construction only
 * lays out the widgets. ensureLoaded runs once, on first show, activation or search: it calls the
 * window's LoadKind, then LayoutGrid, then installs the key filter. Each search lays the grid
 * again, opens the connection, runs the window's RunQuery and closes the connection. RunQuery uses
 * BeginQuery, StepQuery and EndQuery to show progress and to set BusyFlag, which blocks the
 * buttons and keys meanwhile. The period bar's "Tag" property ("yyyy-MM") and PeriodMonth are the
 * state shared by the bar buttons, the calendar and the windows' queries.
 */
#include "StatisticsScreen.h"

#include "Calendar.h"
#include "CalendarPanel.h"
#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Input.h"
#include "MdiActivation.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SearchPanel.h"
#include "SpreadGrid.h"
#include "frmSpreadPrint.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Background of the grid's last row, the sum row, as PaintSumRow sets it.
const QColor kSumRowColour(204, 255, 204);

// Re-formats a grid number for a count label. Commas are stripped, the rest is parsed as a whole
// number and grouped again in English style, so "12345" and "12,345" both give "12,345". An empty
// or non-numeric text gives an empty string.
QString groupedNumber(const QString &text)
{
    QString t = text;
    t.remove(u',');
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    return ok ? QLocale(QLocale::English).toString(n) : QString();
}
} // namespace

// Only the widgets are built here. Loading the kind and the grid waits for ensureLoaded, so BTYPE
// can still set the kind before LoadKind reads it.
StatisticsScreen::StatisticsScreen(QWidget *parent)
    : QWidget(parent)
{
    buildLayout();
}

void StatisticsScreen::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    Panel1 = new QLabel(this);
    QFont title = Panel1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() + 2);
    Panel1->setFont(title);
    root->addWidget(Panel1);

    auto *buttons = new QHBoxLayout;
    // Each button goes into BtnFunc at its Func index (3 to 5), so slots 0 to 2 stay null. A click
    // does nothing while BusyFlag is set.
    const std::pair<int, const char *> captions[] = {
        {Func::Excel, "엑셀(F6)"}, {Func::Print, "인쇄(F7)"}, {Func::Close, "닫기(E)"}};
    for (const auto &[i, caption] : captions) {
        BtnFunc[size_t(i)] = new QPushButton(QString::fromUtf8(caption), this);
        buttons->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i = i] {
            if (!BusyFlag)
                BtnFunc_Click(i);
        });
    }
    buttons->addStretch(1);
    root->addLayout(buttons);

    PLHelpBar = new QWidget(this);
    m_sumLayout = new QHBoxLayout(PLHelpBar);
    m_sumLayout->setContentsMargins(0, 0, 0, 0);
    m_sumLayout->addStretch(1);
    root->addWidget(PLHelpBar);

    auto *search = new QHBoxLayout;
    // The buttons are built in index order (PrevMonth, NextMonth, PrevYear, NextYear) but laid out
    // as year, month, bar, month, year.
    const char *arrows[] = {"◀", "▶", "◀◀", "▶▶"};
    for (int i = 0; i < 4; ++i) {
        BtnMoveMonth[size_t(i)] = new QToolButton(this);
        BtnMoveMonth[size_t(i)]->setText(QString::fromUtf8(arrows[i]));
        connect(BtnMoveMonth[size_t(i)], &QToolButton::clicked, this, [this, i] { BtnMoveMonth_Click(i); });
    }
    PlMonth = new QLabel(this);
    PlMonth->setAlignment(Qt::AlignCenter);
    PlMonth->setMinimumWidth(160);
    PlMonth->setFrameShape(QFrame::StyledPanel);
    search->addWidget(BtnMoveMonth[Step::PrevYear]);
    search->addWidget(BtnMoveMonth[Step::PrevMonth]);
    search->addWidget(PlMonth);
    search->addWidget(BtnMoveMonth[Step::NextMonth]);
    search->addWidget(BtnMoveMonth[Step::NextYear]);

    Picture1 = new QFrame(this);
    auto *range = new QHBoxLayout(Picture1);
    range->setContentsMargins(0, 0, 0, 0);
    // Two boxes, From then To, each followed by its calendar button. The "~" separator goes only
    // after From.
    for (int i = 0; i < 2; ++i) {
        txtMonth[size_t(i)] = new QLineEdit(Picture1);
        txtMonth[size_t(i)]->setMaxLength(10);
        txtMonth[size_t(i)]->setAlignment(Qt::AlignCenter);
        BtnDt[size_t(i)] = new QToolButton(Picture1);
        BtnDt[size_t(i)]->setText(QStringLiteral("▦"));
        connect(BtnDt[size_t(i)], &QToolButton::clicked, this, [this, i] { BtnDt_Click(i); });
        range->addWidget(txtMonth[size_t(i)]);
        range->addWidget(BtnDt[size_t(i)]);
        if (i == Period::From)
            range->addWidget(new QLabel(QStringLiteral("~"), Picture1));
    }
    search->addWidget(Picture1);
    BtnSerch = new QPushButton(QStringLiteral("검색(F5)"), this);
    BtnSerchSub = new QPushButton(QStringLiteral("조건검색"), this);
    // The search button needs no BusyFlag test here, because BtnSerch_Click makes that test
    // itself.
    connect(BtnSerch, &QPushButton::clicked, this, [this] { BtnSerch_Click(); });
    connect(BtnSerchSub, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            BtnSerchSub_Click();
    });
    search->addWidget(BtnSerch);
    search->addWidget(BtnSerchSub);
    search->addStretch(1);
    root->addLayout(search);

    // This is a placeholder tab until LoadKind calls SetTabs. Changing tabs searches again only
    // once the window is loaded, and SetTabs blocks this signal while it rebuilds the tabs.
    TabControl = new QTabBar(this);
    TabControl->addTab(QStringLiteral("       전 체       "));
    connect(TabControl, &QTabBar::currentChanged, this, [this] {
        if (m_loaded)
            BtnSerch_Click();
    });
    root->addWidget(TabControl);
    fpSpread = new SpreadGrid(this);
    root->addWidget(fpSpread, 1);

    // The loading box sits outside the layout: BeginQuery centres it, shows it and raises it over
    // the grid.
    DataLoading = new QFrame(this);
    DataLoading->setFrameShape(QFrame::Box);
    auto *loading = new QVBoxLayout(DataLoading);
    loading->addWidget(new QLabel(QStringLiteral("자료를 읽고 있습니다..."), DataLoading));
    PB = new QProgressBar(DataLoading);
    loading->addWidget(PB);
    DataLoading->hide();

    // The calendar panel reports the chosen date through picked. MonthView_DateClick then reads
    // the panel's Tag to learn which box it was opened for.
    PlMonthView = new CalendarPanel(QStringLiteral("닫기"), this);
    MonthView = PlMonthView->MonthView;
    btnMonthView = PlMonthView->btnMonthView;
    connect(PlMonthView, &CalendarPanel::picked, this, &StatisticsScreen::MonthView_DateClick);
}

// The kind is the trimmed text read as a number; text that is not a number gives 0.
void StatisticsScreen::BTYPE(const QString &aType)
{
    m_kind = aType.trimmed().toInt();
}

// Runs once. LoadKind sets the period, tabs, title and ScreenCode, so the title is copied to
// Panel1 after it and LayoutGrid runs with them in place. A database error while laying the grid
// is shown but does not stop the load. The key filter goes only on the widgets that exist at this
// point.
void StatisticsScreen::ensureLoaded()
{
    if (m_loaded)
        return;
    SetBusyCursor(-1, this);
    LoadKind();
    Panel1->setText(windowTitle());
    fpSpread->SetRedraw(false);
    try {
        LayoutGrid();
    } catch (const DbException &e) {
        fpSpread->SetRedraw(true);
        DbShowError(e.error());
    }
    fpSpread->SetRedraw(true);
    const auto children = findChildren<QWidget *>();
    installEventFilter(this);
    for (QWidget *w : children)
        w->installEventFilter(this);
    SetBusyCursor(0, this);
    m_loaded = true;
}

// Loading before the base show lets the first paint already show the laid grid.
void StatisticsScreen::showEvent(QShowEvent *event)
{
    ensureLoaded();
    QWidget::showEvent(event);
}

// Every event is handed to FollowActivation along with Form_Activate, then goes on to QWidget as
// usual.
bool StatisticsScreen::event(QEvent *event)
{
    FollowActivation(this, event, &StatisticsScreen::Form_Activate);
    return QWidget::event(event);
}

// Acts on the first activation only, and not while a query runs; later activations do nothing.
void StatisticsScreen::Form_Activate()
{
    if (m_activatedOnce || BusyFlag)
        return;
    ensureLoaded();
    m_activatedOnce = true;
    // A screen the user may not read is never left on screen.
    if (TestsReadRight() && !CanRead(ScreenCode)) {
        // A window hosted in an MDI sub-window closes its frame; otherwise it closes itself.
        QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        frame->close();
        return;
    }
    if (SearchOnFirstActivation())
        BtnSerch_Click();
}

// If the search panel named by PanelName is loaded, it is unloaded when this window closes.
void StatisticsScreen::closeEvent(QCloseEvent *event)
{
    if (!PanelName().isEmpty() && IsFormLoaded(PanelName()))
        WindowRegistry::instance().unload(PanelName());
    QWidget::closeEvent(event);
}

// Returns true when the window takes its period from the typed boxes and ParseTypedPeriod rejects
// them; it warns and focuses the From box first. Windows that do not use typed boxes are never
// refused here.
bool StatisticsScreen::periodRefused()
{
    if (!UsesTypedPeriod())
        return false;
    if (ParseTypedPeriod(txtMonth[Period::From]->text(), txtMonth[Period::To]->text(), TypedPeriodInYears()))
        return false;
    MsgBox(kBadPeriodText, MsgIcon::Exclamation, MsgButtons::OK, windowTitle());
    txtMonth[Period::From]->setFocus();
    return true;
}

// The load and read-right tests come first, then the period check, so a refused period leaves the
// last grid untouched. After a LayoutGrid error, redraw is switched off again and the query still
// runs. The connection gets a second open attempt; if it is still closed, nothing is queried. A
// RunQuery error hides the loading box. EndQuery then clears BusyFlag only if BeginQuery ran.
void StatisticsScreen::BtnSerch_Click()
{
    if (BusyFlag)
        return;
    ensureLoaded();
    if (TestsReadRight() && !CanRead(ScreenCode))
        return;
    // A period that is no date or year runs no query.
    if (periodRefused())
        return;
    // The grid is laid out and filled with its drawing off: one paint, and
    // no width fit per cell written.
    fpSpread->SetRedraw(false);
    try {
        LayoutGrid();
    } catch (const DbException &e) {
        fpSpread->SetRedraw(true);
        DbShowError(e.error());
        fpSpread->SetRedraw(false);
    }
    if (!DbOpen())
        DbOpen();
    if (!DbIsOpen()) {
        fpSpread->SetRedraw(true);
        return;
    }
    try {
        RunQuery();
    } catch (const DbException &e) {
        DataLoading->hide();
        fpSpread->SetRedraw(true);
        DbShowError(e.error());
    }
    fpSpread->SetRedraw(true);
    EndQuery();
    DbClose();
}

// The bar text shows year and month for a window that steps by month, otherwise the year alone.
// Tag always keeps "yyyy-MM", so switching modes keeps the month.
void StatisticsScreen::SetPeriodBar(const QDate &date)
{
    PlMonth->setText(date.toString(StepsByMonth() ? QStringLiteral("yyyy년 MM월") : QStringLiteral("yyyy년")));
    PlMonth->setProperty("Tag", date.toString(QStringLiteral("yyyy-MM")));
    PeriodMonth = PlMonth->property("Tag").toString();
}

// Steps from the first day of the bar's month. The two year buttons always step a year. The two
// month buttons step a month only when StepsByMonth is true; otherwise they also step a year. The
// new period is searched at once.
void StatisticsScreen::BtnMoveMonth_Click(int index)
{
    if (BusyFlag || index < Step::PrevMonth || index > Step::NextYear)
        return;
    const QDate at = QDate::fromString(PlMonth->property("Tag").toString() + QStringLiteral("-01"),
                                       QStringLiteral("yyyy-MM-dd"));
    if (!at.isValid())
        return; // a bar without a period has nothing to step from
    SetBusyCursor(-1, this);
    const int sign = index == Step::PrevMonth || index == Step::PrevYear ? -1 : 1;
    const QDate next = (index == Step::PrevMonth || index == Step::NextMonth) && StepsByMonth() ? at.addMonths(sign) : at.addYears(sign);
    SetPeriodBar(next);
    SetBusyCursor(0, this);
    BtnSerch_Click();
}

// The calendar opens on the box's date when its text parses as yyyy-MM-dd; otherwise Prepare gets
// an invalid date. If Prepare returns false, nothing is shown.
void StatisticsScreen::BtnDt_Click(int index)
{
    if (BusyFlag)
        return;
    const QDate typed = QDate::fromString(txtMonth[size_t(index)]->text().trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!PlMonthView->Prepare(index, typed))
        return;
    // Under its button, its right edge on the button's.
    PlMonthView->adjustSize();
    // This is the button's bottom-left corner in this widget's coordinates. Subtracting the
    // panel's width and adding the button's width puts the panel's right edge on the button's
    // right edge.
    const QPoint below = BtnDt[size_t(index)]->mapTo(this, QPoint(0, BtnDt[size_t(index)]->height()));
    PlMonthView->ShowAt({below.x() - PlMonthView->width() + BtnDt[size_t(index)]->width(), below.y()});
}

// Writes a year ("yyyy") or an ISO date into the box the calendar was opened for; any tag other
// than To counts as From. Choosing the To date starts the search, while choosing From moves the
// focus on to To.
void StatisticsScreen::MonthView_DateClick(const QDate &date)
{
    const int box = PlMonthView->Tag();
    const QString text = CalendarWritesYear() ? date.toString(QStringLiteral("yyyy")) : date.toString(Qt::ISODate);
    txtMonth[box == Period::To ? Period::To : Period::From]->setText(text);
    if (box == Period::To)
        BtnSerch_Click();
    else
        txtMonth[Period::To]->setFocus();
}

// The search panel is loaded through the registry, tagged with this window's objectName, then
// shown or raised. If it cannot be loaded, nothing happens.
void StatisticsScreen::BtnSerchSub_Click()
{
    WindowRegistry &registry = WindowRegistry::instance();
    QWidget *panel = registry.load(PanelName());
    if (!panel)
        return;
    panel->setProperty("Tag", objectName());
    registry.showOrRaise(PanelName());
}

bool StatisticsScreen::PanelLoaded() const
{
    return IsFormLoaded(PanelName());
}

// Empty when the panel is not loaded or is not a SearchPanel; otherwise the box's tag, trimmed.
QString StatisticsScreen::PanelTag(int box) const
{
    auto *panel = dynamic_cast<SearchPanel *>(WindowRegistry::instance().find(PanelName()));
    return panel ? panel->BoxTag(box).trimmed() : QString();
}

// The panel's group, office and branch tags are read only while it is loaded. ChannelArgs receives
// them together with the user's own list scope and returns the three channel arguments.
QVariantList StatisticsScreen::ChannelArguments() const
{
    QStringList panel;
    if (PanelLoaded())
        panel = {PanelTag(SearchPanel::Box::Group), PanelTag(SearchPanel::Box::Office), PanelTag(SearchPanel::Box::Branch)};
    const ListScope own = CurrentListScope();
    return ChannelArgs({own.head, own.agent1, own.agent2}, panel);
}

// Excel and Print need the print right for ScreenCode; without it the click does nothing. Close
// closes the MDI frame if there is one, otherwise the window itself.
void StatisticsScreen::BtnFunc_Click(int index)
{
    switch (index) {
    case Func::Excel:
        if (CanPrint(ScreenCode))
            // A grid with two heading rows exports both.
            ExportSpreadToExcel(fpSpread, this, windowTitle(), fpSpread->ColHeaderRows() > 1 ? 1 : 0, QString());
        break;
    case Func::Print:
        if (CanPrint(ScreenCode))
            ShowSpreadPrintPreview(fpSpread);
        break;
    case Func::Close: {
        QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        frame->close();
        break;
    }
    default: break;
    }
}

// Shared by keyPressEvent and eventFilter; a true result means the key is consumed. During a
// query, F5, F6, F7 and Escape are swallowed without acting, so no child receives them either.
// Escape first hides an open calendar and closes the window only when no calendar is open.
bool StatisticsScreen::handleKey(int key)
{
    if (BusyFlag)
        return key == Qt::Key_F5 || key == Qt::Key_F6 || key == Qt::Key_F7 || key == Qt::Key_Escape;
    switch (key) {
    case Qt::Key_F5: BtnSerch_Click(); return true;
    case Qt::Key_F6: BtnFunc_Click(Func::Excel); return true;
    case Qt::Key_F7: BtnFunc_Click(Func::Print); return true;
    case Qt::Key_Escape:
        if (PlMonthView->isVisible()) {
            PlMonthView->hide();
            return true;
        }
        BtnFunc_Click(Func::Close);
        return true;
    default: return false;
    }
}

void StatisticsScreen::keyPressEvent(QKeyEvent *event)
{
    if (!handleKey(event->key()))
        QWidget::keyPressEvent(event);
}

// Key presses in any filtered widget of this window go through handleKey. The window test keeps
// out keys from other top-level windows.
bool StatisticsScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        if (w && w->window() == window() && handleKey(static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The caption is split at each run of two or more blanks, and a count label starting at "0" goes
// between the parts. For example, " 전체현황 :               건" gives the text, one count, then "건".
// Counts are appended to lblCnt in call order, so the first panel's count is lblCnt[0]. The panel
// is inserted before the bar's trailing stretch.
void StatisticsScreen::AddSumPanel(const QString &caption, const QColor &colour)
{
    auto *panel = new QFrame(PLHelpBar);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *line = new QHBoxLayout(panel);
    line->setContentsMargins(6, 2, 6, 2);
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    const QStringList parts = caption.split(blanks);
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            auto *count = new QLabel(QStringLiteral("0"), panel);
            count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            count->setMinimumWidth(70);
            QPalette p = count->palette();
            p.setColor(QPalette::WindowText, colour);
            count->setPalette(p);
            line->addWidget(count);
            lblCnt.push_back(count);
        }
        if (!parts[i].isEmpty())
            line->addWidget(new QLabel(parts[i], panel));
    }
    m_sumLayout->insertWidget(m_sumLayout->count() - 1, panel);
}

// Empty for an index outside lblCnt.
QString StatisticsScreen::countLabel(int i) const
{
    return i >= 0 && size_t(i) < lblCnt.size() ? lblCnt[size_t(i)]->text() : QString();
}

// False when no panel was added or the first count is hidden. ShowCountLabels shows or hides all
// the counts together.
bool StatisticsScreen::countLabelsShown() const
{
    return !lblCnt.empty() && !lblCnt.front()->isHidden();
}

// Tab i keeps i as its data. The signal blocker stops the removals and additions from starting a
// search through currentChanged.
void StatisticsScreen::SetTabs(const QStringList &captions)
{
    const QSignalBlocker block(TabControl);
    while (TabControl->count() > 0)
        TabControl->removeTab(0);
    for (int i = 0; i < captions.size(); ++i) {
        TabControl->addTab(captions[i]);
        TabControl->setTabData(i, i);
    }
    TabControl->setCurrentIndex(0);
}

// Sets BusyFlag so the buttons and keys are blocked, then centres and shows the loading box. The
// bar's maximum is at least 1, so StepQuery never divides by zero, even with zero records.
// DoEvents lets the box paint before the work starts.
void StatisticsScreen::BeginQuery(int records)
{
    m_querying = true;
    BusyFlag = -1;
    SetMousePointer(MousePointer::Hourglass);
    DataLoading->adjustSize();
    DataLoading->move((width() - DataLoading->width()) / 2, (height() - DataLoading->height()) / 2);
    DataLoading->show();
    DataLoading->raise();
    PB->setMaximum(qMax(1, records));
    PB->setValue(0);
    m_steps = 0;
    DoEvents();
}

void StatisticsScreen::StepQuery()
{
    // The bar moves by thousandths: a step per record of a hundred thousand
    // would each lay out and paint the bar again.
    const qint64 max = PB->maximum();
    ++m_steps;
    // With a maximum of 200000, the thousandth changes every 200 steps, so the bar is set about
    // 1000 times. With a maximum under 1000, every step changes it. The last step always fills the
    // bar.
    if (m_steps * 1000 / max != qint64(PB->value()) * 1000 / max || m_steps >= max)
        PB->setValue(int(std::min<qint64>(m_steps, max)));
}

// Does nothing unless BeginQuery ran, so a search that ended before BeginQuery leaves BusyFlag as
// it was.
void StatisticsScreen::EndQuery()
{
    if (!m_querying)
        return;
    m_querying = false;
    DataLoading->hide();
    SetMousePointer(MousePointer::Default);
    BusyFlag = 0;
}

// MaxRows is one more than the number of period rows. With 31 rows, rows 1 to 31 hold the periods
// and row 32 is the sum row, painted here. A row without a valid colour keeps the grid's colour,
// and keys are written only when keyCol is positive.
int StatisticsScreen::LayPeriodRows(const std::vector<PeriodRow> &rows, int keyCol)
{
    fpSpread->SetMaxRows(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        fpSpread->SetText(Col::Period, row, rows[i].label);
        if (rows[i].fore.isValid())
            fpSpread->SetCellColor(Col::Period, row, QColor(), rows[i].fore);
        if (keyCol > 0)
            fpSpread->SetText(keyCol, row, rows[i].key);
    }
    PaintSumRow();
    return int(rows.size());
}

// Labels and colours the last row, whatever it holds; a grid with no rows is left as it is.
void StatisticsScreen::PaintSumRow()
{
    const int last = fpSpread->MaxRows();
    if (last < 1)
        return;
    fpSpread->SetText(Col::Period, last, kSumRowLabel);
    fpSpread->SetRowBackColor(last, kSumRowColour);
}

// A field missing from the records gets index -1, and its column is written empty. Rows that share
// a key all get the record's values. A record whose key matches no row still advances the progress
// bar.
void StatisticsScreen::FillByKey(const Recordset &rows, const QString &keyField, int keyCol,
                                 const QStringList &fields, int firstCol)
{
    const int key = rows.FieldIndex(keyField);
    std::vector<int> columns;
    for (const QString &f : fields)
        columns.push_back(rows.FieldIndex(f));
    // One pass over the laid keys, then each record finds its row at once.
    QHash<QString, QList<int>> rowsByKey;
    for (int r = 1; r <= fpSpread->MaxRows(); ++r)
        rowsByKey[fpSpread->Text(keyCol, r).trimmed()] << r;
    for (const QVariantList &record : rows.Rows()) {
        const QString k = key >= 0 ? record[key].toString().trimmed() : QString();
        for (int r : rowsByKey.value(k))
            for (size_t i = 0; i < columns.size(); ++i)
                fpSpread->SetText(firstCol + int(i), r,
                                  columns[i] >= 0 ? record[columns[i]].toString().trimmed() : QString());
        StepQuery();
    }
}

// sums has one slot for each column number from 1 to MaxCols, so the column that ForEachText
// passes can index it directly. The last row is left out, so an old sum row is not counted.
void StatisticsScreen::WriteSumRow(const QList<int> &cols)
{
    const int last = fpSpread->MaxRows();
    if (last < 1)
        return;
    // Row by row over the cells with a text: a tab may have a column for each
    // of tens of thousands of car models, nearly all of its cells empty.
    std::vector<qint64> sums(size_t(fpSpread->MaxCols()) + 1);
    for (int r = 1; r < last; ++r)
        fpSpread->ForEachText(r, [&](int c, const QString &text) { sums[size_t(c)] += TextNumber(text); });
    WriteSumRow(cols, sums);
}

// Columns outside 1 to sums.size()-1 get 0. Only the sum row's cells in cols are written; the
// others keep what they had.
void StatisticsScreen::WriteSumRow(const QList<int> &cols, const std::vector<qint64> &sums)
{
    const int last = fpSpread->MaxRows();
    if (last < 1)
        return;
    for (int c : cols)
        fpSpread->SetText(c, last, QString::number(c >= 1 && c < int(sums.size()) ? sums[size_t(c)] : 0));
}

// Count i shows the sum row's value in column cols[i], grouped. Counts beyond the end of cols, or
// on a grid with no rows, are emptied, so an empty list clears them all. Visibility follows
// CanReadSum for ScreenCode on every call.
void StatisticsScreen::ShowCountLabels(const QList<int> &cols)
{
    const int last = fpSpread->MaxRows();
    for (size_t i = 0; i < lblCnt.size(); ++i)
        lblCnt[i]->setText(int(i) < cols.size() && last > 0 ? groupedNumber(fpSpread->Text(cols[int(i)], last))
                                                            : QString());
    const bool shown = CanReadSum(ScreenCode);
    for (QLabel *l : lblCnt)
        l->setVisible(shown);
}
