/*
 * Creates or edits one car model: it builds a grid of captions, boxes, two combos and a class
 * picker, loads an existing model through sGet_CAR_MST, and saves through sI_CAR_MST or
 * sU_CAR_MST. BusyFlag is the shared guard: loads set it to -1, and every click and key handler
 * returns early while it is non-zero. The constructor builds the layout, wires the handlers, then
 * fills the combos in that order. A save checks the required name and the number ranges, asks
 * about a duplicate name for new models, and runs the command. It then reports the result and
 * refreshes the car-model list or the picker through FinishSave.
 */
#include "dlgUpdateCAR.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "ComboFill.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "PickerDialog.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "ProcSupport.h"
#include "ListScreen.h"
#include "CodeProcedures.h"
#include "PositionalArgs.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kUpdateCARCaption = QStringLiteral("차종등록");
// Shown in the id box of a new model until the server hands out the id that insertCar sets as
// output.
const QString kNewId = QStringLiteral("자동생성");
const QString kList = QStringLiteral("FrmCAR");
const QString kPicker = QStringLiteral("dlgSerchCAR");
// A pFrm of this value makes the save refresh the picker named by kPicker as well as the list.
const QString kPickerSelector = QStringLiteral("Serch");
const QString kClassPicker = QStringLiteral("dlgBasicCode");
// The basic-code type passed to the class picker, so it offers only car classes.
const QString kUpdateCARCarClassType = QStringLiteral("09");
// Dynamic property name on the class box that carries the chosen class's code, while the box
// itself shows the class's name.
const char *const kTag = "Tag";
using Box = dlgUpdateCAR::Box;
using Title = dlgUpdateCAR::Title;

// One caption per Title value in enum order, eight in all, matching LblTitle's size.
const char *const kTitles[] = {"차량번호", "상    태", "세차주기", "차종분류", "차량명칭", "기본요금", "우선순위", "비고사항"};

// A whole number typed with or without separators; Null for a blank box.
QVariant amountOrNull(const QString &text)
{
    // A blank or all-space box gives a null QVariant, so the INTEGER parameter goes out as Null
    // rather than 0; any other text goes through FormatAmountText with an empty separator.
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(FormatAmountText(t, QString()));
}
} // namespace

dlgUpdateCAR::dlgUpdateCAR(QWidget *parent)
    : EditDialog(parent)
{
    setWindowTitle(kUpdateCARCaption);
    buildLayout();
    connectControls();
    // Runs after connectControls, and raises BusyFlag while it fills the combos so no handler acts
    // on the fill.
    Form_Load();
    resize(460, 440);
}

void dlgUpdateCAR::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    PlRentKey = MakeBanner(QStringLiteral(" 기본정보"), this);
    root->addWidget(PlRentKey);

    for (size_t i = 0; i < LblTitle.size(); ++i)
        LblTitle[i] = MakeTitleLabel(QString::fromUtf8(kTitles[i]), this);
    // Boxes Id through Order (indexes 0 to 4) are single-line edits; only Remark (5) is a
    // QPlainTextEdit, which boxText and setBoxText rely on when they cast.
    for (int i = 0; i < Box::Remark; ++i)
        txtUpdate[size_t(i)] = new QLineEdit(this);
    auto *remark = new QPlainTextEdit(this);
    // Without this, Tab would insert a tab character into the remark instead of moving on.
    remark->setTabChangesFocus(true);
    txtUpdate[Box::Remark] = remark;
    for (size_t i = 0; i < txtUpdate.size(); ++i)
        PLtxtBack[i] = MakeBoxPanel(txtUpdate[i], this);

    // These static_casts hold because every index below Box::Remark was created as a QLineEdit
    // above.
    auto *id = static_cast<QLineEdit *>(txtUpdate[Box::Id]);
    auto *klass = static_cast<QLineEdit *>(txtUpdate[Box::Class]);
    for (QLineEdit *box : {id, klass})
        MakePickerBox(box);
    id->setAlignment(Qt::AlignCenter);
    id->setText(kNewId);
    static_cast<QLineEdit *>(txtUpdate[Box::Fee])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static_cast<QLineEdit *>(txtUpdate[Box::Order])->setAlignment(Qt::AlignCenter);

    CbStatus = new QComboBox(this);
    CB_WASH_TYPE = new QComboBox(this);
    BtnSelect = MakeSearchButton(this);
    BtnCancel = MakeClearButton(this);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    // Builds a row's caption cell; required rows get the red mark that the legend at the bottom
    // explains.
    const auto titleCell = [this](int title, bool required) {
        auto *cell = new QHBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(LblTitle[size_t(title)], 1);
        if (required)
            cell->addWidget(MakeRequiredMark(this));
        return cell;
    };
    grid->addLayout(titleCell(Title::Id, false), 0, 0);
    grid->addWidget(PLtxtBack[Box::Id], 0, 1);
    grid->addLayout(titleCell(Title::Status, false), 1, 0);
    grid->addWidget(CbStatus, 1, 1);
    grid->addLayout(titleCell(Title::WashCycle, false), 2, 0);
    grid->addWidget(CB_WASH_TYPE, 2, 1);
    grid->addLayout(titleCell(Title::Class, true), 3, 0);
    {
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(PLtxtBack[Box::Class], 1);
        row->addWidget(BtnSelect);
        row->addWidget(BtnCancel);
        grid->addLayout(row, 3, 1);
    }
    // The model's row and those below it: a caption each, under the class's row.
    for (int i = Box::Model; i <= Box::Remark; ++i) {
        // Maps a box to its caption and grid row, e.g. Box::Fee (3) gives Title::Model 4 + 3 - 2 =
        // 5, which is Title::Fee and row 5.
        const int title = Title::Model + i - Box::Model;
        grid->addLayout(titleCell(title, i == Box::Model), title, 0);
        grid->addWidget(PLtxtBack[size_t(i)], title, 1);
    }
    // Only the remark's row takes spare height, so the multi-line box grows with the dialog.
    grid->setRowStretch(Title::Remark, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid, 1);

    // Two stamp labels, registration and last change; Sp_GetCAR fills them, and the change label
    // stays empty when EDIT_DATE is Null.
    for (size_t i = 0; i < LblRegDt.size(); ++i) {
        LblRegDt[i] = new QLabel(this);
        // Plain text so that a name read from the database is never interpreted as rich text.
        LblRegDt[i]->setTextFormat(Qt::PlainText); // names a staff member
        LblRegDt[i]->setStyleSheet(QStringLiteral("QLabel { color: rgb(60, 60, 120); }"));
        root->addWidget(LblRegDt[i]);
    }

    auto *bar = new QHBoxLayout;
    auto *legend = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    legend->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    BtnFunc[Func::Save] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    bar->addWidget(legend);
    bar->addStretch();
    bar->addWidget(BtnFunc[Func::Save]);
    bar->addWidget(BtnFunc[Func::Close]);
    root->addLayout(bar);
}

void dlgUpdateCAR::connectControls()
{
    for (int i : {Func::Save, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    // The search button opens the class picker unless a load is under way, then focus goes to the
    // model name.
    connect(BtnSelect, &QPushButton::clicked, this, Guarded(this, [this] {
                if (!BusyFlag)
                    ShowBasicCodeSelect(kUpdateCARCarClassType, Box::Class, txtUpdate[Box::Model]);
            }));
    connect(BtnCancel, &QPushButton::clicked, this, Guarded(this, [this] { BtnCancel_Click(); }));

    // Enter walks the status combo, then the wash-cycle combo, then the class box.
    OnKeyPress(CbStatus, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter && !BusyFlag)
            MoveFocusOnEnter(keyAscii, CB_WASH_TYPE);
    });
    OnKeyPress(CB_WASH_TYPE, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter && !BusyFlag)
            MoveFocusOnEnter(keyAscii, txtUpdate[Box::Class]);
    });
    // Enter in the class box opens the class picker under an ActionGuard; in the other boxes
    // before the remark it moves focus to the next box and selects its text. Enter in the remark
    // triggers nothing here, and the flag argument is true only for Fee and Order.
    for (int i = Box::Id; i <= Box::Remark; ++i) {
        OnTextBoxKeys(txtUpdate[size_t(i)], i == Box::Fee || i == Box::Order, [this, i] {
            if (i == Box::Class) {
                const ActionGuard guard(this);
                if (guard && !BusyFlag)
                    RunAction([this] { ShowBasicCodeSelect(kUpdateCARCarClassType, Box::Class, txtUpdate[Box::Model]); });
            } else if (i < Box::Remark) {
                QWidget *next = txtUpdate[size_t(i + 1)];
                next->setFocus();
                SelectAllText(next);
            }
        });
    }
    // The id and class boxes are picker boxes, so focus colouring starts at the model name.
    for (int i = Box::Model; i <= Box::Remark; ++i)
        InstallFocusColour(txtUpdate[size_t(i)], PLtxtBack[size_t(i)]);
    // Byte limits of 100 for the name, fee and order boxes and 250 for the remark; the name's 100
    // matches the VarChar(100) @CAR_TYPE_NM parameter.
    for (int i = Box::Model; i <= Box::Order; ++i)
        InstallByteLimit(txtUpdate[size_t(i)], 100);
    InstallByteLimit(txtUpdate[Box::Remark], 250);
    // INTEGER columns: ten digits, the range checked before the save.
    for (int i : {Box::Fee, Box::Order})
        InstallAmountBox(txtUpdate[size_t(i)], 10);

    // FormKey, overridden in the header, forwards the form's keys (F2, Esc) to BtnFunc_Click.
    InstallFormKeys();
}

void dlgUpdateCAR::Form_Load()
{
    // Saves and restores the caller's BusyFlag instead of clearing it, so a caller already busy
    // stays busy.
    const int busy = BusyFlag;
    BusyFlag = -1;
    // Item data 0 and 1 are the CAR_STATUS codes that Sp_SaveCAR sends; index 1 (in use) is the
    // default for a new model.
    CbStatus->addItem(QStringLiteral("사용중지"), 0);
    CbStatus->addItem(QStringLiteral("사용중"), 1);
    CbStatus->setCurrentIndex(1);
    FillWashCycleCombo(CB_WASH_TYPE, QStringLiteral("   --   세차주기   --"));
    BusyFlag = busy;
}

QString dlgUpdateCAR::boxText(int index) const
{
    QWidget *box = txtUpdate[size_t(index)];
    // qobject_cast tells the line edits from the remark; anything that is not a QLineEdit is
    // treated as the QPlainTextEdit.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

void dlgUpdateCAR::setBoxText(int index, const QString &text)
{
    QWidget *box = txtUpdate[size_t(index)];
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

void dlgUpdateCAR::Sp_GetCAR(const QString &nCAR_TYPE_ID)
{
    // A blank key or a running load returns without showing the dialog.
    const QString key = nCAR_TYPE_ID.trimmed();
    if (BusyFlag || key.isEmpty())
        return;
    BusyFlag = -1;
    // If the first attempt to open the connection fails, one more is made.
    if (!DbOpen())
        DbOpen();
    // On failure BusyFlag is cleared and the method returns, so exec is never reached and the
    // dialog stays hidden.
    if (!DbOpenProc(QStringLiteral("sGet_CAR_MST"), {key})) {
        BusyFlag = 0;
        return; // reported; the dialog is not shown
    }
    // The rows are copied before DbClose, which the not-found branch calls before it reads nothing
    // more.
    const Recordset r = DbRecordset;
    if (r.RecordCount() < 1) {
        // Deleted meanwhile (another workstation): nothing to edit.
        DbClose();
        BusyFlag = 0;
        MsgBox(QStringLiteral("차량 수정 : 해당 차종 정보를 찾을 수 없습니다. 목록을 다시 검색하여 주십시오."),
               MsgIcon::Exclamation, MsgButtons::OK, QStringLiteral("차량 수정"));
        return;
    }
    {
        const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
        setBoxText(Box::Id, text("CAR_TYPE_ID"));
        setBoxText(Box::Class, text("CAR_MST_TYPE_NM"));
        // The class code goes into the Tag property so that a save can send the code even though
        // the box shows the name.
        txtUpdate[Box::Class]->setProperty(kTag, text("CAR_MST_TYPE"));
        setBoxText(Box::Model, text("CAR_TYPE_NM"));
        // A fee of 0 shows as "0": an empty box would save it as no fee.
        const QString fee = text("CAR_WASH_AMT");
        // A stored 0 is not empty, so it is formatted and shown; only a Null fee leaves the box
        // blank and saves Null again.
        setBoxText(Box::Fee, fee.isEmpty() ? QString() : FormatAmountText(fee, QStringLiteral(",")));
        setBoxText(Box::Order, text("ORDER_BY_SEQ"));
        setBoxText(Box::Remark, text("REMARK"));
        // Only the text "1" selects in use (index 1); any other value, Null included, shows
        // stopped.
        CbStatus->setCurrentIndex(text("CAR_STATUS") == QLatin1String("1") ? 1 : 0);
        // "99" and codes the combo does not know show its heading.
        SelectWashCycle(CB_WASH_TYPE, text("CAR_WASH_TYPE"));
        LblRegDt[Stamp::Registered]->setText(QStringLiteral("등록일시 : ") + text("REG_DATE") + QStringLiteral(", 등록자 : ")
                             + text("REG_ADMIN_NM"));
        if (!r.IsNull(QStringLiteral("EDIT_DATE")))
            LblRegDt[Stamp::Changed]->setText(QStringLiteral("수정일시 : ") + text("EDIT_DATE") + QStringLiteral(", 수정자 : ")
                                 + text("EDIT_ADMIN"));
    }
    DbClose();
    BusyFlag = 0;
    // BusyFlag is cleared first, so the buttons and keys work while the modal loop runs.
    exec(); // a registry instance deletes itself here
}

void dlgUpdateCAR::BtnFunc_Click(int index)
{
    // A click during a load or save is dropped; Close also resets the mouse pointer before reject.
    if (BusyFlag)
        return;
    if (index == Func::Save) {
        save();
    } else if (index == Func::Close) {
        BusyFlag = 0;
        SetMousePointer(MousePointer::Default);
        reject();
    }
}

bool dlgUpdateCAR::checkNumbers()
{
    // Captions lose their padding spaces for the messages, e.g. the status caption with four
    // spaces becomes one word; both fields must lie between 0 and kDbIntMax, the INTEGER columns'
    // range.
    const auto title = [this](int i) { return LblTitle[size_t(i)]->text().remove(QLatin1Char(' ')); };
    return CheckNumberRange(txtUpdate[Box::Fee], title(Title::Fee), 0, kDbIntMax)
           && CheckNumberRange(txtUpdate[Box::Order], title(Title::Order), 0, kDbIntMax);
}

void dlgUpdateCAR::save()
{
    // The model name is the only required text; its caption, without spaces, names it in the
    // message.
    QString fieldName = LblTitle[Title::Model]->text();
    fieldName.remove(QLatin1Char(' '));
    if (!CheckRequiredText(txtUpdate[Box::Model], fieldName))
        return;
    if (!checkNumbers())
        return;
    // An unreachable server has shown its box; no "save failed" after it.
    if (!DbOpen() && !DbOpen())
        return;

    const QString name = boxText(Box::Model).trimmed();
    // A Yes lets the save go on; a No closes the connection here and returns false, so each caller
    // just returns.
    const auto asked = [] {
        if (MsgBox(QStringLiteral("차량등록 : 이미 등록된 동일한 차량명칭이 있습니다. 그래도 등록을 "
                                  "계속하시겠습니까?"),
                   MsgIcon::Information, MsgButtons::YesNo, QStringLiteral("중복차량확인 확인!!!"))
            == MsgAnswer::Yes)
            return true;
        DbClose();
        return false;
    };
    bool nameFree = false;
    // Only new models are checked, within the current sales group or channel; edits skip the
    // check.
    if (pboolAdd) {
        PositionalArgs<CarSameNameArg::Index> same;
        same[CarSameNameArg::Name] = name;
        same[CarSameNameArg::Agent] = ArgText(CurrentAgentId);
        if (DbOpenProc(QStringLiteral("sR_CAR_MST_SameName"), same.list())) {
            // nameFree is true only when no model of that name exists; any match asks the user
            // first.
            nameFree = DbRecordset.RecordCount() == 0;
            if (!nameFree && !asked())
                return;
        } else if (!DbIsOpen() && !DbOpen()) {
            // The error routine closed the connection; the save goes on.
            DbOpen();
        }
    }

    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    bool saved = Sp_SaveCAR(nameFree);
    // Another workstation saved the name since the check.
    if (saved && nameFree && DbCommandFoundSameName()) {
        if (!asked())
            return;
        saved = Sp_SaveCAR(false);
    }
    if (!saved) {
        DbClose();
        MsgBox(QStringLiteral("저장실패 : ") + name + QStringLiteral("의 차량정보를 ") + verb
                   + QStringLiteral("에 실패 하였습니다. 해당 정보를 다시 확인하여 주십시오."),
               MsgIcon::Information, MsgButtons::OK, QStringLiteral("차량 ") + verb + QStringLiteral("실패"));
        return;
    }
    DbClose();
    // Hidden before the success box so the message is not covered by this modal dialog.
    hide();
    MsgBox(QStringLiteral("정상처리 : 정상적으로 ") + name + QStringLiteral("의 차량정보를 ") + verb
               + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("차량 ") + verb + QStringLiteral("완료"));
    // "Serch" becomes the picker's name for FinishSave; any other value becomes empty.
    pFrm = pFrm == kPickerSelector ? kPicker : QString();
    FinishSave(kList, {kPicker});
}

bool dlgUpdateCAR::Sp_SaveCAR(bool nameFree)
{
    try {
        // Clears parameters left from an earlier command, since each add appends.
        DbCommand.Clear();
        // The insert takes no id parameter; the update's first parameter is the existing id.
        DbCommand.CommandText = pboolAdd ? QStringLiteral("sI_CAR_MST") : QStringLiteral("sU_CAR_MST");
        const auto add = [](const char *name, DbType type, int size, const QVariant &value) {
            DbCommand.Append(QString::fromLatin1(name), type, ParamDir::Input, size, value);
        };
        if (!pboolAdd)
            add("@CAR_TYPE_ID", DbType::Char, 5, ArgText(boxText(Box::Id)));
        add("@CAR_STATUS", DbType::Char, 1, QString::number(CbStatus->currentData().toInt()));
        add("@CAR_WASH_TYPE", DbType::Char, 2, WashCycleCode(CB_WASH_TYPE));
        // A cleared class box sends Null even if a stale Tag remains; otherwise the Tag's code is
        // sent, not the shown name.
        add("@CAR_MST_TYPE", DbType::Char, 10,
            boxText(Box::Class).trimmed().isEmpty() ? QVariant()
                                                    : ArgText(txtUpdate[Box::Class]->property(kTag).toString()));
        add("@CAR_TYPE_NM", DbType::VarChar, 100, ArgText(boxText(Box::Model)));
        add("@CAR_WASH_AMT", DbType::Integer, 0, amountOrNull(boxText(Box::Fee)));
        add("@ORDER_BY_SEQ", DbType::Integer, 0, amountOrNull(boxText(Box::Order)));
        add("@REMARK", DbType::VarChar, 1000, ArgText(boxText(Box::Remark)));
        add("@CAR_AGENTID", DbType::Char, 6, ArgText(CurrentAgentId));
        add("@REG_ADMIN", DbType::Char, 10, ArgText(CurrentAdminId));
        // Sent only for a new model whose name was free; the server uses it to report a name taken
        // meanwhile, which DbCommandFoundSameName reads back.
        if (pboolAdd && nameFree)
            DbCommand.Append(kSameNameParam, DbType::Char, ParamDir::InputOutput, 1, QStringLiteral("0"));
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
    if (!DbCommand.Execute())
        return false;
    // A new model's id comes from the output insertCar sets; an edit keeps the id shown in the
    // box.
    m_savedId = pboolAdd ? DbCommand.Parameter(QStringLiteral("@CAR_TYPE_ID")).toString().trimmed()
                         : boxText(Box::Id).trimmed();
    return true;
}

void dlgUpdateCAR::ShowBasicCodeSelect(const QString &aType, int index, QWidget *nextControl)
{
    // Asks for the name then the code column, so texts[0] fills the box and texts[1] the Tag.
    const LookupChoice choice = PickFromLookup(this, kClassPicker, aType, {BasicCodePickCol::Name, BasicCodePickCol::Code});
    if (choice.chosen) {
        setBoxText(index, choice.texts[0]);
        txtUpdate[size_t(index)]->setProperty(kTag, choice.texts[1]);
    }
    // Focus moves on when a row was picked or the picker returned a non-zero result; otherwise it
    // stays put.
    if (choice.chosen || choice.result != 0)
        nextControl->setFocus();
}

void dlgUpdateCAR::BtnCancel_Click()
{
    // Clears both the name and the Tag, so the next save sends Null for the class.
    setBoxText(Box::Class, QString());
    txtUpdate[Box::Class]->setProperty(kTag, QString());
    txtUpdate[Box::Class]->setFocus();
}
