/*
 * Starts the program in one of two ways. With --prepare-demo it runs without a display under a
 * QCoreApplication, prepares the demo workstation and exits. Otherwise it builds the guarded
 * application and parses options, which registers every subsystem and loads install settings. It
 * then sets the font and translations and shows the login window. When the event loop ends, it
 * closes the database connections and removes temporary workbooks.
 */
#include "Core.h"
#include "Db.h"
#include "Demo.h"
#include "ExcelExport.h"
#include "FrmLogin.h"
#include "GuardedApplication.h"
#include "InstallSettings.h"
#include "SettingsChecks.h"
#include "Paths.h"
#include "Program.h"
#include "Translations.h"
#include "WebPage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QTextStream>

#include <cstring>

namespace {
void registerSubsystems()
{
    RegisterCore();
    RegisterProgram();
}

// Takes the first of the two families that is installed and keeps the application's point size;
// when neither is installed, the font stays as it was.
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

struct Options {
    QCommandLineOption workstation{{QStringLiteral("w"), QStringLiteral("workstation")},
                                   QStringLiteral("Workstation folder (ZerAvav.ini, Temp, Data)."),
                                   QStringLiteral("folder")};
    QCommandLineOption prepareDemo{QStringLiteral("prepare-demo"),
                                   QStringLiteral("Prepare the demo workstation when it is not there, then exit.")};
};

// The workstation folder is set before the subsystems are registered and LoadInstallSettings runs,
// so it is already in place when they run.
void parse(QCoreApplication &app, QCommandLineParser &parser, const Options &o)
{
    QCoreApplication::setApplicationName(QStringLiteral("VELMORIXRun"));
    QCoreApplication::setOrganizationName(QStringLiteral("TARN"));
    parser.setApplicationDescription(QStringLiteral("세차 계약 관리"));
    parser.addHelpOption();
    parser.addOption(o.workstation);
    parser.addOption(o.prepareDemo);
    parser.process(app);
    if (parser.isSet(o.workstation))
        SetProgramFolder(parser.value(o.workstation));
    registerSubsystems();
    LoadInstallSettings();
}

// Runs without a display: ./run calls it before the window starts.
int prepareDemo(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const Options o;
    parse(app, parser, o);
    const QString error = PrepareDemoWorkstation();
    DbCloseAll();
    if (!error.isEmpty()) {
        QTextStream(stderr) << "VELMORIXRun: " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << "Demo workstation: " << ProgramFolder() << '\n';
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // The flag is found in the raw argv before any application object exists, so the demo path
    // never constructs the GUI application; parse still declares the option, so process() accepts
    // it there.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--prepare-demo") == 0)
            return prepareDemo(argc, argv);

    PrepareEmbeddedBrowser();
    GuardedApplication app(argc, argv);
    QCommandLineParser parser;
    const Options o;
    parse(app, parser, o);
    ShowIniRefusals();

    useHangulFont(app);
    LoadQtKoreanTranslations();
    // WA_DeleteOnClose makes Qt delete the login window when it is closed, so nothing else owns or
    // frees it.
    auto *login = new FrmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    const int status = app.exec();
    DbCloseAll(); // the connection kept between actions
    RemoveTemporaryWorkbooks();
    return status;
}
