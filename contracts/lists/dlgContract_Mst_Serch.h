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
    explicit dlgContract_Mst_Serch(QWidget *parent = nullptr);

    // What the panel holds, as the contract and intake lists read it.
    ContractPanelValues Values() const;

protected:
    void Lookup(int button) override;
};

// The panel's values while it is loaded; nothing when it is not.
std::optional<ContractPanelValues> LoadedContractPanelValues();
