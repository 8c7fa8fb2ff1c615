#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;
class SpreadGrid;

// An edit dialog that shows contact persons: the contact dialog reloads its
// grid after a save.
class ContactOwner {
public:
    virtual ~ContactOwner() = default;
    // Reloads the contact grid on the connection the caller opened.
    virtual void Sp_ShowCust_Sub() = 0;
};

// Owner kinds of the contact records.
inline const QString kCustomerOwnerKind = QStringLiteral("1");
inline const QString kCompanyOwnerKind = QStringLiteral("2");
inline const QString kContactDialog = QStringLiteral("dlgUpdateCustomerSub");

// The contact section of the customer and company dialogs: the grid and the
// new, edit and delete buttons. ownerKey gives the owner's key (box 0 of the
// dialog), ownerIsNew whether the owner is still unsaved.
class ContactSection : public QWidget {
    Q_OBJECT
public:
    // fpSpread: the read procedure's columns in order; those not named are
    // hidden and not read.
    struct Col {
        enum : int { Key = 1, Name = 3, Dept = 5, Position = 7, Phone = 8, Mobile = 9, Email = 10, Remark = 11 };
    };

    ContactSection(QString kind, std::function<QString()> ownerKey, std::function<bool()> ownerIsNew,
                   QWidget *parent = nullptr);

    void SetSubSpreadTitle();
    // Reads the owner's contacts; the caller has opened the connection.
    void Sp_ShowCust_Sub();
    // BtnSubFunc: a new contact, edit the selected one, delete it.
    struct SubFunc {
        enum : int { New = 0, Edit = 1, Delete = 2 };
    };
    void BtnSubFunc_Click(int index);

    SpreadGrid *fpSpread = nullptr;
    std::array<QPushButton *, 3> BtnSubFunc{};

private:
    QString m_kind;
    std::function<QString()> m_ownerKey;
    std::function<bool()> m_ownerIsNew;
};
