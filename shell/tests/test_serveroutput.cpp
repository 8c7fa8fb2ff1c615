#include "Db.h"
#include "TestSupport.h"
#include "ZipCode.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A new catalog on the server, installed by the program's first connection,
// then the count checks and an address import made twice: the program
// prints nothing, neither Qt nor the server (whose notices libpq prints to
// the standard error).
class ServerOutput : public BusinessDbTest {};

TEST_P(ServerOutput, AFirstInstallTheChecksAndAnImportPrintNothing)
{
    if (GetParam().driver != QLatin1String("QPSQL"))
        GTEST_SKIP() << "what the server says";
    ScratchDb business(GetParam());
    ScratchDb addresses(GetParam(), QStringLiteral("pub"));
    business.useAsBusinessDb();
    ws.writeInstallIni(QStringLiteral("Public"), addresses.target());
    ws.writeFile(QStringLiteral("addresses.txt"), QStringLiteral("우편번호|시도|시군구|읍면|법정동명|리명|산여부|지번본번\n"
                                                                 "06164|서울특별시|강남구||삼성동||0|159\n")
                                                      .toUtf8());

    QStringList printed;
    {
        const QtWarningCatcher warnings;
        const StderrCatcher output;
        EXPECT_TRUE(DbOpen());
        for (const char *check : {"sU_CAR_MST_CNT_Check", "sU_WContract_MST_CNT_Check", "sU_CAR_MST_CNT_Check"}) {
            EXPECT_TRUE(DbOpenProc(QString::fromLatin1(check))) << check;
            EXPECT_EQ(DbRecordset.Value(QStringLiteral("DIFF_CNT")).toLongLong(), 0) << check;
        }
        DbClose();
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(ImportZipCodeFiles({ws.file(QStringLiteral("addresses.txt"))}), QString());
        printed = output.lines() + warnings.caught();
    }
    EXPECT_TRUE(printed.isEmpty()) << printed.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerOutput, testing::ValuesIn(TestEngines()), EngineParamName);

} // namespace
