#pragma once

#include "PickerDialog.h" // EditDialog

#include <array>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Adds or edits one schedule entry; asks the scope for an edited repeated entry.
// After a save it refreshes the schedule window and closes.
class dlgUpdateMonth : public EditDialog {
    Q_OBJECT
public:
    explicit dlgUpdateMonth(QWidget *parent = nullptr);

    // Loads the entry and shows the dialog modally (not after a failed load).
    void Sp_GetMonth(const QString &nMonthCd);
    void setEntryDate(const QString &date);
    void BtnFunc_Click(int index);
    void BtnLoop_Click(int index);
    void ChkLoop_Click();
    // Opens or closes the calendar for field 0 (entry date) or 1 (end date).
    void BtnRentDt_Click(int index);
    void chooseCalendarDate(const QDate &date);
    QString loopTag() const { return m_loopTag; }
    QString monthId() const { return m_monthId; }

    std::array<QLineEdit *, 2> txtDate{};         // txtUpdate 0 and 4
    QLineEdit *txtSubject = nullptr;             // txtUpdate 1
    std::array<QPlainTextEdit *, 2> txtText{};   // txtUpdate 2 and 3
    std::array<QFrame *, 4> PLtxtBack{};         // frames of txtUpdate 1 to 3
    std::array<QComboBox *, 2> CbTime{};
    std::array<QRadioButton *, 2> OptType{};
    std::array<QRadioButton *, 2> OptAlType{};
    QCheckBox *ChkLoop = nullptr;
    QFrame *PlLoop = nullptr;
    std::array<QLabel *, 2> LblRegDt{};
    std::array<QPushButton *, 2> BtnFunc{};
    std::array<QPushButton *, 2> BtnRentDt{};
    QFrame *PlLoopQer = nullptr;
    std::array<QRadioButton *, 3> OptLoop{};
    std::array<QPushButton *, 2> BtnLoop{};
    QFrame *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr;
    std::array<QPushButton *, 2> btnMonthView{};

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void wireKeys();
    bool Sp_SaveMonth();
    void save();

    QString m_monthId;
    QString m_seriesId;
    QString m_loopTag;
    int m_calendarFor = 0;
};
