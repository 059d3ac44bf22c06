#include "app/Anwendung.h"

#include "app/EinstellungenDatei.h"
#include "app/F1.h"
#include "app/F14.h"
#include "app/F15.h"
#include "app/F18.h"
#include "app/F2.h"
#include "app/F7.h"
#include "app/F6.h"
#include "app/Fensterfolge.h"
#include "app/SprachDatei.h"
#include "app/Startverweigerung.h"
#include "common/Dialogs.h"
#include "common/FileStore.h"
#include "common/Kontext.h"
#include "common/CellEditor.h"
#include "common/Editorfenster.h"
#include "common/SingleInstance.h"
#include "common/Vordergrund.h"
#include "common/Speicherfehler.h"
#include "common/Speichergrund.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "guest/F42.h"
#include "guest/F60.h"
#include "guest/Gastkarten.h"
#include "guest/Gasttimer.h"
#include "guest/Kartenschreiber.h"
#include "link/transfer/Einheitenprogrammierung.h"
#include "link/transfer/Einheitensuche.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/network/Netzwerktransfer.h"
#include "link/adapter/Portwahl.h"
#include "link/port/SerialLink.h"
#include "link/transfer/Tuertransfer.h"
#include "locks/F12.h"
#include "locks/F19.h"
#include "locks/F20.h"
#include "locks/Schlossverwaltung.h"
#include "programming/Admincodewechsel.h"
#include "programming/F11.h"
#include "programming/F17.h"
#include "programming/F9.h"
#include "programming/Programmierung.h"
#include "programming/Stapellauf.h"
#include "timeprog/Zeitprogramme.h"
#include "timeprog/Zeitprogrammfenster.h"
#include "users/Ausweisanfrage.h"
#include "users/Benutzerverwaltung.h"
#include "users/Dateikonvertierung.h"
#include "users/F16.h"
#include "users/F5.h"
#include "users/F51.h"
#include "users/Schluesselanlernen.h"
#include "link/stations/Adapterliste.h"
#include "link/stations/KanalDiffDatei.h"
#include "link/stations/Stationen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScopedValueRollback>

#include <cstdio>

Anwendung::Anwendung(Kontext& kontext, SerialLink& port, PortRegister& portRegister, QObject* parent)
    : QObject(parent), m_k(kontext), m_port(port)
{
    // The files saved only together with others: the settings files with the channel file or the
    // station list. The record of such a save names no others.
    FileStore::setSammeldateien({EinstellungenDatei::ProgrammDatei, EinstellungenDatei::PortDatei,
                                 KanalDiffDatei::Dateiname, Adapterliste::Dateiname});
    m_funk = std::make_unique<Adapteranschluss>(m_rahmen, m_ports, m_k.einstellungen, port, portRegister, m_lampe,
                                           [this] { return einstellungenSpeichern(false); });
    m_transfer = std::make_unique<Tuertransfer>(m_k, m_rahmen, m_daten, m_auftrag, port, m_funk->sender(),
                                                m_funk->timers());
    m_transfer->verbinden(*m_funk);
    m_transfer->kontext().historie = &m_historienlesung;
    m_einheitensuche = std::make_unique<Einheitensuche>(m_transfer->kontext(), m_funk->sender(), m_einheitTabelle);
    m_einheiten = std::make_unique<Einheitenprogrammierung>(m_transfer->kontext(), m_transfer->auswertung().ende(),
                                                            m_funk->sender(), m_templateSendung, m_cipher);
    m_transfer->kontext().scan = m_einheitensuche.get();
    m_transfer->kontext().einheiten = m_einheiten.get();
    m_zeitprogramme = std::make_unique<Zeitprogramme>(m_k, m_zeitgruppen);
    connect(m_zeitprogramme.get(), &Zeitprogramme::zurueck, this, &Anwendung::editorfensterVerlassen);
    m_gasttimer = std::make_unique<Gasttimer>(m_k);
    connect(m_gasttimer.get(), &Gasttimer::zurueck, this, &Anwendung::editorfensterVerlassen);
    m_stationen = std::make_unique<Stationen>(m_stationsZustand, m_ports, m_k.einstellungen, m_rahmen, m_funk->sender(), port);
    m_stationen->setSanduhr([](bool an) {
        if (an)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    m_stationen->setBelegung(&m_funk->belegung());
    m_funk->timers().setStationenSuchen([this] { m_stationen->Stationen_Suchen(); });
    m_benutzerverwaltung = std::make_unique<Benutzerverwaltung>(m_k, m_benutzer, m_zeitgruppen, m_auftrag,
                                                                m_stationsZustand, m_rahmen, port, m_transfer->steuer());
    // A credential request holds the radio until it ends; a lost adapter ends it.
    m_benutzerverwaltung->anfrage().setBelegung(&m_funk->belegung());
    connect(m_funk.get(), &Adapteranschluss::portVerloren, &m_benutzerverwaltung->anfrage(),
            &Ausweisanfrage::Adapter_Verloren);
    // Guest cards are written at the card station; a card whose station is not known yet waits
    // for a station scan, and a lost adapter ends its writing.
    m_kartenschreiber = std::make_unique<Kartenschreiber>(m_k, m_stationsZustand, m_rahmen, m_funk->sender(), port);
    m_kartenschreiber->setStationenSuchen([this] { m_stationen->Stationen_Suchen(); });
    m_kartenschreiber->setBelegung(&m_funk->belegung());
    connect(m_funk.get(), &Adapteranschluss::portVerloren, m_kartenschreiber.get(), &Kartenschreiber::Adapter_Verloren);
    m_gastkarten = std::make_unique<Gastkarten>(m_k, *m_kartenschreiber);
    connect(m_gastkarten.get(), &Gastkarten::zurueck, this, &Anwendung::editorfensterVerlassen);
    // The dispatcher hands the stations' own answers to the scan (query 108, rename 109), to the
    // user administration (keys, transponders, fingerprints) and to the guest cards (card
    // answers), and keeps the channel file up to date.
    m_stationsweiche.stationen = m_stationen.get();
    m_stationsweiche.ausweise = &m_benutzerverwaltung->antworten();
    m_stationsweiche.karten = m_kartenschreiber.get();
    m_transfer->kontext().stationen = &m_stationsweiche;
    m_transfer->kontext().kanaldatei = &m_rfxDatei;
    // The lock table with its unit windows: a serial read starts in the admin-code window, and
    // the radio scans for units report to these windows.
    const auto seriennummerLesen = [this](std::function<void()> zurueck) {
        m_programmierung->seriennummerLesen(std::move(zurueck));
    };
    const auto codewechsel = [this](const QString& art, const QString& name, const QString& adresse,
                                    std::function<void()> zurueck) {
        m_programmierung->codewechselEinheit(art, name, adresse, std::move(zurueck));
    };
    const Schlossumgebung schlossumgebung{m_k,       m_zeitgruppen, m_stationsZustand, m_ports,
                                          m_rfxDatei, m_auftrag,     m_rahmen,          m_schlosszustand,
                                          m_einheitTabelle, m_funk->belegung(), seriennummerLesen, {},
                                          codewechsel, m_einheitensuche.get()};
    m_schloesser = std::make_unique<Schlossverwaltung>(schlossumgebung);
    m_einheitensuche->F12 = m_schloesser.get();
    m_einheitensuche->F19 = m_schloesser.get();
    m_einheitensuche->F20 = m_schloesser.get();
    connect(m_funk.get(), &Adapteranschluss::portVerloren, m_einheitensuche.get(), &Einheitensuche::Adapter_Verloren);
    connect(m_schloesser.get(), &Schlossverwaltung::zurueck, this, &Anwendung::editorfensterVerlassen);
    m_schnittstelle = std::make_unique<Portwahl>(m_k.einstellungen, port, m_funk->erkennung(), m_lampe, m_funk->timers());
    // Gateway replies go to the network dispatcher, and a lost adapter ends its job; the frames are
    // enciphered with the key of the station that serves the lock.
    m_netzwerk = std::make_unique<Netzwerktransfer>(m_k, m_rahmen, m_netz, m_daten, m_auftrag, m_historie,
                                                    m_historienlesung, port, m_cipher, m_stationsZustand.AktivKey);
    m_netzwerk->verbinden(*m_funk);

    // The lock-programming windows; the transfer window is the radio link's view of a transfer.
    m_programmierung = std::make_unique<Programmierung>(Programmierumgebung{
        m_k, m_programmierzustand, m_auftrag, m_daten, m_rahmen, m_historie, m_stationsZustand, m_ports, m_netz,
        m_einheitTabelle, port, m_funk->belegung(), *m_transfer, *m_einheitensuche});
    F9& f9 = m_programmierung->f9();
    m_transfer->kontext().F9 = &f9;
    m_transfer->kontext().F13 = m_programmierung.get();
    // The batch of marked locks: its rows are marked and moved on by the door transfer and the
    // network transfer, and its gateway rows go through the network transfer.
    Stapellauf& stapel = m_programmierung->stapel();
    m_transfer->kontext().F91 = &stapel;
    m_netzwerk->setBatchView(&stapel);
    m_netzwerk->setNetzBatchView(&stapel);
    stapel.setNetzwerk(m_netzwerk.get());
    m_transfer->kontext().codewechsel = &m_programmierung->codewechsel();
    // A keypad moved to the system channel after its code change: its unit records say so.
    connect(&m_programmierung->codewechsel(), &Admincodewechsel::einheitUmgezogen, m_schloesser.get(),
            &Schlossverwaltung::einheitUmgezogen);
    m_funk->sender().setTransferView(&f9);
    m_transfer->steuer().setTransferPhasenView(&f9);
    m_historienlesung.setBatterieView(&f9);
    connect(m_programmierung.get(), &Programmierung::zurueck, this, &Anwendung::editorfensterVerlassen);
}

Anwendung::~Anwendung() = default;

void Anwendung::editorfensterVerlassen()
{
    if (m_f2)
        m_f2->Zurueck(true, true);
}

void Anwendung::Vorgaben_Setzen()
{
    m_k.einstellungen = Einstellungen{};
    m_k.texte = Sprachtexte{};
    m_k.fenster = FensterPosition{};
    m_rahmen = Rahmenzustand{};
    m_ports = PortZustand{};
    m_daten = Programmierdaten{};
    m_auftrag = Funkauftrag{};
    m_historie = Historienzustand{};
    m_zeitgruppen = Zeitgruppen{};
    m_stationsZustand = Stationszustand{};
    m_netz = Netzwerkzustand{};
    m_benutzer = Benutzerzustand{};
    m_schlosszustand = Schlosszustand{};
    m_einheitTabelle = EinheitTabelle{};
    m_templateSendung = TemplateSendung{};
    m_programmierzustand = Programmierzustand{};
    m_F2_Geladen = false;
}

int Anwendung::Main()
{
    // 1. The folders DAT and HIST beside the program; the folder's lock against a second start
    // lies in DAT. A start that does not go ahead makes nothing: nothing may stand where the
    // folders belong, HIST is made only once this start holds the lock, and DAT, which the lock
    // needs, goes again when this start made it. A start that does not run says why in a window,
    // before any language file is read.
    bool datAngelegt = false;
    if (!m_k.paths.folderBlocked().isEmpty() || !m_k.paths.createDat(&datAngelegt)) {
        Startverweigerung::zeigen(m_k.dialogs, Startverweigerung::ordnerFehlen(m_k.paths.appPfad()), true);
        return 2;
    }

    // 2. One program per folder: a second start raises the first one's window and ends. A lock
    // that cannot be taken for another reason is said, and the program does not run unguarded
    // (on a read-only medium, which no program can change, it runs without one).
    m_instanz = std::make_unique<SingleInstance>(m_k.paths);
    const SingleInstance::Ergebnis instanz = m_instanz->acquire();
    if (instanz != SingleInstance::Ergebnis::Erhalten && datAngelegt)
        m_k.paths.removeEmptyDat();
    switch (instanz) {
    case SingleInstance::Ergebnis::Erhalten:
        if (!m_instanz->fehler().isEmpty())
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("Ein zweiter Programmstart kann dieses Fenster nicht nach vorn holen.\n"
                                                   "A second start of the program cannot bring this window to the front.\n%1")
                                        .arg(m_instanz->fehler())));
        break;
    case SingleInstance::Ergebnis::LaeuftSchon: return 0;
    case SingleInstance::Ergebnis::AndereSitzung:
        // Started from another session or environment: the running program is not told, but
        // this one does not run beside it either.
        Startverweigerung::zeigen(m_k.dialogs, Startverweigerung::andereSitzung(m_k.paths.appPfad(), m_instanz->fehler()),
                                  false);
        return 0;
    case SingleInstance::Ergebnis::NichtErreicht:
        if (m_beendet) // ended while it waited for a running program that is starting
            return m_status;
        Startverweigerung::zeigen(
            m_k.dialogs, Startverweigerung::nichtErreicht(m_k.paths.appPfad(), m_instanz->fehler(), m_instanz->inhaber()),
            false);
        return 0;
    case SingleInstance::Ergebnis::Endet:
        // The running program was ending when the wait was over (a slow save at its end).
        if (m_beendet)
            return m_status;
        Startverweigerung::zeigen(m_k.dialogs, Startverweigerung::endet(m_k.paths.appPfad(), m_instanz->inhaber()), false);
        return 0;
    case SingleInstance::Ergebnis::EndetMitMeldung:
        // The running program's end waits for the operator in its window, which it has brought
        // forward: said on standard error alone, a window here would cover it.
        std::fprintf(stderr, "%s\n",
                     qPrintable(Startverweigerung::endetMitMeldung(m_k.paths.appPfad(), m_instanz->inhaber())));
        return 0;
    case SingleInstance::Ergebnis::Fehler:
        Startverweigerung::zeigen(m_k.dialogs, Startverweigerung::sperreFehlt(m_instanz->sperrgrund(), m_instanz->fehler()),
                                  true);
        return 3;
    }
    // The start goes ahead, unless HIST cannot be made (a full medium): then it lets the lock go
    // and takes away what it made, before it says so.
    if (!m_k.paths.createHist()) {
        m_instanz->aufgeben();
        if (datAngelegt)
            m_k.paths.removeEmptyDat();
        Startverweigerung::zeigen(m_k.dialogs, Startverweigerung::ordnerFehlen(m_k.paths.appPfad()), true);
        return 2;
    }
    // A second start brings forward the window in front: an open editor window, or a message
    // box that waits, rather than the main window it hides or covers.
    m_fensterfolge = std::make_unique<Fensterfolge>();
    connect(m_instanz.get(), &SingleInstance::raiseRequested, m_fensterfolge.get(), &Fensterfolge::nachVorn);

    // 3. and 4. Start values (AppPfad is fixed with the paths).
    Vorgaben_Setzen();

    // A save of several files that was cut off (a killed program, a power cut) is kept or undone,
    // before anything reads them; then what saves ended by force left beside the files goes. Where
    // it cannot be settled (a folder that cannot be written) and its files do not say one thing
    // together, the program does not run on them; files in step are read as they are (the record
    // is tried again at the next save and start), and so is a folder where something else stands
    // at the record's name, which saves of several files then name.
    QString grund;
    FileStore::Unerledigt offen;
    if (!FileStore::finishInterrupted(m_k.paths.datDir(), &grund, &offen)) {
        if (!offen.imSchritt()) {
            Startverweigerung::zeigen(m_k.dialogs,
                                      Startverweigerung::speicherungOffen(offen.neu, offen.alt,
                                                                          Speichergrund::text(m_k.texte, grund)),
                                      true);
            return 4;
        }
        std::fprintf(stderr, "%s\n", qPrintable(Speichergrund::text(m_k.texte, grund)));
    }
    FileStore::removeLeftovers(m_k.paths.datDir());

    fensterAnmelden();

    // 5. The settings; applying the port settings is the main window's first use.
    const QStringList unlesbar = EinstellungenDatei::Einstellungen_Laden(m_k.paths, m_k.einstellungen);
    if (!unlesbar.isEmpty())
        m_einstellungenUnlesbar = m_k.einstellungen;
    hauptfensterErzeugen();
    EinstellungenDatei::Port_Einstellen(m_port, m_k.einstellungen);

    // 6. The screen texts (without the file the settings name, the German ones); then the operator
    // learns of a settings file that could not be read.
    Sprache_Laden(true);
    for (const QString& pfad : unlesbar)
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") + pfad);

    // Ended while it started (a signal while a start-up message waited): the status of its end.
    if (m_beendet)
        return m_status;

    // 7. Older data files into the current ones.
    Dateikonvertierung::Dateien_Konvertieren(m_k);

    // The wait box of the channel search.
    m_transfer->kontext().F18 = &warteBox();
    m_programmierung->setWarteBox(&warteBox());

    if (m_beendet)
        return m_status;

    // 8. Show the main window.
    m_f2->show();
    return -1;
}

void Anwendung::fensterAnmelden()
{
    m_fenster.oeffnerAnmelden(QStringLiteral("F2_Sprache"), [this] {
        if (!m_f15) {
            m_f15 = std::make_unique<F15>(m_k, *m_f2);
            connect(m_f15.get(), &F15::spracheGewaehlt, this, &Anwendung::spracheGewechselt);
        }
        m_f15->Form_Load();
        m_f15->show();
        return true;
    });
    m_fenster.oeffnerAnmelden(QStringLiteral("Neu"), [this] {
        if (!m_f14) {
            m_f14 = std::make_unique<F14>(
                m_k, [this](const QList<FileStore::Datei>& dazu, const std::function<void()>& zuruecknehmen) {
                    return einstellungenZusammenSpeichern(dazu, zuruecknehmen);
                });
            connect(m_f14.get(), &F14::zurueck, this, [this] { m_f2->Zurueck(false, true); });
        }
        // Open already: brought to the front as it stands (a picked channel keeps its question).
        if (!m_f14->isVisible())
            m_f14->Form_Load();
        m_f14->F14_FormLaden();
        m_f14->show();
        m_f14->raise();
        return true;
    });
    m_fenster.oeffnerAnmelden(QStringLiteral("F2_Schnittstelle"), [this] {
        if (!m_f6) {
            m_f6 = std::make_unique<F6>(m_k, *m_stationen, m_stationsZustand, m_ports, *m_schnittstelle,
                                        [this](const std::function<void()>& zuruecknehmen) {
                                            return einstellungenZusammenSpeichern({}, zuruecknehmen);
                                        });
            connect(m_f6.get(), &F6::zurueck, this, [this] {
                m_f2->Zurueck(false, false);
                m_funk->timers().Poll_Starten(40000);
            });
            // An end asked for while the window waited for the stations.
            connect(m_f6.get(), &F6::frei, this, [this] {
                if (m_endeNachWarten)
                    beenden();
            }, Qt::QueuedConnection);
        }
        // Every opening loads the window afresh, unless it waits for the stations right now.
        if (!m_f6->beschaeftigt()) {
            m_f6->hide();
            m_f6->setEnabled(true);
            m_f6->Form_Load();
            m_f6->F6_FormLaden();
        }
        m_f6->show();
        m_f6->raise();
        return true;
    });
    m_fenster.oeffnerAnmelden(QStringLiteral("F2_Version"), [this] {
        if (!m_f1)
            m_f1 = std::make_unique<F1>(m_k, *m_f2);
        m_f1->Form_Load();
        m_f1->show();
        m_f1->raise();
        return true;
    });
    // The user window; leaving it shows the main window at its position, the poll stays stopped.
    m_fenster.oeffnerAnmelden(QStringLiteral("x1504"), [this] { return m_benutzerverwaltung->oeffnen(); });
    m_fenster.beschriftungAnmelden(QStringLiteral("F5"), [this] { m_benutzerverwaltung->beschriften(); });
    connect(m_benutzerverwaltung.get(), &Benutzerverwaltung::zurueck, this, [this] {
        if (m_f2)
            m_f2->Zurueck(true, false);
    });
    // The history viewer, open once a history file was chosen.
    m_fenster.oeffnerAnmelden(QStringLiteral("EYE"), [this] {
        if (!m_f7)
            m_f7 = std::make_unique<F7>(m_k, *m_f2);
        return m_f7->Historie_Oeffnen();
    });

    // The holiday calendars and the time switches, by their popup items.
    const std::pair<const char*, Zeitprogramme::Fenster> zeitprogramme[] = {
        {"F2_Einzel", Zeitprogramme::Fenster::F3},
        {"F2_Perm", Zeitprogramme::Fenster::F10},
        {"F2_PersonB", Zeitprogramme::Fenster::F4},
        {"F2_SchlossB", Zeitprogramme::Fenster::F41}};
    for (const auto& [eintrag, fenster] : zeitprogramme) {
        const Zeitprogramme::Fenster f = fenster;
        m_fenster.oeffnerAnmelden(QString::fromLatin1(eintrag), [this, f] { return m_zeitprogramme->oeffnen(f); });
    }
    m_fenster.beschriftungAnmelden(QStringLiteral("F3"), [this] { m_zeitprogramme->beschriften(); });

    // The transfer lock list, where a lock is programmed or read.
    m_fenster.oeffnerAnmelden(QStringLiteral("PROG"), [this] { return m_programmierung->oeffnen(); });
    m_fenster.beschriftungAnmelden(QStringLiteral("F13"), [this] { m_programmierung->beschriften(); });

    // The lock table.
    m_fenster.oeffnerAnmelden(QStringLiteral("lock4"), [this] { return m_schloesser->oeffnen(); });
    m_fenster.beschriftungAnmelden(QStringLiteral("F12"), [this] { m_schloesser->beschriften(); });

    // The guest timer; the language loader writes its offset file's defaults when it is missing.
    m_fenster.oeffnerAnmelden(QStringLiteral("F2_Gasttimer"), [this] { return m_gasttimer->oeffnen(); });
    m_fenster.beschriftungAnmelden(QStringLiteral("F42"), [this] { m_gasttimer->beschriften(); });

    // The guest card window.
    m_fenster.oeffnerAnmelden(QStringLiteral("GastCard"), [this] { return m_gastkarten->oeffnen(); });
}

F2& Anwendung::hauptfensterErzeugen()
{
    if (!m_f2) {
        m_f2 = std::make_unique<F2>(m_k, m_fenster, m_lampe);
        connect(m_f2.get(), &F2::endeAngefordert, this, &Anwendung::beenden);
        connect(m_f2.get(), &F2::pollAnhalten, this, [this] { m_funk->timers().Poll_Stoppen(); });
        connect(m_f2.get(), &F2::pollFortsetzen, this, [this] { m_funk->timers().Poll_Starten(); });
        F2_Laden();
        m_transfer->kontext().F2 = m_f2.get();
    }
    return *m_f2;
}

void Anwendung::F2_Laden()
{
    m_f2->Form_Load();
    m_funk->F2_Laden(!m_F2_Geladen); // the timers; on the first load the adapter port and the poll
    m_F2_Geladen = true;
}

F18& Anwendung::warteBox()
{
    if (!m_f18) {
        m_f18 = std::make_unique<F18>(m_k);
        // Cancel: the channel search ends at its next step, the way it ends after channel 12; a
        // serial read ends at once with the units heard so far.
        connect(m_f18.get(), &F18::abgebrochen, this, [this] {
            if (m_auftrag.SN_Lese_Modus)
                m_einheitensuche->Seriennummer_Abbrechen();
            else
                m_auftrag.Kanal_Index = 12;
        });
    }
    return *m_f18;
}

void Anwendung::Sprache_Laden(bool beimStart)
{
    QString fehlt;
    if (!SprachDatei::laden(m_k.paths, m_k.einstellungen.Sprachname, m_k.texte) && beimStart) {
        // A settings file naming a language whose file is missing (or a damaged one) would leave
        // every caption empty, the menus among them: the German texts are shown instead, and from
        // now on the settings name German.
        fehlt = m_k.paths.installedFile(SprachDatei::dateiname(m_k.einstellungen.Sprachname));
        if (SprachDatei::laden(m_k.paths, SprachDatei::Standard, m_k.texte)) {
            m_k.einstellungen.setSprache(QString::fromLatin1(SprachDatei::Standard));
        } else {
            fehlt.clear();
            keineSpracheMelden();
        }
    }
    m_qtTexte.setzen(m_k.einstellungen.Sprachname);
    if (m_f2)
        m_f2->Sprache_Beschriften();
    m_fenster.fensterBeschriften();
    if (!fehlt.isEmpty())
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::SpracheFehlt) + QStringLiteral("\r\n") + fehlt);
}

void Anwendung::keineSpracheMelden()
{
    // No texts to say it in: built-in words, German and English: which files were missed, and
    // what to do about it (copy the language files into one of the folders they are looked for in).
    QStringList namen{SprachDatei::dateiname(m_k.einstellungen.Sprachname)};
    if (m_k.einstellungen.Sprachname != SprachDatei::Standard)
        namen << SprachDatei::dateiname(SprachDatei::Standard);
    const QString fehlt = namen.join(QStringLiteral(", "));
    const QString text =
        QStringLiteral("Keine Sprachdatei gefunden (%1): Menüs und Meldungen bleiben ohne Text.\n"
                       "Bitte die Sprachdateien ZEV_<Sprache>.DAT in einen dieser Ordner kopieren und das "
                       "Programm neu starten.\n\n"
                       "No language file found (%1): menus and messages stay without text.\n"
                       "Please copy the language files ZEV_<language>.DAT into one of these folders and start "
                       "the program again.\n\n")
            .arg(fehlt) +
        m_k.paths.installFolders().join(QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", qPrintable(text));
    m_k.dialogs.warning(Titel::Programm, text);
}

void Anwendung::spracheGewechselt()
{
    einstellungenSpeichern(false);
    Sprache_Laden(false);
    F2_Laden();
}

bool Anwendung::einstellungenSpeichern(bool quiet)
{
    QString error, datei;
    if (EinstellungenDatei::Einstellungen_Speichern(m_k.paths, m_k.einstellungen, &error, &datei)) {
        m_einstellungenUnlesbar.reset(); // both files hold the settings now
        return true;
    }
    const QString text = m_k.text(ZusatzTexte::DateiNichtGespeichert) + QStringLiteral("\r\n") + datei +
                         QStringLiteral("\r\n") + Speichergrund::text(m_k.texte, error);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (quiet)
        return false;
    // The end's message: while it waits for the operator, a second start brings it forward rather
    // than covering it with its own.
    if (m_beendet && m_instanz)
        m_instanz->endeWartet();
    m_k.dialogs.warning(Titel::Programm, text);
    if (m_beendet && m_instanz)
        m_instanz->endet();
    return false;
}

bool Anwendung::einstellungenZusammenSpeichern(const QList<FileStore::Datei>& dazu,
                                               const std::function<void()>& zuruecknehmen)
{
    const QList<FileStore::Datei> dateien = EinstellungenDatei::Dateien(m_k.paths, m_k.einstellungen) + dazu;
    QString fehler, pfad;
    QStringList geaendert;
    if (FileStore::saveTogether(dateien, &fehler, &pfad, &geaendert)) {
        m_einstellungenUnlesbar.reset(); // both files hold the settings now
        return true;
    }
    // What the save put into the settings goes before the operator is told: an end while the
    // message is open (a signal, a logout) stores only what the files held.
    if (zuruecknehmen)
        zuruecknehmen();
    QStringList alle;
    for (const FileStore::Datei& d : dateien)
        alle << d.pfad;
    Speicherfehler_Melden(m_k, pfad, fehler, alle, geaendert);
    return false;
}

QList<Anwendung::Endfenster> Anwendung::endfenster() const
{
    QList<Endfenster> offen;
    // An editor window: its changes, or an editor still open in it.
    const auto editor = [&offen](auto* w) {
        if (!w)
            return;
        const QPointer<std::remove_pointer_t<decltype(w)>> p(w);
        offen.append({w, [p] { return p && (p->geaendert() || CellEditor::offenIn(*p)); },
                      [p] { return !p || p->endeFragen(); }});
    };
    // The radio channel and port windows stay made when they are left: only a shown one is open.
    if (m_f14 && m_f14->isVisible())
        editor(m_f14.get());
    if (m_f6 && m_f6->isVisible()) {
        const QPointer<F6> p(m_f6.get());
        offen.append({p.data(), [p] { return p && (p->ungespeichert() || CellEditor::offenIn(*p)); },
                      [p] { return !p || p->endeFragen(); }});
    }
    editor(m_benutzerverwaltung->f5());
    editor(m_schloesser->einheiten());
    editor(m_schloesser->offen());
    for (const auto f : {Zeitprogramme::Fenster::F3, Zeitprogramme::Fenster::F10, Zeitprogramme::Fenster::F4,
                         Zeitprogramme::Fenster::F41})
        editor(static_cast<Editorfenster*>(m_zeitprogramme->offen(f)));
    editor(static_cast<Editorfenster*>(m_gasttimer->offen()));
    editor(static_cast<Editorfenster*>(m_gastkarten->offen()));
    return offen;
}

QWidget* Anwendung::kindfenster(QWidget* w) const
{
    // The windows each one may open and wait for, the one in front of the others first.
    QList<QWidget*> kinder;
    F5* f5 = m_benutzerverwaltung->f5();
    if (f5 && w == f5) {
        kinder << m_benutzerverwaltung->f51() << m_benutzerverwaltung->f16();
    } else if (w == m_schloesser->offen() || w == m_schloesser->einheiten()) {
        kinder << m_schloesser->auswahl();
        if (w == m_schloesser->offen())
            kinder << m_schloesser->einheiten() << m_programmierung->f11Gemacht();
        else
            kinder << m_programmierung->f17Gemacht();
        kinder << m_f18.get();
    }
    for (QWidget* k : kinder) {
        if (!k || k == w || !k->isVisible())
            continue;
        // A window that waits in turn hands on to the one it waits for.
        if (!k->isEnabled())
            if (QWidget* enkel = kindfenster(k))
                return enkel;
        return k;
    }
    return nullptr;
}

void Anwendung::endeAbgelehnt(const QList<Vorgeholt>& vorgeholt, QWidget* vorn)
{
    // The windows brought in front for their questions go back: one that was hidden behind a
    // window it opened is hidden again, one that waits under a window it opened gets that window
    // in front of it again.
    for (auto v = vorgeholt.crbegin(); v != vorgeholt.crend(); ++v) {
        QWidget* w = v->fenster;
        if (!w)
            continue;
        if (v->warVerborgen) {
            w->hide();
        } else if (!w->isEnabled()) {
            if (QWidget* kind = kindfenster(w))
                kind->raise();
        }
    }
    if (vorn && vorn->isVisible())
        Vordergrund::holen(*vorn);
}

void Anwendung::beenden()
{
    if (m_beendet || m_endeFragt)
        return;
    // A scan or a rename of the port window waits for the stations and takes no input: the end
    // comes when it is over, with the window's question then.
    if (m_f6 && m_f6->isVisible() && m_f6->beschaeftigt()) {
        m_endeNachWarten = true;
        return;
    }
    m_endeNachWarten = false;
    {
        const QScopedValueRollback<bool> fragt(m_endeFragt, true);
        // The messages of the radio work and the station's reports wait while the end asks: none
        // stands over a question of the end, and they come once the end is answered. A program
        // that has ended meanwhile (a signal) shows none of them.
        const Meldungsweiche::Aufschub halten(m_k.funkMeldungen);
        const auto beendet = [this] {
            if (m_beendet)
                m_k.funkMeldungen.verstummen();
            return m_beendet;
        };
        QList<Vorgeholt> vorgeholt;
        // Each window that holds what a save would store asks its question, in front: Yes saves,
        // No leaves its changes to the end. The windows themselves go with the program; one that
        // stays (its question left by Esc or its close box, a save that failed, an editor that
        // keeps what it holds) keeps the program running.
        for (const Endfenster& e : endfenster()) {
            if (!e.fenster || !e.ungesichert())
                continue;
            QWidget* w = e.fenster;
            const Vorgeholt v{w, !w->isVisible()};
            Vordergrund::holen(*w);
            const bool weiter = e.fragen();
            if (beendet()) // ended meanwhile by a signal
                return;
            if (!weiter) {
                // It stays in front with its edits; one that waits for a window it opened is
                // left as it was, that window in front, which takes the input.
                QWidget* vorn = e.fenster;
                if (vorn && !vorn->isEnabled()) {
                    if (v.warVerborgen)
                        vorn->hide();
                    vorn = kindfenster(vorn);
                }
                endeAbgelehnt(vorgeholt, vorn);
                return;
            }
            vorgeholt << v;
        }
        // Radio work that still runs is stopped only on the operator's word; on No its window
        // stays in front.
        if (!m_programmierung->endeFragen()) {
            if (!beendet())
                endeAbgelehnt(vorgeholt, m_programmierung->arbeitsfenster());
            return;
        }
        if (beendet())
            return;
    }
    Ende();
}

void Anwendung::Ende(bool quiet)
{
    if (m_beendet) {
        // Ended again (a signal) while the end's message waits for the operator: every event
        // loop ends, that message's and those of the boxes opened over it, and the end goes on.
        if (m_endeLaeuft)
            QCoreApplication::exit(m_status);
        return;
    }
    m_beendet = true;
    const QScopedValueRollback<bool> laeuft(m_endeLaeuft, true);
    // A second start no longer gets an answer: it waits for the lock, which goes with the program.
    if (m_instanz)
        m_instanz->endet();
    // A settings file that could not be read is not overwritten with the defaults it gave, only
    // with settings the operator changed.
    const bool unveraendert = m_einstellungenUnlesbar && *m_einstellungenUnlesbar == m_k.einstellungen;
    bool gespeichert = true;
    if (m_F2_Geladen && !unveraendert)
        gespeichert = einstellungenSpeichern(quiet);
    m_port.close();
    Wait::abortAll();
    // Unconditional: quit() would first ask the windows to close. Settings that could not be
    // saved end the program with a failure status (the reason is on standard error).
    m_status = gespeichert ? 0 : 1;
    QCoreApplication::exit(m_status);
}
