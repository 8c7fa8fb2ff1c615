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
    for (int i = 0; i < 2; ++i) {
        BtnSerch[size_t(i)] = new QToolButton(this);
        BtnSerch[size_t(i)]->setText(i == 0 ? QStringLiteral("+") : QStringLiteral("−"));
        title->addWidget(BtnSerch[size_t(i)]);
    }
    layout->addLayout(title);
    spBasicCode = new SpreadGrid(this);
    layout->addWidget(spBasicCode, 1);
    auto *bar = new QHBoxLayout;
    const QStringList captions{QStringLiteral("초기화(F2)"), QStringLiteral("닫기(E)"), QStringLiteral("정렬(F5)")};
    for (int i = 0; i < 3; ++i)
        BtnFunc[size_t(i)] = new QPushButton(captions[i], this);
    bar->addWidget(BtnFunc[0]);
    bar->addStretch(1);
    bar->addWidget(BtnFunc[2]);
    bar->addWidget(BtnFunc[1]);
    layout->addLayout(bar);
    for (int i = 0; i < 3; ++i) {
        BtnFunc[size_t(i)]->setAutoDefault(false);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    connect(BtnSerch[0], &QToolButton::clicked, this, [this] {
        if (!BusyFlag)
            AddKey();
    });
    connect(BtnSerch[1], &QToolButton::clicked, this, [this] {
        if (!BusyFlag)
            RemoveKey();
    });
    resize(460, 260);
    rebuild();
}

QComboBox *dlgContract_Sub_OrderBy::ColumnCombo(int row) const
{
    return qobject_cast<QComboBox *>(spBasicCode->indexWidget(spBasicCode->model()->index(row - 1, 1)));
}

QComboBox *dlgContract_Sub_OrderBy::OrderCombo(int row) const
{
    return qobject_cast<QComboBox *>(spBasicCode->indexWidget(spBasicCode->model()->index(row - 1, 2)));
}

void dlgContract_Sub_OrderBy::readCombos()
{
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
    spBasicCode->SetColHeader(1, QStringLiteral("구분"));
    spBasicCode->SetColHeader(2, QStringLiteral("열"));
    spBasicCode->SetColHeader(3, QStringLiteral("정렬"));
    spBasicCode->SetColWidth(1, 17);
    spBasicCode->SetColWidth(2, 25);
    spBasicCode->SetColWidth(3, 25);
    spBasicCode->SetColHidden(4, true);
    spBasicCode->SetColAlign(1, Qt::AlignCenter);
    spBasicCode->SetColBackColor(1, QColor(241, 246, 249));
    spBasicCode->SetRowHeight(0, 15);
    spBasicCode->SetMaxRows(int(m_rows.size()));
    spBasicCode->SetRowHeight(-1, 16);
    for (int r = 1; r <= int(m_rows.size()); ++r) {
        const Row &row = m_rows[size_t(r - 1)];
        spBasicCode->SetText(1, r, row.label);
        auto *column = new QComboBox;
        column->addItems(row.columns);
        column->setCurrentIndex(row.column);
        auto *order = new QComboBox;
        order->addItems({QStringLiteral("오름차순"), QStringLiteral("내림차순")});
        order->setCurrentIndex(row.order);
        spBasicCode->setIndexWidget(spBasicCode->model()->index(r - 1, 1), column);
        spBasicCode->setIndexWidget(spBasicCode->model()->index(r - 1, 2), order);
    }
}

void dlgContract_Sub_OrderBy::AddKey()
{
    readCombos();
    Row row;
    row.label = m_rows.empty() ? QStringLiteral("정렬 기준") : QStringLiteral("다음 기준");
    // Every column of the list's grid, hidden ones included, by its heading.
    if (auto *list = qobject_cast<ContractMstList *>(WindowRegistry::instance().find(kContractList)))
        for (int c = 1; c <= list->fpSpread->MaxCols(); ++c)
            row.columns << list->fpSpread->ColHeader(c);
    if (row.columns.isEmpty())
        row.columns << QString();
    m_rows.push_back(row);
    rebuild();
    spBasicCode->SetActiveRow(int(m_rows.size()));
}

void dlgContract_Sub_OrderBy::RemoveKey()
{
    const int active = spBasicCode->ActiveRow();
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
        keys.push_back({(c ? c->currentIndex() : 0) + 1, o && o->currentIndex() != 0});
    }
    return keys;
}

void dlgContract_Sub_OrderBy::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    switch (index) {
    case 0:
        m_rows.clear();
        rebuild();
        break;
    case 1:
        close();
        break;
    case 2:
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
    case Qt::Key_F2: BtnFunc_Click(0); return;
    case Qt::Key_F5: BtnFunc_Click(2); return;
    case Qt::Key_Escape: BtnFunc_Click(1); return;
    default: QDialog::keyPressEvent(event);
    }
}
