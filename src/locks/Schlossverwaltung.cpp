#include "locks/Schlossverwaltung.h"

#include "locks/F12.h"

Schlossverwaltung::Schlossverwaltung(const Schlossumgebung& umgebung, QObject* parent)
    : QObject(parent), m_umgebung(umgebung)
{
}

Schlossverwaltung::~Schlossverwaltung() = default;

bool Schlossverwaltung::oeffnen()
{
    if (!m_f12) {
        m_f12 = std::make_unique<F12>(m_umgebung);
        m_f12->F12_FormLaden();
        connect(m_f12.get(), &F12::geschlossen, this, [this] {
            // Destroyed once its own handler has returned.
            m_f12.release()->deleteLater();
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
