/*
 * The sort dialog holds its key rows in m_rows and shows each one as a grid row with a column
 * drop-down and an order drop-down. rebuild recreates every drop-down from m_rows. So AddKey and
 * RemoveKey first run readCombos to copy the user's current choices back, then rebuild. SortKeys
 * reads the live drop-downs rather than m_rows. 정렬 asks the loaded contract list to sort through
 * Double_OrderBy. Every action is ignored while BusyFlag is set.
 */
#include "dlgContract_Sub_OrderBy.h"

#include "AppState.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "frmContract_Setp2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kContractList = QStringLiteral("frmContract_Setp2");
}

dlgContract_Sub_OrderBy::dlgContract_Sub_OrderBy(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(kSortDialog);
    setWindowTitle(QStringLiteral("계약관리 정렬"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral(" 정렬조건"), this), 1);
    // Index KeyButton::Add gets "+", the other gets "−".
    for (int i = 0; i < 2; ++i) {
        BtnSerch[size_t(i)] = new QToolButton(this);
        BtnSerch[size_t(i)]->setText(i == KeyButton::Add ? QStringLiteral("+") : QStringLiteral("−"));
        title->addWidget(BtnSerch[size_t(i)]);
    }
    layout->addLayout(title);
    spBasicCode = new SpreadGrid(this);
    layout->addWidget(spBasicCode, 1);
    auto *bar = new QHBoxLayout;
    // The captions follow the Func order Reset, Close, Sort. The bar still places 정렬 before 닫기 on
    // the right.
    const QStringList captions{QStringLiteral("초기화(F2)"), QStringLiteral("닫기(E)"), QStringLiteral("정렬(F5)")};
    for (int i = 0; i < 3; ++i)
        BtnFunc[size_t(i)] = new QPushButton(captions[i], this);
    bar->addWidget(BtnFunc[Func::Reset]);
    bar->addStretch(1);
    bar->addWidget(BtnFunc[Func::Sort]);
    bar->addWidget(BtnFunc[Func::Close]);
    layout->addLayout(bar);
    for (int i = 0; i < 3; ++i) {
        // With auto-default off, Enter pressed in a drop-down does not click one of these buttons.
        BtnFunc[size_t(i)]->setAutoDefault(false);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    connect(BtnSerch[KeyButton::Add], &QToolButton::clicked, this, [this] {
        if (!BusyFlag)
            AddKey();
    });
    connect(BtnSerch[KeyButton::Remove], &QToolButton::clicked, this, [this] {
        if (!BusyFlag)
            RemoveKey();
    });
    resize(460, 260);
    // m_rows starts empty, so the first grid has its headings and no key rows.
    rebuild();
}

QComboBox *dlgContract_Sub_OrderBy::ColumnCombo(int row) const
{
    // Grid rows and Col values count from 1 and model indexes from 0, so row 1's column drop-down
    // is at model (0, 1). The result is null when no combo sits there.
    return qobject_cast<QComboBox *>(spBasicCode->indexWidget(spBasicCode->model()->index(row - 1, Col::Column - 1)));
}

QComboBox *dlgContract_Sub_OrderBy::OrderCombo(int row) const
{
    return qobject_cast<QComboBox *>(spBasicCode->indexWidget(spBasicCode->model()->index(row - 1, Col::Order - 1)));
}

void dlgContract_Sub_OrderBy::readCombos()
{
    // rebuild replaces every drop-down, so without this copy any choice made since the last
    // rebuild would be lost.
    for (int r = 1; r <= int(m_rows.size()); ++r) {
        if (QComboBox *c = ColumnCombo(r))
            m_rows[size_t(r - 1)].column = c->currentIndex();
        if (QComboBox *o = OrderCombo(r))
            m_rows[size_t(r - 1)].order = o->currentIndex();
    }
}

void dlgContract_Sub_OrderBy::rebuild()
{
    InitSpreadStyle(spBasicCode);
    spBasicCode->SetMaxCols(4);
    spBasicCode->SetColHeader(Col::Label, QStringLiteral("구분"));
    spBasicCode->SetColHeader(Col::Column, QStringLiteral("열"));
    spBasicCode->SetColHeader(Col::Order, QStringLiteral("정렬"));
    spBasicCode->SetColWidth(Col::Label, 17);
    spBasicCode->SetColWidth(Col::Column, 25);
    spBasicCode->SetColWidth(Col::Order, 25);
    spBasicCode->SetColHidden(Col::Spare, true);
    spBasicCode->SetColAlign(Col::Label, Qt::AlignCenter);
    spBasicCode->SetColBackColor(Col::Label, QColor(241, 246, 249));
    spBasicCode->SetRowHeight(0, 15);
    // The row count always follows m_rows, and each row gets new drop-downs set to the kept
    // indexes. setIndexWidget gives the view ownership of them.
    spBasicCode->SetMaxRows(int(m_rows.size()));
    spBasicCode->SetRowHeight(-1, 16);
    for (int r = 1; r <= int(m_rows.size()); ++r) {
        const Row &row = m_rows[size_t(r - 1)];
        spBasicCode->SetText(Col::Label, r, row.label);
        auto *column = new QComboBox;
        column->addItems(row.columns);
        column->setCurrentIndex(row.column);
        auto *order = new QComboBox;
        order->addItems({QStringLiteral("오름차순"), QStringLiteral("내림차순")});
        order->setCurrentIndex(row.order);
        spBasicCode->setIndexWidget(spBasicCode->model()->index(r - 1, Col::Column - 1), column);
        spBasicCode->setIndexWidget(spBasicCode->model()->index(r - 1, Col::Order - 1), order);
    }
}

void dlgContract_Sub_OrderBy::AddKey()
{
    readCombos();
    Row row;
    // The label is fixed when the row is added, so removing the first key leaves a "다음 기준" row on
    // top.
    row.label = m_rows.empty() ? QStringLiteral("정렬 기준") : QStringLiteral("다음 기준");
    // Every column of the list's grid, hidden ones included, by its heading.
    if (auto *list = qobject_cast<ContractMstList *>(WindowRegistry::instance().find(kContractList)))
        for (int c = 1; c <= list->fpSpread->MaxCols(); ++c)
            row.columns << list->fpSpread->ColHeader(c);
    // With no contract list loaded, or a grid with no columns, the row gets one blank choice; its
    // key then sorts on column 1.
    if (row.columns.isEmpty())
        row.columns << QString();
    m_rows.push_back(row);
    rebuild();
    // The new key becomes the active row, so 삭제 would take it next.
    spBasicCode->SetActiveRow(int(m_rows.size()));
}

void dlgContract_Sub_OrderBy::RemoveKey()
{
    const int active = spBasicCode->ActiveRow();
    // ActiveRow counts from 1. Anything outside 1 to the key count, such as 0 with no rows,
    // removes nothing.
    if (active < 1 || active > int(m_rows.size()))
        return;
    readCombos();
    m_rows.erase(m_rows.begin() + (active - 1));
    rebuild();
}

std::vector<SortKey> dlgContract_Sub_OrderBy::SortKeys() const
{
    std::vector<SortKey> keys;
    for (int r = 1; r <= int(m_rows.size()); ++r) {
        const QComboBox *c = ColumnCombo(r);
        const QComboBox *o = OrderCombo(r);
        // Drop-down index 0 is grid column 1, hence the +1. Any order other than index 0 (오름차순) is
        // descending. For example, the third heading with 내림차순 gives {3, true}. A missing
        // drop-down counts as column 1, ascending.
        keys.push_back({(c ? c->currentIndex() : 0) + 1, o && o->currentIndex() != 0});
    }
    return keys;
}

void dlgContract_Sub_OrderBy::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    switch (index) {
    case Func::Reset:
        // Reset throws the keys away, so no readCombos is needed first.
        m_rows.clear();
        rebuild();
        break;
    case Func::Close:
        close();
        break;
    case Func::Sort:
        // Only a loaded contract list is sorted; none is opened for it.
        if (auto *list = qobject_cast<frmContract_Setp2 *>(WindowRegistry::instance().find(kContractList)))
            list->Double_OrderBy();
        break;
    default: break;
    }
}

void dlgContract_Sub_OrderBy::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Esc goes through BtnFunc_Click like F2 and F5, so it too does nothing while BusyFlag is set.
    // Other keys keep QDialog's handling.
    case Qt::Key_F2: BtnFunc_Click(Func::Reset); return;
    case Qt::Key_F5: BtnFunc_Click(Func::Sort); return;
    case Qt::Key_Escape: BtnFunc_Click(Func::Close); return;
    default: QDialog::keyPressEvent(event);
    }
}
