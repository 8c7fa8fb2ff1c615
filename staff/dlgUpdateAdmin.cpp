/*
 * Builds and drives the staff editor dialog: sixteen field boxes indexed by Box, each with a
 * caption and a panel, plus pickers, two combos and a button bar. Sp_GetAdmin fills the boxes from
 * sGet_Admin for an edit, fixes the login name, remembers the row version and then runs the dialog
 * modally. save checks required fields, the login-name check, the password rule and the repeated
 * password, and confirms the overwrite against the loaded version. Sp_SaveAdmin then sends
 * everything to sI_Admin or sU_Admin. Every handler first tests the shared BusyFlag, so no action
 * starts while a database call is running.
 */
#include "dlgUpdateAdmin.h"

#include "PickerDialog.h"
#include "RowVersion.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "Rights.h"
#include "RowVersion.h"
#include "SmsHandoff.h"
#include "SpreadGrid.h"
#include "StaffLogic.h"
#include "StaffWindows.h"
#include "WindowRegistry.h"
#include "dlgSerchAddress.h"
#include "ProcSupport.h"

#include <QComboBox>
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
// Property name used in two ways: picked boxes keep their code under it, and the login-check
// button keeps the last login name that passed the check, which save compares with the box.
const char *const kUpdateAdminTag = "Tag";
const QString kNewCaption = QStringLiteral("직원 등록");
const QString kEditCaption = QStringLiteral("직원 수정");
const QString kNewId = QStringLiteral("자동생성");
const QString kPwdAgain = QStringLiteral("(비밀번호 재확인)");
const QString kCheckTitle = QStringLiteral("로그인 ID 중복확인");

using Box = dlgUpdateAdmin::Box;
// Remark is the last Box index, so this counts all sixteen fields, and the three tables below are
// indexed by Box.
constexpr int kBoxCount = Box::Remark + 1;

// PwdAgain has no caption here because it gets LblPwd, placed between the two password boxes on
// one row.
const char *const kTitles[kBoxCount] = {"직원번호", "직원성명", "생년월일", "로그인ID", "비밀번호", "",
                                       "전화번호", "휴대번호", "부서",     "직위",     "우편번호", "주    소",
                                       "상세주소", "이 메 일", "소속채널", "비고사항"};
// A zero limit, as for the read-only Agent box, installs no byte limit at all.
constexpr int kByteLimits[kBoxCount] = {10, 30, 14, 20, 20, 20, 15, 15, 20, 20, 7, 80, 80, 80, 0, 250};
// These marks match the five boxes that save checks, so change this table and save's list
// together.
constexpr bool kRequired[kBoxCount] = {false, true, false, true, true, true, false, true,
                                      false, false, false, false, false, false, false, false};

QLabel *requiredMark(QWidget *parent)
{
    auto *mark = new QLabel(QStringLiteral("※"), parent);
    mark->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    return mark;
}

// The login-check button is coloured blue after a passed check and black after a taken name.
void setCaptionColour(QPushButton *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(colour.name()));
}
} // namespace

// buildLayout must run before connectControls, because every connection uses widgets created in
// the layout.
dlgUpdateAdmin::dlgUpdateAdmin(QWidget *parent)
    : EditDialog(parent)
{
    setObjectName(kStaffEditorName);
    setWindowTitle(kNewCaption);
    buildLayout();
    connectControls();
    resize(560, 640);
}

void dlgUpdateAdmin::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *regDates = new QVBoxLayout;
    // Two stamp labels, registered and changed; they stay empty on a new record because only
    // Sp_GetAdmin fills them.
    for (size_t i = 0; i < LblRegDt.size(); ++i) {
        LblRegDt[i] = new QLabel(this);
        LblRegDt[i]->setStyleSheet(QStringLiteral("QLabel { color: rgb(60, 60, 120); }"));
        regDates->addWidget(LblRegDt[i]);
    }
    top->addLayout(regDates, 1);
    auto *legend = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    legend->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    top->addWidget(legend, 0, Qt::AlignTop);
    root->addLayout(top);

    for (int i = 0; i < kBoxCount; ++i) {
        // Remark is the only multi-line box, so its frame is built by hand instead of by
        // MakeTextPanel.
        if (i == Box::Remark) {
            auto *remark = new QPlainTextEdit(this);
            // Without this, Tab would be typed into the remark instead of moving focus on.
            remark->setTabChangesFocus(true);
            txtUpdate[size_t(i)] = remark;
            auto *panel = new QFrame(this);
            panel->setFrameShape(QFrame::StyledPanel);
            auto *l = new QHBoxLayout(panel);
            l->setContentsMargins(2, 2, 2, 2);
            remark->setParent(panel);
            remark->setFrameShape(QFrame::NoFrame);
            l->addWidget(remark);
            PLtxtBack[size_t(i)] = panel;
        } else {
            auto *box = new QLineEdit(this);
            txtUpdate[size_t(i)] = box;
            PLtxtBack[size_t(i)] = MakeTextPanel(box, this);
        }
        txtUpdate[size_t(i)]->setObjectName(QStringLiteral("txtUpdate%1").arg(i));
        // LblPwd fills the PwdAgain slot just below, so save can read every caption it needs from
        // LblTitle.
        LblTitle[size_t(i)] = i == Box::PwdAgain ? nullptr : MakeTitleLabel(QString::fromUtf8(kTitles[i]), this);
    }
    LblPwd = new QLabel(kPwdAgain, this);
    LblTitle[Box::PwdAgain] = LblPwd;
    // These boxes are filled only by generation or by pickers. The casts hold because only Remark
    // is a plain-text edit.
    for (int i : {Box::Id, Box::Dept, Box::Position, Box::Agent}) {
        auto *box = static_cast<QLineEdit *>(txtUpdate[size_t(i)]);
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(247, 247, 247); }"));
    }
    // The new-record placeholder stays until Sp_GetAdmin writes the real id.
    static_cast<QLineEdit *>(txtUpdate[Box::Id])->setText(kNewId);
    static_cast<QLineEdit *>(txtUpdate[Box::Id])->setAlignment(Qt::AlignCenter);
    for (int i : {Box::Pwd, Box::PwdAgain}) {
        auto *box = static_cast<QLineEdit *>(txtUpdate[size_t(i)]);
        box->setEchoMode(QLineEdit::Password);
        // The hints keep input methods from predicting or remembering what is typed.
        box->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    for (int i : {Box::Login, Box::Mail})
        txtUpdate[size_t(i)]->setInputMethodHints(Qt::ImhLatinOnly);

    BtnLoginIDCheck = MakeLookupButton(QStringLiteral("중복확인"), this);
    BtnSMS = MakeLookupButton(QStringLiteral("문자메시지"), this);
    // One SMS to this staff member, when a mobile number is there; the right first.
    connect(BtnSMS, &QPushButton::clicked, this, [this] {
        if (!BusyFlag && CanUseEtcService(kStaffScreen) && !boxText(Box::Mobile).trimmed().isEmpty())
            SendSmsToOne(boxText(Box::Id), boxText(Box::Name), boxText(Box::Mobile));
    });
    BtnSerchJuSo = MakeLookupButton(QStringLiteral("주소찾기"), this);
    // BtnSelect and BtnCancel are indexed by Pick: Agent 0, Dept 1, Position 2.
    for (size_t i = 0; i < BtnSelect.size(); ++i) {
        BtnSelect[i] = MakeSearchButton(this);
        BtnCancel[i] = MakeLookupButton(QStringLiteral("X"), this);
        BtnCancel[i]->setToolTip(QStringLiteral("지우기"));
        BtnCancel[i]->setFixedWidth(26);
    }
    CbAdminUse = new QComboBox(this);
    // The combo indexes are sent as UseType and Approve. Sp_GetAdmin maps a stored UseType of "1"
    // to index 1 and anything else to 0.
    CbAdminUse->addItems({QStringLiteral("근무중"), QStringLiteral("퇴사")});
    CbApprove = new QComboBox(this);
    CbApprove->addItems({QStringLiteral("관리자 권한"), QStringLiteral("사용자 권한"), QStringLiteral("담당자 권한")});

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    // title places a caption in column 0 of the current row without advancing it; the field cell
    // added afterwards in column 1 uses row++.
    const auto title = [&](QLabel *label, bool required) {
        auto *cell = new QHBoxLayout;
        cell->setSpacing(2);
        if (required)
            cell->addWidget(requiredMark(this));
        cell->addWidget(label, 1);
        grid->addLayout(cell, row, 0);
    };
    const auto line = [&](int box, std::initializer_list<QWidget *> extras) {
        title(LblTitle[size_t(box)], kRequired[box]);
        auto *cell = new QHBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(PLtxtBack[size_t(box)], 1);
        for (QWidget *w : extras)
            cell->addWidget(w);
        grid->addLayout(cell, row++, 1);
    };
    line(Box::Id, {});
    line(Box::Name, {});
    line(Box::Birth, {});
    line(Box::Login, {BtnLoginIDCheck});
    {
        title(LblTitle[Box::Pwd], true);
        auto *cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(PLtxtBack[Box::Pwd], 1);
        cell->addWidget(LblPwd);
        cell->addWidget(PLtxtBack[Box::PwdAgain], 1);
        grid->addLayout(cell, row++, 1);
    }
    line(Box::Tel, {});
    line(Box::Mobile, {BtnSMS});
    line(Box::Dept, {BtnSelect[Pick::Dept], BtnCancel[Pick::Dept]});
    line(Box::Position, {BtnSelect[Pick::Position], BtnCancel[Pick::Position]});
    line(Box::Zip, {BtnSerchJuSo});
    line(Box::Addr1, {});
    line(Box::Addr2, {});
    line(Box::Mail, {});
    title(MakeTitleLabel(QStringLiteral("근무여부"), this), false);
    grid->addWidget(CbAdminUse, row++, 1, Qt::AlignLeft);
    {
        title(MakeTitleLabel(QStringLiteral("사용권한"), this), false);
        auto *cell = new QHBoxLayout;
        cell->addWidget(CbApprove);
        cell->addWidget(new QLabel(QStringLiteral("(관리자 : 전체권한, 사용자 : 권한설정 필요)"), this), 1);
        grid->addLayout(cell, row++, 1);
    }
    line(Box::Agent, {BtnSelect[Pick::Agent], BtnCancel[Pick::Agent]});
    title(LblTitle[Box::Remark], false);
    // Remark takes the last row, and that row's stretch lets the remark grow with the dialog.
    grid->addWidget(PLtxtBack[Box::Remark], row, 1);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid, 1);

    auto *bar = new QHBoxLayout;
    BtnFunc[Func::Save] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    BtnFunc[Func::Rights] = MakeLookupButton(QStringLiteral("권한설정"), this);
    BtnFunc[Func::Rights]->setVisible(false); // shown once a record is loaded
    bar->addWidget(BtnFunc[Func::Rights]);
    bar->addStretch();
    bar->addWidget(BtnFunc[Func::Save]);
    bar->addWidget(BtnFunc[Func::Close]);
    root->addLayout(bar);
}

void dlgUpdateAdmin::connectControls()
{
    // FormKey forwards the same Func indexes, so the keyboard shortcuts pass through the same
    // BusyFlag guard as the buttons.
    for (int i : {Func::Save, Func::Close, Func::Rights})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    connect(BtnLoginIDCheck, &QPushButton::clicked, this, &dlgUpdateAdmin::BtnLoginIDCheck_Click);
    connect(BtnSelect[Pick::Agent], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAgentSearch();
    });
    // After a pick, focus moves to the box that follows in the layout: Position after Dept, Zip
    // after Position.
    connect(BtnSelect[Pick::Dept], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowBasicCodeSelect(QStringLiteral("16"), Box::Dept, txtUpdate[Box::Position]);
    });
    connect(BtnSelect[Pick::Position], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowBasicCodeSelect(QStringLiteral("17"), Box::Position, txtUpdate[Box::Zip]);
    });
    connect(BtnSerchJuSo, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch();
    });
    // The order follows Pick, so BtnCancel[0] clears Agent, [1] Dept and [2] Position.
    const int cleared[] = {Box::Agent, Box::Dept, Box::Position};
    for (size_t i = 0; i < BtnCancel.size(); ++i)
        connect(BtnCancel[i], &QPushButton::clicked, this, [this, box = cleared[i]] {
            if (!BusyFlag)
                clearPicked(box);
        });

    for (int i = 0; i < kBoxCount; ++i) {
        QWidget *box = txtUpdate[size_t(i)];
        OnKeyPress(box, [this, i](int &keyAscii) {
            if (keyAscii == KeyAscii::Enter) {
                onEnter(i, keyAscii);
                // Zeroing the key keeps the box from handling Enter itself once onEnter has acted.
                keyAscii = 0;
            } else if (i == Box::Birth || i == Box::Tel || i == Box::Mobile || i == Box::Zip) {
                FilterNumericKey(keyAscii);
            }
        });
        if (kByteLimits[i] > 0)
            InstallByteLimit(box, kByteLimits[i]);
        // The focus colour is skipped for the read-only boxes, which the user never types into.
        if (i != Box::Id && i != Box::Dept && i != Box::Position && i != Box::Agent)
            InstallFocusColour(box, PLtxtBack[size_t(i)]);
    }
    for (int i : {Box::Tel, Box::Mobile}) {
        auto *box = static_cast<QLineEdit *>(txtUpdate[size_t(i)]);
        connect(box, &QLineEdit::textChanged, this, [box] {
            // Formatting is skipped while BusyFlag is set, so the numbers Sp_GetAdmin loads are
            // shown as stored.
            if (!BusyFlag)
                FormatPhoneNoText(box);
        });
    }
    OnKeyPress(CbAdminUse, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter && !BusyFlag)
            MoveFocusOnEnter(keyAscii, CbApprove);
    });
    OnKeyPress(CbApprove, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter && !BusyFlag)
            MoveFocusOnEnter(keyAscii, txtUpdate[Box::Agent]);
    });

    InstallFormKeys();
}

// Enter normally focuses the next Box index, for example Tel (6) to Mobile (7) and Pwd (4) to
// PwdAgain (5). Birth skips the disabled login box on an edit, Login runs the check, picked boxes
// open their picker, Mail jumps to the combos and Remark adds a new line.
void dlgUpdateAdmin::onEnter(int index, int &keyAscii)
{
    if (BusyFlag)
        return;
    const auto focusBox = [this](int box) {
        txtUpdate[size_t(box)]->setFocus();
        SelectAllText(txtUpdate[size_t(box)]);
    };
    switch (index) {
    case Box::Birth: focusBox(txtUpdate[Box::Login]->isEnabled() ? Box::Login : Box::Pwd); break;
    case Box::Login: BtnLoginIDCheck_Click(); break;
    case Box::Dept: BtnSelect[Pick::Dept]->click(); break;
    case Box::Position: BtnSelect[Pick::Position]->click(); break;
    case Box::Agent: BtnSelect[Pick::Agent]->click(); break;
    case Box::Zip: ShowAddressSearch(); break;
    case Box::Mail: CbAdminUse->setFocus(); break;
    case Box::Remark: AppendNewLineOnEnter(keyAscii, txtUpdate[Box::Remark]); break;
    default: focusBox(index + 1); break;
    }
}

// Any box that is not a QLineEdit is taken as the remark's QPlainTextEdit.
QString dlgUpdateAdmin::boxText(int index) const
{
    QWidget *box = txtUpdate[size_t(index)];
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    return static_cast<QPlainTextEdit *>(box)->toPlainText();
}

void dlgUpdateAdmin::setBoxText(int index, const QString &text)
{
    QWidget *box = txtUpdate[size_t(index)];
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

// A busy dialog or a blank key returns without showing anything. Database opening is tried twice
// before the procedure runs.
void dlgUpdateAdmin::Sp_GetAdmin(const QString &nAdminCd)
{
    const QString key = nAdminCd.trimmed();
    if (BusyFlag || key.isEmpty())
        return;
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    if (!DbOpenProc(QStringLiteral("sGet_Admin"), {key})) {
        DbClose();
        BusyFlag = 0;
        return; // reported; the dialog is not shown
    }
    const Recordset r = DbRecordset;
    // Kept for save's overwrite check and sent as @ROW_VERSION on update.
    m_loadedVersion = LoadedRowVersion(r);
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    setBoxText(Box::Id, text("AdminID"));
    setBoxText(Box::Name, text("AdminNm"));
    setBoxText(Box::Birth, text("JuminNo"));
    setBoxText(Box::Login, text("LoginID"));
    // The stored password stays in the database: empty boxes keep it.
    setBoxText(Box::Pwd, QString());
    setBoxText(Box::PwdAgain, QString());
    setBoxText(Box::Tel, text("TelNo"));
    setBoxText(Box::Mobile, text("HPhoneNo"));
    setBoxText(Box::Dept, text("BuseoNm"));
    txtUpdate[Box::Dept]->setProperty(kUpdateAdminTag, text("Buseo"));
    setBoxText(Box::Position, text("JikwiNm"));
    txtUpdate[Box::Position]->setProperty(kUpdateAdminTag, text("Jikwi"));
    setBoxText(Box::Zip, text("Zipcode"));
    setBoxText(Box::Addr1, text("Address1"));
    setBoxText(Box::Addr2, text("Address2"));
    setBoxText(Box::Mail, text("MailAddr"));
    setBoxText(Box::Agent, text("AgentNm"));
    txtUpdate[Box::Agent]->setProperty(kUpdateAdminTag, text("AgentID"));
    setBoxText(Box::Remark, text("Remark"));
    const QString approve = text("Approve");
    // The stored level is clamped into the combo's range, for example "7" to 2 and "-1" to 0.
    CbApprove->setCurrentIndex(std::clamp(approve.toInt(), 0, 2));
    CbAdminUse->setCurrentIndex(text("UseType") == QLatin1String("1") ? 1 : 0);

    // The login name cannot change on an edit. Setting the check button's tag to the stored name
    // lets save's comparison pass without a new check.
    txtUpdate[Box::Login]->setEnabled(false);
    BtnLoginIDCheck->setProperty(kUpdateAdminTag, text("LoginID"));
    BtnLoginIDCheck->setEnabled(false);
    LblPwd->setText(kPwdAgain);
    // The level combo stays editable only when the current user's level is "0" and the record's
    // level is not "2".
    if (CurrentUserLevel != QLatin1String("0") || approve == QLatin1String("2"))
        CbApprove->setEnabled(false);
    LblRegDt[Stamp::Registered]->setText(QStringLiteral("등록일시 : ") + text("RegDt"));
    // Without an EditDt, the changed stamp stays empty.
    if (!r.IsNull(QStringLiteral("EditDt")))
        LblRegDt[Stamp::Changed]->setText(QStringLiteral("수정일시 : ") + text("EditDt"));
    setWindowTitle(kEditCaption);
    // The rights button appears only after a load, because openRights needs a real staff id.
    BtnFunc[Func::Rights]->setVisible(true);
    // The database is closed and BusyFlag cleared before exec, so the dialog's handlers can run
    // while it is shown.
    DbClose();
    BusyFlag = 0;
    exec(); // a registry instance deletes itself here
}

void dlgUpdateAdmin::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    switch (index) {
    case Func::Save: save(); break;
    case Func::Close: reject(); break;
    case Func::Rights: openRights(); break;
    default: break;
    }
}

void dlgUpdateAdmin::save()
{
    // Edits need the update right on the staff screen; a new record skips this check.
    if (!pboolAdd && !CanUpdate(kStaffScreen))
        return;
    // On an edit the password boxes may stay empty: the stored one is kept.
    const bool newPassword = typesNewPassword();
    for (int i : {Box::Name, Box::Login, Box::Pwd, Box::PwdAgain, Box::Mobile}) {
        if ((i == Box::Pwd || i == Box::PwdAgain) && !newPassword)
            continue;
        // PwdAgain reports with the password caption. Spaces are removed so padded captions read
        // as one word in the message.
        QString field = LblTitle[size_t(i == Box::PwdAgain ? Box::Pwd : i)]->text();
        field.remove(QLatin1Char(' '));
        if (!CheckRequiredText(txtUpdate[size_t(i)], field))
            return;
    }
    // On a new record, only a passed check sets the tag. Changing the login box afterwards makes
    // the two texts differ, so the check must be run again.
    if (BtnLoginIDCheck->property(kUpdateAdminTag).toString().trimmed() != boxText(Box::Login).trimmed()) {
        MsgBox(QStringLiteral("로그인 ID 중복확인을 하지 않았습니다. 확인하여 주십시오."), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("로그인 ID"));
        txtUpdate[Box::Login]->setFocus();
        return;
    }
    if (newPassword) {
        if (!CheckPassword(txtUpdate[Box::Pwd]))
            return;
        // Compared as typed, as the login compares it: spaces belong to the password.
        if (boxText(Box::Pwd) != boxText(Box::PwdAgain)) {
            MsgBox(QStringLiteral("비밀번호가 틀립니다. 비밀번호 확인을 다시 하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::OK, QStringLiteral("비밀번호"));
            txtUpdate[Box::Pwd]->setFocus();
            return;
        }
    }
    // On edits, the save ends unless ConfirmOverwrite accepts the loaded row version.
    if (!pboolAdd
        && !ConfirmOverwrite(QStringLiteral("Admin"), QStringLiteral("AdminID"), boxText(Box::Id), m_loadedVersion,
                             windowTitle()))
        return;
    if (!DbOpen())
        DbOpen();
    const bool saved = Sp_SaveAdmin();
    DbClose();
    if (!saved)
        return; // the dialog stays open with what was typed

    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    // After a successful save, pFrm is cleared and FinishSave is given the staff list's window
    // name.
    hide();
    MsgBox(QStringLiteral("정상적으로 ") + boxText(Box::Name) + QStringLiteral("를 ") + verb + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("직원 ") + verb + QStringLiteral("완료"));
    pFrm.clear();
    FinishSave(kStaffListName, {});
}

// For example, an edit with "   " in one box and nothing in the other gives false and keeps the
// stored password. Any non-blank character gives true, so both boxes are then checked.
bool dlgUpdateAdmin::typesNewPassword() const
{
    return pboolAdd || !boxText(Box::Pwd).trimmed().isEmpty() || !boxText(Box::PwdAgain).trimmed().isEmpty();
}

bool dlgUpdateAdmin::CheckPassword(QWidget *box)
{
    // The rule itself lives in PasswordFollowsRule; on failure focus returns to the box.
    if (PasswordFollowsRule(static_cast<QLineEdit *>(box)->text()))
        return true;
    MsgBox(QStringLiteral("비밀번호 : 영문+숫자 8자리 이상으로 구성 되어야 합니다."), MsgIcon::Critical, MsgButtons::OK,
           windowTitle());
    box->setFocus();
    return false;
}

bool dlgUpdateAdmin::Sp_SaveAdmin()
{
    SetMousePointer(MousePointer::Hourglass);
    BusyFlag = -1;
    // An empty picked box sends null; otherwise the code kept in its Tag is sent. So a cleared
    // picker stores no code.
    const auto code = [this](int box) {
        return boxText(box).trimmed().isEmpty() ? QVariant()
                                                : ArgText(txtUpdate[size_t(box)]->property(kUpdateAdminTag).toString());
    };
    DbCommand.Clear();
    DbCommand.CommandText = pboolAdd ? QStringLiteral("sI_Admin") : QStringLiteral("sU_Admin");
    const auto add = [](const char *name, DbType type, int size, const QVariant &value) {
        DbCommand.Append(QString::fromLatin1(name), type, ParamDir::Input, size, value);
    };
    // @AdminID goes only to sU_Admin; on an insert the new id comes back from the command.
    if (!pboolAdd)
        add("@AdminID", DbType::Char, 10, ArgText(boxText(Box::Id)));
    add("@AdminNm", DbType::VarChar, 30, ArgText(boxText(Box::Name)));
    add("@JuminNo", DbType::VarChar, 50, ArgText(boxText(Box::Birth)));
    add("@LoginID", DbType::VarChar, 20, ArgText(boxText(Box::Login)));
    // Null when no new password was typed on an edit, which leaves the stored one in place.
    // Otherwise the password is sent untrimmed, as typed.
    add("@Passwd", DbType::VarChar, 20, typesNewPassword() ? QVariant(boxText(Box::Pwd)) : QVariant());
    add("@Approve", DbType::Char, 1, CbApprove->currentIndex());
    add("@UseType", DbType::Char, 1, CbAdminUse->currentIndex());
    add("@Buseo", DbType::Char, 10, code(Box::Dept));
    add("@Jikwi", DbType::Char, 10, code(Box::Position));
    add("@TelNo", DbType::VarChar, 15, ArgText(boxText(Box::Tel)));
    add("@HPhoneNo", DbType::VarChar, 15, ArgText(boxText(Box::Mobile)));
    add("@ZipCode", DbType::Char, 7, ArgText(boxText(Box::Zip)));
    add("@Address1", DbType::VarChar, 80, ArgText(boxText(Box::Addr1)));
    add("@Address2", DbType::VarChar, 80, ArgText(boxText(Box::Addr2)));
    add("@MailAddr", DbType::VarChar, 80, ArgText(boxText(Box::Mail)));
    add("@Remark", DbType::VarChar, 250, ArgText(boxText(Box::Remark)));
    add("@AgentID", DbType::Char, 6, code(Box::Agent));
    if (!pboolAdd)
        add("@ROW_VERSION", DbType::Integer, 0, m_loadedVersion);
    const bool ok = DbCommand.Execute();
    // The command's values, the typed password among them, are not kept.
    const QVariant newId = DbCommand.Parameter(QStringLiteral("@AdminID"));
    DbCommand.Clear();
    if (!ok)
        return false;
    // Remembered for savedId: the id reported by the command on an insert, the box's id on an
    // update.
    m_savedId = pboolAdd ? newId.toString().trimmed() : boxText(Box::Id).trimmed();
    // Editing your own record updates the session level at once. For example, choosing index 1
    // makes it "1", so openRights then refuses.
    if (!pboolAdd && boxText(Box::Id).trimmed() == CurrentAdminId)
        CurrentUserLevel = QString::number(CbApprove->currentIndex());
    BusyFlag = 0;
    SetMousePointer(MousePointer::Default);
    return true;
}

void dlgUpdateAdmin::BtnLoginIDCheck_Click()
{
    const QString login = boxText(Box::Login).trimmed();
    // Only new records check, because on an edit the login box is fixed.
    if (BusyFlag || login.isEmpty() || !pboolAdd)
        return;
    BusyFlag = -1;
    if (!DbOpen())
        DbOpen();
    // A failed check is reported as a failure: it never declares the name free.
    if (!DbOpenProc(QStringLiteral("sGet_Admin_LoginID"), {login})) {
        DbClose();
        BusyFlag = 0;
        return;
    }
    // Any row returned means the name is already in use.
    const bool taken = DbRecordset.RecordCount() > 0;
    DbClose();
    BusyFlag = 0;
    if (taken) {
        MsgBox(QStringLiteral("중복 ID : 이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!"),
               MsgIcon::Critical, MsgButtons::OK, kCheckTitle);
        setCaptionColour(BtnLoginIDCheck, Qt::black);
        setBoxText(Box::Login, QString());
        txtUpdate[Box::Login]->setFocus();
        return;
    }
    MsgBox(QStringLiteral("사용가능한 로그인 ID입니다. "), MsgIcon::Critical, MsgButtons::OK, kCheckTitle);
    // The untrimmed text is stored; save trims both sides before comparing.
    BtnLoginIDCheck->setProperty(kUpdateAdminTag, boxText(Box::Login));
    setCaptionColour(BtnLoginIDCheck, QColor(0, 0, 255));
    txtUpdate[Box::Pwd]->setFocus();
}

void dlgUpdateAdmin::ShowAgentSearch()
{
    // The shown name goes into the box and the id into its Tag. Focus moves to Remark whether or
    // not a choice was made.
    const LookupChoice choice = PickFromLookup(this, QStringLiteral("dlgSerchAgent"), {}, {AgentPickCol::Name, AgentPickCol::Id});
    if (choice.chosen) {
        setBoxText(Box::Agent, choice.texts[0]);
        txtUpdate[Box::Agent]->setProperty(kUpdateAdminTag, choice.texts[1]);
    }
    txtUpdate[Box::Remark]->setFocus();
}

void dlgUpdateAdmin::ShowBasicCodeSelect(const QString &type, int index, QWidget *next)
{
    const LookupChoice choice = PickFromLookup(this, QStringLiteral("dlgBasicCode"), type, {BasicCodePickCol::Name, BasicCodePickCol::Code});
    if (choice.chosen) {
        setBoxText(index, choice.texts[0]);
        txtUpdate[size_t(index)]->setProperty(kUpdateAdminTag, choice.texts[1]);
    }
    // Focus moves on a choice or on a non-zero picker result; otherwise it stays where it was.
    if (choice.chosen || choice.result != 0)
        next->setFocus();
}

void dlgUpdateAdmin::ShowAddressSearch()
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    const QString name = QStringLiteral("dlgSerchAddress");
    // QPointer notices if the picker is deleted while it is modal, so its fields are read only
    // while it still exists.
    if (QPointer<dlgSerchAddress> picker = qobject_cast<dlgSerchAddress *>(registry.load(name))) {
        const int result = picker->DoModal();
        // Fields are copied only when the picker returns 0 and has rows. The picker is unloaded
        // afterwards in every case.
        if (result == 0 && picker && picker->spAddress->MaxRows() > 0) {
            setBoxText(Box::Zip, picker->LBL_ZIPCODE->text());
            setBoxText(Box::Addr1, picker->txtAddress->text());
            setBoxText(Box::Addr2, picker->txtLastAddress->text());
            txtUpdate[Box::Mail]->setFocus();
        } else if (result != 0) {
            txtUpdate[Box::Mail]->setFocus();
        }
    }
    unsetCursor();
    registry.unload(name);
}

void dlgUpdateAdmin::clearPicked(int index)
{
    setBoxText(index, QString());
    // The Tag is emptied as well, so the next save sends a null code for this field.
    txtUpdate[size_t(index)]->setProperty(kUpdateAdminTag, QString());
    txtUpdate[size_t(index)]->setFocus();
}

void dlgUpdateAdmin::openRights()
{
    // Both the update right on the rights screen and level "0" are required. The trimmed id and
    // name are passed to the matrix.
    if (!CanUpdate(kStaffRightsScreen))
        return;
    if (CurrentUserLevel != QLatin1String("0")) {
        MsgBox(kAdminOnlyRightsText, MsgIcon::Critical, MsgButtons::OK, QStringLiteral("권한설정"));
        return;
    }
    OpenRightsMatrix(boxText(Box::Id).trimmed(), boxText(Box::Name).trimmed());
}
