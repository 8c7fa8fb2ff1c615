#pragma once

#include <QDialog>

#include <array>

class QDateEdit;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// Screen code of the holidays in the rights matrix.
inline const QString kHolidayScreen = QStringLiteral("D0012");

// Lists every holiday and adds, renames and deletes them. Nothing in the
// program opens it; it is registered so that a command can.
class dlgHoliday : public QDialog {
    Q_OBJECT
public:
    // BtnFunc.
    struct Func {
        enum : int { Save = 0, Close = 1, New = 2, Delete = 3 };
    };
    // fpSpread: the date, its weekday and the holiday's name.
    struct Col {
        enum : int { Date = 1, Weekday = 2, Name = 3 };
    };

    explicit dlgHoliday(QWidget *parent = nullptr);

    // Func; nothing while BusyFlag is set.
    void BtnFunc_Click(int index);
    void fpSpread_Click(int row);

    SpreadGrid *fpSpread = nullptr;
    QDateEdit *DTPicker = nullptr;
    QLineEdit *txtUpdate = nullptr;
    std::array<QPushButton *, 4> BtnFunc{};

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Sp_ShowHoliday();
    void save();
    void remove();

    int m_activateCount = 0;
};
