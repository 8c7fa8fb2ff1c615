#pragma once

#include "ListScreen.h"

// The sales group list: every group at once, searched by one text field, a
// date range and the status tabs; its counters count every group and only
// they need the summary right. Opens dlgUpdateAgentHead.
class frmAgentHead : public ListScreen {
    Q_OBJECT
public:
    // fpSpread: the columns the window reads or hides (the rest as laid out).
    struct Col {
        enum : int { Id = 1, State = 2, Spacer = 3, Name = 4, Mobile = 7, Channels = 9, Mail = 11, Status = 17 };
    };
    // lblCnt: the groups in operation and stopped.
    struct Count {
        enum : int { Operating = 0, Stopped = 1 };
    };
    // BtnFunc above the shared ones.
    struct Button {
        enum : int { Sms = 6, Mail = 7 };
    };

    explicit frmAgentHead(QWidget *parent = nullptr);

    static ListScreenParams Parameters();
    QVariantList QueryArguments() override;

protected:
    void SetSpreadTitle() override;
    void FillSpread(const Recordset &page) override;
    void OpenNewDialog() override;
    void OtherButton_Click(int index) override;
    void OpenEditDialog(const QString &key) override;
};
