#pragma once

#include "ContractHistory.h"
#include "RecordDialog.h"

#include <QString>

#include <array>
#include <optional>

class QRadioButton;

inline const QString kWashList = QStringLiteral("frmContract_Setp3");
inline const QString kWashSchedule = QStringLiteral("frmContract_Setp4");
// kWashDialog (the registry name of this dialog) comes from ContractHistory.h.
inline const QString kWashContractDialog = QStringLiteral("dlgUpdateContract");
// Screen code of the wash list and the wash dialog.
inline const QString kWashScreenCode = QStringLiteral("B0000");

// Records one wash of a contract (the fields in Box; the contract's "Tag"
// holds WASH_SEQ, the wash date comes through the calendar).
class dlgUpdateContract_Sub : public RecordDialog, public WashEntryDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // txtUpdate and PLtxtBack: the fields; there is no element 0.
    struct Box {
        enum : int { Contract = 1, Apartment = 2, Building = 3, Unit = 4, CarModel = 5, Plate = 6, Date = 7, Memo = 8 };
    };
    // OPT_TYPE: 외부세차 and 내부세차 (WASH_TYPE).
    struct Type {
        enum : int { Outside = 0, Inside = 1 };
    };
    // OPT_STATUS: 세차미결 and 세차완료 (WASH_STATUS).
    struct Status {
        enum : int { Pending = 0, Done = 1 };
    };
    // BtnRentDt: the wash date's calendar, also the calendar's tag.
    struct DateButton {
        enum : int { WashDate = 0 };
    };

    explicit dlgUpdateContract_Sub(QWidget *parent = nullptr);

    // Loads the wash (WSH_SEQ above 0) or the contract's header for a new
    // wash (WSH_SEQ 0) and shows the dialog modally. A busy program or a
    // blank id does nothing; a wash or contract that is not found is
    // reported and not shown. The contract dialog's wash tab calls it through
    // the registry (pboolAdd and pFrm are EditDialog's).
    Q_INVOKABLE void Sp_GetContract(const QString &IDX, int WSH_SEQ) override;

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

