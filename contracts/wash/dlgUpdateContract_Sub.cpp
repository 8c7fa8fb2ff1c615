/*
 * Implements the modal dialog that adds or edits one wash. OpenWashDialog unloads any earlier
 * copy, loads a new one, sets its owner and add flag, and calls Sp_GetContract. That method reads
 * the contract for a new wash (seq 0) or the wash itself, fills the boxes and blocks in exec().
 * save checks the right, the required date, the memo's byte length and any done-wash dated ahead
 * of today. Sp_SaveWash then sends the nine parameters to sI_WContract_WASH or sU_WContract_SUB
 * and reads @runflag and @retVal, and a successful save refreshes the owner window.
 */
#include "dlgUpdateContract_Sub.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Rights.h"
#include "WashArgs.h"
#include "WindowRegistry.h"
#include "ProcSupport.h"
#include "ListScreen.h"
#include "PositionalArgs.h"

#include <QButtonGroup>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace {
const QString kCaption = QStringLiteral("세차처리");
const QString kNewCaption = QStringLiteral("세차등록");
const QString kDesignId = QStringLiteral("자동생성");
using Box = dlgUpdateContract_Sub::Box;
// %1 receives the wash date in ISO form.
const QString kFutureWashText =
    QStringLiteral("세차확인 : 세차일(%1)이 아직 오지 않았습니다. 세차완료로 기록하시겠습니까.?");
// One limit serves the byte limit on typing, the TextsFit check on save and the size of @REMARK.
constexpr int kMemoBytes = 250;

} // namespace

dlgUpdateContract_Sub::dlgUpdateContract_Sub(QWidget *parent)
    : RecordDialog(parent)
{
    setObjectName(kWashDialog);
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
    InstallFormKeys();
}

void dlgUpdateContract_Sub::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    auto *banner = MakeBanner(QStringLiteral(" 세차정보"), this);
    head->addWidget(banner, 1);
    head->addWidget(new QLabel(QStringLiteral("(※) : 필수항목"), this));
    root->addLayout(head);

    auto *grid = new QGridLayout;
    const char *const titles[] = {nullptr, "계약번호", "아파트명", "동", "호", "차량명칭", "차량번호", "세차예정", "메모사항"};
    // Memo is the only multi-line box. Every other box is a 300-character line edit made into a
    // picker box, and each box is wrapped in its own panel in PLtxtBack.
    for (int i = Box::Contract; i <= Box::Memo; ++i) {
        QWidget *w = nullptr;
        if (i == Box::Memo) {
            auto *e = new QPlainTextEdit(this);
            e->setTabChangesFocus(true);
            e->setMinimumHeight(70);
            w = e;
        } else {
            auto *line = new QLineEdit(this);
            line->setMaxLength(300);
            w = line;
            MakePickerBox(w);
        }
        txtUpdate[size_t(i)] = w;
        PLtxtBack[size_t(i)] = TextPanel(w, this);
    }
    // The contract box shows this placeholder until Sp_GetContract writes the real id.
    SetBoxText(txtUpdate[Box::Contract], kDesignId);

    const auto label = [this](const char *t) { return new QLabel(QString::fromUtf8(t), this); };
    auto *typeBox = new QWidget(this);
    auto *typeLine = new QHBoxLayout(typeBox);
    typeLine->setContentsMargins(0, 0, 0, 0);
    OPT_TYPE[Type::Outside] = new QRadioButton(QStringLiteral(" 외부세차"), typeBox);
    OPT_TYPE[Type::Inside] = new QRadioButton(QStringLiteral(" 내부세차"), typeBox);
    auto *typeGroup = new QButtonGroup(typeBox);
    // Each QButtonGroup makes its two radio buttons exclusive.
    for (QRadioButton *b : OPT_TYPE) {
        typeGroup->addButton(b);
        typeLine->addWidget(b);
    }
    typeLine->addStretch();
    auto *statusBox = new QWidget(this);
    auto *statusLine = new QHBoxLayout(statusBox);
    statusLine->setContentsMargins(0, 0, 0, 0);
    OPT_STATUS[Status::Done] = new QRadioButton(QStringLiteral(" 세차완료"), statusBox);
    OPT_STATUS[Status::Pending] = new QRadioButton(QStringLiteral(" 세차미결"), statusBox);
    auto *statusGroup = new QButtonGroup(statusBox);
    for (QRadioButton *b : {OPT_STATUS[Status::Done], OPT_STATUS[Status::Pending]}) {
        statusGroup->addButton(b);
        statusLine->addWidget(b);
    }
    statusLine->addStretch();
    // A new wash starts as an outside wash marked done.
    OPT_TYPE[Type::Outside]->setChecked(true);
    OPT_STATUS[Status::Done]->setChecked(true);

    BtnRentDt[DateButton::WashDate] = MakeLookupButton(QStringLiteral("…"), this);
    BtnRentDt[DateButton::WashDate]->setToolTip(QStringLiteral("달력"));

    int row = 0;
    AddFieldRow(grid, row, 0, label(titles[Box::Contract]), PLtxtBack[Box::Contract], false);
    AddFieldRow(grid, row++, 2, label(titles[Box::Apartment]), PLtxtBack[Box::Apartment], false);
    AddFieldRow(grid, row, 0, label(titles[Box::Building]), PLtxtBack[Box::Building], false);
    AddFieldRow(grid, row++, 2, label(titles[Box::Unit]), PLtxtBack[Box::Unit], false);
    AddFieldRow(grid, row, 0, label(titles[Box::CarModel]), PLtxtBack[Box::CarModel], false);
    AddFieldRow(grid, row++, 2, label(titles[Box::Plate]), PLtxtBack[Box::Plate], false);
    AddFieldRow(grid, row, 0, label("세차구분"), typeBox, true);
    AddFieldRow(grid, row++, 2, label(titles[Box::Date]), PLtxtBack[Box::Date], true,
                {BtnRentDt[DateButton::WashDate]});
    AddFieldRow(grid, row++, 0, label("세차상태"), statusBox, true);
    auto *memoTitle = label(titles[Box::Memo]);
    grid->addWidget(memoTitle, row, 0);
    grid->addWidget(PLtxtBack[Box::Memo], row++, 1, 1, 3);
    root->addLayout(grid);
    AddSaveBar(root);
    // Staff names are shown as typed, never as markup.
    for (QLabel *stamp : LblRegDt)
        stamp->setTextFormat(Qt::PlainText);
    // The calendar's second button only closes it.
    btnMonthView[CalendarButton::Cancel]->setText(QStringLiteral("닫기"));
    PlMonthView->raise();
}

void dlgUpdateContract_Sub::connectControls()
{
    connect(BtnRentDt[DateButton::WashDate], &QPushButton::clicked, this,
            [this] { BtnRentDt_Click(DateButton::WashDate); });
    InstallByteLimit(txtUpdate[Box::Memo], kMemoBytes);
    InstallFocusColour(txtUpdate[Box::Memo], PLtxtBack[Box::Memo]);
    for (int i = Box::Contract; i < Box::Memo; ++i) {
        // Enter (13) moves focus through the boxes in Box order and selects the next box's text.
        // From Plate it jumps to the outside-type option instead, and setting keyAscii to 0
        // swallows the key.
        OnKeyPress(txtUpdate[size_t(i)], [this, i](int &keyAscii) {
            if (keyAscii != 13)
                return;
            if (i == Box::Plate) {
                OPT_TYPE[Type::Outside]->setFocus();
                keyAscii = 0;
                return;
            }
            QWidget *next = txtUpdate[size_t(i + 1)];
            MoveFocusOnEnter(keyAscii, next);
            SelectAllText(next);
        });
    }
}

// Tells the calendar which box receives the picked date and, in CalendarNext, where focus goes
// after it (Date, then Memo). Any other tag gives nullptr.
QWidget *dlgUpdateContract_Sub::CalendarBox(int tag) const
{
    return tag == DateButton::WashDate ? txtUpdate[Box::Date] : nullptr;
}

QWidget *dlgUpdateContract_Sub::CalendarNext(int tag) const
{
    return tag == DateButton::WashDate ? txtUpdate[Box::Memo] : nullptr;
}

void dlgUpdateContract_Sub::BtnRentDt_Click(int index)
{
    // Ignored while a load or save is running.
    if (BusyFlag || index != DateButton::WashDate)
        return;
    OpenCalendarBelow(DateButton::WashDate, PLtxtBack[Box::Date]);
}

// WSH_SEQ 0 means a new wash. That reads sGet_WContract_MST by contract id; any other seq reads
// sGet_WContract_SUB by contract and seq. The title is set first so that a not-found message shows
// the new caption.
void dlgUpdateContract_Sub::Sp_GetContract(const QString &IDX, int WSH_SEQ)
{
    if (BusyFlag || IDX.trimmed().isEmpty())
        return;
    Recordset r;
    const bool isNew = WSH_SEQ == 0;
    if (isNew)
        setWindowTitle(kNewCaption);
    PositionalArgs<WashRowArg::Index> wash;
    wash[WashRowArg::Contract] = IDX.trimmed();
    wash[WashRowArg::Seq] = WSH_SEQ;
    const bool found =
        isNew ? LoadRecord(QStringLiteral("sGet_WContract_MST"), {IDX.trimmed()},
                           QStringLiteral("세차등록 : 해당 계약 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                           windowTitle(), r)
              : LoadRecord(QStringLiteral("sGet_WContract_SUB"), wash.list(),
                           QStringLiteral("세차처리 : 해당 세차 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
                           windowTitle(), r);
    // LoadRecord has already shown the message.
    if (!found)
        return; // reported; a wash that is not there is not opened
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    SetBoxText(txtUpdate[Box::Contract], IDX.trimmed());
    // The tag carries the seq to Sp_SaveWash, which sends it as @WASH_SEQ, so a new wash sends 0.
    SetTag(txtUpdate[Box::Contract], QString::number(WSH_SEQ));
    const char *const header[] = {"TARGET_NM_NM", "TARGET_NO1", "TARGET_NO2", "CAR_TYPE_NM", "CAR_NO"};
    // The five header fields fill the Apartment..Plate boxes in order.
    for (int i = 0; i < 5; ++i)
        SetBoxText(txtUpdate[size_t(Box::Apartment + i)], text(header[i]));
    // A new wash defaults to today and keeps the opening options.
    if (WSH_SEQ < 1) {
        SetBoxText(txtUpdate[Box::Date], QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    } else {
        SetBoxText(txtUpdate[Box::Date], text("WASH_DATE"));
        SetBoxText(txtUpdate[Box::Memo], text("REMARK"));
        // A code the dialog does not know keeps the opening option.
        OPT_TYPE[size_t(WashCodeIndex(text("WASH_TYPE"), 0))]->setChecked(true);
        OPT_STATUS[size_t(WashCodeIndex(text("WASH_STATUS"), 1))]->setChecked(true);
        // The stamp is shown only once the wash has an execution date.
        if (!r.IsNull(QStringLiteral("WASH_EX_DATE")))
            LblRegDt[Stamp::Registered]->setText(QStringLiteral("세차일시 : ") + text("WASH_EX_DATE")
                                                 + QStringLiteral(", 세차자 : ") + text("WASH_EX_ADMIN_NM"));
    }
    // The connection is closed and BusyFlag cleared before exec(), which blocks until the dialog
    // is closed.
    DbClose();
    BusyFlag = 0;
    exec();
}

void dlgUpdateContract_Sub::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    if (index == Func::Save)
        save();
    else if (index == Func::Close)
        close();
}

void dlgUpdateContract_Sub::save()
{
    // A new wash needs the insert right, an existing one the update right.
    if (pboolAdd ? !CanInsert(kWashScreenCode) : !CanUpdate(kWashScreenCode))
        return;
    if (!CheckRequiredText(txtUpdate[Box::Date], QStringLiteral("세차예정")))
        return;
    if (!TextsFit(
            {{txtUpdate[Box::Memo], QStringLiteral("메모사항"), kMemoBytes, BoxText(txtUpdate[Box::Memo]).trimmed()}}))
        return;
    // A wash done ahead of its date would show as the contract's latest wash: asked first.
    const QDate washDate = QDate::fromString(BoxText(txtUpdate[Box::Date]).trimmed(), Qt::ISODate);
    // Asked only when Done is checked and the date is valid and later than today. For example,
    // today 2024-03-04 with a date of 2024-03-05 asks first, and any answer other than Yes returns
    // focus to the date box.
    if (OPT_STATUS[Status::Done]->isChecked() && washDate.isValid() && washDate > QDate::currentDate()
        && MsgBox(kFutureWashText.arg(washDate.toString(Qt::ISODate)), MsgIcon::Question, MsgButtons::YesNo,
                  windowTitle())
               != MsgAnswer::Yes) {
        txtUpdate[Box::Date]->setFocus();
        return;
    }
    // One retry on a failed open; saving stops if the second attempt also fails.
    if (!DbOpen() && !DbOpen())
        return;
    // Read before the save for use in the success message.
    const QString carNo = BoxText(txtUpdate[Box::Plate]);
    std::optional<QString> refused;
    const bool ok = Sp_SaveWash(refused);
    DbClose();
    if (!ok) {
        // The dialog stays open with what the user typed; a database error
        // has shown its own box.
        if (refused)
            MsgBox(QStringLiteral("세차실패 : ") + refused->trimmed(), MsgIcon::Critical, MsgButtons::OK,
                   windowTitle());
        return;
    }
    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    MsgBox(verb + QStringLiteral("완료 : 정상적으로 ") + carNo + QStringLiteral("의 차량에 대한 세차내역을  ") + verb
               + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, windowTitle());
    // Hidden first, so the owner is refreshed without the dialog on top of it, and then closed.
    hide();
    refreshOwner();
    close();
}

bool dlgUpdateContract_Sub::Sp_SaveWash(std::optional<QString> &refused)
{
    SetBusyCursor(-1, this);
    bool ok = false;
    try {
        // Both procedures take the same nine parameters in this order; only CommandText differs.
        DbCommand.Clear();
        DbCommand.CommandText = pboolAdd ? QStringLiteral("sI_WContract_WASH") : QStringLiteral("sU_WContract_SUB");
        const auto add = [](const char *name, DbType type, ParamDir dir, int size, const QVariant &value) {
            DbCommand.Append(QString::fromLatin1(name), type, dir, size, value);
        };
        add("@ContractID", DbType::Char, ParamDir::Input, 13, ArgText(BoxText(txtUpdate[Box::Contract])));
        add("@WASH_SEQ", DbType::Integer, ParamDir::Input, 0, TagOf(txtUpdate[Box::Contract]).trimmed().toInt());
        add("@WASH_DATE", DbType::Char, ParamDir::Input, 10, ArgText(BoxText(txtUpdate[Box::Date])));
        // Done sends "1", Pending "0"; Inside sends "1", Outside "0".
        add("@WASH_STATUS", DbType::Char, ParamDir::Input, 1,
            OPT_STATUS[Status::Done]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        add("@WASH_TYPE", DbType::Char, ParamDir::Input, 1,
            OPT_TYPE[Type::Inside]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        add("@REMARK", DbType::VarChar, ParamDir::Input, kMemoBytes, ArgText(BoxText(txtUpdate[Box::Memo])));
        add("@REG_ADMIN", DbType::Char, ParamDir::Input, 10, ArgText(CurrentAdminId));
        // @runflag holds "T" for a save and anything else for a refusal, whose reason is in
        // @retVal.
        add("@runflag", DbType::VarChar, ParamDir::Output, 1, QVariant());
        add("@retVal", DbType::VarChar, ParamDir::Output, 200, QVariant());
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    if (DbCommand.Execute()) {
        // When Execute fails, refused stays empty, so save shows no second message box.
        ok = DbCommand.Parameter(QStringLiteral("@runflag")).toString().trimmed() == QLatin1String("T");
        if (!ok)
            refused = DbCommand.Parameter(QStringLiteral("@retVal")).toString();
    }
    SetBusyCursor(0, this);
    return ok;
}

// The list and the schedule rerun their search; the contract's wash dialog reloads its history
// instead.
void dlgUpdateContract_Sub::refreshOwner()
{
    const QString owner = pFrm.trimmed();
    if (owner == kWashList || owner == kWashSchedule)
        RefreshListWindow(owner);
    else if (owner == kWashContractDialog)
        RefreshContractHistory(0);
}

void OpenWashDialog(const QString &owner, bool add, const QString &contractId, int seq)
{
    WindowRegistry &registry = WindowRegistry::instance();
    // Unloading first means every open starts from a newly built dialog with no earlier state.
    registry.unload(kWashDialog);
    // The QPointer turns null if the dialog is destroyed while Sp_GetContract runs, for example
    // after it is closed from exec().
    QPointer<dlgUpdateContract_Sub> dialog = qobject_cast<dlgUpdateContract_Sub *>(registry.load(kWashDialog));
    if (!dialog)
        return;
    dialog->pFrm = owner;
    dialog->pboolAdd = add;
    dialog->Sp_GetContract(contractId, seq);
    // A load that failed left the dialog unshown, and loaded.
    if (dialog)
        registry.unload(kWashDialog);
}
