/*
 * Keeps at most one window per Fenster value in m_fenster. The window is created and loaded on its
 * first oeffnen and dropped when it emits geschlossen. Opening it again while it is held only
 * shows and raises it. beschriften makes sure the holiday file exists and reports a failed write.
 */
#include "timeprog/Zeitprogramme.h"

#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "timeprog/Kalenderfenster.h"
#include "timeprog/Schaltuhrart.h"
#include "timeprog/Schaltuhrfenster.h"

Zeitprogramme::Zeitprogramme(Kontext& kontext, Zeitgruppen& gruppen, QObject* parent)
    : QObject(parent), m_k(kontext), m_gruppen(gruppen)
{
}

Zeitprogramme::~Zeitprogramme() = default;

bool Zeitprogramme::oeffnen(Fenster fenster)
{
    // A reference into the array, so assigning to f fills this window's slot.
    std::unique_ptr<Zeitprogrammfenster>& f = m_fenster[int(fenster)];
    if (!f) {
        switch (fenster) {
        case Fenster::F3:
        case Fenster::F10: {
            // F3 gets the single-holiday table, F10 the permanent one.
            auto k = std::make_unique<Kalenderfenster>(m_k, fenster == Fenster::F3 ? Kalendertabelle::Art::Einzel
                                                                                   : Kalendertabelle::Art::Perm);
            k->FormLaden();
            f = std::move(k);
            break;
        }
        case Fenster::F4:
        case Fenster::F41: {
            // F4 opens the person switch and F41 the lock switch; both share the same group
            // tables.
            auto s = std::make_unique<Schaltuhrfenster>(m_k, fenster == Fenster::F4 ? Schaltuhrart::Person : Schaltuhrart::Schloss,
                                                        m_gruppen);
            s->FormLaden();
            f = std::move(s);
            break;
        }
        }
        // Connected once, at creation. The captured enum value lets the handler clear the right
        // slot.
        connect(f.get(), &Zeitprogrammfenster::geschlossen, this, [this, fenster] {
            // Destroyed once its own handler has returned.
            m_fenster[int(fenster)].release()->deleteLater();
            emit zurueck();
        });
    }
    f->show();
    f->raise();
    f->activateWindow();
    // Every path shown returns true.
    return true;
}

void Zeitprogramme::beschriften()
{
    QString grund;
    // A write failure is only reported, with the holiday file's path and the reason; the caller is
    // not told.
    if (!Kalendertabelle::dateiAnlegen(m_k.paths, &grund))
        Speicherfehler_Melden(m_k, Kalendertabelle::pfad(m_k.paths), grund);
}

Zeitprogrammfenster* Zeitprogramme::offen(Fenster fenster) const
{
    return m_fenster[int(fenster)].get();
}
