/*
 * Builds and wires the user administration. The constructor creates the request, teach-in,
 * fingerprint, search and answer parts in the order they depend on each other, and hands them
 * callbacks back into this object. The user window F5 exists only from oeffnen() until its
 * geschlossen signal; each time it is created or released, rasterSetzen() gives its grid, or
 * nullptr, to the teach-in, fingerprint and search parts. F16 and F51 are created on first use and
 * then only hidden and shown again. F16's fertig and F51's geschlossen both end in
 * fensterZeigen(), which enables and raises F5 while it exists.
 */
#include "users/Benutzerverwaltung.h"

#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "users/Anfragezeile.h"
#include "users/Ausweisanfrage.h"
#include "users/Ausweisantworten.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzersuche.h"
#include "users/Benutzerzustand.h"
#include "users/F16.h"
#include "users/F5.h"
#include "users/F51.h"
#include "users/Fingerabdruck.h"
#include "users/Schluesselanlernen.h"
#include "users/Schlosslistendatei.h"

#include <QLabel>
#include <QLineEdit>

// The members are built in their declaration order in the header. m_schluessel takes *m_anfrage,
// m_suche takes *m_schluessel, and m_antworten takes all of them, so moving a member up in the
// header would hand out references to objects not yet built.
Benutzerverwaltung::Benutzerverwaltung(Kontext& k, Benutzerzustand& zustand, Zeitgruppen& gruppen, Funkauftrag& auftrag,
                                       Stationszustand& stationen, Rahmenzustand& rahmen, SerialLink& port,
                                       Steuerbefehle& steuer, QObject* parent)
    : QObject(parent), m_k(k), m_z(zustand), m_gruppen(gruppen),
      m_schlossliste(std::make_unique<Schlosslistendatei>(k.paths)), m_schlossnamen(m_schlossliste.get()),
      m_anfrage(std::make_unique<Ausweisanfrage>(k, zustand)),
      m_schluessel(std::make_unique<Schluesselanlernen>(k, zustand, *m_anfrage, auftrag, stationen, rahmen, port, steuer)),
      m_finger(std::make_unique<Fingerabdruck>(k, zustand, stationen)),
      m_suche(std::make_unique<Benutzersuche>(k, *m_schluessel)),
      m_antworten(std::make_unique<Ausweisantworten>(zustand, *m_anfrage, auftrag, *m_schluessel, *m_finger, *m_suche))
{
    // The request's end value reaches anfrageBeendet as an int and is cast back there.
    connect(m_anfrage.get(), &Ausweisanfrage::beendet, this,
            [this](Ausweisanfrage::Ende ende) { anfrageBeendet(int(ende)); });
    m_schluessel->setFensterZeigen([this] { fensterZeigen(); });
    m_antworten->setFensterZeigen([this] { fensterZeigen(); });
    // The search's refresh callback does nothing while F5 is closed. Otherwise it gives back the
    // key colours and the pointer cross through Ansicht_Auffrischen, then shows the window.
    m_suche->setFenster({[this](int zeile, int spalte) { nachSuche(zeile, spalte); },
                         [this] {
                             if (!m_f5)
                                 return;
                             m_f5->Ansicht_Auffrischen();
                             fensterZeigen();
                         }});
}

// Defaulted here, where the forward-declared part classes are complete, so the unique_ptr members
// can delete them.
Benutzerverwaltung::~Benutzerverwaltung() = default;

void Benutzerverwaltung::setSchlossnamen(const Schlossnamen* quelle)
{
    // A nullptr source falls back to the lock list file owned here.
    m_schlossnamen = quelle ? quelle : m_schlossliste.get();
}

Stationsantworten& Benutzerverwaltung::antworten()
{
    return *m_antworten;
}

bool Benutzerverwaltung::oeffnen()
{
    if (m_f5) {
        // Open already (the main window stays usable behind it): brought to the front as it
        // stands, its unsaved edits kept.
        fensterZeigen();
        return true;
    }
    {
        // F5 gets the current lock-name source at creation; a later setSchlossnamen only reaches
        // the next window created.
        m_f5 = std::make_unique<F5>(m_k, m_z, m_gruppen, *m_schlossnamen, *m_schluessel, *m_finger);
        connect(m_f5.get(), &F5::geschlossen, this, &Benutzerverwaltung::geschlossen);
        connect(m_f5.get(), &F5::suchenOeffnen, this, &Benutzerverwaltung::suchenOeffnen);
        connect(m_f5.get(), &F5::fingerAnlernen, this, &Benutzerverwaltung::fingerAnlernen);
        // The request line is not stored: F5 is its Qt parent and deletes it, and beschriften()
        // finds it again through findChild.
        new Anfragezeile(m_k, *m_anfrage, m_f5.get(), m_f5->findChild<QLabel*>(QStringLiteral("Label1")));
        rasterSetzen();
    }
    // The users are loaded only when the window is created; the early return above skips this, so
    // open edits survive.
    m_f5->F5_FormLaden();
    m_f5->show();
    m_f5->raise();
    m_f5->activateWindow();
    return true;
}

void Benutzerverwaltung::rasterSetzen()
{
    // nullptr while no user window exists.
    GridModel* raster = m_f5 ? &m_f5->raster() : nullptr;
    m_schluessel->setRaster(raster);
    m_finger->setRaster(raster);
    m_suche->setRaster(raster);
}

void Benutzerverwaltung::beschriften()
{
    if (!m_f5)
        return;
    m_f5->Beschriften();
    if (auto* zeile = m_f5->findChild<Anfragezeile*>())
        zeile->beschriften();
}

// The signal comes from inside F5::zurueck, so the window is released from the unique_ptr and
// deleted once control returns to the event loop, not during its own call. rasterSetzen() then
// sees m_f5 empty and takes the grid from the three parts.
void Benutzerverwaltung::geschlossen()
{
    // Answers that still come go nowhere: no request waits for them, no row to write into.
    m_f5.release()->deleteLater();
    rasterSetzen();
    m_anfrage->abbrechen();
    // Both answer rows are cleared, so late teach-in or fingerprint answers find no row to write
    // into.
    m_z.BenutzerZeile[0] = Benutzerzustand::KeineZeile;
    m_z.BenutzerZeile[1] = Benutzerzustand::KeineZeile;
    if (m_f16)
        m_f16->hide();
    emit zurueck();
}

void Benutzerverwaltung::suchenOeffnen()
{
    // Created once; the option chosen last stays chosen, while the text is cleared on every
    // opening.
    if (!m_f16) {
        m_f16 = std::make_unique<F16>(m_k, *m_suche);
        connect(m_f16.get(), &F16::fertig, this, &Benutzerverwaltung::fensterZeigen);
    }
    m_f16->Text1()->clear();
    m_f16->F16_Formload();
    m_f16->show();
    m_f16->raise();
    m_f16->activateWindow();
}

void Benutzerverwaltung::fingerAnlernen()
{
    // Nothing happens while F5 is closed or when the teach-in part's FS_anerlen() returns false.
    if (!m_f5 || !m_schluessel->FS_anerlen())
        return;
    // F5 stays disabled while F51 is up, and F51's geschlossen enables it again through
    // fensterZeigen().
    m_f5->setEnabled(false);
    if (!m_f51) {
        m_f51 = std::make_unique<F51>(m_k);
        // The fingerprint part gets its display once, when F51 is first created.
        m_finger->setAnzeige(m_f51.get());
        connect(m_f51.get(), &F51::geschlossen, this, &Benutzerverwaltung::fensterZeigen);
        connect(m_f51.get(), &F51::abgebrochen, m_anfrage.get(), &Ausweisanfrage::abbrechen);
    }
    m_f51->F51_FormSetup();
    m_f51->setEnabled(true);
    m_f51->show();
    m_f51->raise();
}

void Benutzerverwaltung::fensterZeigen()
{
    if (!m_f5)
        return;
    m_f5->setEnabled(true);
    m_f5->show();
    m_f5->raise();
    m_f5->activateWindow();
}

void Benutzerverwaltung::anfrageBeendet(int ende)
{
    // An enrolment that ends otherwise than enrolled takes its window with it (an enrolled one
    // closes it itself, after showing the success).
    if (Ausweisanfrage::Ende(ende) != Ausweisanfrage::Ende::Beantwortet && m_f51 && m_f51->isVisible())
        m_f51->schliessen();
}

// The grid is put back at its first user row and first scrollable column. showCell then targets a
// row some way from the hit, so that the rows below a hit come into view with it. Examples: a hit
// in row 25 shows row 36, row 95 shows row 96, and row 10 shows row 9. That row is shown only if
// it is a user row, and the current cell is always the hit itself.
void Benutzerverwaltung::nachSuche(int zeile, int spalte)
{
    if (!m_f5)
        return;
    using namespace Benutzerspalten;
    fensterZeigen();
    GridView& grid = m_f5->grid();
    GridModel& m = grid.gridModel();
    grid.setFocus();
    grid.setTopRow(ErsteZeile);
    grid.setLeftCol(m.fixedCols());
    // The rows below a hit come into view with it.
    const int sicht = zeile >= 20 && zeile <= 89 ? zeile + 11 : (zeile >= 90 ? zeile + 1 : zeile - 1);
    if (istBenutzerzeile(sicht))
        grid.showCell(sicht, spalte);
    m.setCurrent(zeile, spalte);
}
