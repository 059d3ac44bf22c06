#include "guest/Gastkarten.h"

#include "guest/F60.h"
#include "guest/Kartenschreiber.h"

Gastkarten::Gastkarten(Kontext& kontext, Kartenschreiber& schreiber, QObject* parent)
    : QObject(parent), m_k(kontext), m_schreiber(schreiber)
{
}

Gastkarten::~Gastkarten()
{
    m_schreiber.setAnsicht(nullptr);
}

bool Gastkarten::oeffnen()
{
    if (!m_f60) {
        m_f60 = std::make_unique<F60>(m_k, m_schreiber);
        m_f60->F60_FormLaden();
        m_schreiber.setAnsicht(m_f60.get());
        connect(m_f60.get(), &F60::geschlossen, this, [this] {
            // A card being written is given up; its answers no longer reach a window.
            m_schreiber.setAnsicht(nullptr);
            // Destroyed once its own handler has returned.
            m_f60.release()->deleteLater();
            emit zurueck();
        });
    }
    m_f60->show();
    m_f60->raise();
    m_f60->activateWindow();
    return true;
}
