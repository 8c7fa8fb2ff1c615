/*
 * Runs the update client end to end against a fake HTTP server and temporary folders, checking
 * which files end up on disk, which message boxes appear, what the wizard pages show and which
 * version of a fake main program starts. The fixture signs a manifest of the release tree with a
 * fresh key pair, serves it with every release file, and runs the client while a 10 ms timer
 * inspects any visible wizard and lets a test press its buttons. Seen keeps what the last tick
 * read before the wizard closed, and started.txt, written by the fake program, tells which version
 * ran and with how many arguments.
 */
#include "FakeUpdateServer.h"
#include "Manifest.h"
#include "SingleInstance.h"
#include "TestSupport.h"
#include "UpdateClient.h"
#include "UpdateSession.h"
#include "UpdateSettings.h"
#include "UpdateWizard.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <sodium.h>

#include <functional>

namespace {
using Files = QMap<QString, QByteArray>;

// Server folder prefix: every file the fixture serves lives under it, and options gives the client
// the same value.
const QString kFolder = QStringLiteral("VELMORIX/");

// The fake main program notes each start, with its argument count, beside itself.
QByteArray mainProgram(const char *version)
{
    // A shell script appending its version and $# to started.txt in its own folder, so a line "v2
    // 0" means the updated program ran with no arguments.
    return QByteArray("#!/bin/sh\necho \"") + version + " $#\" >> \"$(dirname \"$0\")/started.txt\"\n";
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A missing or unopenable file reads as empty, which starts treats as no lines yet.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeTree(const QString &root, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Keys are relative paths that may contain subfolders, so parent folders are made first.
        const QString path = QDir(root).filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // An ASSERT in a void helper only returns from writeTree; the calling test goes on after
        // the recorded failure.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(it.value());
        f.close();
        // Only the main program gets the owner execute bit, so it can be started as a script.
        if (it.key() == kMainProgramName)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
}

// What a test saw of the wizard while the client ran.
struct Seen {
    bool wizardShown = false;
    QList<int> pages;
    QString finishText;
    QString details;
    bool detailsHidden = true;
    QString fileCount;
    QString totalKb;
    // -1 tells a test the progress bar was never read.
    int totalBar = -1;
    QString stateLine;
    QString fileName;
};

class UpdateClientTest : public testing::Test {
protected:
    // Each test gets a new key pair and two trees: the main program and lib.dat differ, same.dat
    // is identical and should never be fetched, and the release adds a 200 000-byte file with a
    // non-ASCII name in a subfolder plus the details file.
    void SetUp() override
    {
        // sodium_init returns 1 when already initialised and -1 on failure, so only a negative
        // result stops the test.
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(pk.data()), reinterpret_cast<unsigned char *>(sk.data()));
        installed = {{kMainProgramName, mainProgram("v1")}, {QStringLiteral("lib.dat"), "old library"},
                     {QStringLiteral("same.dat"), "unchanged"}};
        release = {{kMainProgramName, mainProgram("v2")}, {QStringLiteral("lib.dat"), "new library!"},
                   {QStringLiteral("same.dat"), "unchanged"},
                   {QStringLiteral("plugins/새 모듈.bin"), QByteArray(200'000, 'x')},
                   {QStringLiteral("UpdateNote.txt"), "변경 내용\n- 계약 목록 수정"}};
    }

    void install() { writeTree(installDir.path(), installed); }

    // Puts the release on the server with a manifest signed by key.
    QByteArray publish(const QString &details = QStringLiteral("UpdateNote.txt"), const QByteArray &key = {},
                       const QString &product = kProductKey)
    {
        QTemporaryDir releaseDir;
        writeTree(releaseDir.path(), release);
        // The manifest describes a temporary copy of the release tree, so it matches exactly the
        // bytes served below.
        const QByteArray text = FormatManifest(DescribeFolder(releaseDir.path(), product, details));
        // An empty key signs with the fixture's own secret key; any other key yields a signature
        // the client's public key should reject.
        serveManifest(text, SignManifest(text, key.isEmpty() ? sk : key));
        // Every release file is served, unchanged same.dat too, so a request for it in the log
        // would show a needless download.
        for (auto it = release.cbegin(); it != release.cend(); ++it)
            server.setFile(kFolder + it.key(), it.value());
        // Returned so a test can serve an altered manifest beside the original signature.
        return text;
    }

    void serveManifest(const QByteArray &text, const QByteArray &sig)
    {
        server.setFile(kFolder + kManifestName, text);
        server.setFile(kFolder + kSignatureName, sig);
    }

    UpdateClientOptions options(const QStringList &args = {}) const
    {
        UpdateClientOptions o;
        o.arguments = args;
        o.programFolder = installDir.path();
        // A path in the fixture's own temporary folder, so each test's single-instance check is
        // separate from every other test's.
        o.instancePath = instanceDir.filePath(QStringLiteral("instance"));
        // The account and password match the ones the fixture server was built with; otherwise
        // every request gets 401.
        o.server = {server.url(), QStringLiteral("twUpdate"), QStringLiteral("wbMorlex7351"), kFolder, pk};
        return o;
    }

    // Runs the client; step is called on the shown wizard every few
    // milliseconds until it closes; the run is cut off after 20 seconds.
    int run(const QStringList &args, const std::function<void(UpdateWizard *)> &step = {})
    {
        QElapsedTimer clock;
        clock.start();
        QTimer tick;
        // The callback runs on this thread, so it fires only while RunUpdateClient processes
        // events, and the widgets are touched from the GUI thread.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *wizard = qobject_cast<UpdateWizard *>(w);
                if (!wizard || !wizard->isVisible())
                    continue;
                note(wizard);
                if (clock.elapsed() > 20'000) {
                    ADD_FAILURE() << "wizard still open after 20 s on page " << wizard->currentPage();
                    // Cancelling closes the wizard so RunUpdateClient can return and the test
                    // reports its failure instead of hanging.
                    wizard->btnCancel->click();
                } else if (step) {
                    step(wizard);
                }
            }
        });
        // The timer is local to run, so it lives exactly as long as the RunUpdateClient call
        // below.
        tick.start(10);
        return RunUpdateClient(options(args));
    }

    void note(UpdateWizard *w)
    {
        seen.wizardShown = true;
        // Only changes are appended, so pages holds distinct consecutive pages, for example
        // Progress then Finish.
        if (seen.pages.isEmpty() || seen.pages.last() != w->currentPage())
            seen.pages.append(w->currentPage());
        const ProgressPage *p = w->progressPage();
        // Read on every tick; once the wizard closes, the fields keep what the last tick saw.
        seen.fileCount = p->lblFileCount->text();
        seen.totalKb = p->lblTotalKb->text();
        seen.totalBar = p->prgTotal->value();
        seen.stateLine = p->lblState->text();
        seen.fileName = p->lblFileName->text();
        seen.finishText = w->finishPage()->lblText->text();
        seen.details = w->finishPage()->txtDetails->toPlainText();
        seen.detailsHidden = w->finishPage()->txtDetails->isHidden();
    }

    // Presses Finish once the finish page allows it.
    static void finishWhenDone(UpdateWizard *w)
    {
        // The page may show before it enables Finish, and clicking a disabled button does nothing,
        // so this waits for the enabled state.
        if (w->currentPage() == UpdateWizard::Finish && w->btnFinish->isEnabled())
            w->btnFinish->click();
    }

    // Lines the fake main program wrote, waiting a little for a start.
    QStringList starts(int expected = 1) const
    {
        const QString path = installDir.filePath(QStringLiteral("started.txt"));
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        // The main program is a separate process and may write later; this polls every 20 ms for
        // up to 5 s and then returns whatever is there, possibly fewer lines than expected.
        do {
            lines = QString::fromUtf8(readAll(path)).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= expected)
                break;
            QTest::qWait(20);
        } while (clock.elapsed() < 5000);
        return lines;
    }

    void expectInstalledUnchanged() const
    {
        for (auto it = installed.cbegin(); it != installed.cend(); ++it)
            EXPECT_EQ(readAll(installDir.filePath(it.key())), it.value()) << it.key().toStdString();
        // The release-only plugin must be absent as well, since a refused update adds nothing.
        EXPECT_FALSE(QFile::exists(installDir.filePath(QStringLiteral("plugins/새 모듈.bin"))));
        expectNoPartFiles();
    }

    void expectNoPartFiles() const
    {
        // Hidden is included so dot-files are listed too; any leftover .update-part file is a
        // failure.
        QDirIterator it(installDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            EXPECT_FALSE(it.next().endsWith(QLatin1String(".update-part"))) << it.filePath().toStdString();
    }

    // Sized by libsodium's constants and filled by crypto_sign_keypair in SetUp.
    QByteArray pk{crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized};
    QByteArray sk{crypto_sign_SECRETKEYBYTES, Qt::Uninitialized};
    // One server per test; its credentials are the ones options passes to the client.
    FakeUpdateServer server{"twUpdate", "wbMorlex7351"};
    QTemporaryDir installDir;
    QTemporaryDir instanceDir;
    Files installed;
    Files release;
    MsgBoxRecorder boxes;
    Seen seen;
};

// Appended by the client to its error texts, as the expected box texts below show.
const QString kSupport = QStringLiteral("\n\n자세한 사항은 (주)TARNWELL 고객지원센터(TEL: 0000-1234)로 문의하시기 바랍니다.");
const QString kInstalledText = QStringLiteral("(주)TARNWELL(R) 자동 업데이트 마법사가 사용자의 컴퓨터에 최신버전의 "
                                              "'(주)TARNWELL DODAreru' 업데이트 파일을 정상적으로 설치 완료 하였습니다.");
const QString kUpToDate = QStringLiteral("시스템에 설치된 모든 구성요소는 최신 버전입니다.");
} // namespace

TEST_F(UpdateClientTest, OutOfDateInstallationIsUpdatedAndTheNewMainProgramStarted)
{
    install();
    publish();
    // finishWhenDone closes the sheet as soon as installation has finished.
    EXPECT_EQ(run({}, finishWhenDone), 0);

    EXPECT_EQ(boxes.count(), 0u);
    // The check ran before the sheet: it opens at the progress page.
    EXPECT_EQ(seen.pages, (QList<int>{UpdateWizard::Progress, UpdateWizard::Finish}));
    EXPECT_EQ(seen.finishText, kInstalledText);
    EXPECT_EQ(seen.fileCount, QStringLiteral("전체 파일 (4 / 4)"));
    // Only the four files that differ are summed; same.dat matches and is skipped, which is also
    // why the count reads 4 / 4.
    quint64 total = 0;
    for (const QString &name : {kMainProgramName, QStringLiteral("lib.dat"), QStringLiteral("plugins/새 모듈.bin"),
                                QStringLiteral("UpdateNote.txt")})
        total += quint64(release[name].size());
    EXPECT_EQ(seen.totalKb, KbText(total, total));
    // The last tick before closing saw the total bar at 1000.
    EXPECT_EQ(seen.totalBar, 1000);
    EXPECT_EQ(seen.details, QStringLiteral("변경 내용\n- 계약 목록 수정"));
    EXPECT_TRUE(seen.detailsHidden);

    for (auto it = release.cbegin(); it != release.cend(); ++it)
        EXPECT_EQ(readAll(installDir.filePath(it.key())), it.value()) << it.key().toStdString();
    EXPECT_TRUE(QFileInfo(installDir.filePath(kMainProgramName)).isExecutable());
    // The unchanged file was never fetched.
    EXPECT_FALSE(server.requests().contains(kFolder + QStringLiteral("same.dat")));
    expectNoPartFiles();
    // The updated program, with no arguments.
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v2 0")});
}

TEST_F(UpdateClientTest, TamperedFileIsRefusedAndNothingIsReplaced)
{
    // Three ways lib.dat can differ from what was signed: same length with other bytes, longer,
    // and shorter.
    const struct { const char *name; QByteArray served; } cases[] = {
        {"same size, other bytes", "new librarX!"},
        {"longer than signed", "new library!and more"},
        {"shorter than signed", "new"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts clean: start log, boxes and snapshots are reset, then the installation
        // and release are written again.
        QFile::remove(installDir.filePath(QStringLiteral("started.txt")));
        boxes.clear();
        seen = {};
        install();
        publish();
        // Replaces the correct lib.dat that publish has just served.
        server.setFile(kFolder + QStringLiteral("lib.dat"), c.served);
        EXPECT_EQ(run({}, [&](UpdateWizard *w) {
                      // The sheet waits on the progress page with only Cancel usable.
                      if (boxes.count() == 1 && w->currentPage() == UpdateWizard::Progress) {
                          EXPECT_FALSE(w->btnNext->isEnabled());
                          EXPECT_FALSE(w->btnFinish->isEnabled());
                          EXPECT_FALSE(w->btnBack->isEnabled());
                          w->btnCancel->click();
                      }
                  }),
                  0);
        // Exactly one box: a critical error with the wizard's title.
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QStringLiteral("업데이트 중 알수없는 오류에 의해 취소 되었습니다.") + kSupport);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        EXPECT_EQ(boxes.last().title, kWizardTitle);
        // The progress page keeps the refused file's name with a verification message.
        EXPECT_EQ(seen.stateLine, QStringLiteral("검증에 실패하여 설치하지 않았습니다."));
        EXPECT_EQ(seen.fileName, QStringLiteral("lib.dat"));
        expectInstalledUnchanged();
        // The old program is still started.
        EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
    }
}

// A later file's target is a folder: its rename fails after the earlier
// files were renamed, and those get their old files back.
TEST_F(UpdateClientTest, FileThatCannotBePutInPlaceLeavesEveryFileAsItWas)
{
    install();
    const QString blocked = QStringLiteral("plugins/새 모듈.bin");
    // A non-empty folder stands where the new plugin file would go, so putting that file in place
    // fails.
    ASSERT_TRUE(QDir(installDir.path()).mkpath(blocked + QStringLiteral("/inside")));
    publish();
    EXPECT_EQ(run({}, [&](UpdateWizard *w) {
                  if (boxes.count() == 1 && w->currentPage() == UpdateWizard::Progress)
                      w->btnCancel->click();
              }),
              0);

    ASSERT_EQ(boxes.count(), 1u);
    const QString notInstalled = QStringLiteral("교체할 수 없는 파일이 있어 모든 파일을 업데이트 전 상태로 두었습니다.");
    // The box joins the generic error, the reason and the blocked path.
    EXPECT_EQ(boxes.last().text, QStringLiteral("업데이트 중 알수없는 오류에 의해 취소 되었습니다.\n\n") + notInstalled
                                     + QLatin1Char('\n') + blocked + kSupport);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_EQ(seen.stateLine, notInstalled);
    EXPECT_EQ(seen.fileName, blocked);
    for (auto it = installed.cbegin(); it != installed.cend(); ++it)
        EXPECT_EQ(readAll(installDir.filePath(it.key())), it.value()) << it.key().toStdString();
    EXPECT_TRUE(QFileInfo(installDir.filePath(kMainProgramName)).isExecutable());
    // The blocking folder is left where it was.
    EXPECT_TRUE(QFileInfo(installDir.filePath(blocked)).isDir());
    // A file new in the release, renamed before the failure, is gone again.
    EXPECT_FALSE(QFile::exists(installDir.filePath(QStringLiteral("UpdateNote.txt"))));
    QDirIterator it(installDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        // Neither downloaded parts nor saved .update-old copies may remain once the old files are
        // back.
        EXPECT_FALSE(name.endsWith(QLatin1String(".update-part")) || name.endsWith(QLatin1String(".update-old")))
            << name.toStdString();
    }
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
}

TEST_F(UpdateClientTest, CancelDuringTheDownloadReplacesNothing)
{
    install();
    publish();
    // lib.dat's answer is held back 3 s, long enough for the step to cancel while the client waits
    // for it.
    server.setDelay(kFolder + QStringLiteral("lib.dat"), 3000);
    EXPECT_EQ(run({}, [](UpdateWizard *w) {
                  // Cancel is clicked once the progress page names lib.dat, that is, while its
                  // download is pending.
                  if (w->progressPage()->lblFileName->text() == QStringLiteral("lib.dat"))
                      w->btnCancel->click();
              }),
              0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("사용자에 의해 취소 되었습니다."));
    // A user's cancel gives an exclamation box, unlike the critical box of a failure.
    EXPECT_EQ(boxes.last().icon, MsgIcon::Exclamation);
    expectInstalledUnchanged();
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
}

TEST_F(UpdateClientTest, UpToDateInstallationStartsTheMainProgramSilently)
{
    // Installed equals release, so no file needs replacing.
    installed = release;
    install();
    publish();
    // Only an exact first "noauto" opens the wizard.
    const QStringList argLists[] = {{}, {QStringLiteral("NOAUTO")}, {QStringLiteral("x"), QStringLiteral("noauto")}};
    for (const QStringList &args : argLists) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        QFile::remove(installDir.filePath(QStringLiteral("started.txt")));
        // seen is not reset between cases, so wizardShown stays false only if no case showed the
        // sheet.
        EXPECT_EQ(run(args), 0);
        EXPECT_FALSE(seen.wizardShown);
        EXPECT_EQ(boxes.count(), 0u);
        EXPECT_EQ(starts(), QStringList{QStringLiteral("v2 0")});
    }
}

TEST_F(UpdateClientTest, FailedCheckShowsItsBoxChangesNothingAndStartsTheMainProgram)
{
    const QString unreadable = QStringLiteral("서버에서 버전정보를 읽어들일 수가 없습니다.") + kSupport;
    const QString noConnection = QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport;
    QByteArray otherKey(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    QByteArray otherPk(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(otherPk.data()),
                        reinterpret_cast<unsigned char *>(otherKey.data()));
    // Each case serves something the client should refuse before touching the installation.
    const struct { const char *name; std::function<void()> serve; QString box; } cases[] = {
        {"no manifest on the server", [&] { server.clear(); }, noConnection},
        {"signed by another key", [&] { publish({}, otherKey); }, unreadable},
        {"manifest changed after signing", [&] {
             const QByteArray text = publish();
             // Appends another file line after signing, so the signature no longer matches the
             // text.
             server.setFile(kFolder + kManifestName, text + "file 644 1 " + QByteArray(64, '0') + " evil\n");
         }, unreadable},
        {"another product", [&] { publish({}, {}, QStringLiteral("other")); }, unreadable},
        {"unsafe path signed", [&] {
             // Signed with the right key yet naming a path outside the folder; it gets its own
             // box.
             const QByteArray text = "VELMORIX-UPDATE 1\nproduct " + kProductKey.toUtf8() + "\nfile 644 1 "
                 + QByteArray(64, '0') + " ../outside\n";
             serveManifest(text, SignManifest(text, sk));
         }, QStringLiteral("업데이트 대상 항목을 만들 수 없습니다.") + kSupport},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(installDir.filePath(QStringLiteral("started.txt")));
        boxes.clear();
        // Also empties the request log and delays left by the previous case.
        server.clear();
        install();
        c.serve();
        // With no arguments, a failed check shows its box without opening the wizard.
        EXPECT_EQ(run({}), 0);
        EXPECT_FALSE(seen.wizardShown);
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, c.box);
        EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
        expectInstalledUnchanged();
        EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
    }
}

// Without an update server the program starts with no box and no wizard; the
// wizard asked for by hand still reports the failed connection.
TEST_F(UpdateClientTest, NoServerConfiguredStartsTheProgramSilently)
{
    install();
    UpdateClientOptions o = options();
    // An empty address means no server is configured.
    o.server.address.clear();
    EXPECT_EQ(RunUpdateClient(o), 0);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_FALSE(seen.wizardShown);
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
}

TEST_F(UpdateClientTest, WrongAccountIsAConnectionFailure)
{
    // A second server whose credentials differ answers every request with 401.
    FakeUpdateServer otherAccount("someone", "else");
    install();
    UpdateClientOptions o = options();
    o.server.address = otherAccount.url();
    // Both files exist there, so only the authorisation decides the outcome.
    otherAccount.setFile(kFolder + kManifestName, "x");
    otherAccount.setFile(kFolder + kSignatureName, "x");
    EXPECT_EQ(RunUpdateClient(o), 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("업데이트 서버 접속에 실패했습니다.") + kSupport);
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
}

TEST_F(UpdateClientTest, WizardModeUpToDateTellsSoOnTheFinishPage)
{
    installed = release;
    install();
    // An empty name means the manifest names no details file.
    publish({}); // no details file named
    EXPECT_EQ(run({QStringLiteral("noauto")}, [](UpdateWizard *w) {
                  if (w->currentPage() == UpdateWizard::Welcome && w->btnNext->isEnabled())
                      w->btnNext->click();
                  if (w->currentPage() == UpdateWizard::Finish && w->btnFinish->isEnabled()) {
                      // No details file named: the box opens empty.
                      w->finishPage()->btnDetails->click();
                      // The details button changes its label once the box is shown.
                      EXPECT_EQ(w->finishPage()->btnDetails->text(), QStringLiteral("자세히 <<"));
                      EXPECT_FALSE(w->finishPage()->txtDetails->isHidden());
                      EXPECT_EQ(w->finishPage()->txtDetails->toPlainText(), QString());
                      w->btnFinish->click();
                  }
              }),
              0);
    EXPECT_EQ(seen.pages.first(), UpdateWizard::Welcome);
    EXPECT_EQ(seen.pages.last(), UpdateWizard::Finish);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, kUpToDate);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Information);
    EXPECT_EQ(seen.finishText, kUpToDate);
    // An up-to-date check downloads no release file.
    EXPECT_FALSE(server.requests().contains(kFolder + QStringLiteral("lib.dat")));
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v2 0")});
}

TEST_F(UpdateClientTest, WizardModeFailureSaysSoAndMissingDetailsFileLeavesTheBoxEmpty)
{
    install();
    // The manifest still names UpdateNote.txt, but the server never serves it.
    release.remove(QStringLiteral("UpdateNote.txt")); // named by the manifest, never delivered
    publish(QStringLiteral("UpdateNote.txt"));
    // A signature over other text makes the check fail after Next is pressed.
    server.setFile(kFolder + kSignatureName, SignManifest("other", sk));
    EXPECT_EQ(run({QStringLiteral("noauto")}, [](UpdateWizard *w) {
                  if (w->currentPage() == UpdateWizard::Welcome && w->btnNext->isEnabled())
                      w->btnNext->click();
                  finishWhenDone(w);
              }),
              0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(seen.pages.last(), UpdateWizard::Finish);
    EXPECT_NE(seen.finishText, kInstalledText);
    // The finish page reports the failure instead of the installed text.
    EXPECT_TRUE(seen.finishText.contains(QStringLiteral("설치하지 못했습니다")));
    expectInstalledUnchanged();
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});

    // Installed, but the named details file is not there.
    boxes.clear();
    seen = {};
    QFile::remove(installDir.filePath(QStringLiteral("started.txt")));
    // Publishing again restores a valid signature; the first run left v1 in place, so this run
    // installs.
    publish(QStringLiteral("UpdateNote.txt"));
    EXPECT_EQ(run({}, finishWhenDone), 0);
    EXPECT_EQ(boxes.count(), 0u);
    EXPECT_EQ(seen.finishText, kInstalledText);
    // The named details file was never delivered, so the details box stays empty.
    EXPECT_EQ(seen.details, QString());
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v2 0")});
}

TEST_F(UpdateClientTest, CancelOnTheWelcomePageChecksNothing)
{
    install();
    publish();
    EXPECT_EQ(run({QStringLiteral("noauto")}, [](UpdateWizard *w) {
                  if (w->currentPage() == UpdateWizard::Welcome && w->btnNext->isEnabled()) {
                      EXPECT_FALSE(w->btnBack->isEnabled());
                      EXPECT_FALSE(w->btnFinish->isEnabled());
                      w->btnCancel->click();
                  }
              }),
              0);
    // Cancelling on the welcome page sends no request at all.
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(boxes.count(), 0u);
    expectInstalledUnchanged();
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
}

TEST_F(UpdateClientTest, SecondInstanceRaisesTheFirstAndStartsNothing)
{
    install();
    publish();
    int secondResult = -1;
    bool raised = false;
    EXPECT_EQ(run({QStringLiteral("noauto")}, [&](UpdateWizard *w) {
                  // On the first tick the wizard is minimised and a second client is run
                  // in-process while the first one's sheet is open.
                  if (secondResult == -1) {
                      w->showMinimized();
                      // The second run meets the running instance, asks it to come forward and
                      // returns 0 without checking or starting anything.
                      secondResult = RunUpdateClient(options());
                      return;
                  }
                  // Once the first wizard is no longer minimised it has been raised, and the test
                  // cancels it.
                  if (!raised && !w->isMinimized()) {
                      raised = true;
                      w->btnCancel->click();
                  }
              }),
              0);
    EXPECT_EQ(secondResult, 0);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(server.requests().isEmpty());
    // Only the first instance started the main program.
    QTest::qWait(200);
    EXPECT_EQ(starts(), QStringList{QStringLiteral("v1 0")});
}

TEST(SingleInstance, LaterStartAsksTheRunningOneToComeForward)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("wizard"));
    SingleInstance first(base);
    ASSERT_TRUE(first.acquire());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    {
        SingleInstance second(base);
        // The second holder on the same base is refused; the signal is awaited after it has left
        // scope, so the request must outlive it.
        EXPECT_FALSE(second.acquire());
        second.raiseOther();
    }
    EXPECT_TRUE(raised.wait(5000));
}

TEST_F(UpdateClientTest, MissingMainProgramIsReported)
{
    // Neither tree has the main program, so the check finds nothing to update and the client
    // reports the program missing.
    release.remove(kMainProgramName);
    installed = release;
    install();
    publish();
    EXPECT_EQ(run({}), 0);
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("주 실행파일(VELMORIXRun.exe)이 없습니다.\n자동 업데이트를 실행해 주십시오.")
                                     + kSupport);
    EXPECT_EQ(boxes.last().title, kWizardTitle);
}

// Read from the folder of the installation, not the workstation folder.
TEST(UpdateSettings, InstallIniOverridesTheBuiltInAccount)
{
    TestWorkstation ws;
    QTemporaryDir installation;
    // An Install.ini in the workstation folder is ignored: the built-in values stay, with an empty
    // address and a 32-byte key.
    ws.writeFile(QStringLiteral("Install.ini"), "[Update]\nServer=https://workstation.example/\n");
    UpdateServer s = UpdateServerFromSettings(installation.path());
    EXPECT_EQ(s.address, QString());
    EXPECT_EQ(s.account, QStringLiteral("twUpdate"));
    EXPECT_EQ(s.password, QStringLiteral("wbMorlex7351"));
    EXPECT_EQ(s.folder, QStringLiteral("VELMORIX/"));
    EXPECT_EQ(s.publicKey.size(), 32);

    QFile ini(QDir(installation.path()).filePath(QStringLiteral("Install.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // An Install.ini in the installation folder overrides address, account, password and the
    // base64 public key.
    ini.write("[Update]\nServer=https://updates.example/\nAccount=a\nPassword=p\nPublicKey="
              + QByteArray(32, '\x07').toBase64() + "\n");
    ini.close();
    s = UpdateServerFromSettings(installation.path());
    EXPECT_EQ(s.address, QStringLiteral("https://updates.example/"));
    EXPECT_EQ(s.account, QStringLiteral("a"));
    EXPECT_EQ(s.password, QStringLiteral("p"));
    EXPECT_EQ(s.publicKey, QByteArray(32, '\x07'));
}
