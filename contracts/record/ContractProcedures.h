#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

// Registers the contract master procedures: sGet_WContract_MST,
// sI_WContract_MST, sU_WContract_MST (which writes the change log), and the
// contract's customer pair sI_WCONTRACT__CUSTOMER, sU_WCONTRACT__CUSTOMER.
// Also sU_WContract_MST_EXTENSION (ends a running contract for its renewal)
// and the history procedures below.
void RegisterContractRecordProcedures();

// The history tabs sGet_WContract_TAB_LIST/_TAB_SUM, the wash and payment
// deletes sD_WContract_SUB/sD_Payment, the payment pair sI_Payment/
// sU_Payment (@runflag "T" or "F" with @retVal) with sGet_PAYMENT, and the
// progress notes sI_RContract_Report/sGet_RContract_Report.
void RegisterContractHistoryProcedures();

// Positions of the history procedures' arguments, shared by the dialogs that
// fill them and the procedures that read them.
// sGet_WContract_TAB_LIST and sGet_WContract_TAB_SUM: the contract and the tab number.
namespace HistoryTabArg {
enum Index : int { Contract, Tab, Count };
} // namespace HistoryTabArg
// sD_WContract_SUB, sD_Payment and sGet_PAYMENT: the contract and the row's number.
namespace HistoryRowArg {
enum Index : int { Contract, Seq, Count };
} // namespace HistoryRowArg

inline const QString kNoContractText = QStringLiteral("해당 계약 정보가 없습니다.");
inline const QString kRenewRunningOnlyText =
    QStringLiteral("재계약 : 계약상태인 내역에 대해서만 재계약 처리를 하실수가 있습니다.");

class DbSession;

// The customer's fields the contract dialog shows, in this order.
namespace ContractCustomerField {
enum : int { Name, Mobile, Apartment, Building, Unit, CarClass, Plate, SalesGroup, Count };
}

// What the contract dialog saves, as the user left it: texts as shown (sent
// trimmed, Null when blank), codes Null when their names are blank.
struct ContractSave {
    bool adding = true; // a new contract; else an edit of contractId
    QString contractId;
    QVariant version; // the contract's ROW_VERSION as loaded
    QString renewedFrom; // the running contract a renewal ends; empty otherwise
    QVariant admin; // the saving user; Null when none

    // The customer: a stored one (customerId) is sent only the fields that
    // differ from those loaded, over its ROW_VERSION as loaded; a new one
    // gets every field and the requests as its remark.
    QString customerId;
    QVariant customerVersion;
    QStringList customerShown; // ContractCustomerField order
    QStringList customerLoaded;

    QVariant status, date, start, end, joinRoute;
    QVariant province, district, neighbourhood, apartment, building, unit;
    QVariant carClass, plate;
    QVariant baseFee, discount, total; // whole amounts, Null when blank
    QVariant outsideCycle, insideCycle; // Null for none
    std::array<bool, 7> outsideDays{}, insideDays{};
    QVariant salesGroup, branchOffice, branch, manager;
    QVariant location, requests, memo;
};

// Saves the contract dialog's customer (new or changed fields) and contract,
// and ends the contract a renewal came from, in one transaction. Returns the
// customer's id. Throws DbException; nothing is then saved.
QString SaveContract(DbSession &s, const ContractSave &save);
