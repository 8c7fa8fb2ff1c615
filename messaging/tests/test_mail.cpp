/*
 * Tests the mail side. A small .eml reader (parse, headersOf, decodeWords) reads back the drafts
 * BuildMailDraft produces, and RecordingMail replaces the mail launcher so each draft's path is
 * kept instead of opened. The format tests need no database. The Mail fixture runs per engine: it
 * installs the recorder in SetUp and, in TearDown, unloads every window and clears user, rights
 * and setup cache, so each test starts from the seeded data. Shown message boxes are checked
 * through boxes, which each test clears after use.
 */
#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "E_Mail_GroupMst.h"
#include "E_Mail_GroupSelect.h"
#include "E_Mail_GroupSub.h"
#include "E_Mail_Send.h"
#include "FakeFtpServer.h"
#include "MailDraft.h"
#include "Paths.h"
#include "Rights.h"
#include "Setup.h"
#include "SpreadGrid.h"
#include "TestSupport.h"
#include "WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// An .eml read back: unfolded headers, the text part and the attachments.
struct ParsedMail {
    QMap<QString, QString> headers; // names in lower case, encoded words decoded
    QString body;
    QMap<QString, QByteArray> files; // by decoded file name
};

QString decodeWords(QString value)
{
    // Only base64 UTF-8 encoded words are decoded; any other text passes through unchanged.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]*)\\?="));
    // Whitespace between two adjacent encoded words is dropped first, so a subject split over
    // several encoded words joins without stray blanks.
    value.replace(QRegularExpression(QStringLiteral("\\?=\\s+=\\?")), QStringLiteral("?==?"));
    QString out;
    qsizetype at = 0;
    // Copies the plain text before each match and then the decoded word. at ends after the last
    // match, and the tail is appended once the loop is done.
    for (auto it = word.globalMatch(value); it.hasNext();) {
        const auto m = it.next();
        out += value.mid(at, m.capturedStart() - at);
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        at = m.capturedEnd();
    }
    return out + value.mid(at);
}

QMap<QString, QString> headersOf(const QByteArray &block)
{
    QMap<QString, QString> h;
    QString last;
    for (const QByteArray &line : block.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        // A line starting with a blank continues the previous header and is appended as it is,
        // leading blank included. This applies only once a header has been seen.
        if ((l.startsWith(' ') || l.startsWith('\t')) && !last.isEmpty()) {
            h[last] += QString::fromLatin1(l);
            continue;
        }
        const qsizetype colon = l.indexOf(':');
        if (colon < 0)
            continue;
        // Names are lower-cased so lookups use lower case, and a repeated header keeps its last
        // value.
        last = QString::fromLatin1(l.left(colon)).toLower();
        h[last] = QString::fromLatin1(l.mid(colon + 1)).trimmed();
    }
    // Decoding runs after unfolding, so an encoded word continued on the next line is joined
    // before it is decoded.
    for (QString &v : h)
        v = decodeWords(v);
    return h;
}

ParsedMail parse(const QByteArray &eml)
{
    ParsedMail m;
    // Headers end at the first blank line, and the body starts four bytes after it.
    const qsizetype split = eml.indexOf("\r\n\r\n");
    m.headers = headersOf(eml.left(split));
    const QByteArray rest = eml.mid(split + 4);
    const QString type = m.headers.value(QStringLiteral("content-type"));
    // Every body is taken as base64. simplified turns the line breaks into single spaces, which
    // are then removed before decoding.
    const auto partBody = [](const QByteArray &b) { return QByteArray::fromBase64(b.simplified().replace(" ", "")); };
    if (!type.startsWith(QStringLiteral("multipart/"))) {
        m.body = QString::fromUtf8(partBody(rest));
        return m;
    }
    // The boundary is read only from a quoted boundary parameter.
    const QString boundary = type.section(QStringLiteral("boundary=\""), 1).section(u'"', 0, 0);
    QList<QByteArray> parts;
    const QByteArray marker = ("--" + boundary).toLatin1();
    // Splits the rest at every "--boundary" marker. The piece before the first marker and the
    // closing "--" after the last one contain no blank line and are skipped below.
    for (qsizetype at = 0;;) {
        const qsizetype next = rest.indexOf(marker, at);
        parts << rest.mid(at, next < 0 ? -1 : next - at);
        if (next < 0)
            break;
        at = next + marker.size();
    }
    for (const QByteArray &part : parts) {
        const qsizetype end = part.indexOf("\r\n\r\n");
        if (end < 0)
            continue;
        const QMap<QString, QString> h = headersOf(part.left(end));
        const QByteArray content = partBody(part.mid(end + 4));
        const QString disposition = h.value(QStringLiteral("content-disposition"));
        // Attachments are keyed by filename with its quotes removed; the name was already decoded
        // along with the headers. Any other part with a Content-Type becomes the body, the last
        // such part winning.
        if (disposition.startsWith(QStringLiteral("attachment"))) {
            QString name = disposition.section(QStringLiteral("filename="), 1).trimmed();
            name.remove(u'"');
            m.files.insert(name, content);
        } else if (h.contains(QStringLiteral("content-type"))) {
            m.body = QString::fromUtf8(content);
        }
    }
    return m;
}

struct RecordingMail : MailLauncher {
    bool open(const QString &f) override
    {
        files << f;
        return ok;
    }
    QStringList files;
    bool ok = true;
    // Parses the most recent draft. With none recorded, the empty path fails to open and an empty
    // ParsedMail is returned.
    ParsedMail last() const
    {
        QFile f(files.value(files.size() - 1));
        return f.open(QIODevice::ReadOnly) ? parse(f.readAll()) : ParsedMail{};
    }
};

TEST(MailDraftFormat, HeadersBodyAndAttachmentsReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u8("월 청구서 (3월).pdf"));
    // The bytes include a NUL and 0xff to show the attachment is carried as binary.
    static const char bytes[] = "%PDF\x00\x01\xff binary";
    const QByteArray content(bytes, sizeof bytes - 1); // the NULs are part of the file
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    MailDraft d;
    // Includes empty entries and a CRLF that tries to add a Bcc header. The expected To joins the
    // addresses with ", " and keeps the injected text on the same line.
    d.recipients = QStringLiteral("a@example.com;;b@example.com\r\nBcc: spy@example.com;");
    // The subject is long enough to need folding and carries a CRLF that tries to add an X-Evil
    // header.
    d.subject = u8("3월 이용료 청구 안내입니다 — 세차 계약 고객님께 드리는 긴 제목\r\nX-Evil: 1");
    d.body = u8("안녕하세요.\r\n첨부를 확인하여 주십시오.\n감사합니다.");
    // The empty path is skipped, so exactly one attachment is expected.
    d.files = {file, QString()};
    QByteArray eml;
    ASSERT_TRUE(BuildMailDraft(d, &eml));
    const ParsedMail m = parse(eml);
    EXPECT_EQ(m.headers.value(QStringLiteral("x-unsent")), QStringLiteral("1"));
    EXPECT_EQ(m.headers.value(QStringLiteral("to")), QStringLiteral("a@example.com, b@example.com Bcc: spy@example.com"));
    EXPECT_FALSE(m.headers.contains(QStringLiteral("bcc")));
    EXPECT_FALSE(m.headers.contains(QStringLiteral("x-evil")));
    EXPECT_TRUE(m.headers.value(QStringLiteral("subject")).startsWith(u8("3월 이용료 청구 안내입니다")));
    EXPECT_FALSE(eml.contains(u8("청구").toUtf8())); // Korean only as encoded words and base64
    // A bare LF becomes CRLF and no trailing line break is kept. The expected text is written with
    // CRLFs and then has its last two characters chopped.
    EXPECT_EQ(m.body, u8("안녕하세요.\r\n첨부를 확인하여 주십시오.\r\n감사합니다.\r\n").chopped(2));
    ASSERT_EQ(m.files.size(), 1);
    EXPECT_EQ(m.files.value(u8("월 청구서 (3월).pdf")), content);
    // Every line, folded headers and base64 included, stays within 78 characters.
    for (const QByteArray &line : eml.split('\n'))
        EXPECT_LE(line.size(), 78) << line.constData();

    // A missing attachment fails the whole build, and the error names the file.
    d.files = {dir.filePath(QStringLiteral("none.pdf"))};
    QString error;
    EXPECT_FALSE(BuildMailDraft(d, &eml, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.pdf")));
}

TEST(MailDraftFormat, DownloadPathsStayInTheAttachmentFolder)
{
    TestWorkstation ws;
    const QString folder = QDir(ws.file(QStringLiteral("TempMailAtteFile"))).absolutePath();
    struct Case {
        const char *name;
        const char *base; // "" refused
    };
    // Only the base name is kept, with backslashes treated as separators. "..", a blank name or a
    // path ending in a separator is refused with an empty string.
    const Case cases[] = {{"견적서.pdf", "견적서.pdf"}, {"../../.bashrc", ".bashrc"}, {"a\\..\\b.txt", "b.txt"},
                          {"/etc/passwd", "passwd"},    {"..", ""},                  {" ", ""},
                          {"dir/", ""}};
    for (const Case &c : cases) {
        const QString path = E_Mail_Send::DownloadPath(u8(c.name));
        EXPECT_EQ(path, *c.base ? folder + u'/' + u8(c.base) : QString()) << c.name;
    }
}

class Mail : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        SetMailLauncher(&mail);
    }
    void TearDown() override
    {
        WindowRegistry::instance().unloadAll();
        SetMailLauncher(nullptr);
        ClearCurrentUser();
        ClearUserRights();
        ClearSetupCache();
        BusinessDbTest::TearDown();
    }
    // Runs a procedure and returns the first field of its first row, or an invalid QVariant when
    // the call failed or returned no rows; inserts return their new code this way.
    QVariant call(const char *proc, const QVariantList &args)
    {
        EXPECT_TRUE(DbOpen());
        QVariant first;
        if (DbOpenProc(QString::fromLatin1(proc), args) && DbRecordset.RecordCount() > 0) {
            DbRecordset.MoveFirst();
            first = DbRecordset.Value(0);
        }
        DbClose();
        return first;
    }
    // Runs raw SQL and returns the first column as strings.
    QStringList column(const char *sql)
    {
        QStringList out;
        EXPECT_TRUE(DbOpen());
        DbRun([&](DbSession &s) {
            const Recordset r = s.query(QString::fromUtf8(sql));
            for (const QVariantList &row : r.Rows())
                out << row.value(0).toString();
        });
        DbClose();
        return out;
    }
    E_Mail_Send *sendWindow()
    {
        auto *w = qobject_cast<E_Mail_Send *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_Send")));
        if (w)
            w->show();
        return w;
    }
    RecordingMail mail;
};

TEST_P(Mail, TemplatesAndCategoriesOverBoundStatements)
{
    // Names with quotes, angle brackets and percent signs are bound, not spliced into the SQL, and
    // are stored as typed.
    const QVariant notice = call("sI_MailGroupMst", {u8("안내 'quote' <b>")});
    const QVariant other = call("sI_MailGroupMst", {u8("결제")});
    ASSERT_TRUE(notice.isValid());
    call("sI_MailGroupSub", {notice, u8("일정 '안내' %"), u8("본문 1")});
    call("sI_MailGroupSub", {notice, u8("가 안내"), u8("본문 2")});
    call("sI_MailGroupSub", {other, u8("청구"), u8("본문 3")});
    // Category 1 is seeded before the test, so the two new categories follow it in code order.
    EXPECT_EQ(column("SELECT GroupNm FROM MailGroupMst ORDER BY GroupCd"),
              QStringList({u8("기타분류"), u8("안내 'quote' <b>"), u8("결제")}));
    EXPECT_EQ(call("sR_MailGroupMst_SameName", {u8("결제")}).toString(), u8("결제"));
    EXPECT_FALSE(call("sR_MailGroupSub_SameName", {u8("없음")}).isValid());

    // Category 1 stays; another's delete moves its templates there, all or nothing.
    EXPECT_FALSE(DbOpen() && DbOpenProc(QStringLiteral("sD_MailGroupMst"), {1}));
    DbClose();
    ASSERT_EQ(boxes.count(), 1u);
    boxes.clear();
    // The two templates of notice move to category 1, and ordered by title they are expected
    // before the one in other.
    call("sD_MailGroupMst", {notice});
    EXPECT_EQ(column("SELECT GroupCd FROM MailGroupSub ORDER BY GSubNm"),
              QStringList({QStringLiteral("1"), QStringLiteral("1"), other.toString()}));
    EXPECT_EQ(column("SELECT GroupNm FROM MailGroupMst ORDER BY GroupCd"), QStringList({u8("기타분류"), u8("결제")}));
    // A category that is gone is no success.
    EXPECT_FALSE(DbOpen() && DbOpenProc(QStringLiteral("sD_MailGroupMst"), {notice}));
    DbClose();
    EXPECT_EQ(boxes.count(), 1u);
    boxes.clear();
    EXPECT_EQ(column("SELECT count(*) FROM MailGroupSub WHERE GroupCd = 1"), QStringList({QStringLiteral("2")}));
}

TEST_P(Mail, ManagerDeletesTemplatesOnlyWithTheDeleteRight)
{
    const QVariant notice = call("sI_MailGroupMst", {u8("안내")});
    call("sI_MailGroupSub", {1, u8("감사 인사"), u8("본문")});
    ASSERT_TRUE(DbOpen());
    DbRun([](DbSession &s) {
        // Adds a second login whose rights on module D0007 have IsDelete 0 and every other right
        // 1.
        s.exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, RegDt) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("A000000002"), QStringLiteral("이수정"), QStringLiteral("lee"), QStringLiteral("x"),
                QStringLiteral("2024-01-01 00:00:00")});
        s.exec(QStringLiteral("INSERT INTO AdminView (AdminID, ModuleCd, IsRead, IsReadSum, IsInsert, IsUpdate, IsDelete, "
                              "IsPrint, IsEtcService) VALUES ('A000000002', 'D0007', '1', '1', '1', '1', '0', '1', '1')"));
    });
    // Becomes the current user so that LoadUserRights reads these rights.
    CurrentAdminId = QStringLiteral("A000000002");
    CurrentAdminName = QStringLiteral("이수정");
    LoadUserRights();
    DbClose();

    auto *m = qobject_cast<E_Mail_GroupSelect *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_GroupSelect")));
    ASSERT_TRUE(m);
    m->show();
    // Two categories are shown, the seeded one and notice, and the template grid lists the single
    // template of category 1.
    ASSERT_EQ(m->fpSpreadMst->MaxRows(), 2);
    ASSERT_EQ(m->fpSpread->MaxRows(), 1);
    // A delete without the right gives one box naming the current user, and the row stays.
    m->fpSpread_Click(E_Mail_GroupSelect::Col::Delete, 1);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("이수정")));
    EXPECT_EQ(column("SELECT count(*) FROM MailGroupSub"), QStringList({QStringLiteral("1")}));
    // Category 1 is refused after the right test; the master login deletes.
    boxes.clear();
    ClearCurrentUser();
    ClearUserRights();
    // Category 1 is refused with its own box even for the master login.
    m->fpSpreadMst_Click(E_Mail_GroupSelect::MstCol::Delete, 1);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("양식분류 삭제"));
    boxes.clear();
    // Yes answers the delete confirmation. The second box reports completion, and the grid then
    // empties.
    boxes.answer(MsgAnswer::Yes);
    m->fpSpread_Click(E_Mail_GroupSelect::Col::Delete, 1);
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().title, u8("삭제완료"));
    EXPECT_EQ(m->fpSpread->MaxRows(), 0);
    Q_UNUSED(notice)
    boxes.clear();
}

TEST_P(Mail, EditorsSaveAndRefreshTheManager)
{
    auto *m = qobject_cast<E_Mail_GroupSelect *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_GroupSelect")));
    ASSERT_TRUE(m);
    m->show();
    auto *c = qobject_cast<E_Mail_GroupMst *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_GroupMst")));
    ASSERT_TRUE(c);
    c->pboolAdd = true;
    // Blanks around the name are trimmed on insert, and the open manager's category grid is
    // refreshed at once.
    c->txtGroupNm->setText(u8("  안내  "));
    c->save();
    EXPECT_EQ(boxes.last().text, u8("정상적으로 양식분류를 등록 하였습니다."));
    ASSERT_EQ(m->fpSpreadMst->MaxRows(), 2);
    EXPECT_EQ(m->fpSpreadMst->Text(E_Mail_GroupSelect::MstCol::Name, 2), u8("안내"));
    WindowRegistry::instance().unload(QStringLiteral("E_Mail_GroupMst"));
    c = qobject_cast<E_Mail_GroupMst *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_GroupMst")));
    c->pboolAdd = true;
    c->txtGroupNm->setText(u8("안내"));
    // The same name a second time is refused with the taken box.
    c->save();
    EXPECT_EQ(boxes.last().title, u8("기 등록된 양식분류"));
    WindowRegistry::instance().unload(QStringLiteral("E_Mail_GroupMst"));

    auto *t = qobject_cast<E_Mail_GroupSub *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_GroupSub")));
    ASSERT_TRUE(t);
    t->pboolAdd = true;
    // The editor's combo offers both categories.
    ASSERT_EQ(t->CbGroup->count(), 2);
    t->CbGroup->setCurrentIndex(t->CbGroup->findText(u8("안내")));
    t->txtTitle->setText(u8("방문 안내"));
    // A save with an empty body stops at the body box before anything is written.
    t->save();
    EXPECT_EQ(boxes.last().title, u8("본문내용:"));
    t->txtBody->setPlainText(u8("내일 방문합니다.\n감사합니다."));
    t->save();
    EXPECT_EQ(boxes.last().text, u8("정상적으로 이메일 양식을 등록 하였습니다."));
    ASSERT_EQ(m->fpSpread->MaxRows(), 1);
    EXPECT_EQ(m->fpSpread->Text(E_Mail_GroupSelect::Col::Title, 1), u8("방문 안내"));
    const QString code = m->fpSpread->Text(E_Mail_GroupSelect::Col::Code, 1);
    WindowRegistry::instance().unload(QStringLiteral("E_Mail_GroupSub"));
    t = qobject_cast<E_Mail_GroupSub *>(WindowRegistry::instance().load(QStringLiteral("E_Mail_GroupSub")));
    // A reloaded editor fills category and body from the code, with the bare LF kept.
    t->GetGroupSubData(code);
    EXPECT_EQ(t->CbGroup->currentText(), u8("안내"));
    EXPECT_EQ(t->txtBody->toPlainText(), u8("내일 방문합니다.\n감사합니다."));
    boxes.clear();
}

TEST_P(Mail, ListRecipientsGetOneDraftWithTheTemplate)
{
    // The template is put in category 1, which the send window's first category list shows.
    call("sI_MailGroupSub", {1, u8("감사 인사"), u8("고맙습니다.\r\n세차팀 드림")});
    // A list's grid of names, addresses and ticks.
    enum : int { NameCol = 1, MailCol = 2, TickCol = 3 };
    SpreadGrid grid;
    grid.SetMaxCols(TickCol);
    // Expected per row: the first is kept, the second (empty address) and third (text no-address)
    // are dropped, the fourth is kept with its blanks trimmed, and the fifth (tick "0") is
    // dropped.
    grid.AddRow({u8("홍길동"), QStringLiteral("hong@example.com"), QStringLiteral("1")});
    grid.AddRow({u8("김철수"), QString(), QStringLiteral("1")});
    grid.AddRow({u8("이영희"), QStringLiteral("no-address"), QStringLiteral("1")});
    grid.AddRow({u8("박민수"), QStringLiteral(" park@example.com "), QStringLiteral("1")});
    grid.AddRow({u8("최"), QStringLiteral("choi@example.com"), QStringLiteral("0")});
    E_Mail_Send *w = sendWindow();
    ASSERT_TRUE(w);
    w->AddRecipients(&grid, NameCol, MailCol, TickCol);
    ASSERT_EQ(w->fpSpread->MaxRows(), 2);
    // Numbers run 1 and 2 over the kept rows.
    EXPECT_EQ(w->fpSpread->Text(E_Mail_Send::Col::Number, 2), QStringLiteral("2"));
    EXPECT_EQ(w->fpSpread->Text(E_Mail_Send::Col::Mail, 2), QStringLiteral("park@example.com"));
    // No template picked yet (the first category's list stays closed until chosen).
    EXPECT_EQ(w->CbSubJect->count(), 0);
    // Sending without a template shows one box and writes no draft.
    w->BtnFunc_Click(E_Mail_Send::Func::Send);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("메일발송"));
    boxes.clear();
    // Choosing the category loads its list and selects its only template.
    w->CbGroup_Click();
    EXPECT_EQ(w->CbSubJect->currentText(), u8("감사 인사"));
    // Deleting row 1 leaves the fourth row's address as the only recipient.
    w->fpSpread_Click(E_Mail_Send::Col::Delete, 1);
    w->BtnFunc_Click(E_Mail_Send::Func::Send);
    ASSERT_EQ(mail.files.size(), 1);
    const ParsedMail m = mail.last();
    EXPECT_EQ(m.headers.value(QStringLiteral("to")), QStringLiteral("park@example.com"));
    EXPECT_EQ(m.headers.value(QStringLiteral("subject")), u8("감사 인사"));
    EXPECT_EQ(m.body, u8("고맙습니다.\r\n세차팀 드림"));
    EXPECT_TRUE(m.files.isEmpty());
    // The window hides after a successful send.
    EXPECT_FALSE(w->isVisible());
}

TEST_P(Mail, OnePersonGetsTheTickedServerFilesAttached)
{
    // The fake FTP server holds two files, and the Setup row points the program at it in passive
    // mode.
    FakeFtpServer server(QStringLiteral("wash"), QStringLiteral("pw"));
    server.addFile(QStringLiteral("REPORT/C1/견적서.pdf"), "quote-bytes");
    server.addFile(QStringLiteral("REPORT/C1/완료.jpg"), "photo-bytes");
    ASSERT_TRUE(DbOpen());
    DbRun([&](DbSession &s) {
        s.exec(QStringLiteral("INSERT INTO Setup (RFTP_HOST, RFTP_USER, RFTP_PASS, RFTP_PORT, RFTP_PASSIVE) VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("127.0.0.1"), QStringLiteral("wash"), QStringLiteral("pw"), int(server.port()),
                QStringLiteral("1")});
    });
    DbClose();
    LoadSetup();
    call("sI_MailGroupSub", {1, u8("자료 송부"), u8("자료를 보내 드립니다.")});
    // A file an earlier send left is cleared first.
    QDir().mkpath(ProgramPath(QStringLiteral("TempMailAtteFile")));
    ws.writeFile(QStringLiteral("TempMailAtteFile/old.txt"), "old");

    E_Mail_Send *w = sendWindow();
    ASSERT_TRUE(w);
    // Five entries: the one with an empty path is dropped, leaving four rows; one file is missing
    // on the server; and one display name tries to climb out of the folder.
    w->SetSingleRecipient(u8("홍길동"), QStringLiteral("hong@example.com"),
                          {{QStringLiteral("REPORT/C1/견적서.pdf"), u8("견적서.pdf"), false},
                           {QString(), u8("빈 경로"), false},
                           {QStringLiteral("REPORT/C1/없음.pdf"), u8("없음.pdf"), false},
                           {QStringLiteral("REPORT/C1/완료.jpg"), u8("../완료.jpg"), true},
                           {QStringLiteral("REPORT/C1/안보냄.pdf"), u8("안보냄.pdf"), true}});
    ASSERT_TRUE(w->singleMode());
    ASSERT_EQ(w->fpSpreadFile->MaxRows(), 4);
    EXPECT_EQ(w->fpSpreadFile->Text(E_Mail_Send::FileCol::State, 3), u8("완료"));
    for (int r : {1, 2, 3})
        w->fpSpreadFile_Click(E_Mail_Send::FileCol::Name, r);
    w->CbGroup_Click();
    // The missing file gives one download-failure box, but the draft still goes out with the two
    // files that exist. The "../" prefix is dropped, so nothing lands beside the program folder,
    // and the leftover old.txt is cleared.
    w->BtnFunc_Click(E_Mail_Send::Func::Send);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("파일 다운로드 실패!!!"));
    ASSERT_EQ(mail.files.size(), 1);
    const ParsedMail m = mail.last();
    EXPECT_EQ(m.headers.value(QStringLiteral("to")), QStringLiteral("hong@example.com"));
    EXPECT_EQ(m.headers.value(QStringLiteral("subject")), u8("자료 송부"));
    ASSERT_EQ(m.files.size(), 2);
    EXPECT_EQ(m.files.value(u8("견적서.pdf")), QByteArray("quote-bytes"));
    EXPECT_EQ(m.files.value(u8("완료.jpg")), QByteArray("photo-bytes"));
    EXPECT_FALSE(QFile::exists(ws.file(QStringLiteral("완료.jpg"))));
    EXPECT_FALSE(QFile::exists(ws.file(QStringLiteral("TempMailAtteFile/old.txt"))));
    EXPECT_FALSE(w->isVisible());
    boxes.clear();
}

TEST_P(Mail, NoMailProgramGivesItsBox)
{
    // The launcher reports failure, as when no mail program can be opened.
    mail.ok = false;
    ComposeOutlookMail(QStringLiteral("a@b.c"), QStringLiteral("s"), QStringLiteral("b"), {});
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().title, u8("Email 발송"));
    // The busy flag is back to 0 even after this failure.
    EXPECT_EQ(BusyFlag, 0);
    boxes.clear();
}

// Each Mail test runs once per engine returned by TestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, Mail, testing::ValuesIn(TestEngines()), EngineParamName);
} // namespace
