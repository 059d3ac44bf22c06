// A lock's unasked answer right behind the answer a door transfer waits for: each frame is taken
// or refused on its own, in the order it came, through the in-process port and through the real
// serial port code over a pseudo-terminal, where both frames come in one read.
#include "Transferumgebung.h"

#include "link/port/QtSerialLink.h"
#include "support/funksim/SimPty.h"

namespace {

// The lines of the radio log ("zev.funk") written while it lives; other messages go on as before.
class Funklog {
public:
    Funklog()
    {
        s_zeilen = &zeilen;
        s_vorher = qInstallMessageHandler(&Funklog::nehmen);
    }
    ~Funklog()
    {
        qInstallMessageHandler(s_vorher);
        s_zeilen = nullptr;
    }
    QStringList zeilen;

private:
    static void nehmen(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
    {
        if (s_zeilen && kontext.category && qstrcmp(kontext.category, "zev.funk") == 0)
            s_zeilen->append(text);
        else if (s_vorher)
            s_vorher(typ, kontext, text);
    }
    static inline QStringList* s_zeilen = nullptr;
    static inline QtMessageHandler s_vorher = nullptr;
};

// The door transfer over the program's real serial port code: COM 1 is a pseudo-terminal with the
// simulated station behind it.
struct Ptyumgebung {
    Ptyumgebung()
    {
        Wait::setTimeScale(Funkzeitmass);
        offen = pty.oeffnen();
        qputenv("ZEV_COM1", pty.pfad().toLocal8Bit());
        for (int i = 1; i < Sprachtexte::Anzahl; ++i)
            u.k->texte.text[size_t(i)] = QStringLiteral("T%1").arg(i);
        u.k->einstellungen.setFunkkanalZahl(1);
        offen = offen && port.setPortNumber(1) && port.open();
        sim.setUhr(&u.clock);
        transfer.verbinden(funk);
        transfer.kontext().F9 = &f9;
    }
    ~Ptyumgebung()
    {
        port.close();
        qunsetenv("ZEV_COM1");
        Wait::setTimeScale(1.0);
    }

    Funksimulator sim;
    SimPty pty{sim};
    bool offen = false;
    TestUmgebung u;
    Rahmenzustand z;
    Programmierdaten d;
    Funkauftrag a;
    QtSerialLink port;
    PortZustand ports;
    FakePortRegister portRegister;
    AdapterLampe lampe;
    Adapteranschluss funk{z, ports, u.k->einstellungen, port, portRegister, lampe, [] { return true; }};
    Tuertransfer transfer{*u.k, z, d, a, port, funk.sender(), funk.timers()};
    F9Aufzeichnung f9;
};

// Programs the lock of a key range in `t` (its answer to 59 comes, then the time tables in
// blocks), the station sending the unasked answer 23 `abstandMs` after that answer; waits for the
// end. The commands the station took.
template <typename Umgebung>
QList<int> programmieren(Umgebung& t, int abstandMs)
{
    t.sim.schloss(Schluesselschloss.adresse);
    t.sim.eingreifen({SimEingriff::Art::Unverlangt, 59, 23, 1, 0, abstandMs});
    t.z.Zieladresse = Schluesselschloss.adresse;
    t.d.Einheit_SN = Schluesselschloss.sn();
    t.d.AdmCode_Bytes = *AdmCode_Packen("123456");
    t.d.Timer_Modus = TimerModus::TimerPB_UT;
    t.d.EMI_Wert = 255;
    t.a.Sende_Kanal = 1;
    t.transfer.Transfer_Starten();
    warten([&] { return !t.f9.log.isEmpty() && t.f9.log.last().startsWith(QLatin1String("ende")); });
    warten([] { return false; }, 3000); // whatever the job would still send shows up
    return t.sim.befehle();
}

} // namespace

// The station hands on an unasked answer 23 of the lock right behind its answer to 59: in one
// piece with it, or a few ms after it while the lock's answer to the next frame is on its way. The
// answer to 59 moves the transfer on, the unasked one is logged as not taken and changes nothing:
// the transfer ends done, with every command of it sent once.
TEST(Tuertransfer, AnUnaskedAnswerRightBehindTheAwaitedOneChangesNothing)
{
    struct Fall {
        const char* name;
        bool pty;      // through the real serial port code (both frames in one read)
        bool getaktet; // the station paced like the link: the next answer takes its time
        int abstandMs;
    };
    const Fall faelle[] = {
        {"in one piece with the answer", false, false, 0},
        {"a few ms after the answer", false, true, 20},
        {"in one read of the serial port", true, false, 0},
    };
    const QList<int> erwartet = folge({{4, 39, 8, 37, 59, 25, 25, 25, 27, 27, 31, 31, 31, 33, 33, 33, 35, 21, 5}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Funklog log;
        const auto pruefen = [&](auto& t) {
            EXPECT_EQ(programmieren(t, f.abstandMs), erwartet);
            EXPECT_EQ(t.f9.log, (QStringList{"haken 0", "ende T110"}));
            EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << t.u.dialogs.texts().join(" | ").toStdString();
            // The station did send it, and the dispatcher refused it while the job waited for the
            // answer to the first time-table block.
            int unverlangt = 0;
            for (const QByteArray& antwort : t.sim.antworten())
                unverlangt += antwort.startsWith(char(23)) ? 1 : 0;
            EXPECT_EQ(unverlangt, 1);
            EXPECT_EQ(log.zeilen.join(" | ").toStdString(), "answer 23 (LEN 14) not taken: the job waits for 25");
        };
        if (f.pty) {
            Ptyumgebung t;
            ASSERT_TRUE(t.offen);
            pruefen(t);
        } else {
            Transferumgebung t;
            if (f.getaktet)
                t.sim.setZeitmodell({true, 520, 20});
            pruefen(t);
        }
    }
}
