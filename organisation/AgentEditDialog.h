#pragma once

#include "EditDialog.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QBoxLayout;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class Recordset;
class SpreadGrid;
struct SaveParam;

// What the group and channel editors share: their boxes on panels, the keys
// F2 (save) and Esc (close) wherever the focus is, the tab buttons' look, the
// address lookup, the stamp lines and the checks before a save.
class AgentEditDialog : public EditDialog {
    Q_OBJECT
public:
    // fpSpread on the staff tab, and on the channel tabs (whose columns from
    // Hidden on are hidden).
    struct StaffCol {
        enum : int { Number = 1, Affiliation = 2, Name = 3, Birth = 4, Login = 5, Working = 6, Rights = 7 };
    };
    struct ChannelCol {
        enum : int { Id = 1, Name = 2, RegNo = 3, Owner = 4, Level = 5, State = 6, Hidden = 7 };
    };

    // Save (0) and close (1); ignored while BusyFlag is set.
    void BtnFunc_Click(int index);

protected:
    explicit AgentEditDialog(QWidget *parent = nullptr);

    // The checks and the save of the dialog's record.
    virtual void save() = 0;

    // A box on its frame panel; a locked box is read-only and grey, an open
    // one turns light orange with its panel while it has the focus.
    QLineEdit *makeBox(QFrame *&panel, bool locked);
    // The foot of an editor: the lower tab buttons (checkable) over the
    // grid, the two stamp lines and the bar with 저장(F2) and 닫기(E).
    SpreadGrid *addFoot(QBoxLayout *root, const QStringList &tabCaptions, QPushButton **tabs, QLabel **stamps,
                        QPushButton **funcs);
    // F2 and Esc reach the dialog before its controls.
    void installDialogKeys();
    // The chosen tab button bold in RGB(87, 87, 0), the others plain.
    static void SetTabButtons(const std::vector<QPushButton *> &buttons, int chosen);
    // The address lookup: copies its postal code, address and detail address
    // when a result was chosen; the focus goes to next unless an empty
    // result was confirmed.
    void ShowAddressSearch(QLineEdit *zip, QLineEdit *address, QLineEdit *detail, QWidget *next);
    // "등록일시 : …, 등록자 : …" and, once edited, "수정일시 : …, 수정자 : …".
    static void ShowStamps(const Recordset &r, QLabel *registered, QLabel *edited);
    // A text longer than its column is refused with a box naming the field,
    // never cut; the focus goes to the box.
    static bool CheckFieldBytes(QWidget *box, const QString &fieldName, int maxBytes);
    // A new record's twin, found by procedure(value): asks text (titled
    // title) whether to go on.
    struct TwinQuestion {
        QString procedure;
        QString value; // "" asks nothing
        QString text;
        QString title;
    };
    // The save of the dialogs: opens the connection, asks about a twin (new
    // records only), saves, closes, and announces "… : 정상적으로 name를
    // 등록/수정 하였습니다." titled subject + verb + "완료". False when the user
    // stopped or the save failed (reported); the dialog then stays as typed.
    bool SaveAndReport(const TwinQuestion &twin, const std::function<bool()> &save, const QString &subject,
                       const QString &name);
    // Rows of a lower list shown in grid as they come; rows whose first
    // column is skipId are left out.
    static void ShowRows(SpreadGrid *grid, const Recordset &rows, const QString &skipId = {});

    // Reads the record of id with procedure: fill copies its row, the stamps
    // and the status (AgStatus "0" stopped) follow, then showSubList runs on
    // the open connection. False (reported) when it could not be read.
    bool LoadRecord(const QString &procedure, const QString &id, const std::function<void(const Recordset &)> &fill,
                    QComboBox *status, QLabel *registered, QLabel *edited, const std::function<void()> &showSubList);
    // A column of a lower list; back 0 keeps the grid's colour.
    struct SubColumn {
        const char *title;
        double width;
        bool centred;
        long back;
    };
    // Titles, widths and alignment of the first columns of grid; the
    // columns to paint go to backs.
    static void SetSubColumns(SpreadGrid *grid, const std::vector<SubColumn> &columns,
                              std::vector<std::pair<int, long>> &backs);
    // Hides exactly the columns listed, so that no tab keeps another tab's
    // hidden columns.
    static void SetHiddenColumns(SpreadGrid *grid, const std::vector<int> &hidden);
    // The lower list of the record id in grid: its staff, or the channels
    // under it (skipId left out), with the painted columns. Nothing while
    // busy or without an id.
    void ShowSubList(SpreadGrid *grid, const QString &id, bool staff, const QString &skipId,
                     const std::vector<std::pair<int, long>> &backs);
    // Runs procedure with params under the busy cursor (restored after a
    // save that worked): the first parameter, the id, comes from idBox and
    // an insert leaves it out; @AgStatus comes from status, @AdminID is the
    // user, @Remark comes from remark; valueOf gives the others.
    bool ExecuteSave(const QString &procedure, const std::vector<SaveParam> &params, QLineEdit *idBox,
                     QComboBox *status, QPlainTextEdit *remark,
                     const std::function<QVariant(const QString &name)> &valueOf);

    // The dialog's refresh target lives only as long as one use: a closed or
    // saved dialog forgets it.
    void done(int result) override;

    void FormKey(int index) override { BtnFunc_Click(index); }
};

// The trimmed text of a box; Null when it is blank.
QVariant BoxValue(const QLineEdit *box);
