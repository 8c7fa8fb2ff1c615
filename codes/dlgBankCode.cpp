/*
 * Implements the payment institution picker. The constructor builds a kind selector with three
 * radio options, a search row and a five-column grid. Every search, whether started by the button,
 * a kind option or the first activation, runs the sR_Serch_Bank procedure with the typed text and
 * the stored kind, binds the result to the grid, colours the name cells and updates the count
 * label. The first search waits for a zero-delay timer after the first show, and focus moves to
 * the grid only once that activation is over.
 */
#include "dlgBankCode.h"

#include "AppState.h"
#include "Db.h"
#include "Input.h"
#include "LookupArgs.h"
#include "LookupParts.h"
#include "SpreadGrid.h"
#include "ListScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kBankCodeCaption = QStringLiteral("은행선택");
const long kNameBack = 0xD6FFFF;
} // namespace

dlgBankCode::dlgBankCode(QWidget *parent)
    : PickerDialog(parent)
{
    setWindowTitle(kBankCodeCaption);
    buildLayout();
    prepareGrid();
    // The kind starts as "0" with the "all" option checked, so the first search lists every
    // institution kind.
    m_kind = QStringLiteral("0");
    optLevel[Kind::All]->setChecked(true);
    for (int i = 0; i < int(optLevel.size()); ++i)
        connect(optLevel[size_t(i)], &QRadioButton::clicked, this, [this, i] { optLevel_Click(i); });
    resize(640, 480);
}

void dlgBankCode::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    Panel4 = MakeBanner(QStringLiteral(" 검색조건"), this);
    root->addWidget(Panel4);

    auto *kinds = new QHBoxLayout;
    LblTitle[Title::Kind] = MakeTitleLabel(QStringLiteral("사용여부"), this);
    kinds->addWidget(LblTitle[Title::Kind]);
    const char *captions[] = {" 전체기관", " 은행", " 증권사"};
    for (size_t i = 0; i < optLevel.size(); ++i) {
        optLevel[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
        kinds->addWidget(optLevel[i]);
    }
    kinds->addStretch();
    root->addLayout(kinds);

    AddLookupSearchRow(root, QStringLiteral("결제기관"), LblTitle[Title::Search], txtSerch, PLtxtBack18, BtnSerch, this);

    Panel1 = MakeBanner(QStringLiteral(" 검색결과"), this);
    root->addWidget(Panel1);
    auto *hint = new QHBoxLayout;
    Label2 = new QLabel(kLookupHint, this);
    lblCnt = new QLabel(QStringLiteral("(999)"), this);
    hint->addWidget(Label2, 1);
    hint->addWidget(lblCnt);
    root->addLayout(hint);

    spBasicCode = new SpreadGrid(this);
    fpSpread = spBasicCode;
    root->addWidget(spBasicCode, 1);

    AddChooseCloseBar(root, BtnFunc[Func::Choose], BtnFunc[Func::Close], this);

    WireLookup(txtSerch, PLtxtBack18, BtnSerch, BtnFunc[Func::Choose], BtnFunc[Func::Close], spBasicCode, [this] { BtnSerch_Click(); });
}

void dlgBankCode::prepareGrid()
{
    InitSpreadStyle(spBasicCode);
    spBasicCode->SetMaxCols(5);
    const char *titles[] = {"기관코드", "기관명칭", "계좌번호체계", "구분", ""};
    // The fifth column has an empty title and width 0, so no width is set for it and it keeps the
    // grid's default.
    const double widths[] = {8, 17, 32, 10, 0};
    for (int c = 1; c <= 5; ++c) {
        spBasicCode->SetColHeader(c, QString::fromUtf8(titles[c - 1]));
        if (widths[c - 1] > 0)
            spBasicCode->SetColWidth(c, widths[c - 1]);
    }
    SetSpreadColAlign(spBasicCode, Col::Code, 2);
    SetSpreadColAlign(spBasicCode, Col::Kind, 2);
    SetRowHeaderWidth(spBasicCode, 4);
    spBasicCode->SetMaxRows(0);
}

void dlgBankCode::optLevel_Click(int index)
{
    if (index < 0 || index >= int(optLevel.size()))
        return;
    // The option is checked here as well, so a call made from code leaves the radio buttons
    // matching m_kind.
    optLevel[size_t(index)]->setChecked(true);
    m_kind = QString::number(index);
    BtnSerch_Click();
}

void dlgBankCode::BtnSerch_Click()
{
    RunLookupSearch([this] { return search(); });
}

bool dlgBankCode::search()
{
    // A failed procedure call returns false to RunLookupSearch before the grid or count label is
    // touched, so the previous result stays on screen.
    if (!DbOpenProc(QStringLiteral("sR_Serch_Bank"), BankSearchArgs(txtSerch->text(), m_kind)))
        return false;
    BindSpread(DbRecordset);
    const int rows = spBasicCode->MaxRows();
    for (int r = 1; r <= rows; ++r)
        SetSpreadCellColor(spBasicCode, Col::Name, r, kNameBack, 0);
    lblCnt->setText(QStringLiteral("(%1)").arg(rows));
    if (rows > 0) {
        BtnFunc[Func::Choose]->setEnabled(true);
        // During the first activation the grid is not focused here; firstActivation does that
        // itself after the search returns.
        if (!m_firstActivation)
            spBasicCode->setFocus();
    } else {
        BtnFunc[Func::Choose]->setEnabled(false);
        ShowNothingFound(windowTitle());
        txtSerch->setFocus();
    }
    return true;
}

void dlgBankCode::showEvent(QShowEvent *event)
{
    PickerDialog::showEvent(event);
    // m_activationPending stops a second show event from queueing another timer before the first
    // one has run.
    if (m_firstActivation && !m_activationPending) {
        // The first activation follows the showing, as the window's activation would.
        m_activationPending = true;
        QTimer::singleShot(0, this, [this] { firstActivation(); });
    }
}

void dlgBankCode::firstActivation()
{
    m_activationPending = false;
    // The dialog may have been hidden before the timer fired; the search then waits for a later
    // activation, because m_firstActivation stays set.
    if (!m_firstActivation || !isVisible())
        return;
    BtnSerch_Click();
    if (spBasicCode->MaxRows() > 0)
        spBasicCode->setFocus();
    // Cleared only after the search, so search() skips its own focus handling during this first
    // run.
    m_firstActivation = false;
}
