#pragma once

#include <QString>
#include <QtGlobal>

// The state of the user administration that outlives a window: the pending key operation, the
// rows the station's answers go to, the texts the answers build, and the cut key. Start values
// as at program start; the application owns one and resets it. (The pending E-Key operation,
// EKey_Modus, lives with the radio job, whose status reports read it.)
struct Benutzerzustand {
    static constexpr qint16 KeineZeile = 255;
    static constexpr quint8 TransponderSuchen = 62;

    // The pending transponder operation: 62 search, anything else teach-in.
    quint8 Transponder_Modus = 0;

    // The station answer a request of the user window waits for: a radio key (129, for the
    // operation EKey_Modus names), a transponder (163, for Transponder_Modus), or an enrolment's
    // states (161) and template data (162) up to its end (state 10). Set when the request went
    // out, back to Keine when its answer was taken or the user window closed. An answer nobody
    // waits for is left (Ausweisantworten).
    enum class Anfrage : quint8 { Keine, EKey, Transponder, Finger };
    Anfrage Offene_Anfrage = Anfrage::Keine;
    // Row of the user whose key popup opened last (E-Key and transponder results, cut and paste),
    // and row of a fingerprint enrolment; 255 none.
    qint16 BenutzerZeile[2] = {KeineZeile, KeineZeile};

    // The texts an answer builds: the key ID (Text3) and data (Text4) with the separator after
    // every value, the ID under test (Text5), the E-Key ID of a search or synchronise answer
    // (Text6). Text3 also collects the template of a fingerprint enrolment.
    QString Text3;
    QString Text4;
    QString Text5;
    QString Text6;

    // The key last cut from a row: ID, data and the slot's channel fields Ekeychange and
    // Systemkanal (trimmed). A paste takes it and empties it.
    struct Ausschnitt {
        bool gefuellt = false;
        QString id;
        QString daten;
        QByteArray ekeychange;
        QByteArray systemkanal;
    };
    Ausschnitt ausschnitt;

    // 0 user window closed, 1 open, 2 open with the name column frozen by a scroll.
    quint8 Benutzerfenster_Status = 0;
    // 1 while the window is open for editing: a scroll may freeze the name column.
    quint8 Mark_Name = 0;
};
