/*
 * Builds the address of a hosted board page from a fixed table of board types and shows that page
 * modally in an embedded browser page. BTYPE stores the type and post number, and the first
 * activation of the window turns them into a URL, creates the browser view and starts the load
 * under a loading panel. m_stopped is set when Esc stops a load, so that stop is not reported as a
 * failure. m_reported limits the failure box to one per window. While the page loads, reject
 * ignores closing, and Esc stops the load instead.
 */
#include "frmBoard.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "InstallSettings.h"
#include "WebPage.h"

#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace {
struct Board {
    const char *type;
    const char *code;
    const char *caption; // UTF-8
};
// Types "0" to "4" in order. findBoard scans the table linearly, so an unknown type gives null and
// every public function then returns an empty string.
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
    // toPercentEncoding escapes everything but unreserved ASCII characters, so converting its
    // bytes as Latin-1 loses nothing.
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
    // fromUserInput takes a setting without a scheme as http. Only the host and a given port are
    // kept below, so any path or query in the setting is dropped.
    const QUrl url = QUrl::fromUserInput(h);
    QString base = (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + url.host(QUrl::FullyEncoded);
    // port() is -1 when the setting names no port, so no port is added then.
    if (url.port() > 0)
        base += u':' + QString::number(url.port());
    const QString code = QString::fromLatin1(b->code);
    // Type "0" always opens the list and ignores both the post number and the admin id.
    if (aType == QLatin1String("0"))
        return base + QStringLiteral("/?BBS_CODE=") + code;
    // A blank post number gives the board list for the admin id; any other number opens that post
    // through the read page.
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
    m_page = new EmbeddedPage(this, PNDataProcess);
    m_page->finished = [this](bool ok) {
        // A page that cannot be shown gives one box, however many loads failed.
        if (!ok && !m_stopped)
            reportFailure(QStringLiteral("게시판 페이지를 열 수 없습니다 : ") + m_url);
    };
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
    // The result of exec is dropped; callers always get 0.
    exec();
    return 0;
}

void frmBoard::reportFailure(const QString &description)
{
    if (m_reported)
        return;
    m_reported = true;
    ShowWebPageFailure(description);
}

void frmBoard::Form_Activate()
{
    // Counted first: an activation delivered while the events run below
    // belongs to this one, and only the first activation loads the page.
    if (++m_activateCount > 1)
        return;
    PNDataProcess->start();
    m_url = BoardPageUrl(BoardHostAddress(), m_type, m_no, CurrentAdminId);
    const QString caption = BoardCaption(m_type);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    DoEvents();
    // An unknown type leaves the URL empty: the panel is hidden and no box is shown.
    if (m_url.isEmpty()) {
        PNDataProcess->hide();
    } else if (!m_page->ensureView(this)) {
        PNDataProcess->hide();
        reportFailure(QStringLiteral("웹브라우저를 열 수 없습니다 : ") + m_url);
    } else {
        Web = m_page->view();
        layout()->addWidget(Web);
        // Raised so the loading panel stays above the view that was just added while the page
        // loads.
        PNDataProcess->raise();
        m_page->load(QUrl(m_url));
    }
    DoEvents();
}

void frmBoard::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PNDataProcess->centre();
}

void frmBoard::Escape()
{
    // A nonzero BusyFlag ignores Esc entirely.
    if (BusyFlag != 0)
        return;
    if (m_page->loading()) {
        // The window stays; the next Esc closes it.
        m_stopped = true;
        m_page->stop();
        return;
    }
    close();
}

void frmBoard::reject()
{
    // Closing through reject is ignored while the page loads, so only Escape's stop ends a load
    // early.
    if (!m_page->loading())
        QDialog::reject();
}
