#pragma once

#include "ListProcedures.h"
#include "PositionalArgs.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

// Positions of the 41 arguments of sGet_/sR_WContract_MST_CTE, shared by
// the lists that fill them and the procedures that read them. The search
// texts run ContractNo..Memo in the order of CbSerch; each date field is a
// From/To pair of yyyymmdd texts.
namespace ContractListArg {
enum Index : int {
    ContractNo, CustName, Mobile, CarNo, Building, Unit, Location, Request, Memo,
    Sido, Gugun, Dong,
    Status,    // a status code; 'C' the contract list's, 'N' the intake list's
    Apartment, // "B" and the code's number
    CarModel,
    JoinRoute, // "B" and the code's number
    OutCycle, InCycle, // two-digit cycle codes
    Head, Agent1, Agent2, Manager,
    ConDateFrom, ConDateTo, RegDateFrom, RegDateTo, EditDateFrom, EditDateTo, CancelDateFrom, CancelDateTo,
    OutWashFrom, OutWashTo, InWashFrom, InWashTo, PaidDateFrom, PaidDateTo,
    Arrears, // '1': contracts in arrears only
    Missed,  // the number of missed payments (the arrears list's)
    RegAdmin, EditAdmin, CancelAdmin,
    Count
};
} // namespace ContractListArg
static_assert(ContractListArg::Count == 41);

// The search bar of the contract and intake lists as the query reads it.
struct ContractSearchBar {
    bool intake = false;   // the intake list: its 전체 tab sends 'N', dates 5 to 7 stay Null
    int searchField = -1;  // CbSerch index: 0 number … 8 memo
    QString searchText;
    int statusTag = 1;     // the selected tab's tag; 8 is 전체
    int apartmentIndex = 0; // CbCombo(0) index and its item's number
    int apartmentNumber = 0;
    int joinIndex = 0;      // CbCombo(1)
    int joinNumber = 0;
    int dateField = 0;      // the number held with the CbDays item; 0 none
    QDate from, to;
};

// What the contract search panel holds, read while it is loaded.
struct ContractPanelValues {
    QString sido, gugun, dong; // region lists' texts
    QString carModel;          // txtSerch(4) tag
    int outCycleIndex = 0, outCycle = 99;
    int inCycleIndex = 0, inCycle = 99;
    QString head, agent1, agent2, manager; // txtSerch(0..3) tags
    int arrearsIndex = 0, arrears = 0;
    int userKindIndex = 0; // 1 등록자, 2 수정자, 3 취소자
    QString user;          // txtSerch(5) tag
};

// The 41 positional arguments of sGet_/sR_WContract_MST_CTE; Null where
// nothing filters. own is the user's scope, which wins over the panel.
QVariantList ContractListArguments(const ContractSearchBar &bar, const std::optional<ContractPanelValues> &panel,
                                   const ListScope &own);

// Positions of the 13 arguments of sGet_/sR_RContract_Report_CTE, shared by
// the list that fills them and the procedures that read them: the search
// texts (CustName..Report in the order of CbSerch), the report type ("B"
// and its number), the registrant ("A" and a number), note and entry dates
// from/to (yyyymmdd), the scope trio; Unused stays Null.
namespace DayReportArg {
enum Index : int {
    CustName, ContractNo, Report,
    ReportType, Registrant,
    ReportDateFrom, ReportDateTo, RegDateFrom, RegDateTo,
    Head, Agent1, Agent2,
    Unused,
    Count
};
} // namespace DayReportArg
static_assert(DayReportArg::Count == 13);

// The progress-note list's arguments: the search field (0 고객명, 1 계약번호,
// 2 진행내용) and text, the report type's and registrant's item numbers (0
// none), the note dates.
QVariantList DayReportArguments(int searchField, const QString &text, int typeNumber, int staffNumber,
                                const QDate &from, const QDate &to, const ListScope &own);

// Positions of the 9 arguments of sGet_/sR_RContract_Log_CTE, shared by the
// list that fills them and the procedures that read them: the contract
// number, the change type (two digits), the changer (the staff number, with
// or without "A" and its zeros), the change dates from/to (yyyymmdd), the
// scope trio; Unused stays Null.
namespace ChangeLogArg {
enum Index : int { ContractNo, Type, Changer, DateFrom, DateTo, Head, Agent1, Agent2, Unused, Count };
} // namespace ChangeLogArg
static_assert(ChangeLogArg::Count == 9);

// The change-log list's arguments: contract number, change type (0 none),
// changer's item number (0 none), dates when withDates.
QVariantList ChangeLogArguments(const QString &contractNo, int changeType, int staffNumber, bool withDates,
                                const QDate &from, const QDate &to, const ListScope &own);
