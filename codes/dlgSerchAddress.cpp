/*
 * The address lookup dialog: it searches the public zip-code catalog for the typed text, lists up
 * to kPickerRowLimit matches in spAddress, and keeps LBL_ZIPCODE and txtAddress in step with the
 * active row. The chosen-address fields are refreshed on a grid click, on an active-row change
 * while BusyFlag is 0, and on Enter in the grid. Enter in the grid then moves to txtLastAddress,
 * and Enter there chooses. BusyFlag also blocks the Choose and Close buttons.
 */
#include "dlgSerchAddress.h"

#include "ListPaging.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "Input.h"
#include "LookupArgs.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "SpreadGrid.h"
#include "ZipCode.h"

#include <algorithm>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("주소 찾기");
} // namespace

dlgSerchAddress::dlgSerchAddress(QWidget *parent)
    : PickerDialog(parent)
{
    setWindowTitle(kCaption);
    buildLayout();
    // SetSpreadTitle configures spAddress, which only exists once buildLayout has run, so this
    // order is required.
    SetSpreadTitle();
    resize(680, 520);
}

void dlgSerchAddress::buildLayout()
{
    auto *root = new QVBoxLayout(this);

    AddLookupSearchRow(root, QStringLiteral("주소입력"), LblTitle[Title::Search], txtSerch, PLtxtBack18, BtnSerch, this);

    Label2 = new QLabel(kLookupHint, this);
    root->addWidget(Label2);
    spAddress = new SpreadGrid(this);
    fpSpread = spAddress;
    root->addWidget(spAddress, 1);

    auto *chosen = new QGridLayout;
    LblTitle[Title::Chosen] = MakeTitleLabel(QStringLiteral("선택된주소"), this);
    LBL_ZIPCODE = new QLabel(this);
    LBL_ZIPCODE->setMinimumWidth(60);
    LBL_ZIPCODE->setAlignment(Qt::AlignCenter);
    txtAddress = new QLineEdit(this);
    LblTitle[Title::Rest] = MakeTitleLabel(QStringLiteral("나머지주소"), this);
    txtLastAddress = new QLineEdit(this);
    chosen->addWidget(LblTitle[Title::Chosen], 0, 0);
    chosen->addWidget(LBL_ZIPCODE, 0, 1);
    chosen->addWidget(txtAddress, 0, 2);
    chosen->addWidget(LblTitle[Title::Rest], 1, 0);
    chosen->addWidget(txtLastAddress, 1, 1, 1, 2);
    chosen->setColumnStretch(2, 1);
    root->addLayout(chosen);

    AddChooseCloseBar(root, BtnFunc[Func::Choose], BtnFunc[Func::Close], this);

    SetupSearchBox(txtSerch, PLtxtBack18, [this] { BtnSerch_Click(); });
    connect(BtnSerch, &QPushButton::clicked, this, Guarded(this, [this] { BtnSerch_Click(); }));
    // The index is handed to BtnFunc_Click, which treats Func::Choose as choose and every other
    // value as close.
    for (int i : {0, 1})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));

    // The active row's address and zip code follow every click and every key
    // that moves the active row.
    connect(spAddress, &SpreadGrid::cellClicked, this, [this] { copyActiveRow(); });
    // While BusyFlag is non-zero an active-row move leaves the chosen fields alone; a cell click
    // still copies.
    connect(spAddress, &SpreadGrid::activeRowChanged, this, [this] {
        if (BusyFlag == 0)
            copyActiveRow();
    });
    // With an empty grid a double-click does nothing; otherwise the user goes on to type the rest
    // of the address.
    connect(spAddress, &SpreadGrid::cellDoubleClicked, this, [this] {
        if (spAddress->MaxRows() > 0)
            txtLastAddress->setFocus();
    });
    OnKeyPress(spAddress, [this](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        // Zeroing the key code swallows the Enter after it is handled.
        keyAscii = 0;
        copyActiveRow();
        txtLastAddress->setFocus();
    });
    OnKeyPress(txtLastAddress, [this](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter)
            return;
        keyAscii = 0;
        // Enter in the rest-address box goes through the same BusyFlag check as the Choose button.
        BtnFunc_Click(0);
    });
}

void dlgSerchAddress::SetSpreadTitle()
{
    InitSpreadStyle(spAddress);
    spAddress->SetMaxCols(4);
    // Column 4 is untitled because it is hidden; it holds the address without land-parcel numbers,
    // which is what copyActiveRow puts in txtAddress.
    const char *titles[] = {"지역", "주소", "우편번호", ""};
    const double widths[] = {7, 50.5, 10, 8};
    for (int c = 1; c <= 4; ++c) {
        spAddress->SetColHeader(c, QString::fromUtf8(titles[c - 1]));
        spAddress->SetColWidth(c, widths[c - 1]);
    }
    for (int c : {Col::Region, Col::Zip, Col::Street})
        SetSpreadColAlign(spAddress, c, 2);
    spAddress->SetColHidden(Col::Street, true);
    SetRowHeaderWidth(spAddress, 4);
    // With no rows, copyActiveRow's range check makes it return early until a search fills the
    // grid.
    spAddress->SetMaxRows(0);
}

void dlgSerchAddress::copyActiveRow()
{
    const int row = spAddress->ActiveRow();
    // Rows are 1-based, so with 0 rows every row number fails and the fields keep their last
    // values.
    if (row < 1 || row > spAddress->MaxRows())
        return;
    txtAddress->setText(spAddress->Text(Col::Street, row));
    LBL_ZIPCODE->setText(spAddress->Text(Col::Zip, row));
}

void dlgSerchAddress::BtnSerch_Click()
{
    const QString text = txtSerch->text().trimmed();
    // Text that is too short gets a warning before any database work, and the previous results
    // stay as they were.
    if (!IsAddressSearchLongEnough(text)) {
        MsgBox(QStringLiteral("검색어를 최소 2자(한글1자) 이상 입력하여 주십시오."), MsgIcon::Exclamation,
               MsgButtons::OK, QStringLiteral("경고 - ") + windowTitle());
        txtSerch->setFocus();
        return;
    }
    SetMousePointer(MousePointer::Hourglass);
    // If the open fails, the cursor is restored and DbClose is not called.
    if (!DbOpen()) {
        SetMousePointer(MousePointer::Default);
        return;
    }
    Recordset rows;
    bool found = false;
    try {
        WithPublicDb([&](DbSession &s) { rows = SearchZipCodes(s, text); });
        // found stays false when the catalog query throws, and the grid keeps its previous rows.
        found = true;
    } catch (const DbException &e) {
        // The public catalog is outside this system; its failure ends only the search.
        DbShowError(e.error());
    }
    if (found && rows.RecordCount() == 0) {
        MsgBox(QStringLiteral("검색된 동이 없습니다."), MsgIcon::Exclamation, MsgButtons::OK,
               QStringLiteral("주소찾기"));
        ClearSpreadRows(spAddress, -1);
    } else if (found) {
        // For example, with a limit of 100, 150 records show 100 rows and the limit line, while 40
        // records show 40 rows and no line.
        const int shown = std::min(rows.RecordCount(), kPickerRowLimit);
        showLimitLine(rows.RecordCount() > kPickerRowLimit);
        spAddress->SetRedraw(false);
        spAddress->SetMaxRows(shown);
        int r = 0;
        for (rows.MoveFirst(); !rows.Eof() && r < shown; rows.MoveNext()) {
            ++r;
            spAddress->SetText(Col::Region, r, rows.Text(QStringLiteral("SIDO")));
            spAddress->SetText(Col::Address, r, ZipAddressText(rows));
            spAddress->SetText(Col::Zip, r, rows.Text(QStringLiteral("ZIPCODE")));
            spAddress->SetText(Col::Street, r, ZipAddressWithoutBunji(rows));
        }
        spAddress->SetRedraw(true);
        // The explicit copy keeps the chosen fields in line with row 1 even when row 1 was already
        // active and no change signal fires.
        spAddress->SetActiveRow(1);
        copyActiveRow();
        spAddress->setFocus();
    }
    // Reached after both the empty and the filled result, and also after a caught catalog error.
    DbClose();
    SetMousePointer(MousePointer::Default);
}

void dlgSerchAddress::BtnFunc_Click(int index)
{
    if (BusyFlag != 0)
        return;
    // Any index other than Choose cancels.
    if (index == Func::Choose)
        Choose();
    else
        Cancel();
}
