// The stations' credential answers as the dispatcher hands them to the open user window: radio
// keys (129: teach-in, synchronise, search), transponders (163: teach-in, search), fingerprint
// enrolment states (161) and template data (162), and the card station's 111. The user window's
// grid holds the users of the saved user file. Input: BX10X52WUJ9.UZG #ZEV# TEmpTCD0UPK.FSD #ZEV# RFCHANDIF12.RFX
// #ZEV# answer #ZEV# answer ... (a missing part: the file is missing). An answer: the row of the
// key popup (BenutzerZeile(0), 2 to 251 a user row), the row of the enrolment (BenutzerZeile(1)),
// the pending operations (E-Key mode: the byte mod 4; transponder search: bit 2; bits 3 and 4 the
// request made before the answer: 0 none - the open one stays open -, 1 a radio key, 2 a
// transponder, 3 a finger, for the row of its popup), then the frame from its STX as the
// short-frame receiver leaves it (zeros after LEN + 1).
//
// Promised: a key is stored only by a teach-in that is open, into the row of the user it was made
// for, and only when no other row holds it; stored, it reaches a lock as the station read it: the
// user record the grid saves gives back the key's kind, identifier and data bytes of the answer.
// An enrolled template, only by an enrolment that is open, goes into the template file under a
// slot that neither the saved user file nor another row holds, as record slot + 249, every other
// byte of the file staying; the enrolment's row shows that slot and the enrolment's identifier,
// and the lock programming finds the template under it with the bytes of the 162 answers that
// built it.
#include "Programmordner.h"

#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Leerzeichen.h"
#include "common/PbGruppe.h"
#include "common/Programmierdaten.h"
#include "common/RecordFile.h"
#include "common/Zeitgruppen.h"
#include "link/frames/Benutzerschluessel.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmensender.h"
#include "link/frames/Steuerbefehle.h"
#include "link/frames/TemplateEintrag.h"
#include "link/stations/KanalDiffDatei.h"
#include "link/stations/Stationsantwortverteiler.h"
#include "link/stations/Stationszustand.h"
#include "programming/Vorlagensuche.h"
#include "users/Ausweisanfrage.h"
#include "users/Ausweisantworten.h"
#include "users/Benutzerdatei.h"
#include "users/Benutzerraster.h"
#include "users/Benutzersatz.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzersuche.h"
#include "users/Benutzerzustand.h"
#include "users/Fingerabdruck.h"
#include "users/FsTemplatedatei.h"
#include "users/Schluesselanlernen.h"

#include <algorithm>

using namespace Fuzz;
using namespace Benutzerspalten;

namespace {

const QStringList Namen{QString::fromLatin1(Benutzersatz::Dateiname), FsTemplatedatei::Dateiname,
                        KanalDiffDatei::Dateiname};

struct Zeile {
    QString id, daten, bezeichnung, fsId;
    bool operator==(const Zeile&) const = default;
};

Zeile zeile(const GridModel& m, int r)
{
    return {m.text(r, Schluessel), m.text(r, Daten), m.text(r, Bezeichnung), m.text(r, FsId)};
}

// A key stored into row r reaches the lock as the answer carried it.
void schluesselPruefen(const GridModel& m, int r, const Puffer& rx, const Zeitgruppen::Tabelle& pb)
{
    const QString id = Leerzeichen::beide(m.text(r, Schluessel));
    for (int andere = ErsteZeile; andere <= LetzteZeile; ++andere)
        pruefen(andere == r || Leerzeichen::beide(m.text(andere, Schluessel)) != id, "no other row holds a key stored");
    const QByteArray satz = Benutzerdatei::satz(m, r, pb);
    const Benutzerschluessel s = Benutzerschluessel::lesen(Benutzersatz::lesen(satz, Benutzersatz::EKeyID),
                                                           Benutzersatz::lesen(satz, Benutzersatz::EKeyData));
    pruefen(s.lesbar, "a stored key is read whole from the user record");
    const auto gleich = [&](const auto& werte, int ab) { return std::equal(werte.begin(), werte.end(), rx.begin() + ab); };
    if (rx[2] == 129) {
        pruefen(s.art == Benutzerschluessel::Art::Funkschluessel && gleich(s.EKey_ID, 14) && gleich(s.Daten, 18),
                "a radio key reaches the lock as the station read it");
    } else {
        pruefen(s.art == Benutzerschluessel::Art::Transponder && s.Ziffer == rx[3] && gleich(s.Transponder_ID, 4) &&
                    gleich(s.Daten, 14),
                "a transponder reaches the lock as the station read it");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = p.dateien(Namen, data, size);
    Kontext& k = p.k();

    // The user window's grid with the users of the file (its look left out, and the slots past
    // the file's end left as the empty rows they would be loaded as). One grid serves every input:
    // its texts and finger pictures, all that the answers' handlers read of it, are emptied first.
    static GridModel m(Zeilen, Spalten);
    m.setRedraw(false);
    for (int row = 0; row < Zeilen; ++row) {
        for (int c = 0; c < Spalten; ++c)
            if (!m.cell(row, c).text.isEmpty())
                m.setText(row, c, QString());
        m.setCellPicture(row, Finger, KeinBild);
    }
    Zeitgruppen gruppen;
    Benutzerraster::PbGruppen_Laden(p.paths(), gruppen.PbGruppen);
    const QByteArray benutzer = t.value(0);
    for (int r = ErsteZeile; r <= LetzteZeile && qsizetype(r - ErsteZeile) * Benutzersatz::Laenge < benutzer.size(); ++r)
        Benutzerdatei::satzLaden(m, r, satz(benutzer, Benutzersatz::Laenge, r - 1), gruppen.PbGruppen);
    m.setRedraw(true);

    Rahmenzustand r;
    AufnahmePort port; // the stations' port: every frame goes out
    Rahmensender sender(r, port);
    Programmierdaten d;
    static const Funkauftrag auftragAnfang; // its template table is large: taken over, not made anew
    static Funkauftrag a;
    a = auftragAnfang;
    Steuerbefehle steuer(sender, r, k, d, a);
    Benutzerzustand z;
    Stationszustand stationen;
    stationen.ProgPort = 3;
    stationen.AktivPort = 4;
    Ausweisanfrage anfrage(k, z);
    Schluesselanlernen schluessel(k, z, anfrage, a, stationen, r, port, steuer);
    Fingerabdruck finger(k, z, stationen);
    Benutzersuche suche(k, schluessel);
    schluessel.setRaster(&m);
    finger.setRaster(&m);
    suche.setRaster(&m);
    Ausweisantworten ausweise(z, anfrage, a, schluessel, finger, suche);
    Stationsantwortverteiler verteiler;
    verteiler.ausweise = &ausweise;

    // The template the 162 answers build, while no other answer takes the text box.
    QByteArray vorlage;
    bool vorlageGanz = false;
    const auto gespeicherteSlots = [&] {
        QList<int> plaetze;
        const QByteArray datei = t.value(0);
        for (int s = 1; s <= Benutzersatz::Slots; ++s)
            plaetze << Fingerabdruck::slotNummer(CodePage::fromCp1252(Benutzersatz::lesen(satz(datei, Benutzersatz::Laenge, s), Benutzersatz::Bezeichnung)));
        return plaetze;
    }();

    for (qsizetype i = 3; i < t.size(); ++i) {
        const QByteArray& teil = t[i];
        if (teil.size() < 5 || quint8(teil[4]) == 0)
            continue; // no frame: the receiver takes none with LEN 0
        z.BenutzerZeile[0] = qint16(quint8(teil[0]));
        z.BenutzerZeile[1] = qint16(quint8(teil[1]));
        a.EKey_Modus = quint8(teil[2]) % 4;
        z.Transponder_Modus = quint8(teil[2]) & 4 ? Benutzerzustand::TransponderSuchen : 0;
        using Art = Ausweisanfrage::Art;
        const bool suchen = z.Transponder_Modus == Benutzerzustand::TransponderSuchen;
        switch ((quint8(teil[2]) >> 3) & 3) {
        case 1:
            anfrage.gesendet(a.EKey_Modus == 0 ? Art::EKeyAnlernen : a.EKey_Modus == 1 ? Art::EKeySynchronisieren : Art::EKeySuchen,
                             z.BenutzerZeile[0]);
            break;
        case 2: anfrage.gesendet(suchen ? Art::TransponderSuchen : Art::TransponderAnlernen, z.BenutzerZeile[0]); break;
        case 3: anfrage.gesendet(Art::Finger, z.BenutzerZeile[1]); break;
        default: break;
        }
        const Benutzerzustand::Anfrage offen = z.Offene_Anfrage;
        const int anfrageZeile = anfrage.zeile();
        Puffer rx{};
        const QByteArray rahmen = teil.mid(3);
        std::copy_n(rahmen.constData(), std::min<qsizetype>(rahmen.size(), quint8(rahmen[1]) + 2), rx.begin());

        QList<Zeile> vorher;
        for (int row = ErsteZeile; row <= LetzteZeile; ++row)
            vorher << zeile(m, row);
        const bool erfolg = rx[2] == 161 && rx[13] == 10;
        const QByteArray fsdVorher =
            erfolg ? p.lesen(QStringLiteral("DAT/") + FsTemplatedatei::Dateiname).value_or(QByteArray()) : QByteArray();

        verteiler.Stationsantwort(rx);

        using Anfrage = Benutzerzustand::Anfrage;
        const quint8 code = rx[2];
        const bool lesbar = Antwort_Reicht_Bis(rx, code == 129 ? 33 : code == 163 ? 29 : code == 161 ? 13 : 4);
        const bool genommen = lesbar && ((code == 129 && offen == Anfrage::EKey) || (code == 163 && offen == Anfrage::Transponder) ||
                                         ((code == 161 || code == 162) && offen == Anfrage::Finger));
        const bool anlernen = genommen && ((code == 129 && a.EKey_Modus == 0) || (code == 163 && !suchen));
        const bool enrolled = genommen && code == 161 && rx[13] == 10;
        for (int row = ErsteZeile; row <= LetzteZeile; ++row) {
            const Zeile jetzt = zeile(m, row);
            const Zeile& alt = vorher[row - ErsteZeile];
            if (jetzt.id != alt.id || jetzt.daten != alt.daten) {
                pruefen(anlernen && row == anfrageZeile, "a key is stored only by an open teach-in, into its user's row");
                schluesselPruefen(m, row, rx, gruppen.PbGruppen);
            }
            if (jetzt.bezeichnung != alt.bezeichnung || jetzt.fsId != alt.fsId)
                pruefen(enrolled && row == anfrageZeile, "a fingerprint is stored only by an open enrolment, into its row");
        }

        if (genommen && code == 162) {
            if (rx[3] == 1) {
                vorlage.clear();
                vorlageGanz = true;
            }
            const int n = std::min<int>(rx[4], rx[1] - 3);
            for (int j = 0; j < n; ++j)
                vorlage += char(rx[size_t(5 + j)]);
        } else if (genommen && (code == 129 || code == 163)) {
            vorlageGanz = false; // the key's texts took the box
        }

        const int r1 = anfrageZeile;
        if (!(enrolled && istBenutzerzeile(r1)))
            continue;
        const Zeile jetzt = zeile(m, r1);
        const QByteArray fsd = p.lesen(QStringLiteral("DAT/") + FsTemplatedatei::Dateiname).value_or(QByteArray());
        if (jetzt == vorher[r1 - ErsteZeile]) {
            pruefen(fsd == fsdVorher, "a template not stored leaves the template file");
            continue;
        }
        // Stored: the slot, the record, the rest of the file.
        const int slot = Fingerabdruck::slotNummer(jetzt.bezeichnung);
        pruefen(slot >= 1 && slot <= FsTemplatedatei::Slots, "an enrolled row shows its slot");
        pruefen(!gespeicherteSlots.contains(slot), "the slot is none the saved user file holds");
        for (int row = ErsteZeile; row <= LetzteZeile; ++row)
            pruefen(row == r1 || Fingerabdruck::slotNummer(m.text(row, Bezeichnung)) != slot, "the slot is none another row holds");
        const qsizetype anfang = qsizetype(slot + FsTemplatedatei::ErsterSatz - 2) * FsTemplatedatei::Laenge;
        const QByteArray neu = satz(fsd, FsTemplatedatei::Laenge, slot + FsTemplatedatei::ErsterSatz - 1);
        pruefen(fsd.size() == std::max(fsdVorher.size(), anfang + FsTemplatedatei::Laenge), "the file grows only to the slot's record");
        pruefen(fsd.left(anfang) == fsdVorher.left(anfang).leftJustified(anfang, '\0'),
                "the records before the slot's stay");
        pruefen(gleichAb(fsdVorher, fsd, anfang + FsTemplatedatei::Laenge), "the records after the slot's stay");
        const QByteArray id = Field::raw(neu, FsTemplatedatei::Id.offset, FsTemplatedatei::Id.breite).trimmed();
        pruefen(!id.isEmpty() && id == jetzt.fsId.toLatin1(), "the row holds the enrolment's identifier");
        if (!vorlageGanz)
            continue;
        // The lock programming's view: the first record of that identifier gives the template.
        bool frueher = false;
        for (int s = 1; s < slot + FsTemplatedatei::ErsterSatz - 1; ++s)
            frueher = frueher || Vorlagensuche::schluessel(Field::raw(satz(fsd, FsTemplatedatei::Laenge, s),
                                                                      FsTemplatedatei::Id.offset, FsTemplatedatei::Id.breite)) ==
                                     Vorlagensuche::schluessel(id);
        if (frueher)
            continue; // an older record of the same second comes first
        Vorlagensuche suche2(FsTemplatedatei::pfad(p.paths()));
        QByteArray text;
        pruefen(suche2.suchen(id, text) == Vorlagensuche::Treffer::Gefunden, "the lock programming finds the template");
        TemplateEintrag e;
        if (vorlage.size() <= TemplateEintrag::MaxBytes) {
            pruefen(Template_Einlesen(text, 0, 0, e), "the template reads as one");
            pruefen(std::equal(vorlage.begin(), vorlage.end(), e.Daten.begin(),
                               [](char c, quint8 b) { return quint8(c) == b; }) &&
                        std::all_of(e.Daten.begin() + vorlage.size(), e.Daten.end(), [](quint8 b) { return b == 0; }),
                    "the template carries the bytes of the 162 answers");
        } else {
            pruefen(!Template_Einlesen(text, 0, 0, e), "a template longer than the table takes is refused");
        }
    }
    return 0;
}
