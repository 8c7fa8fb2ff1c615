/*
 * A customer picker: a type combo filled from basic codes and a name box drive the
 * sR_Serch_Customer_QV procedure, whose rows are bound into spCustomer for the caller to read
 * after a choice. The constructor builds the widgets, then Form_Load opens the connection once to
 * set the grid's columns and fill the combo, holding BusyFlag at -1 meanwhile. BtnSerch_Click
 * checks the search text, opens the connection and runs Sp_SerchCustomer, which enables Choose
 * only when rows came back. Choose and Close both pass through BtnFunc_Click, which ignores them
 * while BusyFlag is set.
 */
#include "dlgSerchCustom.h"

#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "CustomerLogic.h"
#include "Db.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "SpreadGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSerchCustomCaption = QStringLiteral("고객찾기");
} // namespace

dlgSerchCustom::dlgSerchCustom(QWidget *parent)
    : PickerDialog(parent)
{
    setWindowTitle(kSerchCustomCaption);
    // buildLayout must come first: Form_Load fills cbSerchCd and sets up spCustomer, both created
    // there.
    buildLayout();
    Form_Load();
    resize(820, 520);
}

void dlgSerchCustom::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *filter = new QHBoxLayout;
    LblTitle[Title::Type] = MakeTitleLabel(QStringLiteral("고객타입"), this);
    cbSerchCd = new QComboBox(this);
    filter->addWidget(LblTitle[Title::Type]);
    filter->addWidget(cbSerchCd, 1);
    root->addLayout(filter);
    AddLookupSearchRow(root, QStringLiteral("고객성명"), LblTitle[Title::Search], txtSerch, PLtxtBack18, BtnSerch, this);
    Label2 = new QLabel(kLookupHint, this);
    root->addWidget(Label2);
    spCustomer = new SpreadGrid(this);
    // fpSpread points at the same grid as spCustomer.
    fpSpread = spCustomer;
    root->addWidget(spCustomer, 1);
    AddChooseCloseBar(root, BtnFunc[Func::Choose], BtnFunc[Func::Close], this);

    SetupSearchBox(txtSerch, PLtxtBack18, [this] { BtnSerch_Click(); });
    connect(BtnSerch, &QPushButton::clicked, this, [this] { BtnSerch_Click(); });
    for (int i : {Func::Choose, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    ChooseOnGrid(spCustomer, [this] { BtnFunc_Click(Func::Choose); });
}

void dlgSerchCustom::SetSpreadTitle()
{
    InitSpreadStyle(spCustomer);
    spCustomer->SetMaxCols(8);
    const char *titles[] = {"고객번호", "구분", "고객타입", "고객성명", "전화번호", "휴대번호", "주소", "이메일"};
    // One width per grid column; grid columns count from 1, so column c takes titles[c - 1] and
    // widths[c - 1].
    const double widths[] = {13, 5, 15, 11, 15, 15, 20, 20};
    for (int c = 1; c <= 8; ++c) {
        spCustomer->SetColHeader(c, QString::fromUtf8(titles[c - 1]));
        spCustomer->SetColWidth(c, widths[c - 1]);
    }
    SetSpreadColAlign(spCustomer, Col::Id, 2);
    SetSpreadColAlign(spCustomer, Col::Mobile, 2);
    spCustomer->SetFrozenCols(2);
    SetRowHeaderWidth(spCustomer, 4);
    spCustomer->SetMaxRows(0);
    // The Kind column stays in every row but is not shown.
    SetSpreadColHidden(spCustomer, Col::Kind, true);
}

void dlgSerchCustom::Form_Load()
{
    // The previous BusyFlag is kept and restored at the end, so handlers that test BusyFlag ignore
    // what the filling triggers.
    const int busy = BusyFlag;
    BusyFlag = -1;
    // A failed open is tried once more; the loading goes on either way.
    if (!DbOpen())
        DbOpen();
    SetSpreadTitle();
    // The extra "all types" entry comes first, so index 0 is selected below and means no type
    // filter.
    FillBasicCodeCombo(cbSerchCd, QStringLiteral("06"), QString(),
                       QStringLiteral("              --   고객타입 전체   --"), QStringLiteral("1"));
    cbSerchCd->setCurrentIndex(0);
    DbClose();
    BusyFlag = busy;
}

void dlgSerchCustom::BtnSerch_Click()
{
    if (!PickerTextLongEnough(txtSerch->text())) {
        MsgBox(QStringLiteral("검색어는 최소 2자(한글1자) 이상 입력하여 주십시오."), MsgIcon::Exclamation,
               MsgButtons::OK, QStringLiteral("경고 - ") + windowTitle());
        txtSerch->setFocus();
        return;
    }
    SetMousePointer(MousePointer::Hourglass);
    // Sp_SerchCustomer returns false when the procedure failed; DbClose runs only after a run that
    // succeeded.
    if (DbOpen() && Sp_SerchCustomer())
        DbClose();
    SetMousePointer(MousePointer::Default);
}

bool dlgSerchCustom::Sp_SerchCustomer()
{
    const ListScope own = CurrentListScope();
    // Both the index and the code go along, so the all-types entry at index 0 can be told apart
    // from a real type.
    const QVariantList args = CustomerPickerArgs(cbSerchCd->currentIndex(), cbSerchCd->currentData().toInt(), own.head,
                                                 own.agent1, own.agent2, txtSerch->text());
    if (!DbOpenProc(QStringLiteral("sR_Serch_Customer_QV"), args))
        return false;
    // The grid is emptied before binding, so rows of the last search never stay behind.
    spCustomer->SetMaxRows(0);
    BindSpread(DbRecordset);
    if (spCustomer->MaxRows() > 0) {
        BtnFunc[Func::Choose]->setEnabled(true);
        // Before the first show the focus is left where FocusOnOpening puts it.
        if (!m_firstActivation && spCustomer->isVisible())
            spCustomer->setFocus();
    } else {
        BtnFunc[Func::Choose]->setEnabled(false);
        ShowNothingFound(windowTitle());
        txtSerch->setFocus();
    }
    return true;
}

void dlgSerchCustom::showEvent(QShowEvent *event)
{
    PickerDialog::showEvent(event);
    // Only the first show moves the focus; later shows keep it.
    if (!m_firstActivation)
        return;
    FocusOnOpening(txtSerch);
    m_firstActivation = false;
}

void dlgSerchCustom::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Choose)
        Choose();
    else if (index == Func::Close)
        Cancel();
}
