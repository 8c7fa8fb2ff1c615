#pragma once

#include "PickerDialog.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The payment institution picker (banks and securities firms). After DoModal
// gives 0 the caller reads the active row of spBasicCode: 1 the institution
// code, 2 its name.
class dlgBankCode : public PickerDialog {
    Q_OBJECT
public:
    // optLevel: the institution kinds; the index is the kind.
    struct Kind {
        enum : int { All = 0, Bank = 1, Securities = 2 };
    };
    // LblTitle: the captions of the kind and search rows.
    struct Title {
        enum : int { Kind = 4, Search = 11 };
    };
    // spBasicCode: the institution's code and name, its account number
    // format and kind.
    struct Col {
        enum : int { Code = 1, Name = 2, AccountFormat = 3, Kind = 4 };
    };

    explicit dlgBankCode(QWidget *parent = nullptr);

    // Stores the institution kind of the option (0 all, 1 banks, 2 securities
    // firms) and searches.
    void optLevel_Click(int index);
    void BtnSerch_Click();

    std::array<QRadioButton *, 3> optLevel{};
    std::array<QLabel *, 12> LblTitle{};
    QLabel *Panel4 = nullptr;
    QLabel *Panel1 = nullptr;
    QFrame *PLtxtBack18 = nullptr;
    QLineEdit *txtSerch = nullptr;
    QPushButton *BtnSerch = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblCnt = nullptr;
    SpreadGrid *spBasicCode = nullptr;
    std::array<QPushButton *, 2> BtnFunc{}; // Func: Choose, Close

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void prepareGrid();
    bool search();
    void firstActivation();

    QString m_kind = QStringLiteral("0"); // the tag of optLevel(Kind::All)
    bool m_firstActivation = true;
    bool m_activationPending = false;
};
