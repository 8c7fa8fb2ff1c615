#include "Core.h"
#include "Demo.h"
#include "FrmLogin.h"
#include "InstallSettings.h"
#include "Office.h"
#include "Organisation.h"
#include "Paths.h"
#include "Settings.h"
#include "Staff.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QTextStream>

namespace {
void registerSubsystems()
{
    RegisterCore();
    RegisterOrganisation();
    RegisterStaff();
    RegisterSettings();
    RegisterOffice();
}

void useHangulFont(QApplication &app)
{
    for (const QString &family : {QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic")}) {
        if (QFontDatabase::families().contains(family)) {
            QFont f(family);
            f.setPointSize(app.font().pointSize());
            app.setFont(f);
            return;
        }
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELMORIXRun"));
    QApplication::setOrganizationName(QStringLiteral("TARN"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("세차 계약 관리"));
    parser.addHelpOption();
    const QCommandLineOption workstation({QStringLiteral("w"), QStringLiteral("workstation")},
                                         QStringLiteral("Workstation folder (ZerAvav.ini, Temp, Data)."),
                                         QStringLiteral("folder"));
    const QCommandLineOption prepareDemo(QStringLiteral("prepare-demo"),
                                         QStringLiteral("Prepare the demo workstation when it is not there, then exit."));
    parser.addOption(workstation);
    parser.addOption(prepareDemo);
    parser.process(app);

    if (parser.isSet(workstation))
        SetProgramFolder(parser.value(workstation));
    registerSubsystems();
    LoadInstallSettings();

    if (parser.isSet(prepareDemo)) {
        const QString error = PrepareDemoWorkstation();
        if (!error.isEmpty()) {
            QTextStream(stderr) << "VELMORIXRun: " << error << '\n';
            return 1;
        }
        QTextStream(stdout) << "Demo workstation: " << ProgramFolder() << '\n';
        return 0;
    }

    useHangulFont(app);
    auto *login = new FrmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    return app.exec();
}
