/*
 * Lists the basic codes of one type at a time on top of ListScreen, which the parameters set up
 * with use tabs, text and date search, a summary panel and a delete confirmation. The type combo
 * inserted into the search bar decides the type; choosing a new one reruns the search.
 * QueryArguments turns the bar into sR_BasicCode's arguments, OpenPage runs it, and FillSpread
 * colours the use column and writes the row count. New and edit requests open the basic-code
 * editor through the window registry, labelled with the chosen type's name.
 */
#include "frmbasicCode.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "ExcelExport.h"
#include "Format.h"
#include "Input.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "dlgUpdateBasicCode.h"
#include "CodeProcedures.h"
#include "PositionalArgs.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

namespace {
const QString kName = QStringLiteral("frmbasicCode");
const QString kBasicCdEditor = QStringLiteral("dlgUpdateBasicCd");
const QString kInUse = QStringLiteral("사용중");
// Column 5 is Col::InUse, whose text "사용중" decides the colour in FillSpread.
constexpr int kUseCol = 5;

ListScreenParams parameters()
{
    ListScreenParams p;
    p.name = kName;
    p.title = QStringLiteral("기초코드");
    p.screenCode = kBasicCodeScreen;
    p.deleteProcedure = QStringLiteral("sD_BasicCode");
    // Tag "99" means every row; QueryArguments then leaves the InUse argument Null.
    p.tabs = {{QStringLiteral("       전    체       "), QStringLiteral("99")},
              {QStringLiteral("       사 용 중       "), QStringLiteral("1")},
              {QStringLiteral("       사용안함       "), QStringLiteral("0")}};
    p.searchFields = {QStringLiteral("기초코드"), QStringLiteral("비고사항")};
    // Numbers 1 and 2 are the indexes passed to DateRangeArguments for the registration and change
    // dates.
    p.dateFields = {{QStringLiteral("등록일시"), 1}, {QStringLiteral("수정일시"), 2}};
    p.noDateData = 99;
    p.dateFrom = QDate::currentDate();
    p.dateTo = QDate::currentDate();
    p.sumPanels = {{QStringLiteral("기초코드 집계"), {}}};
    p.pageBar = false;
    p.userLine = true;
    p.searchOnFirstActivation = false;
    p.editTitle = QStringLiteral("기초코드 수정");
    // Column 1 (Col::Code) holds the key that edits and deletes use; column 3 names the row in the
    // delete question.
    p.keyCol = 1;
    p.deleteTexts.title = QStringLiteral("기초코드 삭제");
    p.deleteTexts.noSelectionText = QStringLiteral("삭제 : 삭제하실 대상을 선택하여 주십시오.");
    p.deleteTexts.nameCol = 3;
    p.deleteTexts.questionEnding =
        QStringLiteral("을(를) 삭제하시겠습니까.?\r\n\r\n※ 주의 : 이미 사용된 기초코드를 삭제 하실 경우 항목명의 표기가 "
                       "되지 않습니다. \r\n\r\n가급적 '사용안함'처리를 하셔서 과거내역을 안전하게 보관하시길 바랍니다. ");
    p.deleteTexts.doneText = QStringLiteral("삭제완료 : 정상적으로 기초코드가 삭제 되었습니다.");
    p.deleteTexts.refreshAfterAnyAnswer = true;
    return p;
}

// The types offered, in the order of CbType, with their item data (the type
// as a number). "부서" and "직급" keep types 09 and 10.
struct ListType {
    const char *caption; // UTF-8
    int itemData;
};
// The item data becomes the two-digit type through BasicType, e.g. 3 gives "03" and 62 gives "62".
constexpr ListType kTypes[] = {
    {"입금타입", 1},    {"결제방식", 3}, {"결제은행", 62}, {"월출금일", 63}, {"채널구분", 4},
    {"관리지역", 5},    {"가입경로", 7}, {"업체구분", 8},  {"부서", 9},      {"직급", 10},
    {"구성품분류", 11}, {"브랜드", 12},  {"상품타입", 13}, {"상품규격", 14}, {"상품단위", 15},
};
} // namespace

frmbasicCode::frmbasicCode(QWidget *parent)
    : ListScreen(parameters(), parent)
{
    CbType = new QComboBox(PLSerchBar);
    CbType->setObjectName(QStringLiteral("CbType"));
    CbType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const ListType &t : kTypes)
        CbType->addItem(QString::fromUtf8(t.caption), t.itemData);
    CbType->setCurrentIndex(0);
    // The combo goes first in the search bar only if that bar uses a QHBoxLayout; otherwise it
    // stays unplaced.
    if (auto *bar = qobject_cast<QHBoxLayout *>(PLSerchBar->layout()))
        bar->insertWidget(0, CbType);
    // activated fires only on a user's choice, and is ignored while a search or load is running.
    connect(CbType, &QComboBox::activated, this, [this] {
        if (BusyFlag == 0)
            BtnSerch_Click();
    });

    // PlMain[0] is the label inside the first summary panel; it stays null when none is found,
    // which FillSpread checks.
    if (!PanelSumLabel.empty())
        PlMain[0] = PanelSumLabel[0]->findChild<QLabel *>();
    resize(960, 600);
}

QString frmbasicCode::BasicType() const
{
    // Pads the number to two digits, e.g. 9 gives "09".
    return QStringLiteral("%1").arg(CbType->currentData().toInt(), 2, 10, QLatin1Char('0'));
}

QVariantList frmbasicCode::QueryArguments()
{
    using namespace BasicCodeListArg;
    PositionalArgs<Index> args;
    args[Type] = BasicType();
    const QString tag = TabTag().toString().trimmed();
    // A blank or "99" tab leaves the use argument unset.
    if (tag != QLatin1String("99") && !tag.isEmpty())
        args[InUse] = tag;
    args.setRun(Name, Remark, SearchTextArguments());
    args.setRun(RegDateFrom, RegDateTo, DateRangeArguments(1));
    args.setRun(EditDateFrom, EditDateTo, DateRangeArguments(2));
    return args.list();
}

void frmbasicCode::SetSpreadTitle()
{
    // Laid out once: a failed search leaves the rows of the one before.
    if (!m_laidOut) {
        ListSpreadLayout layout;
        layout.headerHeight = 16;
        layout.rowHeight = 18;
        layout.columns = {
            {QStringLiteral("번호"), 10, true},
            {QStringLiteral("구분"), 10, true, false, 0xD6FFFF},
            {QString(), 20, false, false, 0xFAF3F1},
            {QStringLiteral("비고사항"), 30},
            {QStringLiteral("사용여부"), 7, true},
            {QStringLiteral("정렬순서"), 7, true},
            {QStringLiteral("등록자"), 8, true},
            {QStringLiteral("등록일시"), 18},
            {QStringLiteral("수정자"), 8, true},
            {QStringLiteral("수정일시"), 18},
            {QString(), 10},
        };
        // Column 11 holds the raw IsUse flag that listBasicCodes returns last.
        layout.hiddenCols = {Col::Hidden};
        LaySpread(layout);
        m_laidOut = true;
    }
    fpSpread->SetColHeader(Col::Name, CbType->currentText());
}

bool frmbasicCode::OpenPage(const QVariantList &args, qint64, qint64)
{
    return DbOpenProc(QStringLiteral("sR_BasicCode"), args);
}

void frmbasicCode::FillSpread(const Recordset &page)
{
    // Colours the use column after the base fill: blue text for rows in use, red for any other
    // text.
    ListScreen::FillSpread(page);
    const int rows = fpSpread->MaxRows();
    for (int r = 1; r <= rows; ++r) {
        const bool inUse = fpSpread->Text(kUseCol, r).trimmed() == kInUse;
        fpSpread->SetCellColor(kUseCol, r, QColor(), inUse ? QColor(0, 0, 255) : QColor(255, 0, 0));
    }
    // Writes e.g. "부서 : 1,234건" from the row count, when the label was found.
    if (PlMain[0])
        PlMain[0]->setText(CbType->currentText() + QStringLiteral(" : ") + FormatThousands(rows)
                           + QStringLiteral("건"));
}

void frmbasicCode::BtnFunc_Click(int index)
{
    // Only the Excel button is handled here; it needs the idle state and print rights for the
    // basic-code screen.
    if (index != ListButton::Excel) {
        ListScreen::BtnFunc_Click(index);
        return;
    }
    if (BusyFlag != 0)
        return;
    if (CanPrint(kBasicCodeScreen))
        ExportSpreadToExcel(fpSpread, this, QStringLiteral("기초코드관리"), 0, QString());
}

void frmbasicCode::OpenNewDialog()
{
    WindowRegistry &registry = WindowRegistry::instance();
    // The QPointer goes null if the editor is destroyed during these calls, which the checks rely
    // on.
    QPointer<dlgUpdateBasicCd> editor = qobject_cast<dlgUpdateBasicCd *>(registry.load(kBasicCdEditor));
    if (!editor)
        return;
    editor->pboolAdd = true;
    editor->pFrm.clear();
    // Only a new code needs the type; an edit reads it with the row.
    editor->pBasicType = BasicType();
    editor->LblTitle[dlgUpdateBasicCd::Title::TypeName]->setText(CbType->currentText());
    editor->lblKey->setText(QLatin1Char(' ') + CbType->currentText());
    editor->exec();
}

void frmbasicCode::OpenEditDialog(const QString &key)
{
    WindowRegistry &registry = WindowRegistry::instance();
    QPointer<dlgUpdateBasicCd> editor = qobject_cast<dlgUpdateBasicCd *>(registry.load(kBasicCdEditor));
    if (!editor)
        return;
    editor->pboolAdd = false;
    editor->pFrm.clear();
    editor->LblTitle[dlgUpdateBasicCd::Title::TypeName]->setText(CbType->currentText());
    editor->lblKey->setText(QLatin1Char(' ') + CbType->currentText());
    // A row that fails to load unloads the editor instead of showing it.
    editor->Sp_GetBasicCode(key);
    // A row that could not be read is not offered for editing.
    if (editor && editor->rowLoaded())
        editor->exec();
    else
        registry.unload(kBasicCdEditor);
}
