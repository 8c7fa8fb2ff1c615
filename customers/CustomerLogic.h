#pragma once

#include "PositionalArgs.h"
#include "Format.h" // MaskResidentNo

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

class QWidget;

// Screen codes of the rights matrix.
inline const QString kCustomerScreen = QStringLiteral("C0000");
inline const QString kCompanyScreen = QStringLiteral("C0002");

// The customer list's search bar as the window reads it.
struct CustomerSearch {
    int field = 0;      // CbSerch index 0-7
    QString text;       // txtSerch as typed
    QVariant statusTag; // tab tag: invalid or 99 for the all-tab, else 0/1
    int kindIndex = 0;  // CbCombo(0): index 0 is the heading
    int kindData = 99;
    int typeIndex = 0;  // CbCombo(1): index 0 is the heading
    int typeData = 0;   // the basic code's number
    int dateField = 0;  // 0 none, 1 registration, 2 change
    QDate from, to;
};

// Positions of the 15 arguments of sGet_/sR_Customer_CTE_QV, shared by the
// list that fills them and the procedures that read them: the search texts
// (Name..Remark in the order of CbSerch), the status, the two combos and
// from/to (yyyymmdd) of the chosen date field.
namespace CustomerArg {
enum Index : int {
    Name, Id, Tel, Mobile, Address, Email, CarNo, Remark,
    Status,    // CUST_STATUS
    CustType,  // CbCombo(0): CUST_TYPE
    CustLevel, // CbCombo(1): CUST_LEVEL, a basic code
    RegDateFrom, RegDateTo, EditDateFrom, EditDateTo,
    Count
};
} // namespace CustomerArg
static_assert(CustomerArg::Count == 15);

QVariantList CustomerListArgs(const CustomerSearch &s);

// The company list's search bar.
struct CompanySearch {
    int field = 0;     // CbSerch index 0-13
    QString text;
    int dateField = 0; // 0 none, 1 registration, 2 change, 3 user date 1, 4 user date 2
    QDate from, to;
    int statusIndex = 1; // CbCombo(0): 0 heading, 1 정상 ('1'), 2 중지 ('0')
    int statusData = 1;
    QString kindTag;     // the selected tab's BasicCd; "" on the all-tab
    int bankIndex = 0, bankData = 0;
    int payDayIndex = 0, payDayData = 0;
};

// Positions of the 27 arguments of sGet_/sR_Company_CTE, shared by the list
// that fills them and the procedures that read them: the search texts
// (Name..Remark in the order of CbSerch), from/to (yyyymmdd) of the chosen
// date field, the status, the kind tab and the combos; Unused stays Null.
namespace CompanyArg {
enum Index : int {
    Name, Id, RegNo, Tel, Fax, UpTae, JongMok, Address, AccountNo, Depositer, Email, Contact, UserField, Remark,
    RegDateFrom, RegDateTo, EditDateFrom, EditDateTo, UserDate1From, UserDate1To, UserDate2From, UserDate2To,
    Status, // CorpStatus
    Kind,   // CorpType: the kind tab's BasicCd
    Unused,
    Bank, PayDay,
    Count
};
} // namespace CompanyArg
static_assert(CompanyArg::Count == 27);

QVariantList CompanyListArgs(const CompanySearch &s);

// Positions of the smaller customer procedures' arguments, shared by the
// windows that fill them and the procedures that read them.
// sR_Serch_Customer_QV: the type code, the user's sales group and parent
// channels, the text as typed (Null when empty).
namespace CustomerPickArg {
enum Index : int { Type, Head, Agent1, Agent2, Text, Count };
} // namespace CustomerPickArg
// sR_Company_SameRegNo: the number, the company left out (Null for a new one).
namespace SameRegNoArg {
enum Index : int { RegNo, Excluded, Count };
} // namespace SameRegNoArg
// sGet_CustomerSub and sGet_CompanySub: the owner, then one contact's key
// (left out: every contact of the owner).
namespace ContactGetArg {
enum Index : int { Owner, Contact, Count };
} // namespace ContactGetArg
// sD_Customer_Sub: the owner's kind ("1" a customer's, "2" a company's) and
// the contact's key.
namespace ContactDeleteArg {
enum Index : int { Kind, Contact, Count };
} // namespace ContactDeleteArg
// sR_CustomerSub_SameName: the owner's kind, the owner, the name, the contact
// left out (Null for a new one).
namespace ContactSameNameArg {
enum Index : int { Kind, Owner, Name, Excluded, Count };
} // namespace ContactSameNameArg

// The five arguments of sR_Serch_Customer_QV.
QVariantList CustomerPickerArgs(int typeIndex, int typeData, const QString &headId, const QString &preAgent1,
                                const QString &preAgent2, const QString &text);

// A search text of at least two CP949 bytes once trimmed.
bool PickerTextLongEnough(const QString &text);

// A registration number's digits (dashes and blanks dropped).
QString RegNoDigits(const QString &number);
// Only digits and dashes (and blanks around them); empty passes.
bool RegNoTextValid(const QString &number);

// One text a save sends, with the width of its column.
struct FieldLimit {
    QWidget *box = nullptr;
    QString fieldName;
    int maxBytes = 0;
    QString value; // the text as it will be sent
};

// The first field whose value is longer than its column, or -1. Long texts
// are refused rather than cut.
int FirstTooLong(const std::vector<FieldLimit> &fields);
// The refusal box for fields[index]; focuses its box.
void ShowTooLong(const FieldLimit &field);
