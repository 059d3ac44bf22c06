#include "link/stations/Stationen.h"

#include "common/CodePage.h"
#include "common/Einstellungen.h"
#include "common/Wait.h"
#include "link/frames/Portwechsel.h"
#include "link/port/Funkbelegung.h"
#include "link/port/PortZustand.h"
#include "link/frames/Rahmensender.h"
#include "link/port/SerialLink.h"
#include "link/stations/Stationsschluessel.h"
#include "link/stations/Stationszustand.h"

#include <QScopedValueRollback>

namespace {

const QString Einstellung = QStringLiteral("19200,N,8,1");

constexpr quint8 Befehl_Station_Info = 108;
constexpr quint8 Befehl_Station_Name_Code = 109;
constexpr int VolleAntwort = 46; // LEN of an answer 108 that carries the radio key
constexpr int NameEnde = 27;     // last position of the station name in an answer 108
constexpr int FindenBis = 19;    // the adapter's lookup looks at rows 0 to 19, never at row 20

// Cut or filled with blanks to the field's width.
QByteArray feld(const QByteArray& wert, int breite)
{
    QByteArray f = wert.left(breite);
    f.append(QByteArray(breite - f.size(), ' '));
    return f;
}

// A COM port number 1..16 from a port text ("5 ", "12"), or 0.
int portAusText(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok, 10);
    return ok && n >= 1 && n <= 16 ? n : 0;
}

// Runs `f(true)` now and `f(false)` when it goes out of scope.
struct Sanduhr {
    explicit Sanduhr(const std::function<void(bool)>& f) : m_f(f)
    {
        if (m_f)
            m_f(true);
    }
    ~Sanduhr()
    {
        if (m_f)
            m_f(false);
    }
    const std::function<void(bool)>& m_f;
};

} // namespace

Stationen::Stationen(Stationszustand& stationen, PortZustand& ports, const Einstellungen& e, Rahmenzustand& rahmen,
                     Rahmensender& sender, SerialLink& port)
    : m_s(stationen), m_ports(ports), m_e(e), m_r(rahmen), m_sender(sender), m_port(port)
{
}

void Stationen::Stationsantwort(const Puffer& frame)
{
    if (frame[2] == Befehl_Station_Info) {
        if (!Antwort_Reicht_Bis(frame, NameEnde))
            return; // too short for the serial and the name: no answer, the query asks again
        m_s.Stationsantwort = frame;
        m_s.AntwortFlag = 1;
        m_s.InfoAntwortFlag = 1;
    } else if (frame[2] == Befehl_Station_Name_Code) {
        m_s.Stationsantwort = frame;
        m_s.AntwortFlag = 1;
    }
}

Stationen::Suche Stationen::Stationen_Suchen()
{
    if (m_wartet)
        return Suche::Wartet; // its port, flags and rows must not change under the wait
    if (m_belegung && !m_belegung->belegen(Funkbelegung::Auftrag::Stationssuche))
        return Suche::Belegt;
    const Funkhalter halter(m_belegung, Funkbelegung::Auftrag::Stationssuche);
    const QScopedValueRollback<bool> wartend(m_wartet, true);
    const Sanduhr sanduhr(m_sanduhr);
    m_s.Stationen_Anzahl = 0;
    m_tischGesehen = false;
    m_programmierGesehen = false;

    if (m_ports.PortKandidaten_Anzahl > 0)
        automatischSuchen();
    else if (m_e.AutoPortFlag.trimmed() == "RESET")
        vonHandSuchen();
    else
        return Suche::NichtsGefragt;
    return Suche::Gefragt;
}

void Stationen::automatischSuchen()
{
    m_s.AktivPort = Stationszustand::KeinePortGefunden;
    for (int i = 0; i <= 18; ++i) {
        StationRec& r = m_s.StationTab[size_t(i)];
        r.Serial = feld({}, StationRec::SerialBreite);
        r.Name = feld({}, StationRec::NameBreite);
        r.Port = feld({}, StationRec::PortBreite);
        r.Reserve = feld({}, StationRec::ReserveBreite);
    }

    // The candidates as they are now: a device event while the scan waits may detect the
    // adapters again.
    const int n = qMin<int>(m_ports.PortKandidaten_Anzahl, int(m_ports.PortKandidaten.size()));
    const auto kandidaten = m_ports.PortKandidaten;
    int h = 0;
    for (int k = 0; k < n && !Wait::aborted(); ++k) {
        const quint8 port = kandidaten[size_t(k)];
        if (!Portwechsel::wechseln(m_port, m_r, port))
            continue; // a port that cannot be selected or opened gives no row
        for (int versuch = 0; versuch < AbfrageVersuche; ++versuch) {
            flagsLoeschen();
            abfrageSchreiben();
            if (!m_sender.Frame_Senden_Direkt() || aufAntwortWarten(AbfrageWartezeitMs) || Wait::aborted())
                break;
        }
        if (m_s.AntwortFlag == 1 && m_s.InfoAntwortFlag == 1 && h < int(m_s.StationTab.size()))
            aufnehmen(h++, port, true);
    }
}

void Stationen::vonHandSuchen()
{
    m_s.AktivPort = Stationszustand::KeinePortGefunden;
    if (!Portwechsel::wechseln(m_port, m_r, m_e.PortNr))
        return;
    m_port.setLineSettings(Einstellung);
    flagsLoeschen();
    abfrageSchreiben();
    if (!m_sender.Frame_Senden_Direkt())
        return;
    aufAntwortWarten(AbfrageWartezeitMs);
    if (m_s.AntwortFlag == 1 && m_s.InfoAntwortFlag == 1)
        aufnehmen(0, quint8(m_e.PortNr), false);
}

// The query: STX, LEN 14, 108, 0xAA 0xBB 0xCC 0xDD 0xEE, positions 8..14 zero; the sender adds
// the checksum at 15.
void Stationen::abfrageSchreiben()
{
    m_sender.Frame_Leeren(14);
    auto& tx = m_r.TxBuf;
    tx[0] = 0x02;
    tx[1] = 14;
    tx[2] = Befehl_Station_Info;
    tx[3] = 0xAA;
    tx[4] = 0xBB;
    tx[5] = 0xCC;
    tx[6] = 0xDD;
    tx[7] = 0xEE;
}

void Stationen::flagsLoeschen()
{
    m_s.AntwortFlag = 0;
    m_s.InfoAntwortFlag = 0;
}

// Waits, the event loop running, until an answer set AntwortFlag or the time is up. The wait
// counts on its own time base, so a change of the clock (midnight, a clock set back) neither
// ends it early nor stretches it.
bool Stationen::aufAntwortWarten(int nominalMs)
{
    Wait::onTimeBase(100, [&](int msTicks) { return m_s.AntwortFlag != 0 || msTicks >= nominalMs; });
    return m_s.AntwortFlag != 0;
}

void Stationen::aufnehmen(int h, quint8 port, bool automatisch)
{
    const Puffer& f = m_s.Stationsantwort;
    StationRec& r = m_s.StationTab[size_t(h)];

    QByteArray serial;
    for (int i = 3; i <= 7; ++i)
        serial += QByteArray::number(f[size_t(i)]) + '/';
    r.Serial = feld(serial, StationRec::SerialBreite);
    ++m_s.Stationen_Anzahl;

    QByteArray name(reinterpret_cast<const char*>(f.data()) + 8, 20); // zero bytes included
    if (name.startsWith(' '))
        name.remove(0, 1);
    r.Name = feld(name, StationRec::NameBreite);

    // The radio key from a full answer, on both roads: the gateways' frames are enciphered with
    // it. An answer without one gives zero bytes on the automatic road, which rebuilds the table;
    // the manual road keeps the key the row had.
    if (f[1] == VolleAntwort) {
        Stationsschluessel::Schluessel verwuerfelt{};
        std::copy_n(f.begin() + 30, 16, verwuerfelt.begin());
        const auto schluessel = Stationsschluessel::Entwuerfeln(verwuerfelt, {f[3], f[4], f[5], f[6]});
        std::copy(schluessel.begin(), schluessel.end(), r.Key.begin());
    } else if (automatisch) {
        std::fill_n(r.Key.begin(), std::tuple_size_v<Stationsschluessel::Schluessel>, quint8(0));
    }

    auto leeren = [&r] {
        r.Serial = feld({}, StationRec::SerialBreite);
        r.Name = feld({}, StationRec::NameBreite);
    };
    const QByteArray kennung = r.Name.left(11);
    if (kennung == Tischstation) {
        if (automatisch && m_tischGesehen) {
            // A second desk station: dropped. Its row keeps only the port. The candidate list
            // keeps its length, so that the stations behind later ports are still asked.
            leeren();
            --m_s.Stationen_Anzahl;
        } else {
            m_s.AktivPort = port;
            m_tischGesehen = true;
            --m_s.Stationen_Anzahl; // not a programming station, but it keeps its row
            if (!automatisch)
                leeren();
        }
    } else if (kennung == Programmierstation) {
        if (automatisch && m_programmierGesehen) {
            leeren(); // a second programming station under the default name: dropped as above
            --m_s.Stationen_Anzahl;
        } else {
            m_s.ProgPort = port;
            if (!m_tischGesehen) {
                m_s.AktivPort = port;
                m_programmierGesehen = true;
            }
        }
    }
    r.Port = feld(QByteArray::number(port), StationRec::PortBreite);
}

QString Stationen::Station_Finden(const QString& adapterName)
{
    const QByteArray gesucht = Feldtext(CodePage::toCp1252(adapterName));
    if (gesucht.isEmpty())
        return {};
    const int i = m_s.zeileMitSerial(gesucht, FindenBis);
    if (i < 0)
        return {};
    const StationRec& r = m_s.StationTab[size_t(i)];
    std::copy_n(r.Key.begin(), m_s.AktivKey.size(), m_s.AktivKey.begin());
    return CodePage::fromCp1252(Feldtext(r.Port));
}

Stationen::Umbenennung Stationen::Befehl_Station_Name(const QString& portText, const QByteArray& name)
{
    const int portNr = portAusText(portText);
    if (portNr == 0 || m_wartet)
        return Umbenennung::KeinPort;
    if (m_belegung && !m_belegung->belegen(Funkbelegung::Auftrag::Stationssuche))
        return Umbenennung::Belegt;
    const Funkhalter halter(m_belegung, Funkbelegung::Auftrag::Stationssuche);
    const QScopedValueRollback<bool> wartend(m_wartet, true);
    if (!Portwechsel::wechseln(m_port, m_r, portNr))
        return Umbenennung::KeinPort;

    const QByteArray n = name.left(StationRec::NameBreite);
    auto& tx = m_r.TxBuf;
    std::fill_n(tx.begin(), 46, quint8(0));
    tx[0] = 0x02;
    tx[1] = 24;
    tx[2] = Befehl_Station_Name_Code;
    for (qsizetype i = 0; i < n.size(); ++i)
        tx[size_t(3 + i)] = quint8(n[i]);
    flagsLoeschen();
    if (!m_sender.Frame_Senden_Direkt())
        return Umbenennung::KeinPort;
    if (!aufAntwortWarten(NamensWartezeitMs))
        return Umbenennung::KeineAntwort;

    const Puffer& echo = m_s.Stationsantwort;
    for (qsizetype i = 0; i < n.size(); ++i)
        if (echo[size_t(8 + i)] != quint8(n[i]))
            return Umbenennung::Abweichend;
    return Umbenennung::Bestaetigt;
}

Stationen::Anwesenheit Stationen::Anwesenheit_Pruefen(const QByteArray& serial, const QByteArray& name) const
{
    Anwesenheit a;
    const QByteArray s = Feldtext(serial);
    const int bis = Stationszustand::letzteKandidatenzeile(m_ports);
    // Every row with that serial: a name differs when it differs in any of them.
    for (int e = m_s.zeileMitSerial(s, bis); e >= 0; e = m_s.zeileMitSerial(s, bis, e + 1)) {
        a.anwesend = true;
        if (Feldtext(name) != Feldtext(m_s.StationTab[size_t(e)].Name))
            a.nameAnders = true;
    }
    return a;
}

QByteArray Stationen::Feldtext(const QByteArray& feld)
{
    QByteArray t = feld;
    const qsizetype nul = t.indexOf('\0');
    if (nul >= 0)
        t.truncate(nul);
    qsizetype a = 0;
    while (a < t.size() && t[a] == ' ')
        ++a;
    qsizetype e = t.size();
    while (e > a && t[e - 1] == ' ')
        --e;
    return t.mid(a, e - a);
}
