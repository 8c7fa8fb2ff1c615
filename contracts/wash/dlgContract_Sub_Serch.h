#pragma once

#include "SearchPanel.h"

struct WashListQuery;

inline const QString kWashSearchPanel = QStringLiteral("dlgContract_Sub_Serch");

// The detailed-search panel of the wash list and the wash schedule: the
// channel section (영업그룹, 영업채널, 관리담당), the car model (box 4), the
// region lists (cbSerchCd 0 to 2) and the washer (cbSerchCd 3: working staff,
// item data the number of the staff id).
class dlgContract_Sub_Serch : public SearchPanel {
    Q_OBJECT
public:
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
