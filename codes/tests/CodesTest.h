#pragma once

#include "ProcTest.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QStringList>

// A business catalog with the code tables, open on the shared connection.
class CodesTest : public OpenBusinessDbTest {
protected:
    static void addStaff(const QString &id, const QString &name, const QVariant &agentId = {},
                         const QString &useType = QStringLiteral("0"))
    {
        exec(QStringLiteral("INSERT INTO Admin (AdminID, AdminNm, LoginID, Passwd, UseType, AgentID, RegDt) "
                            "VALUES (?, ?, ?, 'x', ?, ?, '2024-01-01 00:00:00')"),
             {id, name, id.toLower(), useType, agentId});
    }
};

// Null for the arguments that a window sends as the word Null.

inline QStringList Codes(std::initializer_list<const char *> codes)
{
    QStringList out;
    for (const char *c : codes)
        out << QString::fromUtf8(c);
    return out;
}

// A stamp as the procedures write it (yyyy-MM-dd hh:mm:ss).
inline bool isStamp(const QVariant &v)
{
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid();
}
