#include "link/network/Netzwerktransfer.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/views/BatchView.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Funklog.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/views/NetzBatchView.h"
#include "link/network/Netzwerkzustand.h"
#include "link/network/Nutzdatenchiffre.h"
#include "link/frames/Rahmenempfaenger.h"
#include "link/port/SerialLink.h"
#include "link/frames/Verweigerung.h"

#include <QStringList>

#include <algorithm>

namespace {

// Reply statuses of a gateway.
enum NetzwStatus : quint8 {
    NetzwStatus_Warten = 11,
    NetzwStatus_HistBlock = 12,
    NetzwStatus_HistEnde = 13,
    NetzwStatus_RahmenOk = 20,
    NetzwStatus_BenutzerOk = 21,
    NetzwStatus_TemplateOk = 22,
    NetzwStatus_Uhrzeit = 23,
    NetzwStatus_Belegt = 31,
    NetzwStatus_Fertig = 32,
    NetzwStatus_Fehler = 255,
};

constexpr int Fehlgeschlagen = 66;
constexpr int BitteWarten = 81;
constexpr int HistorieGelesen = 263;
constexpr int GatewayLiest = 264;
constexpr int Programmiert = 266;
constexpr int GatewayBelegt = 267;

constexpr int Fortschritt_Schritt = 6;
constexpr int Fortschritt_Grenze = 36;
constexpr int Blockabstand = 128; // a pause before every 128th byte from position 160 on

// While set, the flag is set; cleared again when the scope ends.
struct Merker {
    explicit Merker(bool& m) : m_m(m) { m_m = true; }
    ~Merker() { m_m = false; }
    bool& m_m;
};

} // namespace

Netzwerktransfer::Netzwerktransfer(Kontext& k, Rahmenzustand& z, Netzwerkzustand& n, Programmierdaten& d,
                                   Funkauftrag& a, Historienzustand& h, Historienlesung& historie,
                                   SerialLink& port, BlockCipher& cipher, const BlockCipher::Key& aktivKey,
                                   QObject* parent)
    : QObject(parent),
      m_k(k),
      m_z(z),
      m_n(n),
      m_d(d),
      m_a(a),
      m_h(h),
      m_historie(historie),
      m_port(port),
      m_cipher(cipher),
      m_key(aktivKey),
      m_rahmen(z, n, k, d, a, h)
{
    Timer3.setObjectName(QStringLiteral("Timer3"));
    Timer3.setSingleShot(true);
    connect(&Timer3, &QTimer::timeout, this, &Netzwerktransfer::NetzwAntwort_Auswerten);
}

void Netzwerktransfer::empfangen(Rahmenempfaenger& empfaenger)
{
    empfaenger.setNetzAntwortPruefen([this](const Puffer& antwort) { return antwortNehmen(antwort); });
    empfaenger.setNetzAntwortGenommen([this] { m_frist.pruefen(); });
    empfaenger.setNetzAntwortStarten([this] { timer3Starten(10); });
}

void Netzwerktransfer::verbinden(Adapteranschluss& funk)
{
    empfangen(funk.empfaenger());
    connect(&funk, &Adapteranschluss::portVerloren, this, &Netzwerktransfer::Adapter_Verloren);
}

void Netzwerktransfer::Adapter_Verloren()
{
    if (!m_laeuft)
        return;
    m_laeuft = false;
    m_verloren = true; // the frame waiting for its reply gives up without another attempt
    m_frist.anhalten();
    m_wartet = false;
    m_antworten.clear();
    Timer3.stop();
    m_z.EmpfangsModus = 0;
    m_z.NetzAntwortFlag = 0;
    if (m_F91) {
        if (stapelLaeuft() && m_a.Prg_Zeile != 0)
            m_F91->zeileMarkieren(m_a.Prg_Zeile, QStringLiteral("#"), text(Fehlgeschlagen));
        m_F91->blinkenAnhalten(true);
        m_F91->anhalten();
    }
    if (m_F91netz)
        m_F91netz->fortschrittVerbergen();
    m_k.funkMeldungen.warning(Titel::Programm, text(ZusatzTexte::AdapterGetrennt));
}

void Netzwerktransfer::stapelAngehalten()
{
    m_frist.pruefen();
}

bool Netzwerktransfer::unterbrochen() const
{
    return Wait::aborted() || m_verloren;
}

QString Netzwerktransfer::text(int n) const
{
    return m_k.text(n);
}

bool Netzwerktransfer::stapelLaeuft() const
{
    return m_F91 && m_F91->laeuft();
}

void Netzwerktransfer::timer3Starten(int ms)
{
    Timer3.stop();
    Timer3.setInterval(Wait::ms(ms));
    Timer3.start();
}

void Netzwerktransfer::phase(const QString& t, bool blinkend)
{
    if (m_F91netz)
        m_F91netz->phaseAnzeigen(t, blinkend);
}

// ---------------------------------------------------------------------------------------------
// Frames

void Netzwerktransfer::NetzwDaten_Senden(quint8 modus, int n)
{
    if (modus == 0)
        bauenUndSenden(m_rahmen.Benutzerdaten_Erster(n), AntwortZeitMs);
    else if (modus == 1)
        bauenUndSenden(m_rahmen.Benutzerdaten_Weiter(), AntwortZeitMs);
}

void Netzwerktransfer::NetzwFingerprint_Senden()
{
    bauenUndSenden(m_rahmen.Fingerprint(), AntwortZeitMs);
}

void Netzwerktransfer::NetzwUhrzeit_Senden()
{
    bauenUndSenden(m_rahmen.Uhrzeit(), AntwortZeitMs);
}

void Netzwerktransfer::NetzwHistorie_Anfordern(quint8 typ)
{
    bauenUndSenden(m_rahmen.Historie(typ), HistorieZeitMs);
}

void Netzwerktransfer::bauenUndSenden(const Netzwerkrahmen::Bau& bau, int timeoutMs)
{
    if (!m_laeuft) { // the first frame of a lock's job
        m_laeuft = true;
        m_verloren = false;
        m_offen = {};
        m_a.Stapel_Wartet = false;
    }
    if (!bau.gebaut()) {
        const QString meldung = Verweigerung_Meldung(m_k, m_port, bau.ergebnis, bau.benutzer);
        if (!meldung.isEmpty())
            m_k.funkMeldungen.warning(Titel::Programm, meldung);
        aufgeben(Fehlgeschlagen);
        return;
    }
    NetzwFrame_Senden(bau.L, true, timeoutMs, Wiederholungen);
}

void Netzwerktransfer::aufgegeben(Sendeergebnis ergebnis)
{
    m_z.EmpfangsModus = 0; // no reply is awaited any more
    m_wartet = false;
    gesendet(ergebnis);
}

void Netzwerktransfer::gesendet(Sendeergebnis ergebnis)
{
    switch (ergebnis) {
    case Sendeergebnis::Beantwortet:
    case Sendeergebnis::Beendet:
        return;
    case Sendeergebnis::KeineAntwort:
        unbeantwortetAufgeben();
        return;
    case Sendeergebnis::PortFehlt:
        if (m_verloren)
            return; // the lost adapter has ended the job already
        m_k.funkMeldungen.warning(Titel::Programm, Verweigerung_Meldung(m_k, m_port, Rahmenergebnis::PortFehlt));
        aufgeben(Fehlgeschlagen);
        return;
    case Sendeergebnis::NichtVerschluesselt:
        aufgeben(Fehlgeschlagen);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Sending

bool Netzwerktransfer::schreiben(const QByteArray& bytes)
{
    return m_port.write(bytes);
}

void Netzwerktransfer::fortschritt()
{
    m_n.F91_Fortschritt = m_n.F91_Fortschritt < Fortschritt_Grenze ? m_n.F91_Fortschritt + Fortschritt_Schritt
                                                                   : Fortschritt_Schritt;
    if (m_F91netz)
        m_F91netz->fortschrittAnzeigen(m_n.F91_Fortschritt);
}

void Netzwerktransfer::NetzwFrame_Senden(int L, bool antwortErwartet, int timeoutMs, int wiederholungen)
{
    m_frist.anhalten();
    auto& tx = m_z.TxBuf;
    // What the reply must answer: this frame, by its type, number and lock. The station's short
    // answers wait for none of the frames sent before.
    m_gesendetTyp = tx[27];
    m_gesendetNr = tx[1];
    std::copy_n(tx.begin() + 6, m_gesendetSchloss.size(), m_gesendetSchloss.begin());
    m_nurUnpassend = true;
    m_antworten.clear();
    m_z.Antwort_Erwartet = Keine_Antwort;
    m_z.Antwort_Von = {};
    m_z.Ziel_Angemeldet = false;
    // Enciphered once: a retry sends the same bytes again.
    if (!Nutzdaten_Verschluesseln(tx, m_cipher, m_key)) {
        gesendet(Sendeergebnis::NichtVerschluesselt);
        return;
    }
    tx[26] = 1;
    if (tx[27] == Netzwerkrahmen::NetzwTyp_HistStart)
        L = 48;
    L = std::clamp(L, 1, PufferLaenge - 1);

    // The station's port opened afresh for every frame.
    if (m_port.isOpen())
        m_port.close();
    m_port.setLineSettings(QStringLiteral("19200,N,8,1"));
    if (!m_port.open()) {
        aufgegeben(Sendeergebnis::PortFehlt);
        return;
    }

    // Bytes 1..L on the wire, cut before every 128th byte from 160 on.
    m_sendung = Sendung{};
    m_sendung.antwortErwartet = antwortErwartet;
    m_sendung.timeoutMs = std::max(timeoutMs, MindestZeitMs);
    m_sendung.wiederholungen = wiederholungen;
    m_sendung.teile.append(QByteArray());
    for (int i = 1; i <= L; ++i) {
        if (i > 32 && (i - 32) % Blockabstand == 0)
            m_sendung.teile.append(QByteArray());
        m_sendung.teile.last().append(char(tx[size_t(i)]));
        if (i > 1 && tx[size_t(i)] == 0x02)
            m_sendung.teile.last().append('\0');
    }
    versuchen();
}

void Netzwerktransfer::versuchen()
{
    // Before the first byte, so that no reply to this attempt can be missed.
    m_z.NetzAntwortFlag = 0;
    m_z.EmpfangsModus = Langframe_Erwartet;
    m_wartet = m_sendung.antwortErwartet;
    m_unpassend = false;
    m_sendung.teil = 0;
    if (!schreiben(QByteArray(1, char(m_z.TxBuf[0])))) {
        aufgegeben(Sendeergebnis::PortFehlt);
        return;
    }
    m_frist.ticks(1, 1, [this](int) {
        fortschritt();
        teilSenden();
    });
}

void Netzwerktransfer::teilSenden()
{
    if (!schreiben(m_sendung.teile[m_sendung.teil])) {
        aufgegeben(Sendeergebnis::PortFehlt);
        return;
    }
    if (++m_sendung.teil < m_sendung.teile.size()) {
        m_frist.ticks(1, 0, [this](int) { teilSenden(); });
        return;
    }
    if (!m_sendung.antwortErwartet)
        m_z.NetzAntwortFlag = Antwort_Genommen;
    // Only a reply taken (antwortNehmen) ends the wait: one that answers nothing leaves the
    // attempt waiting for its whole time-out.
    const int zeit = m_sendung.timeoutMs;
    m_frist.starten(
        zeit,
        [this, zeit](int msTicks) {
            return msTicks >= zeit || m_z.NetzAntwortFlag == Antwort_Genommen || m_verloren;
        },
        [this](int) { versuchBeendet(); });
}

void Netzwerktransfer::versuchBeendet()
{
    if (unterbrochen()) {
        m_z.EmpfangsModus = 0;
        gesendet(Sendeergebnis::Beendet);
        return;
    }
    if (m_z.NetzAntwortFlag == Antwort_Genommen) {
        timer3Starten(10);
        gesendet(Sendeergebnis::Beantwortet);
        return;
    }
    m_nurUnpassend = m_nurUnpassend && m_unpassend;
    if (++m_sendung.versuch > m_sendung.wiederholungen) {
        aufgegeben(Sendeergebnis::KeineAntwort);
        return;
    }
    versuchen();
}

void Netzwerktransfer::belegtWarten()
{
    if (!m_antworten.empty()) {
        // The gateway's reply came right behind its busy reply: it is evaluated next, as a later
        // one would be.
        timer3Starten(10);
        return;
    }
    // The gateway's later reply to the same frame is taken as its answer; the receiver has
    // listened for it since the busy reply was taken.
    m_z.EmpfangsModus = Langframe_Erwartet;
    m_z.NetzAntwortFlag = 0;
    m_wartet = true;
    NetzwAntwort_Warten(BelegtPeriodeMs, BelegtPerioden);
}

void Netzwerktransfer::belegtBeendet()
{
    if (m_z.NetzAntwortFlag != 0 && !unterbrochen()) {
        timer3Starten(100);
        return;
    }
    m_z.EmpfangsModus = 0;
    if (unterbrochen())
        return;
    m_wartet = false;
    if (angehalten()) {
        // The operator stopped the batch: an hour's wait is not the short transfer that Stop lets
        // finish. The lock is not done, and the batch ends.
        if (m_F91netz)
            m_F91netz->fortschrittVerbergen();
        aufgeben(ZusatzTexte::GatewayBelegtAngehalten);
        return;
    }
    // The gateway took the frame and then stayed busy or silent: replies meanwhile that answered
    // nothing do not change that.
    aufgeben(ZusatzTexte::GatewayAntwortetNicht);
}

bool Netzwerktransfer::angehalten() const
{
    return m_F91 && m_F91->haelt();
}

void Netzwerktransfer::NetzwAntwort_Warten(int periodeMs, int perioden)
{
    // Counted as one wait: the periods only decide how long it lasts.
    const int dauer = periodeMs * (perioden + 1);
    m_frist.starten(
        dauer,
        [this, dauer](int msTicks) {
            return msTicks >= dauer || m_z.NetzAntwortFlag != 0 || m_verloren || angehalten();
        },
        [this](int) { belegtBeendet(); });
}

// ---------------------------------------------------------------------------------------------
// Replies

bool Netzwerktransfer::antwortNehmen(const Puffer& antwort)
{
    const char* grund = nullptr;
    if (!m_wartet)
        grund = "no frame waits for a reply";
    else if (antwort[2] != Netzwerkrahmen::Befehl_Netzwerk)
        grund = "it is no gateway reply";
    else if (!beantwortet(antwort))
        grund = "it does not answer the frame sent";
    else if (anderesSchloss(antwort))
        grund = "it names another lock";
    if (grund) {
        qCInfo(zevFunk, "gateway reply %d for frame %d not taken, %s (frame %d of type %d sent)", int(antwort[27]),
               int(antwort[1]), grund, int(m_gesendetNr), int(m_gesendetTyp));
        if (m_wartet)
            m_unpassend = true;
        return false;
    }
    if (belegt(antwort)) {
        // The frame still waits for its reply, and the receiver listens on at once, so that the
        // reply right behind this one is taken too. A busy reply not yet evaluated says no more
        // than this one.
        if (!m_antworten.empty() && belegt(m_antworten.back()))
            m_antworten.back() = antwort;
        else
            m_antworten.push_back(antwort);
        m_z.EmpfangsModus = Langframe_Erwartet;
        return true;
    }
    m_antworten.push_back(antwort);
    m_wartet = false; // answered: a second reply to it is none
    return true;
}

bool Netzwerktransfer::belegt(const Puffer& antwort)
{
    return antwort[27] == NetzwStatus_Warten || antwort[27] == NetzwStatus_Belegt;
}

bool Netzwerktransfer::beantwortet(const Puffer& antwort) const
{
    using N = Netzwerkrahmen;
    const quint8 typ = m_gesendetTyp;
    // The replies to the frames of the lock's data set carry the number of the frame they answer.
    const bool diesen = antwort[1] == m_gesendetNr;
    const bool historie = typ == N::NetzwTyp_HistStart || typ == N::NetzwTyp_HistWeiter;
    switch (antwort[27]) {
    case NetzwStatus_Warten:
    case NetzwStatus_Belegt:
    case NetzwStatus_Fehler: return historie || diesen;
    case NetzwStatus_HistBlock:
    case NetzwStatus_HistEnde:
        // A history request carries the number of the last block received (1 for the start, whose
        // answer is block 1); a copy of a block taken before is none.
        if (typ == N::NetzwTyp_HistStart)
            return antwort[1] == 1;
        return typ == N::NetzwTyp_HistWeiter && antwort[1] == quint8(m_gesendetNr + 1);
    case NetzwStatus_RahmenOk: return typ == N::NetzwTyp_Benutzerdaten && diesen;
    case NetzwStatus_BenutzerOk: return typ == N::NetzwTyp_Benutzerdaten && diesen && m_n.Netzw_RestBenutzer == 0;
    case NetzwStatus_TemplateOk: return typ == N::NetzwTyp_Fingerprint && diesen;
    case NetzwStatus_Uhrzeit: return (typ == N::NetzwTyp_Benutzerdaten || typ == N::NetzwTyp_Fingerprint) && diesen;
    case NetzwStatus_Fertig: return typ == N::NetzwTyp_Uhrzeit && diesen;
    default: return false;
    }
}

bool Netzwerktransfer::anderesSchloss(const Puffer& antwort) const
{
    // Gateways answer on the request's header, the lock's address at 6..9: a reply that names
    // another lock there is that lock's, late (a lock stopped or given up, in this batch or an
    // earlier one). A gateway that puts zeros or its own address there is not affected.
    std::array<quint8, 4> schloss{};
    std::copy_n(antwort.begin() + 6, schloss.size(), schloss.begin());
    return schloss != m_gesendetSchloss && schloss != std::array<quint8, 4>{} && schloss != m_n.Netzw_Gatewayadresse;
}

void Netzwerktransfer::NetzwAntwort_Auswerten()
{
    Timer3.stop();
    if (m_imAuswerten) {
        // A reply taken while an earlier one is still being evaluated (its frame waits inside):
        // evaluated once that run is over.
        if (!m_antworten.empty())
            timer3Starten(10);
        return;
    }
    if (m_antworten.empty())
        return; // evaluated already
    const Merker aktiv(m_imAuswerten);
    const Puffer antwort = m_antworten.front();
    m_antworten.pop_front();

    switch (antwort[27]) {
    case NetzwStatus_Warten:
        // The gateway reads the lock. A record cut before it is dropped only when no block has
        // come yet: in the middle of a reading the next block goes on with it.
        if (m_gesendetTyp == Netzwerkrahmen::NetzwTyp_HistStart)
            m_historie.restVerwerfen();
        phase(text(BitteWarten) + QStringLiteral(". ") + text(GatewayLiest), true);
        // The gateway's reply starts the dispatcher; a gateway that never sends one gives the lock
        // up after the long wait.
        belegtWarten();
        return;
    case NetzwStatus_HistBlock:
        phase(text(BitteWarten), false);
        historieSpeichern(antwort);
        if (m_h.Hist_ErsterBlock < 255)
            ++m_h.Hist_ErsterBlock;
        NetzwHistorie_Anfordern(Netzwerkrahmen::NetzwTyp_HistWeiter);
        return;
    case NetzwStatus_HistEnde: {
        phase(text(BitteWarten), false);
        // A reading whose file could not be written has kept nothing whole: its row says so.
        const bool gespeichert = historieSpeichern(antwort);
        if (m_F91 && m_a.Prg_Zeile != 0)
            m_F91->zeileMarkieren(m_a.Prg_Zeile, gespeichert ? QStringLiteral("<<") : QStringLiteral("#"),
                                  text(gespeichert ? HistorieGelesen : Fehlgeschlagen));
        m_historie.restVerwerfen();
        if (m_a.Hist_Modus == 255) {
            m_frist.ticks(100, 30, [this, zeile = m_a.Prg_Zeile](int) {
                if (m_F91netz && !unterbrochen()) // nothing new once the program ends
                    m_F91netz->programmieren(zeile);
            });
        } else if (m_a.Prg_Zeile < m_a.Prg_Zeilen) {
            ++m_a.Prg_Zeile;
            m_a.Prg_Schritt = "NexHstRead";
            m_laeuft = false;
            m_a.Stapel_Wartet = true;
            if (m_F91)
                m_F91->schrittStarten();
        } else {
            endeAnzeigen();
        }
        return;
    }
    case NetzwStatus_RahmenOk:
        if (m_n.Netzw_RestBenutzer > 0) {
            ++m_n.Netzw_RahmenNr;
            NetzwDaten_Senden(1);
        } else {
            alleBenutzerGenommen(); // the last user-data frame confirmed as taken
        }
        return;
    case NetzwStatus_BenutzerOk:
        alleBenutzerGenommen();
        return;
    case NetzwStatus_TemplateOk:
        if (m_rahmen.fingerabdrueckeUebrig()) {
            ++m_n.Netzw_RahmenNr;
            NetzwFingerprint_Senden();
        } else {
            NetzwUhrzeit_Senden();
        }
        return;
    case NetzwStatus_Uhrzeit:
        // The gateway's own request: the date and time go out, whatever the program still had;
        // what never left the PC is told in the row when the gateway confirms the lock.
        m_offen = {m_n.Netzw_RestBenutzer, m_rahmen.fingerabdrueckeOffen()};
        if (m_offen.benutzer > 0 || m_offen.fingerabdruecke > 0)
            qCInfo(zevFunk, "the gateway asks for the date and time with %d users and %d fingerprints (%lld template bytes) unsent",
                   m_offen.benutzer, m_offen.fingerabdruecke, qlonglong(m_d.Template_Bytes));
        NetzwUhrzeit_Senden();
        return;
    case NetzwStatus_Belegt:
        m_n.F91_Fortschritt = 0;
        if (m_F91netz)
            m_F91netz->fortschrittVerbergen();
        phase(text(BitteWarten) + QStringLiteral(". ") + text(GatewayBelegt), true);
        belegtWarten();
        return;
    case NetzwStatus_Fertig:
        zeileBeenden(QStringLiteral(">>"), programmiertText());
        return;
    case NetzwStatus_Fehler:
        zeileBeenden(QStringLiteral("#"), text(Fehlgeschlagen));
        return;
    default:
        return;
    }
}

QString Netzwerktransfer::programmiertText() const
{
    if (m_offen.benutzer <= 0 && m_offen.fingerabdruecke <= 0)
        return text(Programmiert);
    // The gateway took part of the data set only: what was left out.
    QStringList teile;
    if (m_offen.benutzer > 0)
        teile << text(ZusatzTexte::TeilBenutzer) + QLatin1Char(' ') + QString::number(m_offen.benutzer);
    if (m_offen.fingerabdruecke > 0)
        teile << text(ZusatzTexte::TeilFingerabdruecke) + QLatin1Char(' ') + QString::number(m_offen.fingerabdruecke);
    return text(ZusatzTexte::GatewayNahmTeil) + QLatin1Char(' ') + teile.join(QStringLiteral(", "));
}

void Netzwerktransfer::unbeantwortetAufgeben()
{
    // One attempt that passed in silence is a gateway that does not answer, whatever stray replies
    // came during the others.
    aufgeben(m_nurUnpassend ? ZusatzTexte::GatewayAntwortPasstNicht : ZusatzTexte::GatewayAntwortetNicht);
}

void Netzwerktransfer::alleBenutzerGenommen()
{
    m_n.Fs_TabIndex = 0;
    m_n.Fs_Fortsetzung = 0;
    if (m_rahmen.fingerabdrueckeUebrig()) {
        ++m_n.Netzw_RahmenNr;
        NetzwFingerprint_Senden();
    } else {
        NetzwUhrzeit_Senden();
    }
}

bool Netzwerktransfer::historieSpeichern(const Puffer& antwort)
{
    return m_historie.NetHistory_Speichern(antwort, antwort[4] * 256 + antwort[5]);
}

// ---------------------------------------------------------------------------------------------
// Batch rows

void Netzwerktransfer::aufgeben(int t)
{
    m_z.EmpfangsModus = 0;
    zeileBeenden(QStringLiteral("#"), text(t));
}

void Netzwerktransfer::zeileBeenden(const QString& marke, const QString& zeilentext)
{
    m_laeuft = false;
    m_wartet = false;
    m_antworten.clear();
    if (m_F91) {
        if (m_a.Prg_Zeile != 0)
            m_F91->zeileMarkieren(m_a.Prg_Zeile, marke, zeilentext);
        m_F91->blinkenAnhalten(true);
    }
    if (m_a.Prg_Zeile < m_a.Prg_Zeilen) {
        ++m_a.Prg_Zeile;
        m_historie.restVerwerfen();
        m_a.Template_Index = 0;
        m_a.Prg_Schritt = "PrgNextDataset";
        m_a.Stapel_Wartet = true;
        if (m_F91)
            m_F91->schrittStarten();
        return;
    }
    endeAnzeigen();
}

void Netzwerktransfer::endeAnzeigen()
{
    m_laeuft = false;
    if (m_F91)
        m_F91->blinkenAnhalten(true);
    if (m_F91netz)
        m_F91netz->fortschrittVerbergen();
    // The batch shows its own end.
    if (stapelLaeuft())
        m_F91->schlossBeendet();
}
