// Asks a question through the program's message boxes, and while it stands shows a window of the
// work that goes on under it, as the next lock's transfer window comes up under the end's question
// while a batch runs: a window of its own on an X display, for a test that looks at the display.
//
//   zev_vorrang zeigen   the work's window is shown for the first time under the question
//   zev_vorrang heben    the work's window, shown before the question, is shown, raised and
//                        activated again (the batch window brought back to the front)
//
// The windows' titles: "Hauptfenster" (the window the question stands over at first), "Arbeit"
// (the work's, larger than the question, over all of it), "Frage" (the question). Prints
// "gezeigt" once the work's window is up, and "antwort N" (Dialogs::Answer) once the question is
// answered; then it ends.
#include "common/QtDialogs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 || (std::strcmp(argv[1], "zeigen") != 0 && std::strcmp(argv[1], "heben") != 0)) {
        std::fprintf(stderr, "usage: zev_vorrang zeigen|heben\n");
        return 2;
    }
    const bool heben = std::strcmp(argv[1], "heben") == 0;
    QWidget haupt(nullptr, Qt::Window);
    haupt.setWindowTitle(QStringLiteral("Hauptfenster"));
    haupt.setGeometry(100, 100, 700, 500);
    haupt.show();
    QWidget arbeit(nullptr, Qt::Window);
    arbeit.setWindowTitle(QStringLiteral("Arbeit"));
    arbeit.setGeometry(50, 50, 1000, 800);
    if (heben)
        arbeit.show();

    QtDialogs dialogs;
    // The work goes on while the question stands: its window comes once the question is up.
    QTimer takt;
    takt.setInterval(50);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        takt.stop();
        arbeit.show();
        if (heben) {
            arbeit.raise();
            arbeit.activateWindow();
        }
        std::printf("gezeigt\n");
        std::fflush(stdout);
    });
    QMetaObject::invokeMethod(&app, [&] {
        takt.start();
        const Dialogs::Answer a = dialogs.show(QStringLiteral("Frage"), QStringLiteral("Ende?"), Dialogs::Icon::Question,
                                               Dialogs::Buttons::YesNo, Dialogs::Answer::No);
        std::printf("antwort %d\n", int(a));
        std::fflush(stdout);
        QApplication::quit();
    }, Qt::QueuedConnection);
    return QApplication::exec();
}
