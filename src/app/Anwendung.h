#pragma once

#include "app/FensterRegister.h"
#include "app/Klartext.h"
#include "app/QtTexte.h"
#include "common/Einstellungen.h"
#include "common/FileStore.h"
#include "common/Programmierdaten.h"
#include "common/Zeitgruppen.h"
#include "link/adapter/AdapterLampe.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienlesung.h"
#include "link/frames/BlockCipher.h"
#include "link/transfer/Historienzustand.h"
#include "link/network/Netzwerkzustand.h"
#include "link/port/PortZustand.h"
#include "link/stations/RfxDatei.h"
#include "link/frames/Rahmenzustand.h"
#include "link/stations/Stationszustand.h"
#include "link/stations/Stationsantwortverteiler.h"
#include "link/transfer/TemplateSendung.h"
#include "programming/Programmierzustand.h"
#include "users/Benutzerzustand.h"
#include "locks/Schlosszustand.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

struct Kontext;
class F1;
class F15;
class F14;
class F18;
class F2;
class F7;
class F6;
class Fensterfolge;
class Einheitenprogrammierung;
class Einheitensuche;
class Adapteranschluss;
class Netzwerktransfer;
class Tuertransfer;
class PortRegister;
class Portwahl;
class Schlossverwaltung;
class SerialLink;
class SingleInstance;
class Zeitprogramme;
class Gasttimer;
class Gastkarten;
class Kartenschreiber;
class Stationen;
class Benutzerverwaltung;
class Programmierung;

// The program: its start sequence (Main) and its end (Ende).
class Anwendung : public QObject {
    Q_OBJECT
public:
    Anwendung(Kontext& kontext, SerialLink& port, PortRegister& portRegister, QObject* parent = nullptr);
    ~Anwendung() override;

    // Runs the start steps. Returns -1 when the program goes on in its event loop, else the exit
    // status to end with at once (0 for a second start, also one that could not reach the running
    // program and said so; non-zero when the lock against a second start cannot be taken, the
    // folders cannot be made, or a save of several files that was cut off cannot be settled while
    // its files disagree (4), said in a window that waits for the operator; Ende's status when it
    // ended meanwhile).
    int Main();

    // Sets the start values of the shared state.
    void Vorgaben_Setzen();

    // The language file into the text table, then the captions of the main window and of the
    // registered editor windows. At start-up (`beimStart`) a missing file falls back to the
    // German one, which the settings then name, and the operator is told once (text 64); when
    // that is missing too, the operator is told in built-in German and English words, and on
    // standard error. After a change of language to a missing file the texts stay as they were.
    void Sprache_Laden(bool beimStart = false);

    // Ends the program as "Ende" does: the settings are saved (a failure is reported on standard
    // error, and to the operator unless `quiet`), the port is closed, every wait ends and the
    // event loop quits, with status 0, or 1 when the settings could not be saved. Settings read
    // from a file that could not be read are saved only when they were changed. Called again (a
    // signal) while the failure's message waits for the operator, it ends that message and every
    // box over it, and the end goes on.
    void Ende(bool quiet = false);
    // The operator's end: the main window's "Ende", its menu item "Ende" or its close box. Each
    // open window that keeps data is left first as its own "Zurück" leaves it, asking to save
    // what a save would change: Yes saves, No drops the changes, and the end goes on. When one
    // stays (its question left by Esc or its close box, a save that failed, an editor that keeps
    // what it holds), it is brought to the front - or, when it waits for a window it opened, that
    // window - and the program goes on; so it does on No to stopping radio work that still runs,
    // its window in front. The windows brought forward for earlier questions then go back as they
    // were. A window that waits for the stations just now takes the end once its wait is over.
    void beenden();
    // Ende has run: the program ends as soon as its event loop gets back.
    bool beendet() const { return m_beendet; }

    F2* hauptfenster() const { return m_f2.get(); }
    // The windows the main window opens, by the key or menu item that opens them.
    FensterRegister& fensterRegister() { return m_fenster; }
    AdapterLampe& adapterLampe() { return m_lampe; }
    // The wait box of the channel jobs (created hidden on first use).
    F18& warteBox();

    // The frame layer's state, the adapter ports found, and the radio link's objects.
    Rahmenzustand& rahmen() { return m_rahmen; }
    PortZustand& ports() { return m_ports; }
    // The data set of the lock being programmed, and the state of the running radio job.
    Programmierdaten& programmierdaten() { return m_daten; }
    Funkauftrag& auftrag() { return m_auftrag; }
    // The state of the history readings.
    Historienzustand& historie() { return m_historie; }
    Historienlesung& historienlesung() { return m_historienlesung; }
    // The person and lock time-group tables shared by the time switches, users and locks.
    Zeitgruppen& zeitgruppen() { return m_zeitgruppen; }
    // The holiday and time-switch windows.
    Zeitprogramme& zeitprogramme() { return *m_zeitprogramme; }
    // The guest timer window.
    Gasttimer& gasttimer() { return *m_gasttimer; }
    // The guest card window and the card writing at the card station.
    Gastkarten& gastkarten() { return *m_gastkarten; }
    Kartenschreiber& kartenschreiber() { return *m_kartenschreiber; }
    // The lock table window and the lock it hands to the unit windows.
    Schlossverwaltung& schloesser() { return *m_schloesser; }
    Schlosszustand& schlosszustand() { return m_schlosszustand; }
    Adapteranschluss& funk() { return *m_funk; }
    // The door transfer: command frames and the received-frame dispatcher.
    Tuertransfer& transfer() { return *m_transfer; }
    // The station table and the station scan; the port window's part of the port set-up.
    Stationszustand& stationsZustand() { return m_stationsZustand; }
    Stationen& stationen() { return *m_stationen; }
    Portwahl& schnittstelle() { return *m_schnittstelle; }
    // The network transfer to gateways: its state, the frames, the sender and the reply dispatcher.
    Netzwerkzustand& netzZustand() { return m_netz; }
    Netzwerktransfer& netzwerk() { return *m_netzwerk; }
    // The user window, search and enrolment, and the teach-in of credentials.
    Benutzerzustand& benutzerzustand() { return m_benutzer; }
    Benutzerverwaltung& benutzer() { return *m_benutzerverwaltung; }
    // The radio scans for units and what they heard (the unit selection lists it).
    Einheitensuche& einheitensuche() { return *m_einheitensuche; }
    EinheitTabelle& einheitTabelle() { return m_einheitTabelle; }
    // The jobs of a door's attached units with their template transfer.
    Einheitenprogrammierung& einheiten() { return *m_einheiten; }
    // The lock-programming windows (transfer list, admin-code window, transfer window) and the
    // job state between them.
    Programmierung& programmierung() { return *m_programmierung; }
    Programmierzustand& programmierzustand() { return m_programmierzustand; }

private:
    // The main window's first use: created hidden and loaded.
    F2& hauptfensterErzeugen();
    // The main window's load step (again after a language change).
    void F2_Laden();
    void fensterAnmelden();
    // The language chooser's "OK": settings saved, texts reloaded, main window loaded again.
    void spracheGewechselt();
    // At start-up neither the language file of the settings nor the German one was found.
    void keineSpracheMelden();
    bool einstellungenSpeichern(bool quiet);
    // A window's save of the settings: both settings files and the files `dazu`, all of them or
    // none. On a failure `zuruecknehmen` takes back what the window put into the settings first,
    // then the failure is reported (the file that failed, and which of them changed: none, or
    // those whose old bytes could not be put back).
    bool einstellungenZusammenSpeichern(const QList<FileStore::Datei>& dazu, const std::function<void()>& zuruecknehmen);
    // An editor window was left: the main window is shown again at the shared window position,
    // and the adapter poll starts again.
    void editorfensterVerlassen();
    // A window that may hold what a save would store, as the program's end asks it.
    struct Endfenster {
        QPointer<QWidget> fenster;
        std::function<bool()> ungesichert; // a save would store something, or an editor is open
        std::function<bool()> fragen;      // its save question (editors first); true: the end goes on
    };
    // The windows open now whose leaving asks to save, shown or hidden behind a window they
    // opened, a window before the one that opened it: the radio channel and port windows, the
    // user window, the attached units and the lock table, the holiday and time-switch windows and
    // the guest windows.
    QList<Endfenster> endfenster() const;
    // A window brought in front for its question at the end, and whether it was hidden then.
    struct Vorgeholt {
        QPointer<QWidget> fenster;
        bool warVerborgen = false;
    };
    // The end does not come (a question left by Esc, a save that failed, No to stopping radio
    // work): the windows brought in front for their questions before go back as they were - one
    // hidden behind a window it opened is hidden again, one that waits under a window it opened
    // has that one in front again - and `vorn` comes to the front.
    void endeAbgelehnt(const QList<Vorgeholt>& vorgeholt, QWidget* vorn);
    // The window that `w` opened and waits for, shown, which takes the input meanwhile (through
    // a window that waits in turn, the last of them); nullptr when there is none: the unit
    // selection, the attached units, or the admin-code window and wait box of a serial read for the
    // lock table; the unit selection, a keypad's code change or the wait box for the attached
    // units; the enrolment or the search for the user window.
    QWidget* kindfenster(QWidget* w) const;

    Kontext& m_k;
    SerialLink& m_port;
    Klartext m_klartext; // before every window: texts from files show as plain text
    FensterRegister m_fenster;
    AdapterLampe m_lampe;
    Rahmenzustand m_rahmen;
    PortZustand m_ports;
    Programmierdaten m_daten;
    Funkauftrag m_auftrag;
    Historienzustand m_historie;
    Historienlesung m_historienlesung{m_k, m_auftrag, m_historie};
    Zeitgruppen m_zeitgruppen;
    Stationszustand m_stationsZustand;
    Netzwerkzustand m_netz;
    AesBlockCipher m_cipher;
    EinheitTabelle m_einheitTabelle;
    TemplateSendung m_templateSendung;
    RfxDatei m_rfxDatei{m_k};
    Benutzerzustand m_benutzer;
    Stationsantwortverteiler m_stationsweiche;
    Schlosszustand m_schlosszustand;
    Programmierzustand m_programmierzustand;
    std::unique_ptr<Adapteranschluss> m_funk;
    std::unique_ptr<Tuertransfer> m_transfer;
    std::unique_ptr<Stationen> m_stationen;
    std::unique_ptr<Portwahl> m_schnittstelle;
    std::unique_ptr<Netzwerktransfer> m_netzwerk;
    std::unique_ptr<Benutzerverwaltung> m_benutzerverwaltung;
    std::unique_ptr<Einheitensuche> m_einheitensuche;
    std::unique_ptr<Einheitenprogrammierung> m_einheiten;
    std::unique_ptr<Programmierung> m_programmierung;
    std::unique_ptr<SingleInstance> m_instanz;
    std::unique_ptr<Fensterfolge> m_fensterfolge; // which window a second start brings forward
    std::unique_ptr<F2> m_f2;
    std::unique_ptr<F7> m_f7;
    std::unique_ptr<F1> m_f1;
    std::unique_ptr<F15> m_f15;
    std::unique_ptr<F18> m_f18;
    std::unique_ptr<Zeitprogramme> m_zeitprogramme;
    std::unique_ptr<Gasttimer> m_gasttimer;
    std::unique_ptr<Kartenschreiber> m_kartenschreiber;
    std::unique_ptr<Gastkarten> m_gastkarten;
    std::unique_ptr<Schlossverwaltung> m_schloesser;
    std::unique_ptr<F14> m_f14;
    std::unique_ptr<F6> m_f6;
    bool m_F2_Geladen = false;
    bool m_beendet = false;
    bool m_endeLaeuft = false;   // Ende runs (its message may wait for the operator)
    bool m_endeFragt = false;    // beenden() leaves the open windows
    bool m_endeNachWarten = false; // the end waits for the port window's stations
    int m_status = 0; // the exit status of Ende
    QtTexte m_qtTexte;
    // The settings as start-up had them when a settings file could not be read; cleared once the
    // settings were saved.
    std::optional<Einstellungen> m_einstellungenUnlesbar;
};
