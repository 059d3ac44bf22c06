/*
 * Looks up stations in the station table of the last scan: the port for a serial, the single
 * station when the scan found exactly one, the admin-code window's list items, and the station an
 * item names. Serials are converted between QString and Cp1252 to compare them with the table.
 * Lookups bound by the port candidates stop at the row that Stationszustand::letzteKandidatenzeile
 * gives, while stationMitSerial searches up to Stationszustand::LetzteZeile.
 */
#include "programming/Stationswahl.h"

#include "common/CodePage.h"
#include "common/Einstellungen.h"
#include "common/Hilfsroutinen.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationen.h"
#include "link/stations/Stationszustand.h"

#include <algorithm>

namespace Stationswahl {

namespace {

QString serialText(const StationRec& r)
{
    return CodePage::fromCp1252(Stationen::Feldtext(r.Serial));
}

int portZahl(const QByteArray& port)
{
    return int(zahlWert(Stationen::Feldtext(port)));
}

} // namespace

int portVonStation(const QString& serial, const Stationszustand& s, const PortZustand& p)
{
    const QString gesucht = serial.trimmed();
    if (gesucht.isEmpty())
        return KeinPort;
    const int i = s.zeileMitSerial(CodePage::toCp1252(gesucht), Stationszustand::letzteKandidatenzeile(p));
    // A row that is found gives its port field as a number, which may lie outside 1 to 16; when no
    // row is found the result is KeinPort.
    return i < 0 ? KeinPort : portZahl(s.StationTab[size_t(i)].Port);
}

std::optional<int> einzigeStationZeile(const Stationszustand& s, const PortZustand& p)
{
    if (s.Stationen_Anzahl != 1)
        return std::nullopt;
    // This runs only with exactly one station. The first row with a non-empty serial that is not
    // the desk station is taken, and rows after the last candidate row are never looked at.
    for (int i = 0; i <= Stationszustand::letzteKandidatenzeile(p); ++i) {
        const StationRec& r = s.StationTab[size_t(i)];
        if (!Stationen::Feldtext(r.Serial).isEmpty() && r.Name.left(11) != Stationen::Tischstation)
            return i;
    }
    return std::nullopt;
}

std::optional<QString> einzigeStation(const Stationszustand& s, const PortZustand& p)
{
    const auto i = einzigeStationZeile(s, p);
    if (!i)
        return std::nullopt;
    return serialText(s.StationTab[size_t(*i)]);
}

Liste Stationsliste_Laden(bool fuerSchloesser, const QString& stationSN, const Stationszustand& s, const PortZustand& p)
{
    Liste l;
    int gewaehlt = 0;
    int treffer = -1;
    const QString gesucht = stationSN.trimmed();
    // The rows are bounded both by the port candidate count and by the size of the table.
    const int anzahl = std::min<int>(p.PortKandidaten_Anzahl, int(s.StationTab.size()));
    for (int i = 0; i < anzahl; ++i) {
        const StationRec& r = s.StationTab[size_t(i)];
        const QByteArray art = r.Name.left(11);
        const bool gelistet = fuerSchloesser ? art == Stationen::Programmierstation : art != Stationen::Tischstation;
        if (!gelistet)
            continue;
        const int platz = int(l.eintraege.size());
        l.eintraege.append(CodePage::fromCp1252(Hilfsroutinen::Bis_Null_Kopieren(r.Name, StationRec::NameBreite)) +
                           QStringLiteral(" [") + serialText(r) + QStringLiteral("]"));
        // gewaehlt is overwritten at each programming station, so the last one listed wins, while
        // treffer keeps the first item whose serial equals stationSN. For example, with listed
        // items prog, other, prog and stationSN matching the second, auswahl is 1; with no match
        // it is 2.
        if (art == Stationen::Programmierstation)
            gewaehlt = platz;
        if (!gesucht.isEmpty() && treffer < 0 && serialText(r) == gesucht)
            treffer = platz;
    }
    if (!l.eintraege.isEmpty())
        l.auswahl = treffer >= 0 ? treffer : gewaehlt;
    return l;
}

QString serialAusEintrag(const QString& eintrag)
{
    const int auf = int(eintrag.indexOf(QLatin1Char('[')));
    if (auf < 0)
        return {};
    const int zu = int(eintrag.indexOf(QLatin1Char(']'), auf + 1));
    // Without a closing bracket the rest of the string is taken. Blanks inside are removed, so
    // "Prog [ 12 34 ]" gives "1234".
    QString serial = eintrag.mid(auf + 1, zu < 0 ? -1 : zu - auf - 1);
    serial.remove(QLatin1Char(' '));
    return serial;
}

std::optional<Station> stationAusEintrag(const QString& eintrag, const Stationszustand& s)
{
    return stationMitSerial(serialAusEintrag(eintrag), s);
}

std::optional<Station> stationMitSerial(const QString& gesucht, const Stationszustand& s)
{
    const QString serial = gesucht.trimmed();
    if (serial.isEmpty())
        return std::nullopt;
    const int i = s.zeileMitSerial(CodePage::toCp1252(serial), Stationszustand::LetzteZeile);
    if (i < 0)
        return std::nullopt;
    const StationRec& r = s.StationTab[size_t(i)];
    Station st;
    st.serial = serial;
    const int port = portZahl(r.Port);
    // A port outside 1 to 16 leaves port empty. The key copies as many bytes from the row's key
    // field as schluessel holds, which is 16.
    if (portGueltig(port))
        st.port = port;
    std::copy_n(r.Key.begin(), st.schluessel.size(), st.schluessel.begin());
    return st;
}

} // namespace Stationswahl
