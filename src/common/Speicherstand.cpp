/*
 * Implements Abbild's list of file names and bytes, and how Speicherstand updates its stored
 * Abbild after a save that wrote only some files. Abbild keeps one entry per name, in the order
 * each was first set. festhalten builds a fresh Abbild from what was written, taking the old
 * stored bytes for files that failed.
 */
#include "common/Speicherstand.h"

void Speicherstand::Abbild::setzen(const QString& datei, const QByteArray& inhalt)
{
    // A name already present has its bytes replaced in place and keeps its position, so each name
    // occurs once; operator== relies on that when it compares sizes.
    for (auto& [name, bytes] : m_dateien)
        if (name == datei) {
            bytes = inhalt;
            return;
        }
    m_dateien.append({datei, inhalt});
}

QByteArray Speicherstand::Abbild::inhalt(const QString& datei) const
{
    for (const auto& [name, bytes] : m_dateien)
        if (name == datei)
            return bytes;
    // An unknown name gives empty bytes, just like a file noted with empty content; operator==
    // checks dateien() first to tell the two apart.
    return {};
}

bool Speicherstand::Abbild::operator==(const Abbild& anderes) const
{
    if (m_dateien.size() != anderes.m_dateien.size())
        return false;
    for (const auto& [name, bytes] : m_dateien)
        if (!anderes.dateien().contains(name) || anderes.inhalt(name) != bytes)
            return false;
    return true;
}

QStringList Speicherstand::Abbild::dateien() const
{
    QStringList namen;
    for (const auto& datei : m_dateien)
        namen.append(datei.first);
    return namen;
}

void Speicherstand::festhalten(const Abbild& geschrieben, const QStringList& nichtGeschrieben)
{
    // A file not written that was never stored stays out: it differs from whatever the window holds.
    Abbild neu;
    const QStringList vorher = m_gespeichert.dateien();
    for (const QString& datei : geschrieben.dateien()) {
        if (!nichtGeschrieben.contains(datei))
            neu.setzen(datei, geschrieben.inhalt(datei));
        else if (vorher.contains(datei))
            neu.setzen(datei, m_gespeichert.inhalt(datei));
    }
    // Files stored before but absent from geschrieben are dropped, so the result names only files
    // this save described.
    m_gespeichert = neu;
}
