#pragma once

#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// The monthly schedule: 42 day cells with holidays and entry subjects, and the
// entries of the selected day with new, edit and delete.
class frmMonthDays : public QWidget {
    Q_OBJECT
public:
    // Indexes of the control arrays, as the form numbers them.
    // BtnFunc: 등록, 수정, 삭제 in the day panel; 인쇄(F7), 닫기(E) in the bar.
    struct Func {
        enum : int { Add = 0, Edit = 1, Delete = 2, Print = 4, Close = 5 };
    };
    // BtnMoveMonth.
    struct Step {
        enum : int { PrevMonth = 0, NextMonth = 1, PrevYear = 2, NextYear = 3 };
    };
    // BtnLoop: the repeat panel's close and confirm.
    struct Loop {
        enum : int { Close = 0, Confirm = 1 };
    };
    // OptLoop: which entries of a series a delete takes (the number sent).
    struct LoopScope {
        enum : int { This = 0, Following = 1, All = 2 };
    };
    // LblContent: the selected entry's content and result.
    struct Content {
        enum : int { Text = 0, Result = 1 };
    };
    // fpSpread: the day's entries, sR_DaysMonth's columns in order.
    struct Col {
        enum : int { Id = 1, Type = 2, Date = 3, Time = 4, Subject = 5, Text = 6, Result = 7, Loop = 8 };
    };

    explicit frmMonthDays(QWidget *parent = nullptr);

    void BtnFunc_Click(int index);
    // The shown month as a workbook in Temp, opened in the spreadsheet program.
    void SetSavePictureBox();
    // nType "0": the entries of the month nDate into the day cells; else the
    // entries of the day nDate into the day list. Needs an open connection.
    void SetMonthData(const QString &nDate, const QString &nType);
    // Lays out the shown month and its holidays; opens its own connection.
    void SetDays();
    void Form_Activate();
    void BtnDays_Click(int index);
    void BtnMoveMonth_Click(int index);
    void BtnLoop_Click(int index);
    void OptLoop_Click(int index);

    QString monthTag() const { return m_month; }       // tag of PlMonth, "YYYY-MM"
    QString selectedDate() const { return m_selected; } // tag of the day panel header
    QString dayTag(int cell) const { return m_dayTags[size_t(cell)]; }
    QString loopChoice() const { return m_loopChoice; } // tag of LblLoopTag

    QLabel *PlMonth = nullptr;
    QLabel *PlNowMonth = nullptr;
    QLabel *Panel1 = nullptr; // the day panel header
    std::array<QPushButton *, 42> BtnDays{};
    std::array<QPushButton *, 4> BtnMoveMonth{};
    std::array<QPushButton *, 6> BtnFunc{}; // Func; no button 3
    SpreadGrid *fpSpread = nullptr;
    QLabel *PlContentSubject = nullptr;
    std::array<QLabel *, 2> LblContent{};
    QFrame *PlLoopQer = nullptr;
    QLabel *LblLoopTag = nullptr;
    std::array<QRadioButton *, 3> OptLoop{};
    std::array<QPushButton *, 2> BtnLoop{};

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setMonth(const QDate &first);
    void showSelectedRow();
    void markCell(int index);
    void deleteEntry();
    void unloadWindow();

    QString m_month;
    QString m_selected;
    QString m_loopChoice;
    std::array<QString, 42> m_dayTags{};
    int m_activateCount = 0;
};
