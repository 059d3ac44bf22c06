#pragma once

#include "common/Programmierdaten.h"
#include "link/frames/Funkauftrag.h"
#include "programming/Meldung.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

// One lock's data set as the assembly (Datensatz_Laden) put it together from the data files: the
// payload tables and job values the door transfer and the network frames send, the unit schedule
// of the door, the values the starter of the transfer reads, the lines of the transfer window,
// and the outcome with the messages for the operator.
//
// The assembly builds a fresh value and touches no shared state. The starter takes it over into
// the program's data set and job state with uebernehmen(), and only when it is ready: a data set
// that failed is never sent, not even in part.
struct Datensatz {
    // Which caller the assembly serves: the transfer list (one lock) or the batch (one lock of the
    // marked ones). The two differ in their result codes, in one message, and in the transfer
    // window's lines, which only the transfer list's assembly writes.
    enum class Form { Einzeln, Stapel };

    // Why the data set is not ready.
    enum class Grund {
        Keiner,
        ZuVieleBenutzer,  // more users with access than the lock takes (text 248)
        ZuVieleCodes,     // a tenth six-character code on a lock that takes nine (texts 249, 250)
        ZuVielePremium,   // more than 40 premium fingerprints (text 252)
        TemplateFehlt,    // a fingerprint user's template is not in the template file (text 253)
        DateiUnlesbar,    // a data file exists but cannot be read
        WertUngueltig,    // a date or time of a data file cannot be converted
        AdresseUngueltig, // the lock's address (or number) names no lock
        TagUnbekannt,     // a slot the lock receives holds a day the time switch cannot show, or
                          // follows a row whose day ends the switch's reading (the slot shows off)
    };

    // Result codes. The first four causes end only the user pass (the rest of the data set is
    // still assembled): the transfer list's assembly gives 13 for each, the batch's 92 to 95. The
    // last four end the assembly where they happen and give the same code in both forms.
    static constexpr quint8 Bereit = 0;
    static constexpr quint8 Abgebrochen = 13;
    static constexpr quint8 Stapel_ZuVieleBenutzer = 92;
    static constexpr quint8 Stapel_ZuVieleCodes = 93;
    static constexpr quint8 Stapel_ZuVielePremium = 94;
    static constexpr quint8 Stapel_TemplateFehlt = 95;
    static constexpr quint8 Datei_Unlesbar = 96;
    static constexpr quint8 Wert_Ungueltig = 97;
    static constexpr quint8 Adresse_Ungueltig = 98;
    static constexpr quint8 Tag_Unbekannt = 99;

    quint8 Ergebnis = Bereit;
    Grund Abbruch = Grund::Keiner;
    // In the order the transfer list's assembly would have shown them.
    QList<Meldung> Meldungen;

    bool bereit() const { return Ergebnis == Bereit; }

    // The lock time switch's slot 1 (TimerTabA's entry 10) reaches a lock only through a network
    // gateway; the lock's own radio never sends it. When that slot cannot be sent, the data set is
    // ready for the radio all the same, and these tell why a gateway must not take it: the result
    // (as Ergebnis: 97 or 99) and the message. Bereit: a gateway takes it as well.
    quint8 Netz_Ergebnis = Bereit;
    QList<Meldung> Netz_Meldungen;

    // --- What the frames send. Of Programmierdaten the assembly fills the user entries and their
    // counts, the time and holiday tables with Timer_Modus, the options, priority and EMI value,
    // Einheit_SN and AE_Daten; the admin codes, Zwei_Durchlaeufe and Datenbeginn_Flag stay at
    // their start values here (see uebernehmen).
    Programmierdaten Daten;
    // The lock's radio address (Zieladresse of every frame to it).
    std::array<quint8, 4> Zieladresse{};
    // The door's attached units: how many get a job after the lock, and the job of units 1 to 5
    // (entries 0 to 4: 0 none, 1 tell it the lock's address, 2 program it with the templates).
    quint8 Einheiten_Rest = 0;
    std::array<quint8, 6> Einheiten_Modus{};

    // --- What the starter reads.
    quint16 Max_Benutzer = 0;    // the most user entries the lock takes
    quint8 EKey_Vorhanden = 0;   // 1: an entry carries a radio key or transponder (two passes on some locks)
    bool Fingerabdruck = false;  // a user with fingerprint access: the data start is sent with 0
    int Fortschritt_Max = 20;    // scale of the transfer's progress bar: 4000 once the user file was read

    // --- The transfer window (F9): the check list of the lock and its units, and the lines of
    // the lock's name, date and time.
    struct Anzeige {
        QString Check1;                     // the lock's name
        std::array<QString, 5> Einheit{};   // units 1 to 5: name without leading blanks, or empty
        std::array<bool, 5> Einheit_Frei{}; // the unit's box is enabled (it has a name)
        // The transfer list's assembly only: labels 1 to 3 (lock, date, time captions) are shown
        // with these texts when the clock is set from the PC; labels 8 and 9 hold the date and time.
        bool Beschriftet = false;
        bool Kopf_Sichtbar = false;
        QString Label1, Label2, Label3, Label8, Label9;
    };
    Anzeige Fenster;

    // Takes the data set over into the program's data set and job state: the fields the assembly
    // fills, as listed above; Datenbeginn_Flag := 0 when the lock has a fingerprint user, else it
    // stays; the unit schedule's Rest and Modus (the unit step's Nr, Versuche and Haken stay).
    // The admin codes and Zwei_Durchlaeufe stay as the starter set them. Zieladresse belongs to
    // the frame layer's state: the starter sets it from Zieladresse above.
    void uebernehmen(Programmierdaten& d, Funkauftrag& a) const;
};
