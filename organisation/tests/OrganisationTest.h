/*
 * Test support for the organisation procedures: builders that fill list filters field by field,
 * and a fixture that opens the program's connection before each test. Some helpers run SQL on the
 * test's own session (exec, scalar, addStaff). Others go through the program's DbOpenProc,
 * DbCommand and DbRecordset (call, save, addGroup, addChannel), which is the path the windows
 * take. A refusal from a procedure leaves one message box; expectRaised checks that box, clears it
 * and reopens the connection when the error closed it.
 */
#pragma once

#include "OrganisationRules.h"
#include "SaveParams.h"
#include "TestSupport.h"

#include <QHash>
#include <QStringList>

#include <functional>

// Filters of the list windows, set field by field.
template <class F>
F with(const std::function<void(F &)> &set)
{
    // F is never deduced from a lambda, because a lambda does not convert to std::function during
    // deduction. The two non-template overloads below let with([](AgentListFilter &f) {...})
    // choose its filter type by its parameter.
    F f;
    set(f);
    return f;
}
inline AgentListFilter with(const std::function<void(AgentListFilter &)> &set)
{
    return with<AgentListFilter>(set);
}
inline AgentHeadListFilter with(const std::function<void(AgentHeadListFilter &)> &set)
{
    return with<AgentHeadListFilter>(set);
}
// Search text on the field with the given index; every other filter field keeps its default.
inline AgentListFilter text(int field, const QString &t)
{
    return with([&](AgentListFilter &f) {
        f.searchField = field;
        f.searchText = t;
    });
}
// Date range on the field with the given index, using both ends exactly as given.
inline AgentListFilter dates(int field, const QDate &from, const QDate &to)
{
    return with([&](AgentListFilter &f) {
        f.dateField = field;
        f.from = from;
        f.to = to;
    });
}
inline AgentHeadListFilter headText(int field, const QString &t)
{
    return with([&](AgentHeadListFilter &f) {
        f.searchField = field;
        f.searchText = t;
    });
}
// A single-day range, with from and to both set to day, plus a status. The tests pass field 0 with
// a null day to filter by status alone.
inline AgentHeadListFilter headDates(int field, const QDate &day, const QString &status)
{
    return with([&](AgentHeadListFilter &f) {
        f.dateField = field;
        f.from = f.to = day;
        f.status = status;
    });
}

// A business catalog with the organisation tables, open on the shared
// connection, and helpers that save through the procedures.
class OrganisationTest : public BusinessDbTest {
protected:
    using Values = QHash<QString, QVariant>;

    void SetUp() override
    {
        BusinessDbTest::SetUp();
        // The helpers built on DbOpenProc and DbCommand need this connection open from the start
        // of each test.
        ASSERT_TRUE(DbOpen());
    }

    // On a connection of the test's own, whatever the program's holds.
    void exec(const QString &sql, const QVariantList &binds = {}) const
    {
        db->run([&](DbSession &s) { s.exec(sql, binds); });
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        QVariant v;
        db->run([&](DbSession &s) { v = s.scalar(sql, binds); });
        return v;
    }
    // A procedure called with positional arguments, as the windows call it.
    static Recordset call(const QString &proc, const QVariantList &args = {})
    {
        // A failed call is reported with the procedure's name but does not stop the test; whatever
        // DbRecordset holds is returned.
        EXPECT_TRUE(DbOpenProc(proc, args)) << proc.toStdString();
        return DbRecordset;
    }
    // Rewinds before reading, so the result does not depend on where the cursor stood; no rows
    // gives an empty list.
    static QStringList column(Recordset r, const QString &field)
    {
        QStringList out;
        for (r.MoveFirst(); !r.Eof(); r.MoveNext())
            out << r.Text(field);
        return out;
    }
    // Saves through the procedure; returns the new id, "" after a refusal
    // (whose box the caller checks).
    static QString save(const QString &proc, const std::vector<SaveParam> &params, bool insert, const Values &values,
                        const QString &idParam)
    {
        // Clearing first drops the parameters of any earlier save.
        DbCommand.Clear();
        DbCommand.CommandText = proc;
        ProcArgs args = SaveArgs(params, insert, values);
        for (const DbParam &p : args.params())
            DbCommand.Append(p.name, p.type, p.dir, p.size, p.value);
        if (!DbCommand.Execute())
            return {};
        // On insert, the new id is read back from the output parameter named by idParam. On
        // update, the caller supplied the id, so it is echoed from values.
        return insert ? DbCommand.Parameter(idParam).toString() : values.value(idParam).toString();
    }
    static QString addGroup(const QString &name, const QString &status = QStringLiteral("1"))
    {
        return save(QStringLiteral("sI_AgentHead"), AgentHeadSaveParams(), true,
                    {{QStringLiteral("@AgentNm"), name}, {QStringLiteral("@AgStatus"), status}},
                    QStringLiteral("@HeadID"));
    }
    static QString addChannel(Values v)
    {
        // Defaults to status "1" only when the caller has not set @AgStatus, so passing "0" still
        // stores a stopped channel.
        if (!v.contains(QStringLiteral("@AgStatus")))
            v.insert(QStringLiteral("@AgStatus"), QStringLiteral("1"));
        return save(QStringLiteral("sI_Agent"), AgentSaveParams(), true, v, QStringLiteral("@AgentID"));
    }
    static QString addChannel(const QString &name, int level, const QString &head, const QString &pre1 = {},
                              const QString &pre2 = {})
    {
        // Empty parent ids become null QVariants, so the procedure receives no parent rather than
        // an empty id.
        return addChannel({{QStringLiteral("@AgentNm"), name},
                           {QStringLiteral("@AgLevel"), level},
                           {QStringLiteral("@HeadID"), head},
                           {QStringLiteral("@PreAgentID1"), pre1.isEmpty() ? QVariant() : QVariant(pre1)},
                           {QStringLiteral("@PreAgentID2"), pre2.isEmpty() ? QVariant() : QVariant(pre2)}});
    }
    void addStaff(const QString &id, const QString &name, const QVariant &agentId, const QVariant &jumin = {})
    {
        // Written directly rather than through a procedure. The login is the id in lower case, and
        // the password and registration time are fixed. agentId may be a group id, a channel id or
        // null.
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, JuminNo, LoginID, Passwd, UseType, AgentID, RegDt) "
                            "VALUES (?, ?, ?, ?, 'x', '0', ?, '2024-01-01 00:00:00')"),
             {id, name, jumin, id.toLower(), agentId});
    }
    // The box of a procedure's own message, which is then cleared.
    void expectRaised(const QString &message)
    {
        // Exactly one box: a second box would mean an extra error went unchecked.
        ASSERT_EQ(boxes.count(), 1u);
        // The text is the warning header, a blank line, then the procedure's own message.
        EXPECT_EQ(boxes.last().text, QStringLiteral("경고 :\r\n\r\n") + message);
        boxes.clear();
        // The error routine closed the connection.
        if (!DbIsOpen()) {
            ASSERT_TRUE(DbOpen());
        }
    }
};
