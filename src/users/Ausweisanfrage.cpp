/*
 * Keeps one credential request at a time, with its openness held only in the shared
 * Benutzerzustand::Offene_Anfrage. belegen takes the radio, ending any open request as replaced.
 * gesendet opens the request and starts the single-shot deadline. beantwortet, abbrechen,
 * Adapter_Verloren or the timeout end it through beenden. Each ending path checks offen() first,
 * so a second ending does nothing.
 */
#include "users/Ausweisanfrage.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/port/Funkbelegung.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerzustand.h"

namespace {

// Text numbers passed to Kontext::text for the two kinds whose texts beschreibung does not take
// from ZusatzTexte.
constexpr int EKeySynchronisieren = 143; // the key popup's item
constexpr int FingerAnlernen = 275;      // the finger popup's item

} // namespace

Ausweisanfrage::Ausweisanfrage(Kontext& k, Benutzerzustand& zustand, QObject* parent)
    : QObject(parent), m_k(k), m_z(zustand)
{
    m_frist.setSingleShot(true);
    connect(&m_frist, &QTimer::timeout, this, [this] {
        if (offen())
            beenden(Ende::Abgelaufen);
    });
}

bool Ausweisanfrage::offen() const
{
    return m_z.Offene_Anfrage != Benutzerzustand::Anfrage::Keine;
}

bool Ausweisanfrage::belegen()
{
    // Ending the old request first gives its hold on the radio back, so the belegen below can take
    // it again for the new request.
    if (offen())
        beenden(Ende::Ersetzt);
    if (m_belegung && !m_belegung->belegen(Funkbelegung::Auftrag::Ausweis)) {
        m_belegung->verweigern(m_k);
        return false;
    }
    return true;
}

void Ausweisanfrage::nichtGesendet()
{
    // After belegen no request is open, so the radio taken there is given back; while a request is
    // open the radio stays with it.
    if (!offen() && m_belegung)
        m_belegung->freigeben(Funkbelegung::Auftrag::Ausweis);
}

void Ausweisanfrage::gesendet(Art art, int zeile, const QString& name)
{
    using Anfrage = Benutzerzustand::Anfrage;
    m_art = art;
    // A row outside the user rows counts as none, and the name is kept only with a row; a search
    // passes 0 and keeps neither.
    m_zeile = Benutzerspalten::istBenutzerzeile(zeile) ? zeile : 0;
    m_name = m_zeile ? name : QString();
    switch (art) {
    case Art::EKeyAnlernen:
    case Art::EKeySynchronisieren:
    case Art::EKeySuchen: m_z.Offene_Anfrage = Anfrage::EKey; break;
    case Art::TransponderAnlernen:
    case Art::TransponderSuchen: m_z.Offene_Anfrage = Anfrage::Transponder; break;
    case Art::Finger: m_z.Offene_Anfrage = Anfrage::Finger; break;
    }
    m_frist.start(Wait::ms(AntwortWartezeitMs));
    emit geoeffnet();
}

void Ausweisanfrage::beantwortet(bool fertig)
{
    if (!offen())
        return;
    if (fertig)
        beenden(Ende::Beantwortet);
    else
        m_frist.start(Wait::ms(AntwortWartezeitMs)); // the station is at work: its time anew
}

void Ausweisanfrage::abbrechen()
{
    if (offen())
        beenden(Ende::Abgebrochen);
}

void Ausweisanfrage::Adapter_Verloren()
{
    if (offen())
        beenden(Ende::Getrennt);
}

void Ausweisanfrage::beenden(Ende ende)
{
    // Offene_Anfrage is cleared and the radio freed before beendet is emitted, so its slots
    // already see offen() false; the description is taken before that, so the warning names the
    // request that ended.
    m_frist.stop();
    const QString was = beschreibung();
    m_z.Offene_Anfrage = Benutzerzustand::Anfrage::Keine;
    if (m_belegung)
        m_belegung->freigeben(Funkbelegung::Auftrag::Ausweis);
    emit beendet(ende);
    if (ende == Ende::Abgelaufen || ende == Ende::Getrennt) {
        const int grund = ende == Ende::Abgelaufen ? ZusatzTexte::AnfrageOhneAntwort : ZusatzTexte::AnfrageAdapterGetrennt;
        m_k.dialogs.warning(Titel::Programm, was + QStringLiteral("\r\n") + m_k.text(grund));
    }
}

void Ausweisanfrage::benutzerFehlt()
{
    m_k.dialogs.warning(Titel::Programm, beschreibung() + QStringLiteral("\r\n") + m_k.text(ZusatzTexte::AnfrageBenutzerFehlt));
}

QString Ausweisanfrage::text() const
{
    return m_k.text(ZusatzTexte::AnfrageWartet) + QLatin1Char(' ') + beschreibung();
}

QString Ausweisanfrage::beschreibung() const
{
    int art = 0;
    switch (m_art) {
    case Art::EKeyAnlernen: art = ZusatzTexte::EKeyAnlernen; break;
    case Art::EKeySynchronisieren: art = EKeySynchronisieren; break;
    case Art::EKeySuchen: art = ZusatzTexte::EKeySuchen; break;
    case Art::TransponderAnlernen: art = ZusatzTexte::TransponderAnlernen; break;
    case Art::TransponderSuchen: art = ZusatzTexte::TransponderSuchen; break;
    case Art::Finger: art = FingerAnlernen; break;
    }
    QString t = m_k.text(art);
    if (m_zeile) {
        t += QStringLiteral(", ") + m_k.text(ZusatzTexte::AnfrageBenutzer) + QLatin1Char(' ') +
             QString::number(m_zeile - Benutzerspalten::ErsteZeile + 1);
        if (!m_name.trimmed().isEmpty())
            t += QLatin1Char(' ') + m_name.trimmed();
    }
    return t;
}
