#pragma once

#include "support/funksim/SimEreignis.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <optional>

// A simulated network gateway and the lock behind it. The first block is the script (set it
// before the run); the second block is what the gateway took from the PC's frames.
struct SimGateway {
    // --- script
    QByteArray schluessel = QByteArray(16, '\x5A'); // its radio key (AES-128), the station's key
    // Answer to the date-and-time frame: 32 programmed, 255 failed.
    quint8 ergebnis = 32;
    // After the last user-data frame: 21 (all users taken), or 20 (a gateway that confirms it
    // like any other), or 23 (it asks for the date-and-time frame at once).
    quint8 nachBenutzern = 21;
    // The lock's history, newest first, and how many record bytes a history reply carries (a
    // record may be cut between two replies).
    QList<SimEreignis> historie;
    int historieBytesJeAntwort = 110;
    // The history start is answered with 11 first (the gateway reads the lock), and the first
    // block comes `lesenMs` later; lesenMs < 0: it never comes.
    bool liestErst = false;
    int lesenMs = 40;
    // What its answers carry at 6..9 in place of the frame's lock address (four bytes; empty: the
    // frame's).
    QByteArray antwortAdresse;

    // --- learned from the PC
    int benutzerAnzahl = -1;                 // settings block, positions 32..33
    QByteArray einstellungen;                // settings block 32..159 of the first frame
    QList<QByteArray> tabellen;              // the four table blocks of the first frame (128 bytes each)
    QMap<int, QList<QByteArray>> benutzer;   // user slots (64 bytes in clear) by frame number
    QMap<int, QByteArray> fingerabdruecke;   // record stream of each fingerprint frame by number
    QByteArray uhrzeit;                      // the six bytes of the last date-and-time frame
    QList<QByteArray> historienanfragen;     // the five bytes of every history request
    int gesendeterBlock = 0;                 // last history block sent

    // All user slots in frame order, and the record stream of all fingerprint frames.
    QList<QByteArray> alleBenutzer() const
    {
        QList<QByteArray> l;
        for (const auto& s : benutzer)
            l += s;
        return l;
    }
    QByteArray fingerabdruckStrom() const
    {
        QByteArray s;
        for (const auto& f : fingerabdruecke)
            s += f;
        return s;
    }
};

// A fault the simulated gateway puts into its answers on demand: it waits for a frame of type
// `typ` (any type with JederTyp), lets `nach` such frames pass, then acts on the next `mal` of
// them (Immer: on all) and is used up.
struct SimNetzEingriff {
    enum class Art {
        Schweigen,        // no answer at all
        PruefsummeFalsch, // the answer's checksum is wrong
        Belegt,           // answer 31 (or `status` when set: 11) first; the real answer follows
                          // `wert` ms later (wert < 0: never)
        Wiederholt,       // the last answer sent goes out again at once; the real answer `wert` ms later
        Ungefragt,        // an answer `status` for the frame before this one goes out at once; the
                          // real answer `wert` ms later
        Frueher,          // the last answer sent with status `status` (to this lock or an earlier
                          // one, on its own header) goes out again at once; the real answer `wert`
                          // ms later
        Verloren,         // the frame is lost: no answer to it, but the last answer sent goes out
                          // again at once (the gateway answers an earlier frame's retry)
        Statt,            // the frame is taken, but answered with `status` in place of its answer
                          // (23: the gateway asks for the date and time at once)
    };
    static constexpr int JederTyp = -1;
    static constexpr int Immer = -1;

    Art art = Art::Schweigen;
    int typ = JederTyp;
    int wert = 0;
    int mal = 1;
    int nach = 0;
    int status = 0;
};
