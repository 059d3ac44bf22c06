#pragma once

// A station or adapter that keeps sending valid answer frames nobody asked for (faulty hardware),
// for the tests and the benchmark of such floods: the program's radio link with no radio job
// running, over a pseudo-terminal - the real serial port code, the frame receiver and the
// dispatcher - with its messages shown in the program's own boxes, and a far end that floods it.

#include "common/Programmierdaten.h"
#include "common/QtDialogs.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/frames/Funkauftrag.h"
#include "link/port/PortZustand.h"
#include "link/port/QtSerialLink.h"
#include "link/transfer/Tuertransfer.h"
#include "support/Draht.h"
#include "support/FakePortRegister.h"
#include "support/Fakes.h"
#include "support/Flutschreiber.h"
#include "support/PseudoTerminal.h"
#include "support/Speicherstand.h"
#include "support/Warten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <vector>

// The frame a station sends: the answer code, then `vorn`, then filler up to LEN `laenge`.
inline QByteArray rahmen(int code, std::initializer_list<int> vorn, int laenge, int fuellung = -1)
{
    QByteArray inhalt(1, char(code));
    for (int b : vorn)
        inhalt.append(char(b));
    while (inhalt.size() < laenge)
        inhalt.append(char(fuellung >= 0 ? fuellung : (inhalt.size() * 7 + 1) & 0xFF));
    return Draht::kurzframe(inhalt);
}

struct Flutart {
    const char* name;
    QByteArray rahmen;
    bool geloggt = false; // each frame a line of the radio log
};

// Answers that fit nothing the program asked for: the keypad-search answer 75 and the code-change
// answer 18 as a faulty station sent them, a long one full of stuffed bytes, a lock's login answer
// after its transfer, a status report for no job.
inline std::vector<Flutart> unverlangteAntworten()
{
    return {
        {"answer 75, LEN 18", rahmen(75, {}, 18), true},
        {"answer 18, LEN 18", rahmen(18, {}, 18), true},
        {"answer 75, LEN 255, every byte stuffed", rahmen(75, {}, 255, 0x02), true},
        {"login answer 4 with no transfer", rahmen(4, {}, 30)},
        {"status report 100 with no job", rahmen(105, {100}, 18)},
    };
}

// Status reports whose message waits for the operator: 102 (a radio key could not be read) and 106
// (a card was not recognised). Each repeat that finds the message standing is logged.
inline std::vector<Flutart> wartendeStatusmeldungen()
{
    return {
        {"status report 102", rahmen(105, {102}, 18), true},
        {"status report 106", rahmen(105, {106}, 18), true},
    };
}

// The radio log of the flood is counted, not printed.
inline int s_funklog = 0;
inline void funklogZaehlen(QtMsgType, const QMessageLogContext& kontext, const QString&)
{
    if (kontext.category && qstrcmp(kontext.category, "zev.funk") == 0)
        ++s_funklog;
}

// The program's radio link with no radio job running, over a pseudo-terminal: the real port code,
// the frame receiver and the dispatcher; its messages shown in the program's own boxes.
struct Flutumgebung {
    Flutumgebung()
    {
        for (int i = 1; i < Sprachtexte::Anzahl; ++i)
            u.k->texte.text[size_t(i)] = QStringLiteral("T%1").arg(i);
        u.dialogs.echt = &boxen;
        u.k->einstellungen.setAutoPortFlag("RESET");
        u.k->einstellungen.setPort(1);
        transfer.verbinden(funk);
        funk.empfaenger().setTelegrammAuswerten([this](const Puffer& f) {
            ++angekommen;
            transfer.auswertung().Telegramm_Auswerten(f);
        });
        funk.F2_Laden(true);
        m_vorher = qInstallMessageHandler(funklogZaehlen);
    }
    ~Flutumgebung() { qInstallMessageHandler(m_vorher); }

    struct Ergebnis {
        qint64 gesendet = 0;     // frames the far end wrote
        qint64 angekommen = 0;   // frames handed to the dispatcher
        int boxenHoechstens = 0; // boxes standing at once
        qint64 zuwachsHoechstens = 0; // heap bytes above the start while the flood ran
        qint64 zuwachsDanach = 0;     // heap bytes above the start once it is over
    };

    // `anzahl` copies of `frame` from the far end, as fast as the terminal takes them. The
    // operator answers every box once the last frame has been handled. A flood that has stacked
    // more than `boxenGrenze` boxes, or runs for more than a minute, is stopped there.
    Ergebnis fluten(const QByteArray& frame, qint64 anzahl, int boxenGrenze = 100)
    {
        Ergebnis e;
        angekommen = 0;
        const qint64 start = Speicherstand::belegt();
        Flutschreiber schreiber(pty, frame.repeated(qMax<qsizetype>(1, 4096 / frame.size())), anzahl * frame.size());
        QElapsedTimer dauer;
        dauer.start();
        bool abgebrochen = false;
        bool vorbei = false;
        const auto messen = [&] {
            e.boxenHoechstens = std::max(e.boxenHoechstens, int(u.dialogs.offen().size()));
            e.zuwachsHoechstens = std::max(e.zuwachsHoechstens, Speicherstand::belegt() - start);
            if (e.boxenHoechstens > boxenGrenze || dauer.elapsed() > 60000) {
                // Enough seen: nothing more is written, and the messages still to come are
                // answered at once instead of in boxes.
                abgebrochen = true;
                schreiber.anhalten();
                u.dialogs.echt = nullptr;
            }
        };
        u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) { messen(); };
        // The boxes wait for the operator in event loops of their own, where the flood goes on:
        // the watch runs on a timer, which ticks in them too.
        QTimer aufsicht;
        QObject::connect(&aufsicht, &QTimer::timeout, [&] {
            messen();
            vorbei = abgebrochen || (schreiber.fertig() && angekommen * frame.size() >= schreiber.geschrieben());
            if (vorbei)
                okKlicken();
        });
        aufsicht.start(5);
        warten([&] { return vorbei && u.dialogs.offen().isEmpty(); }, 70000);
        aufsicht.stop();
        schreiber.anhalten();
        if (abgebrochen)
            port.close(); // what the terminal still holds is not handed on
        warten([] { return false; }, 50); // what the last frames started is over
        u.dialogs.beimZeigen = nullptr;
        u.dialogs.echt = &boxen;
        e.gesendet = schreiber.geschrieben() / frame.size();
        e.angekommen = angekommen;
        e.zuwachsDanach = Speicherstand::belegt() - start;
        return e;
    }

    // The operator answers every box that stands.
    static void okKlicken()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->button(QMessageBox::Ok))
                box->button(QMessageBox::Ok)->click();
    }

    PseudoTerminal pty;
    TestUmgebung u;
    QtDialogs boxen;
    Rahmenzustand z;
    Programmierdaten d;
    Funkauftrag a;
    PortZustand ports;
    QtSerialLink port;
    FakePortRegister reg;
    AdapterLampe lampe;
    Adapteranschluss funk{z, ports, u.k->einstellungen, port, reg, lampe, [] { return true; }};
    Tuertransfer transfer{*u.k, z, d, a, port, funk.sender(), funk.timers()};
    qint64 angekommen = 0;

private:
    QtMessageHandler m_vorher = nullptr;
};
