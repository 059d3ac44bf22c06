#include "users/Ausweisantworten.h"

#include "link/frames/Funkauftrag.h"
#include "users/Ausweisanfrage.h"
#include "link/frames/Funklog.h"
#include "users/Benutzerbearbeitung.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzersuche.h"
#include "users/Benutzerzustand.h"
#include "users/Fingerabdruck.h"
#include "users/Schluesselanlernen.h"
#include "users/Schluesseltexte.h"

Ausweisantworten::Ausweisantworten(Benutzerzustand& zustand, Ausweisanfrage& anfrage, Funkauftrag& auftrag,
                                   Schluesselanlernen& schluessel, Fingerabdruck& finger, Benutzersuche& suche)
    : m_z(zustand), m_anfrage(anfrage), m_a(auftrag), m_schluessel(schluessel), m_finger(finger), m_suche(suche)
{
}

void Ausweisantworten::Stationsantwort(const Puffer& rx)
{
    using Anfrage = Benutzerzustand::Anfrage;
    // An answer too short for what its reader takes is no answer: nothing is stored from it, and
    // its request stays open.
    const auto kurz = [&rx](int letzte) { return !Antwort_Reicht_Bis(rx, letzte); };
    // Whether the open request is the one this answer belongs to.
    const auto offen = [this, &rx](Anfrage anfrage) {
        if (m_z.Offene_Anfrage == anfrage)
            return true;
        qCInfo(zevFunk, "station answer %d (LEN %d) not taken: no request waits for it", int(rx[2]), int(rx[1]));
        return false;
    };
    // The row of the user the open request is for, found before an answer ends it: where that
    // user stands now (the window stays usable while the station works, so a sort or a deletion
    // may have moved the users), never another user's row.
    const GridModel* raster = m_schluessel.raster();
    const int zeile = raster ? Benutzerbearbeitung::zeileVon(*raster, m_anfrage.zeile(), m_anfrage.name()) : 0;
    switch (rx[2]) {
    case 129:
        if (!offen(Anfrage::EKey) || kurz(33))
            return;
        m_anfrage.beantwortet(true);
        if (m_a.EKey_Modus == 0) {
            m_schluessel.EKey_Uebernehmen(rx, zeile);
        } else if (m_a.EKey_Modus == 1 || m_a.EKey_Modus == 2) {
            m_z.Text6 = Schluesseltexte::ekeyGespeichert(Schluesseltexte::ekeyId(rx));
            if (m_a.EKey_Modus == 1)
                m_suche.F16_EkeySuchen(Benutzerspalten::Schluessel, m_z.Text6);
            else
                m_suche.F16_Suchen(Benutzerspalten::Schluessel, m_z.Text6);
        }
        return;
    case 161:
        if (!offen(Anfrage::Finger) || kurz(13))
            return;
        m_anfrage.beantwortet(rx[13] == 10); // enrolled: what comes after belongs to no request
        m_finger.Anlernstatus(rx, zeile);
        return;
    case 162:
        if (!offen(Anfrage::Finger) || kurz(4))
            return;
        m_anfrage.beantwortet(false);
        m_finger.Kartendaten(rx);
        return;
    case 163:
        if (!offen(Anfrage::Transponder) || kurz(29))
            return;
        m_anfrage.beantwortet(true);
        if (m_z.Transponder_Modus == Benutzerzustand::TransponderSuchen)
            m_schluessel.Transponder_Uebernehmen(rx);
        else
            m_schluessel.Transponder2_Uebernehmen(rx, zeile);
        return;
    case 105:
        // The station could not read the radio key: the request is over (the status report
        // tells the operator).
        if (offen(Anfrage::EKey))
            m_anfrage.beantwortet(true);
        return;
    case 111:
        if (rx[3] == 220 && m_fensterZeigen)
            m_fensterZeigen();
        return;
    default: return;
    }
}
