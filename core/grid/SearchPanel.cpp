/*
 * Base for the modeless detailed-search panels. Constructors build sections with AddSection and
 * AddRow, create read-only boxes, lookup buttons and combos through the Make helpers into
 * txtSerch, cbSerchCd, BtnSelect and BtnCancel keyed by index, and end with FinishLayout. Lookup
 * buttons open registered pickers through RunPicker and write a chosen name and code into boxes
 * via SetBox. The event filter on every box routes F2, F5 and Enter, and Search loads the owning
 * list named by Tag and calls its search. BusyFlag blocks buttons, keys and drop-downs while set.
 */
#include "SearchPanel.h"

#include "AppState.h"
#include "ComboFill.h"
#include "Db.h"
#include "Input.h"
#include "PickerDialog.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

SearchPanel::SearchPanel(const QString &name, const QStringList &owners, QWidget *parent)
    : QDialog(parent)
    , m_owners(owners)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("상세검색"));
    setModal(false);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(6);
}

QString SearchPanel::Tag() const
{
    // Tag is a dynamic property set by the owner window; an unset property reads as empty.
    return property("Tag").toString();
}

QString SearchPanel::BoxTag(int i) const
{
    const auto it = txtSerch.find(i);
    // find is used instead of operator[], so asking about a missing box creates no map entry.
    return it == txtSerch.end() ? QString() : TagOf(it->second);
}

QString SearchPanel::BoxText(int i) const
{
    const auto it = txtSerch.find(i);
    return it == txtSerch.end() ? QString() : it->second->text();
}

void SearchPanel::SetBox(int i, const QString &text, const QString &tag)
{
    const auto it = txtSerch.find(i);
    if (it == txtSerch.end())
        return;
    it->second->setText(text);
    // The cursor goes to 0 so a long name shows from its start.
    it->second->setCursorPosition(0);
    SetTag(it->second, tag);
}

void SearchPanel::Search()
{
    const QString owner = Tag();
    // Only a Tag naming one of the owners reaches a window; any other Tag, empty included, is
    // ignored.
    if (!m_owners.contains(owner))
        return;
    // load returns the existing instance or creates one; a window that is not a ListWindow is
    // skipped.
    if (auto *list = dynamic_cast<ListWindow *>(WindowRegistry::instance().load(owner)))
        list->BtnSerch_Click();
}

void SearchPanel::Reset()
{
    for (auto &[i, box] : txtSerch) {
        box->clear();
        SetTag(box, QString());
    }
    for (auto &[i, combo] : cbSerchCd) {
        // Example: with m_regionFirst 5, indexes 5 to 7 are the region lists and are emptied,
        // since they refill on their next drop-down; m_regionFirst -1 means the panel has none.
        const bool region = m_regionFirst >= 0 && i >= m_regionFirst && i < m_regionFirst + 3;
        if (region)
            combo->clear();
        else if (combo->count() > 0)
            combo->setCurrentIndex(0);
    }
}

QGroupBox *SearchPanel::AddSection(const QString &caption)
{
    auto *section = new QGroupBox(caption, this);
    auto *grid = new QGridLayout(section);
    // Column 1 holds the controls and takes all spare width, while the labels in column 0 keep
    // their size.
    grid->setColumnStretch(1, 1);
    m_layout->addWidget(section);
    return section;
}

void SearchPanel::AddRow(QGroupBox *section, const QString &label, const QList<QWidget *> &controls)
{
    auto *grid = static_cast<QGridLayout *>(section->layout());
    // Each new row is appended below the section's existing ones.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label, section), row, 0);
    auto *line = new QHBoxLayout;
    line->setSpacing(2);
    for (QWidget *w : controls) {
        w->setParent(section);
        // Line edits and combos share the spare width; buttons stay at their natural size.
        line->addWidget(w, qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ? 1 : 0);
    }
    grid->addLayout(line, row, 1);
}

QLineEdit *SearchPanel::MakeBox(int box)
{
    auto *edit = new QLineEdit(this);
    // Boxes are filled only by lookups, and the filter gives them F2, F5 and Enter.
    edit->setReadOnly(true);
    edit->installEventFilter(this);
    // Reusing an index replaces the earlier map entry.
    txtSerch[box] = edit;
    return edit;
}

QLineEdit *SearchPanel::MakeLookupBox(int box, int button)
{
    QLineEdit *edit = MakeBox(box);
    // This mapping lets Enter in the box run the same lookup and lets ClearedBoxes find the box.
    m_boxButton[box] = button;
    auto *select = new QToolButton(this);
    select->setText(QStringLiteral("…"));
    // The tool buttons take no focus, so Tab moves only between boxes and combos.
    select->setFocusPolicy(Qt::NoFocus);
    auto *cancel = new QToolButton(this);
    cancel->setText(QStringLiteral("×"));
    cancel->setFocusPolicy(Qt::NoFocus);
    BtnSelect[button] = select;
    BtnCancel[button] = cancel;
    connect(select, &QToolButton::clicked, this, [this, button] {
        if (!BusyFlag)
            Lookup(button);
    });
    connect(cancel, &QToolButton::clicked, this, [this, button] {
        if (!BusyFlag)
            clearBoxes(button);
    });
    return edit;
}

QComboBox *SearchPanel::MakeFixedCombo(int index, const QList<QPair<QString, int>> &items)
{
    auto *combo = new QComboBox(this);
    for (const auto &[text, number] : items)
        combo->addItem(text, number);
    combo->setCurrentIndex(0);
    cbSerchCd[index] = combo;
    // activated fires only on a user choice, so filling or resetting the list moves no focus.
    connect(combo, &QComboBox::activated, this, [this, index] {
        const auto it = m_nextAfterCombo.find(index);
        if (!BusyFlag && it != m_nextAfterCombo.end() && it->second)
            it->second->setFocus();
    });
    return combo;
}

void SearchPanel::MakeRegionCombos(int first)
{
    m_regionFirst = first;
    for (int level = 0; level < 3; ++level) {
        auto *combo = new DropDownCombo(this);
        // Each list fills on drop-down rather than at build time, so the parent level's choice is
        // known by then.
        combo->onDropDown = [this, level] { regionDropDown(level); };
        cbSerchCd[first + level] = combo;
        connect(combo, &QComboBox::activated, this, [this, index = first + level] {
            const auto it = m_nextAfterCombo.find(index);
            if (!BusyFlag && it != m_nextAfterCombo.end() && it->second)
                it->second->setFocus();
        });
    }
}

void SearchPanel::regionDropDown(int level)
{
    if (BusyFlag)
        return;
    // operator[] relies on all three region lists having been made by MakeRegionCombos.
    QComboBox *province = cbSerchCd[m_regionFirst];
    QComboBox *district = cbSerchCd[m_regionFirst + 1];
    QComboBox *dong = cbSerchCd[m_regionFirst + 2];
    QComboBox *combo = cbSerchCd[m_regionFirst + level];
    SetBusyCursor(-1, this);
    // A list already filled empties the levels under it: they refill for the
    // name then shown the next time they open.
    if (combo->count() > 0) {
        // Example: reopening a filled province list (level 0) empties the district and dong lists;
        // reopening the district list (level 1) empties only dong.
        if (level <= 0)
            district->clear();
        if (level <= 1)
            dong->clear();
    } else {
        // The open is retried once; if the connection is still closed the list stays empty.
        if (!DbOpen())
            DbOpen();
        if (DbIsOpen()) {
            // Level 0 needs no parent, level 1 filters by the province text, and level 2 by both
            // province and district.
            FillAddressCombo(combo, level, level > 0 ? province->currentText() : QString(),
                             level > 1 ? district->currentText() : QString(), QString(), 0);
            DbClose();
        }
    }
    // The cursor is restored on every path, including a failed connection.
    SetBusyCursor(0, this);
}

void SearchPanel::BuildChannelSection(int nextAfterStaff)
{
    QGroupBox *section = AddSection(QStringLiteral(" 영업채널"));
    QLineEdit *group = MakeLookupBox(Box::Group, Pick::Channel);
    AddRow(section, QStringLiteral("영업그룹"), {group, BtnSelect[Pick::Channel], BtnCancel[Pick::Channel]});
    AddRow(section, QStringLiteral("영업채널"), {MakeBox(Box::Office), MakeBox(Box::Branch)});
    QLineEdit *staff = MakeLookupBox(Box::Staff, Pick::Staff);
    AddRow(section, QStringLiteral("관리담당"), {staff, BtnSelect[Pick::Staff], BtnCancel[Pick::Staff]});
    // After a staff pick, focus moves to this box, or to the first combo when no such box exists.
    m_staffNext = nextAfterStaff;
}

void SearchPanel::FinishLayout()
{
    auto *bar = new QHBoxLayout;
    const QStringList captions{QStringLiteral("초기화(F2)"), QStringLiteral("닫기(E)"), QStringLiteral("검색(F5)")};
    for (const QString &caption : captions)
        BtnFunc.push_back(new QPushButton(caption, this));
    // BtnFunc is indexed by Func, so the push order above must stay Reset, Close, Search even
    // though the bar shows Search before Close.
    bar->addWidget(BtnFunc[Func::Reset]);
    bar->addStretch(1);
    bar->addWidget(BtnFunc[Func::Search]);
    bar->addWidget(BtnFunc[Func::Close]);
    m_layout->addLayout(bar);
    connect(BtnFunc[Func::Reset], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            Reset();
    });
    connect(BtnFunc[Func::Close], &QPushButton::clicked, this, &SearchPanel::reject);
    connect(BtnFunc[Func::Search], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            Search();
    });
    // No button is auto-default, so Enter in the panel never presses one.
    for (QPushButton *b : BtnFunc)
        b->setAutoDefault(false);
}

void SearchPanel::Lookup(int button)
{
    if (button == Pick::Channel)
        ShowAgentSearch(txtSerch.count(Box::Staff) ? txtSerch[Box::Staff] : nullptr);
    else if (button == Pick::Staff)
        ShowAdminSearch(Box::Staff, txtSerch.count(m_staffNext) ? static_cast<QWidget *>(txtSerch[m_staffNext])
                           : !cbSerchCd.empty()            ? cbSerchCd.begin()->second
                                                           : nullptr);
}

QList<int> SearchPanel::ClearedBoxes(int button) const
{
    // One channel pick can fill group, office and branch, so its clear empties all three.
    if (button == Pick::Channel)
        return {Box::Group, Box::Office, Box::Branch};
    // Other buttons clear the one box mapped to them; an unknown button clears nothing.
    for (const auto &[box, b] : m_boxButton)
        if (b == button)
            return {box};
    return {};
}

void SearchPanel::clearBoxes(int button)
{
    const QList<int> boxes = ClearedBoxes(button);
    for (int i : boxes)
        SetBox(i, QString(), QString());
    // Focus returns to the first cleared box.
    if (!boxes.isEmpty() && txtSerch.count(boxes.first()))
        txtSerch[boxes.first()]->setFocus();
}

void SearchPanel::ShowAgentSearch(QWidget *next)
{
    RunPicker(this, QStringLiteral("dlgSerchAgent"), {}, [this, next](SpreadGrid *grid, int row) {
        if (grid && row > 0) {
            const auto cell = [grid, row](int col) { return GetSpreadCellText(grid, col, row).trimmed(); };
            // Ids starting with H are sales groups, whose rows only reach State, so only the group
            // box is set.
            if (cell(AgentPickCol::Id).startsWith(QLatin1Char('H'))) {
                SetBox(Box::Group, cell(AgentPickCol::Name), cell(AgentPickCol::Id));
            } else if (cell(AgentPickCol::ParentId).isEmpty()) {
                SetBox(Box::Office, cell(AgentPickCol::Name), cell(AgentPickCol::Id));
                SetBox(Box::Group, cell(AgentPickCol::GroupName), cell(AgentPickCol::GroupId));
            } else {
                SetBox(Box::Branch, cell(AgentPickCol::Name), cell(AgentPickCol::Id));
                SetBox(Box::Office, cell(AgentPickCol::ParentName), cell(AgentPickCol::ParentId));
                SetBox(Box::Group, cell(AgentPickCol::GroupName), cell(AgentPickCol::GroupId));
            }
        }
        // Focus moves after a choice or a cancel (row of 0 or more), but not after an empty grid
        // was confirmed (-1).
        if (row >= 0 && next)
            next->setFocus();
    });
}

void SearchPanel::ShowAdminSearch(int target, QWidget *next)
{
    RunPicker(this, QStringLiteral("dlgSerchAdmin"), {}, [this, target, next](SpreadGrid *grid, int row) {
        if (grid && row > 0)
            SetBox(target, GetSpreadCellText(grid, AdminPickCol::Name, row).trimmed(),
                   GetSpreadCellText(grid, AdminPickCol::Id, row).trimmed());
        if (row >= 0 && next)
            next->setFocus();
    });
}

void SearchPanel::ShowCarSearch(int target, QWidget *next)
{
    RunPicker(this, QStringLiteral("dlgSerchCAR"), {}, [this, target, next](SpreadGrid *grid, int row) {
        if (grid && row > 0)
            SetBox(target, GetSpreadCellText(grid, CarPickCol::Class, row).trimmed(),
                   GetSpreadCellText(grid, CarPickCol::Id, row).trimmed());
        // Unlike the other lookups, focus moves on every outcome.
        if (next)
            next->setFocus();
    });
}

void SearchPanel::keyPressEvent(QKeyEvent *event)
{
    // While busy, every key is eaten, Esc included, so the panel cannot close.
    if (BusyFlag) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_F2:
        Reset();
        return;
    case Qt::Key_F5:
        Search();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void SearchPanel::reject()
{
    // Esc and the close box: the panel unloads and its criteria go with it.
    if (BusyFlag)
        return;
    hide();
    // deleteLater lets the current event finish before the panel and its criteria are destroyed.
    deleteLater();
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F2 || key->key() == Qt::Key_F5) {
            // F2 and F5 pressed in a box run the panel's own keys and go no further.
            keyPressEvent(key);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (const auto &[i, box] : txtSerch) {
                if (box != watched)
                    continue;
                const auto lookup = m_boxButton.find(i);
                if (lookup != m_boxButton.end()) {
                    // Enter in a lookup box opens its picker.
                    Lookup(lookup->second);
                } else {
                    // A box without its own lookup moves on to the next box.
                    auto next = txtSerch.upper_bound(i);
                    if (next != txtSerch.end()) {
                        next->second->setFocus();
                        SelectAllText(next->second);
                    }
                }
                // Enter is consumed in either case.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
