/*
 * Implements a picker for the basic codes of one type, which BTYPE sets together with single or
 * multiple choice. On the first show it reads the type's name through func_GetSysCodeName, uses it
 * for the window title, the search caption and the name column, and lists the codes through
 * sR_BasicCode. Later searches run from the search button, the search box and the use options.
 * Chosen rows are marked by a row colour and a check picture: a click moves the single mark or
 * toggles it in multi mode, and Up or Down marks the next row. The Edit and Delete cells open
 * dlgUpdateBasicCode through WindowRegistry or delete through sD_BasicCode, and Add opens the
 * editor and chooses the newly saved code.
 */
#include "dlgBasicCode.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "dlgUpdateBasicCode.h"
#include "CodeProcedures.h"
#include "PositionalArgs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
const QString kBasicCodeCaption = QStringLiteral("기초코드");
const QString kBasicCodeEditor = QStringLiteral("dlgUpdateBasicCode");
const QString kApartmentType = QStringLiteral("88");
// Delete is the last grid column, so its number is the column count: 8 here, matching the columns
// table in SetSpreadTitle.
constexpr int kCols = dlgBasicCode::Col::Delete;
constexpr long kMarkNumber = 0xD6FFFF;
constexpr long kWhiteNumber = 0xFFFFFF;

// The check mark put into marked rows.
QPixmap checkMark()
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 120, 40), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 7.5), QPointF(5.5, 10.5), QPointF(11.5, 3.5)}));
    return pm;
}

// Cells drawn as white push buttons captioned with their text.
class ButtonCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The delegate only paints; clicks on these cells reach spBasicCode_Click through the grid's
    // cellClicked signal.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.text = index.data(Qt::DisplayRole).toString();
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = option.palette;
        button.palette.setColor(QPalette::Button, Qt::white);
        button.fontMetrics = option.fontMetrics;
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        painter->fillRect(option.rect, Qt::white);
        style->drawControl(QStyle::CE_PushButton, &button, painter, w);
    }
};
} // namespace

// Name is filled only for a non-blank search text, and Agent only for type "88" with a non-blank
// agent; any other argument keeps its PositionalArgs default. For example, type " 88 " in use with
// no text and agent "A1" gives Type "88", InUse "1" and Agent "A1".
QVariantList BasicCodePickerArgs(const QString &type, bool inUse, const QString &text, const QString &currentAgentId)
{
    using namespace BasicCodeListArg;
    PositionalArgs<Index> args;
    const QString searched = text.trimmed();
    const QString agent = currentAgentId.trimmed();
    args[Type] = type.trimmed();
    args[InUse] = inUse ? QStringLiteral("1") : QStringLiteral("0");
    if (!searched.isEmpty())
        args[Name] = searched;
    if (type.trimmed() == kApartmentType && !agent.isEmpty())
        args[Agent] = agent;
    return args.list();
}

dlgBasicCode::dlgBasicCode(QWidget *parent)
    : PickerDialog(parent)
{
    setWindowTitle(kBasicCodeCaption);
    buildLayout();
    SetSpreadTitle();
    optLevel[Use::InUse]->setChecked(true);
    resize(640, 520);
}

void dlgBasicCode::buildLayout()
{
    auto *root = new QVBoxLayout(this);

    auto *useRow = new QHBoxLayout;
    LblTitle[Title::Use] = MakeTitleLabel(QStringLiteral("사용여부"), this);
    optLevel[Use::InUse] = new QRadioButton(QStringLiteral(" 사용중"), this);
    optLevel[Use::NotInUse] = new QRadioButton(QStringLiteral(" 사용안함"), this);
    useRow->addWidget(LblTitle[Title::Use]);
    useRow->addWidget(optLevel[Use::InUse]);
    useRow->addWidget(optLevel[Use::NotInUse]);
    useRow->addStretch(1);
    root->addLayout(useRow);

    AddLookupSearchRow(root, QStringLiteral("검 색 어"), LblTitle[Title::Search], txtSerch, PLtxtBack18, BtnSerch, this);

    auto *hintRow = new QHBoxLayout;
    Label2 = new QLabel(kLookupHint, this);
    LblCnt = new QLabel(this);
    hintRow->addWidget(Label2, 1);
    hintRow->addWidget(LblCnt);
    root->addLayout(hintRow);

    spBasicCode = new SpreadGrid(this);
    fpSpread = spBasicCode;
    spBasicCode->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(223, 223, 223); }"));
    auto *buttons = new ButtonCellDelegate(spBasicCode);
    // Qt's delegate columns count from 0 while the grid's columns count from 1, hence the minus
    // one.
    spBasicCode->setItemDelegateForColumn(Col::Edit - 1, buttons);
    spBasicCode->setItemDelegateForColumn(Col::Delete - 1, buttons);
    root->addWidget(spBasicCode, 1);

    imgSelect = new QLabel(this);
    imgSelect->setPixmap(checkMark());
    imgSelect->hide();

    auto *bar = new QHBoxLayout;
    BtnSubFunc[SubFunc::Add] = MakeLookupButton(QStringLiteral(" 추가하기"), this);
    BtnFunc[Func::Choose] = MakeLookupButton(QStringLiteral("선택(F2)"), this);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    bar->addWidget(BtnSubFunc[SubFunc::Add]);
    bar->addStretch(1);
    bar->addWidget(BtnFunc[Func::Choose]);
    bar->addWidget(BtnFunc[Func::Close]);
    root->addLayout(bar);

    SetupSearchBox(txtSerch, PLtxtBack18, [this] { BtnSerch_Click(); });
    connect(BtnSerch, &QPushButton::clicked, this, Guarded(this, [this] { BtnSerch_Click(); }));
    // Option clicks search only when no other action is running, because BusyFlag is checked
    // inside the handler.
    for (QRadioButton *option : {optLevel[Use::InUse], optLevel[Use::NotInUse]})
        connect(option, &QRadioButton::clicked, this, [this] {
            if (BusyFlag == 0)
                BtnSerch_Click();
        });
    for (int i : {Func::Choose, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    connect(BtnSubFunc[SubFunc::Add], &QPushButton::clicked, this, Guarded(this, [this] { BtnSubFunc_Click(); }));
    connect(spBasicCode, &SpreadGrid::cellClicked, this, [this](int col, int row) { spBasicCode_Click(col, row); });
    // Choosing from the grid ignores the Edit and Delete columns, so double-clicking those buttons
    // does not pick the row.
    ChooseOnGrid(spBasicCode, [this] { BtnFunc_Click(Func::Choose); },
                 [](int col) { return col == Col::Edit || col == Col::Delete; });
    // The filter sees each key before the grid moves its active row; see eventFilter.
    spBasicCode->installEventFilter(this);
}

void dlgBasicCode::SetSpreadTitle()
{
    struct Column {
        const char *title;
        double width;
        bool centred;
    };
    // The third title is empty because it becomes the type's name, set at the end of this method
    // and again once showEvent has read the name.
    static const Column columns[kCols] = {
        {"선택", 4, true},     {"번호", 9, false},     {"", 20, false},    {"메모사항", 23.6, false},
        {"사용여부", 8, true}, {"정렬순서", 8, true}, {"수정", 4, false}, {"삭제", 4, false},
    };
    InitSpreadStyle(spBasicCode);
    spBasicCode->SetMaxCols(kCols);
    spBasicCode->SetRowHeight(0, 15);
    spBasicCode->SetRowHeight(-1, 16);
    for (int c = 1; c <= kCols; ++c) {
        const Column &col = columns[c - 1];
        spBasicCode->SetColHeader(c, QString::fromUtf8(col.title));
        spBasicCode->SetColWidth(c, col.width);
        if (col.centred)
            SetSpreadColAlign(spBasicCode, c, 2);
    }
    spBasicCode->SetColHeader(Col::Name, m_typeName);
    spBasicCode->SetColType(Col::Mark, SpreadCellType::Picture);
    // The code column stays hidden; it is still read for editing, deleting and finding a newly
    // added row.
    SetSpreadColHidden(spBasicCode, Col::Code, true);
    SetRowHeaderWidth(spBasicCode, 4);
    spBasicCode->SetMaxRows(0);
}

void dlgBasicCode::BTYPE(const QString &aType, bool aDouble)
{
    // Must be called before the dialog is shown, because showEvent reads m_type for its first
    // search.
    PickerDialog::BTYPE(aType);
    m_type = aType;
    m_multi = aDouble;
}

QVariantList dlgBasicCode::SearchArguments() const
{
    return BasicCodePickerArgs(m_type, optLevel[Use::InUse]->isChecked(), txtSerch->text(), CurrentAgentId);
}

void dlgBasicCode::showEvent(QShowEvent *event)
{
    PickerDialog::showEvent(event);
    if (!m_firstActivation)
        return;
    // With no type set, nothing is queried and the grid stays empty.
    if (!m_type.trimmed().isEmpty()) {
        // A failed open is retried once before the procedure call.
        if (!DbOpen())
            DbOpen();
        PositionalArgs<SysCodeNameArg::Index> name;
        name[SysCodeNameArg::Group] = QStringLiteral("99");
        name[SysCodeNameArg::Code] = m_type.trimmed();
        if (DbOpenProc(QStringLiteral("func_GetSysCodeName"), name.list())
            && DbRecordset.RecordCount() > 0) {
            // The name is read from a copy taken before Sp_ShowBasicCode runs its own procedure.
            Recordset name = DbRecordset;
            name.MoveFirst();
            m_typeName = name.Text(QStringLiteral("TypeNm"));
            LblTitle[Title::Search]->setText(m_typeName);
            setWindowTitle(m_typeName);
            spBasicCode->SetColHeader(Col::Name, m_typeName);
            Sp_ShowBasicCode();
        }
        // The connection is closed whether or not the type name was found; when it was not found,
        // no codes are listed.
        DbClose();
    }
    if (spBasicCode->MaxRows() > 0)
        spBasicCode->setFocus();
    m_firstActivation = false;
}

void dlgBasicCode::BtnSerch_Click()
{
    SetMousePointer(MousePointer::Hourglass);
    if (DbOpen() && Sp_ShowBasicCode())
        DbClose();
    SetMousePointer(MousePointer::Default);
}

bool dlgBasicCode::Sp_ShowBasicCode()
{
    if (m_type.trimmed().isEmpty())
        return false;
    if (!DbOpenProc(QStringLiteral("sR_BasicCode"), SearchArguments()))
        return false;
    // m_searches counts successful searches, so BtnSubFunc_Click can tell whether the editor
    // already refreshed this picker.
    ++m_searches;
    Recordset rows = DbRecordset;
    const int count = rows.RecordCount();
    // Redrawing is off while the rows are filled and stays off through clearMarks, then resumes
    // once.
    spBasicCode->SetRedraw(false);
    spBasicCode->SetMaxRows(count);
    LblCnt->setText(QStringLiteral("(%1)").arg(count));
    int r = 0;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        ++r;
        spBasicCode->SetText(Col::Code, r, rows.Text(QStringLiteral("BasicCd")));
        spBasicCode->SetText(Col::Name, r, rows.Text(QStringLiteral("Value1")));
        spBasicCode->SetText(Col::Remark, r, rows.Text(QStringLiteral("Value2")));
        spBasicCode->SetText(Col::InUse, r, rows.Text(QStringLiteral("IsUseNm")));
        spBasicCode->SetText(Col::Order, r, rows.Text(QStringLiteral("OrderKey")));
        spBasicCode->SetText(Col::Edit, r, QStringLiteral("수정"));
        spBasicCode->SetText(Col::Delete, r, QStringLiteral("삭제"));
    }
    // Marks belong to the rows of the search that made them.
    clearMarks();
    spBasicCode->SetRedraw(true);
    if (count > 0) {
        BtnFunc[Func::Choose]->setEnabled(true);
        // After a non-empty search the first row is active and marked, so a single-choice picker
        // starts with exactly one mark.
        spBasicCode->SetActiveRow(1);
        markRow(1);
        spBasicCode->setFocus();
    } else {
        BtnFunc[Func::Choose]->setEnabled(false);
        // No "nothing found" message appears during the first show; an empty type list just leaves
        // focus in the search box.
        if (!m_firstActivation)
            ShowNothingFound(windowTitle());
        txtSerch->setFocus();
    }
    return true;
}

// ---------------------------------------------------------------- marks

void dlgBasicCode::setRowMark(int row, bool marked)
{
    // Clearing sets the white value and an empty picture, so an unmarked row looks like a
    // never-marked one.
    SetSpreadCellColor(spBasicCode, -1, row, marked ? kMarkNumber : kWhiteNumber, 0);
    SetSpreadCellPicture(spBasicCode, Col::Mark, row, marked ? imgSelect->pixmap() : QPixmap());
}

void dlgBasicCode::clearMarks()
{
    for (int r = 1; r <= spBasicCode->MaxRows(); ++r)
        setRowMark(r, false);
}

bool dlgBasicCode::IsMarked(int row) const
{
    // A row counts as marked when its name cell's back colour equals kBasicCodeMarkColour; rows
    // outside 1..MaxRows are never marked.
    return row >= 1 && row <= spBasicCode->MaxRows()
           && spBasicCode->CellBackColor(Col::Name, row) == kBasicCodeMarkColour;
}

QList<int> dlgBasicCode::MarkedRows() const
{
    QList<int> rows;
    for (int r = 1; r <= spBasicCode->MaxRows(); ++r)
        if (IsMarked(r))
            rows << r;
    return rows;
}

void dlgBasicCode::markRow(int row)
{
    // Rows out of range are ignored. For example, with row 2 marked, clicking row 5 in single mode
    // leaves only row 5 marked, while in multi mode rows 2 and 5 are both marked.
    if (row < 1 || row > spBasicCode->MaxRows())
        return;
    if (m_multi) {
        setRowMark(row, !IsMarked(row));
        return;
    }
    clearMarks();
    setRowMark(row, true);
}

void dlgBasicCode::spBasicCode_Click(int col, int row)
{
    if (BusyFlag != 0 || row < 1)
        return;
    if (col == Col::Edit || col == Col::Delete) {
        spBasicCode_ButtonClicked(col);
        return;
    }
    markRow(row);
}

bool dlgBasicCode::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down carry the click rule to the row they move to.
    if (watched == spBasicCode && event->type() == QEvent::KeyPress && BusyFlag == 0) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // ActiveRow is still the row before the move, hence the plus or minus one; the first and
        // last rows do nothing at the edges.
        const int row = spBasicCode->ActiveRow();
        if (key == Qt::Key_Up && row > 1)
            markRow(row - 1);
        else if (key == Qt::Key_Down && row >= 1 && row < spBasicCode->MaxRows())
            markRow(row + 1);
    }
    // The key is not consumed, so the grid still moves its active row itself.
    return PickerDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- buttons

void dlgBasicCode::BtnFunc_Click(int index)
{
    if (BusyFlag != 0)
        return;
    if (index == Func::Choose)
        Choose();
    else
        Cancel();
}

void dlgBasicCode::BtnSubFunc_Click()
{
    if (BusyFlag != 0 || !CanInsert(kBasicCodeScreen))
        return;
    QSet<QString> before;
    // The codes listed before the editor opens are remembered, so the saved code can be found
    // afterwards as the one that is new.
    for (int r = 1; r <= spBasicCode->MaxRows(); ++r)
        before.insert(spBasicCode->Text(Col::Code, r).trimmed());

    WindowRegistry &registry = WindowRegistry::instance();
    // Any editor already loaded is unloaded so this one starts in add mode with fresh fields.
    if (registry.find(kBasicCodeEditor))
        registry.unload(kBasicCodeEditor);
    QPointer<dlgUpdateBasicCode> editor = qobject_cast<dlgUpdateBasicCode *>(registry.load(kBasicCodeEditor));
    if (!editor)
        return;
    editor->pboolAdd = true;
    editor->txtUpdate[dlgUpdateBasicCode::Box::Type]->setText(LblTitle[Title::Search]->text());
    editor->txtUpdate[dlgUpdateBasicCode::Box::Type]->setProperty("Tag", m_type);
    editor->Label2[dlgUpdateBasicCode::TypeTitle::TypeName]->setText(m_typeName);
    editor->setWindowTitle(m_typeName + QStringLiteral(" 등록"));
    editor->PlRentKey->setText(QLatin1Char(' ') + m_typeName);
    editor->pFrm = QStringLiteral("dlgBasicCode");
    const int searches = m_searches;
    // Kept past exec() to ask whether it saved; unloaded below.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->exec();
    const bool saved = editor && editor->saved();
    registry.unload(kBasicCodeEditor);
    if (!saved)
        return;
    // The editor refreshes the picker through the registry; a picker opened
    // outside it refreshes here.
    if (m_searches == searches)
        BtnSerch_Click();

    // The register button's choice is the code just saved.
    int newRow = 0;
    // The first row whose code was absent before is taken as the new one; when no code is new,
    // newRow stays 0.
    for (int r = 1; r <= spBasicCode->MaxRows() && newRow == 0; ++r)
        if (!before.contains(spBasicCode->Text(Col::Code, r).trimmed()))
            newRow = r;
    if (newRow == 0)
        return; // not listed under the chosen use option: nothing to choose
    spBasicCode->SetActiveRow(newRow);
    clearMarks();
    setRowMark(newRow, true);
    ChooseSaved();
}

void dlgBasicCode::spBasicCode_ButtonClicked(int col)
{
    if (BusyFlag != 0 || spBasicCode->MaxRows() < 1)
        return;
    // The active row is used rather than the clicked row; the click handler passes only the
    // column.
    const int row = spBasicCode->ActiveRow();
    if (row < 1)
        return;
    const QString code = spBasicCode->Text(Col::Code, row).trimmed();
    if (code.isEmpty())
        return;
    if (col == Col::Delete) {
        deleteCode(code);
        return;
    }
    if (col != Col::Edit)
        return;
    // Unlike Add, an editor already loaded is reused here; Sp_GetBasicCode fills it from the code.
    auto *editor = qobject_cast<dlgUpdateBasicCode *>(WindowRegistry::instance().load(kBasicCodeEditor));
    if (!editor)
        return;
    editor->pboolAdd = false;
    editor->txtUpdate[dlgUpdateBasicCode::Box::Type]->setText(m_typeName);
    editor->txtUpdate[dlgUpdateBasicCode::Box::Type]->setProperty("Tag", m_type);
    editor->Label2[dlgUpdateBasicCode::TypeTitle::TypeName]->setText(m_typeName);
    editor->pFrm = QStringLiteral("dlgBasicCode");
    editor->Sp_GetBasicCode(code);
    // An editor left unshown (its row could not be read) goes too.
    WindowRegistry::instance().unload(kBasicCodeEditor);
}

void dlgBasicCode::deleteCode(const QString &code)
{
    if (!CanDelete(kBasicCodeScreen))
        return;
    const QString name = spBasicCode->Text(Col::Name, spBasicCode->ActiveRow()).trimmed();
    // Only a Yes answer goes on; the name shown is the active row's name column.
    if (MsgBox(QStringLiteral("삭제확인 : ") + name + QStringLiteral("을(를) 삭제하시겠습니까.?"), MsgIcon::Question,
               MsgButtons::YesNo, m_typeName + QStringLiteral(" 삭제"))
        != MsgAnswer::Yes)
        return;
    // A failed open is retried once before sD_BasicCode is called.
    if (!DbOpen())
        DbOpen();
    const bool deleted = DbOpenProc(QStringLiteral("sD_BasicCode"), {code});
    DbClose();
    if (!deleted)
        return;
    MsgBox(QStringLiteral("삭제완료 : 정상적으로 해당 항목이 삭제 되었습니다."), MsgIcon::Information, MsgButtons::OK,
           m_typeName);
    // The list is searched again, so the deleted row disappears and the marks restart on the first
    // row.
    BtnSerch_Click();
}
