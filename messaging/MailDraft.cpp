/*
 * Builds an unsent mail as a MIME message and opens it in the desktop's mail program.
 * BuildMailDraft assembles it in memory through the header and base64 helpers. ComposeOutlookMail
 * holds BusyFlag and the hourglass while it builds the message, saves it as a timestamped .eml
 * under Temp and passes it to the launcher set by SetMailLauncher, else to DesktopMail.
 */
#include "MailDraft.h"

#include "AppState.h"
#include "Db.h"
#include "MsgBox.h"
#include "Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

namespace {
MailLauncher *g_launcher = nullptr;

class DesktopMail : public MailLauncher {
public:
    bool open(const QString &emlFile) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(emlFile)); }
};

// A header value on one line: a CR or LF the user typed cannot start a header.
QString oneLine(const QString &text)
{
    return text.simplified();
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// RFC 2047 encoded words of at most 75 characters, never splitting a character.
QByteArray encodedWords(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    QList<QByteArray> words;
    QString chunk;
    const auto flush = [&] {
        if (!chunk.isEmpty())
            words << "=?UTF-8?B?" + chunk.toUtf8().toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString next = chunk + text.at(i);
        // A surrogate pair is taken whole so a chunk never ends between its halves.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            next += text.at(++i);
        // 39 UTF-8 bytes make 52 unpadded base64 characters, 64 with the wrapper; that is 13
        // three-byte Korean syllables.
        if (next.toUtf8().size() > 39) {
            const QString added = next.mid(chunk.size());
            flush();
            next = added;
        }
        chunk = next;
    }
    flush();
    // Words are folded onto continuation lines; a line break followed by a space keeps them in one
    // header.
    return words.join("\r\n ");
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + "\r\n";
    return out;
}

QByteArray quotedName(const QString &name)
{
    QString safe = oneLine(name);
    safe.remove(u'"');
    safe.remove(u'\\');
    // Quotes and backslashes are dropped so the name cannot close the quoted string early.
    return isAscii(safe) ? '"' + safe.toLatin1() + '"' : encodedWords(safe);
}
} // namespace

bool BuildMailDraft(const MailDraft &draft, QByteArray *message, QString *error)
{
    QStringList to;
    for (const QString &part : draft.recipients.split(u';'))
        if (!oneLine(part).isEmpty())
            to << oneLine(part);
    QByteArray m;
    m += "To: " + encodedWords(to.join(QStringLiteral(", "))) + "\r\n";
    m += "Subject: " + encodedWords(oneLine(draft.subject)) + "\r\n";
    // Offset in minutes turned into ±hhmm: +540 gives 9*100+0, written +0900; -330 gives 5*100+30,
    // written -0530.
    const int offset = draft.date.offsetFromUtc() / 60;
    m += "Date: " + QLocale::c().toString(draft.date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
         + (offset < 0 ? "-" : "+") + QByteArray::number(qAbs(offset) / 60 * 100 + qAbs(offset) % 60).rightJustified(4, '0')
         + "\r\n";
    m += "X-Unsent: 1\r\n";
    m += "MIME-Version: 1.0\r\n";
    QString body = draft.body;
    // CRLF is first reduced to LF so the next step does not turn an existing CRLF into CR CR LF;
    // lone CRs stay as they are.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray text = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                            + base64Lines(body.toUtf8());
    QStringList files;
    for (const QString &f : draft.files)
        if (!f.trimmed().isEmpty())
            files << f;
    if (files.isEmpty()) {
        m += text;
        *message = m;
        return true;
    }
    // A new UUID per message; the leading "--" of a boundary line never occurs in base64 output.
    const QByteArray boundary = "=_velmorix_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    m += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    m += "--" + boundary + "\r\n" + text;
    QMimeDatabase mime;
    for (const QString &path : files) {
        QFile f(path);
        // The first unreadable file stops the build; *message is left unchanged.
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = path + QStringLiteral(" : ") + f.errorString();
            return false;
        }
        const QString name = QFileInfo(path).fileName();
        m += "--" + boundary + "\r\n";
        m += "Content-Type: " + mime.mimeTypeForFile(path).name().toLatin1() + ";\r\n name=" + quotedName(name) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += "Content-Disposition: attachment;\r\n filename=" + quotedName(name) + "\r\n\r\n";
        m += base64Lines(f.readAll());
    }
    m += "--" + boundary + "--\r\n";
    *message = m;
    return true;
}

void SetMailLauncher(MailLauncher *launcher)
{
    g_launcher = launcher;
}

void ComposeOutlookMail(const QString &recipients, const QString &subject, const QString &body,
                        const QStringList &filePaths)
{
    // BusyFlag -1 makes the buttons that check it do nothing until done() clears it on every
    // return path.
    BusyFlag = -1;
    SetMousePointer(MousePointer::Hourglass);
    const auto done = [] {
        BusyFlag = 0;
        SetMousePointer(MousePointer::Default);
    };
    QByteArray message;
    QString error;
    if (!BuildMailDraft({recipients, subject, body, filePaths}, &message, &error)) {
        done();
        DbShowError(DbError{75, error, QStringLiteral("ComposeOutlookMail")});
        return;
    }
    const QString folder = ProgramPath(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    // Milliseconds in the name keep two drafts made in the same second apart.
    const QString path = QDir(folder).filePath(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".eml"));
    QSaveFile file(path);
    // A short write counts as failure; QSaveFile writes to a temporary file and renames it only on
    // commit, so no half-written draft is left at path.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly) || file.write(message) != message.size()
        || !file.commit()) {
        done();
        DbShowError(DbError{75, file.errorString(), QStringLiteral("ComposeOutlookMail")});
        return;
    }
    static DesktopMail desktop;
    MailLauncher *launcher = g_launcher ? g_launcher : &desktop;
    const bool opened = launcher->open(path);
    // done() runs before the box so the hourglass and BusyFlag are cleared while it is shown.
    done();
    if (!opened)
        MsgBox(QStringLiteral("Outlook이 설치가 되지 않았거나 비정상적인 상태입니다.!!!\r\n\r\nEMail 발송을 사용을 하실려면 "
                              "Outlook이 설치가 되어 있어야 합니다."),
               MsgIcon::Critical, MsgButtons::OK, QStringLiteral("Email 발송"));
}
