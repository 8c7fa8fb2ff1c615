#pragma once

#include "OwnPgServer.h"

#include "Db.h"
#include "MsgBox.h"

#include <QStringList>
#include <QVariant>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Records every message box and answers from a script (first button when the
// script is empty), so no test blocks on a modal box.
class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder &) = delete;
    MsgBoxRecorder &operator=(const MsgBoxRecorder &) = delete;

    void answer(MsgAnswer a) { m_answers.push_back(a); }
    // Runs fn on each box while it is up, before it is answered (the key
    // that closes it, what happens meanwhile); empty to stop.
    void whileUp(std::function<void(const MsgBoxCall &)> fn) { m_whileUp = std::move(fn); }
    const std::vector<MsgBoxCall> &calls() const { return m_calls; }
    size_t count() const { return m_calls.size(); }
    const MsgBoxCall &last() const { return m_calls.back(); }
    void clear() { m_calls.clear(); }

private:
    std::vector<MsgBoxCall> m_calls;
    std::deque<MsgAnswer> m_answers;
    std::function<void(const MsgBoxCall &)> m_whileUp;
};

// Qt's warnings (and worse) printed while one lives, the program's output a
// user sees; the offscreen platform's notes on what it cannot do are not the
// program's.
class QtWarningCatcher {
public:
    QtWarningCatcher();
    ~QtWarningCatcher();
    QtWarningCatcher(const QtWarningCatcher &) = delete;
    QtWarningCatcher &operator=(const QtWarningCatcher &) = delete;

    QStringList caught() const;
    // One a line, for a failure's message.
    std::string text() const { return caught().join(QLatin1Char('\n')).toStdString(); }

private:
    QtMessageHandler m_previous = nullptr;
};

// What the process writes to its standard error while one lives, where
// libpq's own notice processor prints what a server says on a connection
// (its notices and warnings): the program's output a user sees.
class StderrCatcher {
public:
    StderrCatcher();
    ~StderrCatcher();
    StderrCatcher(const StderrCatcher &) = delete;
    StderrCatcher &operator=(const StderrCatcher &) = delete;

    // The lines written so far.
    QStringList lines() const;

private:
    int m_saved = -1;
    std::FILE *m_file = nullptr;
};

// The engines storage tests run on: SQLite always, PostgreSQL when the test
// cluster's variables are set.
struct TestEngine {
    std::string name; // "sqlite", "postgres"
    QString driver;
};
std::vector<TestEngine> TestEngines();
inline void PrintTo(const TestEngine &e, std::ostream *os) { *os << e.name; }

// A temporary workstation folder, made the program folder for its lifetime.
class TestWorkstation {
public:
    TestWorkstation();
    ~TestWorkstation();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &content) const;
    // Install.ini with the section (Directory, Public) naming target's
    // catalog, then the lines of more.
    void writeInstallIni(const QString &section, const DbTarget &target, const QString &more = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// A fresh catalog on one engine, empty or with every registered schema;
// dropped at the end.
class ScratchDb {
public:
    enum class Schema { Empty, Installed };
    ScratchDb(const TestEngine &engine, const QString &label = QStringLiteral("biz"), Schema schema = Schema::Empty);
    ~ScratchDb();
    ScratchDb(const ScratchDb &) = delete;
    ScratchDb &operator=(const ScratchDb &) = delete;

    const DbTarget &target() const { return m_target; }
    // Points DbSettings and the driver at this catalog.
    void useAsBusinessDb() const;
    // Runs fn on a private connection of its own.
    void run(const std::function<void(DbSession &)> &fn) const;
    // Schema of every registered component, through the installer.
    void installSchema() const;

private:
    void closeKept() const;

    DbTarget m_target;
    QString m_sqlitePath;
    // PostgreSQL: the connection run() keeps on the creating thread, since a
    // new backend per call costs more than most statements of a test.
    mutable QString m_kept;
    QThread *m_owner = nullptr;
};

// Drops the catalogs that ScratchDb copies from; at the end of a program.
void DropSchemaTemplates();

// Shorthands of the tests: a UTF-8 text, and Null in argument lists.
inline QString u8(const char *s)
{
    return QString::fromUtf8(s);
}
inline const QVariant N;

// The columns every save of a record changes (its edit stamps and version,
// named their own way by the older tables): a record opened and saved
// unchanged differs from its former self only there.
inline bool IsChangeStamp(const QString &column)
{
    static const QStringList stamps{QStringLiteral("EDIT_DATE"), QStringLiteral("EDIT_ADMIN"),
                                    QStringLiteral("ROW_VERSION"), QStringLiteral("EDITDT"),
                                    QStringLiteral("UPDATEDT"), QStringLiteral("UPTADMINID"),
                                    QStringLiteral("UPDATEADMINCD")};
    return stamps.contains(column.toUpper());
}

// Restores the program-wide database state between tests.
void ResetDbState();

// A business catalog with every registered schema on one engine, set as the
// business database; records the boxes and fails on any left unexpected.
class BusinessDbTest : public testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> db;
    bool expectNoBoxes = true;
};

// Test names of engine-parameterised suites.
std::string EngineParamName(const testing::TestParamInfo<TestEngine> &info);
