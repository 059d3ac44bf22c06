/*
 * Turns a Datensatz into stable text that golden tests compare. daten() builds one line per group
 * of fields, and meldungen() gives one line per message as title, text and icon. The helpers above
 * them quote byte strings, join numbers, test for all-zero entries and name the enum values.
 */
#pragma once

// A data set written out field by field, one line per group of fields, for the golden tests:
// empty table entries and empty user entries are left out, texts are quoted with their NULs as
// "~" and bytes above 127 as "\xNN".

#include "programming/Datensatz.h"

#include <QStringList>

#include <ostream>

// Texts in the messages of failed expectations.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace Dump {

inline QString text(const QByteArray& b)
{
    QString s = QStringLiteral("\"");
    for (char c : b) {
        // The cast to unsigned char makes bytes above 127 compare as 128–255 instead of as
        // negative values, so the range test below works.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0)
            s += QLatin1Char('~');
        else if (u < 32 || u > 126)
            s += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            s += QLatin1Char(c);
    }
    return s + QLatin1Char('"');
}

// Takes any iterable of numbers and prints them in decimal, separated by single blanks; for
// example {0x0B, 0x49, 0xFF, 0xFF} gives "11 73 255 255".
inline QString bytes(const auto& arr)
{
    QStringList l;
    for (auto v : arr)
        l << QString::number(v);
    return l.join(QLatin1Char(' '));
}

// Also returns true for an empty range.
inline bool leer(const auto& arr)
{
    for (auto v : arr)
        if (v != 0)
            return false;
    return true;
}

inline QString grund(Datensatz::Grund g)
{
    static const char* namen[] = {"Keiner",       "ZuVieleBenutzer", "ZuVieleCodes",  "ZuVielePremium",
                                  "TemplateFehlt", "DateiUnlesbar",  "WertUngueltig", "AdresseUngueltig",
                                  "TagUnbekannt"};
    // Looks up the name by the enumerator's integer value, so this list follows the order of
    // Datensatz::Grund.
    return QString::fromLatin1(namen[int(g)]);
}

inline QString timerModus(TimerModus m)
{
    // Any mode other than the two named ones prints as Timer_ERROR.
    return m == TimerModus::TimerPB_UT ? QStringLiteral("TimerPB_UT")
           : m == TimerModus::Timer_A_B ? QStringLiteral("Timer_A_B")
                                        : QStringLiteral("Timer_ERROR");
}

// Everything but the messages.
inline QString daten(const Datensatz& ds)
{
    const Programmierdaten& d = ds.Daten;
    QStringList z;
    z << QStringLiteral("Ergebnis %1 %2").arg(ds.Ergebnis).arg(grund(ds.Abbruch));
    // This line is written only when the result is not Bereit. A default-constructed data set
    // therefore prints without it, which gescheitert() in the tests depends on.
    if (ds.Netz_Ergebnis != Datensatz::Bereit)
        z << QStringLiteral("Netz_Ergebnis %1").arg(ds.Netz_Ergebnis);
    // The serial is printed as eight zero-padded lowercase hex digits; for example 0x0B49FFFF
    // gives "0b49ffff".
    z << QStringLiteral("SN %1 Adresse %2 Max_Benutzer %3 Timer_Modus %4")
             .arg(d.Einheit_SN, 8, 16, QLatin1Char('0'))
             .arg(bytes(ds.Zieladresse))
             .arg(ds.Max_Benutzer)
             .arg(timerModus(d.Timer_Modus));
    z << QStringLiteral("Optionen Benutzercode %1 Zeitumstellung %2 Zeiteinstellung %3 Prio %4 EMI %5")
             .arg(d.Opt_Benutzercodeaenderung)
             .arg(d.Opt_Zeitumstellung)
             .arg(d.Opt_Zeiteinstellung)
             .arg(d.Prioritaet_Wert)
             .arg(d.EMI_Wert);
    for (size_t i = 0; i < d.TimerTabA.size(); ++i)
        if (!leer(d.TimerTabA[i].bytes()))
            z << QStringLiteral("A%1: %2").arg(i).arg(bytes(d.TimerTabA[i].bytes()));
    for (size_t i = 0; i < d.TimerTabB.size(); ++i)
        if (!leer(d.TimerTabB[i].bytes()))
            z << QStringLiteral("B%1: %2").arg(i).arg(bytes(d.TimerTabB[i].bytes()));
    for (size_t i = 0; i < d.FeiertagTab_Einzel.size(); ++i)
        if (!leer(d.FeiertagTab_Einzel[i].bytes()))
            z << QStringLiteral("Einzel%1: %2").arg(i).arg(bytes(d.FeiertagTab_Einzel[i].bytes()));
    for (size_t i = 0; i < d.FeiertagTab_Perm.size(); ++i)
        if (!leer(d.FeiertagTab_Perm[i].bytes()))
            z << QStringLiteral("Perm%1: %2").arg(i).arg(bytes(d.FeiertagTab_Perm[i].bytes()));
    z << QStringLiteral("Eintraege %1 Finger %2 Template_Bytes %3 EKey %4 Fingerabdruck %5 Fortschritt %6")
             .arg(d.Eintrag_Anzahl)
             .arg(d.Eintrag_Zaehler)
             .arg(d.Template_Bytes)
             .arg(ds.EKey_Vorhanden)
             .arg(ds.Fingerabdruck ? 1 : 0)
             .arg(ds.Fortschritt_Max);
    for (size_t i = 0; i < d.PrgEintraege.size(); ++i) {
        const PrgEintrag& e = d.PrgEintraege[i];
        // An entry is skipped only when it has both an empty name and Kind 0. A named entry with
        // Kind 0 still prints.
        if (e.Name.isEmpty() && e.Kind == 0)
            continue;
        // The multi-argument arg() fills all four placeholders in one pass, so a '%' inside a
        // quoted text is not expanded again.
        QString t = QStringLiteral("E%1: %2 %3 %4 %5").arg(i).arg(text(e.Name), text(e.PbGruppeID), text(e.Status), text(e.Code));
        if (!e.EKeyID.isEmpty() || !e.EKeyData.isEmpty())
            t += QStringLiteral(" key %1 %2").arg(text(e.EKeyID), text(e.EKeyData));
        // Only the template's full size and its first 12 bytes are printed, which keeps the line
        // short but still detects a changed template.
        if (e.Kind != 0 || !e.Template.isEmpty())
            t += QStringLiteral(" kind %1 fp %2 pr %3 template %4:%5")
                     .arg(e.Kind)
                     .arg(e.FpNr)
                     .arg(e.PrFlag)
                     .arg(e.Template.size())
                     .arg(text(e.Template.left(12)));
        z << t;
    }
    z << QStringLiteral("Einheiten Rest %1 Modus %2").arg(ds.Einheiten_Rest).arg(bytes(ds.Einheiten_Modus));
    // Units are numbered from 1 in the output (k + 1), while index k is used to read the Fenster
    // arrays.
    for (int k = 0; k < AE_Einstellung::Einheiten; ++k) {
        const AE_Einstellung& ae = d.AE_Daten;
        const QByteArray name = ae.einheitWert(k, AE_Einstellung::E_Name);
        const QByteArray sn = ae.einheitWert(k, AE_Einstellung::SN1) + ae.einheitWert(k, AE_Einstellung::SN2)
                              + ae.einheitWert(k, AE_Einstellung::SN3) + ae.einheitWert(k, AE_Einstellung::SN4);
        // NULs become blanks before trimming, so a unit whose name and serial hold only NULs and
        // whitespace is left out.
        if (!QByteArray(name + sn).replace('\0', ' ').trimmed().isEmpty())
            z << QStringLiteral("U%1: %2 %3 [%4 %5]")
                     .arg(k + 1)
                     .arg(text(name), text(sn))
                     .arg(ds.Fenster.Einheit[size_t(k)])
                     .arg(ds.Fenster.Einheit_Frei[size_t(k)] ? 1 : 0);
    }
    const Datensatz::Anzeige& f = ds.Fenster;
    z << QStringLiteral("F9 %1 | %2 %3 | %4 | %5 | %6 | %7 | %8")
             .arg(f.Check1)
             .arg(f.Beschriftet ? 1 : 0)
             .arg(f.Kopf_Sichtbar ? 1 : 0)
             .arg(f.Label1, f.Label2, f.Label3, f.Label8, f.Label9);
    // The lines are joined with '\n' and have no trailing newline.
    return z.join(QLatin1Char('\n'));
}

inline QStringList meldungen(const Datensatz& ds)
{
    QStringList l;
    for (const Meldung& m : ds.Meldungen)
        l << QStringLiteral("%1 | %2 | %3").arg(m.titel, m.text).arg(int(m.icon));
    return l;
}

} // namespace Dump
