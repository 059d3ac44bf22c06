/*
 * Keeps the guest timer window F42 only while it is open. oeffnen builds and loads one when none
 * exists, else brings the existing one to the front. Its closing drops it and emits zurueck, and
 * beschriften makes sure the offset file exists.
 */
#include "guest/Gasttimer.h"

#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "guest/F42.h"
#include "guest/Gastoffsetdatei.h"

Gasttimer::Gasttimer(Kontext& kontext, QObject* parent) : QObject(parent), m_k(kontext)
{
}

Gasttimer::~Gasttimer() = default;

bool Gasttimer::oeffnen()
{
    if (!m_f42) {
        m_f42 = std::make_unique<F42>(m_k);
        m_f42->F42_FormLaden();
        connect(m_f42.get(), &F42::geschlossen, this, [this] {
            // Destroyed once its own handler has returned.
            m_f42.release()->deleteLater();
            emit zurueck();
        });
    }
    m_f42->show();
    m_f42->raise();
    m_f42->activateWindow();
    return true;
}

void Gasttimer::beschriften()
{
    QString grund;
    if (!Gastoffsetdatei::anlegen(m_k.paths, &grund))
        Speicherfehler_Melden(m_k, Gastoffsetdatei::pfad(m_k.paths), grund);
}
