/*
 * Builds the screen shared by the intake and contract lists on top of ListScreen.
 * ContractMstParameters supplies the procedures, search fields and code combos, and the
 * constructor records whether the screen is the intake one. SetSpreadTitle lays out the grid,
 * taking three headings from the subclass. A search packs the bar (via SearchBar), the loaded
 * panel and the user's scope into ContractListArguments, and FillSpread colours cancelled rows
 * after the base fill. New and edit actions open dlgUpdateContract, and RunDateTab lets a date tab
 * preset the date controls and then search.
 */
#include "ContractMstList.h"

#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgContract_Mst_Serch.h"
#include "dlgUpdateContract.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace {
constexpr long kYellow = 0xD6FFFF; // RGB(255, 255, 214)

// A non-yellow column gets 0 as its colour; the heading is read as UTF-8 so the Korean literals
// keep their text.
ListColumn col(const char *heading, double width, bool centred = false, bool number = false, bool yellow = false)
{
    return {QString::fromUtf8(heading), width, centred, number, yellow ? kYellow : 0};
}
} // namespace

// While BusyFlag is set, a date tab does nothing. The flag is held only while preset moves the
// date controls and is cleared before BtnSerch_Click runs.
void RunDateTab(ListScreen *list, const std::function<void(const QDate &today)> &preset)
{
    if (BusyFlag)
        return;
    BusyFlag = 1;
    preset(QDate::currentDate());
    BusyFlag = 0;
    list->BtnSerch_Click();
}

ListScreenParams ContractMstParameters(bool intake)
{
    ListScreenParams p;
    p.countProcedure = QStringLiteral("sGet_WContract_MST_CTE");
    p.pageProcedure = QStringLiteral("sR_WContract_MST_CTE");
    p.deleteProcedure = QStringLiteral("sD_WContract_MST");
    p.seekColumns = {QStringLiteral("CONTRACTID")};
    // Only the first and eighth headings differ between the two lists; the order matches
    // ContractListArg's ContractNo..Memo slots that the search text fills.
    p.searchFields = {intake ? QStringLiteral("접수번호") : QStringLiteral("계약번호"), QStringLiteral("고객성명"),
                      QStringLiteral("휴대번호"), QStringLiteral("차량번호"), QStringLiteral("동"),
                      QStringLiteral("호수"), QStringLiteral("위치설명"),
                      intake ? QStringLiteral("상담내용") : QStringLiteral("요청사항"), QStringLiteral("메모사항")};
    // Index 1 makes the customer name the default search field.
    p.searchFieldDefault = 1;
    // In the order Combo::Apartment, Combo::JoinPath; SearchBar reads each combo's current data as
    // the number that ContractListArguments prefixes with "B".
    p.codeCombos = {{QStringLiteral("           -  아파트명  -"), QStringLiteral("88")},
                    {QStringLiteral("   -  가입경로  -"), QStringLiteral("07")}};
    p.searchPanel = kContractPanel;
    p.keyCol = ContractMstList::Col::Key;
    p.deleteTexts.nameCol = ContractMstList::Col::Name;
    return p;
}

ContractMstList::ContractMstList(ListScreenParams params, bool intake, QWidget *parent)
    : ListScreen(std::move(params), parent)
    , m_intake(intake)
{
}

void ContractMstList::LoadControls()
{
    for (QComboBox *combo : CbCombo)
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ContractMstList::SetSpreadTitle()
{
    const QStringList own = OwnHeadings();
    ListSpreadLayout layout;
    // The first ten columns stay in place while the rest scroll.
    layout.frozenCols = 10;
    layout.headerHeight = 16;
    layout.rowHeight = 17;
    const char *days[] = {"일", "월", "화", "수", "목", "금", "토"};
    std::vector<ListColumn> &c = layout.columns;
    // Columns run 1-based in push order: these 17, seven outside weekdays, the outside last wash
    // (25), 내부세차, seven inside weekdays, then 23 more (34 to 56), matching the Col values such as
    // Status 3, Name 10 and JoinPath 43.
    c = {{own.value(0), 12, true},  col("", 10, true),        col("계약상태", 10, true, false, true),
         col("시도", 10, true),     col("구군", 10, true),   col("동면", 10),
         col("아파트명", 18),       col("동", 7, true),      col("호수", 7, true),
         col("고객성명", 10, false, false, true),            col("전화번호", 12),
         col("차종", 8, true),      col("차량명", 10),       col("차량번호", 10),
         col("계약시작일", 10, true), col("계약종료일", 10, true), col("외부세차", 10, true, false, true)};
    // own.value gives an empty heading when OwnHeadings returns fewer than three.
    c[1].heading = own.value(1);
    for (const char *d : days)
        c.push_back(col(d, 4, true));
    c.push_back(col("최근세차일", 10, true));
    c.push_back(col("내부세차", 10, true, false, true));
    for (const char *d : days)
        c.push_back(col(d, 4, true));
    for (const ListColumn &x :
         {col("최근세차일", 10, true), col("기본요금", 8, false, true), col("할인요금", 8, false, true),
          col("전체요금", 9, false, true, true), col("최근입금일", 10, true), col("납입횟수", 7, false, true),
          col("납입금액", 8, false, true), col("연체횟수", 7, false, true), col("연체금액", 8, false, true),
          col("가입경로", 10), col("위치설명", 20), ListColumn{own.value(2), 30}, col("메모사항", 30),
          col("관리담당", 10, true), col("영업그룹", 10, true), col("영업지사", 12, true), col("영업지점", 12, true),
          col("등록자", 8, true), col("등록일시", 18), col("수정자", 8, true), col("수정일시", 18),
          col("취소자", 8, true), col("취소일시", 18)})
        c.push_back(x);
    // 56 columns have headings; maxCols 58 adds columns 57 and 58, which the default
    // FixedHiddenColumns hides as StatusCode and Mail.
    layout.maxCols = 58;
    for (int h : FixedHiddenColumns())
        layout.hiddenCols.push_back(h);
    LaySpread(layout);
}

ContractSearchBar ContractMstList::SearchBar() const
{
    ContractSearchBar bar;
    bar.intake = m_intake;
    bar.searchField = CbSerch->currentIndex();
    bar.searchText = txtSerch->text();
    bar.statusTag = TabTag().toInt();
    bar.apartmentIndex = CbCombo[Combo::Apartment]->currentIndex();
    // The heading item's data does not matter: ContractListArguments ignores index 0.
    bar.apartmentNumber = CbCombo[Combo::Apartment]->currentData().toInt();
    bar.joinIndex = CbCombo[Combo::JoinPath]->currentIndex();
    bar.joinNumber = CbCombo[Combo::JoinPath]->currentData().toInt();
    // This is the number stored with the CbDays item, not its index, so the items' data must
    // follow the 1-to-7 order of the dates table; 0 sends no dates.
    bar.dateField = CbDays->currentData().toInt();
    bar.from = DtpDt[DateBox::From]->date();
    bar.to = DtpDt[DateBox::To]->date();
    return bar;
}

QVariantList ContractMstList::QueryArguments()
{
    // When LoadedContractPanelValues gives no value, only the bar and the scope filter the list.
    return ContractListArguments(SearchBar(), LoadedContractPanelValues(), CurrentListScope());
}

void ContractMstList::FillSpread(const Recordset &page)
{
    // The base fill runs first so that this colour is not overwritten; StatusCode is hidden but is
    // compared after trimming, so a padded "3 " still matches.
    ListScreen::FillSpread(page);
    // A cancelled row shows its status in magenta.
    for (int r = 1; r <= fpSpread->MaxRows(); ++r)
        if (fpSpread->Text(Col::StatusCode, r).trimmed() == QLatin1String("3"))
            SetSpreadCellColor(fpSpread, Col::Status, r, 0, 0xFF00FF);
}

void ContractMstList::OpenNewDialog()
{
    // A fresh dialog, so that the intake titles do not outlive it.
    if (auto *d = qobject_cast<dlgUpdateContract *>(LoadFreshEditor(kContractDialog))) {
        d->pFrm = objectName();
        // pboolAdd is set before PrepareNewDialog, so the subclass's titles go to a dialog already
        // in add mode.
        d->pboolAdd = true;
        PrepareNewDialog(d);
        d->DoModal(); // unloads itself
    }
}

void ContractMstList::OpenEditDialog(const QString &key)
{
    // The static_cast relies on kContractDialog loading a dlgUpdateContract, the type
    // OpenNewDialog gets from it; the callback loads the record by its key.
    OpenRecord(kContractDialog, params().editTitle, key, [this](EditDialog *d, const QString &k) {
        d->pFrm = objectName();
        static_cast<dlgUpdateContract *>(d)->Sp_GetContract(k);
    });
}
