/*
 * Shows the template manager: a category grid and, beside it, the templates of the category last
 * clicked, each row ending in edit and delete cells. The first Show or activation loads both grids
 * once, starting with the templates of category code 1. Later refills go through GetGroupMst and
 * GetGroupSub, which expect a connection that is already open. Clicks on the grids and the add
 * buttons check the rights for kMailTemplateScreen, open the editor dialogs modally through the
 * window registry and unload them afterwards; the editors refresh these grids themselves when they
 * save.
 */
#include "E_Mail_GroupSelect.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "E_Mail_GroupMst.h"
#include "E_Mail_GroupSub.h"
#include "Input.h"
#include "MsgBox.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCategoryEditor = QStringLiteral("E_Mail_GroupMst");
const QString kTemplateEditor = QStringLiteral("E_Mail_GroupSub");
const QString kEdit = QStringLiteral("수정");
const QString kEMailGroupSelectDelete = QStringLiteral("삭제");
// Code of the category that can be neither edited nor deleted; deleteTemplate also falls back to
// it when no category row is active.
const QString kOther = QStringLiteral("1");

// The rows with the two button cells after them.
void fill(SpreadGrid *grid, const Recordset &r, const QList<int> &fields)
{
    grid->ClearRows();
    for (const QVariantList &row : r.Rows()) {
        QStringList texts;
        // fields picks recordset columns by position into grid columns from 1 on: {0, 1} fills
        // Code and Name, so the two button texts land in columns 3 and 4, matching MstCol; {0, 1,
        // 2} puts them in 4 and 5, matching Col.
        for (int f : fields)
            texts << row.value(f).toString();
        texts << kEdit << kEMailGroupSelectDelete;
        grid->AddRow(texts);
    }
}

template <class Editor>
Editor *loadEditor(const QString &name)
{
    // A registry window of another type yields null, which callers treat as nothing to show.
    return qobject_cast<Editor *>(WindowRegistry::instance().load(name));
}

bool yes(const QString &text, const QString &title)
{
    return MsgBox(text, MsgIcon::Question, MsgButtons::YesNo, title) == MsgAnswer::Yes;
}
} // namespace

E_Mail_GroupSelect::E_Mail_GroupSelect(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("E_Mail_GroupSelect"));
    setWindowTitle(QStringLiteral("이메일 양식"));
    SetBusyCursor(-1, this);
    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("이메일 발송양식"), this));
    root->addWidget(
        new QLabel(QStringLiteral("(자주 사용하는 이메일 문구를 등록하여 이메일 전송을 보다 간편하게 하실수가 있습니다.)"), this));
    auto *grids = new QHBoxLayout;
    const auto column = [&](const QString &title, SpreadGrid *&grid, QPushButton *&add) {
        auto *box = new QVBoxLayout;
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(title, this), 1);
        add = new QPushButton(QStringLiteral("추가"), this);
        add->setAutoDefault(false);
        head->addWidget(add);
        box->addLayout(head);
        grid = new SpreadGrid(this);
        InitSpreadStyle(grid);
        box->addWidget(grid);
        grids->addLayout(box);
    };
    // The add buttons are stored at the Add enum positions, which the connect loop below passes
    // back as the index to BtnAdd_Click.
    column(QStringLiteral("양식분류"), fpSpreadMst, BtnAdd[Add::Category]);
    column(QStringLiteral("이메일 양식"), fpSpread, BtnAdd[Add::Template]);
    root->addLayout(grids, 1);
    fpSpreadMst->SetMaxCols(4);
    const char *mst[] = {"번호", "양식분류", "수정", "삭제"};
    const double mstWidths[] = {3, 19.8, 4, 4};
    for (int c = 1; c <= 4; ++c) {
        fpSpreadMst->SetColHeader(c, QString::fromUtf8(mst[c - 1]));
        fpSpreadMst->SetColWidth(c, mstWidths[c - 1]);
    }
    // The code column stays hidden but is read back on every click to address the database.
    fpSpreadMst->SetColHidden(MstCol::Code, true);
    fpSpreadMst->SetColBackColor(MstCol::Name, QColor(253, 241, 227));
    fpSpread->SetMaxCols(5);
    const char *sub[] = {"번호", "분류", "제목", "수정", "삭제"};
    const double subWidths[] = {3, 8, 26.2, 4, 4};
    for (int c = 1; c <= 5; ++c) {
        fpSpread->SetColHeader(c, QString::fromUtf8(sub[c - 1]));
        fpSpread->SetColWidth(c, subWidths[c - 1]);
    }
    fpSpread->SetColHidden(Col::Code, true);
    fpSpread->SetColBackColor(Col::Category, QColor(253, 241, 227));
    fpSpread->SetColBackColor(Col::Title, QColor(250, 250, 250));
    BtnClose = new QPushButton(QStringLiteral("닫기(E)"), this);
    BtnClose->setAutoDefault(false);
    root->addWidget(BtnClose, 0, Qt::AlignRight);

    connect(fpSpreadMst, &SpreadGrid::cellClicked, this, &E_Mail_GroupSelect::fpSpreadMst_Click);
    connect(fpSpread, &SpreadGrid::cellClicked, this, &E_Mail_GroupSelect::fpSpread_Click);
    for (int i = 0; i < 2; ++i)
        connect(BtnAdd[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnAdd_Click(i); }));
    connect(BtnClose, &QPushButton::clicked, this, [this] {
        // Close is ignored while a database action is running.
        if (BusyFlag == 0)
            close();
    });
    resize(720, 460);
    SetBusyCursor(0, this);
}

bool E_Mail_GroupSelect::event(QEvent *e)
{
    // m_loaded makes the load run once, whichever of Show or WindowActivate arrives first; later
    // activations keep the grids as they are.
    if ((e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) && !m_loaded) {
        m_loaded = true;
        SetBusyCursor(-1, this);
        if (DbOpenWithRetry()) {
            GetGroupMst();
            // The template grid starts on category code 1, the same code as kOther.
            GetGroupSub(1);
            DbClose();
        }
        SetBusyCursor(0, this);
    }
    return QDialog::event(e);
}

void E_Mail_GroupSelect::GetGroupMst()
{
    if (DbOpenProc(QStringLiteral("sR_MailGroupMst"), {QStringLiteral("0")}))
        fill(fpSpreadMst, DbRecordset, {0, 1});
}

void E_Mail_GroupSelect::GetGroupSub(const QVariant &groupCd)
{
    // A blank code clears the template grid without a query, which deleteCategory relies on when
    // no valid row stays active.
    if (groupCd.toString().trimmed().isEmpty()) {
        fpSpread->ClearRows();
        return;
    }
    // If the procedure fails the grid keeps its previous rows.
    if (DbOpenProc(QStringLiteral("sR_MailGroupSub"), {groupCd}))
        fill(fpSpread, DbRecordset, {0, 1, 2});
}

void E_Mail_GroupSelect::fpSpreadMst_Click(int col, int row)
{
    // Clicks while busy and clicks on rows outside 1 to MaxRows do nothing.
    if (BusyFlag != 0 || row < 1 || row > fpSpreadMst->MaxRows())
        return;
    // The active row records the chosen category, which the delete handlers read afterwards to
    // decide which templates to reload.
    fpSpreadMst->SetActiveRow(row);
    if (col == MstCol::Name) {
        SetBusyCursor(-1, this);
        // Only a click on the name column queries; it opens and closes its own connection because
        // GetGroupSub needs one open.
        if (DbOpenWithRetry()) {
            GetGroupSub(fpSpreadMst->Text(MstCol::Code, row));
            DbClose();
        }
        SetBusyCursor(0, this);
    } else if (col == MstCol::Edit) {
        editCategory(row);
    } else if (col == MstCol::Delete) {
        deleteCategory(row);
    }
}

void E_Mail_GroupSelect::fpSpread_Click(int col, int row)
{
    if (BusyFlag != 0 || row < 1 || row > fpSpread->MaxRows())
        return;
    fpSpread->SetActiveRow(row);
    if (col == Col::Edit)
        editTemplate(row);
    else if (col == Col::Delete)
        deleteTemplate(row);
}

void E_Mail_GroupSelect::editCategory(int row)
{
    if (!CanUpdate(kMailTemplateScreen))
        return;
    if (fpSpreadMst->Text(MstCol::Code, row).trimmed() == kOther) {
        MsgBox(QStringLiteral("수정확인 : 기타분류는 수정을 하실수가 없습니다."), MsgIcon::Critical, MsgButtons::OK,
               QStringLiteral("양식분류 수정"));
        return;
    }
    // The editor saves and refreshes this dialog's category grid on its own; unload runs even when
    // loading failed.
    if (auto *editor = loadEditor<E_Mail_GroupMst>(kCategoryEditor)) {
        editor->setCategory(fpSpreadMst->Text(MstCol::Code, row).trimmed(), fpSpreadMst->Text(MstCol::Name, row).trimmed());
        editor->exec();
    }
    WindowRegistry::instance().unload(kCategoryEditor);
}

void E_Mail_GroupSelect::deleteCategory(int row)
{
    if (!CanDelete(kMailTemplateScreen))
        return;
    const QString code = fpSpreadMst->Text(MstCol::Code, row).trimmed();
    if (code == kOther) {
        MsgBox(QStringLiteral("삭제확인 : 기타분류는 삭제를 하실수가 없습니다."), MsgIcon::Critical, MsgButtons::OK,
               QStringLiteral("양식분류 삭제"));
        return;
    }
    if (!yes(QStringLiteral("삭제확인 : ") + fpSpreadMst->Text(MstCol::Name, row).trimmed() + QStringLiteral("을(를) 삭제하시겠습니까.?"),
             QStringLiteral("양식분류 삭제")))
        return;
    // Rights, the kOther check and the confirmation all come before any connection is opened.
    if (!DbOpenWithRetry())
        return;
    if (DbOpenProc(QStringLiteral("sD_MailGroupMst"), {code})) {
        GetGroupMst();
        const int active = fpSpreadMst->ActiveRow();
        // After the refill the active row may point past the new last row, e.g. row 3 when two
        // categories remain; then the empty QString clears the template grid instead of reading a
        // missing row.
        GetGroupSub(active >= 1 && active <= fpSpreadMst->MaxRows() ? fpSpreadMst->Text(MstCol::Code, active) : QString());
        MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information, MsgButtons::OK,
               QStringLiteral("삭제완료"));
    }
    // The connection is closed whether or not the delete succeeded.
    DbClose();
}

void E_Mail_GroupSelect::editTemplate(int row)
{
    if (!CanUpdate(kMailTemplateScreen))
        return;
    if (auto *editor = loadEditor<E_Mail_GroupSub>(kTemplateEditor)) {
        // GetGroupSubData puts the editor into edit mode and loads the template by its hidden
        // code.
        editor->GetGroupSubData(fpSpread->Text(Col::Code, row).trimmed());
        editor->exec();
    }
    WindowRegistry::instance().unload(kTemplateEditor);
}

// The delete right guards a delete (not only the read right).
void E_Mail_GroupSelect::deleteTemplate(int row)
{
    if (!CanDelete(kMailTemplateScreen))
        return;
    const QString code = fpSpread->Text(Col::Code, row).trimmed();
    if (code.isEmpty()) {
        MsgBox(QStringLiteral("삭제확인 : 삭제를 하실 메일양식을 선택하여 주십시오.!"), MsgIcon::Critical, MsgButtons::OK,
               QStringLiteral("메일양식 삭제"));
        return;
    }
    if (!yes(QStringLiteral("삭제확인 : ") + fpSpread->Text(Col::Title, row).trimmed() + QStringLiteral("을(를) 삭제하시겠습니까.?"),
             QStringLiteral("메일양식 삭제")))
        return;
    if (!DbOpenWithRetry())
        return;
    if (DbOpenProc(QStringLiteral("sD_MailGroupSub"), {code})) {
        const int active = fpSpreadMst->ActiveRow();
        // Templates are reread for the active category, or for kOther when no category row is
        // active.
        GetGroupSub(active >= 1 ? fpSpreadMst->Text(MstCol::Code, active) : kOther);
        MsgBox(QStringLiteral("삭제완료 : 정상적으로 삭제 되었습니다."), MsgIcon::Information, MsgButtons::OK,
               QStringLiteral("삭제완료"));
    }
    DbClose();
}

void E_Mail_GroupSelect::BtnAdd_Click(int index)
{
    if (BusyFlag != 0 || !CanInsert(kMailTemplateScreen))
        return;
    // Add::Category opens the category editor; any other index opens the template editor.
    const QString name = index == Add::Category ? kCategoryEditor : kTemplateEditor;
    if (auto *editor = qobject_cast<QDialog *>(WindowRegistry::instance().load(name))) {
        if (auto *c = qobject_cast<E_Mail_GroupMst *>(editor))
            c->pboolAdd = true;
        if (auto *t = qobject_cast<E_Mail_GroupSub *>(editor))
            t->pboolAdd = true;
        editor->exec();
    }
    WindowRegistry::instance().unload(name);
}
