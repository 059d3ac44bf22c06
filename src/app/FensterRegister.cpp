/*
 * Keeps the openers in a map by key, a second registration replacing the first. The captionings
 * sit in a vector in registration order, a replaced captioning keeping its place. Each
 * registration emits geaendert.
 */
#include "app/FensterRegister.h"

#include <QStringList>

#include <algorithm>

void FensterRegister::oeffnerAnmelden(const QString& schluessel, Oeffner oeffner)
{
    m_oeffner[schluessel] = std::move(oeffner);
    emit geaendert();
}

bool FensterRegister::hatOeffner(const QString& schluessel) const
{
    return m_oeffner.count(schluessel) != 0;
}

bool FensterRegister::oeffnen(const QString& schluessel) const
{
    const auto it = m_oeffner.find(schluessel);
    // An unknown key answers false without calling anything.
    return it != m_oeffner.end() && it->second();
}

void FensterRegister::beschriftungAnmelden(const QString& fenster, Beschriftung beschriftung)
{
    const auto it = std::find_if(m_beschriftungen.begin(), m_beschriftungen.end(),
                                 [&](const auto& e) { return e.first == fenster; });
    if (it != m_beschriftungen.end())
        it->second = std::move(beschriftung);
    else
        m_beschriftungen.emplace_back(fenster, std::move(beschriftung));
    emit geaendert();
}

void FensterRegister::fensterBeschriften() const
{
    // The order in which the language loader has always captioned the editor windows; creating
    // one of them may read (and for the guest timer write) its files.
    static const QStringList reihenfolge{QStringLiteral("F3"), QStringLiteral("F4"), QStringLiteral("F41"),
                                         QStringLiteral("F5"), QStringLiteral("F10"), QStringLiteral("F12"),
                                         QStringLiteral("F42")};
    // Names outside the list rank after all of it, and stable_sort keeps their registration order.
    // Example: F12, X, F3 registered run as F3 (0), F12 (5), X (7).
    auto rang = [](const QString& name) {
        const qsizetype i = reihenfolge.indexOf(name);
        return i < 0 ? reihenfolge.size() : i;
    };
    // Pointers are sorted so that the stored vector, in a const method, keeps its order.
    std::vector<const std::pair<QString, Beschriftung>*> liste;
    for (const auto& e : m_beschriftungen)
        liste.push_back(&e);
    std::stable_sort(liste.begin(), liste.end(), [&](auto* a, auto* b) { return rang(a->first) < rang(b->first); });
    for (auto* e : liste)
        e->second();
}
