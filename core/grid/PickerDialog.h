#pragma once

#include <QDialog>
#include <QString>
#include <QVariantList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class Recordset;
class SpreadGrid;

// The lookup dialogs' protocol: the caller may set the kind with BTYPE, then
// DoModal shows the dialog modally and returns 0 when a row was chosen (or a
// register button saved a record) and 1 when it was cancelled, closed, or
// confirmed on an empty grid. The caller then reads the active row of
// `fpSpread` and unloads the dialog.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    // BtnFunc of the lookups: 선택(F2), 닫기(E) and a register button.
    struct Func {
        enum : int { Choose = 0, Close = 1, Register = 3 };
    };

    explicit PickerDialog(QWidget *parent = nullptr);

    virtual void BTYPE(const QString &kind) { m_btype = kind; }
    QString btype() const { return m_btype; }
    int DoModal();
    int result() const { return m_choice; }

    SpreadGrid *fpSpread = nullptr; // created by each picker
    // Under the grid while the search found more rows than a picker lists.
    QLabel *LimitLine = nullptr;

protected:
    // A double-click on a data row, or Enter on the active row, runs choose;
    // columns for which skipCol answers true keep their double-click.
    void ChooseOnGrid(SpreadGrid *grid, std::function<void()> choose,
                      std::function<bool(int col)> skipCol = {});
    // Ends with 0 when the grid has an active row, else with 1.
    void Choose();
    // Ends with 0 after a register button saved a record.
    void ChooseSaved();
    void Cancel();
    // F2 chooses and Esc cancels, both only while BusyFlag is clear.
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

    // The search box of a lookup: it and its panel take the focus colour, the
    // caret goes to the end on entry, the text is trimmed on leaving, and
    // Enter (swallowed) runs search.
    static void SetupSearchBox(QLineEdit *box, QWidget *panel, std::function<void()> search);
    // Shows the rows in fpSpread as a grid bound to them would: one row per
    // record, the fields in order in the grid's columns, Null as "". Rows past
    // kPickerRowLimit are left out and LimitLine says so.
    void BindSpread(const Recordset &rows);
    // Width of the row-number column in characters of the grid's font.
    static void SetRowHeaderWidth(SpreadGrid *grid, double chars);
    // The focus on opening: the grid when it has rows, else the search box,
    // so that the user types the search first.
    void FocusOnOpening(QWidget *searchBox);
    // Shows or hides LimitLine (a picker that fills its grid itself).
    void showLimitLine(bool on);
    // The wiring of a lookup with a search row and 선택/닫기: the box (Enter)
    // and the search button run search; choose, close and a double-click or
    // Enter on the grid run ChooseOrCancel, each guarded against re-entry.
    void WireLookup(QLineEdit *box, QWidget *panel, QPushButton *searchButton, QPushButton *choose,
                    QPushButton *close, SpreadGrid *grid, const std::function<void()> &search);
    // 0 chooses, anything else cancels; nothing while BusyFlag is set.
    void ChooseOrCancel(int index);
    // A lookup's search under the hourglass on an open connection, which is
    // closed after a search that succeeded (a failed one was reported).
    static void RunLookupSearch(const std::function<bool()> &search);

private:

    QString m_btype;
    int m_choice = 1;
};

// The columns of the lookups' grids that their callers read.
// dlgSerchCAR (spCAR).
struct CarPickCol {
    enum : int { Id = 1, Cycle = 2, Class = 3, Model = 4, BaseFee = 5, Order = 6, Remark = 7, DefaultCycle = 8 };
};
// dlgSerchAgent (spAgent) listing channels; a sales group's row has only Id
// to State (Id begins with "H").
struct AgentPickCol {
    enum : int {
        Id = 1, Name = 2, RegNo = 3, Owner = 4, Level = 5, State = 6, GroupId = 7, GroupName = 8, ParentId = 9,
        ParentName = 10
    };
};
// dlgSerchAdmin (spSawon).
struct AdminPickCol {
    enum : int { Id = 1, Name = 2 };
};
// dlgBasicCode (spBasicCode): the mark, the code, the name, then the row's
// fields and its 수정 and 삭제 buttons.
struct BasicCodePickCol {
    enum : int { Mark = 1, Code = 2, Name = 3, Remark = 4, InUse = 5, Order = 6, Edit = 7, Delete = 8 };
};
// dlgSerchCustom (spCustomer).
struct CustomerPickCol {
    enum : int { Id = 1, Kind = 2, Type = 3, Name = 4, Phone = 5, Mobile = 6, Address = 7, Email = 8 };
};

// Runs the picker registered as `name` modally over host (hourglass meanwhile)
// and unloads it. done gets the grid and its active row when a row was chosen,
// (nullptr, -1) when the picker confirmed an empty grid, (nullptr, 0) when it
// was cancelled.
void RunPicker(QWidget *host, const QString &name, const std::function<void(PickerDialog *)> &prepare,
               const std::function<void(SpreadGrid *, int)> &done);

// The line under a picker's grid when the search found more rows than it lists.
inline const QString kPickerLimitText =
    QStringLiteral("검색된 자료가 %1건을 넘습니다. 검색어를 더 입력하여 범위를 좁혀 주십시오.");
