#include "link/transfer/Einheitenprogrammierung.h"

#include "common/AE_Einstellung.h"
#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/RecordFile.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/frames/BlockCipher.h"
#include "link/frames/Funkauftrag.h"
#include "link/adapter/MainTimers.h"
#include "link/frames/Rahmensender.h"
#include "link/frames/Steuerbefehle.h"
#include "link/transfer/TemplateSendung.h"
#include "link/views/TransferFensterView.h"
#include "link/transfer/Transferende.h"
#include "link/transfer/Transferkontext.h"

namespace {

constexpr int Fehlgeschlagen = 66;
constexpr int Einheiten = 5;
constexpr quint8 Adressjob = 1;
constexpr quint8 Programmjob = 2;

// A fresh job key: 16 bytes from the system's random source, none of them 0 (each of 1..255
// equally likely).
bool jobschluessel(BlockCipher::Key& key)
{
    if (!Zufallsschluessel(key))
        return false;
    for (quint8& b : key) {
        while (b == 0) {
            BlockCipher::Key nachschub{};
            if (!Zufallsschluessel(nachschub))
                return false;
            for (quint8 n : nachschub) {
                if (n != 0) {
                    b = n;
                    break;
                }
            }
        }
    }
    return true;
}

std::optional<quint8> hexByte(const QByteArray& feld)
{
    const QByteArray t = Field::trimField(feld).trimmed();
    if (t.isEmpty() || t.size() > 2)
        return std::nullopt;
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return quint8(v);
}

} // namespace

Einheitenprogrammierung::Einheitenprogrammierung(Transferkontext& t, Transferende& ende, Rahmensender& sender,
                                                 TemplateSendung& sendung, BlockCipher& cipher, QObject* parent)
    : QObject(parent), m_t(t), m_ende(ende), m_sender(sender), m_s(sendung), m_templates(t, sender, sendung, cipher)
{
    connect(&t.timers.Timer9, &QTimer::timeout, this, &Einheitenprogrammierung::Timer9_Timer);
    connect(&t.timers.Timer11, &QTimer::timeout, this, &Einheitenprogrammierung::Timer11_Timer);
}

std::optional<std::array<quint8, 4>> Einheitenprogrammierung::Einheit_Adresse(const AE_Einstellung& ae, int nr)
{
    if (nr < 0 || nr >= Einheiten)
        return std::nullopt;
    static constexpr AE_Einstellung::Feld teile[] = {AE_Einstellung::SN1, AE_Einstellung::SN2, AE_Einstellung::SN3,
                                                     AE_Einstellung::SN4};
    std::array<quint8, 4> adresse{};
    for (size_t i = 0; i < adresse.size(); ++i) {
        const auto b = hexByte(ae.einheitWert(nr, teile[i]));
        if (!b)
            return std::nullopt;
        adresse[i] = *b;
    }
    return adresse;
}

bool Einheitenprogrammierung::zielSetzen(quint8 nr)
{
    if (nr >= Einheiten)
        return true; // no unit of the door: the target stays
    const auto adresse = Einheit_Adresse(m_t.d.AE_Daten, nr);
    if (!adresse)
        return false;
    m_t.z.Zieladresse = *adresse;
    return true;
}

Rahmenergebnis Einheitenprogrammierung::senden(quint8 len, quint8 befehl)
{
    m_sender.Frame_Kopf_Setzen(len, befehl);
    return m_sender.Frame_Senden() ? Rahmenergebnis::Gesendet : Rahmenergebnis::PortFehlt;
}

// ---------------------------------------------------------------------------------------------
// The frames

Rahmenergebnis Einheitenprogrammierung::Einheit_Anmelden(quint8 nr)
{
    if (!zielSetzen(nr))
        return Rahmenergebnis::AdresseUngueltig;
    m_t.a.AufrufFenster = "UNIT";
    m_sender.Frame_Leeren(18);
    auto& tx = m_t.z.TxBuf;
    std::copy(m_t.d.AdmCode_Bytes.begin(), m_t.d.AdmCode_Bytes.end(), tx.begin() + 14);
    tx[17] = 0xEE;
    tx[18] = m_t.a.Sende_Kanal;
    return senden(18, 4);
}

Rahmenergebnis Einheitenprogrammierung::schlossadresse(quint8 befehl)
{
    const auto& adresse = m_t.a.Schlossadresse_Kopie;
    m_sender.Frame_Leeren(17);
    std::copy(adresse.begin(), adresse.end(), m_t.z.TxBuf.begin() + 14);
    return senden(17, befehl);
}

Rahmenergebnis Einheitenprogrammierung::Frame_Schlossadresse_Senden()
{
    return schlossadresse(61);
}

Rahmenergebnis Einheitenprogrammierung::Frame_Schluesseltausch_Starten()
{
    return schlossadresse(73);
}

Rahmenergebnis Einheitenprogrammierung::Frame_Sitzungsschluessel_Senden()
{
    BlockCipher::Key schluessel{};
    if (!jobschluessel(schluessel))
        return Rahmenergebnis::KryptoFehlt;
    m_s.Jobschluessel = schluessel;
    m_sender.Frame_Leeren(29);
    std::copy(schluessel.begin(), schluessel.end(), m_t.z.TxBuf.begin() + 14);
    schluessel.fill(0);
    return senden(29, 72);
}

Rahmenergebnis Einheitenprogrammierung::Frame_Schluessel_Bestaetigen()
{
    m_sender.Frame_Leeren(20);
    auto& tx = m_t.z.TxBuf;
    std::copy(m_t.d.AdmCode_Bytes.begin(), m_t.d.AdmCode_Bytes.end(), tx.begin() + 14);
    tx[17] = 0xEE;
    tx[18] = 0xEE;
    tx[19] = 0xAA;
    tx[20] = 0x55;
    return senden(20, 254);
}

Rahmenergebnis Einheitenprogrammierung::Template_Weiter(const Puffer& antwort)
{
    return antwort[2] == 74 ? m_templates.Antwort_74(antwort) : m_templates.Beginnen();
}

// ---------------------------------------------------------------------------------------------
// The program job and its channel search

Rahmenergebnis Einheitenprogrammierung::kanalwechsel(quint8 kanal, quint8 parameter)
{
    // The station talks to the unit on `kanal`; one tick later the unit is told the system channel.
    Funkauftrag& a = m_t.a;
    const int system = m_t.k.einstellungen.funkkanalZahl();
    if (system < 1 || system > 12)
        return Rahmenergebnis::KanalUngueltig;
    a.Sende_Kanal = kanal;
    const Rahmenergebnis r = m_t.steuer.Frame_Kanal_Waehlen2(parameter);
    if (r != Rahmenergebnis::Gesendet)
        return r;
    Wait::ticks(100, 11);
    return m_t.steuer.Frame_Kanalwechsel_Senden();
}

Rahmenergebnis Einheitenprogrammierung::Einheit_Programmieren(quint8 nr)
{
    Funkauftrag& a = m_t.a;
    const int system = m_t.k.einstellungen.funkkanalZahl();
    if (system < 1 || system > 12)
        return Rahmenergebnis::KanalUngueltig;
    if (!zielSetzen(nr))
        return Rahmenergebnis::AdresseUngueltig;
    m_t.z.Adressmodus = 1;
    a.Einheiten_Modus = 0xFA;
    // The unit is looked for on the lock's recorded channel when that differs from the standard
    // channel, else on the system channel. A recorded channel outside 1..12 is not sent: the
    // search over the channels finds the unit then.
    const auto& info = a.Kanal_Info;
    int kanal = (info[2] == 1 || info[0] != info[1]) ? info[0] : system;
    if (kanal < 1 || kanal > 12)
        kanal = system;
    a.Einheit_Prog_Kennung = 56;
    return kanalwechsel(quint8(kanal), 1);
}

Rahmenergebnis Einheitenprogrammierung::Kanalschleife_Schritt(quint8 kanal)
{
    const Rahmenergebnis r = kanalwechsel(kanal, 0);
    m_t.a.Sende_Kanal = quint8(m_t.k.einstellungen.funkkanalZahl());
    return r;
}

void Einheitenprogrammierung::Timer11_Timer()
{
    Funkauftrag& a = m_t.a;
    const Meldungsweiche::Aufschub aufschub(m_t.k.funkMeldungen); // told once the frame is out
    m_t.timers.Timer11.stop();
    if (a.Einheiten_Modus != 0xFA || a.Einheit_Prog_Kennung != 56)
        return; // the unit's job has ended meanwhile
    const quint8 kanal = a.Einheit_Kanal_Zaehler++;
    m_ende.gesendet(Kanalschleife_Schritt(kanal));
}

// ---------------------------------------------------------------------------------------------
// The unit step

void Einheitenprogrammierung::Timer9_Timer()
{
    Funkauftrag& a = m_t.a;
    const Meldungsweiche::Aufschub aufschub(m_t.k.funkMeldungen); // told once the frame is out
    auto& folge = a.Einheiten_Folge;
    TransferFensterView* f9 = m_t.F9;
    m_t.timers.Timer9.stop();

    if (f9 && folge.Haken < Einheiten)
        f9->haken(folge.Haken + 1);
    // The job of the unit before is over.
    a.Einheiten_Modus = 0;
    a.Einheit_Prog_Kennung = 0;
    a.AufrufFenster.clear();
    m_t.z.Adressmodus = 0;
    m_templates.Schluessel_Loeschen();

    // The lowest unit with a job; an entry that names no job is dropped.
    int nr = 0;
    while (nr < Einheiten && folge.Modus[size_t(nr)] != Adressjob && folge.Modus[size_t(nr)] != Programmjob)
        folge.Modus[size_t(nr++)] = 0;
    if (nr == Einheiten) {
        tuerBeenden();
        return;
    }
    const quint8 job = folge.Modus[size_t(nr)];
    folge.Nr = quint8(nr);
    folge.Modus[size_t(nr)] = 0;
    folge.Versuche = 0;
    if (f9)
        f9->zeigerAuf(nr + 1);

    if (!Einheit_Adresse(m_t.d.AE_Daten, nr)) {
        // The unit cannot be addressed: the door is given up rather than a frame sent elsewhere.
        m_t.k.funkMeldungen.warning(Titel::Programm, m_t.k.text(ZusatzTexte::EinheitAdresseUngueltig) +
                                                   QStringLiteral(" ") + QString::number(nr + 1));
        const bool naechsteZeile = m_ende.zeilenUebrig();
        if (naechsteZeile && f9)
            f9->haekchenLoeschen();
        m_ende.Abbrechen(Fehlgeschlagen);
        if (f9 && !naechsteZeile)
            f9->zeigen();
        return;
    }
    if (job == Adressjob) {
        m_ende.gesendet(Einheit_Anmelden(folge.Nr));
    } else {
        a.Einheit_Kanal_Zaehler = 1;
        if (folge.Rest > 0)
            --folge.Rest;
        m_ende.gesendet(Einheit_Programmieren(folge.Nr));
    }
    if (f9)
        f9->zeigen();
}

void Einheitenprogrammierung::tuerBeenden()
{
    // No unit left: the door is done. In a batch with rows left the next row 3 s later; else the
    // finished display (the last batch row marked done as well).
    TransferFensterView* f9 = m_t.F9;
    if (m_ende.zeilenUebrig()) {
        m_ende.Naechste_Zeile(false);
        return;
    }
    if (f9) {
        f9->haken(0);
        f9->zeigerAuf(5);
    }
    m_ende.Zeile_Markieren();
    m_ende.Fertig_Anzeigen();
    if (f9)
        f9->zeigen();
}
