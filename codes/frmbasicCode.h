#pragma once

#include "ListScreen.h"

#include <array>

class QComboBox;
class QLabel;

// The list window of the basic codes of one type at a time. Its search sends
// sR_BasicCode the type, the use tab (Null for 전체), the name or remark text,
// the registration or change dates as yyyymmdd, and Null for the sales group.
class frmbasicCode : public ListScreen {
    Q_OBJECT
public:
    // fpSpread: the name's column takes the chosen type's name as heading;
    // the eleventh is hidden.
    struct Col {
        enum : int {
            Code = 1, Kind = 2, Name = 3, Remark = 4, InUse = 5, Order = 6, RegisteredBy = 7, ChangedBy = 9,
            Hidden = 11
        };
    };
    // PlMain: the summary caption.
    struct Summary {
        enum : int { Caption = 0 };
    };

    explicit frmbasicCode(QWidget *parent = nullptr);

    // The two-digit type chosen in CbType.
    QString BasicType() const;
    // The nine arguments of sR_BasicCode, read from the search bar.
    QVariantList QueryArguments() override;
    void BtnFunc_Click(int index) override;

    QComboBox *CbType = nullptr;
    std::array<QLabel *, 1> PlMain{}; // the summary caption

protected:
    void SetSpreadTitle() override;
    bool OpenPage(const QVariantList &args, qint64 firstRow, qint64 lastRow) override;
    void FillSpread(const Recordset &page) override;
    void OpenNewDialog() override;
    void OpenEditDialog(const QString &key) override;

private:
    bool m_laidOut = false;
};
