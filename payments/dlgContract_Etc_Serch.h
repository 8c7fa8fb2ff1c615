#pragma once

#include "SearchPanel.h"

inline const QString kEtcSearchPanel = QStringLiteral("dlgContract_Etc_Serch");

// The sales-channel criteria panel shared by the payment list, the monthly
// collection summary and the statistics windows: 영업그룹, 영업채널 (branch
// office and branch) and 관리담당. The owners read the codes of the channel
// section's boxes (BoxTag) while the panel is loaded.
class dlgContract_Etc_Serch : public SearchPanel {
    Q_OBJECT
public:
    explicit dlgContract_Etc_Serch(QWidget *parent = nullptr);
};
