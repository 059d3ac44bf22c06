// The user records as the user window reads each of them into its grid row and writes the row
// back on "Speichern" without a change: the record layer of the user file, with the lock names of
// the lock list and the person time groups, on a grid of only the rows the input holds, in memory
// (the whole window's loading and saving through its files is the target benutzerdatei). Input:
// BX10X52WUJ9.UZG #ZEV# C64UX12H3D.EZG #ZEV# TIMGRP33T7.PBG (a missing part: the file is
// missing); records 1 to 250 of the user file are taken.
//
// Promised: a record comes back with its texts as stored (name, status, code, designation, key ID
// and data; the fingerprint identifier when it fits its 20 characters), its fingerprint marker
// where the row shows a finger, and its access mark of every lock as the lock programming reads
// the field ("X", "F", also of a lock without a name; "-" for anything else), in the layout the
// lock programming reads. With group names that tell the groups apart (as the time switch keeps
// them), a user keeps its time group (or an identifier that names none, as stored), and loading
// and saving the saved record again changes no byte.
#include "Programmordner.h"

#include "common/GridModel.h"
#include "common/PbGruppe.h"
#include "common/RecordFile.h"
#include "common/Zeitgruppen.h"
#include "locks/Tuereinstellung.h"
#include "programming/Feldtext.h"
#include "users/Benutzerdatei.h"
#include "users/Benutzerraster.h"
#include "users/Benutzersatz.h"
#include "users/Benutzerspalten.h"
#include "users/Schlossnamen.h"

using namespace Fuzz;
namespace B = Benutzersatz;

namespace {

// The lock names as the window takes them from the lock list (Schlosslistendatei), from its bytes.
class SchlossnamenAus : public Schlossnamen {
public:
    explicit SchlossnamenAus(std::optional<QByteArray> liste) : m_liste(std::move(liste)) {}
    std::optional<QStringList> namen() const override
    {
        if (!m_liste)
            return std::nullopt;
        QStringList n;
        for (int k = 1; k <= Benutzerspalten::Schlosse; ++k)
            n << Field::text(satz(*m_liste, Tuereinstellung::Laenge, k), Tuereinstellung::Name, Tuereinstellung::Name_Breite);
        return n;
    }

private:
    std::optional<QByteArray> m_liste;
};

// A group identifier as the user window compares it: cut at a NUL, without the blanks around it.
QByteArray kennung(const QByteArray& satz)
{
    return Field::trimField(B::lesen(satz, B::PbGruppeID)).trimmed();
}

// A field written as the lock programming reads it: the text, then NUL bytes (`nul` and a text)
// or blanks.
void layout(const QByteArray& s, B::Feld f, bool nul)
{
    const QByteArray v = B::lesen(s, f);
    const char pad = nul && !v.isEmpty() ? '\0' : ' ';
    pruefen(Field::raw(s, f.offset, f.breite) == v + QByteArray(f.breite - v.size(), pad), "a field in its layout");
}

// Loads `satz` into row r and writes the row back.
QByteArray durch(GridModel& m, int r, const QByteArray& satz, const Zeitgruppen::Tabelle& pb)
{
    Benutzerdatei::satzLaden(m, r, satz, pb);
    return Benutzerdatei::satz(m, r, pb);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> t = teile(data, size);
    const QByteArray datei = t.value(0);
    const int saetze = int(std::min<qsizetype>(B::Slots, (datei.size() + B::Laenge - 1) / B::Laenge));

    // Rows 0 (lock names) and 1, and two user rows per record: the first load and the second.
    GridModel m;
    m.setRedraw(false); // as while the window loads: nothing is drawn
    m.setSize(Benutzerspalten::ErsteZeile + 2 * saetze, Benutzerspalten::Spalten);
    Benutzerraster::Schlossnamen_Laden(m, SchlossnamenAus(t.size() > 1 ? std::optional(t[1]) : std::nullopt));
    Zeitgruppen gruppen;
    if (t.size() > 2) // as the window reads records 1 to 7 of the group file
        for (int i = 0; i < PbGruppe::Gruppen; ++i)
            gruppen.PbGruppen[size_t(i)] = satz(t[2], PbGruppe::Laenge, i + 1);
    const auto& pb = gruppen.PbGruppen;
    // The window shows a user's group by its name and saves the group of that name: only names
    // that tell the groups apart (as the time switch keeps them: no two alike), none of them "-"
    // (the window's mark of no group), and identifiers that name a group (not "-") keep every
    // user's group, and a user's record as saved.
    bool eindeutig = true;
    QStringList gezeigt;
    for (int i = 0; i < PbGruppe::Gruppen; ++i) {
        const QByteArray id = Field::trimField(pb[size_t(i)].mid(PbGruppe::ID, PbGruppe::ID_Breite)).trimmed();
        if (id.isEmpty())
            continue;
        const QString name = Benutzerraster::Gruppenname(pb[size_t(i)]).trimmed();
        eindeutig = eindeutig && id != "-" && name != QLatin1String("-") && !gezeigt.contains(name);
        gezeigt << name;
    }

    for (int k = 1; k <= saetze; ++k) {
        const QByteArray alt = satz(datei, B::Laenge, k);
        const int r = Benutzerspalten::ErsteZeile + 2 * (k - 1);
        const QByteArray neu = durch(m, r, alt, pb);
        pruefen(neu.size() == B::Laenge, "a record of 419 bytes");

        for (const B::Feld f : {B::Name, B::Status, B::Code, B::Bezeichnung, B::EKeyID, B::EKeyData})
            pruefen(B::lesen(neu, f) == B::lesen(alt, f), "a text comes back as stored");
        for (const B::Feld f : {B::Name, B::Bezeichnung, B::EKeyID, B::EKeyData})
            layout(neu, f, true);
        for (const B::Feld f : {B::Status, B::Code, B::FsMarker}) // the group's identifier goes back as the group file holds it
            layout(neu, f, false);

        const QByteArray fsId = ohneBlanks(B::lesen(alt, B::FsId));
        if (fsId.size() < B::FsId.breite)
            pruefen(B::lesen(neu, B::FsId) == fsId, "a fingerprint identifier comes back as stored");
        layout(neu, {B::FsId.offset, B::FsId.breite - 1}, true);
        pruefen(neu[B::FsId.offset + B::FsId.breite - 1] == ' ', "the identifier's last byte is a blank");

        const QByteArray g = kennung(alt);
        if (eindeutig)
            pruefen(kennung(neu) == (g.isEmpty() || g == "-" ? QByteArray("-") : g), "a user keeps its time group");

        const QByteArray marker = B::lesen(alt, B::FsMarker).trimmed();
        const bool finger = !ohneBlanks(B::lesen(alt, B::Name)).isEmpty() && !fsId.isEmpty() && (marker == "FS" || marker == "NO");
        pruefen(B::lesen(neu, B::FsMarker) == (finger ? marker : QByteArray("--")), "the fingerprint marker stays with its finger");

        // The marks as the lock programming reads them: the field as text (up to a NUL).
        const QByteArray zutrittAlt = B::lesen(alt, B::Zutritt);
        const QByteArray zutrittNeu = Field::raw(neu, B::Zutritt.offset, B::Zutritt.breite);
        for (int s = 0; s < Benutzerspalten::Schlosse; ++s) {
            const char z = s < zutrittAlt.size() ? zutrittAlt[s] : '-';
            pruefen(zutrittNeu[s] == (z == 'X' || z == 'F' ? z : '-'), "every lock keeps its access mark");
        }
        pruefen(zutrittNeu[Benutzerspalten::Schlosse] == ' ', "the marks end in a blank");

        if (eindeutig)
            pruefen(durch(m, r + 1, neu, pb) == neu, "loading and saving again changes no byte");
    }
    return 0;
}
