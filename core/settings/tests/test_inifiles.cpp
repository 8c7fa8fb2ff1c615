/*
 * Tests INI handling as the workstation uses it. Covered: CP949 lines written by Windows peers,
 * the over-1MB refusal and its single deferred box, owner-only permissions for new files, several
 * keys in one write, and the demo workstation's files.
 */
#include "ActionGuard.h"
#include "Demo.h"
#include "Ini.h"
#include "Paths.h"
#include "SettingsChecks.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing file reads as a marker, so it can never equal expected content.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT returns only from this helper, not from the calling test.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Owner read and write are required, and group or other read or write is refused. Execute bits are
// not looked at.
bool ownerOnly(const QString &path)
{
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner)
           && !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther));
}

// "세차장" and "서울" in CP949, as the peers on Windows write them.
const QByteArray kCp949Name("\xBC\xBC\xC2\xF7\xC0\xE5");
const QByteArray kCp949City("\xBC\xAD\xBF\xEF");

// CP949 values read back as Hangul, and section and key names match in any case. Writing another
// key leaves the CP949 bytes as they were, while the written key is stored in UTF-8.
TEST(IniFiles, Cp949LinesReadAsHangulAndStayUnchangedWhenOthersAreWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZerAvav.ini"));
    const QByteArray original = "[Login]\r\nNAME=" + kCp949Name + "\r\nCITY=" + kCp949City + "\r\nID=kim\r\n";
    writeAll(path, original);
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("NAME"), path), QStringLiteral("세차장"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("login"), QStringLiteral("city"), path), QStringLiteral("서울"));

    ASSERT_TRUE(WriteIniValue(QStringLiteral("Login"), QStringLiteral("ID"), QStringLiteral("박"), path));
    EXPECT_EQ(readAll(path), "[Login]\r\nNAME=" + kCp949Name + "\r\nCITY=" + kCp949City + "\r\nID="
                                 + QStringLiteral("박").toUtf8() + "\r\n");
    // An edited CP949 line is written back in UTF-8.
    ASSERT_TRUE(WriteIniValue(QStringLiteral("Login"), QStringLiteral("CITY"), QStringLiteral("부산"), path));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("CITY"), path), QStringLiteral("부산"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Login"), QStringLiteral("NAME"), path), QStringLiteral("세차장"));
    // The NAME line still holds its CP949 bytes after CITY was rewritten.
    EXPECT_TRUE(readAll(path).contains("NAME=" + kCp949Name + "\r\n"));
}

TEST(IniFiles, AFileOverOneMegabyteIsRefusedWithOneBox)
{
    MsgBoxRecorder boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Huge.ini"));
    // 1,048,576 ';' bytes plus the header puts the file just over 1MB.
    const QByteArray content = "[Login]\nOWNREGNO=123\n" + QByteArray(1024 * 1024, ';');
    writeAll(path, content);
    EXPECT_TRUE(ReadIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), path).isEmpty());
    EXPECT_TRUE(ReadIniValue(QStringLiteral("Login"), QStringLiteral("OWNREGNO"), path).isEmpty());
    // The refused file also fails the write and stays byte for byte as it was.
    EXPECT_FALSE(WriteIniValue(QStringLiteral("Login"), QStringLiteral("ID"), QStringLiteral("x"), path));
    EXPECT_EQ(boxes.count(), 0u); // the window edge shows it
    // Two read refusals and one write refusal, shown twice, still produce one box. The box names
    // the limit and the file.
    ShowIniRefusals();
    ShowIniRefusals();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("1MB")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Huge.ini")));
    EXPECT_EQ(readAll(path), content); // untouched
}

TEST(IniFiles, AnActionThatReadsARefusedFileShowsItsBoxAsItEnds)
{
    MsgBoxRecorder boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Install.ini"));
    writeAll(path, "[Database]\nDriver=QPSQL\n" + QByteArray(1024 * 1024, ';'));
    // Inside an action the refusal waits; RunAction shows it as a Critical box once the action
    // ends.
    RunAction([&] {
        EXPECT_TRUE(ReadIniValue(QStringLiteral("Database"), QStringLiteral("Driver"), path).isEmpty());
        EXPECT_EQ(boxes.count(), 0u);
    });
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Install.ini")));
    // A later action reading the same refused file shows no second box.
    RunAction([&] { ReadIniValue(QStringLiteral("Database"), QStringLiteral("Driver"), path); });
    EXPECT_EQ(boxes.count(), 1u);
}

TEST(IniFiles, NewFilesAreTheOwnersAloneAndSeveralKeysGoInOneWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PrintS.ini"));
    // A key given twice keeps its first position and takes the later value, which gives "LEFT=3"
    // before "RIGHT=2".
    ASSERT_TRUE(WriteIniValues(QStringLiteral("PRINT"),
                               {{QStringLiteral("LEFT"), QStringLiteral("1.5")},
                                {QStringLiteral("RIGHT"), QStringLiteral("2")},
                                {QStringLiteral("LEFT"), QStringLiteral("3")}},
                               path));
    EXPECT_EQ(readAll(path), "[PRINT]\nLEFT=3\nRIGHT=2\n");
    EXPECT_TRUE(ownerOnly(path));
    // A file that was there keeps its own permissions.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(WriteIniValue(QStringLiteral("PRINT"), QStringLiteral("TOP"), QStringLiteral("1"), path));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::ReadGroup);
    // One bad key refuses the whole write.
    EXPECT_FALSE(WriteIniValues(QStringLiteral("PRINT"),
                                {{QStringLiteral("BOTTOM"), QStringLiteral("1")}, {QStringLiteral("A=B"), {}}}, path));
    EXPECT_TRUE(ReadIniValue(QStringLiteral("PRINT"), QStringLiteral("BOTTOM"), path).isEmpty());
}

TEST(IniFiles, TheDemoWorkstationsFilesAreTheOwnersAlone)
{
    TestWorkstation ws;
    // An empty result means the demo workstation was prepared without error.
    ASSERT_EQ(PrepareDemoWorkstation(), QString());
    EXPECT_TRUE(ownerOnly(ws.file(QStringLiteral("ZerAvav.ini"))));
    const QStringList catalogs = QDir(DataFolder()).entryList({QStringLiteral("*.db")}, QDir::Files);
    // At least one catalog must exist, so the owner-only loop cannot pass without checking
    // anything.
    ASSERT_FALSE(catalogs.isEmpty());
    for (const QString &name : catalogs)
        EXPECT_TRUE(ownerOnly(QDir(DataFolder()).filePath(name))) << name.toStdString();
}

} // namespace
