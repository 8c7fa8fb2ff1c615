#pragma once

#include "CalendarPanel.h" // PlMonthView
#include "ContactSection.h"
#include "CustomerLogic.h"
#include "EditDialog.h"
#include "ProcValues.h" // ArgText

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <vector>

class QBoxLayout;
class QCalendarWidget;
class QGridLayout;
class Recordset;
class QFrame;
class QLabel;
class QPushButton;
class SpreadGrid;
enum class DbType;

// The base of the editors laid out as forms of captioned text boxes: the
// customer, company and contact dialogs here, and the contract, payment,
// progress-note and wash dialogs of contracts/. It gives text boxes on their
// panels with a code in the "Tag" property, F2 (save) and Esc (close) seen
// before the controls, the basic-code, address and channel pickers, the
// calendar panel, the record's load and save, and the refusal of texts
// longer than their columns.
class RecordDialog : public EditDialog {
    Q_OBJECT
public:
    explicit RecordDialog(QWidget *parent = nullptr);

    // Save (SaveRecord) or close (CloseRecord); ignored while BusyFlag is set.
    virtual void BtnFunc_Click(int index);

    std::array<QLabel *, 2> LblRegDt{};
    std::array<QPushButton *, 2> BtnFunc{};
    CalendarPanel *PlMonthView = nullptr;
    QCalendarWidget *MonthView = nullptr; // the panel's
    std::array<QPushButton *, 2> btnMonthView{};

    static QString BoxText(const QWidget *box);
    static void SetBoxText(QWidget *box, const QString &text);
    static QString BoxTag(const QWidget *box);
    static void SetBoxTag(QWidget *box, const QString &tag);
    // The code a save sends: Null when the shown name is blank, else the tag.
    static QVariant CodeOrNull(const QWidget *box);

protected:
    virtual void SaveRecord() {}
    virtual void CloseRecord() { reject(); }

    // Line edits and multi-line editors, each on its PLtxtBack panel.
    static QFrame *TextPanel(QWidget *box, QWidget *parent);
    // A new text box (a multi-line editor, Tab leaving it, or a line edit of
    // maxLength characters when given) on its panel; returns the panel.
    QFrame *MakeBox(QWidget *&box, QFrame *&panel, bool multiLine, int maxLength = 0);
    // Locked and light grey: filled by pickers and calendars only.
    static void MakePickerBox(QWidget *box);
    static QLabel *RequiredMark(QWidget *parent);
    static QPushButton *ClearButton(QWidget *parent);
    // The key box of a record: a picker box, centred, "자동생성" until saved.
    static void MakeKeyBox(QWidget *box);
    // Enter in control (a combo, a check box) moves to next while BusyFlag
    // is clear; the key is swallowed either way.
    static void EnterMovesTo(QWidget *control, QWidget *next);
    // Empties the text and the code of a box.
    static void ClearBox(QWidget *box);
    // A section heading on the dialog's blue-grey band.
    static QLabel *Banner(const QString &caption, QWidget *parent);
    // The heading row of a form: the banner and "(※) : 필수항목" at its right.
    QLabel *AddBannerHead(QBoxLayout *root, const QString &caption);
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
    // The row's ROW_VERSION as LoadRecord read it (Null for a new record).
    QVariant LoadedVersion;
    // Before the save of an edited record: asks before overwriting a row
    // another workstation changed since it was loaded (ConfirmOverwrite);
    // false when the user declines or the check failed (reported; the save
    // ends). True at once for a new record.
    bool ConfirmEditedRow(const QString &table, const QString &keyColumn, const QString &key);
    // The same for a record of one key; false without a word while BusyFlag
    // is set or the key is blank. The key goes trimmed.
    bool LoadKeyRecord(const QString &procedure, const QString &key, const QString &notFoundText,
                       const QString &title, Recordset &row);
    // After LoadRecord and the filling: closes the connection, clears
    // BusyFlag and shows the dialog modally.
    void ShowLoaded();
    // "등록일시 : …, 등록자 : …" and, once changed, "수정일시 : …, 수정자 : …".
    void ShowStamps(const Recordset &row, const char *regDate, const char *regName, const char *editDate,
                    const char *editName);

    // The save's command: DbCommand emptied and set to run the insert for a
    // new record, else the update; each AddInput appends one input parameter.
    void NewSaveCommand(const QString &insertProcedure, const QString &updateProcedure) const;
    static void AddInput(const char *name, DbType type, int size, const QVariant &value);
    // A box's text as a parameter: trimmed, Null when blank.
    static QVariant BoxValue(const QWidget *box) { return ArgText(BoxText(box)); }
    // "등록" for a new record, "수정" for an edit.
    QString SaveVerb() const;
    // Opens the connection, runs write when it is open, closes it; true when
    // write succeeded (a failure has shown its box).
    static bool WriteRecord(const std::function<bool()> &write);
    // Hides the dialog, then "<text>등록 하였습니다." titled "<subject> 등록완료".
    void ReportSaved(const QString &text, const QString &subject);
    // "등록완료 : 정상적으로 <text>등록 하였습니다." titled with the caption,
    // then hides the dialog.
    void ReportSavedInCaption(const QString &text);

    // F2 and Esc reach BtnFunc_Click from any child (InstallFormKeys).
    void FormKey(int index) override { BtnFunc_Click(index); }

    // The basic-code picker of aType into box: the name as text, the code as
    // tag; the focus moves to next after a choice or a cancel.
    void ShowBasicCodeSelect(const QString &aType, QWidget *box, QWidget *next);
    // The search button runs ShowBasicCodeSelect, the clear button empties
    // box and gives it the focus; both only while BusyFlag is clear.
    void ConnectCodePicker(QPushButton *select, QPushButton *clear, const QString &aType, QWidget *box,
                           QWidget *next);
    // The address search into the zip, address and detail boxes.
    void ShowAddressSearch(QWidget *zip, QWidget *address, QWidget *detail, QWidget *next);
    // The sales channel chosen in a dlgSerchAgent row: a group ("H…"), an
    // office or a branch with the levels above it. dropLower empties the
    // levels below the one chosen; otherwise they keep what they held.
    static void PutAgentLevels(SpreadGrid *grid, int row, QWidget *group, QWidget *office, QWidget *branch,
                               bool dropLower);

    // A phone number box laid out as "010-1234-5678" while the user types.
    void FormatPhoneAsTyped(QWidget *box);
    // One SMS to the record's mobile number, when there is one; the right of
    // screen first.
    void ConnectSmsButton(QPushButton *button, const QString &screen, QWidget *key, QWidget *name, QWidget *mobile);

    // The calendar panel for the date box of tag, below anchor; a second press closes it.
    void OpenCalendarBelow(int tag, const QWidget *anchor);
    // open shows the calendar of tag below it; clear empties the date box
    // (closing an open calendar first when closesCalendar) and focuses it.
    void ConnectDateButtons(QPushButton *open, QPushButton *clear, int tag, bool closesCalendar = false);
    // The date box of each calendar tag and where the focus goes after.
    struct CalendarField {
        int tag;
        QWidget *box;
        QWidget *next;
    };
    void SetCalendarFields(std::initializer_list<CalendarField> fields) { m_calendarFields = fields; }
    virtual QWidget *CalendarBox(int tag) const;
    virtual QWidget *CalendarNext(int tag) const;

    // True when every text fits its column; otherwise the refusal box.
    static bool TextsFit(const std::vector<FieldLimit> &fields);

private:
    void buildCalendar();
    void writeCalendarDate(const QDate &date);

    std::vector<CalendarField> m_calendarFields;
};

// A record dialog with the contact-person section (customers, companies).
class ContactRecordDialog : public RecordDialog, public ContactOwner {
    Q_OBJECT
public:
    using RecordDialog::RecordDialog;

    void Sp_ShowCust_Sub() override;

    ContactSection *Contacts = nullptr;
    SpreadGrid *fpSpread = nullptr;
    std::array<QPushButton *, 3> BtnSubFunc{};

protected:
    // The section of the owner kind, its owner's key read from keyBox.
    ContactSection *MakeContacts(const QString &kind, QWidget *keyBox);
};
