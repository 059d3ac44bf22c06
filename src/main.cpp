#include "app/Anwendung.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/EndSignals.h"
#include "common/FileChooser.h"
#include "common/Kontext.h"
#include "common/QtDialogs.h"
#include "common/Shell.h"
#include "link/adapter/QtPortRegister.h"
#include "link/port/QtSerialLink.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Before anything writes a file: the end signals, and a file-size limit that fails a write
    // instead of ending the program.
    EndSignals endSignals;

    QtDialogs dialogs;
    SystemClock clock;
    DesktopShell shell;
    QtFileChooser fileChooser;
    Kontext kontext(AppPaths::fromEnvironment(), dialogs, clock, shell, fileChooser);
    dialogs.setTexte(&kontext.texte);
    QtSerialLink port;
    QtPortRegister portRegister;

    Anwendung anwendung(kontext, port, portRegister);
    QObject::connect(&endSignals, &EndSignals::endRequested, &anwendung, [&] { anwendung.Ende(true); });

    const int status = anwendung.Main();
    if (status >= 0)
        return status;
    return QApplication::exec();
}
