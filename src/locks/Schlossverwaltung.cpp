/*
 * Owns the lock table F12, the attached-unit window F20 and the unit selection F19, each made on
 * demand and handed to deleteLater when it signals its end. F20 opens only over an open F12, and
 * F19 sends its choice to F12 or F20. Every F19 result ends in auswahlBeendet, which disposes of
 * F19 and gives back the window that opened it.
 */
#include "locks/Schlossverwaltung.h"

#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "link/frames/Funkauftrag.h"
#include "locks/AE_Datei.h"
#include "locks/F12.h"
#include "locks/F19.h"
#include "locks/F20.h"
#include "locks/Schlosszustand.h"

namespace {

// Destroyed once the handler that ended it has returned.
template <typename Fenster>
void entsorgen(std::unique_ptr<Fenster>& f)
{
    // release() nulls the pointer at once, so later checks see the window gone. The object itself
    // lives on until the handler of its own signal has returned.
    if (f)
        f.release()->deleteLater();
}

} // namespace

Schlossverwaltung::Schlossverwaltung(const Schlossumgebung& umgebung, QObject* parent)
    : QObject(parent), m_umgebung(umgebung)
{
    // This is set on the member copy of the environment, the copy the windows are built with.
    m_umgebung.F20_Laden = [this] { f20Oeffnen(); };
}

Schlossverwaltung::~Schlossverwaltung() = default;

bool Schlossverwaltung::oeffnen()
{
    // A call while the window is open only brings it to the front. A new F12 and its loading come
    // only after the window was closed.
    if (!m_f12) {
        m_f12 = std::make_unique<F12>(m_umgebung);
        m_f12->F12_FormLaden();
        connect(m_f12.get(), &F12::geschlossen, this, [this] {
            entsorgen(m_f12);
            emit zurueck();
        });
    }
    m_f12->show();
    m_f12->raise();
    m_f12->activateWindow();
    return true;
}

void Schlossverwaltung::beschriften()
{
    if (m_f12)
        m_f12->Sprache_Beschriften();
}

// --- attached units ---

void Schlossverwaltung::einheitUmgezogen(const std::array<uint8_t, 4>& adresse, int kanal)
{
    Kontext& k = m_umgebung.k;
    QString fehler;
    // F20 is told of the move even when the record write failed, with gespeichert false.
    const bool gespeichert = AE_Datei::Einheit_Kanal_Setzen(k.paths, adresse, kanal, &fehler);
    if (!gespeichert)
        Speicherfehler_Melden(k, AE_Datei::pfad(k.paths), fehler);
    if (m_f20)
        m_f20->einheitUmgezogen(adresse, kanal, gespeichert);
}

void Schlossverwaltung::f20Oeffnen()
{
    // F20 never opens twice and never without an open lock table.
    if (!m_f12 || m_f20)
        return;
    m_f20 = std::make_unique<F20>(m_umgebung);
    connect(m_f20.get(), &F20::gespeichert, this, [this](const QByteArray& art) {
        // SNA_Zeile is read when the signal comes, not when F20 opened.
        if (m_f12)
            m_f12->einheitartSetzen(m_umgebung.zustand.SNA_Zeile, art);
    });
    connect(m_f20.get(), &F20::geschlossen, this, &Schlossverwaltung::f20Geschlossen);
    m_f20->setEnabled(true);
    m_f20->show();
    m_f20->F20_FormLaden();
    m_f20->raise();
    m_f20->activateWindow();
}

void Schlossverwaltung::f20Geschlossen()
{
    entsorgen(m_f20);
    // Once F20 is gone, the lock table under it is given back.
    if (m_f12)
        m_f12->freigeben();
}

// --- the radio scans ---

void Schlossverwaltung::verbergen()
{
    if (!m_f12)
        return;
    // While a scan runs, the lock table is disabled as well as hidden.
    m_f12->setEnabled(false);
    m_f12->hide();
}

void Schlossverwaltung::ohneAuswahl()
{
    oeffnerZeigen();
}

void Schlossverwaltung::oeffnerZeigen()
{
    // F12 is shown too, since verbergen may have hidden it, and F20 goes on top of it, enabled
    // again.
    if (m_f20) {
        if (m_f12)
            m_f12->show();
        m_f20->setEnabled(true);
        m_f20->show();
        m_f20->raise();
        m_f20->activateWindow();
    } else if (m_f12) {
        m_f12->freigeben();
    }
}

void Schlossverwaltung::auswahlZeigen()
{
    if (!m_f12)
        return; // the lock table was left meanwhile: nobody takes a unit
    // A selection still open from an earlier scan is disposed of first.
    entsorgen(m_f19);
    // The scan was started by the attached-unit window when it says so and is still open.
    const bool fuerEinheiten = m_f20 && m_umgebung.auftrag.AufrufFenster.trimmed() == "F20";
    m_f19 = std::make_unique<F19>(m_umgebung, fuerEinheiten);
    connect(m_f19.get(), &F19::fuerSchloss, this, [this](int zeile, const QString& sn, const QByteArray& art, quint32 wert) {
        if (m_f12)
            m_f12->einheitUebernehmen(zeile, sn, art, wert);
        auswahlBeendet();
    });
    connect(m_f19.get(), &F19::fuerEinheit, this, [this](const QString& sn, quint32 wert, int kanal) {
        if (m_f20)
            m_f20->einheitGefunden(m_umgebung.zustand.AE_Zeile, sn, wert, kanal);
        auswahlBeendet();
    });
    connect(m_f19.get(), &F19::abgebrochen, this, &Schlossverwaltung::auswahlBeendet);
    // The window under it waits for the choice.
    m_f12->setEnabled(false);
    if (m_f20)
        m_f20->setEnabled(false);
    m_f19->F19_FormLaden();
    m_f19->show();
    m_f19->raise();
    m_f19->activateWindow();
}

void Schlossverwaltung::auswahlBeendet()
{
    entsorgen(m_f19);
    oeffnerZeigen();
}

void Schlossverwaltung::scanFortschritt(int wert)
{
    if (m_f20)
        m_f20->scanFortschritt(wert);
}

void Schlossverwaltung::scanFortschrittAus()
{
    if (m_f20)
        m_f20->scanFortschrittAus();
}
