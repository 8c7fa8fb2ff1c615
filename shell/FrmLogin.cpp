/*
 * Runs the login window of the program: it draws its own pictures, lays out the ID and password
 * fields, and on its first activation checks the INI file and the business database before leaving
 * the login enabled. A click or an Enter in the password field goes through BtnLogin_Click, which
 * guards and hands off to logIn. logIn accepts the master login or an Admin row whose stored
 * password verifies, saves the ID choice, loads setup and rights, shows the schedule reminder and
 * replaces itself with the main window. LoggedInFlag links logIn and closeEvent, which records a
 * login-history entry only when the window closes without a login.
 */
#include "FrmLogin.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "AppVersion.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Directory.h"
#include "Ini.h"
#include "Input.h"
#include "LoginHistory.h"
#include "MDIForm1.h"
#include "MasterLogin.h"
#include "MsgBox.h"
#include "Password.h"
#include "Rights.h"
#include "Setup.h"
#include "SettingsChecks.h"
#include "Paths.h"
#include "WebPage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Set to -1 just before the main window opens after a login, and back to 0 by refuse; closeEvent
// reads it to tell a close without a login from the close that follows one.
int LoggedInFlag = 0;

namespace {
const QString kFocusColour = QStringLiteral("#FFE0C0"); // RGB 255, 224, 192

// Every INI read and write in this window uses this one file under the program path; when it is
// absent the start-up stops at NoIniFile.
QString iniPath()
{
    return ProgramPath(QStringLiteral("ZerAvav.ini"));
}

// The login picture: a drop of water over a car's roof line.
QPixmap loginPicture(int size)
{
    // The pixmap is square and transparent, and every coordinate below is a fraction of size, so
    // the picture scales with the 72 passed by buildLayout.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath drop;
    const qreal s = size;
    drop.moveTo(s * 0.5, s * 0.08);
    drop.cubicTo(s * 0.78, s * 0.42, s * 0.82, s * 0.55, s * 0.82, s * 0.62);
    drop.arcTo(QRectF(s * 0.18, s * 0.30, s * 0.64, s * 0.64), 0, -180);
    drop.cubicTo(s * 0.18, s * 0.55, s * 0.22, s * 0.42, s * 0.5, s * 0.08);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(120, 190, 255));
    g.setColorAt(1, QColor(20, 90, 190));
    p.fillPath(drop, g);
    p.setPen(QPen(Qt::white, s * 0.04, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(s * 0.32, s * 0.50, s * 0.36, s * 0.30), 200 * 16, 80 * 16);
    return pm;
}

QPixmap loginButtonIcon(int size)
{
    // Draws an arrow pointing right: a shaft across the middle and two strokes meeting at its tip,
    // all scaled from size.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 100, 200), size * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(size * 0.2, size * 0.5), QPointF(size * 0.78, size * 0.5));
    p.drawLine(QPointF(size * 0.55, size * 0.26), QPointF(size * 0.8, size * 0.5));
    p.drawLine(QPointF(size * 0.55, size * 0.74), QPointF(size * 0.8, size * 0.5));
    return pm;
}

// Builds a panel's style sheet from its object name; for example name PlLoginID with kFocusColour
// gives the border rule followed by background: #FFE0C0, and an empty background adds no
// background rule.
QString panelStyle(const QString &name, const QString &background)
{
    QString css = QStringLiteral("#%1 { border: 1px solid #A0B4D0; border-radius: 2px;").arg(name);
    if (!background.isEmpty())
        css += QStringLiteral(" background: %1;").arg(background);
    return css + QStringLiteral(" }");
}

// Wraps a frameless line edit in a bordered panel named name, so eventFilter can recolour the
// panel on focus by restyling it through panelStyle.
QFrame *framePanel(QLineEdit *edit, const QString &name)
{
    auto *panel = new QFrame;
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(panelStyle(name, {}));
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(edit);
    edit->setFrame(false);
    return panel;
}
} // namespace

// The widgets are built before Form_Load and the preparing hook is installed last, so
// showPreparing never runs before lblPreparing exists.
FrmLogin::FrmLogin(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    buildLayout();
    Form_Load();
    SetDbPreparingHook([this](bool preparing) { showPreparing(preparing); });
}

FrmLogin::~FrmLogin()
{
    // Clears the hook so the database layer no longer calls back into a destroyed window.
    SetDbPreparingHook({});
}

void FrmLogin::showPreparing(bool preparing)
{
    // Shows the notice while the database layer is preparing and hides it when it reports done;
    // only the start of the work sets the hourglass.
    lblPreparing->setVisible(preparing);
    if (!preparing)
        return;
    SetMousePointer(MousePointer::Hourglass);
    // Painted now: the work that follows holds the event loop for seconds.
    if (isVisible()) {
        // The label was hidden until now, so the layout is activated first to give it a place
        // before the immediate repaint.
        layout()->activate();
        lblPreparing->repaint();
    }
}

void FrmLogin::buildLayout()
{
    setObjectName(QStringLiteral("FrmLogin"));
    // This fixed 420 by 300 size is the frame that centreOnScreen centres.
    setFixedSize(420, 300);

    PicLogin = new QLabel;
    PicLogin->setPixmap(loginPicture(72));
    Image1 = new QLabel(QStringLiteral("DODAreru"));
    Image1->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold; color: #1E5AB4;"));

    Label4 = new QLabel(QStringLiteral("로그인ID : "));
    Label2 = new QLabel(QStringLiteral("비밀번호 : "));
    const QFont gulim(QStringList{QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic")});
    txtLoginID = new QLineEdit;
    txtLoginID->setObjectName(QStringLiteral("txtLoginID"));
    // Both fields take at most 20 characters here, and the textChanged handler below also applies
    // LimitInputBytes with 20.
    txtLoginID->setMaxLength(20);
    txtLoginID->setFont(gulim);
    txtLoginPasswd = new QLineEdit;
    txtLoginPasswd->setObjectName(QStringLiteral("txtLoginPasswd"));
    txtLoginPasswd->setMaxLength(20);
    txtLoginPasswd->setEchoMode(QLineEdit::Password);
    txtLoginPasswd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    txtLoginPasswd->setFont(gulim);
    PlLoginID = framePanel(txtLoginID, QStringLiteral("PlLoginID"));
    PlLoginPasswd = framePanel(txtLoginPasswd, QStringLiteral("PlLoginPasswd"));
    // eventFilter handles Enter and the focus colours of both fields.
    txtLoginID->installEventFilter(this);
    txtLoginPasswd->installEventFilter(this);
    for (QLineEdit *edit : {txtLoginID, txtLoginPasswd}) {
        connect(edit, &QLineEdit::textChanged, this, [edit] {
            // LimitInputBytes is skipped while BusyFlag is -1.
            if (BusyFlag != -1)
                LimitInputBytes(edit, 20);
        });
    }

    ChkLoginID = new QCheckBox(QStringLiteral("ID저장"));
    BtnLogin = new QPushButton;
    BtnLogin->setObjectName(QStringLiteral("BtnLogin"));
    BtnLogin->setIcon(QIcon(loginButtonIcon(40)));
    BtnLogin->setIconSize(QSize(40, 40));
    BtnLogin->setFixedSize(64, 64);
    BtnLogin->setAccessibleName(QStringLiteral("로그인"));
    BtnLogin->setToolTip(QStringLiteral("로그인"));
    // Clicks reach the same guarded entry as Enter in the password field.
    connect(BtnLogin, &QPushButton::clicked, this, &FrmLogin::BtnLogin_Click);

    lblVersion = new QLabel;
    lblVersion->setStyleSheet(QStringLiteral("color: #555;"));
    lblStartup = new QLabel;
    lblStartup->setWordWrap(true);
    lblStartup->setStyleSheet(QStringLiteral("color: #B00020;"));
    lblStartup->hide();
    lblPreparing = new QLabel(QStringLiteral("데이터베이스를 준비하고 있습니다..."));
    lblPreparing->setStyleSheet(QStringLiteral("color: #1E5AB4;"));
    lblPreparing->hide();

    PLBanner = new QFrame;
    PLBanner->setObjectName(QStringLiteral("PLBanner"));
    PLBanner->setFixedHeight(36);
    PLBanner->setCursor(Qt::PointingHandCursor);
    PLBanner->setStyleSheet(QStringLiteral(
        "#PLBanner { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1E5AB4, stop:1 #4FA3F7); }"
        "QLabel { color: white; }"));
    auto *bannerText = new QLabel(QStringLiteral("세차 계약 관리 프로그램  ·  홈페이지 바로가기"), PLBanner);
    auto *bl = new QHBoxLayout(PLBanner);
    bl->setContentsMargins(12, 0, 12, 0);
    bl->addWidget(bannerText);
    // The banner is a plain frame; a mouse release on it is caught in eventFilter and opens the
    // home page.
    PLBanner->installEventFilter(this);

    auto *header = new QHBoxLayout;
    header->addWidget(PicLogin);
    header->addWidget(Image1, 1);

    auto *fields = new QGridLayout;
    fields->addWidget(Label4, 0, 0);
    fields->addWidget(PlLoginID, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(PlLoginPasswd, 1, 1);
    fields->addWidget(ChkLoginID, 2, 1);
    // The login button spans the ID and password rows in the third column.
    fields->addWidget(BtnLogin, 0, 2, 2, 1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(18, 12, 18, 4);
    body->addLayout(header);
    body->addLayout(fields);
    body->addWidget(lblStartup);
    body->addWidget(lblPreparing);
    body->addStretch(1);
    body->addWidget(lblVersion, 0, Qt::AlignRight);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(body, 1);
    outer->addWidget(PLBanner);
}

void FrmLogin::Form_Load()
{
    // Zero makes the next activation run the start-up in Form_Activate.
    m_activations = 0;
    setWindowTitle(QStringLiteral("DODAreru"));
}

void FrmLogin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centres on every show, using the frame geometry known by then.
    centreOnScreen();
    if (!m_shownOnce) {
        m_shownOnce = true;
        // Platforms without window activation still run the start-up.
        QTimer::singleShot(0, this, [this] {
            if (m_activations == 0)
                Form_Activate();
        });
    }
}

void FrmLogin::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only a change that leaves this window active counts as an activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

bool FrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PLBanner && event->type() == QEvent::MouseButtonRelease) {
        RunWebPage(HomePageAddress());
        // Returning true stops the release from being handled further.
        return true;
    }
    if ((watched == txtLoginID || watched == txtLoginPasswd) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in the ID moves to the password with its text selected; Enter in the password
            // starts the login.
            if (watched == txtLoginID) {
                txtLoginPasswd->setFocus();
                SelectAllText(txtLoginPasswd);
            } else {
                BtnLogin_Click();
            }
            return true;
        }
    }
    if (watched == txtLoginID || watched == txtLoginPasswd) {
        QFrame *panel = watched == txtLoginID ? PlLoginID : PlLoginPasswd;
        auto *edit = static_cast<QLineEdit *>(watched);
        if (event->type() == QEvent::FocusIn) {
            const QString css = QStringLiteral("background: %1;").arg(kFocusColour);
            // Appended to the field's own sheet so the password field keeps its character setting
            // while it has focus.
            edit->setStyleSheet(edit->styleSheet() + css);
            panel->setStyleSheet(panelStyle(panel->objectName(), kFocusColour));
        } else if (event->type() == QEvent::FocusOut) {
            // Replaces the sheet outright, dropping the focus background; the password field gets
            // back the sheet buildLayout gave it.
            edit->setStyleSheet(edit == txtLoginPasswd ? QStringLiteral("lineedit-password-character: 42;")
                                                       : QString());
            panel->setStyleSheet(panelStyle(panel->objectName(), {}));
        }
    }
    // Events not consumed above, the focus changes included, continue to the base class.
    return QWidget::eventFilter(watched, event);
}

void FrmLogin::Form_Activate()
{
    if (m_activations == 0) {
        // Counted first: a box shown below activates the window again.
        ++m_activations;
        // The version label is filled in only on this first activation.
        lblVersion->setText(QStringLiteral("Version : ") + VersionText());
        RunStartup();
        // The version notice follows the start-up whatever its outcome.
        if (IsNewerVersion(LatestAppVersion))
            MsgBox(QStringLiteral("버전확인 : 최신 버전이 아닙니다. 프로그램을 종료 하신후 수동 업데이트를 실시 하여 주십시오.!"),
                   MsgIcon::Information, MsgButtons::OK, kAppTitle);
        return;
    }
    // Later activations are only counted.
    ++m_activations;
}

void FrmLogin::RunStartup()
{
    const QString ini = iniPath();
    // Each failed check stores its state and disables the login through showStartupProblem, and
    // the later steps are not reached.
    if (!QFileInfo(ini).isFile()) {
        showStartupProblem(StartupState::NoIniFile);
        return;
    }
    // The number is read before ShowIniRefusals runs; a value of only spaces counts as missing.
    const bool noRegNo = ReadIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), ini).trimmed().isEmpty();
    ShowIniRefusals();
    if (noRegNo) {
        showStartupProblem(StartupState::NoRegNo);
        return;
    }
    // The failure has shown its box; "not found" would blame the number.
    if (!OpenDirectoryDb() && !OpenDirectoryDb()) {
        showStartupProblem(StartupState::NoDirectory);
        return;
    }
    const bool found = LoadCustomerDbSettings();
    // The directory connection is closed whether the customer settings were found or not.
    DbClose();
    if (!found) {
        showStartupProblem(StartupState::NotFound);
        return;
    }
    // Ready is set only on this path, and only then is the saved login loaded.
    m_state = StartupState::Ready;
    LoadSavedLogin();
}

void FrmLogin::LoadSavedLogin()
{
    const QString ini = iniPath();
    if (QFileInfo(ini).isFile()) {
        // A non-empty saved ID fills the field and ticks the box, which logIn later reads to
        // decide whether to save the ID again.
        const QString id = ReadIniValue(QStringLiteral("LOGIN"), QStringLiteral("LOGINID"), ini).trimmed();
        if (!id.isEmpty()) {
            txtLoginID->setText(id);
            ChkLoginID->setChecked(true);
            txtLoginPasswd->setFocus();
        }
    }
    const QString temp = ProgramPath(QStringLiteral("Temp"));
    // Creates the Temp folder under the program path when it is not already a directory.
    if (!QFileInfo(temp).isDir())
        QDir().mkpath(temp);
    // Focus goes to the password when the ID field holds anything but spaces, else to the ID.
    if (!txtLoginID->text().trimmed().isEmpty())
        txtLoginPasswd->setFocus();
    else
        txtLoginID->setFocus();
}

void FrmLogin::showStartupProblem(StartupState state)
{
    // Any state passed here disables the login; a state without a message, such as Ready, hides
    // the label but still disables the button.
    m_state = state;
    QString text;
    switch (state) {
    case StartupState::NoIniFile:
        text = QStringLiteral("업무 데이터베이스가 설정되지 않았습니다. 프로그램 폴더에 ZerAvav.ini 파일이 없습니다.");
        break;
    case StartupState::NoRegNo:
        text = QStringLiteral("업무 데이터베이스가 설정되지 않았습니다. ZerAvav.ini에 사업자등록번호(OWNREGNO)가 없습니다.");
        break;
    case StartupState::NotFound:
        text = QStringLiteral("사업자등록번호로 업무 데이터베이스를 찾을 수 없습니다. 관리자에게 문의하여 주십시오.");
        break;
    case StartupState::NoDirectory:
        text = QStringLiteral("업무 데이터베이스 목록에 연결할 수 없습니다. 서버와 데이터 파일을 확인한 뒤 프로그램을 다시 "
                              "시작하여 주십시오.");
        break;
    default:
        break;
    }
    lblStartup->setText(text);
    lblStartup->setVisible(!text.isEmpty());
    BtnLogin->setEnabled(false);
}

void FrmLogin::centreOnScreen()
{
    if (QScreen *s = screen()) {
        const QRect r = s->availableGeometry();
        // For an available area of 1920 by 1040 at the origin and a frame of 430 by 330, the
        // window moves to 745, 355.
        move(r.left() + (r.width() - frameGeometry().width()) / 2, r.top() + (r.height() - frameGeometry().height()) / 2);
    }
}

void FrmLogin::refuse(const QString &text, bool critical)
{
    // Shows the message first, then resets the flag, empties both fields and closes the connection
    // logIn left open with its query.
    MsgBox(text, critical ? MsgIcon::Critical : MsgIcon::Exclamation, MsgButtons::OK, kAppTitle);
    LoggedInFlag = 0;
    txtLoginID->clear();
    txtLoginPasswd->clear();
    txtLoginID->setFocus();
    DbClose();
}

void FrmLogin::BtnLogin_Click()
{
    // Enter reaches here too: a disabled button (start-up failed, or a login
    // already done) and a click queued while a login runs do nothing.
    const ActionGuard guard(this);
    // The guard object is tested first; BusyFlag at -1 or a disabled button also ends the click.
    if (!guard || BusyFlag == -1 || !BtnLogin->isEnabled())
        return;
    // The login itself runs inside RunAction.
    RunAction([this] { logIn(); });
}

void FrmLogin::logIn()
{
    // Spaces around the ID are dropped before both the check and the query.
    const QString id = txtLoginID->text().trimmed();
    // A password is compared as typed: spaces are part of it.
    const QString password = txtLoginPasswd->text();
    if (id.isEmpty()) {
        MsgBox(QStringLiteral("로그인아이디를 입력하여 주십시오.!"), MsgIcon::Exclamation, MsgButtons::OK, kAppTitle);
        txtLoginID->setFocus();
        return;
    }
    // A password of only spaces is refused here, while a non-blank one is kept with its spaces.
    if (password.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("비밀번호를 입력하여 주십시오.!"), MsgIcon::Exclamation, MsgButtons::OK, kAppTitle);
        txtLoginPasswd->setFocus();
        return;
    }

    // The master login skips the database: it leaves no agent or admin ID and sets the user level
    // to "0".
    if (IsMasterLogin(id, password)) {
        LoggedInFlag = -1;
        CurrentAgentId.clear();
        CurrentAdminId.clear();
        CurrentAdminName = QStringLiteral("Master");
        CurrentUserLevel = QStringLiteral("0");
        LoadSetup();
        // The button is disabled and LoggedInFlag set before close, so closeEvent writes no exit
        // history and a later Enter does nothing.
        BtnLogin->setEnabled(false);
        MDIForm1::instance()->show();
        close();
        return;
    }

    // A failed connection or query has shown its own box: that is no wrong password.
    if (!DbOpen() && !DbOpen())
        return;
    if (!DbOpenRecordset(QStringLiteral("SELECT AdminID, AdminNm, Approve, UseType, AgentID, LoginChk, LoginCnt, Passwd "
                                        "FROM Admin WHERE LoginID = ? AND Approve IN ('0', '1', '2') ORDER BY AdminID"),
                         {id}))
        return;
    // Several Admin rows may share a login ID; the first by AdminID whose stored password verifies
    // wins, and its position is saved and restored before the fields are read.
    int match = -1;
    for (DbRecordset.MoveFirst(); !DbRecordset.Eof(); DbRecordset.MoveNext()) {
        if (VerifyPassword(password, DbRecordset.Text(QStringLiteral("Passwd")))) {
            match = DbRecordset.Position();
            break;
        }
    }
    if (match < 0) {
        refuse(QStringLiteral("인증되지 않은 사용자 이거나 틀린 아이디 또는 비밀번호 입니다.!"), false);
        return;
    }
    DbRecordset.SetPosition(match);
    // A verified user can still be refused: UseType "1" and Approve "2" each end the login with a
    // critical box.
    if (DbRecordset.Text(QStringLiteral("UseType")) == QLatin1String("1")) {
        refuse(QStringLiteral("퇴사자는 프로그램을 사용하실수가 없습니다. 관리자에게 문의하시길 바랍니다."), true);
        return;
    }
    if (DbRecordset.Text(QStringLiteral("Approve")) == QLatin1String("2")) {
        refuse(QStringLiteral("담당자 권한 : 담당자 권한으로 등록된 직원은 프로그램을 사용하실수가 없습니다. "
                              "관리자에게 문의하시길 바랍니다."),
               true);
        return;
    }

    // CurrentAgentId is set only when AgentID is not null; otherwise it keeps its earlier value.
    if (!DbRecordset.IsNull(QStringLiteral("AgentID")))
        CurrentAgentId = DbRecordset.Text(QStringLiteral("AgentID"));
    CurrentAdminId = DbRecordset.Text(QStringLiteral("AdminID"));
    CurrentAdminName = DbRecordset.Text(QStringLiteral("AdminNm"));
    CurrentUserLevel = DbRecordset.Text(QStringLiteral("Approve"));
    // The Admin query's connection is closed here; the steps below open their own.
    DbClose();

    const QString ini = iniPath();
    // Nothing is written without the INI file; the ID is saved only when the box is ticked, and
    // SID records the box as "1" or "0".
    if (QFileInfo(ini).isFile()) {
        if (ChkLoginID->isChecked())
            WriteIniValue(QStringLiteral("Login"), QStringLiteral("LOGINID"), id, ini);
        WriteIniValue(QStringLiteral("Login"), QStringLiteral("SID"),
                      ChkLoginID->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), ini);
    }
    LoadSetup();
    // A second attempt follows a failed first one before the login history and the rights are
    // read.
    if (!DbOpen())
        DbOpen();
    // 0 is written on a login; closeEvent writes 1 when the window closes without one.
    WriteLoginHistory(0);
    LoadUserRights();
    DbClose();
    // The reminder opens and closes its own connection, after the DbClose above.
    ShowScheduleReminder();

    LoggedInFlag = -1;
    BtnLogin->setEnabled(false);
    MDIForm1::instance()->show();
    close();
}

QString ScheduleReminderText(Recordset rows)
{
    // No rows give an empty string, which ShowScheduleReminder takes as nothing to show.
    if (rows.RecordCount() == 0)
        return {};
    const QString crlf = QStringLiteral("\r\n");
    // For two rows this gives the count line, a blank line, then lines such as 1. (전체일정) → 일시 :
    // [date]  시간 : [time]  제목 : [subject], each ended by CRLF, and a closing hint after another
    // blank line.
    QString text = QStringLiteral("총 %1개의 확인되지 않은 일정이 있습니다.!!").arg(rows.RecordCount()) + crlf + crlf;
    int i = 0;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        // Rows whose MonthTypeNm is 전체 are marked (전체일정), all others (개인일정).
        text += QString::number(++i) + QStringLiteral(". ")
                + (rows.Text(QStringLiteral("MonthTypeNm")) == QStringLiteral("전체") ? QStringLiteral("(전체일정)")
                                                                                      : QStringLiteral("(개인일정)"))
                + QStringLiteral(" → 일시 : [") + rows.Text(QStringLiteral("MonthDt")) + QStringLiteral("]  ")
                + QStringLiteral("시간 : [") + rows.Text(QStringLiteral("MonthTime")) + QStringLiteral("]  ")
                + QStringLiteral("제목 : [") + rows.Text(QStringLiteral("SubJect")) + QStringLiteral("]") + crlf;
    }
    return text + crlf + QStringLiteral("※ 상단 [업무일정관리]에서 해당 일정을 확인하시길 바랍니다.!");
}

void FrmLogin::ShowScheduleReminder()
{
    if (!DbOpen())
        DbOpen();
    Recordset rows;
    // Selects unconfirmed entries (KnewType '0') dated today or earlier that are shared or belong
    // to the logged-in admin, ordered by date and time.
    if (DbOpenRecordset(QStringLiteral("SELECT MonthID, (CASE WHEN MonthType = '0' THEN '전체' ELSE '개인' END) AS "
                                       "MonthTypeNm, MonthDt, MonthTime, SubJect, MContent, MResult FROM DaysMonth "
                                       "WHERE MonthDt <= ? AND (MonthType = '0' OR AdminID = ?) AND KnewType = '0' "
                                       "ORDER BY MonthDt, MonthTime"),
                        {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), CurrentAdminId}))
        rows = DbRecordset;
    // rows stays default-constructed when the query fails.
    DbClose();
    const QString text = ScheduleReminderText(rows);
    if (!text.isEmpty())
        MsgBox(text, MsgIcon::Information, MsgButtons::OK, QStringLiteral("업무일정 알림!!!"));
}

void FrmLogin::closeEvent(QCloseEvent *event)
{
    // Also true after a refused login, since refuse sets the flag to 0.
    if (LoggedInFlag != -1) {
        // Closing the program at the login window.
        if (!DbOpen())
            DbOpen();
        WriteLoginHistory(1);
        DbClose();
    }
    QWidget::closeEvent(event);
}
