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
    explicit dlgHoliday(QWidget *parent = nullptr);

    // 0 save, 1 close, 2 new, 3 delete; nothing while BusyFlag is set.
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
