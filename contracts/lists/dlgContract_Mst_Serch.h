#pragma once

#include "ContractListArgs.h"
#include "SearchPanel.h"

#include <optional>

inline const QString kContractPanel = QStringLiteral("dlgContract_Mst_Serch");

// The detailed-search panel of the intake, contract and arrears lists: the
// channel section of every panel, then car model, outside and inside wash
// cycles, region, arrears, and a staff member as registering, editing or
// cancelling user. The lists read it through the SearchPanel boxes (BoxTag)
// and cbSerchCd.
class dlgContract_Mst_Serch : public SearchPanel {
    Q_OBJECT
public:
    // txtSerch: the channel section's boxes, then the car model and the user.
    struct Box {
        enum : int { Group = 0, Office = 1, Branch = 2, Staff = 3, Car = 4, User = 5 };
    };
    // BtnSelect and BtnCancel: the channel section's, then the car model's and the user's.
    struct Pick {
        enum : int { Channel = 0, Staff = 1, Car = 2, User = 3 };
    };
    // cbSerchCd: the cycles, the region lists, arrears and which user.
    struct Combo {
        enum : int { OutCycle = 0, InCycle = 1, Sido = 2, Gugun = 3, Dong = 4, Arrears = 5, UserKind = 6 };
    };

    explicit dlgContract_Mst_Serch(QWidget *parent = nullptr);

    // What the panel holds, as the contract and intake lists read it.
    ContractPanelValues Values() const;

protected:
    void Lookup(int button) override;
};

// The panel's values while it is loaded; nothing when it is not.
std::optional<ContractPanelValues> LoadedContractPanelValues();
