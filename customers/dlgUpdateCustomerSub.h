#pragma once

#include "RecordDialog.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one contact person of a customer
// (pSubType "1") or a company ("2"). The owner key lies in lblMstKey's
// "Tag" property. txtUpdate: 0 key (read-only), 1 name, 2 department and
// 3 position (names, the codes in "Tag"), 4 phone, 5 mobile, 6 e-mail, 7
// remarks (multi-line).
class dlgUpdateCustomerSub : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgUpdateCustomerSub(QWidget *parent = nullptr);

    QString pSubType;

    void SetOwnerKey(const QString &key);
    QString OwnerKey() const;

    // Loads the contact and shows the dialog modally; a contact that is not
    // found is reported and not shown.
    void Sp_GetsCust(const QString &key);

    QLabel *lblMstKey = nullptr;
    std::array<QLabel *, 8> LblTitle{};
    std::array<QWidget *, 8> txtUpdate{};
    std::array<QFrame *, 8> PLtxtBack{};
    std::array<QPushButton *, 2> BtnSelect{};
    std::array<QPushButton *, 2> BtnCancel{};

protected:
    void SaveRecord() override;

private:
    void buildLayout();
    void connectControls();
    bool Sp_SavesCust();
    QString ownerDialog() const;
};
