/*
 * The tax invoice form, laid out like the paper one: a heading with book and serial boxes,
 * supplier and receiver blocks, the date with supply and VAT digit cells, item rows, the payment
 * split and the tax options. SetShowTaxType prepares a new invoice from Setup and the next serial;
 * Sp_GetTax loads a stored one through showInvoice. Item changes call SetTaxCalcu, which refills
 * each row's supply and VAT and puts the totals into the digit cells and their Tags. BtnTax_Click
 * runs CheckTaxForm, builds a TaxInvoice with formInvoice and stores it. TaxKind "IN" (purchase)
 * makes the supplier block the counterpart; otherwise it is the receiver block.
 */
#include "dlgUpdateTax.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "MsgBox.h"
#include "PickerDialog.h"
#include "TaxAmounts.h"
#include "TaxFormPaper.h"
#include "TaxStore.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "ETaxIssue.h"
#include "Rights.h"
#include "TaxPrint.h"
#include "dlgUpdateTaxTarget.h"
#include "TaxProcedures.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Window names: the list FinishSave is given, then the item and customer pickers run by RunPicker.
const QString kTaxList = QStringLiteral("frmTaxReport");
const QString kItemPicker = QStringLiteral("dlgUpdateTaxTarget");
const QString kCustomerPicker = QStringLiteral("dlgSerchCustom");
// Byte limits per party field index, the registration number first.
constexpr int kPartyLimits[6] = {14, 80, 30, 160, 80, 80};
// Byte limits per item column, in the order of the column titles in buildItemRows.
constexpr int kItemLimits[7] = {5, 40, 5, 7, 15, 15, 15};
constexpr int kCashLimit = 10;
// Digits of the count, unit price, supply and VAT cells, and of the cash
// boxes: as many as their widths hold with the commas.
constexpr int kItemDigits[7] = {0, 0, 0, 6, 12, 12, 12};
constexpr int kCashDigits = 8;
constexpr int kRemarkLimit = 200;

// The "Tag" property carries hidden values: the full item date, item source keys, the invoice key,
// the totals and the counterpart's key.
QString tagOf(const QObject *o)
{
    return o->property("Tag").toString();
}

void setTag(QObject *o, const QString &value)
{
    o->setProperty("Tag", value);
}

QString amountCell(qint64 n)
{
    return FormatTaxAmount(n);
}

// A Tag that holds no amount counts as 0.
qint64 tagAmount(const QObject *o)
{
    return ParseTaxAmount(tagOf(o)).value_or(0);
}

// Keys of the numeric boxes: "-", ".", "/", digits, Enter, Tab, Backspace, Ctrl+V.
// Esc (closing the form) and the editing keys pass every cell's filter.
bool isControlKey(int key)
{
    switch (key) {
    case KeyAscii::Enter:
    case KeyAscii::Tab:
    case KeyAscii::Backspace:
    case KeyAscii::Escape:
    case KeyAscii::CtrlA:
    case KeyAscii::CtrlC:
    case KeyAscii::CtrlV:
    case KeyAscii::CtrlX: return true;
    default: return false;
    }
}

void filterRegNoKey(int &key)
{
    // The range 45 to 57 admits '-', '.', '/' and the digits.
    if (!isControlKey(key) && (key < 45 || key > 57))
        key = 0;
}

void filterDigitKey(int &key)
{
    // Digits only, plus the control keys.
    if (!isControlKey(key) && (key < '0' || key > '9'))
        key = 0;
}

// Moves focus on Enter and selects the text of the box it lands in, so typing replaces it.
void moveTo(int &key, QWidget *next)
{
    MoveFocusOnEnter(key, next);
    SelectAllText(next);
}

QLineEdit *box(QWidget *parent, Qt::Alignment align = Qt::AlignLeft)
{
    auto *e = new QLineEdit(parent);
    e->setAlignment(align | Qt::AlignVCenter);
    return e;
}

QLabel *cell(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setProperty("digitCell", true); // ruled by the paper form
    l->setMinimumWidth(16);
    return l;
}

} // namespace

// The default date goes in between SetBusyCursor(-1) and SetBusyCursor(0), and the heading and
// pick buttons are then set for TaxKind.
dlgUpdateTax::dlgUpdateTax(QWidget *parent)
    : EditDialog(parent)
{
    setObjectName(QStringLiteral("dlgUpdateTax"));
    setWindowTitle(QStringLiteral("세금계산서 발행"));
    buildLayout();
    connectControls();
    connectEnterPath();
    SetBusyCursor(-1, this);
    DTPMakeDt->setDate(QDate::currentDate());
    SetBusyCursor(0, this);
    showKind(TaxKind);
}

void dlgUpdateTax::buildLayout()
{
    auto *outer = new QVBoxLayout(this);
    PLTitle = new QLabel(QStringLiteral(" 세금계산서 발행"), this);
    PLTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    outer->addWidget(PLTitle);

    // m_form holds the paper and the options. Sp_GetTax disables it when an invoice cannot be
    // loaded.
    m_form = new QWidget(this);
    outer->addWidget(m_form);
    auto *form = new QVBoxLayout(m_form);
    PlTaxLine = new TaxFormPaper(m_form);
    form->addWidget(PlTaxLine);
    auto *grid = new QGridLayout(PlTaxLine);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(6);

    buildHeading(grid);
    buildParties(grid);
    buildAmounts(grid);
    buildItemRows(grid);
    buildBottomLine(grid);
    buildOptions(form);

    // The counterpart's contact, filled by the pick and the loader.
    LblStaff = box(m_form);
    LblTelNo = box(m_form);
    LblEmail = box(m_form);
    LblStaff->hide();
    LblTelNo->hide();
    LblEmail->hide();

    auto *buttons = new QHBoxLayout;
    BtnETax = new QPushButton(QStringLiteral("전자발행"), this);
    BtnFuncPrint = new QPushButton(QStringLiteral("인쇄(F7)"), this);
    BtnTax = new QPushButton(QStringLiteral("발행(F2)"), this);
    BtnCancel = new QPushButton(QStringLiteral("닫기(E)"), this);
    // Printing needs a stored invoice; the button is shown only after Sp_GetTax succeeds.
    BtnFuncPrint->hide();
    buttons->addStretch();
    for (QPushButton *b : {BtnETax, BtnFuncPrint, BtnTax, BtnCancel})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // No default button, so Enter in a box reaches the key handlers instead of pressing a button.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

QLabel *dlgUpdateTax::caption(const QString &text)
{
    auto *l = new QLabel(text, PlTaxLine);
    TaxFormPaper::markCaption(l);
    return l;
}

// One of two choices, checked at selected.
void dlgUpdateTax::options(std::array<QRadioButton *, 2> &pair, const QString &a, const QString &b, int selected)
{
    // Each pair gets its own exclusive group. Otherwise all radio buttons on PlTaxLine would
    // exclude one another, since they share a parent. The ids 0 and 1 follow the pair's order.
    auto *group = new QButtonGroup(this);
    pair[0] = new QRadioButton(a, PlTaxLine);
    pair[1] = new QRadioButton(b, PlTaxLine);
    group->addButton(pair[0], 0);
    group->addButton(pair[1], 1);
    pair[size_t(selected)]->setChecked(true);
}

void dlgUpdateTax::buildHeading(QGridLayout *grid)
{
    // Title and numbers.
    auto *heading = caption(QStringLiteral("세 금 계 산 서"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() + 6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    lblCustCorp = new QLabel(QStringLiteral("세금계산서 발행"), PlTaxLine);
    lblKey = new QLabel(PlTaxLine);
    TxtETaxNo = box(PlTaxLine);
    TxtETaxNo->setReadOnly(true);
    BtnFonts = new QPushButton(QStringLiteral("다시작성"), PlTaxLine);
    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addWidget(lblCustCorp);
    top->addWidget(lblKey);
    top->addWidget(TxtETaxNo, 1);
    top->addWidget(caption(QStringLiteral("책번호")));
    // Boxes before Index::Serial (book year and month) take four characters and align right; from
    // Index::Serial on, each box takes one serial character, centred.
    for (int i = Index::BookYear; i < int(TxtTaxIndex.size()); ++i) {
        TxtTaxIndex[size_t(i)] = box(PlTaxLine, i < Index::Serial ? Qt::AlignRight : Qt::AlignHCenter);
        TxtTaxIndex[size_t(i)]->setMaxLength(i < Index::Serial ? 4 : 1);
        TxtTaxIndex[size_t(i)]->setFixedWidth(i < Index::Serial ? 48 : 22);
        if (i == Index::Serial)
            top->addWidget(caption(QStringLiteral("일련번호")));
        top->addWidget(TxtTaxIndex[size_t(i)]);
    }
    top->addWidget(BtnFonts);
    grid->addLayout(top, 0, 0, 1, 2);
}

void dlgUpdateTax::buildParties(QGridLayout *grid)
{
    // Party blocks: supplier left, receiver right.
    static const char *const fieldNames[6] = {"등록번호", "상호", "성명", "사업장주소", "업태", "종목"};
    // Builds one party block: the title spanning six rows, the field captions and boxes, and the
    // pick button beside the name row. The registration number gets a larger bold font.
    const auto partyBlock = [&](std::array<QLineEdit *, 6> &boxes, QPushButton *&pick, const QString &title) {
        auto *g = new QGridLayout;
        g->addWidget(caption(title), 0, 0, 6, 1);
        for (int i = 0; i < 6; ++i) {
            g->addWidget(caption(QString::fromUtf8(fieldNames[i])), i, 1);
            boxes[size_t(i)] = box(PlTaxLine, i == Party::RegNo ? Qt::AlignHCenter : Qt::AlignLeft);
            g->addWidget(boxes[size_t(i)], i, 2);
        }
        QFont f(QStringLiteral("굴림"), 12);
        f.setBold(true);
        boxes[Party::RegNo]->setFont(f);
        pick = new QPushButton(QStringLiteral("…"), PlTaxLine);
        pick->setFixedWidth(28);
        g->addWidget(pick, 1, 3);
        return g;
    };
    // LblInputTax is the left (supplier) block and LblOutPutTax the right (receiver) block.
    grid->addLayout(partyBlock(LblInputTax, BtnItemSelect[Pick::Supplier], QStringLiteral("공급자")), 1, 0);
    grid->addLayout(partyBlock(LblOutPutTax, BtnItemSelect[Pick::Receiver], QStringLiteral("공급받는자")), 1, 1);
}

void dlgUpdateTax::buildAmounts(QGridLayout *grid)
{
    // Date, digit cells and remark.
    auto *amounts = new QHBoxLayout;
    DTPMakeDt = new QDateEdit(PlTaxLine);
    DTPMakeDt->setCalendarPopup(true);
    DTPMakeDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    amounts->addWidget(caption(QStringLiteral("작성")));
    amounts->addWidget(DTPMakeDt);
    amounts->addWidget(caption(QStringLiteral("공란수")));
    // The cell at SupplyCell::Blanks shows the count of empty places and gets the supply caption
    // right after it; the supply digit cells follow it.
    for (size_t i = 0; i < LblTaxAmt.size(); ++i) {
        LblTaxAmt[i] = cell(PlTaxLine);
        if (i == SupplyCell::Blanks) {
            QFont f(QStringLiteral("굴림"), 9);
            f.setBold(true);
            LblTaxAmt[i]->setFont(f);
        }
        amounts->addWidget(LblTaxAmt[i]);
        if (i == SupplyCell::Blanks)
            amounts->addWidget(caption(QStringLiteral("공급가액")));
    }
    amounts->addWidget(caption(QStringLiteral("세액")));
    // Only indexes from VatCell::First get VAT cells.
    for (size_t i = VatCell::First; i < LblTaxVatAmt.size(); ++i) {
        LblTaxVatAmt[i] = cell(PlTaxLine);
        amounts->addWidget(LblTaxVatAmt[i]);
    }
    // The remark is a tall box of its own beside the VAT cells.
    TxtTax0 = new QPlainTextEdit(PlTaxLine);
    TxtTax0->setTabChangesFocus(true);
    // Three text lines high, plus 10 pixels of frame.
    TxtTax0->setFixedHeight(3 * TxtTax0->fontMetrics().lineSpacing() + 10);
    TxtTax0->setMinimumWidth(140);
    amounts->addWidget(caption(QStringLiteral("비고")));
    amounts->addWidget(TxtTax0, 1);
    grid->addLayout(amounts, 2, 0, 1, 2);
}

void dlgUpdateTax::buildItemRows(QGridLayout *grid)
{
    // Item rows.
    auto *items = new QGridLayout;
    static const char *const itemTitles[7] = {"월일", "품목", "규격", "수량", "단가", "공급가액", "세액"};
    for (int c = ItemCell::Date; c < ItemCell::Columns; ++c)
        items->addWidget(caption(QString::fromUtf8(itemTitles[c])), 0, c + (c >= 2 ? 1 : 0));
    for (int r = 0; r < kTaxItemRows; ++r) {
        for (int c = ItemCell::Date; c < ItemCell::Columns; ++c) {
            const Qt::Alignment a = c == ItemCell::Date || c == ItemCell::Spec ? Qt::AlignHCenter
                                    : c == ItemCell::Name                      ? Qt::AlignLeft
                                                                               : Qt::AlignRight;
            QLineEdit *e = box(PlTaxLine, a);
            // TxtTax1 is row-major: the cell of row r and column c is TxtTax1[ItemCell::Columns *
            // r + c]. Every loop over items relies on this.
            TxtTax1[size_t(ItemCell::Columns * r + c)] = e;
            items->addWidget(e, r + 1, c + (c >= 2 ? 1 : 0));
        }
        // Item pick and cancel buttons follow the two party buttons from Pick::FirstItem, one per
        // row; the cancel button goes to the right of the cells.
        BtnItemSelect[size_t(Pick::FirstItem + r)] = new QPushButton(QStringLiteral("…"), PlTaxLine);
        BtnItemSelect[size_t(Pick::FirstItem + r)]->setFixedWidth(28);
        items->addWidget(BtnItemSelect[size_t(Pick::FirstItem + r)], r + 1, 2);
        BtnSelectCancel[size_t(Pick::FirstItem + r)] = new QPushButton(QStringLiteral("X"), PlTaxLine);
        BtnSelectCancel[size_t(Pick::FirstItem + r)]->setFixedWidth(28);
        items->addWidget(BtnSelectCancel[size_t(Pick::FirstItem + r)], r + 1, 9);
    }
    grid->addLayout(items, 3, 0, 1, 2);
}

void dlgUpdateTax::buildBottomLine(QGridLayout *grid)
{
    // Bottom line: total, payment split, claim or receipt, options.
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(caption(QStringLiteral("합계금액")));
    LblTaxTotalAmt = new QLabel(PlTaxLine);
    LblTaxTotalAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTaxTotalAmt->setMinimumWidth(100);
    QFont totalFont(QStringLiteral("굴림"), 9);
    totalFont.setBold(true);
    LblTaxTotalAmt->setFont(totalFont);
    bottom->addWidget(LblTaxTotalAmt);
    static const char *const cashTitles[4] = {"현금", "수표", "어음", "외상미수금"};
    // The Paid indexes start at 1 (Cash), hence cashTitles[i - 1]; TxtTax is used only from
    // Paid::Cash to Paid::Credit.
    for (int i = Paid::Cash; i <= Paid::Credit; ++i) {
        bottom->addWidget(caption(QString::fromUtf8(cashTitles[i - 1])));
        TxtTax[size_t(i)] = box(PlTaxLine, Qt::AlignRight);
        bottom->addWidget(TxtTax[size_t(i)]);
    }
    // A new form defaults to receipt (영수), taxable and VAT separate.
    options(OptTaxType, QStringLiteral("청구"), QStringLiteral("영수"), PutType::Receipt);
    bottom->addWidget(OptTaxType[PutType::Claim]);
    bottom->addWidget(OptTaxType[PutType::Receipt]);
    grid->addLayout(bottom, 4, 0, 1, 2);
}

void dlgUpdateTax::buildOptions(QVBoxLayout *form)
{
    auto *opts = new QHBoxLayout;
    options(Option1, QStringLiteral("과세"), QStringLiteral("면세"), TaxType::Taxable);
    options(Option2, QStringLiteral("부가세(VAT)포함"), QStringLiteral("부가세(VAT)별도"), VatType::Separate);
    Label2[OptionTitle::TaxType] = new QLabel(QStringLiteral("과세구분"), m_form);
    Label2[OptionTitle::VatType] = new QLabel(QStringLiteral("부가세"), m_form);
    opts->addWidget(Label2[OptionTitle::TaxType]);
    opts->addWidget(Option1[TaxType::Taxable]);
    opts->addWidget(Option1[TaxType::TaxFree]);
    opts->addWidget(Label2[OptionTitle::VatType]);
    opts->addWidget(Option2[VatType::Included]);
    opts->addWidget(Option2[VatType::Separate]);
    opts->addStretch();
    form->addLayout(opts);
}

void dlgUpdateTax::connectControls()
{
    for (int i = Index::BookYear; i < int(TxtTaxIndex.size()); ++i) {
        QLineEdit *e = TxtTaxIndex[size_t(i)];
        InstallByteLimit(e, i < Index::Serial ? 4 : 1);
    }
    for (auto *block : {&LblInputTax, &LblOutPutTax}) {
        for (int i = 0; i < 6; ++i) {
            QLineEdit *e = (*block)[size_t(i)];
            InstallByteLimit(e, kPartyLimits[i]);
            if (i == Party::RegNo) {
                // Registration numbers are reformatted as typed and then cut back to the byte
                // limit. m_formatting stops a nested call while the box is rewritten.
                connect(e, &QLineEdit::textEdited, this, [this, e] {
                    if (BusyFlag || m_formatting)
                        return;
                    m_formatting = true;
                    FormatRegNoText(e);
                    LimitInputBytes(e, kPartyLimits[0]);
                    m_formatting = false;
                });
            }
        }
    }
    InstallByteLimit(TxtTax0, kRemarkLimit);
    for (int i = Paid::Cash; i <= Paid::Credit; ++i) {
        InstallByteLimit(TxtTax[size_t(i)], kCashLimit);
        InstallAmountBox(TxtTax[size_t(i)], kCashDigits);
    }
    for (int i = 0; i < int(TxtTax1.size()); ++i) {
        InstallByteLimit(TxtTax1[size_t(i)], kItemLimits[i % ItemCell::Columns]);
        // Columns from ItemCell::Count on become amount boxes with the digit counts of
        // kItemDigits; date, name and spec stay plain.
        if (i % ItemCell::Columns >= ItemCell::Count)
            InstallAmountBox(TxtTax1[size_t(i)], kItemDigits[i % ItemCell::Columns]);
        // Every item cell change goes through itemCellChanged, which completes dates and
        // recalculates on count or unit price.
        connect(TxtTax1[size_t(i)], &QLineEdit::textChanged, this, [this, i] { itemCellChanged(i); });
    }
    // Party indexes send BtnItemSelect_Click to the customer picker, item indexes to the item
    // picker.
    for (int i = 0; i < 6; ++i)
        connect(BtnItemSelect[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnItemSelect_Click(i); });
    for (int i = Pick::FirstItem; i < int(BtnItemSelect.size()); ++i)
        connect(BtnSelectCancel[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnSelectCancel_Click(i); });
    // Changing tax-free or VAT mode recomputes every row.
    for (QRadioButton *o :
         {Option1[TaxType::Taxable], Option1[TaxType::TaxFree], Option2[VatType::Included], Option2[VatType::Separate]})
        connect(o, &QRadioButton::clicked, this, [this] { SetTaxCalcu(); });
    // Picking a day in the date popup moves on to the first item's name.
    connect(DTPMakeDt->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { TxtTax1[ItemCell::Name]->setFocus(); });
    connect(BtnTax, &QPushButton::clicked, this, [this] { BtnTax_Click(); });
    connect(BtnFonts, &QPushButton::clicked, this, [this] { BtnFonts_Click(); });
    connect(BtnETax, &QPushButton::clicked, this, [this] { BtnETax_Click(*this); });
    connect(BtnFuncPrint, &QPushButton::clicked, this, [this] { BtnFuncPrint_Click(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            close();
    });
}

void dlgUpdateTax::connectEnterPath()
{
    for (int i = Index::BookYear; i < int(TxtTaxIndex.size()); ++i) {
        OnKeyPress(TxtTaxIndex[size_t(i)], [this, i](int &key) {
            if (key != KeyAscii::Enter)
                return;
            // The last index box passes Enter to whichever party pick button is visible: the
            // supplier's for a purchase, the receiver's otherwise.
            if (i + 1 < int(TxtTaxIndex.size()))
                moveTo(key, TxtTaxIndex[size_t(i + 1)]);
            else
                MoveFocusOnEnter(key, BtnItemSelect[Pick::Supplier]->isVisible() ? BtnItemSelect[Pick::Supplier]
                                                                                 : BtnItemSelect[Pick::Receiver]);
        });
    }
    // Enter on a pick button moves on to the date instead of picking.
    for (QPushButton *b : BtnItemSelect)
        OnKeyPress(b, [this](int &key) {
            if (key == KeyAscii::Enter)
                MoveFocusOnEnter(key, DTPMakeDt);
        });
    // Enter chain of one party block. Name opens the customer picker; the last field jumps to
    // `after`; other fields move to the next one. boxes refers to a member array, so the reference
    // stays valid in the handlers.
    const auto party = [this](std::array<QLineEdit *, 6> &boxes, int pick, QWidget *after) {
        for (int i = 0; i < 6; ++i) {
            OnKeyPress(boxes[size_t(i)], [this, &boxes, i, pick, after](int &key) {
                if (BusyFlag)
                    return;
                if (i == Party::RegNo)
                    filterRegNoKey(key);
                if (key != KeyAscii::Enter)
                    return;
                if (i == Party::Name) {
                    key = 0;
                    BtnItemSelect_Click(pick);
                } else if (i == Party::BusinessItem) {
                    moveTo(key, after);
                } else {
                    moveTo(key, boxes[size_t(i + 1)]);
                }
            });
        }
    };
    // The supplier block leads into the receiver's registration number, and the receiver block
    // into the remark.
    party(LblInputTax, Pick::Supplier, LblOutPutTax[Party::RegNo]);
    party(LblOutPutTax, Pick::Receiver, TxtTax0);
    OnKeyPress(TxtTax0, [this](int &key) {
        if (key == KeyAscii::Enter)
            moveTo(key, TxtTax1[ItemCell::Date]);
    });
    OnKeyPress(DTPMakeDt, [this](int &key) {
        if (key == KeyAscii::Enter)
            moveTo(key, TxtTax1[ItemCell::Name]);
    });
    for (int i = 0; i < int(TxtTax1.size()); ++i) {
        OnKeyPress(TxtTax1[size_t(i)], [this, i](int &key) {
            // All columns except name and spec take digits only, including the date, which is
            // typed as four digits.
            const int c = i % ItemCell::Columns;
            if (c != ItemCell::Name && c != ItemCell::Spec)
                filterDigitKey(key);
            if (key != KeyAscii::Enter)
                return;
            // Leaving a name with Enter fills an empty date of that row with the invoice date.
            if (c == ItemCell::Name)
                completeItemDate(i / ItemCell::Columns);
            // The last cell of the last row moves on to the cash box.
            moveTo(key,
                   i + 1 < int(TxtTax1.size()) ? static_cast<QWidget *>(TxtTax1[size_t(i + 1)]) : TxtTax[Paid::Cash]);
        });
    }
    for (int i = Paid::Cash; i <= Paid::Credit; ++i) {
        OnKeyPress(TxtTax[size_t(i)], [this, i](int &key) {
            // Cash boxes use the registration number filter, so '-', '.', '/' and digits pass.
            filterRegNoKey(key);
            if (key != KeyAscii::Enter)
                return;
            // After the credit box focus goes to the receipt option, where Enter issues the
            // invoice.
            if (i < Paid::Credit)
                moveTo(key, TxtTax[size_t(i + 1)]);
            else
                MoveFocusOnEnter(key, OptTaxType[PutType::Receipt]);
        });
    }
    for (QRadioButton *o : Option1)
        OnKeyPress(o, [this](int &key) {
            if (key == KeyAscii::Enter)
                MoveFocusOnEnter(key, Option2[VatType::Included]);
        });
    for (QRadioButton *o : OptTaxType)
        OnKeyPress(o, [this](int &key) {
            if (key != KeyAscii::Enter)
                return;
            // Enter on claim or receipt issues the invoice rather than moving on.
            key = 0;
            BtnTax_Click();
        });
}

void dlgUpdateTax::keyPressEvent(QKeyEvent *event)
{
    // While busy every key is dropped, Esc included.
    if (BusyFlag)
        return;
    switch (event->key()) {
    case Qt::Key_F2:
        BtnTax_Click();
        return;
    case Qt::Key_F7:
        BtnFuncPrint_Click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        EditDialog::keyPressEvent(event);
    }
}

void dlgUpdateTax::closeEvent(QCloseEvent *event)
{
    pFrm.clear();
    EditDialog::closeEvent(event);
}

QString dlgUpdateTax::invoiceDate() const
{
    // The invoice date as yyyy-MM-dd, the form item date Tags and CheckTaxForm use.
    return DTPMakeDt->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void dlgUpdateTax::itemCellChanged(int index)
{
    if (BusyFlag || m_formatting)
        return;
    QLineEdit *e = TxtTax1[size_t(index)];
    const int c = index % ItemCell::Columns;
    m_formatting = true;
    // Four typed digits, say 0315, become the shown 03-15 and the Tag <invoice year>-03-15.
    // Anything else, or a date that does not exist, leaves text and Tag as they are.
    if (c == ItemCell::Date) {
        // Four digits become month-day of the invoice's year, so an item of
        // a December invoice typed in January keeps its year.
        const QString t = e->text().trimmed();
        const QString year = DTPMakeDt->date().toString(QStringLiteral("yyyy"));
        if (t.size() == 4) {
            const QString full = year + QLatin1Char('-') + t.left(2) + QLatin1Char('-') + t.right(2);
            if (QDate::fromString(full, Qt::ISODate).isValid()) {
                e->setText(t.left(2) + QLatin1Char('-') + t.right(2));
                setTag(e, full);
            }
        }
    }
    // Only count and unit price drive the calculation; edits to supply or VAT cells keep their
    // typed values until the next recalculation.
    m_formatting = false;
    if (c == ItemCell::Count || c == ItemCell::UnitPrice)
        SetTaxCalcu();
}

void dlgUpdateTax::completeItemDate(int row)
{
    QLineEdit *d = TxtTax1[size_t(ItemCell::Columns * row)];
    // A date already there, typed or picked, is kept.
    if (!d->text().trimmed().isEmpty())
        return;
    const QString date = invoiceDate();
    // m_formatting keeps itemCellChanged from treating the five-character text as a typed date.
    m_formatting = true;
    d->setText(date.right(5));
    m_formatting = false;
    setTag(d, date);
}

void dlgUpdateTax::SetTaxCalcu()
{
    if (BusyFlag)
        return;
    // BusyFlag stays set while cells are rewritten, so itemCellChanged and any second call return
    // at once.
    BusyFlag = -1;
    // Tax-free wins over the VAT option; otherwise the VAT option picks separate or included.
    const TaxMode mode = Option1[TaxType::TaxFree]->isChecked()   ? TaxMode::TaxFree
                         : Option2[VatType::Separate]->isChecked() ? TaxMode::VatSeparate
                                                   : TaxMode::VatIncluded;
    for (int r = 0; r < kTaxItemRows; ++r) {
        QLineEdit *supply = itemCell(r, ItemCell::Supply);
        QLineEdit *vat = itemCell(r, ItemCell::Vat);
        // Both cells are cleared first, so a row whose count or price ComputeTaxRow cannot use
        // ends up blank.
        supply->clear();
        vat->clear();
        const auto a = ComputeTaxRow(itemCell(r, ItemCell::Count)->text(),
                                     itemCell(r, ItemCell::UnitPrice)->text(), mode);
        if (!a)
            continue;
        supply->setText(amountCell(a->supply));
        // Tax-free rows get a supply amount but no VAT.
        if (mode != TaxMode::TaxFree)
            vat->setText(amountCell(a->vat));
    }
    SetTaxTotal();
    BusyFlag = 0;
}

void dlgUpdateTax::SetTaxTotal()
{
    qint64 supply = 0;
    qint64 vat = 0;
    for (int r = 0; r < kTaxItemRows; ++r) {
        // Totals come from the cell texts; an unreadable or empty cell adds 0.
        supply += ParseTaxAmount(itemCell(r, ItemCell::Supply)->text()).value_or(0);
        vat += ParseTaxAmount(itemCell(r, ItemCell::Vat)->text()).value_or(0);
    }
    showTotals(supply, vat);
}

void dlgUpdateTax::showTotals(qint64 supply, qint64 vat)
{
    // One digit per cell. The Tags set below hold the totals as formatted amounts, and formInvoice
    // and CheckTaxForm read them back through tagAmount.
    const QStringList s = SpreadDigits(supply, kSupplyCells);
    const QStringList v = SpreadDigits(vat, kVatCells);
    for (int i = SupplyCell::First; i <= kSupplyCells; ++i)
        LblTaxAmt[size_t(i)]->setText(s.at(i - SupplyCell::First));
    for (int i = VatCell::First; i <= kVatCells; ++i)
        LblTaxVatAmt[size_t(i)]->setText(v.at(i - VatCell::First));
    LblTaxAmt[SupplyCell::Blanks]->setText(BlankCellCount(supply));
    setTag(LblTaxAmt[SupplyCell::First], FormatTaxAmount(supply));
    setTag(LblTaxVatAmt[VatCell::First], FormatTaxAmount(vat));
    setTag(LblTaxTotalAmt, FormatTaxAmount(supply + vat));
    LblTaxTotalAmt->setText(FormatTaxAmount(supply + vat));
}

void dlgUpdateTax::showKind(const QString &kind)
{
    // Any kind other than "IN" becomes "OUT".
    TaxKind = kind == QLatin1String("IN") ? QStringLiteral("IN") : QStringLiteral("OUT");
    const bool purchase = TaxKind == QLatin1String("IN");
    // Only the counterpart's pick button is shown: the supplier's for a purchase, the receiver's
    // for a sale.
    BtnItemSelect[Pick::Supplier]->setVisible(purchase);
    BtnItemSelect[Pick::Receiver]->setVisible(!purchase);
    lblKey->setText(purchase ? QStringLiteral("(매입 계산서)") : QStringLiteral("(매출 계산서)"));
    PlTaxLine->setInk(purchase ? QColor(0, 0, 255) : QColor(255, 0, 0));
}

void dlgUpdateTax::SetShowTaxType(const QString &nType)
{
    if (BusyFlag)
        return;
    SetBusyCursor(-1, this);
    showKind(nType);
    setWindowTitle(QStringLiteral("세금계산서 발행"));
    // Both blocks are cleared before the own company is filled in: into the receiver block for a
    // purchase, the supplier block otherwise.
    for (auto *block : {&LblInputTax, &LblOutPutTax})
        for (QLineEdit *e : *block)
            e->clear();
    if (!DbOpen())
        DbOpen();
    if (DbOpenRecordset(QStringLiteral("SELECT OwnRegNo, CompanyNm, RepreNm, Address1, Address2, Uptae, JongMok "
                                       "FROM Setup"))) {
        const Recordset setup = DbRecordset;
        // Without a Setup row only the message appears; the own block stays empty and the numbers
        // are still prepared.
        if (setup.RecordCount() == 0) {
            MsgBox(QStringLiteral("환경설정에 귀사의 정보를 입력하신후 세금계산서를 발행하시길 바랍니다.!"),
                   MsgIcon::Critical, MsgButtons::OK, QStringLiteral("세금계산서"));
        } else {
            auto &own = TaxKind == QLatin1String("IN") ? LblOutPutTax : LblInputTax;
            const auto field = [&setup](const char *name) { return setup.Text(QString::fromLatin1(name)).trimmed(); };
            own[Party::RegNo]->setText(field("OwnRegNo"));
            own[Party::Name]->setText(field("CompanyNm"));
            own[Party::Representative]->setText(field("RepreNm"));
            // The two address parts are joined with no separator.
            own[Party::Address]->setText(field("Address1") + field("Address2"));
            own[Party::BusinessType]->setText(field("Uptae"));
            own[Party::BusinessItem]->setText(field("JongMok"));
        }
    }
    // Book and serial of the current month, whatever date is chosen later.
    const QDate today = QDate::currentDate();
    TxtTaxIndex[Index::BookYear]->setText(today.toString(QStringLiteral("yyyy")));
    // "00" plus the month gives four characters, the box's limit.
    TxtTaxIndex[Index::BookMonth]->setText(QStringLiteral("00") + today.toString(QStringLiteral("MM")));
    // One character of the next index per serial box; a shorter value leaves the later boxes
    // empty.
    if (DbOpenProc(QStringLiteral("sGet_TaxNextIndex"), {today.toString(QStringLiteral("yyyy-MM"))})
        && DbRecordset.RecordCount() > 0) {
        const QString next = DbRecordset.Text(QStringLiteral("nIndexNo")).trimmed();
        for (int i = 0; i < 6; ++i)
            TxtTaxIndex[size_t(Index::Serial + i)]->setText(next.mid(i, 1));
    }
    DbClose();
    SetBusyCursor(0, this);
}

QLineEdit *dlgUpdateTax::counterpartBox(int field) const
{
    // The counterpart block: the supplier block for a purchase, the receiver block otherwise.
    return TaxKind == QLatin1String("IN") ? LblInputTax[size_t(field)] : LblOutPutTax[size_t(field)];
}

void dlgUpdateTax::showInvoice(const TaxInvoice &inv, qint64 key)
{
    const QString keyText = QString::number(key);
    // The key goes to both Tags. PLTitle's makes BtnTax_Click report a change, and lblKey's gives
    // invoiceKey and printing their key.
    setTag(PLTitle, keyText);
    setTag(lblKey, keyText);
    showKind(inv.kind);
    setWindowTitle(QStringLiteral("세금계산서 수정"));
    DTPMakeDt->setDate(QDate::fromString(inv.makeDt, Qt::ISODate));
    // taxType "1" is tax-free, vatType "0" VAT included and putType "0" claim; every other value
    // picks the second choice.
    Option1[inv.taxType == QLatin1String("1") ? 1 : 0]->setChecked(true);
    Option2[inv.vatType == QLatin1String("0") ? 0 : 1]->setChecked(true);
    OptTaxType[inv.putType == QLatin1String("0") ? 0 : 1]->setChecked(true);
    TxtTaxIndex[Index::BookYear]->setText(inv.bookNo.left(4));
    // bookNo holds the year in its first four characters and the month part in its last four.
    TxtTaxIndex[Index::BookMonth]->setText(inv.bookNo.size() > 4 ? inv.bookNo.right(4) : QString());
    for (int i = 0; i < 6; ++i)
        TxtTaxIndex[size_t(Index::Serial + i)]->setText(inv.indexNo.mid(i, 1));
    TxtTax0->setPlainText(inv.remark);
    for (int i = 0; i < 4; ++i)
        TxtTax[size_t(Paid::Cash + i)]->setText(FormatTaxAmount(inv.cash[size_t(i)]));
    if (!inv.eTaxNo.isEmpty()) {
        TxtETaxNo->setText(QStringLiteral("문서번호 : ") + inv.eTaxNo);
        setTag(TxtETaxNo, inv.eTaxNo);
    }
    // The stored totals are shown as stored, not recomputed from the rows.
    showTotals(inv.putAmt, inv.putVatAmt);

    const bool purchase = inv.isPurchase();
    auto &counterpart = purchase ? LblInputTax : LblOutPutTax;
    auto &own = purchase ? LblOutPutTax : LblInputTax;
    for (size_t i = 0; i < 6; ++i) {
        counterpart[i]->setText(inv.target[i]);
        own[i]->setText(inv.self[i]);
    }
    // The own registration number is taken from ownRegNo when it differs from the block's copy.
    if (inv.ownRegNo.trimmed() != own[Party::RegNo]->text())
        own[Party::RegNo]->setText(inv.ownRegNo.trimmed());
    // A corporate key is preferred. The "CORP" marker in lblCustCorp's Tag lets formInvoice send
    // the key back as corpCd.
    setTag(BtnItemSelect[purchase ? Pick::Supplier : Pick::Receiver], inv.corpCd.isEmpty() ? inv.custCd : inv.corpCd);
    if (!inv.corpCd.isEmpty())
        setTag(lblCustCorp, QStringLiteral("CORP"));
    LblStaff->setText(inv.staffNm);
    LblEmail->setText(inv.email);
    LblTelNo->setText(inv.telNo);
    for (size_t r = 0; r < inv.items.size() && r < size_t(kTaxItemRows); ++r) {
        const TaxItem &it = inv.items[r];
        const size_t b = ItemCell::Columns * r;
        // A stored yyyy-MM-dd date is shown as MM-dd and kept whole in the Tag.
        TxtTax1[b + ItemCell::Date]->setText(it.date.mid(5, 2) + QLatin1Char('-') + it.date.right(2));
        setTag(TxtTax1[b + ItemCell::Date], it.date);
        TxtTax1[b + ItemCell::Name]->setText(it.name);
        TxtTax1[b + ItemCell::Spec]->setText(it.unit);
        TxtTax1[b + ItemCell::Count]->setText(FormatTaxAmount(it.count));
        TxtTax1[b + ItemCell::UnitPrice]->setText(FormatTaxAmount(it.unitPrice));
        TxtTax1[b + ItemCell::Supply]->setText(FormatTaxAmount(it.supply));
        TxtTax1[b + ItemCell::Vat]->setText(FormatTaxAmount(it.vat));
        // The item's source key rides in the VAT cell's Tag, which formInvoice reads back.
        setTag(TxtTax1[b + ItemCell::Vat], it.sourceKey);
    }
}

bool dlgUpdateTax::Sp_GetTax(qint64 nTaxCd)
{
    if (BusyFlag)
        return false;
    SetBusyCursor(-1, this);
    if (!DbOpen())
        DbOpen();
    std::optional<TaxInvoice> inv;
    const bool read = DbRun([&](DbSession &s) { inv = LoadTaxInvoice(s, nTaxCd); });
    DbClose();
    // An invoice with more items than rows counts as unreadable, so no item is dropped without
    // notice.
    if (read && inv && inv->items.size() > size_t(kTaxItemRows))
        inv.reset();
    if (!read || !inv) {
        SetBusyCursor(0, this);
        ClearBusyCursors();
        // A form that could not be filled must not be edited and saved over.
        m_form->setEnabled(false);
        BtnTax->setEnabled(false);
        // The not-found message appears only when the read itself worked.
        if (read)
            MsgBox(kTaxNotFoundText, MsgIcon::Critical, MsgButtons::OK, QStringLiteral("세금계산서 수정"));
        return false;
    }
    showInvoice(*inv, nTaxCd);
    BtnFuncPrint->show();
    SetBusyCursor(0, this);
    return true;
}

TaxInvoice dlgUpdateTax::formInvoice() const
{
    TaxInvoice inv;
    inv.kind = TaxKind;
    const bool purchase = TaxKind == QLatin1String("IN");
    // The own and counterpart blocks swap with the kind, as in showInvoice.
    const auto &own = purchase ? LblOutPutTax : LblInputTax;
    const auto &counterpart = purchase ? LblInputTax : LblOutPutTax;
    inv.ownRegNo = own[Party::RegNo]->text();
    for (size_t i = 0; i < 6; ++i) {
        inv.self[i] = own[i]->text().trimmed();
        inv.target[i] = counterpart[i]->text().trimmed();
    }
    const QString key = tagOf(BtnItemSelect[purchase ? Pick::Supplier : Pick::Receiver]).trimmed();
    if (tagOf(lblCustCorp) == QLatin1String("CORP"))
        inv.corpCd = key;
    else
        inv.custCd = key;
    inv.staffNm = LblStaff->text().trimmed();
    inv.email = LblEmail->text().trimmed();
    inv.telNo = LblTelNo->text().trimmed();
    // bookNo stays empty when the year box is blank, otherwise year plus month part.
    if (!TxtTaxIndex[Index::BookYear]->text().trimmed().isEmpty())
        inv.bookNo = TxtTaxIndex[Index::BookYear]->text().trimmed() + TxtTaxIndex[Index::BookMonth]->text().trimmed();
    for (int i = Index::Serial; i < int(TxtTaxIndex.size()); ++i)
        inv.indexNo += TxtTaxIndex[size_t(i)]->text().trimmed();
    inv.makeDt = invoiceDate();
    inv.vatType = Option2[VatType::Included]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    inv.putType = OptTaxType[PutType::Claim]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    inv.taxType = Option1[TaxType::Taxable]->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    // Totals come from the digit cells' Tags, so they are as current as the last SetTaxCalcu or
    // showTotals.
    inv.putAmt = tagAmount(LblTaxAmt[SupplyCell::First]);
    inv.putVatAmt = tagAmount(LblTaxVatAmt[VatCell::First]);
    inv.putTAmt = tagAmount(LblTaxTotalAmt);
    for (size_t i = 0; i < inv.cash.size(); ++i)
        inv.cash[i] = ParseTaxAmount(TxtTax[Paid::Cash + i]->text()).value_or(0);
    inv.eTaxNo = tagOf(TxtETaxNo).trimmed();
    inv.remark = TxtTax0->toPlainText().trimmed();
    for (int r = 0; r < kTaxItemRows; ++r) {
        const size_t b = size_t(ItemCell::Columns * r);
        // Rows without a shown date are left out; checkItemRows makes sure filled rows have one.
        if (TxtTax1[b + ItemCell::Date]->text().trimmed().isEmpty())
            continue;
        TaxItem it;
        it.date = tagOf(TxtTax1[b + ItemCell::Date]).trimmed();
        it.name = TxtTax1[b + ItemCell::Name]->text().trimmed();
        it.unit = TxtTax1[b + ItemCell::Spec]->text().trimmed();
        it.count = ParseTaxAmount(TxtTax1[b + ItemCell::Count]->text()).value_or(0);
        it.unitPrice = ParseTaxAmount(TxtTax1[b + ItemCell::UnitPrice]->text()).value_or(0);
        it.supply = ParseTaxAmount(TxtTax1[b + ItemCell::Supply]->text()).value_or(0);
        it.vat = ParseTaxAmount(TxtTax1[b + ItemCell::Vat]->text()).value_or(0);
        it.sourceKey = tagOf(TxtTax1[b + ItemCell::Vat]).trimmed();
        inv.items.push_back(it);
    }
    return inv;
}

qint64 dlgUpdateTax::invoiceKey() const
{
    return tagOf(lblKey).trimmed().toLongLong();
}

int dlgUpdateTax::unreadablePayment() const
{
    for (int i = Paid::Cash; i <= Paid::Credit; ++i) {
        const QString t = TxtTax[size_t(i)]->text().trimmed();
        if (!t.isEmpty() && t != QLatin1String("-") && !ParseTaxAmount(t))
            return i;
    }
    return 0;
}

void dlgUpdateTax::showETaxNumber(const QString &number)
{
    TxtETaxNo->setText(QStringLiteral("문서번호 : ") + number);
    setTag(TxtETaxNo, number);
}

void dlgUpdateTax::setEmail(const QString &address)
{
    LblEmail->setText(address);
}

// Rows with content need a date; a typed date needs its full form; numbers
// must be numbers. Otherwise the row would be dropped or stored wrongly.
bool dlgUpdateTax::checkItemRows()
{
    for (int r = 0; r < kTaxItemRows; ++r) {
        const size_t b = size_t(ItemCell::Columns * r);
        bool filled = false;
        // A row counts as filled when any column from the name on has text.
        for (size_t c = ItemCell::Name; c < ItemCell::Columns; ++c)
            filled = filled || !TxtTax1[b + c]->text().trimmed().isEmpty();
        const QString shown = TxtTax1[b + ItemCell::Date]->text().trimmed();
        const QString full = tagOf(TxtTax1[b + ItemCell::Date]).trimmed();
        // The Tag must be a valid ISO date whose last five characters match the shown text. A Tag
        // of <year>-03-15 with 03-15 shown passes; text typed in another form leaves no matching
        // Tag and fails.
        const bool dateOk = !shown.isEmpty() && QDate::fromString(full, Qt::ISODate).isValid()
                            && full.right(5) == shown;
        if ((filled && shown.isEmpty()) || (!shown.isEmpty() && !dateOk)) {
            MsgBox(QStringLiteral("품목의 일자(월일)가 없거나 올바르지 않습니다. 확인하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::OK, QStringLiteral("발행내역"));
            TxtTax1[b + ItemCell::Date]->setFocus();
            return false;
        }
        // Count and amount columns must be blank or amounts ParseTaxAmount reads.
        for (size_t c = ItemCell::Count; c < ItemCell::Columns; ++c) {
            const QString t = TxtTax1[b + c]->text().trimmed();
            if (!t.isEmpty() && !ParseTaxAmount(t)) {
                MsgBox(QStringLiteral("품목의 수량 또는 금액이 올바르지 않습니다. 확인하여 주십시오."),
                       MsgIcon::Critical, MsgButtons::OK, QStringLiteral("발행내역"));
                TxtTax1[b + c]->setFocus();
                return false;
            }
        }
    }
    return true;
}

bool dlgUpdateTax::CheckTaxForm()
{
    // Checks run in order and stop at the first failure: parties, index boxes, first item date,
    // item rows, totals, then the number in the database.
    if (LblInputTax[Party::RegNo]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("공급자가 없습니다. 공급자를 선택 또는 기재를 하여 주십시오."), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("공급자"));
        if (BtnItemSelect[Pick::Supplier]->isVisible())
            BtnItemSelect[Pick::Supplier]->setFocus();
        return false;
    }
    if (LblOutPutTax[Party::RegNo]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("공급 받는자가 없습니다. 공급 받는자를 선택 또는 기재를 하여 주십시오."),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("공급 받는자"));
        if (BtnItemSelect[Pick::Receiver]->isVisible())
            BtnItemSelect[Pick::Receiver]->setFocus();
        return false;
    }
    // Every book and serial box needs a character.
    for (QLineEdit *e : TxtTaxIndex) {
        if (e->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("책번호 및 일련번호가 없습니다. 확인하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::OK, QStringLiteral("책번호 및 일련번호"));
            TxtTaxIndex[Index::BookYear]->setFocus();
            return false;
        }
    }
    if (TxtTax1[ItemCell::Date]->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("세금계산서를 발행할 내역이 없습니다. 확인하여 주십시오."), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("발행내역"));
        TxtTax1[ItemCell::Date]->setFocus();
        return false;
    }
    if (!checkItemRows())
        return false;
    // Recomputes first so the total Tags match the rows. Supply is limited to kMaxSupplyTotal and
    // VAT to a tenth of it.
    SetTaxCalcu();
    if (tagAmount(LblTaxAmt[SupplyCell::First]) > kMaxSupplyTotal
        || tagAmount(LblTaxVatAmt[VatCell::First]) > kMaxSupplyTotal / 10) {
        MsgBox(QStringLiteral("공급가액 또는 세액이 너무 큽니다. 확인하여 주십시오."), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("발행내역"));
        return false;
    }

    const TaxInvoice inv = formInvoice();
    // The invoice's own key is passed so its own number does not count as taken.
    const qint64 key = invoiceKey();
    if (!DbOpen())
        DbOpen();
    // Checked on every save, an edit included; the unique index backs it.
    bool taken = false;
    if (!DbRun([&](DbSession &s) { taken = TaxNumberTaken(s, inv.bookNo, inv.indexNo, inv.makeDt, key); })) {
        DbClose();
        return false;
    }
    DbClose();
    if (taken) {
        MsgBox(kTaxNumberTakenText, MsgIcon::Critical, MsgButtons::OK, QStringLiteral("세금계산서"));
        return false;
    }
    return true;
}

void dlgUpdateTax::BtnTax_Click()
{
    if (!CheckTaxForm())
        return;
    const TaxInvoice inv = formInvoice();
    const qint64 key = invoiceKey();
    if (!DbOpen())
        DbOpen();
    qint64 saved = 0;
    bool taken = false;
    const bool ok = DbRun([&](DbSession &s) {
        try {
            // Key 0 inserts a new invoice; otherwise the loaded key is updated.
            saved = SaveTaxInvoice(s, inv, pboolAdd ? 0 : key, CurrentAgentId, CurrentAdminId);
        } catch (const DbException &e) {
            // Another workstation saved the number since the check: the
            // check's own box, as if it had found it.
            if (e.error().number != DbErr::Raised || e.error().description != kTaxNumberTakenText)
                throw;
            taken = true;
        }
    });
    DbClose();
    if (taken)
        MsgBox(kTaxNumberTakenText, MsgIcon::Critical, MsgButtons::OK, QStringLiteral("세금계산서"));
    if (!ok || taken)
        return; // reported; nothing of this save stays written and the form keeps the input
    // The new key goes to m_savedKey and lblKey's Tag, which printing then uses.
    m_savedKey = saved;
    setTag(lblKey, QString::number(saved));
    // Only showInvoice sets PLTitle's Tag, so loaded invoices are reported as changed and new ones
    // as registered.
    const QString verb = tagOf(PLTitle).trimmed().isEmpty() ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(QStringLiteral("정상적으로 ") + inv.makeDt + QStringLiteral("일자의 세금계산서를 정상적으로 ") + verb
               + QStringLiteral("하였습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("세금계산서 ") + verb);
    FinishSave(kTaxList, {kTaxList});
}

void dlgUpdateTax::BtnItemSelect_Click(int index)
{
    // Out-of-range indexes are ignored.
    if (BusyFlag || index < Pick::Supplier || index >= int(BtnItemSelect.size()))
        return;
    // Party buttons pick a customer and then continue at the date.
    if (index < Pick::FirstItem) {
        pickCounterpart();
        DTPMakeDt->setFocus();
        return;
    }
    const bool purchase = TaxKind == QLatin1String("IN");
    // Items can be picked only after a counterpart is chosen, since the item picker searches by
    // the counterpart's name.
    if (tagOf(BtnItemSelect[purchase ? Pick::Supplier : Pick::Receiver]).trimmed().isEmpty()) {
        if (purchase)
            MsgBox(QStringLiteral("공급자가 선택되지 않았습니다. 선택하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::OK, QStringLiteral("공급자 선택"));
        else
            MsgBox(QStringLiteral("공급자받는자가 선택되지 않았습니다. 선택하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::OK, QStringLiteral("공급자받는자 선택"));
        BtnItemSelect[purchase ? Pick::Supplier : Pick::Receiver]->setFocus();
        return;
    }
    const int row = index - Pick::FirstItem;
    // Purchases list goods, sales list payments; ItemOfRow reads the chosen row by the same mode.
    const int mode = purchase ? kTaxTargetGoods : kTaxTargetPayments;
    const QString search = counterpartBox(Party::Name)->text().trimmed();
    RunPicker(
        this, kItemPicker,
        [mode, row, &search](PickerDialog *p) {
            if (auto *picker = qobject_cast<dlgUpdateTaxTarget *>(p)) {
                picker->pType = mode;
                // The picker's Tag names the row as TAX plus its 1-based number.
                picker->setProperty("Tag", QStringLiteral("TAX%1").arg(row + 1));
                picker->txtSerch->setText(search);
            }
        },
        [this, mode, row](SpreadGrid *grid, int chosen) {
            if (grid && chosen > 0) // a choice from an empty list changes nothing
                fillItemRow(row, dlgUpdateTaxTarget::ItemOfRow(mode, grid, chosen));
        });
    TxtTax1[size_t(ItemCell::Columns * row)]->setFocus();
}

void dlgUpdateTax::fillItemRow(int row, const TaxPickedItem &item)
{
    // The whole row and its Tags are cleared first, with m_formatting up so the cells' change
    // handler stays inactive.
    const size_t b = size_t(ItemCell::Columns * row);
    m_formatting = true;
    for (size_t c = ItemCell::Date; c < ItemCell::Columns; ++c) {
        TxtTax1[b + c]->clear();
        setTag(TxtTax1[b + c], QString());
    }
    // The date goes in only when its first ten characters form a valid ISO date; the row then
    // shows MM-dd.
    if (QDate::fromString(item.date.left(10), Qt::ISODate).isValid()) {
        TxtTax1[b + ItemCell::Date]->setText(item.date.mid(5, 5));
        setTag(TxtTax1[b + ItemCell::Date], item.date.left(10));
    }
    TxtTax1[b + ItemCell::Name]->setText(item.name);
    // Count 1 with the unit price below makes SetTaxCalcu give back the picked amounts.
    TxtTax1[b + ItemCell::Count]->setText(QStringLiteral("1"));
    if (item.hasAmount) {
        // The unit price the form turns back into the picked supply and VAT
        // under its VAT mode: the total when the prices include the VAT (or
        // there is none), the supply amount when the VAT comes on top.
        const bool separate = Option2[VatType::Separate]->isChecked() && !Option1[TaxType::TaxFree]->isChecked();
        TxtTax1[b + ItemCell::UnitPrice]->setText(FormatTaxAmount(separate ? item.supply : item.total));
    }
    setTag(TxtTax1[b + ItemCell::Vat], item.key);
    m_formatting = false;
    // A remark the user typed stays; an empty one takes the item's.
    if (TxtTax0->toPlainText().trimmed().isEmpty() && !item.remark.isEmpty())
        TxtTax0->setPlainText(item.remark);
    SetTaxCalcu();
}

// The customer picker; the chosen customer becomes the counterpart.
void dlgUpdateTax::pickCounterpart()
{
    // A cancelled picker or row below 1 changes nothing.
    RunPicker(this, kCustomerPicker, {}, [this](SpreadGrid *grid, int row) {
        if (!grid || row < 1)
            return;
        const auto cell = [grid, row](int col) { return GetSpreadCellTrim(grid, col, row); };
        TaxCounterpart party;
        party.key = cell(CustomerPickCol::Id);
        party.name = cell(CustomerPickCol::Name);
        // The mobile number is preferred; the phone is used when it is blank.
        party.telNo = cell(CustomerPickCol::Mobile).isEmpty() ? cell(CustomerPickCol::Phone) : cell(CustomerPickCol::Mobile);
        party.address = cell(CustomerPickCol::Address);
        party.email = cell(CustomerPickCol::Email);
        setCounterpart(party);
    });
}

void dlgUpdateTax::setCounterpart(const TaxCounterpart &party)
{
    const bool purchase = TaxKind == QLatin1String("IN");
    // The whole counterpart block changes: nothing of a previous party stays.
    for (int i = 0; i < 6; ++i)
        counterpartBox(i)->clear();
    // Name fills both the name and the representative boxes; registration number, business type
    // and item stay empty after the clear.
    counterpartBox(Party::Name)->setText(party.name);
    counterpartBox(Party::Representative)->setText(party.name);
    counterpartBox(Party::Address)->setText(party.address);
    setTag(BtnItemSelect[purchase ? Pick::Supplier : Pick::Receiver], party.key);
    setTag(lblCustCorp, party.isCompany ? QStringLiteral("CORP") : QString());
    LblStaff->setText(party.name);
    LblTelNo->setText(party.telNo);
    LblEmail->setText(party.email);
}

void dlgUpdateTax::BtnFonts_Click()
{
    // Clears the counterpart, remark, payments, item rows and totals; the own block, date, numbers
    // and options stay.
    if (BusyFlag)
        return;
    const bool purchase = TaxKind == QLatin1String("IN");
    m_formatting = true;
    for (int i = 0; i < 6; ++i) {
        counterpartBox(i)->clear();
        setTag(counterpartBox(i), QString());
    }
    TxtTax0->clear();
    for (int i = Paid::Cash; i <= Paid::Credit; ++i)
        TxtTax[size_t(i)]->clear();
    setTag(BtnItemSelect[purchase ? Pick::Supplier : Pick::Receiver], QString());
    // All supply cells, the blank count included.
    for (QLabel *l : LblTaxAmt)
        l->clear();
    for (size_t i = VatCell::First; i < LblTaxVatAmt.size(); ++i)
        LblTaxVatAmt[i]->clear();
    for (QLineEdit *e : TxtTax1) {
        e->clear();
        setTag(e, QString());
    }
    LblTaxTotalAmt->clear();
    LblTelNo->clear();
    LblStaff->clear();
    LblEmail->clear();
    m_formatting = false;
}

void dlgUpdateTax::BtnSelectCancel_Click(int index)
{
    // Only item buttons clear a row; party indexes are ignored.
    if (BusyFlag || index < Pick::FirstItem || index >= int(BtnItemSelect.size()))
        return;
    for (int c = ItemCell::Date; c < ItemCell::Columns; ++c) {
        QLineEdit *e = TxtTax1[size_t(ItemCell::Columns * (index - Pick::FirstItem) + c)];
        e->clear();
        setTag(e, QString());
    }
}

void dlgUpdateTax::BtnFuncPrint_Click()
{
    // Needs the print right and a stored key; an unsaved form prints nothing.
    if (!CanPrint(QStringLiteral("D0001")))
        return;
    const QString key = tagOf(lblKey).trimmed();
    if (key.isEmpty())
        return;
    PrintTaxInvoice(key);
}
