#pragma once

// What the user-administration tests share: screen texts "T<n>", records built from their
// fields, a lock list and a person time-group file.

#include "common/Kontext.h"
#include "common/PbGruppe.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

inline void benutzerTexte(Kontext& k)
{
    for (int n = 1; n < Sprachtexte::Anzahl; ++n)
        k.texte.text[size_t(n)] = QStringLiteral("T%1").arg(n);
}

// Bytes of fixed fields: each part cut or filled to its width with `fuell`.
inline QByteArray feld(const QByteArray& wert, int breite, char fuell = ' ')
{
    QByteArray f = wert.left(breite);
    f.append(QByteArray(breite - f.size(), fuell));
    return f;
}

// A lock list (45-byte records) naming lock k as given, NUL bytes after the name.
inline QByteArray schlossliste(std::initializer_list<std::pair<int, QByteArray>> namen)
{
    QByteArray datei(200 * 45, ' ');
    for (const auto& [k, name] : namen)
        datei.replace((k - 1) * 45, 20, name.isEmpty() ? QByteArray(20, ' ') : feld(name, 20, '\0'));
    return datei;
}

// A person time-group record: number, name, mask, count, identifier.
inline QByteArray pbGruppe(int nr, const QByteArray& name, const QByteArray& id)
{
    return feld(QByteArray::number(nr), 3) + feld(name, 40) + feld("XXXXX-----", 10) + feld("5", 3) + feld(id, 15);
}
