#pragma once

#include "CustomerLogic.h"
#include "PickerDialog.h" // EditDialog

#include <QString>
#include <QVariant>

#include <array>
#include <vector>

class QCalendarWidget;
class QBoxLayout;
class QGridLayout;
class Recordset;
class QFrame;
class QLabel;
class QPushButton;

// What the customer, company and contact dialogs share: text boxes on their
// panels with a code in the "Tag" property, F2 (save) and Esc (close) seen
// before the controls, the basic-code and address pickers, the calendar
// panel, and the refusal of texts longer than their columns.
class RecordDialog : public EditDialog {
    Q_OBJECT
public:
    explicit RecordDialog(QWidget *parent = nullptr);

    // 0 save, 1 close; ignored while BusyFlag is set.
    virtual void BtnFunc_Click(int index) = 0;

    std::array<QLabel *, 2> LblRegDt{};     // registration and change stamps
    std::array<QPushButton *, 2> BtnFunc{}; // 0 저장(F2), 1 닫기(E)
    QFrame *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr;
    std::array<QPushButton *, 2> btnMonthView{}; // 0 오늘로, 1 취소

    static QString BoxText(const QWidget *box);
    static void SetBoxText(QWidget *box, const QString &text);
    static QString BoxTag(const QWidget *box);
    static void SetBoxTag(QWidget *box, const QString &tag);
    // The code a save sends: Null when the shown name is blank, else the tag.
    static QVariant CodeOrNull(const QWidget *box);

protected:
    // Line edits and multi-line editors, each on its PLtxtBack panel.
    static QFrame *TextPanel(QWidget *box, QWidget *parent);
    // Locked and light grey: filled by pickers and calendars only.
    static void MakePickerBox(QWidget *box);
    static QLabel *RequiredMark(QWidget *parent);
    static QPushButton *ClearButton(QWidget *parent);
    // One row of a form: the caption (with "※" when required) in column 0,
    // the field's panel and the buttons beside it in column col + 1.
    static void AddFieldRow(QGridLayout *grid, int row, int col, QLabel *title, QWidget *field, bool required,
                            std::initializer_list<QWidget *> beside = {});

    // The foot bar: the stamp lines and the save and close buttons.
    void AddSaveBar(QBoxLayout *root);
    // Opens the connection and reads the record; false (connection closed,
    // BusyFlag clear) after a failure, reported, or when there is no row,
    // told in a box titled title. On true the connection stays open.
    bool LoadRecord(const QString &procedure, const QVariantList &args, const QString &notFoundText,
                    const QString &title, Recordset &row);
    // "등록일시 : …, 등록자 : …" and, once changed, "수정일시 : …, 수정자 : …".
    void ShowStamps(const Recordset &row, const char *regDate, const char *regName, const char *editDate,
                    const char *editName);

    // After the widgets exist: F2 and Esc reach BtnFunc_Click from any child.
    void InstallFormKeys();
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The basic-code picker of aType into box: the name as text, the code as
    // tag; the focus moves to next after a choice or a cancel.
    void ShowBasicCodeSelect(const QString &aType, QWidget *box, QWidget *next);
    // The address search into the zip, address and detail boxes.
    void ShowAddressSearch(QWidget *zip, QWidget *address, QWidget *detail, QWidget *next);

    // The calendar panel for the date box of tag; a second press closes it.
    void OpenCalendar(int tag, const QPoint &at);
    // The box a calendar tag fills and where the focus goes after.
    virtual QWidget *CalendarBox(int tag) const = 0;
    virtual QWidget *CalendarNext(int tag) const = 0;

    // True when every text fits its column; otherwise the refusal box.
    static bool TextsFit(const std::vector<FieldLimit> &fields);

private:
    void buildCalendar();
    void writeCalendarDate(const QDate &date);
};
