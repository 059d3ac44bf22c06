#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// The state of the history readings, from one answer or reply to the next (the stop mark of the
// direct reading is the radio job's Historie_Stop). Plain values with their start values; the
// application owns one, the radio job starters and the dispatchers set the marks the comments
// name, and a test builds its own.
struct Historienzustand {
    // The date ("dd.mm.yyyy") from which the direct reading keeps events; the admin-code window
    // sets it. Empty: today, and the reading sets it so.
    QString HistorieAbDatum;

    // Direct reading: 0 = the next record opens a new history file (set when a transfer begins),
    // 1 = append.
    quint8 HistDatei_Status = 0;
    // The history file being written (both roads).
    QString HistDatei_Pfad;
    // 1 once the battery level was shown during this transfer; the transfer list clears it.
    quint8 Batterie_Gezeigt = 0;

    // Network reading: 1 = a new reading begins (the batch sets it before a lock's reading; the
    // reply dispatcher raises it after every history block), 2 or more = append.
    quint8 Hist_ErsterBlock = 0;
    // Network reading: the bytes of a record cut at the end of the last reply (at most 21 kept),
    // and their number. The dispatchers clear Hist_RestAnzahl when a reading ends or the batch
    // moves on.
    std::array<quint8, 31> Hist_Rest{};
    quint8 Hist_RestAnzahl = 0;
    // Network reading: block number (byte 1) of the last history reply; the batch sets 1 before a
    // lock's reading and the history requests carry it.
    quint8 Hist_BlockNr = 0;

    // Marks of the reading in progress, cleared when it opens its file (or, on the network road,
    // when its first reply arrives).
    bool Datumsfehler_Gemeldet = false; // a record's date could not be formed; said once
    bool Schreibfehler = false;         // a line could not be written; said once, the rest dropped
    bool NetzDatei_Faellig = false;     // network: the reading's file is still to be opened
};
