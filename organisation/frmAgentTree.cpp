/*
 * Shows one sales group's channels as a tree laid out in a grid, with one tab per group. Nothing
 * is loaded until the first show, and only if the user has the read right. Sp_ShowAgentHeadTabs
 * builds the tabs, keeping m_ids index for index with them, and fills the counters. MainTab_Click
 * then loads the chosen group, puts each channel's name in the column for its level, and spans
 * each 지사 or 지점 name over the rows beneath it. BusyFlag is raised while the tabs are rebuilt, so
 * the tab change events load nothing until the first tab is loaded explicitly.
 */
#include "frmAgentTree.h"

#include "AppState.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Format.h"
#include "Input.h"
#include "ListScreen.h"
#include "OrganisationWindows.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "frmSpreadPrint.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kAgentTreeCaption = QStringLiteral("채널구성도");
constexpr long kOfficeMark = 0x03A10A; // RGB(10, 161, 3)
constexpr long kBranchMark = 0xFF0000; // RGB(0, 0, 255)
constexpr long kAgencyMark = 0x1F1E2A; // RGB(42, 30, 31)
constexpr long kOfficeRow = 0xFAF0F5;  // a 지사 opens its branch of the tree

// Returns the panel and hands back its count label through the reference. The caption label is
// created first, so findChild in Sp_ShowAgentHeadTabs finds the caption and not the count.
QFrame *counterPanel(const QString &caption, const QString &unit, QLabel *&count)
{
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto *l = new QHBoxLayout(frame);
    l->setContentsMargins(4, 1, 6, 1);
    l->addWidget(new QLabel(caption));
    count = new QLabel(QStringLiteral("0"));
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setMinimumWidth(60);
    QFont f = count->font();
    f.setBold(true);
    count->setFont(f);
    l->addWidget(count);
    l->addWidget(new QLabel(unit));
    return frame;
}
} // namespace

frmAgentTree::frmAgentTree(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(kAgentTreeName);
    setWindowTitle(kAgentTreeCaption);
    buildLayout();
    SetSpreadTitle();
    resize(900, 600);
}

void frmAgentTree::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Panel1 = MakeListTitle(kAgentTreeCaption);
    Panel1->setMinimumHeight(30);
    root->addWidget(Panel1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 4);
    // Buttons keep the indexes 3 to 5 that BtnFunc_Click and keyPressEvent use. A stretch placed
    // before 5 pushes 닫기 to the right.
    const std::pair<int, const char *> captions[] = {{3, "엑셀(F6)"}, {4, "인쇄(F7)"}, {5, "닫기(E)"}};
    for (const auto &[i, caption] : captions) {
        BtnFunc[size_t(i)] = MakeListButton(QString::fromUtf8(caption));
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i = i] { BtnFunc_Click(i); });
        if (i == 5)
            buttons->addStretch(1);
        buttons->addWidget(BtnFunc[size_t(i)]);
    }
    root->addLayout(buttons);

    auto *sums = new QHBoxLayout;
    sums->setContentsMargins(6, 0, 6, 0);
    PanelSumLabel[0] = counterPanel(QStringLiteral(" 영업그룹 :"), QStringLiteral("건"), lblCnt[0]);
    PanelSumLabel[0]->setAccessibleName(QStringLiteral(" 영업그룹 :               건"));
    for (QFrame *p : {PanelSumLabel[0]})
        sums->addWidget(p);
    // Panels 1 to 3 start without a caption; Sp_ShowAgentHeadTabs writes the level names into
    // them.
    for (int i = 1; i <= 3; ++i) {
        PanelSumLabel[size_t(i)] = counterPanel(QString(), QStringLiteral("점"), lblCnt[size_t(i)]);
        sums->addWidget(PanelSumLabel[size_t(i)]);
    }
    sums->addStretch(1);
    root->addLayout(sums);

    MainTab = new QTabBar;
    MainTab->setExpanding(false);
    // currentChanged also fires while tabs are added and removed. MainTab_Click ignores those
    // events through BusyFlag.
    connect(MainTab, &QTabBar::currentChanged, this, &frmAgentTree::MainTab_Click);
    root->addWidget(MainTab);
    Panel5 = new QLabel;
    Panel5->setTextFormat(Qt::PlainText); // names a sales group
    Panel5->setIndent(6);
    Panel5->setMinimumHeight(22);
    root->addWidget(Panel5);
    fpSpread = new SpreadGrid;
    root->addWidget(fpSpread, 1);
}

void frmAgentTree::SetSpreadTitle()
{
    InitSpreadStyle(fpSpread);
    fpSpread->SetMaxCols(Col::Manager);
    fpSpread->SetRowHeight(0, 15);
    fpSpread->SetRowHeight(-1, 14);
    struct Column {
        const char *title;
        double width;
        bool centred;
    };
    const Column columns[] = {{"", 10, false},       {"지사", 14, false},     {"지점", 15, false},
                              {"대리점", 15, false},  {"채널레벨", 8, true},   {"운영상태", 8, true},
                              {"대표자명", 10, true}, {"전화번호", 12, false}, {"영업개시일", 10, true},
                              {"관리직원", 10, true}};
    // Table entries are taken in column order, with Col::Id reading the first entry.
    for (int c = Col::Id; c <= Col::Manager; ++c) {
        fpSpread->SetColHeader(c, QString::fromUtf8(columns[c - 1].title));
        fpSpread->SetColWidth(c, columns[c - 1].width);
        if (columns[c - 1].centred)
            SetSpreadColAlign(fpSpread, c, 2);
    }
    SetSpreadColHidden(fpSpread, Col::Id, true);
    fpSpread->SetMaxRows(0);
}

void frmAgentTree::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The group data is loaded on the first show only. Later shows keep the current tabs and grid.
    if (m_loaded)
        return;
    m_loaded = true;
    // Every group of the business is shown here: reading it needs the right.
    if (!CanRead(kAgentTreeScreen)) {
        // Closing is deferred until the show event has finished.
        QTimer::singleShot(0, this, &frmAgentTree::closeWindow);
        return;
    }
    SetBusyCursor(-1, this);
    Sp_ShowAgentHeadTabs();
    SetBusyCursor(0, this);
    // The current tab is loaded here because its change event was suppressed while the tabs were
    // being built.
    if (MainTab->count() > 0)
        MainTab_Click(MainTab->currentIndex());
}

void frmAgentTree::closeWindow()
{
    // Inside an MDI area the sub-window frame is closed, not just this widget.
    QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    frame->close();
}

void frmAgentTree::Sp_ShowAgentHeadTabs()
{
    DbOpen();
    const bool busy = BusyFlag;
    // The previous busy state is saved so it can be restored afterwards.
    BusyFlag = -1; // the tabs' change events load nothing while they are built
    if (DbOpenProc(QStringLiteral("sR_AgentHead_Tabs"))) {
        // The old tabs and ids are replaced only when the procedure opens. Otherwise they stay as
        // they were.
        m_ids.clear();
        while (MainTab->count() > 0)
            MainTab->removeTab(0);
        for (Recordset &r = DbRecordset; !r.Eof(); r.MoveNext()) {
            // m_ids[i] is the HeadID for tab i; MainTab_Click looks up ids by the tab index.
            m_ids << r.Text(QStringLiteral("HeadID")).trimmed();
            MainTab->addTab(QStringLiteral("  ") + r.Text(QStringLiteral("AgentNm")) + QStringLiteral("  "));
        }
    }
    BusyFlag = busy ? -1 : 0;
    const char *levels[] = {"지사", "지점", "대리점"};
    for (int i = 1; i <= 3; ++i) {
        auto *caption = PanelSumLabel[size_t(i)]->findChild<QLabel *>();
        caption->setText(QLatin1Char(' ') + QString::fromUtf8(levels[i - 1]) + QStringLiteral(" :"));
        PanelSumLabel[size_t(i)]->setAccessibleName(caption->text() + QStringLiteral("                점"));
    }
    if (DbOpenProc(QStringLiteral("sGet_AgentToTal_SUM")) && DbRecordset.RecordCount() > 0) {
        // The group count is the number of tabs built, not a value from this procedure.
        lblCnt[0]->setText(FormatThousands(MainTab->count()));
        const char *fields[] = {"AgLevel1", "AgLevel2", "AgLevel3"};
        for (int i = 1; i <= 3; ++i)
            lblCnt[size_t(i)]->setText(NumberText(DbRecordset.Text(QString::fromLatin1(fields[i - 1])).trimmed()));
    }
    DbClose();
}

void frmAgentTree::MainTab_Click(int index)
{
    // Busy periods, a removed tab (-1), an index beyond m_ids and a tab with an empty id all load
    // nothing.
    if (BusyFlag || index < 0 || index >= m_ids.size() || m_ids[index].isEmpty())
        return;
    SetBusyCursor(-1, this);
    fpSpread->SetRedraw(false);
    fpSpread->clearSpans();
    ClearSpreadRows(fpSpread, 1);
    DbOpen();
    if (!DbOpenProc(QStringLiteral("sR_TreeAgentManage"), {m_ids[index]})) {
        fpSpread->SetRedraw(true);
        return; // reported; the busy state was ended there
    }
    // The rows are taken as their own Recordset before DbClose, and the grid is then filled from
    // that copy.
    const Recordset r = DbRecordset;
    DbClose();
    const int rows = r.RecordCount();
    fpSpread->SetMaxRows(rows);
    std::array<int, 4> counts{};
    // Indexed by grid row from 1; entry 0 is unused.
    std::vector<int> displayLevel(size_t(rows) + 1);
    int row = 0;
    for (const QVariantList &v : r.Rows()) {
        ++row;
        const auto field = [&v](int i) { return v.value(i).isNull() ? QString() : v.value(i).toString(); };
        const QString level = field(0).trimmed();
        // Any level other than "1" or "2", including an empty one, is shown as level 3. For
        // example, "3" or "" puts the name in column Col::Office + 2.
        const int shown = level == QLatin1String("1") ? 1 : level == QLatin1String("2") ? 2 : 3;
        displayLevel[size_t(row)] = shown;
        // counts is indexed by the shown level, so entry 0 stays at zero.
        ++counts[size_t(shown)];
        fpSpread->SetText(Col::Office + shown - 1, row, field(1));
        if (shown == 1)
            PaintSpreadCell(fpSpread, -1, row, kOfficeRow, 0);
        const QString agLevel = field(2).trimmed();
        fpSpread->SetText(Col::Level, row, agLevel == QLatin1String("1")   ? QStringLiteral("①")
                                  : agLevel == QLatin1String("2") ? QStringLiteral("②")
                                                                  : QStringLiteral("③"));
        SetSpreadCellColor(fpSpread, Col::Level, row, 0,
                           agLevel == QLatin1String("1")   ? kOfficeMark
                           : agLevel == QLatin1String("2") ? kBranchMark
                                                           : kAgencyMark);
        fpSpread->SetText(Col::Id, row, field(3));
        fpSpread->SetText(Col::State, row, field(4).trimmed() == QLatin1String("1") ? QStringLiteral("○") : QStringLiteral("X"));
        // Each column from Col::Owner to Col::Manager reads the record field whose index is the
        // column number minus 2.
        for (int c = Col::Owner; c <= Col::Manager; ++c)
            fpSpread->SetText(c, row, field(c - 2));
    }
    // Each name spans the rows of its branch.
    for (int at = 1; at <= rows; ++at) {
        const int level = displayLevel[size_t(at)];
        if (level > 2)
            continue;
        // The branch of a name ends at the first later row whose level is not deeper. For example,
        // with levels 1, 2, 3, 3, 2 in rows 1 to 5, row 1 spans rows 1 to 5, row 2 spans rows 2 to
        // 4, and row 5 gets no span.
        int end = at + 1;
        while (end <= rows && displayLevel[size_t(end)] > level)
            ++end;
        if (end - at > 1)
            fpSpread->setSpan(at - 1, Col::Office + level - 2, end - at, 1);
    }
    Panel5->setText(QStringLiteral("영업그룹 : ") + MainTab->tabText(index).trimmed() + QStringLiteral(",  총 소속채널 : ")
                    + QString::number(rows) + QStringLiteral("  [지사 : ") + QString::number(counts[1])
                    + QStringLiteral(",  지점 : ") + QString::number(counts[2]) + QStringLiteral(",  대리점 : ")
                    + QString::number(counts[3]) + QStringLiteral(" ]"));
    fpSpread->SetRedraw(true);
    SetBusyCursor(0, this);
}

void frmAgentTree::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    switch (index) {
    case 3:
        // Export and print go ahead only with the print right; otherwise the click does nothing.
        if (CanPrint(kAgentTreeScreen))
            ExportSpreadToExcel(fpSpread, this, windowTitle(), 0, QString());
        break;
    case 4:
        if (CanPrint(kAgentTreeScreen))
            ShowSpreadPrintPreview(fpSpread);
        break;
    case 5: closeWindow(); break;
    default: break;
    }
}

void frmAgentTree::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F6: BtnFunc_Click(3); break;
    case Qt::Key_F7: BtnFunc_Click(4); break;
    case Qt::Key_Escape: BtnFunc_Click(5); break;
    // Only unhandled keys go to the base class; F6, F7 and Escape stop here.
    default: QWidget::keyPressEvent(event); return;
    }
}
