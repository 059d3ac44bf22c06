/*
 * Builds one lock's user entries from the user file's records. laufen() reads each record's access
 * mark at the lock's number, hands 'X' records to zutritt() and 'F' records to fingerabdruck(),
 * and stops at the first Weiter::Ende. The builders share the user counter m_benutzer. Each end
 * goes through beenden(), except an unreadable template file, which sets only the cause. The
 * counters live as long as the object, so one object serves one pass.
 */
#include "programming/Benutzerdurchlauf.h"

#include "common/CodePage.h"
#include "common/Leerzeichen.h"
#include "common/Sprachtexte.h"
#include "programming/Feldtext.h"
#include "programming/Tastenfeld.h"
#include "programming/Textzahl.h"
#include "programming/Vorlagensuche.h"
#include "users/Benutzersatz.h"

namespace {

namespace B = Benutzersatz;

constexpr int NameLaenge = 16;
constexpr int MaxPremium = 40;
constexpr int MaxSechsstellig = 9;

const QString Vorlage_Fehlt_Stapel = QStringLiteral("Fehler bei der zuweisung der Fingerprint Daten. ");

// The name as a lock takes it: the text, a NUL after it when there is room, blanks up to 16.
QByteArray name16(const QByteArray& name)
{
    // Example: "KEY" gives "KEY", a NUL and 12 blanks; a name of 16 bytes or more is cut to 16, so
    // the NUL is lost.
    return (name + '\0').leftJustified(NameLaenge, ' ', true);
}

QString alsText(const QByteArray& oemName)
{
    return Leerzeichen::rechts(CodePage::fromCp850(oemName));
}

} // namespace

Benutzerdurchlauf::Benutzerdurchlauf(const Schloss& schloss, Datensatz::Form form, Vorlagensuche& vorlagen,
                                     const Sprachtexte& texte)
    : m_schloss(schloss), m_form(form), m_vorlagen(vorlagen), m_texte(texte)
{
}

void Benutzerdurchlauf::laufen(const std::optional<QList<QByteArray>>& saetze, Datensatz& d)
{
    int e = 0;
    if (saetze) {
        for (const QByteArray& satz : *saetze) {
            const QByteArray zutritte = B::lesen(satz, B::Zutritt);
            // Character nr of the Zutritt field is this lock's mark; a number outside the field's
            // length counts as a blank and skips the record.
            const char marke = m_schloss.nr >= 1 && m_schloss.nr <= zutritte.size() ? zutritte[m_schloss.nr - 1] : ' ';
            // A record without a name is no user: its entry would end the list for every user after it.
            if ((marke != 'X' && marke != 'F') || B::lesen(satz, B::Name).isEmpty())
                continue;
            const Weiter w = marke == 'X' ? zutritt(satz, d, e) : fingerabdruck(satz, d, e);
            if (w == Weiter::Ende)
                break;
        }
        // Set whenever the user file was read, even if the pass ended early; a missing file keeps
        // the start value.
        d.Fortschritt_Max = 4000;
    }
    // e counts entries of both kinds, so a missing file gives 0.
    d.Daten.Eintrag_Anzahl = quint16(e);
}

Benutzerdurchlauf::Weiter Benutzerdurchlauf::beenden(Datensatz& d, Datensatz::Grund grund, const Meldung& meldung)
{
    d.Abbruch = grund;
    d.Meldungen.append(meldung);
    return Weiter::Ende;
}

Benutzerdurchlauf::Weiter Benutzerdurchlauf::zutritt(const QByteArray& satz, Datensatz& d, int& e)
{
    // Counted before the check: with a limit of 100, the 101st user ends the pass and 100 entries
    // stay.
    if (++m_benutzer > m_schloss.maxBenutzer)
        return beenden(d, Datensatz::Grund::ZuVieleBenutzer, {Titel::Programm, m_texte[248], Dialogs::Icon::Information});

    PrgEintrag p;
    const QByteArray name = B::lesen(satz, B::Name);
    const QString lockName = Leerzeichen::rechts(m_schloss.name);
    const bool schluessel = !lockName.isEmpty() && CodePage::fromCp1252(name).startsWith(lockName, Qt::CaseInsensitive);
    p.Name = schluessel ? name16("KEY") : name16(CodePage::cp1252ToCp850(name));
    p.PbGruppeID = B::lesen(satz, B::PbGruppeID);
    p.Status = B::lesen(satz, B::Status);

    const QByteArray code = B::lesen(satz, B::Code);
    // Only six-character codes are counted, and they are counted on every lock; the tenth ends the
    // pass only when sechsstelligeGrenze is set.
    if (code.size() == 6 && ++m_sechsstellig > MaxSechsstellig && m_schloss.sechsstelligeGrenze)
        return beenden(d, Datensatz::Grund::ZuVieleCodes,
                       {Titel::Programm, m_texte[249] + QLatin1Char('\r') + m_texte[250], Dialogs::Icon::Warning});
    p.Code = Tastenfeld::Code_Umsetzen(code);

    p.EKeyID = B::lesen(satz, B::EKeyID);
    p.EKeyData = B::lesen(satz, B::EKeyData);
    if (!p.EKeyID.isEmpty())
        d.EKey_Vorhanden = 1;
    // Written only after every check, so an ending record leaves no half entry.
    d.Daten.PrgEintraege[size_t(e++)] = p;
    return Weiter::Ja;
}

Benutzerdurchlauf::Weiter Benutzerdurchlauf::fingerabdruck(const QByteArray& satz, Datensatz& d, int& e)
{
    // Set before the limit check, so a fingerprint user beyond the limit still marks the data set.
    d.Fingerabdruck = true;
    if (++m_benutzer > m_schloss.maxBenutzer)
        return beenden(d, Datensatz::Grund::ZuVieleBenutzer, {Titel::Programm, m_texte[248], Dialogs::Icon::Information});

    // "Slot_Nr: 007": the slot is characters 10 to 12.
    const int slot = Textzahl(ohneBlanks(B::lesen(satz, B::Bezeichnung).mid(9, 3)));
    PrgEintrag p;
    const QByteArray name = CodePage::cp1252ToCp850(B::lesen(satz, B::Name)).left(8);
    // Up to eight name bytes, '_', the slot padded to four digits, "_FP": slot 7 gives
    // "Hausmeis_0007_FP", 16 bytes.
    p.Name = (name + '_' + QByteArray::number(slot).rightJustified(4, '0') + "_FP").leftJustified(NameLaenge, ' ', true);
    p.Kind = PrgEintrag::Fingerabdruck;
    p.PbGruppeID = B::lesen(satz, B::PbGruppeID);
    p.Status = B::lesen(satz, B::Status);
    p.Code = "EEEEEE";

    // Only a record marked FS gets a template and FpNr; one without keeps an entry without either.
    if (ohneBlanks(B::lesen(satz, B::FsMarker)) == "FS") {
        QByteArray id = ohneBlanks(B::lesen(satz, B::FsId));
        if (id.startsWith("PR")) {
            // The 41st premium fingerprint ends the pass; the PR prefix and blanks after it are
            // stripped before the search.
            if (++m_premium > MaxPremium)
                return beenden(d, Datensatz::Grund::ZuVielePremium,
                               {Titel::Programm, m_texte[252], Dialogs::Icon::Information});
            p.PrFlag = 1;
            id = ohneBlanks(id.mid(2));
        }
        p.FpNr = quint16(slot);
        switch (m_vorlagen.suchen(id, p.Template)) {
        case Vorlagensuche::Treffer::Gefunden: break;
        // No message here: Datensatzaufbau::benutzer sees this cause and replaces the data set
        // with the read failure.
        case Vorlagensuche::Treffer::Unlesbar: d.Abbruch = Datensatz::Grund::DateiUnlesbar; return Weiter::Ende;
        case Vorlagensuche::Treffer::Fehlt: {
            const QString anfang = m_form == Datensatz::Form::Einzeln ? m_texte[253] : Vorlage_Fehlt_Stapel;
            return beenden(d, Datensatz::Grund::TemplateFehlt, {Titel::Programm, anfang + alsText(p.Name), Dialogs::Icon::None});
        }
        }
        // Each found template adds its length plus 3 to the byte count.
        d.Daten.Template_Bytes += Vorlagensuche::Template_Laenge(p.Template) + 3;
    }
    d.Daten.PrgEintraege[size_t(e++)] = p;
    // Eintrag_Zaehler counts fingerprint entries only.
    ++d.Daten.Eintrag_Zaehler;
    return Weiter::Ja;
}
