/*
 * Builds the three-page update wizard (welcome, progress, finish) on a QStackedWidget and moves
 * through it by index. showPage runs a page's initialise only the first time it is shown, and its
 * activate each time; activate decides which buttons are enabled. The progress page starts the
 * run, first running the check in wizard mode, and the session later advances to the finish page.
 * The finish page reads the session's outcome and the details file of the last list. Button
 * changes and page advances are posted through zero-delay timers, so they take effect after the
 * current handler returns.
 */
#include "UpdateWizard.h"

#include "UpdateSession.h"
#include "UpdateSettings.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStringDecoder>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <iconv.h>

namespace {
const QString kProductName = QStringLiteral("'(주)TARNWELL DODAreru'");

QFont boldFont(const QWidget *w)
{
    QFont f = w->font();
    f.setWeight(QFont::Bold);
    return f;
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // Plain text, so text from files or the server is never read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The watermark column of the welcome and finish pages.
QWidget *watermark(QWidget *parent)
{
    auto *w = new QFrame(parent);
    w->setFixedWidth(164);
    w->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                    "stop:0 #1f4e8c, stop:1 #6fa0d8);"));
    return w;
}

// Title, text, an optional middle and the closing line beside the watermark.
QVBoxLayout *sideLayout(QWidget *page, QLabel *title, QLabel *text, const QString &closing)
{
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    // The watermark takes its fixed width on the left; the text column gets the remaining space.
    row->addWidget(watermark(page));
    auto *col = new QVBoxLayout;
    col->setContentsMargins(12, 12, 12, 12);
    title->setFont(boldFont(page));
    text->setWordWrap(true);
    col->addWidget(title);
    col->addSpacing(16);
    col->addWidget(text);
    row->addLayout(col, 1);
    auto *end = new QVBoxLayout;
    end->addStretch(1);
    end->addWidget(label(closing, page));
    // The column holds title, spacing, text and the closing block at indexes 0 to 3. FinishPage
    // inserts at 3 and 4 so its rows sit above the closing line.
    col->addLayout(end, 1);
    return col;
}

QHBoxLayout *percentRow()
{
    auto *row = new QHBoxLayout;
    for (const char *t : {"0%", "50%", "100%"}) {
        row->addWidget(new QLabel(QString::fromLatin1(t)));
        // Stretches go between labels only: none follows "100%", so it ends flush right.
        if (t[0] != '1')
            row->addStretch(1);
    }
    return row;
}

QString decodeCp949(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP949");
    // When the converter is unavailable, Latin-1 still maps every byte to some character.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    // Each input byte yields at most three UTF-8 bytes, whether as part of a Hangul pair or as
    // U+FFFD. Ten bytes therefore get a 34-byte buffer.
    QByteArray out(bytes.size() * 3 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *o = out.data();
    size_t outLeft = size_t(out.size());
    // iconv returns -1 at a sequence it cannot convert and leaves in pointing at it. A call that
    // succeeds has consumed all remaining input, which ends the loop.
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &o, &outLeft) == size_t(-1)) {
        // A byte CP949 cannot read becomes U+FFFD and the rest goes on.
        ++in;
        --inLeft;
        if (outLeft < 3)
            break;
        *o++ = char(0xEF);
        *o++ = char(0xBF);
        *o++ = char(0xBD);
        outLeft -= 3;
    }
    iconv_close(cd);
    // Only the bytes written, up to o, are decoded.
    return QString::fromUtf8(out.constData(), qsizetype(o - out.constData()));
}
} // namespace

QString ReadDetailsFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty text.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A details file is a short text; more than this is not shown.
    const QByteArray bytes = file.read(4 * 1024 * 1024);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // Strict UTF-8 is tried first. Any invalid sequence means the whole text is read as CP949
    // instead.
    return utf8.hasError() ? decodeCp949(bytes) : text;
}

void CenterWindow(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    // frameGeometry includes the title bar, so the whole window is centred. Without a primary
    // screen the window stays where it is.
    const QSize size = window->frameGeometry().size();
    window->move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

WizardPage::WizardPage(UpdateWizard *sheet, UpdateSession &session, bool autoMode)
    : QWidget(sheet)
    , m_sheet(sheet)
    , m_session(session)
    , m_autoMode(autoMode)
{
}

WelcomePage::WelcomePage(UpdateWizard *sheet, UpdateSession &session, bool autoMode)
    : WizardPage(sheet, session, autoMode)
    , lblTitle(label({}, this))
    , lblText(label({}, this))
{
    sideLayout(this, lblTitle, lblText, QStringLiteral("계속 진행하려면 [다음]을 누르십시오."));
}

void WelcomePage::initialise()
{
    lblTitle->setText(QStringLiteral("(주)TARNWELL(R) 업데이트 마법사 시작"));
    lblText->setText(QStringLiteral("(주)TARNWELL(R) 자동 업데이트 마법사가 사용자의 컴퓨터에 최신버전의 ") + kProductName
                     + QStringLiteral(" 업데이트 파일을 설치합니다."));
    // Centring happens here because in wizard mode this page is the first one shown.
    CenterWindow(m_sheet);
}

void WelcomePage::activate()
{
    // Only Next is offered; Back and Finish stay off.
    m_sheet->SetWizButtons(WizNext);
}

ProgressPage::ProgressPage(UpdateWizard *sheet, UpdateSession &session, bool autoMode)
    : WizardPage(sheet, session, autoMode)
    , lblState(label({}, this))
    , lblFileName(label({}, this))
    , lblFileKb(label({}, this))
    , prgFile(new QProgressBar(this))
    , lblFileCount(label(QStringLiteral("전체 파일"), this))
    , lblTotalKb(label({}, this))
    , prgTotal(new QProgressBar(this))
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    header->setStyleSheet(QStringLiteral("QFrame#header { background: white; border-bottom: 1px solid #a0a0a0; }"));
    auto *h = new QVBoxLayout(header);
    QLabel *headerTitle = label(QStringLiteral("설치 진행 중"), header);
    headerTitle->setFont(boldFont(this));
    h->addWidget(headerTitle);
    QLabel *headerSub = label(QStringLiteral("(주)TARNWELL ZUNA세차 - TARNWELL"), header);
    headerSub->setContentsMargins(16, 0, 0, 0);
    h->addWidget(headerSub);
    v->addWidget(header);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 8, 24, 8);
    QLabel *lblProgress = label(QStringLiteral("진행 상태"), this); // 1005
    lblProgress->setFont(boldFont(this));
    body->addWidget(lblProgress);
    lblState->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: palette(button);"));
    body->addWidget(lblState);
    body->addWidget(lblFileName);
    // Both bars use 0..1000 to match PerMille.
    for (QProgressBar *bar : {prgFile, prgTotal}) {
        bar->setRange(0, 1000);
        bar->setValue(0);
        bar->setTextVisible(false);
    }
    lblFileKb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalKb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(label(QStringLiteral("현재 파일"), this));
    fileRow->addWidget(lblFileKb, 1);
    body->addLayout(fileRow);
    body->addWidget(prgFile);
    body->addLayout(percentRow());
    auto *totalRow = new QHBoxLayout;
    totalRow->addWidget(lblFileCount);
    totalRow->addWidget(lblTotalKb, 1);
    body->addLayout(totalRow);
    body->addWidget(prgTotal);
    body->addLayout(percentRow());
    body->addStretch(1);
    v->addLayout(body, 1);
}

void ProgressPage::initialise()
{
    // No check runs here in automatic mode. CheckForUpdates resets the total bar only when given a
    // page, so it is reset directly.
    if (m_autoMode) {
        CenterWindow(m_sheet);
        prgTotal->setRange(0, 1000);
        prgTotal->setValue(0);
    } else if (!m_session.CheckForUpdates(this, 1)) {
        m_sheet->PressNext();
        return;
    }
    m_session.StartDownload(this);
}

void ProgressPage::activate()
{
    // Back, Next and Finish all go off during the run. Cancel is not governed by SetWizButtons and
    // stays usable.
    m_sheet->SetWizButtons(0);
}

FinishPage::FinishPage(UpdateWizard *sheet, UpdateSession &session, bool autoMode)
    : WizardPage(sheet, session, autoMode)
    , lblTitle(label({}, this))
    , lblText(label({}, this))
    , btnDetails(new QPushButton(QStringLiteral("자세히 >>"), this))
    , txtDetails(new QTextEdit(this))
{
    QVBoxLayout *col = sideLayout(this, lblTitle, lblText, QStringLiteral("마법사를 종료하려면 [마침]을 누르십시오."));
    txtDetails->setReadOnly(true);
    txtDetails->setAcceptRichText(false);
    txtDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The details box stays hidden until the button is pressed.
    txtDetails->hide();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(btnDetails);
    buttonRow->addStretch(1);
    col->insertLayout(3, buttonRow);
    col->insertWidget(4, txtDetails, 1);
    connect(btnDetails, &QPushButton::clicked, this, &FinishPage::btnDetails_Click);
}

void FinishPage::initialise()
{
    lblTitle->setText(QStringLiteral("(주)TARNWELL(R) 업데이트 마법사 완료"));
    // The text says what the run came to, not always that it installed.
    switch (m_session.outcome()) {
    case UpdateOutcome::UpToDate:
        lblText->setText(QStringLiteral("시스템에 설치된 모든 구성요소는 최신 버전입니다."));
        break;
    case UpdateOutcome::Installed:
        lblText->setText(QStringLiteral("(주)TARNWELL(R) 자동 업데이트 마법사가 사용자의 컴퓨터에 최신버전의 ")
                         + kProductName + QStringLiteral(" 업데이트 파일을 정상적으로 설치 완료 하였습니다."));
        break;
    // Covers Failed, Cancelled and None.
    default:
        lblText->setText(QStringLiteral("(주)TARNWELL(R) 자동 업데이트 마법사가 ") + kProductName
                         + QStringLiteral(" 업데이트 파일을 설치하지 못했습니다."));
        break;
    }
    // The name comes from the last list built, even after it was closed, and is relative to the
    // program folder. It is empty when the list had none.
    const QString details = m_session.GetUpdateListInfo().detailsFileName;
    if (!details.isEmpty())
        txtDetails->setPlainText(ReadDetailsFile(QDir(m_sheet->programFolder()).filePath(details)));
}

void FinishPage::activate()
{
    m_sheet->SetWizButtons(WizFinish);
}

void FinishPage::btnDetails_Click()
{
    // Toggles the box and flips the arrows on the button.
    const bool show = txtDetails->isHidden();
    txtDetails->setVisible(show);
    btnDetails->setText(show ? QStringLiteral("자세히 <<") : QStringLiteral("자세히 >>"));
}

UpdateWizard::UpdateWizard(UpdateSession &session, bool autoMode, const QString &programFolder, QWidget *parent)
    : QDialog(parent)
    , btnBack(new QPushButton(QStringLiteral("< 뒤로(&B)"), this))
    , btnNext(new QPushButton(QStringLiteral("다음(&N) >"), this))
    , btnFinish(new QPushButton(QStringLiteral("마침"), this))
    , btnCancel(new QPushButton(QStringLiteral("취소"), this))
    , m_stack(new QStackedWidget(this))
    , m_welcome(new WelcomePage(this, session, autoMode))
    , m_progress(new ProgressPage(this, session, autoMode))
    , m_finish(new FinishPage(this, session, autoMode))
    , m_programFolder(programFolder)
    , m_session(session)
{
    setWindowTitle(kWizardTitle);
    m_stack->addWidget(m_welcome);
    m_stack->addWidget(m_progress);
    m_stack->addWidget(m_finish);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    v->addWidget(m_stack, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    v->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch(1);
    for (QPushButton *b : {btnBack, btnNext, btnFinish, btnCancel}) {
        // With auto-default off, Enter presses only the button SetWizButtons makes the default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    resize(500, 360);

    // Back and Next step by index; showPage ignores indexes outside the stack.
    connect(btnNext, &QPushButton::clicked, this, [this] { showPage(m_stack->currentIndex() + 1); });
    connect(btnBack, &QPushButton::clicked, this, [this] { showPage(m_stack->currentIndex() - 1); });
    connect(btnFinish, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel, and Escape through QDialog, go through the reject override.
    connect(btnCancel, &QPushButton::clicked, this, &UpdateWizard::reject);
}

void UpdateWizard::start(Page page)
{
    showPage(page);
}

void UpdateWizard::showPage(int index)
{
    if (index < 0 || index >= m_stack->count())
        return;
    // Buttons stay off until the page says which it allows.
    btnBack->setEnabled(false);
    btnNext->setEnabled(false);
    btnFinish->setEnabled(false);
    m_stack->setCurrentIndex(index);
    auto *page = static_cast<WizardPage *>(m_stack->widget(index));
    // Each index keeps its own flag, so a page's initialise runs once even when it is shown again.
    if (!m_initialised[size_t(index)]) {
        m_initialised[size_t(index)] = true;
        page->initialise();
    }
    // activate is skipped if initialise has already switched to another page.
    if (m_stack->currentIndex() == index)
        page->activate();
}

void UpdateWizard::SetWizButtons(int buttons)
{
    // The change is applied from the event loop. Until then the buttons stay off as showPage left
    // them. Finish becomes the default when it is allowed, otherwise Next.
    QTimer::singleShot(0, this, [this, buttons] {
        btnBack->setEnabled(buttons & WizBack);
        btnNext->setEnabled(buttons & WizNext);
        btnFinish->setEnabled(buttons & WizFinish);
        (buttons & WizFinish ? btnFinish : btnNext)->setDefault(true);
    });
}

void UpdateWizard::PressNext()
{
    // Posting lets initialise or a progress report ask for the next page without re-entering
    // showPage.
    QTimer::singleShot(0, this, [this] { showPage(m_stack->currentIndex() + 1); });
}

int UpdateWizard::currentPage() const
{
    return m_stack->currentIndex();
}

void UpdateWizard::bringToFront()
{
    // A minimised window is restored first, so raising it makes it visible.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void UpdateWizard::reject()
{
    // A run can exist only once the progress page has been initialised. The dialog closes at once,
    // without waiting for the download thread to end.
    if (m_initialised[Progress])
        m_session.CancelUpdate();
    QDialog::reject();
}
