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
    // The directory's schema and the rows of fill.
    void makeDirectory(const std::function<void(DbSession &)> &fill)
    {
        ResetDbState();
        OwnerRegNo.clear();
        LatestAppVersion.clear();
        dir = std::make_unique<ScratchDb>(GetParam(), QStringLiteral("dir"));
        dir->run([&](DbSession &s) {
            ApplySchemaText(s, QString::fromUtf8(kDirectorySchema));
            fill(s);
        });
        ws.writeInstallIni(QStringLiteral("Directory"), dir->target());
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
