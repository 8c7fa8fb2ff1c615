/*
 * Shared machinery for the group and channel edit dialogs: input boxes, the footer of tabs, grid,
 * stamp lines and buttons, and the load, list and save steps around the Db connection. LoadRecord
 * reads one record, fills the form through a callback, then calls showSubList, which can use
 * ShowSubList and ShowRows to fill the lower grid. SaveAndReport wraps a save function with the
 * twin question and the completion box, and ExecuteSave builds and runs the stored-procedure
 * command. BusyFlag makes button clicks and ShowSubList return early while it is set, and pboolAdd
 * chooses between insert and update.
 */
#include "AgentEditDialog.h"

#include "AppState.h"
#include "Cp949.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "SaveParams.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgSerchAddress.h"
#include "LookupArgs.h"
#include "PositionalArgs.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {
// Registry name of the address picker, used both to load and to unload it.
const QString kAddressPicker = QStringLiteral("dlgSerchAddress");
const QString kLockedSheet = QStringLiteral("QLineEdit { background-color: rgb(247, 247, 247); }");
} // namespace

// A blank or whitespace-only box becomes a null QVariant, so the parameter carries no value rather
// than an empty string.
QVariant BoxValue(const QLineEdit *box)
{
    const QString t = box->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

AgentEditDialog::AgentEditDialog(QWidget *parent)
    : EditDialog(parent)
{
}

QLineEdit *AgentEditDialog::makeBox(QFrame *&panel, bool locked)
{
    // Parented to the dialog; the panel is handed back through the reference, and typing stops at
    // 100 characters.
    auto *box = new QLineEdit(this);
    box->setMaxLength(100);
    panel = MakeTextPanel(box, this);
    if (locked) {
        box->setReadOnly(true);
        box->setStyleSheet(kLockedSheet);
    } else {
        InstallFocusColour(box, panel);
    }
    return box;
}

SpreadGrid *AgentEditDialog::addFoot(QBoxLayout *root, const QStringList &tabCaptions, QPushButton **tabs,
                                     QLabel **stamps, QPushButton **funcs)
{
    // tabs must hold at least tabCaptions.size() pointers, and stamps and funcs two each; all are
    // filled in order.
    auto *tabRow = new QHBoxLayout;
    for (int i = 0; i < tabCaptions.size(); ++i) {
        tabs[i] = MakeLookupButton(tabCaptions[i], this);
        tabs[i]->setCheckable(true);
        tabRow->addWidget(tabs[i]);
    }
    tabRow->addStretch();
    root->addLayout(tabRow);
    auto *grid = new SpreadGrid(this);
    root->addWidget(grid, 1);
    for (int i = 0; i < 2; ++i) {
        stamps[i] = new QLabel(this);
        stamps[i]->setTextFormat(Qt::PlainText); // names a staff member
        stamps[i]->setStyleSheet(QStringLiteral("QLabel { color: rgb(128, 128, 128); }"));
        root->addWidget(stamps[i]);
    }
    auto *bar = new QHBoxLayout;
    funcs[0] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    funcs[1] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    bar->addStretch();
    bar->addWidget(funcs[0]);
    bar->addWidget(funcs[1]);
    root->addLayout(bar);
    return grid;
}

void AgentEditDialog::installDialogKeys()
{
    InstallFormKeys();
}

void AgentEditDialog::SetTabButtons(const std::vector<QPushButton *> &buttons, int chosen)
{
    // Font, colour and checked state all follow chosen, so an index outside the range leaves every
    // button plain and unchecked.
    for (int i = 0; i < int(buttons.size()); ++i) {
        QPushButton *b = buttons[size_t(i)];
        QFont f = b->font();
        f.setBold(i == chosen);
        b->setFont(f);
        b->setStyleSheet(i == chosen ? QStringLiteral("QPushButton { color: rgb(87, 87, 0); }") : QString());
        b->setChecked(i == chosen);
    }
}

void AgentEditDialog::ShowAddressSearch(QLineEdit *zip, QLineEdit *address, QLineEdit *detail, QWidget *next)
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    // The QPointer becomes null if the picker is destroyed during its modal loop, so each later
    // use checks it.
    if (QPointer<dlgSerchAddress> picker = qobject_cast<dlgSerchAddress *>(registry.load(kAddressPicker))) {
        const int result = picker->DoModal();
        // A confirmed search with zero result rows counts as empty: nothing is copied and the
        // focus stays where it is.
        const bool empty = picker && result == 0 && picker->spAddress->MaxRows() == 0;
        // Copies only on a confirmed, non-empty result, but the focus still moves to next after a
        // cancel (result not 0).
        if (picker && result == 0 && !empty) {
            zip->setText(picker->LBL_ZIPCODE->text().trimmed());
            address->setText(picker->txtAddress->text());
            detail->setText(picker->txtLastAddress->text());
        }
        if (!empty && next)
            next->setFocus();
    }
    // The cursor is restored and the picker unloaded even when it could not be loaded.
    unsetCursor();
    registry.unload(kAddressPicker);
}

void AgentEditDialog::ShowStamps(const Recordset &r, QLabel *registered, QLabel *edited)
{
    // Every stamp field is shown trimmed.
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    registered->setText(QStringLiteral("등록일시 : ") + text("RegDt") + QStringLiteral(", 등록자 : ") + text("AdminNm"));
    // The edited line is written only when EditDt is not null; otherwise that label keeps whatever
    // text it had.
    if (!r.IsNull(QStringLiteral("EditDt")))
        edited->setText(QStringLiteral("수정일시 : ") + text("EditDt") + QStringLiteral(", 수정자 : ")
                        + text("UptAdminNm"));
}

bool AgentEditDialog::CheckFieldBytes(QWidget *box, const QString &fieldName, int maxBytes)
{
    const auto *line = qobject_cast<QLineEdit *>(box);
    // Line edits give their text; other widgets are read through a plainText property, and one
    // without it yields empty text.
    const QString text = line ? line->text().trimmed() : box->property("plainText").toString().trimmed();
    // A maxBytes of 0 or less turns the check off. Lengths are counted by AnsiByteLength, and the
    // message gives maxBytes/2 as the Hangul limit, e.g. 50 bytes → 25 characters.
    if (maxBytes <= 0 || AnsiByteLength(text) <= maxBytes)
        return true;
    MsgBox(QStringLiteral("입력확인 : ") + fieldName + QStringLiteral("은(는) %1바이트(한글 %2자)까지 입력할 수 "
                                                                      "있습니다. 다시 확인하여 주십시오.")
                                                          .arg(maxBytes)
                                                          .arg(maxBytes / 2),
           MsgIcon::Exclamation, MsgButtons::OK, fieldName);
    // The focus moves only to a visible box.
    if (box->isVisible())
        box->setFocus();
    return false;
}

void AgentEditDialog::ShowRows(SpreadGrid *grid, const Recordset &rows, const QString &skipId)
{
    std::vector<const QVariantList *> shown;
    // A row is left out when its first column, trimmed, equals skipId; an empty skipId keeps every
    // row.
    for (const QVariantList &row : rows.Rows())
        if (skipId.isEmpty() || row.value(0).toString().trimmed() != skipId)
            shown.push_back(&row);
    // Columns are set only on a grid that has none, so a grid set up earlier keeps its count; only
    // the smaller of the two counts is filled.
    if (grid->MaxCols() == 0)
        grid->SetMaxCols(rows.FieldCount());
    grid->SetMaxRows(int(shown.size()));
    const int cols = std::min(grid->MaxCols(), rows.FieldCount());
    for (int r = 0; r < int(shown.size()); ++r)
        for (int c = 0; c < cols; ++c) {
            const QVariant v = shown[size_t(r)]->value(c);
            // Grid coordinates are 1-based with the column first; null values show as empty text.
            grid->SetText(c + 1, r + 1, v.isNull() ? QString() : v.toString());
        }
}

bool AgentEditDialog::SaveAndReport(const TwinQuestion &twin, const std::function<bool()> &save,
                                    const QString &subject, const QString &name)
{
    // If the first DbOpen fails, it is tried once more before going on.
    if (!DbOpen())
        DbOpen();
    // The twin question applies only to new records with a value. An answer other than Yes closes
    // the connection and returns false before anything is saved.
    if (pboolAdd && !twin.value.isEmpty()) {
        if (DbOpenProc(twin.procedure, {twin.value})) {
            // Any row returned by the twin procedure counts as a twin.
            if (DbRecordset.RecordCount() > 0
                && MsgBox(twin.text, MsgIcon::Information, MsgButtons::YesNo, twin.title) != MsgAnswer::Yes) {
                DbClose();
                return false;
            }
        } else if (!DbIsOpen() && !DbOpen()) {
            // The error routine closed the connection; the save goes on.
            DbOpen();
        }
    }
    // The connection is closed whether or not the save worked, and only a successful save shows
    // the completion box.
    const bool saved = save();
    DbClose();
    if (!saved)
        return false;
    // For a new record the verb is 등록, so the box title becomes subject + " 등록완료"; for an update
    // it is 수정.
    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(windowTitle() + QStringLiteral(" : 정상적으로 ") + name + QStringLiteral("를 ") + verb
               + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, subject + QLatin1Char(' ') + verb + QStringLiteral("완료"));
    return true;
}

void AgentEditDialog::BtnFunc_Click(int index)
{
    // Ignored while BusyFlag is set, e.g. during LoadRecord.
    if (BusyFlag)
        return;
    // Save runs the subclass's save; Close rejects, which ends in done().
    if (index == Func::Save)
        save();
    else if (index == Func::Close)
        reject();
}

bool AgentEditDialog::LoadRecord(const QString &procedure, const QString &id,
                                 const std::function<void(const Recordset &)> &fill, QComboBox *status,
                                 QLabel *registered, QLabel *edited, const std::function<void()> &showSubList)
{
    // A blank id or a busy dialog returns false without touching the connection.
    if (BusyFlag || id.trimmed().isEmpty())
        return false;
    // BusyFlag stays set while fill runs and is cleared before showSubList, which ShowSubList
    // would otherwise ignore.
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    // After a failed read the connection is closed and the flag cleared before false is returned.
    if (!DbOpenProc(procedure, {id.trimmed()})) {
        DbClose();
        BusyFlag = 0;
        return false;
    }
    const Recordset r = DbRecordset;
    fill(r);
    ShowStamps(r, registered, edited);
    // AgStatus "0" selects combo index 1; any other value selects index 0.
    status->setCurrentIndex(r.Text(QStringLiteral("AgStatus")).trimmed() == QLatin1String("0") ? 1 : 0);
    BusyFlag = 0;
    showSubList();
    // Closed only after showSubList, which reads on the same open connection.
    DbClose();
    return true;
}

void AgentEditDialog::SetSubColumns(SpreadGrid *grid, const std::vector<SubColumn> &columns,
                                    std::vector<std::pair<int, long>> &backs)
{
    // Grid columns are 1-based, so columns[0] sets up column 1; centred columns get alignment code
    // 2.
    for (int c = 1; c <= int(columns.size()); ++c) {
        const SubColumn &col = columns[size_t(c - 1)];
        grid->SetColHeader(c, QString::fromUtf8(col.title));
        grid->SetColWidth(c, col.width);
        if (col.centred)
            SetSpreadColAlign(grid, c, 2);
        // Only columns with a nonzero back are recorded, as (column, colour) pairs appended to
        // backs, which is not cleared first.
        if (col.back)
            backs.emplace_back(c, col.back);
    }
}

void AgentEditDialog::SetHiddenColumns(SpreadGrid *grid, const std::vector<int> &hidden)
{
    // Every column up to MaxCols is set hidden or shown, so columns hidden by an earlier call show
    // again unless listed.
    for (int c = 1; c <= grid->MaxCols(); ++c)
        SetSpreadColHidden(grid, c, std::find(hidden.begin(), hidden.end(), c) != hidden.end());
}

void AgentEditDialog::ShowSubList(SpreadGrid *grid, const QString &id, bool staff, const QString &skipId,
                                  const std::vector<std::pair<int, long>> &backs)
{
    // Does not open the connection itself: it relies on one already open, as during LoadRecord's
    // showSubList.
    if (BusyFlag || id.isEmpty())
        return;
    // Only the Scope slot of the search arguments is set to id; the other slots stay as
    // PositionalArgs makes them.
    PositionalArgs<AgentSearchArg::Index> under;
    under[AgentSearchArg::Scope] = id;
    // Staff lists pass id directly to sR_Agent_Staff; channel lists pass the positional list to
    // sR_Serch_Agent.
    const bool opened = staff ? DbOpenProc(QStringLiteral("sR_Agent_Staff"), {id})
                              : DbOpenProc(QStringLiteral("sR_Serch_Agent"), under.list());
    if (!opened)
        return;
    ShowRows(grid, DbRecordset, skipId);
    // Painting comes after ShowRows so that it covers the rows just shown.
    for (const auto &[col, colour] : backs)
        PaintSpreadCell(grid, col, -1, colour, 0);
}

bool AgentEditDialog::ExecuteSave(const QString &procedure, const std::vector<SaveParam> &params, QLineEdit *idBox,
                                  QComboBox *status, QPlainTextEdit *remark,
                                  const std::function<QVariant(const QString &name)> &valueOf)
{
    // The busy cursor is set before the command is built and reset only when Execute succeeds.
    SetBusyCursor(-1, this);
    // Clear drops any earlier command's parameters before the new ones are appended.
    DbCommand.Clear();
    DbCommand.CommandText = procedure;
    for (const SaveParam &p : params) {
        const QString name = QString::fromLatin1(p.name);
        QVariant value;
        // The first parameter is the id: left out entirely for an insert and taken from idBox for
        // an update, so params must list the id first.
        if (&p == &params.front()) {
            if (pboolAdd)
                continue;
            value = BoxValue(idBox);
        } else if (name == QLatin1String("@AgStatus")) {
            // The status combo's item data as a decimal string, e.g. data 1 gives "1".
            value = QString::number(status->currentData().toInt());
        } else if (name == QLatin1String("@AdminID")) {
            // An empty CurrentAdminId is sent as a null value.
            value = CurrentAdminId.isEmpty() ? QVariant() : QVariant(CurrentAdminId);
        } else if (name == QLatin1String("@Remark")) {
            const QString t = remark->toPlainText().trimmed();
            value = t.isEmpty() ? QVariant() : QVariant(t);
        } else {
            // Any other name is resolved by the subclass through valueOf.
            value = valueOf(name);
        }
        // Parameters are appended in params order, with their declared type and size.
        DbCommand.Append(name, p.type, ParamDir::Input, p.size, value);
    }
    const bool ok = DbCommand.Execute();
    if (ok)
        SetBusyCursor(0, this);
    return ok;
}

void AgentEditDialog::done(int result)
{
    // pFrm is cleared on every close path, accept or reject, before the base class finishes.
    pFrm.clear();
    EditDialog::done(result);
}
