#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// An unsent mail as an RFC 5322 message ("X-Unsent: 1"), which desktop mail
// programs open as a draft ready to send.
struct MailDraft {
    QString recipients; // addresses separated by ";" (empty parts are dropped)
    QString subject;
    QString body;
    QStringList files; // local paths of the attachments
    QDateTime date = QDateTime::currentDateTime();
};

// The message: headers without line breaks of the caller's text (a CR or LF
// in a value cannot add a header), non-ASCII subject and file names as
// encoded words, the body as UTF-8 text, each file as a base64 part. False
// with *error when a file cannot be read.
bool BuildMailDraft(const MailDraft &draft, QByteArray *message, QString *error = nullptr);

// Opens a draft file in the desktop's mail program.
class MailLauncher {
public:
    virtual ~MailLauncher() = default;
    virtual bool open(const QString &emlFile) = 0;
};
// Replaces the launcher (not owned); nullptr restores the desktop's.
void SetMailLauncher(MailLauncher *launcher);

// Writes the draft to Temp/<yyyyMMddhhmmsszzz>.eml and hands it to the mail
// program; boxes for a failure. recipients, subject and body as the mail send
// window passes them; empty paths are skipped.
void ComposeOutlookMail(const QString &recipients, const QString &subject, const QString &body,
                        const QStringList &filePaths);
