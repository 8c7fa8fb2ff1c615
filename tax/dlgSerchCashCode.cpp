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
    fpSpread = spCashCode;
    spCashCode->SetMaxCols(3);
    spCashCode->SetColHeader(1, QStringLiteral("번호"));
    spCashCode->SetColHeader(2, QStringLiteral("코드"));
    spCashCode->SetColHeader(3, QStringLiteral("계정과목"));
    spCashCode->SetColWidth(1, 5);
    spCashCode->SetColWidth(2, 6);
    spCashCode->SetColWidth(3, 24);
    spCashCode->SetColHidden(2, true);
    root->addWidget(spCashCode, 1);
    auto *bar = new QHBoxLayout;
    BtnFunc[0] = new QPushButton(QStringLiteral("선택(F2)"), this);
    BtnFunc[1] = new QPushButton(QStringLiteral("닫기(E)"), this);
    bar->addStretch(1);
    for (QPushButton *b : BtnFunc) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    root->addLayout(bar);
    connect(BtnFunc[0], &QPushButton::clicked, this, [this] { Choose(); });
    connect(BtnFunc[1], &QPushButton::clicked, this, [this] { Cancel(); });
    ChooseOnGrid(spCashCode, [this] { Choose(); });
    resize(360, 420);
}

bool dlgSerchCashCode::Search()
{
    m_searched = true;
    const bool payment = btype() == QLatin1String("1");
    LblTitle->setText(payment ? QStringLiteral("지출 계정과목") : QStringLiteral("수입 계정과목"));
    if (!DbOpen())
        DbOpen();
    const bool ok = DbOpenProc(QStringLiteral("sR_CashCodeSub"), {payment ? QStringLiteral("1") : QStringLiteral("0")});
    if (ok)
        BindSpread(DbRecordset);
    DbClose();
    if (ok && spCashCode->MaxRows() > 0)
        spCashCode->SetActiveRow(1);
    return ok;
}

void dlgSerchCashCode::showEvent(QShowEvent *event)
{
    PickerDialog::showEvent(event);
    if (!m_searched)
        Search();
    spCashCode->setFocus();
}
