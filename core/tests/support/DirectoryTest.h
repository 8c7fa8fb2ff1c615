#pragma once

#include "DbSchema.h"
#include "Directory.h"
#include "TestSupport.h"

#include <functional>
#include <memory>

extern const char *const kDirectorySchema;

// A workstation whose directory catalog lives on one engine; Install.ini
// points at it.
class DirectoryDbTest : public testing::TestWithParam<TestEngine> {
protected:
    // The directory's schema and the rows of fill; extraIni ends the
    // [Directory] section of Install.ini.
    void makeDirectory(const std::function<void(DbSession &)> &fill, const QString &extraIni = {})
    {
        ResetDbState();
        OwnerRegNo.clear();
        LatestAppVersion.clear();
        dir = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("dir"));
        dir->run([&](DbSession &s) {
            ApplySchemaText(s, QString::fromUtf8(kDirectorySchema));
            fill(s);
        });
        const DbTarget t = dir->target();
        ws.writeFile(QStringLiteral("Install.ini"),
                     (QStringLiteral("[Directory]\nDriver=%1\nHost=%2\nPort=%3\nCatalog=%4\nUser=%5\n")
                          .arg(t.driver, t.host, t.port, t.catalog, t.user)
                      + extraIni)
                         .toUtf8());
    }
    void TearDown() override
    {
        dir.reset();
        ResetDbState();
    }

    TestWorkstation ws;
    MsgBoxRecorder boxes;
    std::unique_ptr<ScratchDb> dir;
};
