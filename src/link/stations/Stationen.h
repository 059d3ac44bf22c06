#pragma once

#include "link/frames/Rahmenzustand.h"
#include "link/stations/Stationsantworten.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

class Funkbelegung;
class Rahmensender;
class SerialLink;
struct Einstellungen;
struct PortZustand;
struct Stationszustand;

// The radio stations behind the adapter ports: the station scan that asks every candidate port
// for its station (query 108) and keeps the station table, the lookup of a station by its
// serial text, and the rename of a station by radio (109).
//
// Answers reach it through Stationsantwort, which the received-frame dispatcher calls for the
// stations' own answers (it takes 108 and 109 and ignores the others); the waits here run the
// event loop, so the receiver and the dispatcher work while they wait.
//
// The station's name and serial come from a radio frame: they are kept and compared as text
// and never used to build a path or a command.
class Stationen : public Stationsantworten {
public:
    // The names that mark the desk station (cards, fingerprints) and the programming station
    // in the first 11 characters of a station's name.
    static inline const QByteArray Tischstation = QByteArrayLiteral("REVEZIRIVO1");
    static inline const QByteArray Programmierstation = QByteArrayLiteral("VODAREVOVIV");

    // Nominal waits for an answer (the tests' time scale shortens them) and the tries per port.
    static constexpr int AbfrageWartezeitMs = 1400;
    static constexpr int AbfrageVersuche = 4;
    static constexpr int NamensWartezeitMs = 800;

    Stationen(Stationszustand& stationen, PortZustand& ports, const Einstellungen& e, Rahmenzustand& rahmen,
              Rahmensender& sender, SerialLink& port);

    // Who has the radio: a scan or a rename takes it while it runs, and does nothing while another
    // radio job has it (nullptr: nobody ever has it).
    void setBelegung(Funkbelegung* belegung) { m_belegung = belegung; }
    Funkbelegung* belegung() const { return m_belegung; }
    // Shown while a scan runs (the busy cursor): called with true at its start, false at its end.
    void setSanduhr(std::function<void(bool)> sanduhr) { m_sanduhr = std::move(sanduhr); }

    // The dispatcher's entry for a station's own answers: 108 (query; sets AntwortFlag and
    // InfoAntwortFlag) and 109 (rename echo; sets AntwortFlag). The frame is kept for the wait
    // that reads it. Other answer codes are ignored.
    void Stationsantwort(const Puffer& frame) override;

    // One scan. With adapter candidates (PortKandidaten_Anzahl > 0) every candidate port is asked
    // (up to 4 tries of 1.4 s) and the table is rebuilt from row 0 in the order of the ports that
    // answered; without candidates and with the port chosen by hand only PortNr is asked once and
    // row 0 written; otherwise nothing is asked (and the table keeps its rows). On both roads a
    // row takes the station's radio key from an answer that carries one (LEN 46). Sets
    // Stationen_Anzahl, AktivPort and ProgPort by the names. The port stays open on the last port
    // asked. A scan started while a scan or a rename waits (the adapter poll's tick comes during
    // the wait) does nothing. Tells what it did, so that a window need not guess it.
    enum class Suche {
        Gefragt,       // the ports were asked: the table holds what answered
        NichtsGefragt, // no adapter candidate and the port not chosen by hand: nothing was asked
        Wartet,        // a scan or a rename waits already: this one did nothing
        Belegt,        // another radio job has the radio: nothing was asked
    };
    Suche Stationen_Suchen();
    // A scan or a rename waits for a station's answer.
    bool wartet() const { return m_wartet; }

    // The Port (trimmed) of the first row 0..19 whose Serial equals `adapterName` (both trimmed),
    // and that row's key in AktivKey; the empty text when no row matches (AktivKey unchanged).
    // An empty name matches no row.
    QString Station_Finden(const QString& adapterName);

    // The rename: `name` (at most 20 bytes are sent) to the station on the COM port that
    // `portText` names, and the station's echo compared with it. The port stays set to the
    // station's port. Not while a scan waits (KeinPort).
    enum class Umbenennung {
        KeinPort,     // the port text names no COM port 1..16, or the port cannot be opened
        KeineAntwort, // no echo within 0.8 s
        Abweichend,   // the echo holds another name
        Bestaetigt,   // the station holds the new name
        Belegt,       // another radio job has the radio: nothing was sent
    };
    Umbenennung Befehl_Station_Name(const QString& portText, const QByteArray& name);

    // Whether a station listed under `serial` answered the last scan (rows 0 to
    // PortKandidaten_Anzahl, at most 20), and whether it then reported a name other than `name`.
    struct Anwesenheit {
        bool anwesend = false;
        bool nameAnders = false;
    };
    Anwesenheit Anwesenheit_Pruefen(const QByteArray& serial, const QByteArray& name) const;

    // A text field as the table and the list file compare it: cut at its first zero byte, with
    // leading and trailing blanks dropped.
    static QByteArray Feldtext(const QByteArray& feld);

private:
    void automatischSuchen();
    void vonHandSuchen();
    void abfrageSchreiben();
    void flagsLoeschen();
    bool aufAntwortWarten(int nominalMs);
    // The answer kept in Stationsantwort into row h, with the key of a full answer; `automatisch`
    // drops repeats and zeroes the key of an answer without one, the manual road does neither.
    void aufnehmen(int h, quint8 port, bool automatisch);

    Stationszustand& m_s;
    PortZustand& m_ports;
    const Einstellungen& m_e;
    Rahmenzustand& m_r;
    Rahmensender& m_sender;
    SerialLink& m_port;
    std::function<void(bool)> m_sanduhr;
    Funkbelegung* m_belegung = nullptr;
    bool m_wartet = false;
    bool m_tischGesehen = false;
    bool m_programmierGesehen = false;
};
