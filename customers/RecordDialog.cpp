/*
 * Base for the customer and company edit dialogs. It wraps text boxes and their tags, builds the
 * banner, field rows and save bar, and runs the load/save flow over the shared Db* connection.
 * Loading goes LoadKeyRecord or LoadRecord, then the subclass fills its boxes and ShowStamps, then
 * ShowLoaded. Saving goes BtnFunc_Click, then SaveRecord with NewSaveCommand, AddInput and
 * WriteRecord, then ReportSaved. BusyFlag is set to -1 during a load, and the handlers here ignore
 * input while it is non-zero. Code, address and date pickers write names into box texts and keys
 * into tags. One calendar panel serves every date field, told apart by tag.
 */
#include "RecordDialog.h"

#include "Calendar.h"
#include "CalendarPanel.h"
#include "Input.h"

#include "AppState.h"
#include "Db.h"
#include "MsgBox.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "RowVersion.h"
#include "SmsHandoff.h"
#include "LookupParts.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgSerchAddress.h"
#include "ProcSupport.h"
#include "ListScreen.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCodePicker = QStringLiteral("dlgBasicCode");
const QString kAddressPicker = QStringLiteral("dlgSerchAddress");
} // namespace

RecordDialog::RecordDialog(QWidget *parent)
    : EditDialog(parent)
{
    buildCalendar();
}

// Only QLineEdit and QPlainTextEdit are read. Any other widget, or a null one, gives an empty
// string.
QString RecordDialog::BoxText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(box))
        return edit->toPlainText();
    return {};
}

// Other widget types are left unchanged.
void RecordDialog::SetBoxText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *edit = qobject_cast<QPlainTextEdit *>(box))
        edit->setPlainText(text);
}

QString RecordDialog::BoxTag(const QWidget *box)
{
    return TagOf(box);
}

void RecordDialog::SetBoxTag(QWidget *box, const QString &tag)
{
    SetTag(box, tag);
}

// A box whose visible text is blank gives Null whatever its tag holds, so a cleared box always
// sends Null.
QVariant RecordDialog::CodeOrNull(const QWidget *box)
{
    return BoxText(box).trimmed().isEmpty() ? QVariant() : ArgText(BoxTag(box));
}

QFrame *RecordDialog::TextPanel(QWidget *box, QWidget *parent)
{
    return MakeBoxPanel(box, parent);
}

// maxLength applies only to single-line boxes, so multi-line texts depend on TextsFit for their
// limit. Tab moves focus instead of inserting a tab character.
QFrame *RecordDialog::MakeBox(QWidget *&box, QFrame *&panel, bool multiLine, int maxLength)
{
    if (multiLine) {
        auto *e = new QPlainTextEdit(this);
        e->setTabChangesFocus(true);
        box = e;
    } else {
        auto *line = new QLineEdit(this);
        if (maxLength > 0)
            line->setMaxLength(maxLength);
        box = line;
    }
    panel = TextPanel(box, this);
    return panel;
}

void RecordDialog::MakePickerBox(QWidget *box)
{
    ::MakePickerBox(box);
}

QLabel *RecordDialog::RequiredMark(QWidget *parent)
{
    return MakeRequiredMark(parent);
}

QPushButton *RecordDialog::ClearButton(QWidget *parent)
{
    return MakeClearButton(parent);
}

// 자동생성 becomes the box's real text, so BoxText returns it until a key is written.
void RecordDialog::MakeKeyBox(QWidget *box)
{
    MakePickerBox(box);
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setAlignment(Qt::AlignCenter);
    SetBoxText(box, QStringLiteral("자동생성"));
}

// Enter is swallowed by zeroing keyAscii even while busy; focus moves only when BusyFlag is clear.
void RecordDialog::EnterMovesTo(QWidget *control, QWidget *next)
{
    OnKeyPress(control, [next](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter) {
            keyAscii = 0;
            if (!BusyFlag)
                next->setFocus();
        }
    });
}

// Tag and text are cleared together, so CodeOrNull then yields Null.
void RecordDialog::ClearBox(QWidget *box)
{
    SetBoxText(box, QString());
    SetBoxTag(box, QString());
}

QLabel *RecordDialog::Banner(const QString &caption, QWidget *parent)
{
    return MakeBanner(caption, parent);
}

QLabel *RecordDialog::AddBannerHead(QBoxLayout *root, const QString &caption)
{
    auto *head = new QHBoxLayout;
    QLabel *banner = Banner(caption, this);
    head->addWidget(banner, 1);
    auto *legend = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    legend->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    head->addWidget(legend);
    root->addLayout(head);
    return banner;
}

// The caption goes in column col and the field in col + 1. The field takes the stretch, and the
// beside widgets keep their own widths.
void RecordDialog::AddFieldRow(QGridLayout *grid, int row, int col, QLabel *title, QWidget *field, bool required,
                               std::initializer_list<QWidget *> beside)
{
    auto *caption = new QHBoxLayout;
    caption->setSpacing(2);
    caption->addWidget(title, 1);
    if (required)
        caption->addWidget(RequiredMark(title->parentWidget()));
    grid->addLayout(caption, row, col);
    auto *cell = new QHBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(field, 1);
    for (QWidget *w : beside)
        cell->addWidget(w);
    grid->addLayout(cell, row, col + 1);
}

void RecordDialog::AddSaveBar(QBoxLayout *root)
{
    auto *bar = new QHBoxLayout;
    auto *stamps = new QVBoxLayout;
    for (QLabel *&label : LblRegDt) {
        label = new QLabel(this);
        // Plain text, so a name read from the database is never taken as markup.
        label->setTextFormat(Qt::PlainText); // names a staff member
        label->setStyleSheet(QStringLiteral("QLabel { color: rgb(60, 60, 120); }"));
        stamps->addWidget(label);
    }
    bar->addLayout(stamps, 1);
    BtnFunc[Func::Save] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    // The two buttons are added in index order 0 and 1, and each passes its index to
    // BtnFunc_Click.
    for (int i : {0, 1}) {
        bar->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    }
    root->addLayout(bar);
}

// BusyFlag -1 blocks handlers during the load, and DbOpen is tried a second time if the first
// fails. On success the connection stays open and BusyFlag stays set, so ShowLoaded must follow.
// LoadedVersion is kept for ConfirmEditedRow. With no rows, the connection is closed, the flag
// cleared and notFoundText shown.
bool RecordDialog::LoadRecord(const QString &procedure, const QVariantList &args, const QString &notFoundText,
                              const QString &title, Recordset &row)
{
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    if (!DbOpenProc(procedure, args)) {
        BusyFlag = 0;
        return false; // reported
    }
    row = DbRecordset;
    LoadedVersion = LoadedRowVersion(row);
    if (row.RecordCount() > 0)
        return true;
    DbClose();
    BusyFlag = 0;
    MsgBox(notFoundText, MsgIcon::Exclamation, MsgButtons::OK, title);
    return false;
}

// A new record has nothing to overwrite. An edit asks ConfirmOverwrite, comparing against the
// version taken at load.
bool RecordDialog::ConfirmEditedRow(const QString &table, const QString &keyColumn, const QString &key)
{
    return pboolAdd || ConfirmOverwrite(table, keyColumn, key, LoadedVersion, windowTitle());
}

// Refuses while busy or when the key is blank; the trimmed key is the procedure's single argument.
bool RecordDialog::LoadKeyRecord(const QString &procedure, const QString &key, const QString &notFoundText,
                                 const QString &title, Recordset &row)
{
    if (BusyFlag || key.trimmed().isEmpty())
        return false;
    return LoadRecord(procedure, QVariantList{key.trimmed()}, notFoundText, title, row);
}

// A Null edit date leaves the change stamp blank, whatever editName holds.
void RecordDialog::ShowStamps(const Recordset &row, const char *regDate, const char *regName, const char *editDate,
                              const char *editName)
{
    const auto text = [&row](const char *field) { return row.Text(QString::fromLatin1(field)).trimmed(); };
    LblRegDt[Stamp::Registered]->setText(QStringLiteral("등록일시 : ") + text(regDate) + QStringLiteral(", 등록자 : ")
                                         + text(regName));
    LblRegDt[Stamp::Changed]->setText(row.IsNull(QString::fromLatin1(editDate))
                             ? QString()
                             : QStringLiteral("수정일시 : ") + text(editDate) + QStringLiteral(", 수정자 : ")
                                   + text(editName));
}

// The connection is closed and the flag cleared before exec(), which blocks until the dialog
// closes.
void RecordDialog::ShowLoaded()
{
    DbClose();
    BusyFlag = 0;
    exec();
}

// Clear() drops the parameters of any earlier command; pboolAdd picks insert or update.
void RecordDialog::NewSaveCommand(const QString &insertProcedure, const QString &updateProcedure) const
{
    DbCommand.Clear();
    DbCommand.CommandText = pboolAdd ? insertProcedure : updateProcedure;
}

void RecordDialog::AddInput(const char *name, DbType type, int size, const QVariant &value)
{
    DbCommand.Append(QString::fromLatin1(name), type, ParamDir::Input, size, value);
}

QString RecordDialog::SaveVerb() const
{
    return pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
}

// write runs only if the connection opened. The && skips it otherwise, and the connection is
// closed whatever the result.
bool RecordDialog::WriteRecord(const std::function<bool()> &write)
{
    if (!DbOpen())
        DbOpen();
    const bool saved = DbIsOpen() && write();
    DbClose();
    return saved;
}

// Hides before the message box. With pboolAdd the text ends in "등록 하였습니다." and the caption reads
// subject followed by "등록완료".
void RecordDialog::ReportSaved(const QString &text, const QString &subject)
{
    const QString verb = SaveVerb();
    hide();
    MsgBox(text + verb + QStringLiteral(" 하였습니다."), MsgIcon::Information, MsgButtons::OK,
           subject + QLatin1Char(' ') + verb + QStringLiteral("완료"));
}

// Unlike ReportSaved, the message comes first and the dialog hides only after it is dismissed.
void RecordDialog::ReportSavedInCaption(const QString &text)
{
    const QString verb = SaveVerb();
    MsgBox(verb + QStringLiteral("완료 : 정상적으로 ") + text + verb + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, windowTitle());
    hide();
}

void RecordDialog::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Save)
        SaveRecord();
    else if (index == Func::Close)
        CloseRecord();
}

// The picker's columns are Name then Code, so texts[0] becomes the box text and texts[1] its tag.
// Focus moves on when a code was chosen or the result is non-zero.
void RecordDialog::ShowBasicCodeSelect(const QString &aType, QWidget *box, QWidget *next)
{
    const LookupChoice choice = PickFromLookup(this, kCodePicker, aType, {BasicCodePickCol::Name, BasicCodePickCol::Code});
    if (choice.chosen) {
        SetBoxText(box, choice.texts[0]);
        SetBoxTag(box, choice.texts[1]);
    }
    if (choice.chosen || choice.result != 0)
        next->setFocus();
}

void RecordDialog::ConnectCodePicker(QPushButton *select, QPushButton *clear, const QString &aType, QWidget *box,
                                     QWidget *next)
{
    connect(select, &QPushButton::clicked, this, [this, aType, box, next] {
        if (!BusyFlag)
            ShowBasicCodeSelect(aType, box, next);
    });
    connect(clear, &QPushButton::clicked, this, [box] {
        if (BusyFlag)
            return;
        ClearBox(box);
        box->setFocus();
    });
}

// An ID starting with 'H' fills the group box. An empty ParentId marks an office and fills office
// and group. Anything else is a branch and fills all three from the parent and group columns.
// dropLower clears the levels below the one picked.
void RecordDialog::PutAgentLevels(SpreadGrid *grid, int row, QWidget *group, QWidget *office, QWidget *branch,
                                  bool dropLower)
{
    const auto cell = [grid, row](int col) { return GetSpreadCellText(grid, col, row).trimmed(); };
    const auto put = [](QWidget *b, const QString &name, const QString &id) {
        SetBoxText(b, name);
        SetBoxTag(b, id);
    };
    if (cell(AgentPickCol::Id).startsWith(QLatin1Char('H'))) {
        put(group, cell(AgentPickCol::Name), cell(AgentPickCol::Id));
        if (dropLower) {
            ClearBox(office);
            ClearBox(branch);
        }
    } else if (cell(AgentPickCol::ParentId).isEmpty()) {
        put(office, cell(AgentPickCol::Name), cell(AgentPickCol::Id));
        put(group, cell(AgentPickCol::GroupName), cell(AgentPickCol::GroupId));
        if (dropLower)
            ClearBox(branch);
    } else {
        put(branch, cell(AgentPickCol::Name), cell(AgentPickCol::Id));
        put(office, cell(AgentPickCol::ParentName), cell(AgentPickCol::ParentId));
        put(group, cell(AgentPickCol::GroupName), cell(AgentPickCol::GroupId));
    }
}

// QPointer catches the picker being deleted during DoModal. Result 0 with rows fills the three
// boxes, a non-zero result only moves focus, and the picker is unloaded in every case.
void RecordDialog::ShowAddressSearch(QWidget *zip, QWidget *address, QWidget *detail, QWidget *next)
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    if (QPointer<dlgSerchAddress> picker = qobject_cast<dlgSerchAddress *>(registry.load(kAddressPicker))) {
        const int result = picker->DoModal();
        if (result == 0 && picker && picker->spAddress->MaxRows() > 0) {
            SetBoxText(zip, picker->LBL_ZIPCODE->text().trimmed());
            SetBoxText(address, picker->txtAddress->text().trimmed());
            SetBoxText(detail, picker->txtLastAddress->text().trimmed());
            next->setFocus();
        } else if (result != 0) {
            next->setFocus();
        }
    }
    unsetCursor();
    registry.unload(kAddressPicker);
}

// One panel serves every date field. Its picked signal goes to writeCalendarDate, which finds the
// target box by the panel's tag.
void RecordDialog::buildCalendar()
{
    PlMonthView = new CalendarPanel(QStringLiteral("취소"), this);
    MonthView = PlMonthView->MonthView;
    btnMonthView = PlMonthView->btnMonthView;
    connect(PlMonthView, &CalendarPanel::picked, this, &RecordDialog::writeCalendarDate);
}

// The box must be a QLineEdit. textEdited fires only on user edits, so setText while loading does
// not reformat.
void RecordDialog::FormatPhoneAsTyped(QWidget *box)
{
    auto *line = static_cast<QLineEdit *>(box);
    connect(line, &QLineEdit::textEdited, this, [line] {
        if (!BusyFlag)
            FormatPhoneNoText(line);
    });
}

void RecordDialog::ConnectSmsButton(QPushButton *button, const QString &screen, QWidget *key, QWidget *name,
                                    QWidget *mobile)
{
    // Needs the dialog idle, the screen's etc-service right and a non-blank mobile; key and name
    // are sent untrimmed.
    connect(button, &QPushButton::clicked, this, [screen, key, name, mobile] {
        if (!BusyFlag && CanUseEtcService(screen) && !BoxText(mobile).trimmed().isEmpty())
            SendSmsToOne(BoxText(key), BoxText(name), BoxText(mobile));
    });
}

// A blank or malformed box gives an invalid QDate. Whether the panel appears is up to Prepare's
// result.
void RecordDialog::OpenCalendarBelow(int tag, const QWidget *anchor)
{
    const QDate shown = QDate::fromString(BoxText(CalendarBox(tag)).trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (PlMonthView->Prepare(tag, shown))
        PlMonthView->ShowBeside(anchor);
}

void RecordDialog::ConnectDateButtons(QPushButton *open, QPushButton *clear, int tag, bool closesCalendar)
{
    connect(open, &QPushButton::clicked, this, [this, open, tag] {
        if (!BusyFlag)
            OpenCalendarBelow(tag, open);
    });
    connect(clear, &QPushButton::clicked, this, [this, tag, closesCalendar] {
        if (BusyFlag)
            return;
        if (closesCalendar)
            PlMonthView->hide();
        QWidget *box = CalendarBox(tag);
        ClearBox(box);
        box->setFocus();
    });
}

// Linear search where the first match wins. An unregistered tag gives null, and BoxText(nullptr)
// then reads as empty.
QWidget *RecordDialog::CalendarBox(int tag) const
{
    for (const CalendarField &f : m_calendarFields)
        if (f.tag == tag)
            return f.box;
    return nullptr;
}

QWidget *RecordDialog::CalendarNext(int tag) const
{
    for (const CalendarField &f : m_calendarFields)
        if (f.tag == tag)
            return f.next;
    return nullptr;
}

// The tag set by Prepare picks the target. The panel hides first, and an unknown tag writes
// nothing.
void RecordDialog::writeCalendarDate(const QDate &date)
{
    const int tag = PlMonthView->Tag();
    PlMonthView->hide();
    QWidget *box = CalendarBox(tag);
    if (!box)
        return;
    SetBoxText(box, date.toString(QStringLiteral("yyyy-MM-dd")));
    if (QWidget *next = CalendarNext(tag))
        next->setFocus();
}

// Shows the refusal for the first over-long field only, and returns false so the save stops.
bool RecordDialog::TextsFit(const std::vector<FieldLimit> &fields)
{
    const int bad = FirstTooLong(fields);
    if (bad < 0)
        return true;
    ShowTooLong(fields[size_t(bad)]);
    return false;
}

void ContactRecordDialog::Sp_ShowCust_Sub()
{
    // MakeContacts must have run first, since Contacts is set only there.
    Contacts->Sp_ShowCust_Sub();
}

// The key and pboolAdd are read through lambdas at call time, so the section sees the key box's
// current text. The section's grid and buttons are copied into the dialog's own members.
ContactSection *ContactRecordDialog::MakeContacts(const QString &kind, QWidget *keyBox)
{
    Contacts = new ContactSection(
        kind, [keyBox] { return BoxText(keyBox); }, [this] { return pboolAdd; }, this);
    fpSpread = Contacts->fpSpread;
    BtnSubFunc = Contacts->BtnSubFunc;
    return Contacts;
}
