#pragma once

#include "SearchPanel.h"

struct WashListQuery;

inline const QString kWashSearchPanel = QStringLiteral("dlgContract_Sub_Serch");

// The detailed-search panel of the wash list and the wash schedule: the
// channel section (영업그룹, 영업채널, 관리담당), the car model, the region
// lists and the washer (working staff, item data the number of the staff id).
class dlgContract_Sub_Serch : public SearchPanel {
    Q_OBJECT
public:
    // txtSerch: the channel section's boxes, then the car model.
    struct Box {
        enum : int { Group = 0, Office = 1, Branch = 2, Staff = 3, Car = 4 };
    };
    // BtnSelect and BtnCancel: the channel section's, then the car model's.
    struct Pick {
        enum : int { Channel = 0, Staff = 1, Car = 2 };
    };
    // cbSerchCd: the region lists and the washer.
    struct Combo {
        enum : int { Sido = 0, Gugun = 1, Dong = 2, Washer = 3 };
    };

    explicit dlgContract_Sub_Serch(QWidget *parent = nullptr);

    // Fills the washer list (on the open connection or one of its own).
    void Form_Load();
    // Copies the panel's criteria into the owner's query.
    void ReadInto(WashListQuery &q) const;

protected:
    void Lookup(int button) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_loaded = false;
};
