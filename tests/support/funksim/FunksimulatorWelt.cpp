// What the simulated station, locks, units and keypads answer: the world half of Funksimulator.
#include "support/funksim/Funksimulator.h"

namespace {

QByteArray werte(std::initializer_list<int> w) { return SimCodec::bytes(w); }

template <std::size_t N>
QByteArray werte(const std::array<quint8, N>& w)
{
    // Copies exactly N bytes of the array.
    return QByteArray(reinterpret_cast<const char*>(w.data()), qsizetype(N));
}

// Two zero bytes close every answer: positions LEN and LEN+1, which the PC does not read.
const QByteArray schluss(2, '\0');

bool codeStimmt(const SimEinheit& e, const SimRahmen& r, int ab)
{
    // The frame carries the admin code in three bytes, compared with the lock's code as SimCodec
    // packs it.
    const auto code = SimCodec::admincodePacken(e.admincode);
    return r.at(ab) == code[0] && r.at(ab + 1) == code[1] && r.at(ab + 2) == code[2];
}

// Big-endian 16-bit slot: bytes 0x01, 0x02 give 258.
int slotAb(const SimRahmen& r, int ab) { return r.at(ab) << 8 | r.at(ab + 1); }

// Station, login and channel-change channels must lie in 1..12.
bool kanalGueltig(int kanal) { return kanal >= 1 && kanal <= 12; }

// The date and time frames are built from the PC's clock a moment before the lock takes them.
constexpr int UhrSpielraumSekunden = 5;

} // namespace

QByteArray Funksimulator::einheitsAntwort(const SimEinheit& e, quint8 code, const QByteArray& nutzdaten)
{
    // Positions 2..13: code, 0, signal level, type, 0, address, 0, 0, 0; payload from 14.
    QByteArray inhalt = werte({code, 0, e.pegel, e.typ, 0});
    inhalt += werte(e.adresse);
    inhalt += werte({0, 0, 0});
    return inhalt + nutzdaten + schluss;
}

// The station's status report 105 has no unit header; the status sits at position 3.
QByteArray Funksimulator::status(quint8 status) { return werte({105, status}) + schluss; }

QList<Funksimulator::Antwort> Funksimulator::beantworten(SimRahmen& r)
{
    // Order matters: short frames go to the station's short handler, then station commands, and
    // only then does a login move the station's channel before the reached unit is found, its
    // session checked, answered and moved on.
    if (r.kurz)
        return kurzBeantworten(r);
    bool erledigt = false;
    QList<Antwort> antworten = stationsBefehl(r, erledigt);
    if (erledigt)
        return antworten;
    if (r.code == 4) { // the login carries the channel the station talks to the unit on
        // An invalid login channel marks the frame faulty and leaves the station's channel
        // unchanged.
        if (!kanalGueltig(r.at(18))) {
            r.fehler = QStringLiteral("login channel %1").arg(r.at(18));
            return {};
        }
        m_station.kanal = r.at(18);
    }
    SimEinheit* e = erreicht(r);
    // No reached unit and a unit that refuses the frame both yield the station's status 100.
    if (!e)
        return {{status(100)}};
    r.abgewiesen = abweisung(*e, r);
    if (!r.abgewiesen.isEmpty())
        return {{status(100)}}; // the unit stays silent
    // erreicht found a keypad for this broadcast, so at least one answers; every reachable keypad
    // on the channel answers in insertion order, and no session advances.
    if (r.code == 75 && r.ziel == SimAdresse{}) {
        // Every keypad on the channel hears the search broadcast and answers it, in turn.
        QList<Antwort> antworten;
        for (SimEinheit& t : m_einheiten)
            if (t.antwortet && t.kanal == m_station.kanal && t.art == SimEinheit::Art::Tastatur)
                antworten += einheitBefehl(t, r);
        return antworten;
    }
    antworten = einheitBefehl(*e, r);
    // The session moves on after the answer, so the login's result byte decides it.
    sitzungWeiter(*e, r, antworten);
    return antworten;
}

QString Funksimulator::abweisung(const SimEinheit& e, const SimRahmen& r) const
{
    // Logins (4, 254) and the search 75 pass unchecked, whatever the session.
    if (r.code == 4 || r.code == 254 || r.code == 75)
        return {};
    // A unit's program job sends these before its key confirmation: they need no session, but
    // their channel bytes are checked all the same.
    const bool ohneSitzung = e.art != SimEinheit::Art::Schloss &&
                             (r.code == 40 || r.code == 41 || r.code == 72 || r.code == 73);
    if (!ohneSitzung && e.sitzung == SimEinheit::Sitzung::Abgemeldet)
        return QStringLiteral("not logged in");
    // In the Endet state only the end command 3 is taken; logins were let through above.
    if (!ohneSitzung && e.sitzung == SimEinheit::Sitzung::Endet && r.code != 3)
        return QStringLiteral("ended: takes only its end command 3 or a login");
    switch (r.code) {
    case 18:
        // A code change needs LEN 25, 0x33 at 14 and 15, and 0xEE at 19, 20, 24 and 25.
        if (r.len != 25 || r.at(14) != 0x33 || r.at(15) != 0x33 || r.at(19) != 0xEE || r.at(20) != 0xEE ||
            r.at(24) != 0xEE || r.at(25) != 0xEE)
            return QStringLiteral("code change without its fixed bytes 0x33 0x33 / 0xEE 0xEE");
        break;
    case 40:
        // The channel at 14 is zero-based: byte 2 means channel 3.
        if (!kanalGueltig(r.at(14) + 1))
            return QStringLiteral("channel change to %1").arg(r.at(14) + 1);
        break;
    case 41:
        // 41 must name the channel the unit is already on, which is the one its 40 moved it to.
        if (r.at(14) + 1 != e.kanal)
            return QStringLiteral("end of a channel change to %1 while on channel %2").arg(r.at(14) + 1).arg(e.kanal);
        break;
    case 7: {
        // The date at 14..16 is day, month and two-digit year. It passes if it matches today or
        // the date five seconds ago, so a frame built just before midnight still passes.
        const auto datum = [&](const QDate& d) { return QDate(2000 + r.at(16), r.at(15), r.at(14)) == d; };
        const QDateTime t = jetzt();
        if (!datum(t.date()) && !datum(t.addSecs(-UhrSpielraumSekunden).date()))
            return QStringLiteral("date %1.%2.%3 is not the clock's %4")
                .arg(r.at(14)).arg(r.at(15)).arg(r.at(16)).arg(t.date().toString(QStringLiteral("dd.MM.yy")));
        break;
    }
    case 9: {
        // Both times become seconds since midnight, and the distance wraps around the day:
        // 23:59:58 against 00:00:01 is 3 s, not 86397.
        const int gesendet = r.at(14) * 3600 + r.at(15) * 60 + r.at(16);
        const int uhr = jetzt().time().msecsSinceStartOfDay() / 1000;
        int abstand = qAbs(uhr - gesendet);
        abstand = qMin(abstand, 86400 - abstand);
        if (r.at(14) > 23 || r.at(15) > 59 || r.at(16) > 59 || abstand > UhrSpielraumSekunden)
            return QStringLiteral("time %1:%2:%3 is not the clock's %4")
                .arg(r.at(14)).arg(r.at(15)).arg(r.at(16)).arg(jetzt().time().toString(QStringLiteral("hh:mm:ss")));
        break;
    }
    default:
        break;
    }
    return {};
}

void Funksimulator::sitzungWeiter(SimEinheit& e, const SimRahmen& r, const QList<Antwort>& antworten)
{
    switch (r.code) {
    case 4:
    case 254: {
        // A login counts as accepted only if the first answer holds 4 at position 14 (index 12);
        // no answer or any other result logs the unit out.
        const bool angenommen = !antworten.isEmpty() && antworten.first().inhalt.size() > 12 &&
                                quint8(antworten.first().inhalt[12]) == 4; // position 14
        e.sitzung = angenommen ? SimEinheit::Sitzung::Offen : SimEinheit::Sitzung::Abgemeldet;
        break;
    }
    case 5:
        // A lock logs out at 5; other units wait in Endet for their end command 3.
        e.sitzung = e.art == SimEinheit::Art::Schloss ? SimEinheit::Sitzung::Abgemeldet : SimEinheit::Sitzung::Endet;
        break;
    case 3:
        e.sitzung = SimEinheit::Sitzung::Abgemeldet;
        break;
    default:
        break;
    }
}

QList<Funksimulator::Antwort> Funksimulator::kurzBeantworten(SimRahmen& r)
{
    // The name is cut or padded to exactly 20 bytes for the 108 and 109 answers.
    QByteArray name = m_station.name.left(20);
    name.resize(20, '\0');
    switch (r.code) {
    case 107:
    case 111:
        // The channel comes from position 3, and 107 and 111 never answer.
        if (!kanalGueltig(r.at(3))) {
            r.fehler = QStringLiteral("station channel %1").arg(r.at(3));
            return {};
        }
        m_station.kanal = r.at(3);
        return {};
    case 108: {
        // Code, serial, 20-byte name and two zeros; if the station has a key, its 16 bytes
        // scrambled with the serial follow, and only then the closing zeros.
        QByteArray inhalt = werte({108}) + werte(m_station.seriell) + name + werte({0, 0});
        if (m_station.mitSchluessel) {
            QByteArray schluessel = m_station.schluessel.left(16);
            schluessel.resize(16, '\0');
            inhalt += SimCodec::schluesselVerwuerfeln(schluessel, werte(m_station.seriell)) + schluss;
        }
        return {{inhalt}};
    }
    case 109: {
        // The new name comes from positions 3..22 with trailing zeros cut. The echo holds the name
        // the station keeps, so a station that cannot be renamed echoes its old one.
        QByteArray neu = r.teil(3, 20);
        while (neu.endsWith('\0'))
            neu.chop(1);
        if (m_station.umbenennbar)
            m_station.name = neu;
        neu = m_station.name.left(20);
        neu.resize(20, '\0');
        return {{werte({109}) + werte(m_station.seriell) + neu + schluss}};
    }
    default:
        return {};
    }
}

QList<Funksimulator::Antwort> Funksimulator::stationsBefehl(SimRahmen& r, bool& erledigt)
{
    // Handled codes leave erledigt true even with no answer; only default clears it, so the frame
    // goes on to the units.
    erledigt = true;
    const QByteArray leer(11, '\0'); // positions 3..13
    QList<Antwort> antworten;
    switch (r.code) {
    case 102:
        if (!kanalGueltig(r.at(14) + 1))
            r.fehler = QStringLiteral("station channel %1").arg(r.at(14) + 1);
        else
            m_station.kanal = r.at(14) + 1;
        break;
    case 112:
        break;
    case 111:
        antworten = karteNehmen(r);
        break;
    case 103:
        // Whatever is held to the station is answered once and then cleared, so a repeated 103
        // gets no answer until the test holds a new key.
        if (m_station.ekey) {
            antworten.append({werte({129}) + leer + werte(m_station.ekey->id) + werte(m_station.ekey->daten) + schluss});
            m_station.ekey.reset();
        }
        break;
    case 163:
        if (m_station.transponder) {
            const auto& t = *m_station.transponder;
            antworten.append({werte({163, t.art}) + werte(t.id) + werte(t.daten) + schluss});
            m_station.transponder.reset();
        }
        break;
    case 161:
        if (m_station.finger) {
            const auto& f = *m_station.finger;
            auto zustand = [&](quint8 z) { return Antwort{werte({161}) + leer.left(10) + werte({z}) + schluss}; };
            // One 161 frame per scripted step (state at position 13), then the template as 162
            // frames in pieces of stueck bytes (clamped to 1..250), each with a first-piece flag
            // and its length, then state 10. Example: 600 bytes at stueck 250 give pieces of 250,
            // 250 and 100, flags 1, 0, 0.
            for (quint8 z : f.schritte)
                antworten.append(zustand(z));
            const int stueck = qBound(1, f.stueck, 250);
            for (qsizetype ab = 0; ab < f.vorlage.size(); ab += stueck) {
                const QByteArray teil = f.vorlage.mid(ab, stueck);
                antworten.append({werte({162, ab == 0 ? 1 : 0, int(teil.size())}) + teil + schluss});
            }
            antworten.append(zustand(10));
            m_station.finger.reset();
        }
        break;
    default:
        erledigt = false;
        break;
    }
    return antworten;
}

SimEinheit* Funksimulator::erreicht(const SimRahmen& r)
{
    // A unit is reachable only if it answers and listens on the station's channel, and 75
    // considers keypads only. A login or search to the empty address takes the first such unit
    // added; any other frame needs the exact address.
    const bool rundruf = r.ziel == SimAdresse{} && (r.code == 4 || r.code == 75);
    for (SimEinheit& e : m_einheiten) {
        if (!e.antwortet || e.kanal != m_station.kanal)
            continue;
        if (r.code == 75 && e.art != SimEinheit::Art::Tastatur)
            continue;
        if (rundruf || e.adresse == r.ziel)
            return &e;
    }
    return nullptr;
}

QList<Funksimulator::Antwort> Funksimulator::einheitBefehl(SimEinheit& e, const SimRahmen& r)
{
    // The payload is stored under its code before anything else, so codes with no case of their
    // own are remembered too.
    e.zuletzt[r.code] = r.nutzdaten;
    auto benutzerAb = [&](int pos) -> SimBenutzer& { // the user of the slot at pos, pos+1
        // Fetches the user of the slot named at pos, pos+1 and stamps that slot number on it.
        SimBenutzer& b = e.benutzer[slotAb(r, pos)];
        b.slot = slotAb(r, pos);
        return b;
    };
    quint8 code = quint8(r.code);
    QByteArray p; // payload of the answer, from position 14
    switch (r.code) {
    case 4:
    case 254: { // the key confirmation 254 is answered as a login
        code = 4;
        // A scripted anmeldung overrides the check; otherwise the admin code at 14..16 gives 4 or
        // 1. Only 4 restarts slot numbering at 1.
        const int ergebnis = e.anmeldung != 0 ? e.anmeldung : (codeStimmt(e, r, 14) ? 4 : 1);
        if (ergebnis == 4)
            e.naechsterSlot = 1;
        p = werte({ergebnis});
        break;
    }
    case 8:
        // The first abfragenOhneAntwort polls get the station's status 100 instead of the unit's
        // answer.
        if (e.abfragenOhneAntwort > 0) {
            --e.abfragenOhneAntwort;
            return {{status(100)}};
        }
        break;
    case 10: {
        // Slots count 1, 2, ... from the last accepted login, and the slot handed out becomes the
        // current one, which 11, 64 and part 1 of 67 fill.
        const int slot = e.naechsterSlot++;
        e.aktuellerSlot = slot;
        e.benutzer[slot].slot = slot;
        p = werte({slot >> 8, slot & 0xFF});
        break;
    }
    case 11:
        e.benutzer[e.aktuellerSlot].name = r.teil(14, 16);
        break;
    case 13:
        benutzerAb(14).name2 = r.teil(16, 16);
        break;
    case 14: {
        SimBenutzer& b = benutzerAb(14);
        b.pin = r.teil(16, 5);
        b.zeitprogramm = r.at(21);
        b.zugang = r.at(22);
        b.schluesselart = r.at(23);
        // Frames of LEN 43 also carry a key id at 24..27 and key data at 28..43.
        if (r.len == 43) {
            b.ekeyId = r.teil(24, 4);
            b.ekeyDaten = r.teil(28, 16);
        }
        break;
    }
    case 55:
        benutzerAb(14).zeitmaske = r.teil(16, 3);
        break;
    case 25:
    case 27: {
        // Blocks of eight slots carry their number at 54 (LEN 54); the single frame has LEN 53.
        QByteArray& t = r.code == 25 ? e.zeittabelleA : e.zeittabelleB;
        // 40-byte blocks: block 2 (LEN 54) lands at bytes 80..119, and the table grows with zeros
        // to hold it.
        const int ab = r.len == 54 ? r.at(54) * 40 : 0;
        if (t.size() < ab + 40)
            t.resize(ab + 40, '\0');
        t.replace(ab, 40, r.teil(14, 40));
        break;
    }
    case 31:
    case 33: {
        // Block b (at 14) holds periods 7b to 7b + 6.
        QByteArray& t = r.code == 31 ? e.feiertageEinzel : e.feiertagePerm;
        // Blocks of 42 bytes: block 3 lands at bytes 126..167.
        const int ab = r.at(14) * 42;
        if (t.size() < ab + 42)
            t.resize(ab + 42, '\0');
        t.replace(ab, 42, r.teil(15, 42));
        break;
    }
    case 64: {
        SimBenutzer& b = e.benutzer[e.aktuellerSlot];
        b.fpNr = slotAb(r, 14);
        b.name = r.teil(16, 16);
        b.fsDaten = r.teil(32, 28);
        b.zugang = r.at(60);
        break;
    }
    case 67:
        // Part mark 2 at 15 stores the whole payload as the second key of the slot at 17..18; any
        // other mark fills the current slot's first key.
        if (r.at(15) == 2)
            benutzerAb(17).schluessel2 = r.nutzdaten;
        else
            e.benutzer[e.aktuellerSlot].schluessel1 = r.nutzdaten;
        break;
    case 18: {
        // The old code must be the lock's; a new code that is no six digits is refused.
        const QString neu = SimCodec::admincodeEntpacken(r.at(21), r.at(22), r.at(23));
        // A wrong old code (1) takes precedence over a bad new one (2); only 4 stores the new
        // code.
        const int ergebnis = !codeStimmt(e, r, 16) ? 1 : neu.contains(QLatin1Char('?')) ? 2 : 4;
        if (ergebnis == 4)
            e.admincode = neu;
        p = werte({ergebnis});
        break;
    }
    case 23: {
        // 0 at 14 restarts at the newest record, and any other value moves one further.
        e.historieIndex = r.at(14) == 0 ? 0 : e.historieIndex + 1;
        if (e.historieIndex < e.historie.size()) {
            p = e.historie[e.historieIndex].satz();
            // A battery level of 1..5 goes into the high nibble of payload index 21 (position 35),
            // only for the first record and only when that nibble is 0: battery 4 with byte 0x03
            // gives 0x43.
            if (e.historieIndex == 0 && e.batterie >= 1 && e.batterie <= 5 && (quint8(p[21]) & 0xF0) == 0)
                p[21] = char(quint8(p[21]) | e.batterie << 4);
        } else {
            // Past the last record: 21 zero bytes and 255 at position 35.
            p = QByteArray(21, '\0') + werte({255}); // no further record
        }
        break;
    }
    case 40: { // answered on the old channel, then the unit moves
        // Built before e.kanal changes, so this answer comes from the old channel; later frames
        // reach the unit only on the new one.
        const QByteArray antwort = einheitsAntwort(e, code, {});
        e.kanal = r.at(14) + 1;
        return {{antwort}};
    }
    case 61:
    case 73:
        e.schlossadresse = r.teil(14, 4);
        break;
    case 72:
        e.sitzungsschluessel = r.teil(14, 16);
        break;
    case 74: {
        SimEinheit::TemplateBlock b;
        b.nutzdaten = r.nutzdaten;
        // The two blocks at 23..38 and 39..54 are deciphered with the key kept from 72. Only if
        // together they give 32 bytes is the checksum over positions 13..54 of the rebuilt plain
        // frame compared with position 55.
        const QByteArray klar = SimCodec::entschluesseln(r.teil(23, 16), e.sitzungsschluessel)
            + SimCodec::entschluesseln(r.teil(39, 16), e.sitzungsschluessel);
        if (klar.size() == 32) {
            b.klar = klar;
            QByteArray vorher = r.roh.left(23) + klar; // positions 0..54 before encipherment
            b.summeGut = SimCodec::pruefsumme(vorher, 13, 54) == r.at(55);
        }
        e.templateBloecke.append(b);
        p = werte({e.templateStatus});
        break;
    }
    default:
        break;
    }
    return {{einheitsAntwort(e, code, p)}};
}

QString Funksimulator::karteFehler(const SimRahmen& r) const
{
    // Part marks 0, 1 and 3 at 15 stand for parts 1, 2 and 3; any other mark is a fault.
    const int teil = r.at(15) == 0 ? 1 : r.at(15) == 1 ? 2 : r.at(15) == 3 ? 3 : 0;
    if (!teil)
        return QStringLiteral("card part mark %1 at 15").arg(r.at(15));
    if (teil == 1) {
        const int n = r.at(16);
        if (n < 4 || n > 27)
            return QStringLiteral("card of %1 slots").arg(n);
        if (r.len != 60)
            return QStringLiteral("card part 1 with LEN %1").arg(r.len);
        if (r.at(14) != SimKarte::teileFuer(n))
            return QStringLiteral("%1 parts announced for %2 slots").arg(r.at(14)).arg(n);
        if (r.at(17) != (r.at(18) ? n : 0) || r.at(19) != 1)
            return QStringLiteral("card head 17..19: %1 %2 %3").arg(r.at(17)).arg(r.at(18)).arg(r.at(19));
        // The mode byte follows part 1's slots, at most five of four bytes: n 4 puts it at 56, n
        // of 5 or more at 60.
        const int modus = r.at(40 + 4 * std::min(n, 5));
        if (modus != 128 && modus != 129)
            return QStringLiteral("card mode %1").arg(modus);
        return {};
    }
    // Parts 2 and 3 are checked against the last card begun and the part it asked for.
    const SimKarte* k = m_station.karten.isEmpty() ? nullptr : &m_station.karten.last();
    if (!k || k->erwartet != teil)
        return QStringLiteral("card part %1 not asked for").arg(teil);
    // Example: n 20 gives part 2 11 slots (LEN 60) and part 3 4 slots (LEN 32); n 10 gives part 2
    // 5 slots (LEN 36).
    const int c = teil == 2 ? (k->n <= 16 ? k->n - 5 : 11) : k->n - 16;
    if (r.len != 4 * c + 16)
        return QStringLiteral("card part %1 of %2 slots with LEN %3").arg(teil).arg(k->n).arg(r.len);
    if (r.at(14) != (teil == 2 ? SimKarte::teileFuer(k->n) : 0))
        return QStringLiteral("card part %1 announces %2 parts").arg(teil).arg(r.at(14));
    // The byte after the slots: the first byte of the next slot; past the card's slots that is 0.
    const bool letzterTeil = teil == SimKarte::teileFuer(k->n);
    if (letzterTeil && r.at(16 + 4 * c) != 0)
        return QStringLiteral("byte %1 after the last slot is not 0").arg(16 + 4 * c);
    // Part 3's byte at 16 must equal the byte stored part 2 holds right after its 11 slots.
    if (teil == 3 && quint8(k->teile[1].at(16 + 4 * 11)) != r.at(16))
        return QStringLiteral("part 2 ends with another byte than slot 16 begins with");
    return {};
}

QList<Funksimulator::Antwort> Funksimulator::karteNehmen(const SimRahmen& r)
{
    // Part mark 0 opens a new card; other parts join the last card, which karteFehler already
    // checked exists.
    if (r.at(15) == 0) {
        SimKarte neu;
        neu.n = r.at(16);
        m_station.karten.append(neu);
    }
    SimKarte& k = m_station.karten.last();
    k.teile.append(r.roh);
    k.erwartet = 0;
    // With kartenAntwort off, erwartet stays 0 and nothing answers, so karteFehler refuses any
    // later part.
    if (!m_station.kartenAntwort)
        return {};
    if (k.teile.size() < SimKarte::teileFuer(k.n)) {
        k.erwartet = int(k.teile.size()) + 1;
        // Asks for the next part: after the first part of a three-part card erwartet becomes 2 and
        // the status byte is 1.
        return {{werte({111, k.erwartet - 1}) + schluss}};
    }
    // The last part is answered with kartenStatus, and only 209 marks the card as written.
    k.geschrieben = m_station.kartenStatus == 209;
    return {{werte({111, m_station.kartenStatus}) + schluss}};
}
