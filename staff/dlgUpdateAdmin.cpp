#include "dlgUpdateAdmin.h"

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
const char *const kTag = "Tag";
const QString kNewCaption = QStringLiteral("직원 등록");
const QString kEditCaption = QStringLiteral("직원 수정");
const QString kNewId = QStringLiteral("자동생성");
const QString kPwdAgain = QStringLiteral("(비밀번호 재확인)");
const QString kCheckTitle = QStringLiteral("로그인 ID 중복확인");

enum Box {
    Id = 0, Name, Birth, Login, Pwd, PwdAgain, Tel, Mobile, Dept, Position, Zip, Addr1, Addr2, Mail, Agent, Remark,
    BoxCount
};

const char *const kTitles[BoxCount] = {"직원번호", "직원성명", "생년월일", "로그인ID", "비밀번호", "",
                                       "전화번호", "휴대번호", "부서",     "직위",     "우편번호", "주    소",
                                       "상세주소", "이 메 일", "소속채널", "비고사항"};
constexpr int kByteLimits[BoxCount] = {10, 30, 14, 20, 20, 20, 15, 15, 20, 20, 7, 80, 80, 80, 0, 250};
constexpr bool kRequired[BoxCount] = {false, true, false, true, true, true, false, true,
                                      false, false, false, false, false, false, false, false};

QLabel *requiredMark(QWidget *parent)
{
    auto *mark = new QLabel(QStringLiteral("※"), parent);
    mark->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    return mark;
}

void setCaptionColour(QPushButton *button, const QColor &colour)
{
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(colour.name()));
}
} // namespace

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

    for (int i = 0; i < BoxCount; ++i) {
        if (i == Remark) {
            auto *remark = new QPlainTextEdit(this);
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
        LblTitle[size_t(i)] = i == PwdAgain ? nullptr : MakeTitleLabel(QString::fromUtf8(kTitles[i]), this);
    }
    LblPwd = new QLabel(kPwdAgain, this);
    LblTitle[PwdAgain] = LblPwd;
    for (int i : {Id, Dept, Position, Agent}) {
        auto *box = static_cast<QLineEdit *>(txtUpdate[size_t(i)]);
        box->setReadOnly(true);
        box->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(247, 247, 247); }"));
    }
    static_cast<QLineEdit *>(txtUpdate[Id])->setText(kNewId);
    static_cast<QLineEdit *>(txtUpdate[Id])->setAlignment(Qt::AlignCenter);
    for (int i : {Pwd, PwdAgain}) {
        auto *box = static_cast<QLineEdit *>(txtUpdate[size_t(i)]);
        box->setEchoMode(QLineEdit::Password);
        box->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    }
    for (int i : {Login, Mail})
        txtUpdate[size_t(i)]->setInputMethodHints(Qt::ImhLatinOnly);

    BtnLoginIDCheck = MakeLookupButton(QStringLiteral("중복확인"), this);
    BtnSMS = MakeLookupButton(QStringLiteral("문자메시지"), this);
    // One SMS to this staff member, when a mobile number is there; the right first.
    connect(BtnSMS, &QPushButton::clicked, this, [this] {
        if (!BusyFlag && CanUseEtcService(kStaffScreen) && !boxText(Mobile).trimmed().isEmpty())
            SendSmsToOne(boxText(Id), boxText(Name), boxText(Mobile));
    });
    BtnSerchJuSo = MakeLookupButton(QStringLiteral("주소찾기"), this);
    for (size_t i = 0; i < BtnSelect.size(); ++i) {
        BtnSelect[i] = MakeSearchButton(this);
        BtnCancel[i] = MakeLookupButton(QStringLiteral("X"), this);
        BtnCancel[i]->setToolTip(QStringLiteral("지우기"));
        BtnCancel[i]->setFixedWidth(26);
    }
    CbAdminUse = new QComboBox(this);
    CbAdminUse->addItems({QStringLiteral("근무중"), QStringLiteral("퇴사")});
    CbApprove = new QComboBox(this);
    CbApprove->addItems({QStringLiteral("관리자 권한"), QStringLiteral("사용자 권한"), QStringLiteral("담당자 권한")});

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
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
    line(Id, {});
    line(Name, {});
    line(Birth, {});
    line(Login, {BtnLoginIDCheck});
    {
        title(LblTitle[Pwd], true);
        auto *cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(PLtxtBack[Pwd], 1);
        cell->addWidget(LblPwd);
        cell->addWidget(PLtxtBack[PwdAgain], 1);
        grid->addLayout(cell, row++, 1);
    }
    line(Tel, {});
    line(Mobile, {BtnSMS});
    line(Dept, {BtnSelect[1], BtnCancel[1]});
    line(Position, {BtnSelect[2], BtnCancel[2]});
    line(Zip, {BtnSerchJuSo});
    line(Addr1, {});
    line(Addr2, {});
    line(Mail, {});
    title(MakeTitleLabel(QStringLiteral("근무여부"), this), false);
    grid->addWidget(CbAdminUse, row++, 1, Qt::AlignLeft);
    {
        title(MakeTitleLabel(QStringLiteral("사용권한"), this), false);
        auto *cell = new QHBoxLayout;
        cell->addWidget(CbApprove);
        cell->addWidget(new QLabel(QStringLiteral("(관리자 : 전체권한, 사용자 : 권한설정 필요)"), this), 1);
        grid->addLayout(cell, row++, 1);
    }
    line(Agent, {BtnSelect[0], BtnCancel[0]});
    title(LblTitle[Remark], false);
    grid->addWidget(PLtxtBack[Remark], row, 1);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid, 1);

    auto *bar = new QHBoxLayout;
    BtnFunc[0] = MakeLookupButton(QStringLiteral("저장(F2)"), this);
    BtnFunc[1] = MakeLookupButton(QStringLiteral("닫기(E)"), this);
    BtnFunc[2] = MakeLookupButton(QStringLiteral("권한설정"), this);
    BtnFunc[2]->setVisible(false); // shown once a record is loaded
    bar->addWidget(BtnFunc[2]);
    bar->addStretch();
    bar->addWidget(BtnFunc[0]);
    bar->addWidget(BtnFunc[1]);
    root->addLayout(bar);
}

void dlgUpdateAdmin::connectControls()
{
    for (int i : {0, 1, 2})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    connect(BtnLoginIDCheck, &QPushButton::clicked, this, &dlgUpdateAdmin::BtnLoginIDCheck_Click);
    connect(BtnSelect[0], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAgentSearch();
    });
    connect(BtnSelect[1], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowBasicCodeSelect(QStringLiteral("16"), Dept, txtUpdate[Position]);
    });
    connect(BtnSelect[2], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowBasicCodeSelect(QStringLiteral("17"), Position, txtUpdate[Zip]);
    });
    connect(BtnSerchJuSo, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch();
    });
    const int cleared[] = {Agent, Dept, Position};
    for (size_t i = 0; i < BtnCancel.size(); ++i)
        connect(BtnCancel[i], &QPushButton::clicked, this, [this, box = cleared[i]] {
            if (!BusyFlag)
                clearPicked(box);
        });

    for (int i = 0; i < BoxCount; ++i) {
        QWidget *box = txtUpdate[size_t(i)];
        OnKeyPress(box, [this, i](int &keyAscii) {
            if (keyAscii == KeyAscii::Enter) {
                onEnter(i, keyAscii);
                keyAscii = 0;
            } else if (i == Birth || i == Tel || i == Mobile || i == Zip) {
                FilterNumericKey(keyAscii);
            }
        });
        if (kByteLimits[i] > 0)
            InstallByteLimit(box, kByteLimits[i]);
        if (i != Id && i != Dept && i != Position && i != Agent)
            InstallFocusColour(box, PLtxtBack[size_t(i)]);
    }
    for (int i : {Tel, Mobile}) {
        auto *box = static_cast<QLineEdit *>(txtUpdate[size_t(i)]);
        connect(box, &QLineEdit::textChanged, this, [box] {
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
            MoveFocusOnEnter(keyAscii, txtUpdate[Agent]);
    });

    InstallFormKeys();
}

void dlgUpdateAdmin::onEnter(int index, int &keyAscii)
{
    if (BusyFlag)
        return;
    const auto focusBox = [this](int box) {
        txtUpdate[size_t(box)]->setFocus();
        SelectAllText(txtUpdate[size_t(box)]);
    };
    switch (index) {
    case Birth: focusBox(txtUpdate[Login]->isEnabled() ? Login : Pwd); break;
    case Login: BtnLoginIDCheck_Click(); break;
    case Dept: BtnSelect[1]->click(); break;
    case Position: BtnSelect[2]->click(); break;
    case Agent: BtnSelect[0]->click(); break;
    case Zip: ShowAddressSearch(); break;
    case Mail: CbAdminUse->setFocus(); break;
    case Remark: AppendNewLineOnEnter(keyAscii, txtUpdate[Remark]); break;
    default: focusBox(index + 1); break;
    }
}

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
    m_loadedVersion = LoadedRowVersion(r);
    const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
    setBoxText(Id, text("AdminID"));
    setBoxText(Name, text("AdminNm"));
    setBoxText(Birth, text("JuminNo"));
    setBoxText(Login, text("LoginID"));
    // The stored password stays in the database: empty boxes keep it.
    setBoxText(Pwd, QString());
    setBoxText(PwdAgain, QString());
    setBoxText(Tel, text("TelNo"));
    setBoxText(Mobile, text("HPhoneNo"));
    setBoxText(Dept, text("BuseoNm"));
    txtUpdate[Dept]->setProperty(kTag, text("Buseo"));
    setBoxText(Position, text("JikwiNm"));
    txtUpdate[Position]->setProperty(kTag, text("Jikwi"));
    setBoxText(Zip, text("Zipcode"));
    setBoxText(Addr1, text("Address1"));
    setBoxText(Addr2, text("Address2"));
    setBoxText(Mail, text("MailAddr"));
    setBoxText(Agent, text("AgentNm"));
    txtUpdate[Agent]->setProperty(kTag, text("AgentID"));
    setBoxText(Remark, text("Remark"));
    const QString approve = text("Approve");
    CbApprove->setCurrentIndex(std::clamp(approve.toInt(), 0, 2));
    CbAdminUse->setCurrentIndex(text("UseType") == QLatin1String("1") ? 1 : 0);

    txtUpdate[Login]->setEnabled(false);
    BtnLoginIDCheck->setProperty(kTag, text("LoginID"));
    BtnLoginIDCheck->setEnabled(false);
    LblPwd->setText(kPwdAgain);
    if (CurrentUserLevel != QLatin1String("0") || approve == QLatin1String("2"))
        CbApprove->setEnabled(false);
    LblRegDt[0]->setText(QStringLiteral("등록일시 : ") + text("RegDt"));
    if (!r.IsNull(QStringLiteral("EditDt")))
        LblRegDt[1]->setText(QStringLiteral("수정일시 : ") + text("EditDt"));
    setWindowTitle(kEditCaption);
    BtnFunc[2]->setVisible(true);
    DbClose();
    BusyFlag = 0;
    exec(); // a registry instance deletes itself here
}

void dlgUpdateAdmin::BtnFunc_Click(int index)
{
    if (BusyFlag)
        return;
    switch (index) {
    case 0: save(); break;
    case 1: reject(); break;
    case 2: openRights(); break;
    default: break;
    }
}

void dlgUpdateAdmin::save()
{
    if (!pboolAdd && !CanUpdate(kStaffScreen))
        return;
    // On an edit the password boxes may stay empty: the stored one is kept.
    const bool newPassword = typesNewPassword();
    for (int i : {Name, Login, Pwd, PwdAgain, Mobile}) {
        if ((i == Pwd || i == PwdAgain) && !newPassword)
            continue;
        QString field = LblTitle[size_t(i == PwdAgain ? Pwd : i)]->text();
        field.remove(QLatin1Char(' '));
        if (!CheckRequiredText(txtUpdate[size_t(i)], field))
            return;
    }
    if (BtnLoginIDCheck->property(kTag).toString().trimmed() != boxText(Login).trimmed()) {
        MsgBox(QStringLiteral("로그인 ID 중복확인을 하지 않았습니다. 확인하여 주십시오."), MsgIcon::Critical,
               MsgButtons::OK, QStringLiteral("로그인 ID"));
        txtUpdate[Login]->setFocus();
        return;
    }
    if (newPassword) {
        if (!CheckPassword(txtUpdate[Pwd]))
            return;
        // Compared as typed, as the login compares it: spaces belong to the password.
        if (boxText(Pwd) != boxText(PwdAgain)) {
            MsgBox(QStringLiteral("비밀번호가 틀립니다. 비밀번호 확인을 다시 하여 주십시오."), MsgIcon::Critical,
                   MsgButtons::OK, QStringLiteral("비밀번호"));
            txtUpdate[Pwd]->setFocus();
            return;
        }
    }
    if (!pboolAdd
        && !ConfirmOverwrite(QStringLiteral("Admin"), QStringLiteral("AdminID"), boxText(Id), m_loadedVersion,
                             windowTitle()))
        return;
    if (!DbOpen())
        DbOpen();
    const bool saved = Sp_SaveAdmin();
    DbClose();
    if (!saved)
        return; // the dialog stays open with what was typed

    const QString verb = pboolAdd ? QStringLiteral("등록") : QStringLiteral("수정");
    hide();
    MsgBox(QStringLiteral("정상적으로 ") + boxText(Name) + QStringLiteral("를 ") + verb + QStringLiteral(" 하였습니다."),
           MsgIcon::Information, MsgButtons::OK, QStringLiteral("직원 ") + verb + QStringLiteral("완료"));
    pFrm.clear();
    FinishSave(kStaffListName, {});
}

bool dlgUpdateAdmin::typesNewPassword() const
{
    return pboolAdd || !boxText(Pwd).trimmed().isEmpty() || !boxText(PwdAgain).trimmed().isEmpty();
}

bool dlgUpdateAdmin::CheckPassword(QWidget *box)
{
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
    const auto code = [this](int box) {
        return boxText(box).trimmed().isEmpty() ? QVariant()
                                                : ArgText(txtUpdate[size_t(box)]->property(kTag).toString());
    };
    DbCommand.Clear();
    DbCommand.CommandText = pboolAdd ? QStringLiteral("sI_Admin") : QStringLiteral("sU_Admin");
    const auto add = [](const char *name, DbType type, int size, const QVariant &value) {
        DbCommand.Append(QString::fromLatin1(name), type, ParamDir::Input, size, value);
    };
    if (!pboolAdd)
        add("@AdminID", DbType::Char, 10, ArgText(boxText(Id)));
    add("@AdminNm", DbType::VarChar, 30, ArgText(boxText(Name)));
    add("@JuminNo", DbType::VarChar, 50, ArgText(boxText(Birth)));
    add("@LoginID", DbType::VarChar, 20, ArgText(boxText(Login)));
    add("@Passwd", DbType::VarChar, 20, typesNewPassword() ? QVariant(boxText(Pwd)) : QVariant());
    add("@Approve", DbType::Char, 1, CbApprove->currentIndex());
    add("@UseType", DbType::Char, 1, CbAdminUse->currentIndex());
    add("@Buseo", DbType::Char, 10, code(Dept));
    add("@Jikwi", DbType::Char, 10, code(Position));
    add("@TelNo", DbType::VarChar, 15, ArgText(boxText(Tel)));
    add("@HPhoneNo", DbType::VarChar, 15, ArgText(boxText(Mobile)));
    add("@ZipCode", DbType::Char, 7, ArgText(boxText(Zip)));
    add("@Address1", DbType::VarChar, 80, ArgText(boxText(Addr1)));
    add("@Address2", DbType::VarChar, 80, ArgText(boxText(Addr2)));
    add("@MailAddr", DbType::VarChar, 80, ArgText(boxText(Mail)));
    add("@Remark", DbType::VarChar, 250, ArgText(boxText(Remark)));
    add("@AgentID", DbType::Char, 6, code(Agent));
    if (!pboolAdd)
        add("@ROW_VERSION", DbType::Integer, 0, m_loadedVersion);
    const bool ok = DbCommand.Execute();
    // The command's values, the typed password among them, are not kept.
    const QVariant newId = DbCommand.Parameter(QStringLiteral("@AdminID"));
    DbCommand.Clear();
    if (!ok)
        return false;
    m_savedId = pboolAdd ? newId.toString().trimmed() : boxText(Id).trimmed();
    if (!pboolAdd && boxText(Id).trimmed() == CurrentAdminId)
        CurrentUserLevel = QString::number(CbApprove->currentIndex());
    BusyFlag = 0;
    SetMousePointer(MousePointer::Default);
    return true;
}

void dlgUpdateAdmin::BtnLoginIDCheck_Click()
{
    const QString login = boxText(Login).trimmed();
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
    const bool taken = DbRecordset.RecordCount() > 0;
    DbClose();
    BusyFlag = 0;
    if (taken) {
        MsgBox(QStringLiteral("중복 ID : 이미 등록된 로그인 ID입니다. 다른 로그인 ID로 변경하시길 바랍니다.!"),
               MsgIcon::Critical, MsgButtons::OK, kCheckTitle);
        setCaptionColour(BtnLoginIDCheck, Qt::black);
        setBoxText(Login, QString());
        txtUpdate[Login]->setFocus();
        return;
    }
    MsgBox(QStringLiteral("사용가능한 로그인 ID입니다. "), MsgIcon::Critical, MsgButtons::OK, kCheckTitle);
    BtnLoginIDCheck->setProperty(kTag, boxText(Login));
    setCaptionColour(BtnLoginIDCheck, QColor(0, 0, 255));
    txtUpdate[Pwd]->setFocus();
}

void dlgUpdateAdmin::ShowAgentSearch()
{
    const LookupChoice choice = PickFromLookup(this, QStringLiteral("dlgSerchAgent"), {}, {2, 1});
    if (choice.chosen) {
        setBoxText(Agent, choice.texts[0]);
        txtUpdate[Agent]->setProperty(kTag, choice.texts[1]);
    }
    txtUpdate[Remark]->setFocus();
}

void dlgUpdateAdmin::ShowBasicCodeSelect(const QString &type, int index, QWidget *next)
{
    const LookupChoice choice = PickFromLookup(this, QStringLiteral("dlgBasicCode"), type, {3, 2});
    if (choice.chosen) {
        setBoxText(index, choice.texts[0]);
        txtUpdate[size_t(index)]->setProperty(kTag, choice.texts[1]);
    }
    if (choice.chosen || choice.result != 0)
        next->setFocus();
}

void dlgUpdateAdmin::ShowAddressSearch()
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    const QString name = QStringLiteral("dlgSerchAddress");
    if (QPointer<dlgSerchAddress> picker = qobject_cast<dlgSerchAddress *>(registry.load(name))) {
        const int result = picker->DoModal();
        if (result == 0 && picker && picker->spAddress->MaxRows() > 0) {
            setBoxText(Zip, picker->LBL_ZIPCODE->text());
            setBoxText(Addr1, picker->txtAddress->text());
            setBoxText(Addr2, picker->txtLastAddress->text());
            txtUpdate[Mail]->setFocus();
        } else if (result != 0) {
            txtUpdate[Mail]->setFocus();
        }
    }
    unsetCursor();
    registry.unload(name);
}

void dlgUpdateAdmin::clearPicked(int index)
{
    setBoxText(index, QString());
    txtUpdate[size_t(index)]->setProperty(kTag, QString());
    txtUpdate[size_t(index)]->setFocus();
}

void dlgUpdateAdmin::openRights()
{
    if (!CanUpdate(kStaffRightsScreen))
        return;
    if (CurrentUserLevel != QLatin1String("0")) {
        MsgBox(kAdminOnlyRightsText, MsgIcon::Critical, MsgButtons::OK, QStringLiteral("권한설정"));
        return;
    }
    OpenRightsMatrix(boxText(Id).trimmed(), boxText(Name).trimmed());
}
