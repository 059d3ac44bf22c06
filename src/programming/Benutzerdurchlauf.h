#pragma once

#include "programming/Datensatz.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct Sprachtexte;
class Vorlagensuche;

// The user pass of the data-set assembly: the user entries of one lock from the records of the
// user file, in slot order, without gaps.
//
// - Access mark "X": the user's name (in the OEM code page; "KEY" for a user whose name begins
//   with the lock's name), time group, status, code mapped to keypad digits, radio key or
//   transponder.
// - Access mark "F": the fingerprint name ("Hausmeis_0007_FP": eight characters of the name, the
//   slot, "_FP"), code "EEEEEE" and, for an enrolled finger, its template from the template file.
// - Any other mark, and a record without a name: no entry.
//
// An entry is put into the data set only once it is complete. Four causes end the pass with a
// message and leave the entries filled so far: more users than the lock takes, a tenth code of
// six characters on a lock that takes nine, more than 40 premium fingerprints, a template not in
// the template file. A template file that exists but cannot be read ends it too (Grund
// DateiUnlesbar), and the caller ends the assembly.
class Benutzerdurchlauf {
public:
    struct Schloss {
        int nr = 0;             // character of Zutritt
        QString name;           // Schlossname; without text, no user becomes "KEY"
        quint16 maxBenutzer = 0;
        bool sechsstelligeGrenze = false;
    };

    Benutzerdurchlauf(const Schloss& schloss, Datensatz::Form form, Vorlagensuche& vorlagen, const Sprachtexte& texte);

    // `saetze`: records 1 to 251 of the user file; nothing when the file is missing. Fills the
    // entries, their counts, Template_Bytes, EKey_Vorhanden, Fingerabdruck and Fortschritt_Max of
    // `d`; at an end before the last record, d.Abbruch and its message.
    void laufen(const std::optional<QList<QByteArray>>& saetze, Datensatz& d);

private:
    enum class Weiter { Ja, Ende };
    Weiter zutritt(const QByteArray& satz, Datensatz& d, int& e);
    Weiter fingerabdruck(const QByteArray& satz, Datensatz& d, int& e);
    Weiter beenden(Datensatz& d, Datensatz::Grund grund, const Meldung& meldung);

    Schloss m_schloss;
    Datensatz::Form m_form;
    Vorlagensuche& m_vorlagen;
    const Sprachtexte& m_texte;
    int m_benutzer = 0;
    int m_sechsstellig = 0;
    int m_premium = 0;
};
