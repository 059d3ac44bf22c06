#include "programming/Programmierung.h"

#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Vordergrund.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/port/Funkbelegung.h"
#include "link/transfer/Tuertransfer.h"
#include "link/views/WarteBoxView.h"
#include "programming/Admincodewechsel.h"
#include "programming/F11.h"
#include "programming/F13.h"
#include "programming/F17.h"
#include "programming/F9.h"
#include "programming/F91.h"
#include "programming/F92.h"
#include "programming/Programmierzustand.h"
#include "programming/Stapellauf.h"
#include "programming/Stapeluebergabe.h"
#include "programming/TransferGitter.h"

namespace {

// The questions' built-in wording, for a language file that ends before their lines.
const QString UebertragungBeendenEndeEingebaut = QStringLiteral(
    "A lock is being programmed, read or given a new admin code just now. Cancel it and end the program? The lock "
    "gets its end command and is left with what it has received so far, which may be only part of its data. (No: the "
    "program and the transfer go on)");
const QString StapelBeendenEndeEingebaut = QStringLiteral(
    "The batch is waiting for its start time or running. Stop it and end the program? The lock under way is "
    "cancelled and left with what it has received so far, which may be only part of its data (a lock not reached "
    "through a gateway gets its end command); no further lock is started. (No: the program and the batch go on)");

// The program's end after Yes to stopping a lock under way, in program time. The lock's next frame
// - its answer to the command it has, which takes a fraction of a second at 19200 baud and the
// lock's turnaround (the poll road gives a lock 2 s for its first answer) - takes the cancel up;
// by EndeFrist_Rahmen a lock that sent nothing counts as silent and gets its end command from the
// program. Its answer comes within EndeFrist_Antwort (a frame out and one back, or the station's
// report that the lock does not answer). At most 4 s in all, far inside the door job's time-out.
constexpr int EndeTakt = 100;
constexpr int EndeFrist_Rahmen = 2000;
constexpr int EndeFrist_Antwort = 2000;

} // namespace

Programmierung::Programmierung(const Programmierumgebung& umgebung, QObject* parent)
    : QObject(parent), m_u(umgebung), m_f9(std::make_unique<F9>(m_u.k, m_u.auftrag))
{
    m_jobstart =
        std::make_unique<Jobstart>(m_u, [this] { f9Vorbereiten(m_u.auftrag.Schlossname, m_u.zustand.Fenster); });
    m_stapel = std::make_unique<Stapellauf>(m_u);
    m_uebergabe = std::make_unique<Stapeluebergabe>(m_u, *m_stapel);
    m_jobstart->setStapelStart([this](bool datenNeu, const QString& gateway) { return stapelStarten(datenNeu, gateway); });
    // A direct row's lock shows in the transfer window before its login goes out.
    m_stapel->setF9([this](const QString& schlossname, const Datensatz::Anzeige& anzeige) {
        f9Vorbereiten(schlossname, anzeige);
        m_f9->zeigen();
    });
    m_codewechsel = std::make_unique<Admincodewechsel>(m_u);
    // A lock's change marks its row: ">>" when the lock took the new code, "#" when not.
    connect(m_codewechsel.get(), &Admincodewechsel::beendet, this, [this](bool geaendert) {
        if (!m_codeZurueck && m_f13 && m_codeZeile > 0)
            m_f13->ergebnisZeigen(m_codeZeile, TransferGitter::Codewechsel, geaendert);
    });
    connect(m_f9.get(), &F9::geschlossen, this, &Programmierung::f9Geschlossen);
    connect(m_f9.get(), &F9::ergebnis, this, [this](bool ok) {
        if (m_lauf)
            m_lauf->ok = ok;
    });
    // The job's end display comes right after it gives the radio back.
    connect(&m_u.belegung, &Funkbelegung::freigegeben, this, &Programmierung::auftragBeendet, Qt::QueuedConnection);
    // A new radio job refused while the batch holds the radio brings the batch window back, so
    // that its Stop key is in reach even after the window was closed.
    connect(&m_u.belegung, &Funkbelegung::verweigert, this, [this] {
        if (m_stapel->laeuft())
            f91Zeigen();
    });
}

Programmierung::~Programmierung() = default;

F11& Programmierung::f11()
{
    if (!m_f11) {
        m_f11 = std::make_unique<F11>(m_u, *m_jobstart);
        connect(m_f11.get(), &F11::gestartet, this, &Programmierung::gestartet);
        connect(m_f11.get(), &F11::abgebrochen, this, [this] {
            if (m_u.zustand.Weg == Programmierzustand::Startweg::Seriennummer) {
                m_u.auftrag.SN_Lese_Modus = 0;
                if (m_zurueck)
                    m_zurueck();
                return;
            }
            freigebenUndZeigen();
        });
    }
    return *m_f11;
}

F17& Programmierung::f17()
{
    if (!m_f17) {
        m_f17 = std::make_unique<F17>(m_u, *m_codewechsel);
        connect(m_f17.get(), &F17::abgebrochen, this, [this] {
            if (m_codeZurueck)
                m_u.auftrag.AufrufFenster.clear();
            codewechselZurueck();
        });
        connect(m_f17.get(), &F17::angemeldet, this, &Programmierung::codewechselZurueck);
    }
    return *m_f17;
}

void Programmierung::setWarteBox(WarteBoxView* f18)
{
    m_f18 = f18;
    m_codewechsel->setWarteBox(f18);
}

bool Programmierung::oeffnen()
{
    if (!m_f13) {
        m_f13 = std::make_unique<F13>(m_u, m_f9.get());
        m_f13->F13_FormLaden();
        connect(m_f13.get(), &F13::admincode, this, &Programmierung::admincodeOeffnen);
        connect(m_f13.get(), &F13::stapel, this, &Programmierung::stapelTaste);
        connect(m_f13.get(), &F13::codewechsel, this, &Programmierung::codewechselOeffnen);
        connect(m_f13.get(), &F13::geschlossen, this, [this] {
            m_f13.release()->deleteLater();
            emit zurueck();
        });
    }
    m_f13->show();
    m_f13->raise();
    m_f13->activateWindow();
    return true;
}

void Programmierung::beschriften()
{
    if (m_f13)
        m_f13->Sprache_Beschriften();
}

void Programmierung::admincodeOeffnen()
{
    F11& f = f11();
    f.Form_Load();
    f.show();
    f.setEnabled(true);
    f.raise();
    f.activateWindow();
}

void Programmierung::seriennummerLesen(std::function<void()> zurueck)
{
    m_zurueck = std::move(zurueck);
    m_u.zustand.Weg = Programmierzustand::Startweg::Seriennummer;
    m_u.zustand.F11_Modus = 0;
    admincodeOeffnen();
}

void Programmierung::codewechselOeffnen()
{
    m_codeZurueck = nullptr;
    m_codeZeile = m_u.zustand.UnitNr;
    QString name, adresse;
    if (m_f13) {
        const GridModel& g = m_f13->grid().gridModel();
        name = g.text(m_codeZeile, TransferGitter::Name);
        adresse = g.text(m_codeZeile, TransferGitter::Adresse);
    }
    f17Zeigen(m_u.k.text(9), name, adresse);
}

void Programmierung::codewechselEinheit(const QString& art, const QString& name, const QString& adresse,
                                        std::function<void()> zurueck)
{
    m_codeZurueck = std::move(zurueck);
    m_codeZeile = 0;
    f17Zeigen(art, name, adresse);
}

void Programmierung::f17Zeigen(const QString& art, const QString& name, const QString& adresse)
{
    F17& f = f17();
    f.show();
    f.F17_FormLoad(art, name, adresse);
    f.setEnabled(true);
    f.raise();
    f.activateWindow();
}

void Programmierung::codewechselZurueck()
{
    if (m_codeZurueck)
        m_codeZurueck();
    else
        freigebenUndZeigen();
}

void Programmierung::f9Vorbereiten(const QString& schlossname, const Datensatz::Anzeige& anzeige)
{
    m_f9->schlossSetzen(schlossname, anzeige);
    m_f9->Form_Load();
    m_f9->zeigerAuf(0);
}

void Programmierung::gestartet(Jobstart::Folge folge)
{
    using Folge = Jobstart::Folge;
    const bool lesen = m_u.auftrag.Upload_Modus == 1;
    switch (folge) {
    case Folge::Bleibt:
        return;
    case Folge::Zurueck:
        if (m_zurueck)
            m_zurueck();
        return;
    case Folge::Seriennummer:
        return; // the read shows the wait box; its end shows the unit selection
    case Folge::Kanalsuche:
        m_lauf = Lauf{m_u.zustand.UnitNr, lesen ? TransferGitter::Lesen : TransferGitter::Programmieren, false};
        if (m_f18)
            m_f18->anzeigen(true);
        freigebenUndZeigen();
        return;
    case Folge::Uebertragung:
        m_lauf = Lauf{m_u.zustand.UnitNr, lesen ? TransferGitter::Lesen : TransferGitter::Programmieren, false};
        m_f9->zeigen();
        return;
    case Folge::Stapel:
        // The marked locks' batch takes the list's place; a lock sent through its gateway leaves
        // the list open.
        if (m_u.zustand.Weg == Programmierzustand::Startweg::Stapel && m_f13)
            m_f13->hide();
        else
            freigebenUndZeigen();
        f91Zeigen();
        if (m_startzeitOffen) {
            F92& f = f92();
            f.F92_FormLaden();
            f.show();
            f.raise();
            f.activateWindow();
        }
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// The batch

F91& Programmierung::f91()
{
    if (!m_f91) {
        m_f91 = std::make_unique<F91>(m_u.k, *m_stapel);
        connect(m_f91.get(), &F91::geschlossen, this, &Programmierung::f91Geschlossen);
    }
    return *m_f91;
}

F92& Programmierung::f92()
{
    if (!m_f92) {
        m_f92 = std::make_unique<F92>(m_u.k);
        connect(m_f92.get(), &F92::zurueck, this, [this] {
            // The batch does not start: the list again, with its marks, and the batch window shown
            // for it goes too (it would stand idle over the list).
            m_startzeitOffen = false;
            freigebenUndZeigen();
            if (m_f91)
                m_f91->hide();
        });
        connect(m_f92.get(), &F92::starten, this, [this](const QDateTime& start) {
            m_startzeitOffen = false;
            if (m_stapel->starten(m_datenNeu, start))
                markenLoeschen();
            else
                freigebenUndZeigen();
            f91Zeigen();
        });
    }
    return *m_f92;
}

void Programmierung::stapelTaste(bool nurHistorie)
{
    if (!m_f13)
        return;
    const GridModel& liste = m_f13->grid().gridModel();
    if (nurHistorie ? m_uebergabe->SaveHistory(liste) : m_uebergabe->Prog(liste)) {
        m_f13->setEnabled(false);
        admincodeOeffnen();
    }
}

bool Programmierung::stapelStarten(bool datenNeu, const QString& gateway)
{
    if (!gateway.isEmpty()) {
        // The lock of this job, through the gateway chosen for it.
        if (!m_f13 || m_stapel->uebernehmen(m_f13->grid().gridModel(), m_u.zustand.UnitNr, gateway) == 0)
            return false;
        return m_stapel->starten(datenNeu);
    }
    if (m_u.zustand.Prg_Spaetstart) {
        m_datenNeu = datenNeu;
        m_startzeitOffen = true;
        return true;
    }
    if (!m_stapel->starten(datenNeu))
        return false;
    markenLoeschen();
    return true;
}

void Programmierung::markenLoeschen()
{
    if (!m_f13)
        return;
    GridModel& g = m_f13->grid().gridModel();
    for (int nr : m_stapel->schloesser())
        if (nr >= 1 && nr < TransferGitter::Zeilen && g.text(nr, TransferGitter::Marke).trimmed() == QStringLiteral("X"))
            g.setText(nr, TransferGitter::Marke, QString());
}

QWidget* Programmierung::arbeitsfenster() const
{
    if (m_stapel->laeuft())
        return m_f91.get();
    if (m_f9->isVisible())
        return m_f9.get();
    if (m_f17 && m_f17->isVisible())
        return m_f17.get();
    return nullptr;
}

bool Programmierung::funkarbeitLaeuft() const
{
    return m_stapel->laeuft() || !m_u.belegung.frei();
}

QString Programmierung::endeFrage(const Sprachtexte& texte, bool stapel)
{
    return stapel ? texte.oder(ZusatzTexte::StapelBeendenEnde, StapelBeendenEndeEingebaut)
                  : texte.oder(ZusatzTexte::UebertragungBeendenEnde, UebertragungBeendenEndeEingebaut);
}

bool Programmierung::endeFragen()
{
    const bool stapel = m_stapel->laeuft();
    const Funkbelegung::Auftrag inhaber = m_u.belegung.inhaber();
    const bool uebertragung = inhaber == Funkbelegung::Auftrag::Tuertransfer || inhaber == Funkbelegung::Auftrag::Codewechsel;
    if (!stapel && !uebertragung)
        return true;
    if (stapel)
        f91Zeigen(); // also when it was closed while the batch goes on
    if (QWidget* fenster = arbeitsfenster())
        Vordergrund::holen(*fenster);
    // The work goes on under the question. Its messages wait until the question is gone, so that
    // none stands over it; and once the work is over the question, which speaks of it, is
    // withdrawn: nothing runs any more, and the end goes on after those messages. A job that gives
    // the radio back may hand it to a next step of the same work in the same call (a keypad's code
    // change to its move to the system channel): whether anything still runs is looked at once
    // that call is done, and only then is the question withdrawn.
    const QString frage = endeFrage(m_u.k.texte, stapel);
    const Meldungsweiche::Aufschub halten(m_u.k.funkMeldungen);
    bool vorbei = false;
    bool steht = true;
    const QObject blick; // a look still queued when the question is over goes with it
    const auto nachsehen = [&] {
        if (steht && !funkarbeitLaeuft() && m_u.k.dialogs.zurueckziehen(frage))
            vorbei = true;
    };
    connect(&m_u.belegung, &Funkbelegung::freigegeben, &blick, nachsehen, Qt::QueuedConnection);
    connect(m_stapel.get(), &Stapellauf::beendet, &blick, nachsehen, Qt::QueuedConnection);
    const bool ja = m_u.k.dialogs.askYesNo(Titel::Programm, frage, Dialogs::Answer::No);
    steht = false;
    if (vorbei)
        return true;
    if (!ja)
        return false;
    zumEndeAbbrechen();
    return true;
}

void Programmierung::zumEndeAbbrechen()
{
    Funkauftrag& a = m_u.auftrag;
    // None of the work's messages stands between the operator and the end any more: neither those
    // held while the question stood nor those of the stop.
    m_u.k.funkMeldungen.verstummen();
    // A batch starts no further row: one waiting for its start time or its next row ends here; a
    // lock behind a gateway is given up at once as the batch window's Stop gives it up (no end
    // command exists for it), and the end does not wait for it.
    if (m_stapel->laeuft())
        m_stapel->stoppen();
    if (!a.Transfer_Laeuft && !m_codewechsel->laeuft())
        return;
    // The lock (or unit) under way is cancelled as the transfer window's Cancel cancels it: its
    // next frame takes the cancel up, and the end command goes out; its answer ends the job as
    // cancelled, and a batch row as failed.
    Telegrammauswertung& auswertung = m_u.transfer.auswertung();
    auswertung.Abbruch_Anfordern();
    // The end waits for that, no longer than the bounds. A lock that has sent nothing by the first
    // bound gets its end command now, once, and the second bound for its answer.
    const auto vorbei = [this](int frist) {
        return [this, frist](int ms) { return !funkarbeitLaeuft() || ms >= frist; };
    };
    Wait::onTimeBase(EndeTakt, vorbei(EndeFrist_Rahmen));
    if (!funkarbeitLaeuft())
        return;
    auswertung.Abbruch_Senden();
    Wait::onTimeBase(EndeTakt, vorbei(EndeFrist_Antwort));
}

void Programmierung::f91Zeigen()
{
    F91& f = f91();
    f.F91_FormLaden();
    f.show();
    f.setEnabled(true);
    f.raise();
    f.activateWindow();
}

void Programmierung::f91Geschlossen()
{
    // The batch goes on. A list that the batch hid is left for the main window, as by "Zurück".
    if (m_f13 && !m_f13->isVisible() && !m_startzeitOffen) {
        m_u.zustand.F11_Modus = 0;
        m_f13.release()->deleteLater();
        emit zurueck();
    }
}

void Programmierung::f9Geschlossen()
{
    // Cancelled, and no answer came to end the job: it ends here, failed, and gives the radio
    // back. A late answer of the lock is then taken for none.
    Funkauftrag& a = m_u.auftrag;
    if (a.Transfer_Laeuft && a.Abbruch_Anforderung)
        m_u.transfer.auswertung().ende().Abbrechen(82);
    freigebenUndZeigen();
}

void Programmierung::auftragBeendet()
{
    if (!m_lauf || !m_u.belegung.frei())
        return;
    if (m_f13)
        m_f13->ergebnisZeigen(m_lauf->zeile, m_lauf->spalte, m_lauf->ok);
    m_lauf.reset();
}

void Programmierung::freigeben()
{
    if (m_f13)
        m_f13->setEnabled(true);
}

void Programmierung::gitterFreigeben()
{
    if (m_f13)
        m_f13->grid().setEnabled(true);
}

void Programmierung::freigebenUndZeigen()
{
    if (!m_f13)
        return;
    m_f13->setEnabled(true);
    m_f13->grid().setEnabled(true);
    m_f13->show();
}
