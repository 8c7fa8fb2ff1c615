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

// The logged-in user's sales channel (CurrentHeadId, CurrentPreAgentId1/2):
// a level the user has always wins over a panel's box.
struct ChannelScope {
    QString head;
    QString agent1;
    QString agent2;
    static ChannelScope current();
};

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
QVariant ChannelArgument(const ChannelScope &user, const PanelValues &panel, int level);

// The payment list's search bar.
struct PaymentListQuery {
    int searchField = 0; // CbSerch: 계약번호, 고객성명, 휴대번호, 차량번호, 비고사항
    QString searchText;
    int statusTag = 1;     // tab: 1 수납, 0 연체, 9 전체
    int payTypeIndex = 0;  // CbCombo(0); 0 or less: any
    int payType = 0;       // its value 1..4
    int payMethodIndex = 0; // CbCombo(1)
    int payMethod = 0;      // its value 1..6
    int dateField = 1;      // CbDays: 0 none, 1 입금일시, 2 등록일시, 3 수정일시
    QDate from;
    QDate to;
    ChannelScope user;
    PanelValues panel; // dlgContract_Etc_Serch
};
// The 18 arguments of sGet_Payment_CTE and sR_Payment_CTE.
QVariantList PaymentListArguments(const PaymentListQuery &q);

// The 41 arguments of sGet_WContract_MST_CTE and sR_WContract_MST_CTE for
// the arrears list: the contract list's arguments for the running contracts
// (the bar's tab is not read), the arrears flag '1' whatever the panel's
// arrears choice, and the tab's number of missed payments (9: Null).
QVariantList DelayListArguments(ContractSearchBar bar, const std::optional<ContractPanelValues> &panel,
                                const ListScope &own, int missedTag);

// The monthly collection summary's search bar.
struct PaymentStatusQuery {
    QDate from;
    QDate to;
    int payMethodIndex = 0; // CbCombo(0)
    int payMethod = 0;
    ChannelScope user;
    PanelValues panel; // dlgContract_Etc_Serch
};
// The six arguments of sR_Payment_Status.
QVariantList PaymentStatusArguments(const PaymentStatusQuery &q);

// The last day of the date's month (the summary's to-date rule).
QDate MonthEnd(const QDate &date);

// Totals of result columns 5 to 18 of sR_Payment_Status rows, in order.
std::array<qint64, 14> PaymentStatusTotals(const std::vector<QVariantList> &rows);
