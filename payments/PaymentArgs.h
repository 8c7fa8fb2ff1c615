#pragma once

#include "ContractListArgs.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <array>
#include <map>
#include <optional>
#include <vector>

// What a list reads of a detailed-search panel, through the panel base only.
struct PanelValues {
    bool loaded = false;
    std::map<int, QString> boxTag; // txtSerch(i): its code

    QString tag(int box) const;
    // The panel named `name` as it stands; not loaded when it is not.
    static PanelValues read(const QString &name);
};

// Channel level i (0 group, 1 branch office, 2 branch): the user's own value
// as held, else the panel's trimmed code, else Null.
QVariant ChannelArgument(const ListScope &user, const PanelValues &panel, int level);

// What a list reads of its search bar: the field and text, the chosen tab's
// code, the filter combos (index and item value), the date field's value and
// the dates.
struct ListBarValues {
    int searchField = 0;
    QString searchText;
    QVariant tabTag;
    std::array<int, 2> comboIndex{};
    std::array<int, 2> comboValue{};
    int dateField = 0;
    QDate from;
    QDate to;
};

// The payment list's query: its bar (CbSerch 계약번호, 고객성명, 휴대번호,
// 차량번호, 비고사항; tab 1 수납, 0 연체, 9 전체; CbCombo pay type 1..4 and
// pay method 1..6; CbDays 0 none, 1 입금일시, 2 등록일시, 3 수정일시).
struct PaymentListQuery {
    ListBarValues bar{0, {}, 1, {}, {}, 1, {}, {}};
    ListScope user;
    PanelValues panel; // dlgContract_Etc_Serch
};
// Positions of the 18 arguments of sGet_Payment_CTE and sR_Payment_CTE,
// shared by the list that fills them and the procedures that read them. The
// search texts run ContractNo..Remark in the order of CbSerch; dates are
// yyyymmdd texts.
namespace PaymentArg {
enum Index : int {
    ContractNo, CustName, Mobile, CarNo, Remark,
    Status,   // PAID_STATUS: '1' 수납, '0' 연체
    PayType,  // two digits
    PaidType, // the pay method's number
    Head, Agent1, Agent2, Manager,
    PaidDateFrom, PaidDateTo, RegDateFrom, RegDateTo, EditDateFrom, EditDateTo,
    Count
};
} // namespace PaymentArg
static_assert(PaymentArg::Count == 18);

// The arguments of sGet_Payment_CTE and sR_Payment_CTE.
QVariantList PaymentListArguments(const PaymentListQuery &q);

// The 41 arguments of sGet_WContract_MST_CTE and sR_WContract_MST_CTE for
// the arrears list: the contract list's arguments for the running contracts,
// the arrears flag '1' whatever the panel's arrears choice, and the tab's
// number of missed payments (9 or none: Null). The bar's combos are the
// apartment and the join route.
QVariantList DelayListArguments(const ListBarValues &bar, const std::optional<ContractPanelValues> &panel,
                                const ListScope &own);

// The monthly collection summary's query: the dates and CbCombo(0), the pay method.
struct PaymentStatusQuery {
    ListBarValues bar;
    ListScope user;
    PanelValues panel; // dlgContract_Etc_Serch
};
// Positions of the six arguments of sR_Payment_Status, shared by the summary
// that fills them and the procedure that reads them: the days (yyyymmdd),
// the pay method's number, the channel (sales group, branch office, branch).
namespace PaymentStatusArg {
enum Index : int { From, To, PaidType, Head, Agent1, Agent2, Count };
} // namespace PaymentStatusArg

// The six arguments of sR_Payment_Status.
QVariantList PaymentStatusArguments(const PaymentStatusQuery &q);

// Positions of the arguments of sI_Payment_Demo, which writes payments in
// bulk for test fixtures: contract, month, date, status, type, method,
// amount, remark, staff.
namespace DemoPaymentArg {
enum Index : int { Contract, Month, Date, Status, PayType, PaidType, Amount, Remark, Admin, Count };
} // namespace DemoPaymentArg

// The last day of the date's month (the summary's to-date rule).
QDate MonthEnd(const QDate &date);

// Totals of result columns 5 to 18 of sR_Payment_Status rows, in order.
std::array<qint64, 14> PaymentStatusTotals(const std::vector<QVariantList> &rows);
