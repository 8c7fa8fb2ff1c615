#pragma once

#include "RecordDialog.h"

#include <QString>

#include <array>
#include <optional>

class QRadioButton;

inline const QString kWashDialog = QStringLiteral("dlgUpdateContract_Sub");
inline const QString kWashList = QStringLiteral("frmContract_Setp3");
inline const QString kWashSchedule = QStringLiteral("frmContract_Setp4");
inline const QString kWashContractDialog = QStringLiteral("dlgUpdateContract");
// Screen code of the wash list and the wash dialog.
inline const QString kWashScreenCode = QStringLiteral("B0000");

// Records one wash of a contract. txtUpdate: 1 contract id (WASH_SEQ in its
// "Tag"), 2 apartment, 3 building, 4 unit, 5 car model, 6 car number, 7 wash
// date (through the calendar), 8 memo. OPT_TYPE 0 외부세차, 1 내부세차;
// OPT_STATUS 1 세차완료, 0 세차미결.
class dlgUpdateContract_Sub : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgUpdateContract_Sub(QWidget *parent = nullptr);

    // Loads the wash (WSH_SEQ above 0) or the contract's header for a new
    // wash (WSH_SEQ 0) and shows the dialog modally. A busy program or a
    // blank id does nothing; a wash or contract that is not found is
    // reported and not shown. Invokable, so the contract dialog's wash tab,
    // which cannot include this subsystem, calls it through the registry
    // (pboolAdd and pFrm are EditDialog's).
    Q_INVOKABLE void Sp_GetContract(const QString &IDX, int WSH_SEQ);

    void BtnFunc_Click(int index) override;
    void BtnRentDt_Click(int index);

    std::array<QWidget *, 9> txtUpdate{};
    std::array<QFrame *, 9> PLtxtBack{};
    std::array<QRadioButton *, 2> OPT_TYPE{};
    std::array<QRadioButton *, 2> OPT_STATUS{};
    std::array<QPushButton *, 1> BtnRentDt{};

protected:
    QWidget *CalendarBox(int tag) const override;
    QWidget *CalendarNext(int tag) const override;

private:
    void buildLayout();
    void connectControls();
    void save();
    // False after a refusal (its @retVal in refused) or a reported error.
    bool Sp_SaveWash(std::optional<QString> &refused);
    void refreshOwner();
};

// The wash dialog opened on one wash (seq above 0) or a new wash of a
// contract (seq 0), refreshing the window named by owner after a save; a
// fresh instance each time, unloaded when done.
void OpenWashDialog(const QString &owner, bool add, const QString &contractId, int seq);

// Refreshes the wash tab of the contract dialog when it is loaded: calls its
// invokable Sp_ShowReportList(0) when the dialog has one.
void RefreshContractWashTab();
