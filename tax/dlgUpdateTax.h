#pragma once

#include "EditDialog.h"
#include "TaxLists.h"
#include "TaxRecord.h"

#include <array>

class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TaxFormPaper;

// The counterpart as a pick writes it into the form.
struct TaxCounterpart {
    QString key;            // CustCd, or CorpCd with isCompany
    bool isCompany = false;
    QString name, address, telNo, email;
};

// The tax invoice laid out like the paper form: the left party block is always
// the supplier, the right one the receiver; TaxKind "IN" (purchase) makes the
// counterpart the supplier. Control names are those of the paper-form layout;
// a control's "Tag" property carries keys, full dates and totals.
class dlgUpdateTax : public EditDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // TxtTaxIndex: the book number's year and month, then the serial number's
    // six digits from Serial on.
    struct Index {
        enum : int { BookYear = 0, BookMonth = 1, Serial = 2 };
    };
    // LblInputTax (supplier) and LblOutPutTax (receiver): a party's fields.
    struct Party {
        enum : int { RegNo = 0, Name = 1, Representative = 2, Address = 3, BusinessType = 4, BusinessItem = 5 };
    };
    // BtnItemSelect: the supplier's and the receiver's lookups, then the item
    // rows' pickers from FirstItem on (BtnSelectCancel from FirstItem too).
    struct Pick {
        enum : int { Supplier = 0, Receiver = 1, FirstItem = 2 };
    };
    // TxtTax1: item row r's cell of column c is Columns * r + c.
    struct ItemCell {
        enum : int { Date = 0, Name = 1, Spec = 2, Count = 3, UnitPrice = 4, Supply = 5, Vat = 6, Columns = 7 };
    };
    // LblTaxAmt: the count of empty supply cells, then the digits from the
    // first (ten billions), whose "Tag" holds the supply total.
    struct SupplyCell {
        enum : int { Blanks = 0, First = 1 };
    };
    // LblTaxVatAmt: the VAT digits from the first (billions), whose "Tag"
    // holds the VAT total; there is no element 0.
    struct VatCell {
        enum : int { First = 1 };
    };
    // TxtTax: the payment split (TxtTax0 is the remark).
    struct Paid {
        enum : int { Cash = 1, Cheque = 2, Note = 3, Credit = 4 };
    };
    // OptTaxType: 청구 and 영수 (TPutType).
    struct PutType {
        enum : int { Claim = 0, Receipt = 1 };
    };
    // Option1: 과세 and 면세.
    struct TaxType {
        enum : int { Taxable = 0, TaxFree = 1 };
    };
    // Option2: VAT included in the unit prices or added on top.
    struct VatType {
        enum : int { Included = 0, Separate = 1 };
    };
    // Label2: the captions of Option1 and Option2.
    struct OptionTitle {
        enum : int { TaxType = 0, VatType = 1 };
    };

    explicit dlgUpdateTax(QWidget *parent = nullptr);

    // An empty invoice of the kind ("IN" purchase, any other value sales).
    void SetShowTaxType(const QString &nType);
    // Fills the form from the stored invoice; false (and the form locked) when
    // it cannot be read, so the caller does not show it.
    bool Sp_GetTax(qint64 nTaxCd);
    // Recomputes every item row's supply amount and VAT, then the totals.
    void SetTaxCalcu();
    // Registration (F2): checks, recomputes and stores the invoice.
    void BtnTax_Click();
    // Every check of the registration (parties, numbers, items, amounts, a
    // number taken by another invoice) with its box; recomputes the amounts.
    bool CheckTaxForm();
    // Print (F7): the print right, then the stored invoice's printout.
    void BtnFuncPrint_Click();
    void BtnItemSelect_Click(int index);
    void BtnSelectCancel_Click(int index);
    // Rewrite: empties the counterpart side, amounts, items, remark and
    // payment split; the own company, numbers, date and options stay.
    void BtnFonts_Click();
    // Writes a picked item into item row 0 to 3 and recomputes.
    void fillItemRow(int row, const TaxPickedItem &item);
    // The counterpart block, its key and its contact.
    void setCounterpart(const TaxCounterpart &party);

    // The invoice the form holds (amounts from the item cells and total tags).
    TaxInvoice formInvoice() const;
    // The stored invoice's key; 0 before its first registration.
    qint64 invoiceKey() const;
    // The payment box (Paid) whose text is no whole amount, "-" or blank; 0 when none.
    int unreadablePayment() const;
    // The issued document's number, shown and kept on the form.
    void showETaxNumber(const QString &number);
    // The counterpart's e-mail address.
    void setEmail(const QString &address);
    QString taxKind() const { return TaxKind; }
    // Key of the last registered invoice; 0 before one.
    qint64 savedKey() const { return m_savedKey; }

    QLabel *PLTitle = nullptr;
    QLabel *lblCustCorp = nullptr;
    QLabel *lblKey = nullptr;
    TaxFormPaper *PlTaxLine = nullptr; // the painted paper form in the kind's ink
    QLineEdit *TxtETaxNo = nullptr;
    std::array<QLineEdit *, 8> TxtTaxIndex{};
    std::array<QLineEdit *, 6> LblInputTax{};
    std::array<QLineEdit *, 6> LblOutPutTax{};
    std::array<QPushButton *, 6> BtnItemSelect{};
    std::array<QPushButton *, 6> BtnSelectCancel{}; // 2 to 5
    QDateEdit *DTPMakeDt = nullptr;
    std::array<QLabel *, 12> LblTaxAmt{};
    std::array<QLabel *, 11> LblTaxVatAmt{}; // 1 to 10
    QPlainTextEdit *TxtTax0 = nullptr;  // TxtTax(0): the multi-line remark
    std::array<QLineEdit *, 5> TxtTax{}; // 1 to 4: cash, cheque, note, credit
    std::array<QLineEdit *, 28> TxtTax1{};
    // The cell of an item row (0 to 3) and column (ItemCell).
    QLineEdit *itemCell(int row, int column) const { return TxtTax1[size_t(ItemCell::Columns * row + column)]; }
    QLabel *LblTaxTotalAmt = nullptr;
    std::array<QRadioButton *, 2> OptTaxType{};
    std::array<QRadioButton *, 2> Option1{};
    std::array<QRadioButton *, 2> Option2{};
    std::array<QLabel *, 2> Label2{};
    QLineEdit *LblStaff = nullptr;
    QLineEdit *LblTelNo = nullptr;
    QLineEdit *LblEmail = nullptr;
    QPushButton *BtnFonts = nullptr;
    QPushButton *BtnETax = nullptr;
    QPushButton *BtnFuncPrint = nullptr;
    QPushButton *BtnTax = nullptr;
    QPushButton *BtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    // The sections of the form paper, top to bottom.
    void buildHeading(QGridLayout *grid);
    void buildParties(QGridLayout *grid);
    void buildAmounts(QGridLayout *grid);
    void buildItemRows(QGridLayout *grid);
    void buildBottomLine(QGridLayout *grid);
    void buildOptions(QVBoxLayout *form);
    QLabel *caption(const QString &text);
    void options(std::array<QRadioButton *, 2> &pair, const QString &a, const QString &b, int selected);
    void connectControls();
    void connectEnterPath();
    void showKind(const QString &kind);
    void showInvoice(const TaxInvoice &inv, qint64 key);
    void showTotals(qint64 supply, qint64 vat);
    void SetTaxTotal();
    void itemCellChanged(int index);
    void completeItemDate(int row);
    QString invoiceDate() const;
    QLineEdit *counterpartBox(int field) const;
    bool checkItemRows();
    void pickCounterpart();

    QString TaxKind = QStringLiteral("OUT");
    QWidget *m_form = nullptr;
    bool m_formatting = false;
    qint64 m_savedKey = 0;
};
