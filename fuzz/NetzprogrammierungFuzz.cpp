// A batch that programs its locks through a network gateway, as the reply dispatcher drives it:
// one to three rows, each lock's data set sent in user-data, fingerprint and date-and-time frames
// (its history read first when the batch asks for it), while a simulated gateway answers every
// frame with the next reply of the input, and a reply with status 11 or 31 (busy) with one more
// unasked. Input: the data set #ZEV# reply #ZEV# reply ...
//
// The data set: a first line whose bytes give the rows (1 + byte mod 3), the history mode (byte
// mod 3: none, read then program, read only) and the radio channel (1 + byte mod 12; none for
// 255); then one line per user entry, fields separated by TAB: "F", name, template text,
// fingerprint number, premium flag for a fingerprint user; name, code, key ID, key data, time
// group, status for any other (as the data-set assembly leaves them). Row k sends the same
// entries with its own mark in the names and fingerprint numbers, to lock 01.50.0A.k; the gateway
// is 03.E0.00.01. A reply that begins with STX is completed into a good reply (length field,
// checksum, stuffing); any other goes on the wire as it stands. A reply that begins with "+" (the
// rest is the reply) is unasked, and "=" is the last reply due sent once more (a copy of a history
// block, say): these go out as soon as the PC listens, before the reply due, without using it up;
// right behind one that the transfer refuses, the next reply follows in the same burst of bytes.
//
// Two more marks give unasked replies that the transfer must refuse whatever else they hold:
// "~", a reply for another frame, and ">", a late reply of another lock. The rest is completed as
// a reply that begins with STX (its first byte is taken for the STX). Such a reply goes out once
// the PC listens, the gateway holds no part of a frame and the receiver is between replies,
// without holding up the replies behind it, and is made for the frame then waiting (the last the
// gateway took whole). A "~" gets a number that no reply to that frame carries: the input's, when
// it is not the frame's own on the programming road, not 1 for a history start, not the request's
// number + 1 for a history request, and not 0; else that number with its top bit turned. With
// status 11, 31 or 255 it is dropped while a history request waits (these count there whatever
// their number). A ">" gets at 6..9 a lock that is neither the frame's, nor zeros, nor the
// gateway's: the input's, when it is such a lock, else the frame's lock with the top bit of its
// last byte turned (for a row's lock one outside the batch); it is dropped when numbered 0. (The receiver takes a 0
// right behind the STX for its stuffing: such a reply is not read whole.) Time is virtual: a frame
// the input leaves unanswered times out at once. The payload cipher is left out (the identity), so
// the frames are read as built.
//
// Promised: every frame on the wire is stuffed and whole (STX, 0x90, a known type, its length,
// its block checksums and its final checksum); the user-data frames of a lock's job carry its
// entries in order, each once, the first numbered 1 with the settings and tables; the
// fingerprint frames carry the row's template records (number, flag, template bytes) one after
// the other, each byte once and in order; a frame of the data set after the lock's first goes out
// only once a reply taken has answered the frame before (carrying its number); the date-and-time
// frame only once every entry and every record byte went out (see below); a row is marked
// programmed only after its date-and-time frame; nothing goes out for a row once it has ended;
// every row that starts ends once ("#" or ">>", after "<<" when its history was read first), the
// batch's end is shown once after its last row, and no row stands still once the replies run out.
// The date and time may go out before every entry or record byte when the gateway asks for them
// (23) in its reply to the frame before.
//
// And what the input marks changes nothing: every "~" and ">" reply, and every copy ("=") of the
// last reply due played while the same row runs, when that reply was read whole (completed, not
// numbered 0, the PC listening and the receiver between replies, as again at the copy) and nothing
// but marked replies and such copies went out after it (a second history block 5 after block 5,
// say): taken or refused, the reply left the transfer waiting for nothing that it answers again
// (a busy reply's copy only starts the same wait again). Run again without these replies - chosen
// by the input and the gateway's own state, never by what the transfer did with them - the batch
// sends the same frames (each attempt as before), ends every row the same way and writes the same
// history files. (A copy after a "+" reply, or one that reaches the job of another row, is any
// unasked reply: it may answer the frame then waiting. The "+" replies go out in both runs.)
#include "Netzwerkteile.h"
#include "Programmordner.h"

#include "common/Programmierdaten.h"
#include "common/RecordFile.h"
#include "common/Wait.h"
#include "link/frames/BlockCipher.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmenempfaenger.h"
#include "link/frames/Rahmenzustand.h"
#include "link/frames/TemplateEintrag.h"
#include "link/network/Netzwerkrahmen.h"
#include "link/network/Netzwerktransfer.h"
#include "link/network/Netzwerkzustand.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/views/BatchView.h"
#include "link/views/NetzBatchView.h"
#include "programming/Vorlagensuche.h"

#include <QDir>
#include <QMap>

#include <algorithm>
#include <functional>
#include <utility>

using namespace Fuzz;

namespace {

using N = Netzwerkrahmen;

class OhneChiffre : public BlockCipher {
public:
    bool encryptData(Block&, const Key&) override { return true; }
};

// The batch window: row marks, the end, and the steps the harness runs after the dispatcher.
struct Stapel : BatchView, NetzBatchView {
    bool laeuft() const override { return true; }
    void zeileMarkieren(int zeile, const QString& marke, const QString&) override
    {
        pruefen(zeile >= 1 && zeile <= zeilen, "a row of the batch is marked");
        pruefen(zeile == aktuell, "the row under way is marked");
        pruefen(!beendet.contains(zeile), "a row that has ended is not marked again");
        marken.insert(zeile, marke);
        if (marke == QLatin1String("<<")) {
            gelesen.insert(zeile, true);
            return;
        }
        pruefen(marke == QLatin1String(">>") || marke == QLatin1String("#"), "a row ends with >> or #");
        pruefen(marke != QLatin1String(">>") || uhrzeit, "a row is programmed after its date-and-time frame");
        beendet.insert(zeile, true);
    }
    void blinkenAnhalten(bool) override {}
    void schrittStarten() override { schritt = true; }
    void schlossBeendet() override { ++ende; }
    void anhalten() override { pruefen(false, "the adapter is not lost"); }
    void phaseAnzeigen(const QString&, bool) override {}
    void fortschrittAnzeigen(int wert) override { pruefen(wert > 0 && wert <= 38, "the progress stays within its bar"); }
    void fortschrittVerbergen() override {}
    void programmieren(int zeile) override
    {
        pruefen(zeile == aktuell, "the row whose history was read is programmed");
        programmierenNach = true;
    }

    int zeilen = 1;
    int aktuell = 0;     // the row whose job runs
    bool uhrzeit = false; // its date-and-time frame went out
    QMap<int, bool> gelesen, beendet;
    QMap<int, QString> marken; // every row's last mark
    bool schritt = false;
    bool programmierenNach = false;
    int ende = 0;
};

// One lock's data set and what its frames must carry.
struct Datensatz {
    Programmierdaten d;
    QByteArray fsStrom; // the fingerprint records in order: number high, low, flag, template bytes
};

QList<QByteArray> felder(const QByteArray& zeile)
{
    return zeile.split('\t');
}

// The name as the assembly gives it to a lock: the text, a NUL, blanks up to 16.
QByteArray name16(const QByteArray& name)
{
    return (name + '\0').leftJustified(16, ' ', true);
}

Datensatz datensatz(const QList<QByteArray>& zeilen, int zeile)
{
    Datensatz s;
    Programmierdaten& d = s.d;
    d.Timer_Modus = TimerModus::TimerPB_UT;
    d.EMI_Wert = 255;
    d.Prioritaet_Wert = 2;
    d.AdmCode_Bytes = {0x12, 0x34, 0x56};
    int e = 0;
    for (qsizetype i = 1; i < zeilen.size() && e < 251; ++i) {
        const QList<QByteArray> f = felder(zeilen[i]);
        PrgEintrag p;
        if (f[0] == "F") {
            if (f.value(1).isEmpty())
                continue;
            p.Name = name16(f.value(1));
            p.Code = "EEEEEE";
            p.Kind = PrgEintrag::Fingerabdruck;
            p.Template = f.value(2);
            p.FpNr = quint16(f.value(3).toUInt() + quint16(zeile));
            p.PrFlag = f.value(4) == "1" ? 1 : 0;
            p.PbGruppeID = "-";
            ++d.Eintrag_Zaehler;
            if (!p.Template.isEmpty())
                d.Template_Bytes += Vorlagensuche::Template_Laenge(p.Template) + 3;
        } else {
            if (f[0].isEmpty())
                continue;
            p.Name = name16(f[0]);
            p.Code = f.value(1);
            p.EKeyID = f.value(2);
            p.EKeyData = f.value(3);
            p.PbGruppeID = f.value(4);
            p.Status = f.value(5);
        }
        p.Name[15] = char('0' + zeile); // the row's own mark
        d.PrgEintraege[size_t(e++)] = p;
    }
    d.Eintrag_Anzahl = quint16(e);
    // The records the fingerprint frames carry: one per fingerprint user whose template the
    // user frames take into the template table.
    for (int i = 0; i < e; ++i) {
        const PrgEintrag& p = d.PrgEintraege[size_t(i)];
        if (Field::trimField(p.Template).trimmed().isEmpty() || Field::trimField(p.Code).trimmed() != "EEEEEE")
            continue;
        TemplateEintrag t;
        if (!Template_Einlesen(p.Template, p.FpNr, p.PrFlag, t) || t.Laenge > TemplateEintrag::MaxBytes)
            break; // the user frame refuses it: no record after it goes out
        s.fsStrom += char(t.Benutzer >> 8);
        s.fsStrom += char(t.Benutzer & 0xFF);
        s.fsStrom += char(t.Flag);
        s.fsStrom += QByteArray(reinterpret_cast<const char*>(t.Daten.data()), t.Laenge);
    }
    return s;
}

// The gateway's own radio address, which a gateway may put at 6..9 of its replies.
constexpr std::array<quint8, 4> Gatewayadresse{0x03, 0xE0, 0x00, 0x01};

// The gateway: takes the frames off the wire and answers them from the input.
class Gateway : public AufnahmePort {
public:
    Gateway(Rahmenzustand& z, Rahmenempfaenger& empfaenger, QList<QByteArray> antworten)
        : m_z(z), m_empfaenger(empfaenger), m_antworten(std::move(antworten))
    {
    }

    bool write(const QByteArray& bytes) override
    {
        pruefen(isOpen(), "a frame goes out on an open port");
        for (const char c : bytes)
            nehmen(quint8(c));
        return true;
    }

    // Each tick of a wait: while the PC listens, the next reply goes out when it is due or
    // unasked. Right behind an unasked reply that the transfer refused (whole, it answered
    // nothing), the next one follows in the same burst, whether the PC still listens or not.
    // A reply the input marks as one the transfer must refuse ("~", ">") holds up no other: it
    // goes out once the gateway may send it (fremdeSenden), the next reply when it would come
    // without it. A copy that answers nothing new is followed by the next reply in the same burst.
    void tick()
    {
        fremdeSenden();
        bool dahinter = false;
        while (m_naechste < m_antworten.size()) {
            if (m_z.EmpfangsModus != Langframe_Erwartet && !dahinter)
                return;
            const qsizetype nr = m_naechste;
            const QByteArray& teil = m_antworten[nr];
            const char marke = teil.isEmpty() ? '\0' : teil[0];
            if (marke == '~' || marke == '>') {
                ++m_naechste;
                weglassen.append(nr);
                m_fremde.append(teil);
                fremdeSenden();
                continue;
            }
            const bool kopie = marke == '=';
            const bool ungefragt = kopie || marke == '+';
            if (!ungefragt && m_faellig <= 0)
                return;
            ++m_naechste;
            const int zeileJetzt = zeile ? zeile() : 0;
            if (kopie && m_letzteGanz && zeileJetzt == m_letzteZeile && empfaengerFrei()) {
                // A copy of the last reply due, whole on a receiver at rest, with nothing but
                // such copies and marked replies after it and the same row running: it finds the
                // transfer where the reply itself left it, and answers nothing the reply did not.
                weglassen.append(nr);
                spielen(m_letzte);
                continue;
            }
            const QByteArray antwort = kopie ? m_letzte : ungefragt ? teil.mid(1) : teil;
            if (!ungefragt) {
                --m_faellig;
                if (antwort.size() > 27 && (quint8(antwort[27]) == 11 || quint8(antwort[27]) == 31))
                    ++m_faellig; // busy: a later reply follows unasked
                m_letzte = antwort;
                m_letzteZeile = zeileJetzt;
                m_letzteGanz = ganz(antwort) && empfaengerFrei();
            } else {
                m_letzteGanz = false; // it may answer a frame: a copy after it may answer the next
            }
            dahinter = spielen(antwort) && ungefragt;
            if (!dahinter)
                return;
        }
    }

    // Whole replies the transfer refused, counted by the receiver's check.
    int abgelehnt = 0;
    // Called by the receiver's check with every reply the transfer takes.
    std::function<void(const Puffer&)> beiAntwort;
    // The replies that change nothing, by their place in the input: every reply marked "~" or
    // ">", played or not, and every copy ("=") played as tick() describes.
    QList<qsizetype> weglassen;
    // The row under way.
    std::function<int()> zeile;

    std::function<void()> beiRahmenAnfang;
    std::function<void(const QByteArray&)> beiRahmen;

private:
    // A reply as it goes on the wire: one that begins with STX completed into a good reply
    // (length field, checksum, stuffing), any other as it stands.
    static QByteArray draht(QByteArray r)
    {
        if (r.isEmpty() || r[0] != 0x02)
            return r;
        const int L = int(std::clamp<qsizetype>(r.size() - 1, 29, Rahmenempfaenger::LangframeMax));
        r = r.leftJustified(L + 1, '\0', true);
        r[4] = char(L >> 8);
        r[5] = char(L & 0xFF);
        r[L - 1] = char(Frame_Pruefsumme(reinterpret_cast<const quint8*>(r.constData()), L - 1));
        QByteArray w;
        for (int i = 0; i <= L; ++i) {
            w += r[i];
            if (i >= 1 && i < L && r[i] == 0x02)
                w += '\0';
        }
        return w;
    }

    // The receiver reads the reply whole, from its STX to its last byte, when it is at rest: the
    // reply is completed (it begins with STX) and its number is not 0, which the receiver would
    // take for the stuffing of the STX.
    static bool ganz(const QByteArray& r)
    {
        return r.size() > 1 && r[0] == 0x02 && r[1] != 0;
    }

    // The PC listens and its receiver is between replies.
    bool empfaengerFrei() const
    {
        return m_z.EmpfangsModus == Langframe_Erwartet && m_z.Empfang_Status == 0;
    }

    // A reply marked by its first byte: the rest, its first byte taken as STX, long enough to
    // hold its status.
    static QByteArray markiert(const QByteArray& teil)
    {
        QByteArray r = teil.mid(1).leftJustified(32, '\0');
        r[0] = 0x02;
        return r;
    }

    // "~": a reply for another frame than the one waiting (the last the gateway took whole): its
    // number is not the one a reply to that frame carries (the frame's own; 1 for a history
    // start, the block after the request's for a history request). Not played while a history
    // request waits and its status is 11, 31 or 255, which count there whatever their number.
    QByteArray fuerAnderenRahmen(const QByteArray& teil) const
    {
        if (m_letzterRahmen.isEmpty())
            return {};
        QByteArray r = markiert(teil);
        const quint8 typ = quint8(m_letzterRahmen[27]);
        const quint8 status = quint8(r[27]);
        const bool historie = typ == N::NetzwTyp_HistStart || typ == N::NetzwTyp_HistWeiter;
        if (historie && (status == 11 || status == 31 || status == 255))
            return {};
        const quint8 nr = quint8(m_letzterRahmen[1]);
        const quint8 erwartet = typ == N::NetzwTyp_HistStart ? 1 : typ == N::NetzwTyp_HistWeiter ? quint8(nr + 1) : nr;
        if (quint8(r[1]) == erwartet || r[1] == 0)
            r[1] = char(erwartet == 0x80 ? 0xFF : erwartet ^ 0x80);
        return r;
    }

    // ">": a reply of another lock than the one whose frame waits: 6..9 name neither that lock
    // nor the gateway, and are not zeros. The input's own when they do so, otherwise the
    // frame's lock with the top bit of its last byte turned (for a row's lock one outside the
    // batch). None for a reply numbered 0, which is not read whole.
    QByteArray vonAnderemSchloss(const QByteArray& teil) const
    {
        if (m_letzterRahmen.isEmpty())
            return {};
        QByteArray r = markiert(teil);
        if (!ganz(r))
            return {};
        const auto anderes = [&](const QByteArray& s) {
            return s != m_letzterRahmen.mid(6, 4) && s != QByteArray(4, '\0') &&
                   s != QByteArray(reinterpret_cast<const char*>(Gatewayadresse.data()), 4);
        };
        if (!anderes(r.mid(6, 4))) {
            QByteArray s = m_letzterRahmen.mid(6, 4);
            s[3] = char(s[3] ^ 0x80);
            if (!anderes(s))
                return {};
            r.replace(6, 4, s);
        }
        return r;
    }

    // The marked replies held back go out, each made for the frame then waiting, while the PC
    // listens, the gateway holds no part of a frame (the frame waiting is the last it took whole)
    // and the receiver is between replies.
    void fremdeSenden()
    {
        while (!m_fremde.isEmpty() && empfaengerFrei() && m_rahmen.isEmpty() && !m_stopfen) {
            const QByteArray teil = m_fremde.takeFirst();
            const QByteArray fremd = teil[0] == '~' ? fuerAnderenRahmen(teil) : vonAnderemSchloss(teil);
            if (!fremd.isEmpty())
                spielen(fremd);
        }
    }

    // The reply on the wire; true when the transfer refused it whole.
    bool spielen(const QByteArray& antwort)
    {
        const int abgelehntVorher = abgelehnt;
        for (const char c : draht(antwort))
            m_empfaenger.Byte_Empfangen(quint8(c));
        return abgelehnt > abgelehntVorher;
    }

    void nehmen(quint8 b)
    {
        if (m_stopfen) {
            pruefen(b == 0x00, "a 0x02 after position 1 is followed by its stuffing 0x00");
            m_stopfen = false;
            fertig();
            return;
        }
        pruefen(!m_rahmen.isEmpty() || b == 0x02, "a frame begins with STX");
        if (m_rahmen.isEmpty() && beiRahmenAnfang)
            beiRahmenAnfang();
        m_rahmen += char(b);
        m_stopfen = m_rahmen.size() > 2 && b == 0x02;
        if (!m_stopfen)
            fertig();
    }

    void fertig()
    {
        if (m_rahmen.size() < 28)
            return;
        const quint8 typ = quint8(m_rahmen[27]);
        int letzte = 0;
        switch (typ) {
        case N::NetzwTyp_HistStart: letzte = 48; break;
        case N::NetzwTyp_HistWeiter:
        case N::NetzwTyp_Uhrzeit: letzte = N::KurzL; break;
        case N::NetzwTyp_Benutzerdaten:
        case N::NetzwTyp_Fingerprint: letzte = quint8(m_rahmen[4]) * 256 + quint8(m_rahmen[5]); break;
        default: pruefen(false, "a frame of a known type");
        }
        pruefen(m_rahmen.size() <= letzte + 1, "a frame ends at its last position");
        if (m_rahmen.size() < letzte + 1)
            return;
        m_letzterRahmen = std::exchange(m_rahmen, {});
        ++m_faellig;
        if (beiRahmen)
            beiRahmen(m_letzterRahmen);
    }

    Rahmenzustand& m_z;
    Rahmenempfaenger& m_empfaenger;
    QList<QByteArray> m_antworten;
    qsizetype m_naechste = 0;
    int m_faellig = 0;
    QByteArray m_letzte;          // the last reply due that went out
    int m_letzteZeile = 0;        // while this row ran
    bool m_letzteGanz = false;    // read whole, and no reply but copies and marked ones since
    QByteArray m_rahmen;          // the frame coming in
    QByteArray m_letzterRahmen;   // the last frame taken whole: the one waiting for its reply
    QList<QByteArray> m_fremde;   // the marked replies held back
    bool m_stopfen = false;
};

// What a row's frames of the data set carried so far, and the replies taken since the last.
struct Zeilenlauf {
    bool erster = true;  // the next user-data frame is the first of the lock's job
    int naechster = 0;   // the entry the next one begins with
    qsizetype fsGesendet = 0; // the record bytes that went out
    QByteArray letzter;  // the last frame: a second copy is the same frame sent again unanswered
    // The replies the receiver took since the frame under way began, and from the beginning of
    // the frame before to that (a reply may come before the frame is complete: a late reply to
    // the same frame's attempt before).
    QList<Puffer> antworten, vorher;
    bool uhrzeitErbeten = false; // the gateway asked for the date and time (23)
};

// Whether a reply taken answers the frame `f` of the data set: it carries the frame's number, and
// a status that moves the transfer on from a frame of its type.
bool beantwortet(const QByteArray& f, const QList<Puffer>& antworten)
{
    for (const Puffer& a : antworten) {
        const quint8 s = a[27];
        const bool weiter = quint8(f[27]) == N::NetzwTyp_Benutzerdaten ? s == 20 || s == 21 || s == 23
                                                                          : s == 22 || s == 23;
        if (a[2] == N::Befehl_Netzwerk && a[1] == quint8(f[1]) && weiter)
            return true;
    }
    return false;
}

void rahmenPruefen(const QByteArray& f, const Datensatz& s, Zeilenlauf& lauf, Stapel& f91)
{
    pruefen(!f91.beendet.contains(f91.aktuell), "nothing goes out for a row that has ended");
    pruefen(quint8(f[2]) == N::Befehl_Netzwerk && quint8(f[26]) == 1, "a network frame's header");
    const quint8 typ = quint8(f[27]);
    const bool datensatz =
        typ == N::NetzwTyp_Benutzerdaten || typ == N::NetzwTyp_Fingerprint || typ == N::NetzwTyp_Uhrzeit;
    if (datensatz) {
        if (f == lauf.letzter)
            return; // sent again: its reply did not come
        const bool ersterDesSchlosses = typ == N::NetzwTyp_Benutzerdaten && quint8(f[1]) == 1 && lauf.erster;
        if (!ersterDesSchlosses)
            pruefen(!lauf.letzter.isEmpty() && beantwortet(lauf.letzter, lauf.vorher),
                    "a frame goes out once the frame before is answered");
        lauf.uhrzeitErbeten = typ == N::NetzwTyp_Uhrzeit && !lauf.letzter.isEmpty() &&
                              std::any_of(lauf.vorher.begin(), lauf.vorher.end(), [&](const Puffer& a) {
                                  return a[2] == N::Befehl_Netzwerk && a[1] == quint8(lauf.letzter[1]) && a[27] == 23;
                              });
        lauf.letzter = f;
    }
    if (typ != N::NetzwTyp_Benutzerdaten && typ != N::NetzwTyp_Fingerprint) {
        pruefen(quint8(f[4]) == 0 && quint8(f[5]) == (typ == N::NetzwTyp_HistStart ? 48 : 37), "a short frame's length");
        const int summeBei = typ == N::NetzwTyp_Uhrzeit ? 38 : 37;
        if (typ != N::NetzwTyp_HistStart)
            pruefen(quint8(f[summeBei]) == Frame_Pruefsumme(reinterpret_cast<const quint8*>(f.constData()) + 32, summeBei - 32),
                    "a short frame's block checksum");
        if (typ == N::NetzwTyp_Uhrzeit) {
            // Unless the gateway asked for them itself, answering the frame before with 23.
            if (!lauf.uhrzeitErbeten) {
                pruefen(!lauf.erster && lauf.naechster == s.d.Eintrag_Anzahl, "the date and time follow every entry");
                pruefen(lauf.fsGesendet == s.fsStrom.size(), "the date and time follow every record byte");
            }
            f91.uhrzeit = true;
        }
        return;
    }
    const int L = quint8(f[4]) * 256 + quint8(f[5]);
    const QByteArray daten = netzDaten(f, L);
    const Programmierdaten& d = s.d;
    if (typ == N::NetzwTyp_Fingerprint) {
        pruefen(!lauf.erster && lauf.naechster == d.Eintrag_Anzahl, "the records follow every entry");
        pruefen(!daten.isEmpty() && s.fsStrom.mid(lauf.fsGesendet, daten.size()) == daten,
                "the fingerprint frames carry the row's records in order, each byte once");
        lauf.fsGesendet += daten.size();
        return;
    }
    const bool erster = std::exchange(lauf.erster, false);
    const int anfang = erster ? 5 * 128 : 0; // the settings and table blocks of the first frame
    if (erster)
        pruefen(quint8(f[1]) == 1 && quint8(daten[0]) * 256 + quint8(daten[1]) == d.Eintrag_Anzahl,
                "the first frame is numbered 1 and announces the entries");
    const qsizetype plaetze = (daten.size() - anfang) / N::SlotLaenge;
    pruefen((daten.size() - anfang) % N::SlotLaenge == 0, "a user-data frame holds whole user slots");
    pruefen(plaetze <= (erster ? N::BenutzerErsterRahmen : N::BenutzerJeRahmen), "no more slots than the frame takes");
    const int erste = erster ? 0 : lauf.naechster;
    pruefen(erste + plaetze <= d.Eintrag_Anzahl, "no slot beyond the entries");
    for (qsizetype j = 0; j < plaetze; ++j) {
        const QByteArray name = daten.mid(anfang + j * N::SlotLaenge + 1, 16);
        pruefen(name == d.PrgEintraege[size_t(erste + j)].Name.left(16).leftJustified(16, '\0'),
                "the user-data frames carry the entries in order, each once");
    }
    lauf.naechster = erste + int(plaetze);
}

// What a batch left: each row's last mark, the batch's ends, the frames on the wire, the history
// files (each its name and its bytes), and the replies that change nothing (Gateway::weglassen).
struct Ergebnis {
    QMap<int, QString> marken;
    int ende = 0;
    QList<QByteArray> rahmen;
    QList<std::pair<QString, QByteArray>> historie;
    QList<qsizetype> weglassen;
};

Ergebnis laufen(const QList<QByteArray>& zeilen, const QList<QByteArray>& antworten)
{
    Programmordner& p = Programmordner::frisch();
    const QByteArray kopf = zeilen[0];
    const auto kopfByte = [&](int i) { return i < kopf.size() ? quint8(kopf[i]) : quint8(0); };

    Netzwerkteile w(p.k());
    Rahmenzustand& z = w.z;
    Netzwerkzustand& n = w.n;
    Programmierdaten& d = w.d;
    Funkauftrag& a = w.a;
    Historienzustand& h = w.h;
    Historienlesung& historie = w.historie;
    Rahmenempfaenger empfaenger(z);
    Gateway gateway(z, empfaenger, antworten);
    OhneChiffre chiffre;
    const BlockCipher::Key key{};
    Netzwerktransfer netz(p.k(), z, n, d, a, h, historie, gateway, chiffre, key);
    netz.empfangen(empfaenger);
    empfaenger.setNetzAntwortPruefen([&](const Puffer& antwort) {
        const bool genommen = netz.antwortNehmen(antwort);
        if (!genommen)
            ++gateway.abgelehnt;
        else if (gateway.beiAntwort)
            gateway.beiAntwort(antwort);
        return genommen;
    });
    Stapel f91;
    netz.setBatchView(&f91);
    netz.setNetzBatchView(&f91);
    Ergebnis e;
    Wait::setVirtuelleZeit(true, [&] { gateway.tick(); });

    p.k().einstellungen.setFunkkanalZahl(kopfByte(2) == 255 ? 0 : 1 + kopfByte(2) % 12);
    f91.zeilen = 1 + kopfByte(0) % 3;
    const quint8 histModi[] = {0, 255, 128};
    a.Hist_Modus = histModi[kopfByte(1) % 3];
    a.Prg_Zeilen = quint16(f91.zeilen);
    a.Schlossname = QStringLiteral("Tuer");
    a.Einheit_SNA = QStringLiteral("01.50.0A.01");
    n.Netzw_Gatewayadresse = Gatewayadresse;

    Datensatz satz;
    Zeilenlauf lauf;
    gateway.beiRahmen = [&](const QByteArray& f) {
        e.rahmen.append(f);
        rahmenPruefen(f, satz, lauf, f91);
    };
    gateway.beiRahmenAnfang = [&] { lauf.vorher = std::exchange(lauf.antworten, {}); };
    gateway.beiAntwort = [&](const Puffer& a) { lauf.antworten.append(a); };
    gateway.zeile = [&] { return f91.aktuell; };

    // The batch step of a row: its data set and its first frame, or its history request, whose
    // header names the row's lock as the batch sets it.
    const auto starten = [&](int zeile, bool historieZuerst) {
        f91.aktuell = zeile;
        f91.uhrzeit = false;
        satz = datensatz(zeilen, zeile);
        lauf = Zeilenlauf{};
        d = satz.d;
        a.Template_Index = 0;
        a.Schlossadresse_Kopie = {0x01, 0x50, 0x0A, quint8(zeile)};
        z.Zieladresse = a.Schlossadresse_Kopie;
        n.F91_Fortschritt = 0;
        if (historieZuerst) {
            std::copy(a.Schlossadresse_Kopie.begin(), a.Schlossadresse_Kopie.end(), n.Netzw_Zieladresse.begin());
            h.Hist_ErsterBlock = 1;
            h.Hist_BlockNr = 1;
            netz.NetzwHistorie_Anfordern(N::NetzwTyp_HistStart);
        } else {
            netz.NetzwDaten_Senden(0, d.Eintrag_Anzahl);
        }
    };

    a.Prg_Zeile = 1;
    starten(1, a.Hist_Modus != 0);
    int schritte = 0;
    for (;;) {
        pruefen(++schritte < 100000, "the batch comes to an end");
        if (netz.Timer3.isActive()) { // the dispatcher's timer: one reply evaluated
            netz.Timer3.stop();
            netz.NetzwAntwort_Auswerten();
        } else if (f91.programmierenNach) { // the row whose history was read is programmed
            f91.programmierenNach = false;
            starten(f91.aktuell, false);
        } else if (f91.schritt) { // the batch's step: the next row, as the batch takes it up
            f91.schritt = false;
            pruefen(a.Prg_Zeile == f91.aktuell + 1, "the batch moves on by one row");
            if (a.Prg_Schritt == "PrgNextDataset" || (a.Prg_Schritt == "NexHstRead" && a.Hist_Modus != 0))
                starten(a.Prg_Zeile, a.Hist_Modus != 0);
        } else {
            break;
        }
    }
    Wait::setVirtuelleZeit(false);

    for (int zeile = 1; zeile <= f91.zeilen; ++zeile)
        pruefen(f91.beendet.contains(zeile) || (a.Hist_Modus == 128 && f91.gelesen.contains(zeile)),
                "every row ends: the batch never stands still");
    pruefen(f91.ende == 1, "the batch's end is shown once");

    e.marken = f91.marken;
    e.ende = f91.ende;
    QDir hist(p.paths().histDir());
    for (const QString& name : hist.entryList(QDir::Files, QDir::Name))
        e.historie.append({name, p.lesen(QStringLiteral("HIST/") + name).value_or(QByteArray())});
    e.weglassen = gateway.weglassen;
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<QByteArray> t = teile(data, size);
    const QList<QByteArray> zeilen = t.takeFirst().split('\n');
    const Ergebnis mit = laufen(zeilen, t);
    if (mit.weglassen.isEmpty())
        return 0;
    // A reply for another frame or of another lock, and a copy that answers nothing new, change
    // nothing: the batch without them goes the same way, frame by frame, to the same marks and the
    // same history files.
    QList<QByteArray> ohne;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!mit.weglassen.contains(i))
            ohne.append(t[i]);
    const Ergebnis e = laufen(zeilen, ohne);
    pruefen(e.rahmen == mit.rahmen, "a stray reply or a copy changes no frame and no attempt");
    pruefen(e.marken == mit.marken && e.ende == mit.ende, "a stray reply or a copy changes no row's outcome");
    pruefen(e.historie == mit.historie, "a stray reply or a copy changes no history file");
    return 0;
}
