/*
 * Simulates a network gateway for tests. vomPc unstuffs the PC's wire bytes, logs each frame as
 * read or as faulty, and passes good ones to nehmen. nehmen checks the frame order and keeps the
 * frame's header for the answers. beantworten then updates the SimGateway state and builds the
 * answer, and the first matching queued fault may change it. ausgeben logs each answer and puts it
 * on the wire, at once or on a timer. m_ausstehend counts timed answers still waiting; it drives
 * wartet() and flags frames sent before their predecessor was answered.
 */
#include "support/funksim/Netzsimulator.h"

#include "common/Wait.h"
#include "support/funksim/SimCodec.h"

#include <QTimer>

#include <utility>

namespace {

// Length of every answer's header: positions 0..31 of the last good frame's clear bytes.
constexpr int Kopf = 32;

int aufrunden(int a, int b)
{
    // Division rounded up for positive b: aufrunden(21, 19) = 39 / 19 = 2.
    return (a + b - 1) / b;
}

} // namespace

Netzsimulator::Netzsimulator(QObject* parent) : QObject(parent) {}

QByteArray Netzsimulator::antwortDraht(QByteArray rahmen, bool summeFalsch)
{
    // L is the last position. A status reply from statusRahmen has 33 bytes, so L = 32 with the
    // checksum over 0..30 going to 31. The length field is written before the checksum, so the sum
    // covers it.
    const int l = int(rahmen.size()) - 1;
    rahmen[0] = '\x02';
    rahmen[4] = char(l >> 8);
    rahmen[5] = char(l & 0xFF);
    quint8 summe = SimCodec::pruefsumme(rahmen, 0, l - 2);
    if (summeFalsch)
        summe = quint8(summe + 1);
    rahmen[l - 1] = char(summe);
    // Stuffing starts at 1, so the STX at 0 stays bare and marks the frame start.
    return SimCodec::stopfen(rahmen, 1);
}

void Netzsimulator::vomPc(const QByteArray& bytes)
{
    // A frame the unstuffer faulted is logged and signalled as broken but never answered; only
    // frames that also read well with the gateway key go on to nehmen.
    for (const auto& e : m_entstopfer.eingeben(bytes)) {
        const SimNetzRahmen r = e.fehler.isEmpty() ? SimNetzRahmen::lesen(e.roh, m_gateway.schluessel)
                                                   : SimNetzRahmen::kaputt(e.roh, e.fehler);
        m_protokoll.append(r);
        emit empfangen(r);
        if (r.gut())
            nehmen(r);
    }
}

// Entries are tried in queue order. Each entry of a matching type that still has `nach` left is
// counted down and skipped, so several entries can count down on one frame. With nach = 2 and mal
// = 1, the third matching frame gets the fault and the entry is then removed. `wirkt` receives the
// entry before `mal` drops.
bool Netzsimulator::eingriff(int typ, SimNetzEingriff& wirkt)
{
    for (qsizetype i = 0; i < m_eingriffe.size(); ++i) {
        SimNetzEingriff& e = m_eingriffe[i];
        if (e.typ != SimNetzEingriff::JederTyp && e.typ != typ)
            continue;
        if (e.nach > 0) {
            --e.nach;
            continue;
        }
        wirkt = e;
        if (e.mal != SimNetzEingriff::Immer && --e.mal <= 0)
            m_eingriffe.removeAt(i);
        return true;
    }
    return false;
}

void Netzsimulator::folgePruefen(const SimNetzRahmen& r)
{
    // A second copy of the frame before: its answer did not come through.
    const bool nochmal = r.roh == m_vorigerRahmen;
    // std::exchange stores the new type and number and hands back the old ones for the checks
    // below.
    const int vorigerTyp = std::exchange(m_vorigerTyp, r.typ);
    const int vorige = std::exchange(m_vorigeNummer, r.nummer);
    m_vorigerRahmen = r.roh;
    // A repeated frame is a retry, so it is exempt from all order checks.
    if (nochmal)
        return;
    QStringList fehler;
    // A timed answer still pending means the PC did not wait for it.
    if (m_ausstehend > 0)
        fehler << QStringLiteral("sent before the frame before was answered");
    const bool folgt = r.nummer == vorige + 1;
    switch (r.typ) {
    case 20:
        if (r.nummer != 1 && !(vorigerTyp == 20 && folgt))
            fehler << QStringLiteral("user data out of order");
        break;
    case 22:
        if (!((vorigerTyp == 20 || vorigerTyp == 22) && folgt))
            fehler << QStringLiteral("fingerprints out of order");
        if (!benutzerVollstaendig())
            fehler << QStringLiteral("fingerprints before all users");
        break;
    case 30:
        if (!m_uhrzeitErbeten && (!benutzerVollstaendig() || !fingerabdrueckeVollstaendig()))
            fehler << QStringLiteral("date and time before the lock's data are all in");
        break;
    default:
        break;
    }
    // Violations are only recorded; nehmen answers the frame all the same.
    for (const QString& f : fehler)
        m_verstoesse << r.text() + QStringLiteral(": ") + f;
}

bool Netzsimulator::benutzerVollstaendig() const
{
    // A negative user count never counts as complete.
    return m_gateway.benutzerAnzahl >= 0 && m_gateway.alleBenutzer().size() >= m_gateway.benutzerAnzahl;
}

bool Netzsimulator::fingerabdrueckeVollstaendig() const
{
    int finger = 0;
    for (const QByteArray& s : m_gateway.alleBenutzer())
        finger += quint8(s[0]) == 4;
    // Records: number (2 bytes), flag, the template, whose first two bytes are its length.
    const QByteArray strom = m_gateway.fingerabdruckStrom();
    qsizetype p = 0;
    int saetze = 0;
    while (p < strom.size()) {
        if (p + 5 > strom.size())
            return false;
        // The two length bytes are low byte first. A template length of 0x0100 moves p by 3 + 256
        // to the next record. The walk fails if fewer than 5 bytes are left, so the stream must
        // end exactly on a record boundary.
        p += 3 + (quint8(strom[p + 3]) | quint8(strom[p + 4]) << 8);
        ++saetze;
    }
    return p == strom.size() && saetze == finger;
}

void Netzsimulator::nehmen(const SimNetzRahmen& r)
{
    folgePruefen(r);
    // Stored before beantworten, because statusRahmen and historienblock build on m_kopf.
    m_kopf = r.klar.left(Kopf);
    if (m_gateway.antwortAdresse.size() == 4)
        m_kopf.replace(6, 4, m_gateway.antwortAdresse);
    const QList<QByteArray> antworten = beantworten(r);
    // A lone answer with status 23 lets the next date-and-time frame skip the completeness check.
    m_uhrzeitErbeten = antworten.size() == 1 && quint8(antworten[0][27]) == 23;
    SimNetzEingriff e;
    // A frame with no answer leaves the fault queue untouched, so no fault is used up on it.
    if (antworten.isEmpty() || !eingriff(r.typ, e)) {
        for (const QByteArray& a : antworten)
            ausgeben(a, m_antwortMs);
        return;
    }
    switch (e.art) {
    case SimNetzEingriff::Art::Schweigen:
        return;
    case SimNetzEingriff::Art::PruefsummeFalsch:
        // beantworten returns at most one answer, so only the first one matters here.
        ausgeben(antworten.first(), m_antwortMs, true);
        return;
    case SimNetzEingriff::Art::Belegt:
        // Busy defaults to status 31. The real answer follows `wert` ms after the usual delay, and
        // it is dropped when `wert` is negative.
        ausgeben(statusRahmen(quint8(e.status != 0 ? e.status : 31), r.nummer), m_antwortMs);
        if (e.wert >= 0)
            for (const QByteArray& a : antworten)
                ausgeben(a, m_antwortMs + e.wert);
        return;
    case SimNetzEingriff::Art::Verloren:
        // The new answer is lost; a copy of the previous one goes out at once in its place.
        if (!m_letzteAntwort.isEmpty())
            ausgeben(m_letzteAntwort, 0);
        return;
    case SimNetzEingriff::Art::Statt:
        m_uhrzeitErbeten = e.status == 23;
        ausgeben(statusRahmen(quint8(e.status), r.nummer), m_antwortMs);
        return;
    case SimNetzEingriff::Art::Wiederholt:
    case SimNetzEingriff::Art::Ungefragt:
    case SimNetzEingriff::Art::Frueher:
        if (e.art == SimNetzEingriff::Art::Ungefragt) {
            // Number one below the current frame, so it looks like an answer to the frame before.
            ausgeben(statusRahmen(quint8(e.status), r.nummer - 1), 0);
        } else if (e.art == SimNetzEingriff::Art::Frueher) {
            // Searches from the newest answer back for the first one with status e.status.
            for (qsizetype i = m_alleAntworten.size() - 1; i >= 0; --i)
                if (quint8(m_alleAntworten[i][27]) == e.status) {
                    ausgeben(m_alleAntworten[i], 0);
                    break;
                }
        } else if (!m_letzteAntwort.isEmpty()) {
            ausgeben(m_letzteAntwort, 0);
        }
        for (const QByteArray& a : antworten)
            ausgeben(a, m_antwortMs + e.wert);
        return;
    }
}

QList<QByteArray> Netzsimulator::beantworten(const SimNetzRahmen& r)
{
    SimGateway& g = m_gateway;
    switch (r.typ) {
    case 20: {
        QByteArray plaetze = r.daten;
        if (r.nummer == 1) {
            // The first user frame carries a big-endian user count at 0..1, the settings in its
            // first 128 bytes, four 128-byte tables at 128..639 and user slots from 640. It clears
            // users and fingerprints, so a new run starts over.
            g.benutzerAnzahl = quint8(r.daten[0]) << 8 | quint8(r.daten[1]);
            g.einstellungen = r.daten.left(128);
            g.tabellen.clear();
            for (int t = 0; t < 4; ++t)
                g.tabellen.append(r.daten.mid(128 * (t + 1), 128));
            g.benutzer.clear();
            g.fingerabdruecke.clear();
            plaetze = r.daten.mid(5 * 128);
        }
        QList<QByteArray>& liste = g.benutzer[r.nummer];
        liste.clear();
        // 64-byte slots; a trailing partial slot is dropped, and a repeated frame number replaces
        // its slots.
        for (qsizetype p = 0; p + 64 <= plaetze.size(); p += 64)
            liste.append(plaetze.mid(p, 64));
        const int n = qMax(g.benutzerAnzahl, 0);
        // The first frame holds up to 9 users, each later one 19. For n = 30 that gives 1 +
        // aufrunden(21, 19) = 3 frames: frames 1 and 2 get 20, frame 3 gets nachBenutzern. With n
        // = 0 there is a single frame.
        const int rahmen = n <= 9 ? 1 : 1 + aufrunden(n - 9, 19);
        return {statusRahmen(r.nummer < rahmen ? 20 : g.nachBenutzern, r.nummer)};
    }
    case 22:
        g.fingerabdruecke[r.nummer] = r.daten;
        return {statusRahmen(22, r.nummer)};
    case 30:
        g.uhrzeit = r.daten;
        return {statusRahmen(g.ergebnis, r.nummer)};
    case 10:
        g.historienanfragen.append(r.daten);
        g.gesendeterBlock = 0;
        if (g.liestErst) {
            // With a negative lesenMs the gateway answers 11 and never sends block 1 on its own.
            if (g.lesenMs >= 0) {
                // On the header of the request it answers, whatever came meanwhile.
                ++m_ausstehend;
                QTimer::singleShot(Wait::ms(g.lesenMs), this, [this, kopf = m_kopf] {
                    --m_ausstehend;
                    m_gateway.gesendeterBlock = 1;
                    ausgeben(historienantwort(1, kopf), 0);
                });
            }
            return {statusRahmen(11, r.nummer)};
        }
        return {historienblock(1)};
    case 12:
        g.historienanfragen.append(r.daten);
        // A request numbered 3 gets block 4.
        return {historienblock(r.nummer + 1)};
    default:
        return {};
    }
}

QByteArray Netzsimulator::statusRahmen(quint8 status, int nummer) const
{
    QByteArray f = m_kopf;
    // Only the low byte of nummer fits; the appended byte makes L = 32.
    f[1] = char(nummer);
    f[27] = char(status);
    f.append('\0'); // positions 0..32: the checksum goes to 31
    return f;
}

QByteArray Netzsimulator::historienblock(int block)
{
    m_gateway.gesendeterBlock = block;
    return historienantwort(block, m_kopf);
}

QByteArray Netzsimulator::historienantwort(int block, const QByteArray& kopf) const
{
    const SimGateway& g = m_gateway;
    QByteArray strom;
    // Rebuilt from the current history on every call, so history changes between blocks show in
    // later blocks.
    for (const SimEreignis& e : g.historie)
        strom += e.satz();
    const int je = qMax(1, g.historieBytesJeAntwort);
    // With je = 256 and a 600-byte stream, block 3 holds bytes 512..599 and is last (768 >= 600),
    // status 13; block 1 gets 12. An empty history makes block 1 empty and last.
    const QByteArray teil = strom.mid(qsizetype(block - 1) * je, je);
    const bool letzter = qsizetype(block) * je >= strom.size();

    QByteArray f = kopf.left(Kopf);
    f[1] = char(block);
    f[27] = char(letzter ? 13 : 12);
    int inBlock = 0;
    for (char c : teil) {
        f.append(c);
        if (++inBlock == 128) {
            // The checksum covers exactly the 128 data bytes just appended.
            f.append(char(SimCodec::pruefsumme(f, int(f.size()) - 128, int(f.size()) - 1)));
            inBlock = 0;
        }
    }
    // L is the position after the data; the byte there is not read.
    f.append(char(SimCodec::pruefsumme(f, 0, int(f.size()) - 1)));
    // With 256 data bytes: 32 + 256 + 2 block sums puts the final byte at 290, so L = 290.
    const int l = int(f.size()) - 1;
    f[0] = '\x02';
    f[4] = char(l >> 8);
    f[5] = char(l & 0xFF);
    return f;
}

void Netzsimulator::ausgeben(const QByteArray& rahmen, int ms, bool summeFalsch)
{
    const int status = quint8(rahmen[27]);
    // Logged when scheduled, not when sent. The built frame is kept rather than the wire bytes, so
    // a resend gets fresh wire form and a good checksum.
    m_antworten.append({status, quint8(rahmen[1])});
    m_letzteAntwort = rahmen;
    m_alleAntworten.append(rahmen);
    // History replies carry data up to L-1: no checksum there.
    const QByteArray draht = status == 12 || status == 13 ? SimCodec::stopfen(rahmen, 1)
                                                          : antwortDraht(rahmen, summeFalsch);
    if (ms <= 0) {
        emit zumPc(draht);
        return;
    }
    ++m_ausstehend;
    // The timer has `this` as context, so a destroyed simulator sends nothing late.
    QTimer::singleShot(Wait::ms(ms), this, [this, draht] {
        --m_ausstehend;
        emit zumPc(draht);
    });
}

void Netzsimulator::melden(quint8 status, int nummer)
{
    // Goes out at once and bypasses the fault queue.
    ausgeben(statusRahmen(status, nummer), 0);
}

QList<int> Netzsimulator::typen() const
{
    QList<int> t;
    // Includes faulty frames, in arrival order.
    for (const SimNetzRahmen& r : m_protokoll)
        t.append(r.typ);
    return t;
}

QList<SimNetzRahmen> Netzsimulator::fehlerhafte() const
{
    QList<SimNetzRahmen> f;
    for (const SimNetzRahmen& r : m_protokoll)
        if (!r.gut())
            f.append(r);
    return f;
}

QList<int> Netzsimulator::stati() const
{
    QList<int> s;
    for (const Antwort& a : m_antworten)
        s.append(a.status);
    return s;
}
