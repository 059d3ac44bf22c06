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

    QtDialogs dialogs;
    SystemClock clock;
    DesktopShell shell;
    QtFileChooser fileChooser;
    Kontext kontext(AppPaths::fromEnvironment(), dialogs, clock, shell, fileChooser);
    dialogs.setTexte(&kontext.texte);
    QtSerialLink port;
    QtPortRegister portRegister;

    Anwendung anwendung(kontext, port, portRegister);
    EndSignals endSignals;
    QObject::connect(&endSignals, &EndSignals::endRequested, &anwendung, [&] { anwendung.Ende(true); });

    const int status = anwendung.Main();
    if (status >= 0)
        return status;
    return QApplication::exec();
}
