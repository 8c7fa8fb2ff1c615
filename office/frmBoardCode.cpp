/*
 * Configures the shared list screen for board categories: one tab per hosted board, a search over
 * the category text, and add, edit and delete hooks that open the category editor or call stored
 * procedures. The current tab index picks a row of kBoardCodeBoards. That row gives the board code
 * for the query and the editor, and the board name the editor shows. The grid's hidden code column
 * supplies the key that the delete procedure takes.
 */
#include "frmBoardCode.h"

#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "SpreadGrid.h"
#include "dlgUpdateBoardCd.h"
#include "OfficeProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>

namespace {
const QString kBoardCodeEditor = QStringLiteral("dlgUpdateBoardCd");
constexpr int kCodeCol = 3;

struct BoardKind {
    const char *caption;
    const char *tag;
    const char *code;
    const char *newName;
    const char *editName;
};
// Tabs are added in this order, so tab i must stay row i here for boardOfTab to pick the right
// board. The first board's name for a new category differs from its name for an edit.
constexpr BoardKind kBoardCodeBoards[] = {
    {"     본사 공지사항     ", "1", "B0000001", "일반 공지사항", "본사 공지사항"},
    {"     채널 공지사항     ", "2", "B0000002", "채널 공지사항", "채널 공지사항"},
    {"     일반 게시판     ", "3", "B0000003", "일반 게시판", "일반 게시판"},
    {"     자유 게시판     ", "4", "B0000004", "자유 게시판", "자유 게시판"},
};

ListScreenParams parameters()
{
    ListScreenParams p;
    p.name = QStringLiteral("frmBoardCode");
    p.title = QStringLiteral("카테고리");
    p.screenCode = kBoardCodeScreen;
    for (const BoardKind &b : kBoardCodeBoards)
        p.tabs.push_back({QString::fromUtf8(b.caption), QString::fromLatin1(b.tag)});
    p.searchFields = {QStringLiteral("카테고리"), QStringLiteral("비고사항")};
    p.pageBar = false;
    p.userLine = true;
    p.updateRightBeforeEdit = true;
    p.editTitle = QStringLiteral("카테고리 수정");
    // Column 1 (the number) is the row key passed to the edit and delete hooks. Column 4 (the
    // category) names the row in the delete question.
    p.keyCol = 1;
    p.deleteTexts.title = QStringLiteral("카테고리 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.nameCol = 4;
    p.deleteTexts.questionEnding = QStringLiteral("을(를) 삭제하시겠습니까.?");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 해당 카테고리가 삭제 되었습니다.");
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

const BoardKind *boardOfTab(int index)
{
    // Any index out of range, including -1 when there is no tab bar, gives null and so an empty
    // code and name.
    return index >= 0 && index < int(std::size(kBoardCodeBoards)) ? &kBoardCodeBoards[index] : nullptr;
}
} // namespace

frmBoardCode::frmBoardCode(QWidget *parent)
    : ListScreen(parameters(), parent)
{
    resize(760, 560);
}

QString frmBoardCode::BoardCode() const
{
    const BoardKind *b = boardOfTab(TabControl ? TabControl->currentIndex() : -1);
    return b ? QString::fromLatin1(b->code) : QString();
}

QString frmBoardCode::BoardName(bool forNew) const
{
    const BoardKind *b = boardOfTab(TabControl ? TabControl->currentIndex() : -1);
    return b ? QString::fromUtf8(forNew ? b->newName : b->editName) : QString();
}

// The board of the tab, then the name pattern whatever field is chosen.
QVariantList frmBoardCode::QueryArguments()
{
    const QString code = BoardCode();
    const QString text = txtSerch->text().trimmed();
    PositionalArgs<BoardCategoryListArg::Index> args;
    // A tab with no board or a blank search leaves that argument unset.
    if (!code.isEmpty())
        args[BoardCategoryListArg::Board] = code;
    if (!text.isEmpty())
        args[BoardCategoryListArg::Text] = text;
    return args.list();
}

void frmBoardCode::SetSpreadTitle()
{
    // The layout is applied once per screen; later calls return at once.
    if (m_laidOut)
        return;
    ListSpreadLayout layout;
    layout.rowHeight = 18;
    layout.columns = {
        {QStringLiteral("번호"), 10, true},
        {QStringLiteral("구분"), 15, true},
        {QString(), 10},
        {QStringLiteral("카테고리"), 35},
    };
    layout.hiddenCols = {kCodeCol};
    LaySpread(layout);
    m_laidOut = true;
}

// The row range is not passed on: the page bar is off and the procedure gets only the board and
// the search text.
bool frmBoardCode::OpenPage(const QVariantList &args, qint64, qint64)
{
    return DbOpenProc(QStringLiteral("sR_BoardCategory"), args);
}

void frmBoardCode::OpenNewDialog()
{
    QPointer<dlgUpdateBoardCd> editor =
        qobject_cast<dlgUpdateBoardCd *>(WindowRegistry::instance().load(kBoardCodeEditor));
    // When the registry gives back no editor of this type, nothing opens.
    if (!editor)
        return;
    // Marks the editor as adding, with the current board as its basic type and the board's name
    // for a new category.
    editor->pboolAdd = true;
    editor->pFrm.clear();
    editor->pBasicType = BoardCode();
    editor->setBoard(BoardCode(), BoardName(true));
    editor->exec();
}

void frmBoardCode::OpenEditDialog(const QString &key)
{
    WindowRegistry &registry = WindowRegistry::instance();
    QPointer<dlgUpdateBoardCd> editor = qobject_cast<dlgUpdateBoardCd *>(registry.load(kBoardCodeEditor));
    if (!editor)
        return;
    editor->pboolAdd = false;
    editor->pFrm.clear();
    editor->pBasicType = BoardCode();
    editor->setBoard(BoardCode(), BoardName(false));
    // The QPointer turns null if the editor is deleted while the row loads, so it is checked
    // before rowLoaded is read.
    editor->Sp_GetBasicCode(key);
    // A category that is gone is not offered for editing.
    if (editor && editor->rowLoaded())
        editor->exec();
    else
        registry.unload(kBoardCodeEditor);
}

// The delete procedure takes the category code of the row, not its number.
bool frmBoardCode::DeleteRecord(const QString &)
{
    // The key argument is ignored. An empty code at the active row fails without calling the
    // procedure.
    const QString code = fpSpread->Text(kCodeCol, fpSpread->ActiveRow()).trimmed();
    return !code.isEmpty() && DbOpenProc(QStringLiteral("sD_BBS_CATEGORY"), {code});
}
