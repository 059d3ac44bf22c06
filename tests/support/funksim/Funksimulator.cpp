/*
 * Turns the PC's wire bytes into frames, answers each and writes the answers back. vomPc unstuffs
 * bytes into frames, and nehmen checks each frame, lets a queued fault replace its answer or asks
 * the world half (beantworten) and lets a fault spoil that answer, then logs and signals the frame
 * before ausgeben hands the answers on. Answers go out at once, or in paced mode through the deque
 * m_ausgang, which only naechsteAusgabe arms and only the timer's handler advances. The fault
 * list, the logs and that queue persist across frames.
 */
#include "support/funksim/Funksimulator.h"

#include "common/Clock.h"
#include "common/Wait.h"

#include <cmath>

Funksimulator::Funksimulator(QObject* parent) : QObject(parent)
{
    // Single shot: each timeout sends one queued entry and re-arms for the next, so paced answers
    // leave one after another, each after its own delay.
    m_takt.setSingleShot(true);
    m_takt.setTimerType(Qt::PreciseTimer);
    connect(&m_takt, &QTimer::timeout, this, [this] {
        // The bytes are copied out before pop_front destroys the entry, and the next entry is
        // armed before the emit, so a slot that answers synchronously through vomPc only appends
        // to the queue while the timer already runs.
        const QByteArray draht = m_ausgang.front().draht;
        m_ausgang.pop_front();
        naechsteAusgabe();
        emit zumPc(draht);
    });
}

SimEinheit& Funksimulator::hinzufuegen(SimEinheit::Art art, const SimAdresse& adresse, int kanal, const QString& code)
{
    SimEinheit e;
    e.art = art;
    e.adresse = adresse;
    e.kanal = kanal;
    e.admincode = code;
    // m_einheiten is a deque, so the returned reference stays valid when more units are added
    // later.
    m_einheiten.push_back(e);
    return m_einheiten.back();
}

SimEinheit& Funksimulator::schloss(const SimAdresse& adresse, int kanal, const QString& admincode)
{
    return hinzufuegen(SimEinheit::Art::Schloss, adresse, kanal, admincode);
}

SimEinheit& Funksimulator::einheit(const SimAdresse& adresse, int kanal, const QString& admincode)
{
    return hinzufuegen(SimEinheit::Art::Einheit, adresse, kanal, admincode);
}

SimEinheit& Funksimulator::tastatur(const SimAdresse& adresse, int kanal)
{
    // Keypads get a fixed admin code and type 6, which einheitsAntwort writes at position 5 of
    // each of their answers.
    SimEinheit& t = hinzufuegen(SimEinheit::Art::Tastatur, adresse, kanal, QStringLiteral("123456"));
    t.typ = 6;
    return t;
}

SimEinheit* Funksimulator::finden(const SimAdresse& adresse)
{
    // The first unit added with the address wins; hinzufuegen does not refuse duplicates, so later
    // ones with the same address are never found here.
    for (SimEinheit& e : m_einheiten)
        if (e.adresse == adresse)
            return &e;
    return nullptr;
}

void Funksimulator::eingreifen(const SimEingriff& eingriff) { m_eingriffe.append(eingriff); }

QDateTime Funksimulator::jetzt() const { return m_uhr ? m_uhr->now() : QDateTime::currentDateTime(); }

std::optional<SimEingriff> Funksimulator::eingriffFuer(int code, bool ersetzend)
{
    // Faults are tried in the order they were added. ersetzend picks the class: Schweigen and
    // Status replace the answer, all others spoil it. nach counts matching frames to let pass
    // first: with nach 2 the third matching frame triggers. mal counts uses unless Immer, and with
    // mal 1 the fault is removed on its first use.
    for (qsizetype i = 0; i < m_eingriffe.size(); ++i) {
        SimEingriff& e = m_eingriffe[i];
        const bool ersetzt = e.art == SimEingriff::Art::Schweigen || e.art == SimEingriff::Art::Status;
        if (ersetzt != ersetzend || (e.befehl != SimEingriff::JederBefehl && e.befehl != code))
            continue;
        if (e.nach > 0) {
            --e.nach;
            continue;
        }
        // Copied before removeAt, because e refers into the list.
        const SimEingriff wirkt = e;
        if (e.mal != SimEingriff::Immer && --e.mal <= 0)
            m_eingriffe.removeAt(i);
        return wirkt;
    }
    return std::nullopt;
}

void Funksimulator::vomPc(const QByteArray& bytes)
{
    for (SimRahmen& r : m_entstopfer.eingeben(bytes))
        nehmen(std::move(r));
}

void Funksimulator::nehmen(SimRahmen r)
{
    QList<Antwort> antworten;
    // Guest card parts (long 111) get their layout checked first; a fault stored here is meant to
    // make the gut() test below drop the frame unanswered.
    if (r.gut() && r.code == 111 && !r.kurz)
        r.fehler = karteFehler(r);
    if (r.gut()) {
        // A replacing fault wins: the frame never reaches beantworten, so no unit sees it.
        // Schweigen leaves the answer list empty, and Status answers with report 105 carrying the
        // fault's value.
        if (const auto e = eingriffFuer(r.code, true)) {
            if (e->art == SimEingriff::Art::Status)
                antworten.append({status(quint8(e->wert))});
        } else {
            antworten = beantworten(r);
            // A spoiling fault is consumed only when there is an answer to spoil, so its nach and
            // mal counts only advance on answered frames.
            if (!antworten.isEmpty())
                if (const auto e = eingriffFuer(r.code, false))
                    verfaelschen(*e, antworten);
        }
    }
    // The logged channel is the station's after answering, so a login or channel command is logged
    // with the channel it set.
    r.kanal = m_station.kanal;
    m_protokoll.append(r);
    emit empfangen(r);
    // The PC frame's wire length, stuffed again from its raw bytes, lets paced output charge the
    // time that frame takes on the line.
    ausgeben(antworten, int(SimCodec::stopfen(r.roh, 2).size()));
}

void Funksimulator::verfaelschen(const SimEingriff& e, QList<Antwort>& antworten)
{
    if (e.art == SimEingriff::Art::Unverlangt) {
        // The same device's header (positions 2..13) with another code and no payload.
        QByteArray inhalt = antworten.first().inhalt.left(12).leftJustified(12, '\0');
        inhalt[0] = char(e.wert);
        antworten.insert(1, {inhalt + QByteArray(2, '\0'), SimCodec::Draht::Gut, qMax(0, e.abstandMs)});
        return;
    }
    Antwort& a = antworten.first();
    // Frame position p maps to index p-2 of inhalt, grown with zeros to at least p-1 bytes first:
    // position 14 grows inhalt to 13 bytes and sets index 12.
    auto setzen = [&](int pos, int wert) { // frame position -> index in inhalt (from position 2)
        if (a.inhalt.size() < pos - 1)
            a.inhalt.resize(pos - 1, '\0');
        a.inhalt[pos - 2] = char(wert);
    };
    switch (e.art) {
    case SimEingriff::Art::CodeNull: a.inhalt[0] = 0; break;
    case SimEingriff::Art::PruefsummeFalsch: a.draht = SimCodec::Draht::PruefsummeFalsch; break;
    case SimEingriff::Art::StopfungKaputt: a.draht = SimCodec::Draht::StopfungKaputt; break;
    case SimEingriff::Art::Ergebnis: setzen(14, e.wert); break;
    case SimEingriff::Art::Slot:
        // The slot is written big-endian: 3000 = 0x0BB8 puts 0x0B at 14 and 0xB8 at 15.
        setzen(14, (e.wert >> 8) & 0xFF);
        setzen(15, e.wert & 0xFF);
        break;
    // At least the code byte is kept.
    case SimEingriff::Art::Gekuerzt: a.inhalt.truncate(qMax(1, e.wert)); break;
    case SimEingriff::Art::Fremdadresse:
        // The address goes big-endian to 7..10: 0x01020304 gives 1, 2, 3, 4.
        for (int i = 0; i < 4; ++i)
            setzen(7 + i, (quint32(e.wert) >> (24 - 8 * i)) & 0xFF);
        break;
    case SimEingriff::Art::Schweigen:
    case SimEingriff::Art::Status:
    case SimEingriff::Art::Unverlangt: break;
    }
}

// pcBytes 0 adds neither PC frame time nor turnaround in paced mode, and abstandMs -1 keeps it
// from being attached to anything.
void Funksimulator::senden(const QByteArray& inhalt) { ausgeben({{inhalt}}, 0); }

void Funksimulator::melden(const SimEinheit& von, quint8 code, const QByteArray& nutzdaten)
{
    senden(einheitsAntwort(von, code, nutzdaten));
}

void Funksimulator::ausgeben(const QList<Antwort>& antworten, int pcBytes)
{
    // Each answer's contents are logged, encoded for the wire with its chosen damage (Draht), and
    // then emitted at once or queued with a nominal duration.
    const int us = m_zeit.mikrosekundenProByte;
    QList<QByteArray> sofort; // at once: the pieces written, in order
    for (qsizetype i = 0; i < antworten.size(); ++i) {
        const Antwort& a = antworten[i];
        m_antworten.append(a.inhalt);
        const QByteArray draht = SimCodec::antwort(a.inhalt, a.draht);
        // An unasked answer right behind the one before it goes out in one piece with it.
        const bool angehaengt = a.abstandMs == 0 && i > 0;
        // At once: delayed unasked answers get their own timer, those at distance 0 join the
        // previous piece, and the rest are collected and emitted only after the loop, in order.
        if (!m_zeit.getaktet) {
            if (a.abstandMs > 0)
                QTimer::singleShot(Wait::ms(a.abstandMs), this, [this, draht] { emit zumPc(draht); });
            else if (angehaengt)
                sofort.last() += draht;
            else
                sofort.append(draht);
            continue;
        }
        // Example: at 520 us per byte, a 10-byte answer to a 12-byte PC frame with 20 ms
        // turnaround takes 5200 + 6240 + 20000 = 31440 us, armed as 31 ms.
        int dauer = int(draht.size()) * us;
        // An attached piece lengthens the previous entry and its duration instead of adding a
        // turnaround of its own.
        if (angehaengt) {
            m_ausgang.back().draht += draht;
            m_ausgang.back().nennMikrosekunden += dauer;
            continue;
        }
        // The PC's frame still crosses the line before the first answer; the station turns
        // round before each answer it gives to a frame (not before an unsolicited one).
        if (a.abstandMs > 0)
            dauer += a.abstandMs * 1000;
        else if (pcBytes > 0)
            dauer += (i == 0 ? pcBytes * us : 0) + m_zeit.wendezeitMs * 1000;
        m_ausgang.push_back({draht, dauer});
    }
    for (const QByteArray& draht : sofort)
        emit zumPc(draht);
    naechsteAusgabe();
}

void Funksimulator::naechsteAusgabe()
{
    // Does nothing while the timer runs, so the queue moves on only from the timeout.
    if (m_ausgang.empty() || m_takt.isActive())
        return;
    // Microseconds are rounded to whole ms, then pass through Wait::ms, which applies the tests'
    // time scale.
    m_takt.start(Wait::ms(int(std::lround(m_ausgang.front().nennMikrosekunden / 1000.0))));
}

QList<int> Funksimulator::befehle() const
{
    QList<int> codes;
    for (const SimRahmen& r : m_protokoll)
        codes.append(r.code);
    return codes;
}

QList<SimRahmen> Funksimulator::fehlerhafte() const
{
    QList<SimRahmen> f;
    // Both frames the checks marked faulty and frames a unit refused (abgewiesen set) count.
    for (const SimRahmen& r : m_protokoll)
        if (!r.gut() || !r.abgewiesen.isEmpty())
            f.append(r);
    return f;
}

void Funksimulator::protokollLeeren()
{
    // Units, station and queued faults stay as they are; only the two logs are emptied.
    m_protokoll.clear();
    m_antworten.clear();
}
