#pragma once

#include "RecordDialog.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;

// Creates (pboolAdd true) or edits one contact person of a customer
// (pSubType "1") or a company ("2"). The owner key lies in lblMstKey's
// "Tag" property. txtUpdate holds the fields (Box): the key is read only,
// the department and the position show names with their codes in "Tag".
class dlgUpdateCustomerSub : public RecordDialog {
    Q_OBJECT
public:
    // Indexes of the control arrays.
    // txtUpdate, PLtxtBack and LblTitle: the fields and their captions.
    struct Box {
        enum : int { Key = 0, Name = 1, Department = 2, Position = 3, Phone = 4, Mobile = 5, Email = 6, Remark = 7 };
    };
    // BtnSelect and BtnCancel: the department's and the position's pickers.
    struct Pick {
        enum : int { Department = 0, Position = 1 };
    };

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
