/*
 * A picker dialog that lists the account subjects of one cash book kind in a three-column grid,
 * with the code column hidden. The first time the dialog is shown, Search runs the stored
 * procedure sR_CashCodeSub with "1" for payments or "0" for receipts, fills the grid from the
 * result and activates row 1. A choice made by button, F2 or the grid all goes through the base
 * class's Choose. The caller then reads the code and name from the active row.
 */
#include "dlgSerchCashCode.h"

#include "Db.h"
#include "SpreadGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

dlgSerchCashCode::dlgSerchCashCode(QWidget *parent)
    : PickerDialog(parent)
{
    setObjectName(QStringLiteral("dlgSerchCashCode"));
    setWindowTitle(QStringLiteral("계정과목"));
    auto *root = new QVBoxLayout(this);
    LblTitle = new QLabel(this);
    root->addWidget(LblTitle);
    spCashCode = new SpreadGrid(this);
    // The grid is also handed to the base class through fpSpread.
    fpSpread = spCashCode;
    spCashCode->SetMaxCols(3);
    spCashCode->SetColHeader(Col::Number, QStringLiteral("번호"));
    spCashCode->SetColHeader(Col::Code, QStringLiteral("코드"));
    spCashCode->SetColHeader(Col::Name, QStringLiteral("계정과목"));
    spCashCode->SetColWidth(Col::Number, 5);
    spCashCode->SetColWidth(Col::Code, 6);
    spCashCode->SetColWidth(Col::Name, 24);
    // The code column stays in the grid although hidden, so a caller can still read it from column
    // 2 of the active row.
    spCashCode->SetColHidden(Col::Code, true);
    root->addWidget(spCashCode, 1);
    auto *bar = new QHBoxLayout;
    BtnFunc[Func::Choose] = new QPushButton(QStringLiteral("선택(F2)"), this);
    BtnFunc[Func::Close] = new QPushButton(QStringLiteral("닫기(E)"), this);
    bar->addStretch(1);
    for (QPushButton *b : BtnFunc) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);
    connect(BtnFunc[Func::Choose], &QPushButton::clicked, this, [this] { Choose(); });
    connect(BtnFunc[Func::Close], &QPushButton::clicked, this, [this] { Cancel(); });
    ChooseOnGrid(spCashCode, [this] { Choose(); });
    resize(360, 420);
}

bool dlgSerchCashCode::Search()
{
    m_searched = true;
    // Any kind other than "1" is taken as receipts, both for the title and for the procedure
    // argument.
    const bool payment = btype() == QLatin1String("1");
    LblTitle->setText(payment ? QStringLiteral("지출 계정과목") : QStringLiteral("수입 계정과목"));
    if (!DbOpen())
        DbOpen();
    const bool ok = DbOpenProc(QStringLiteral("sR_CashCodeSub"), {payment ? QStringLiteral("1") : QStringLiteral("0")});
    if (ok)
        BindSpread(DbRecordset);
    DbClose();
    // Row 1 is made active only when the list has rows, so an empty result leaves no active row.
    if (ok && spCashCode->MaxRows() > 0)
        spCashCode->SetActiveRow(1);
    return ok;
}

void dlgSerchCashCode::showEvent(QShowEvent *event)
{
    PickerDialog::showEvent(event);
    // Search sets m_searched itself, so a caller that searched before showing the dialog does not
    // cause a second query here.
    if (!m_searched)
        Search();
    spCashCode->setFocus();
}
