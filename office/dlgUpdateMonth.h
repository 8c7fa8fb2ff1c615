#pragma once

#include "CalendarPanel.h" // PlMonthView
#include "EditDialog.h"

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
    // Indexes of the control arrays.
    // txtDate and BtnRentDt: the entry date and the end of the repetition.
    struct Date {
        enum : int { Entry = 0, RepeatEnd = 1 };
    };
    // txtText: the content and the result.
    struct Text {
        enum : int { Content = 0, Result = 1 };
    };
    // PLtxtBack: the frames of the subject, the content and the result.
    struct Frame {
        enum : int { Subject = 1, Content = 2, Result = 3 };
    };
    // CbTime: the hour and the minute.
    struct Time {
        enum : int { Hour = 0, Minute = 1 };
    };
    // OptType: the MonthType each option stands for.
    struct Kind {
        enum : int { Shared = 0, Personal = 1 };
    };
    // OptAlType: the KnewType each option stands for.
    struct Ack {
        enum : int { NotAcknowledged = 0, Acknowledged = 1 };
    };
    // OptLoop: the scope of an edited repeated entry.
    struct Scope {
        enum : int { ThisOnly = 0, FromThis = 1, All = 2 };
    };
    // BtnLoop: the scope question's close and confirm buttons.
    struct LoopButton {
        enum : int { Close = 0, Confirm = 1 };
    };

    explicit dlgUpdateMonth(QWidget *parent = nullptr);

    // Loads the entry and shows the dialog modally (not after a failed load).
    void Sp_GetMonth(const QString &nMonthCd);
    void setEntryDate(const QString &date);
    void BtnFunc_Click(int index);
    void BtnLoop_Click(int index);
    void ChkLoop_Click();
    // Opens or closes the calendar of a Date.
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
    CalendarPanel *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr; // the panel's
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
    int m_calendarFor = Date::Entry;
};
