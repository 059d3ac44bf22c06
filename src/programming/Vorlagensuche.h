#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The fingerprint templates of the template file "TEmpTCD0UPK.FSD", as the data-set assembly
// looks them up for its fingerprint users (FsTemplate_Laden). The file is read once, at the first
// lookup, however many fingerprint users follow.
class Vorlagensuche {
public:
    enum class Treffer { Gefunden, Fehlt, Unlesbar };

    explicit Vorlagensuche(const QString& pfad) : m_pfad(pfad) {}

    // The key is the leading run of digits of `fsId`. The first of records 1 to 501 whose Id
    // begins with the same, non-empty run of digits gives its Template field, 3000 characters as
    // stored. Fehlt when no record does, the key is empty or the file is missing; Unlesbar when
    // the file exists but cannot be read.
    Treffer suchen(const QByteArray& fsId, QByteArray& vorlage);

    // Template_Laenge: the template's length in bytes, from its text of numbers separated by ":".
    // The first two numbers taken (blank items between colons passed over) are the low and the
    // high byte; with only one, that number; with none, 0. An item after the last ":" is not taken.
    // A length beyond 16 bits (numbers that are no bytes, in a foreign file: the frame builders
    // refuse such a template) counts as 65535, so that the lock's template bytes add up safely.
    static int Template_Laenge(const QByteArray& vorlage);

    // The leading run of digits.
    static QByteArray schluessel(const QByteArray& id);

private:
    bool laden();

    QString m_pfad;
    bool m_geladen = false;
    bool m_vorhanden = false;
    bool m_lesbar = true;
    QHash<QByteArray, QByteArray> m_vorlagen; // key -> template of the first record with that key
};
