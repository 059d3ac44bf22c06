/*
 * Assembles one lock's data set from the data files. laden() runs seriennummer, zeittabellen,
 * optionen, benutzer, prioritaetUndEmi, einheiten and feiertage in that order on a per-call Lauf.
 * Each step writes its part and returns false to stop. The serial number from the first step picks
 * the lock generation that later steps consult. A missing file leaves defaults; an unreadable
 * file, a bad value, an unknown day or a bad address make scheitern() replace the data set with
 * one that keeps only messages. ergebnis() maps the final cause to the form's result code.
 */
#include "programming/Datensatzaufbau.h"

#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Grenzen.h"
#include "common/Hilfsroutinen.h"
#include "common/Leerzeichen.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"
#include "common/SbGruppe.h"
#include "common/Seriennummerbereiche.h"
#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"
#include "locks/AE_Datei.h"
#include "locks/EmiFlag.h"
#include "locks/PrioRec.h"
#include "locks/SbZuordnung.h"
#include "programming/Benutzerdurchlauf.h"
#include "programming/Einheitenparameter.h"
#include "programming/Feiertagstabellen.h"
#include "programming/Feldtext.h"
#include "programming/Schlossadresse.h"
#include "programming/Schlossgenerationen.h"
#include "programming/Vorlagensuche.h"
#include "programming/Zeittabellen.h"
#include "timeprog/FeiertagEintrag.h"
#include "timeprog/Zeitfenster.h"
#include "users/Benutzersatz.h"
#include "users/FsTemplatedatei.h"

namespace {

using Grund = Datensatz::Grund;

const QString Umbruch = QStringLiteral("\r\n");

// Example: ZuVieleCodes gives 93 for the batch and 13 for the transfer list; the last four causes
// give 96 to 99 in both forms.
quint8 ergebnis(Grund grund, Datensatz::Form form)
{
    const bool stapel = form == Datensatz::Form::Stapel;
    switch (grund) {
    case Grund::Keiner: return Datensatz::Bereit;
    case Grund::ZuVieleBenutzer: return stapel ? Datensatz::Stapel_ZuVieleBenutzer : Datensatz::Abgebrochen;
    case Grund::ZuVieleCodes: return stapel ? Datensatz::Stapel_ZuVieleCodes : Datensatz::Abgebrochen;
    case Grund::ZuVielePremium: return stapel ? Datensatz::Stapel_ZuVielePremium : Datensatz::Abgebrochen;
    case Grund::TemplateFehlt: return stapel ? Datensatz::Stapel_TemplateFehlt : Datensatz::Abgebrochen;
    case Grund::DateiUnlesbar: return Datensatz::Datei_Unlesbar;
    case Grund::WertUngueltig: return Datensatz::Wert_Ungueltig;
    case Grund::AdresseUngueltig: return Datensatz::Adresse_Ungueltig;
    case Grund::TagUnbekannt: return Datensatz::Tag_Unbekannt;
    }
    // Reached only by a value outside the enum.
    return Datensatz::Adresse_Ungueltig;
}

} // namespace

// The state of one laden() call; zeile must outlive it.
struct Datensatzaufbau::Lauf {
    const Schlosszeile& zeile;
    Datensatz::Form form;
    Datensatz d;
};

Datensatzaufbau::Datensatzaufbau(const AppPaths& paths, const Clock& clock, const Sprachtexte& texte)
    : m_paths(paths), m_clock(clock), m_texte(texte)
{
}

QString Datensatzaufbau::pfad(const char* datei) const
{
    return m_paths.datFile(QString::fromLatin1(datei));
}

void Datensatzaufbau::scheitern(Lauf& l, Grund grund, const QString& text) const
{
    // Nothing of a failed assembly may be sent: the data set keeps only its messages.
    Datensatz leer;
    // Messages gathered before the failure, such as the user pass's, stay ahead of the new
    // warning; every payload field and Netz_Ergebnis return to their start values.
    leer.Meldungen = l.d.Meldungen;
    leer.Meldungen.append({Titel::Programm, text, Dialogs::Icon::Warning});
    leer.Abbruch = grund;
    l.d = leer;
}

bool Datensatzaufbau::lesen(Lauf& l, const char* datei, int laenge, int erster, int anzahl,
                            std::optional<QList<QByteArray>>& saetze) const
{
    // Three outcomes: a missing file gives true with no records, so the step keeps its defaults; a
    // read file gives true with its records; a file that exists but cannot be read fails the run.
    saetze.reset();
    const QString p = pfad(datei);
    if (!Hilfsroutinen::Datei_Existiert(p))
        return true;
    saetze = Satzbereich::lesen(p, laenge, erster, anzahl);
    if (saetze)
        return true;
    scheitern(l, Grund::DateiUnlesbar, m_texte[ZusatzTexte::DatensatzDateiUnlesbar] + Umbruch + p);
    return false;
}

Datensatz Datensatzaufbau::laden(const Schlosszeile& zeile, Datensatz::Form form) const
{
    Lauf l{zeile, form, {}};
    // Each step returns false when the assembly ends there; an end of the user pass does not.
    const bool fertig = seriennummer(l) && zeittabellen(l) && optionen(l) && benutzer(l) && prioritaetUndEmi(l)
                        && einheiten(l) && feiertage(l);
    // The window lines are written only for the transfer list and only when every step got
    // through; an end of the user pass still counts as getting through.
    if (fertig && form == Datensatz::Form::Einzeln)
        beschriften(l);
    // Derived from the cause alone, so a user-pass end with a complete rest still gives 13 or 92
    // to 95.
    l.d.Ergebnis = ergebnis(l.d.Abbruch, form);
    return l.d;
}

bool Datensatzaufbau::seriennummer(Lauf& l) const
{
    Datensatz& d = l.d;
    const auto adresse = Schlossadresse::lesen(l.zeile.Adresse);
    // The lock number must lie between 1 and MaxSchlossAnz - 1, as it also picks the record of
    // each per-lock file.
    if (!adresse || l.zeile.Nr < 1 || l.zeile.Nr >= Grenzen::MaxSchlossAnz) {
        scheitern(l, Grund::AdresseUngueltig, m_texte[ZusatzTexte::SchlossadresseUngueltig]);
        return false;
    }
    d.Zieladresse = *adresse;
    d.Daten.Einheit_SN = Schlossadresse::wert(*adresse);
    // Every later step that asks a lock generation reads Einheit_SN, so this step must come first.
    d.Max_Benutzer = Schlossgenerationen::MaxUserAnz(d.Daten.Einheit_SN);
    return true;
}

bool Datensatzaufbau::optionen(Lauf& l) const
{
    Programmierdaten& d = l.d.Daten;
    d.Opt_Benutzercodeaenderung = l.zeile.gesetzt(Schlosszeile::Benutzercodeaenderung) ? 1 : 0;
    d.Opt_Zeitumstellung = l.zeile.gesetzt(Schlosszeile::Zeitumstellung) ? 1 : 0;
    d.Opt_Zeiteinstellung = l.zeile.gesetzt(Schlosszeile::Zeiteinstellung) ? 1 : 0;
    return true;
}

bool Datensatzaufbau::zeittabellen(Lauf& l) const
{
    Datensatz& d = l.d;
    const quint32 sn = d.Daten.Einheit_SN;

    // The lock time group: its identifier in the lock's record, its mask in the group file.
    std::optional<QList<QByteArray>> zuordnung, gruppen;
    if (!lesen(l, SbZuordnung::Dateiname, SbZuordnung::Laenge, l.zeile.Nr, 1, zuordnung))
        return false;
    // A lock without a record in the assignment file gets SbZuordnung::Keine as its group.
    const QByteArray id = zuordnung ? ohneBlanks(Field::raw(zuordnung->at(0), SbZuordnung::ID, SbZuordnung::ID_Breite))
                                    : QByteArray(SbZuordnung::Keine);
    if (!lesen(l, SbGruppe::Dateiname, SbGruppe::Laenge, 1, SbGruppe::Gruppen, gruppen))
        return false;
    QByteArray maske;
    // No match leaves the mask empty, so the lock receives no lock slots.
    if (gruppen && !id.isEmpty()) {
        for (const QByteArray& g : *gruppen) {
            if (ohneBlanks(Field::raw(g, SbGruppe::ID, SbGruppe::ID_Breite)) == id) {
                maske = Field::raw(g, SbGruppe::Maske, SbGruppe::Maske_Breite);
                break;
            }
        }
    }

    d.Daten.Timer_Modus = TimerModus::TimerPB_UT;
    std::optional<QList<QByteArray>> zeitfenster;
    // The slot file is read only for a lock row with Zeitprogramm; otherwise the tables stay
    // empty.
    if (l.zeile.gesetzt(Schlosszeile::Zeitprogramm)
        && !lesen(l, Zeitfenster::Dateiname, Zeitfenster::Laenge, 1, Zeitfenster::Anzahl, zeitfenster))
        return false;
    if (!zeitfenster) {
        // Without slots the tables stay empty and only the mode follows the generation.
        if (Schlossgenerationen::Timer_A_B(sn))
            d.Daten.Timer_Modus = TimerModus::Timer_A_B;
        return true;
    }

    // A slot the run cannot send ends it, naming the file.
    const QString datei = pfad(Zeitfenster::Dateiname);
    auto ungueltig = [&] {
        scheitern(l, Grund::WertUngueltig, m_texte[ZusatzTexte::DatensatzWertUngueltig] + Umbruch + datei);
        return false;
    };
    // Entry i of a table from slot record k; false (and the run ends) when the record is damaged.
    auto nehmen = [&](ZeitfensterBytes& eintrag, int k) {
        const auto z = Zeittabellen::eintrag(zeitfenster->at(k - 1));
        if (!z)
            return ungueltig();
        eintrag = *z;
        return true;
    };
    // The slots the lock receives as each time switch shows them: a day a switch cannot show, in
    // such a slot or in a row before it that ends the switch's reading, ends the run, naming the
    // rows to set in each switch.
    const QList<QByteArray> personSaetze = zeitfenster->mid(0, 10), schlossSaetze = zeitfenster->mid(10, 5);
    const QList<int> personSlots{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto tageZeigbar = [&](const QList<int>& schlossSlots) {
        const QString rest = tageZuSetzen(Zeitfenster::zuSetzen(personSaetze, personSlots),
                                          Zeitfenster::zuSetzen(schlossSaetze, schlossSlots));
        if (rest.isEmpty())
            return true;
        scheitern(l, Grund::TagUnbekannt, rest);
        return false;
    };
    if (Schlossgenerationen::TimerPB_UT(sn)) {
        // Person slots 1 to 10 and the lock slots of the lock's group.
        QList<int> gruppe;
        // Position i of the mask marked 'X' selects lock slot i + 1; a mask shorter than five
        // leaves the missing positions out, so "XX" gives slots 1 and 2.
        for (int i = 0; i < 5; ++i)
            if (i < maske.size() && maske[i] == 'X')
                gruppe.append(i + 1);
        // All days are checked before any entry is copied.
        if (!tageZeigbar(gruppe))
            return false;
        for (size_t i = 0; i < 10; ++i)
            if (!nehmen(d.Daten.TimerTabA[i], int(i) + 1))
                return false;
        // Lock slot k comes from record k + 10 and goes to TimerTabB entry k - 1: slot 3 from
        // record 13 to entry 2.
        for (int k : gruppe)
            if (!nehmen(d.Daten.TimerTabB[size_t(k - 1)], k + 10))
                return false;
        // The first lock slot goes as entry 10 to a network gateway only: one it cannot take
        // refuses the gateway, not the lock's own radio.
        QList<int> mitErstem = gruppe;
        mitErstem.append(1);
        const QString rest = tageZuSetzen({}, Zeitfenster::zuSetzen(schlossSaetze, mitErstem));
        // Record 11 is lock slot 1.
        const auto erster = Zeittabellen::eintrag(zeitfenster->at(10));
        // These failures set only the Netz fields and leave Abbruch alone, so the run goes on and
        // TimerTabA's entry 10 keeps its start value.
        if (!rest.isEmpty()) {
            d.Netz_Ergebnis = Datensatz::Tag_Unbekannt;
            d.Netz_Meldungen.append({Titel::Programm, rest, Dialogs::Icon::Warning});
        } else if (!erster) {
            d.Netz_Ergebnis = Datensatz::Wert_Ungueltig;
            d.Netz_Meldungen.append({Titel::Programm, m_texte[ZusatzTexte::DatensatzWertUngueltig] + Umbruch + datei,
                                     Dialogs::Icon::Warning});
        } else {
            d.Daten.TimerTabA[10] = *erster;
        }
    } else if (Schlossgenerationen::Timer_A_B(sn)) {
        // This generation gets an information message in every run that has slots.
        d.Meldungen.append({Titel::Programm, m_texte[180] + QStringLiteral("\n\r") + m_texte[181], Dialogs::Icon::Information});
        d.Daten.Timer_Modus = TimerModus::Timer_A_B;
        // Only the person switch is checked; the empty list names no lock slots.
        if (!tageZeigbar({}))
            return false;
        // Records 1 to 5 fill TimerTabA, records 6 to 10 TimerTabB: i = 2 takes records 3 and 8.
        for (int i = 0; i < 5; ++i)
            if (!nehmen(d.Daten.TimerTabA[size_t(i)], i + 1) || !nehmen(d.Daten.TimerTabB[size_t(i)], i + 6))
                return false;
    } else {
        // An unknown generation is marked in the mode, but the run goes on.
        d.Daten.Timer_Modus = TimerModus::Timer_ERROR;
    }
    return true;
}

bool Datensatzaufbau::benutzer(Lauf& l) const
{
    Datensatz& d = l.d;
    std::optional<QList<QByteArray>> saetze;
    // A missing user file still runs the pass, which then writes no entries and keeps
    // Fortschritt_Max at 20.
    if (!lesen(l, Benutzersatz::Dateiname, Benutzersatz::Laenge, 1, Grenzen::MaxBenutzerZeilen, saetze))
        return false;
    const QString vorlagenPfad = FsTemplatedatei::pfad(m_paths);
    Vorlagensuche vorlagen(vorlagenPfad);
    // The lock number picks the mark in each record's Zutritt field, the name decides which users
    // become KEY, and the serial number decides whether six-character codes are limited.
    const Benutzerdurchlauf::Schloss schloss{l.zeile.Nr, l.zeile.Name, d.Max_Benutzer,
                                             Seriennummerbereiche::Sechsstellig(d.Daten.Einheit_SN)};
    Benutzerdurchlauf(schloss, l.form, vorlagen, m_texte).laufen(saetze, d);
    // The pass sets this cause without a message and leaves its other ends to the result code;
    // only this one stops the assembly, and scheitern adds the message naming the template file.
    if (d.Abbruch == Grund::DateiUnlesbar) {
        scheitern(l, Grund::DateiUnlesbar, m_texte[ZusatzTexte::DatensatzDateiUnlesbar] + Umbruch + vorlagenPfad);
        return false;
    }
    return true;
}

bool Datensatzaufbau::prioritaetUndEmi(Lauf& l) const
{
    Datensatz& d = l.d;
    std::optional<QList<QByteArray>> prio;
    if (!lesen(l, PrioRec::Dateiname, PrioRec::Laenge, l.zeile.Nr, 1, prio))
        return false;
    // 2 is the value of priority '3', kept when the file, the record or a valid digit is missing.
    d.Daten.Prioritaet_Wert = 2;
    if (prio) {
        const QByteArray p = ohneBlanks(Field::raw(prio->at(0), PrioRec::Prio, PrioRec::Prio_Breite));
        // Digits '1' to '5' become 0 to 4.
        if (p.size() == 1 && p[0] >= '1' && p[0] <= '5')
            d.Daten.Prioritaet_Wert = quint8(p[0] - '1');
    }

    d.Daten.EMI_Wert = 255;
    // Locks in this serial range never read the EMI file and keep 255.
    if (Seriennummerbereiche::OhneEmi(d.Daten.Einheit_SN))
        return true;
    std::optional<QList<QByteArray>> emi;
    if (!lesen(l, EmiFlag::Dateiname, EmiFlag::Laenge, l.zeile.Nr, 1, emi))
        return false;
    if (emi) {
        const char c = emi->at(0).at(0);
        // The record's first byte: EmiFlag::Ein gives 10, EmiFlag::Aus 20, anything else 255.
        d.Daten.EMI_Wert = c == EmiFlag::Ein ? 10 : c == EmiFlag::Aus ? 20 : 255;
    }
    return true;
}

bool Datensatzaufbau::einheiten(Lauf& l) const
{
    Datensatz& d = l.d;
    const auto satz = AE_Datei::lesen(m_paths, l.zeile.Nr);
    // A failed read of the units file stops the assembly, naming the file.
    if (!satz) {
        scheitern(l, Grund::DateiUnlesbar, m_texte[ZusatzTexte::DatensatzDateiUnlesbar] + Umbruch + AE_Datei::pfad(m_paths));
        return false;
    }
    const Einheitenparameter p = Einheitenparameter::laden(*satz);
    d.Daten.AE_Daten = p.AE_Daten;
    d.Einheiten_Rest = p.Rest;
    d.Einheiten_Modus = p.Modus;
    d.Fenster.Check1 = l.zeile.Name;
    d.Fenster.Einheit = p.Name;
    d.Fenster.Einheit_Frei = p.Frei;
    return true;
}

bool Datensatzaufbau::feiertage(Lauf& l) const
{
    namespace F = FeiertagEintrag;
    Datensatz& d = l.d;
    // Without the Feiertage flag both holiday tables keep their start values.
    if (!l.zeile.gesetzt(Schlosszeile::Feiertage))
        return true;
    std::optional<QList<QByteArray>> saetze;
    // Reads from record 1 through the last permanent row, ErsterPerm + Zeilen - 1.
    if (!lesen(l, F::Dateiname, F::Laenge, 1, F::ErsterPerm + F::Zeilen - 1, saetze))
        return false;
    if (!saetze)
        return true;
    // The generation's OhnePermTabelle flag and the clock's current year go to fuellen.
    const auto t = Feiertagstabellen::fuellen(*saetze, Schlossgenerationen::OhnePermTabelle(d.Daten.Einheit_SN),
                                              m_clock.today().year());
    // A nonzero Fehlersatz ends the run; text 170 heads the message.
    if (t.Fehlersatz != 0) {
        scheitern(l, Grund::WertUngueltig,
                  m_texte[170] + Umbruch + m_texte[ZusatzTexte::DatensatzWertUngueltig] + Umbruch + pfad(F::Dateiname));
        return false;
    }
    d.Daten.FeiertagTab_Einzel = t.Einzel;
    d.Daten.FeiertagTab_Perm = t.Perm;
    return true;
}

void Datensatzaufbau::beschriften(Lauf& l) const
{
    Datensatz::Anzeige& f = l.d.Fenster;
    f.Beschriftet = true;
    // Without Zeiteinstellung the captions stay hidden and the date and time show placeholders.
    if (!l.zeile.gesetzt(Schlosszeile::Zeiteinstellung)) {
        f.Label8 = QStringLiteral("--.--.----");
        f.Label9 = QStringLiteral("--:--:--");
        return;
    }
    const QString trenner = QStringLiteral(" : ");
    f.Kopf_Sichtbar = true;
    f.Label1 = m_texte[9] + trenner + l.zeile.Name;
    f.Label2 = m_texte[55] + trenner;
    f.Label3 = m_texte[56] + trenner;
    // One reading of the clock, so date and time come from the same instant.
    const QDateTime jetzt = m_clock.now();
    f.Label8 = jetzt.date().toString(QStringLiteral("dd.MM.yyyy"));
    f.Label9 = jetzt.time().toString(QStringLiteral("hh:mm:ss"));
}

QString Datensatzaufbau::tageZuSetzen(const QList<int>& person, const QList<int>& schloss) const
{
    // An empty string tells the callers that every day can be shown.
    if (person.isEmpty() && schloss.isEmpty())
        return {};
    // Example: lock rows only give the base text, a line of text 178 with its rows, and the slot
    // file's path.
    QString t = m_texte[ZusatzTexte::DatensatzTagUnbekannt];
    // Each time switch by the name of its window (texts 177 and 178), with its rows.
    if (!person.isEmpty())
        t += Umbruch + m_texte[177] + QStringLiteral(": ") + Zeitfenster::zeilenNennen(m_texte[37], person);
    if (!schloss.isEmpty())
        t += Umbruch + m_texte[178] + QStringLiteral(": ") + Zeitfenster::zeilenNennen(m_texte[37], schloss);
    return t + Umbruch + pfad(Zeitfenster::Dateiname);
}

Datensatz PrgDaten_laden(const Schlosszeile& zeile, Datensatz::Form form, const AppPaths& paths, const Clock& clock,
                         const Sprachtexte& texte)
{
    // A builder per call, so no state survives between two assemblies.
    return Datensatzaufbau(paths, clock, texte).laden(zeile, form);
}
