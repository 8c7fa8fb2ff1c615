#pragma once

#include <QFrame>

#include <array>

class QCalendarWidget;
class QDate;
class QPushButton;

// The calendar pop-up of the date boxes (`PlMonthView`): the month calendar
// `MonthView` over the buttons 오늘로 and a closing one, hidden until a box
// opens it. It lies over its window, beside the box it serves, and records
// which box that is.
class CalendarPanel : public QFrame {
    Q_OBJECT
public:
    // btnMonthView: 오늘로, then the closing button.
    struct Button {
        enum : int { Today = 0, Close = 1 };
    };
    // closeCaption: the closing button's caption ("취소" or "닫기").
    CalendarPanel(const QString &closeCaption, QWidget *parent);

    QCalendarWidget *MonthView = nullptr;
    std::array<QPushButton *, 2> btnMonthView{};

    // The button beside a box toggles: an open panel hides and false comes
    // back; otherwise the panel is set up for box `tag` on `date` (today when
    // not valid) and true comes back, and the caller shows it with one of the
    // Show routines, which give the calendar the focus.
    bool Prepare(int tag, const QDate &date);
    // Below the box, or above it when the window has no room below; inside the window.
    void ShowBeside(const QWidget *box);
    // At a point of the window, moved back so that all of it lies inside.
    void ShowAt(const QPoint &wanted);
    // The box the panel was opened for last.
    int Tag() const { return m_tag; }

signals:
    // A day clicked or entered (not while the program is busy), or 오늘로 (the
    // calendar set to today); the panel has hidden.
    void picked(const QDate &date);
    // The closing button; the panel has hidden.
    void closed();

private:
    void pick(const QDate &date);
    int m_tag = 0;
};
