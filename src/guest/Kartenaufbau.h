#pragma once

#include "guest/Gastkarte.h"
#include "guest/Gastoffsetdatei.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

struct Sprachtexte;

// The guest card image built from what the guest card window shows: its lock rows with their
// marks ("X" on this card, "P" on every card), the validity, the guest mode with its time slots,
// the guest offsets and the group of an object card. No widgets, no files.
//
// Slot 0 holds the guest's first "X" lock on a hotel card and the group (0, 0, 0, group) on an
// object card; slots 1 to p the "P" locks in row order (p at least 4: slots without a lock stay
// empty); then the "X" locks in row order (on a hotel card from the second on). A card holds at
// most 26 counted slots (27 on an object card with 26 "P" locks). The first four "P" locks carry
// the offset of their lock, when one of the four guest offsets is theirs and its reference is
// the guest start or end time: the distance of the offset time from the validity start or end
// time. The stamp is the door stamp of the guest's first "X" lock on a hotel card, today's day
// stamp on an object card.
//
// Every field of the image is written by every build (offsets that do not apply are 0), so a
// card carries nothing of the card built before it. A card that would lose a marked lock is not
// built: no "X" lock, a marked lock without a readable serial number, more marked locks than the
// card holds, or, on a hotel card, a first "X" lock without a door stamp 0 to 32767. Nor is a
// card whose validity is not what the operator set: a validity time that is no time "hh:mm", or
// a validity that ends before it starts.
namespace Kartenaufbau {

// A lock row of the guest card window.
struct Zeile {
    QString name;     // column 1, trailing blanks cut
    QString serie;    // column 2: the four serial parts joined by "."; empty without serial
    QString marke;    // column 3: "X", "P" or empty
    QString offsetId; // column 5: the identifier of the lock's guest offset
    QString stempel;  // column 7: the door stamp as stored
};

struct Eingaben {
    QList<Zeile> zeilen;   // locks 1, 2, ... in row order
    bool hotel = true;
    quint8 timermaske = 0;
    // Offsets 1 to 4 as the offset file holds them (an empty Id belongs to no lock).
    Gastoffsetdatei::Offsets offsets{};
    // Lines 2 and 3 of the guest time file as read: the references the offsets count from.
    QString gaststart;
    QString gastende;
    // The validity: the two time boxes ("hh:mm") and the two days.
    QString startzeit;
    QString endzeit;
    QDate startdatum;
    QDate enddatum;
    QDate heute;
    quint8 gruppe = 0;     // the group of an object card
};

enum class Fehler {
    Keiner,
    KeinX,            // no lock marked "X" (text 231)
    OhneSeriennummer, // a marked lock without a serial number of four bytes
    ZuViele,          // a marked lock finds no slot left on the card
    OhneTuerstempel,  // hotel card: the first "X" lock has no door stamp 0 to 32767 (texts 242, 243)
    StartzeitUngueltig, // the validity start time is no time "hh:mm"
    EndzeitUngueltig,   // the validity end time is no time "hh:mm"
    EndeVorBeginn,      // the validity ends before it starts
};

struct Ergebnis {
    Fehler fehler = Fehler::Keiner;
    int zeile = 0;  // the lock row (1, 2, ...) a failure of a lock names
    Gastkarte karte;
};

Ergebnis bauen(const Eingaben& e);

// What the operator is told about a card that was not built.
QString meldung(const Ergebnis& r, const Eingaben& e, const Sprachtexte& texte);

// A door stamp as the card takes it: decimal digits alone (the blanks around them dropped),
// 0 to 32767; anything else counts as no stamp.
std::optional<quint16> tuerstempel(const QString& text);

} // namespace Kartenaufbau
