/*
 * Starts the updater. It copies the raw arguments before QApplication strips its own options. It
 * then fills the client's options with the executable's folder, the single-instance base path and
 * the server taken from that folder's settings, shows any settings refusals and hands everything
 * to RunUpdateClient.
 */
#include "SettingsChecks.h"
#include "SingleInstance.h"
#include "UpdateClient.h"
#include "UpdateSettings.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Taken before Qt removes its own options: only the first argument counts.
    UpdateClientOptions options;
    for (int i = 1; i < argc; ++i)
        options.arguments.append(QString::fromLocal8Bit(argv[i]));

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TARNUpdate"));
    QCoreApplication::setOrganizationName(QStringLiteral("TARN"));
    options.programFolder = QCoreApplication::applicationDirPath();
    options.instancePath = SingleInstance::defaultBasePath();
    options.server = UpdateServerFromSettings(options.programFolder);
    ShowIniRefusals();
    return RunUpdateClient(options);
}
