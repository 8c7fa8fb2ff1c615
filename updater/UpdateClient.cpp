/*
 * Runs the updater once. A second start only asks the running one to come forward and returns.
 * Otherwise it shows the wizard or checks automatically, then starts the main program from the
 * installation folder whether or not an update ran.
 */
#include "UpdateClient.h"

#include "MsgBox.h"
#include "SingleInstance.h"
#include "UpdateSession.h"
#include "UpdateSettings.h"
#include "UpdateWizard.h"

#include <QDir>
#include <QProcess>

bool RunProgram(const QString &path)
{
    return QProcess::startDetached(path, {});
}

int RunUpdateClient(const UpdateClientOptions &options)
{
    SingleInstance instance(options.instancePath);
    if (!instance.acquire()) {
        instance.raiseOther();
        return 0;
    }
    // The run is automatic unless the first argument is "noauto"; with no arguments at all it is
    // automatic.
    const bool autoMode = options.arguments.isEmpty() || options.arguments.first() != QLatin1String("noauto");

    UpdateLibrary library(options.programFolder);
    UpdateSession session(library, options.server);
    {
        UpdateWizard wizard(session, autoMode, options.programFolder);
        QObject::connect(&instance, &SingleInstance::raiseRequested, &wizard, &UpdateWizard::bringToFront);
        if (!autoMode) {
            wizard.start(UpdateWizard::Welcome);
            wizard.exec();
        } else if (options.server.address.isEmpty()) {
            // No update server configured: the program starts without a word.
        } else if (session.CheckForUpdates(nullptr, 0)) {
            // In automatic mode the wizard opens only when CheckForUpdates reports true.
            wizard.start(UpdateWizard::Progress);
            wizard.exec();
        }
        // A cancelled download reports its end after the sheet closed.
        session.WaitForEnd();
    }

    // If the main program cannot be started, a critical message box is shown; either way the
    // function returns 0.
    if (!RunProgram(QDir(options.programFolder).filePath(kMainProgramName)))
        MsgBox(QStringLiteral("주 실행파일(VELMORIXRun.exe)이 없습니다.\n자동 업데이트를 실행해 주십시오.\n\n"
                              "자세한 사항은 (주)TARNWELL 고객지원센터(TEL: 0000-1234)로 문의하시기 바랍니다."),
               MsgIcon::Critical, MsgButtons::OK, kWizardTitle);
    return 0;
}
