#include "frmBoard.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "InstallSettings.h"
#include "WebPage.h"

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
struct Board {
    const char *type;
    const char *code;
    const char *caption; // UTF-8
};
constexpr Board kBoards[] = {
    {"0", "B0000000", "시스템 요청사항"}, {"1", "B0000001", "본사 공지사항"}, {"2", "B0000002", "채널 공지사항"},
    {"3", "B0000003", "일반 게시판"},     {"4", "B0000004", "자유 게시판"},
};

const Board *findBoard(const QString &aType)
{
    for (const Board &b : kBoards)
        if (aType == QLatin1String(b.type))
            return &b;
    return nullptr;
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

QString BoardCode(const QString &aType)
{
    const Board *b = findBoard(aType);
    return b ? QString::fromLatin1(b->code) : QString();
}

QString BoardCaption(const QString &aType)
{
    const Board *b = findBoard(aType);
    return b ? QString::fromUtf8(b->caption) : QString();
}

QString BoardHostAddress()
{
    return InstallSetting(QStringLiteral("Web"), QStringLiteral("Board"), QStringLiteral("http://board.velmorix.co.kr"));
}

QString BoardPageUrl(const QString &host, const QString &aType, const QString &nNo, const QString &adminId)
{
    const Board *b = findBoard(aType);
    if (!b)
        return {};
    // Scheme and host of the setting: https only when it says so.
    QString h = host.trimmed();
    const bool secure = h.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    const QUrl url = QUrl::fromUserInput(h);
    QString base = (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + url.host(QUrl::FullyEncoded);
    if (url.port() > 0)
        base += u':' + QString::number(url.port());
    const QString code = QString::fromLatin1(b->code);
    if (aType == QLatin1String("0"))
        return base + QStringLiteral("/?BBS_CODE=") + code;
    if (nNo.trimmed().isEmpty())
        return base + QStringLiteral("/?BBS_CODE=") + code + QStringLiteral("&bid=") + encoded(adminId);
    return base + QStringLiteral("/Board_read.asp?no=") + encoded(nNo)
           + QStringLiteral("&page=1&pageno=40&s_check=&search=&t_name=TOTAL_BOARD&t_name_com=&bbs_parr1=&bbs_part2=&bbs_code=")
           + code + QStringLiteral("&bid=") + encoded(adminId);
}

frmBoard::frmBoard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBoard"));
    setWindowTitle(QStringLiteral("ZUNA 요청사항"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    PNDataProcess = new PageLoadPanel(QStringLiteral("요청사항 로딩중......"), this);
    resize(1000, 700);
    // Esc reaches the window also while the page has the focus.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &frmBoard::Escape);
    CallOnActivation(this, [this] { Form_Activate(); });
}

void frmBoard::BTYPE(const QString &aType, const QString &nNo)
{
    m_type = aType;
    m_no = nNo;
}

int frmBoard::DoModal()
{
    exec();
    return 0;
}

void frmBoard::ensureWeb()
{
    if (Web)
        return;
    Web = new QWebEngineView(this);
    Web->setObjectName(QStringLiteral("Web"));
    layout()->addWidget(Web);
    connect(Web, &QWebEngineView::loadStarted, this, [this] {
        m_loading = true;
        m_stopped = false;
    });
    connect(Web, &QWebEngineView::loadProgress, PNDataProcess, &PageLoadPanel::setProgress);
    connect(Web, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_loading = false;
        PNDataProcess->hide();
        if (ok || m_stopped || m_reported)
            return;
        m_reported = true;
        ShowWebPageFailure(QStringLiteral("게시판 페이지를 열 수 없습니다 : ")
                           + Web->url().toDisplayString());
    });
    PNDataProcess->raise();
}

void frmBoard::Form_Activate()
{
    // Events let run below may deliver this activation again.
    if (m_activating)
        return;
    if (m_activateCount != 0) {
        ++m_activateCount;
        return;
    }
    const QScopedValueRollback<bool> activating(m_activating, true);
    ensureWeb();
    PNDataProcess->start();
    const QString url = BoardPageUrl(BoardHostAddress(), m_type, m_no, CurrentAdminId);
    const QString caption = BoardCaption(m_type);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    DoEvents();
    if (url.isEmpty()) {
        PNDataProcess->hide();
    } else {
        m_loading = true;
        Web->load(QUrl(url));
    }
    DoEvents();
    ++m_activateCount;
}

void frmBoard::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PNDataProcess->centre();
}

void frmBoard::Escape()
{
    if (BusyFlag != 0)
        return;
    if (m_loading && Web) {
        // The window stays; the next Esc closes it.
        m_stopped = true;
        Web->stop();
        return;
    }
    close();
}

void frmBoard::closeEvent(QCloseEvent *event)
{
    if (m_loading) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmBoard::reject()
{
    if (!m_loading)
        QDialog::reject();
}
