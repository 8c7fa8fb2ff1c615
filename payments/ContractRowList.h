#pragma once

#include "ListMessaging.h"
#include "ListScreen.h"
#include "PaymentArgs.h"

// The search bar of a list as it stands (controls the list lacks read as none).
ListBarValues ReadSearchBar(const ListScreen &list);

// The read-only lists whose rows each belong to a contract (the payment and
// arrears lists): 계약정보 at button `contractButton`, Excel, print, close,
// and SMS and e-mail to the rows' customers.
class ContractRowList : public ListScreen {
    Q_OBJECT
public:
    // BtnFunc above the shared ones.
    struct Button {
        enum : int { Sms = 6, Mail = 7 };
    };

    // The common parameters: caption, rights code, procedures and buttons.
    static ListScreenParams RowListParameters(const QString &name, const QString &title, const QString &screenCode,
                                              const QString &countProcedure, const QString &pageProcedure,
                                              int contractButton);

protected:
    ContractRowList(ListScreenParams params, const ListMessagingColumns &messaging, QWidget *parent);

    // SMS and e-mail (Button) to the customers of the rows.
    void OtherButton_Click(int index) override;

private:
    ListMessagingColumns m_messaging;
};
