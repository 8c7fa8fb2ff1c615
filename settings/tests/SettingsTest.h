/*
 * Base fixture for the settings tests. SetUp runs the catalog fixture's SetUp, then empties the
 * current user, the settings cache and the rights. TearDown empties them again before the catalog
 * goes, so no test inherits another's login or cached settings. The helpers run SQL through one db
 * session each.
 */
#pragma once

#include "CurrentUser.h"
#include "Rights.h"
#include "Setup.h"
#include "TestSupport.h"

#include <QStringList>

// A business catalog with every table the settings touch; the settings
// cache, the user and the rights start empty (the master login).
class SettingsTest : public BusinessDbTest {
protected:
    void SetUp() override
    {
        BusinessDbTest::SetUp();
        ClearCurrentUser();
        ClearSetupCache();
        ClearUserRights();
    }
    void TearDown() override
    {
        ClearCurrentUser();
        ClearSetupCache();
        ClearUserRights();
        BusinessDbTest::TearDown();
    }

    void exec(const QString &sql, const QVariantList &binds = {}) const
    {
        db->run([&](DbSession &s) { s.exec(sql, binds); });
    }
    Recordset rows(const QString &sql, const QVariantList &binds = {}) const
    {
        Recordset r;
        db->run([&](DbSession &s) { r = s.query(sql, binds); });
        // Positioned on the first row so callers can read Text(0) and Value(0) at once.
        r.MoveFirst();
        return r;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const
    {
        QVariant v;
        db->run([&](DbSession &s) { v = s.scalar(sql, binds); });
        return v;
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const MsgBoxCall &c : boxes.calls())
            texts << c.text;
        return texts;
    }
};
