// Asks a question through the program's message boxes, and while it stands does to the program's
// windows what the work that goes on under it does: a window of its own on an X display, for a
// test that looks at the display.
//
//   zev_vorrang zeigen     the work's window is shown for the first time under the question (the
//                          next lock's transfer window comes up under the end's question)
//   zev_vorrang heben      the work's window, shown before the question, is shown, raised and
//                          activated again (the batch window brought back to the front)
//   zev_vorrang verbergen  the question is asked over the work's window, which the work then
//                          disables, hides and shows again, still disabled (a batch's transfer
//                          window at the change of row)
//   zev_vorrang loeschen   the question is asked over the work's window, which the work then
//                          deletes and makes anew
//   zev_vorrang meldung    a message comes over the question, and the work's window is shown
//                          while the message stands; the operator answers the message first
//   zev_vorrang allein     a message alone over the main window, the work's window shown while it
//                          stands (a batch's end message)
//
// The windows' titles: "Hauptfenster" (the window the question stands over at first), "Arbeit"
// (the work's, larger than the question, over all of it), "Frage" (the question), "Meldung" (the
// message). Prints "gezeigt" once the work's window is up (the last step the work takes), "antwort
// N" (Dialogs::Answer) once a box is answered, and "taste <title>" for each key that reaches one of
// the windows after the boxes are answered; Esc there ends it. The question alone (zeigen, heben)
// ends it once answered.
#include "common/QtDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

void sagen(const QByteArray& zeile)
{
    std::printf("%s\n", zeile.constData());
    std::fflush(stdout);
}

// A window of the program that tells which keys reach it.
class Fenster : public QWidget {
public:
    Fenster(const char* titel, const QRect& lage) : QWidget(nullptr, Qt::Window)
    {
        setWindowTitle(QString::fromLatin1(titel));
        setGeometry(lage);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        sagen("taste " + windowTitle().toLatin1());
        if (e->key() == Qt::Key_Escape)
            QCoreApplication::exit(0);
    }
};

// The box that stands in front, once it is on the display.
QWidget* boxGezeigt()
{
    QWidget* box = QApplication::activeModalWidget();
    return box && box->isVisible() && box->windowHandle() && box->windowHandle()->isExposed() ? box : nullptr;
}

// Calls `schritt` once a box other than `ausser` stands on the display.
void sobaldBox(QTimer& takt, QWidget* ausser, std::function<void()> schritt)
{
    takt.disconnect();
    QObject::connect(&takt, &QTimer::timeout, [&takt, ausser, schritt] {
        QWidget* box = boxGezeigt();
        if (!box || box == ausser)
            return;
        takt.stop();
        schritt();
    });
    takt.start(50);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QByteArray art = argc == 2 ? QByteArray(argv[1]) : QByteArray();
    const QList<QByteArray> arten{"zeigen", "heben", "verbergen", "loeschen", "meldung", "allein"};
    if (!arten.contains(art)) {
        std::fprintf(stderr, "usage: zev_vorrang zeigen|heben|verbergen|loeschen|meldung|allein\n");
        return 2;
    }
    QtDialogs dialogs; // it follows the windows from their first show, as in the program
    Fenster haupt("Hauptfenster", QRect(100, 100, 700, 500));
    haupt.show();
    const QRect arbeitLage(50, 50, 1000, 800);
    auto arbeit = std::make_unique<Fenster>("Arbeit", arbeitLage);
    // The question is asked over the work's window, in front then.
    const bool ueberArbeit = art == "verbergen" || art == "loeschen";
    if (art == "heben" || ueberArbeit) {
        arbeit->show();
        arbeit->raise();
        arbeit->activateWindow();
    }
    const auto arbeitZeigen = [&] {
        arbeit->show();
        if (art == "heben") {
            arbeit->raise();
            arbeit->activateWindow();
        }
        sagen("gezeigt");
    };

    QTimer takt;
    const auto frage = [&](const char* titel, const char* text, Dialogs::Buttons tasten) {
        const Dialogs::Answer a = dialogs.show(QString::fromLatin1(titel), QString::fromLatin1(text), Dialogs::Icon::Question,
                                               tasten, Dialogs::Answer::No);
        sagen("antwort " + QByteArray::number(int(a)));
    };
    QMetaObject::invokeMethod(&app, [&] {
        if (art == "allein") {
            sobaldBox(takt, nullptr, arbeitZeigen);
            frage("Meldung", "Fertig.", Dialogs::Buttons::Ok);
            return;
        }
        // The work goes on while the question stands.
        if (art == "zeigen" || art == "heben") {
            sobaldBox(takt, nullptr, arbeitZeigen);
        } else if (art == "verbergen") {
            sobaldBox(takt, nullptr, [&] {
                arbeit->setEnabled(false);
                arbeit->hide();
                QTimer::singleShot(200, arbeit.get(), [&] { arbeitZeigen(); });
            });
        } else if (art == "loeschen") {
            sobaldBox(takt, nullptr, [&] {
                arbeit.reset();
                QTimer::singleShot(200, &app, [&] {
                    arbeit = std::make_unique<Fenster>("Arbeit", arbeitLage);
                    arbeitZeigen();
                });
            });
        } else if (art == "meldung") {
            // A message comes over the question; while it stands the work shows its window.
            sobaldBox(takt, nullptr, [&] {
                QWidget* fragebox = boxGezeigt();
                QTimer::singleShot(0, &app, [&, fragebox] {
                    sobaldBox(takt, fragebox, arbeitZeigen);
                    frage("Meldung", "Karte nicht erkannt!", Dialogs::Buttons::Ok);
                });
            });
        }
        frage("Frage", "Ende?", Dialogs::Buttons::YesNo);
        if (art == "zeigen" || art == "heben")
            QApplication::quit();
    }, Qt::QueuedConnection);
    return QApplication::exec();
}
