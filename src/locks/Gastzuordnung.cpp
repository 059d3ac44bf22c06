/*
 * Keeps the lock grid's guest columns: each lock's offset, its door mode and the day stamp of that
 * mode. Popup choices set these cells. The door modes are read from and written to a file of one
 * record per lock, which stores one of two byte values for the grid's mode caption and holds the
 * serial number as well.
 */
#include "locks/Gastzuordnung.h"

#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/RecordFile.h"
#include "common/Sprachtexte.h"
#include "common/Leerzeichen.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossdatei.h"
#include "locks/Seriennummer.h"
#include "locks/TuerModusRec.h"

using namespace SchlossGitter;

namespace {

// Text-table indices of the captions the grid shows for the two door modes.
constexpr int ModusA = 218;
constexpr int ModusB = 219;

} // namespace

Gastzuordnung::Gastzuordnung(GridModel& grid, const AppPaths& paths, const Sprachtexte& texte)
    : m_g(grid), m_paths(paths), m_texte(texte)
{
}

QString Gastzuordnung::Tagesstempel(const QDate& tag)
{
    // Days from 1 January 2000: 3 January 2000 gives "2", and a day before 2000 gives a negative
    // number.
    return QString::number(QDate(2000, 1, 1).daysTo(tag));
}

bool Gastzuordnung::offsetWaehlen(int zeile, int item, const GastOffset::Tabelle& offsets) const
{
    // An item outside 1 to 4 clears the lock's offset, and the call always succeeds.
    if (item < 1 || item > GastOffset::Anzahl) {
        m_g.setText(zeile, OffsetName, QString());
        m_g.setText(zeile, OffsetId, QString());
        return true;
    }
    int belegt = 0;
    for (int k = 1; k <= schloesser(m_g); ++k)
        belegt += !Leerzeichen::beide(m_g.text(k, OffsetName)).isEmpty();
    // The count includes this row: when four rows already hold an offset, even a change on one of
    // them is refused and the grid stays as it was.
    if (belegt >= GastOffset::Anzahl)
        return false;
    m_g.setText(zeile, OffsetName, offsets[size_t(item - 1)].Name);
    m_g.setText(zeile, OffsetId, offsets[size_t(item - 1)].Id);
    return true;
}

void Gastzuordnung::modusWaehlen(int zeile, int item, const QDate& heute) const
{
    // Item 1 sets mode A and stamps today, item 2 sets mode B and clears the stamp, and any other
    // item clears both.
    m_g.setText(zeile, Tuermodus, item == 1 ? m_texte[ModusA] : item == 2 ? m_texte[ModusB] : QString());
    m_g.setText(zeile, Tuerstempel, item == 1 ? Tagesstempel(heute) : QString());
}

void Gastzuordnung::Initial(const QDate& heute) const
{
    for (int k = 1; k <= schloesser(m_g); ++k)
        if (!Leerzeichen::beide(m_g.text(k, Tuermodus)).isEmpty())
            m_g.setText(k, Tuerstempel, Tagesstempel(heute));
}

void Gastzuordnung::Tuermodus_laden() const
{
    namespace T = TuerModusRec;
    const auto saetze = Schlossdatei::lesen(m_paths, T::Dateiname, T::Laenge, schloesser(m_g));
    // A failed read, or a read that gives no records, leaves the grid as it was.
    if (!saetze || saetze->isEmpty())
        return;
    for (int k = 1; k <= schloesser(m_g); ++k)
        Tuermodus_satzLaden(k, (*saetze)[k - 1]);
}

void Gastzuordnung::Tuermodus_satzLaden(int k, const QByteArray& s) const
{
    namespace T = TuerModusRec;
    const QByteArray modus = Field::raw(s, T::Mode, T::Mode_Breite);
    // A stored mode that matches neither value leaves the mode cell empty; the stamp comes back as
    // stored.
    m_g.setText(k, Tuermodus, modus == T::ModusA ? m_texte[ModusA] : modus == T::ModusB ? m_texte[ModusB] : QString());
    m_g.setText(k, Tuerstempel, CodePage::fromCp1252(Field::raw(s, T::Stamp, T::Stamp_Breite)));
}

void Gastzuordnung::Tuermodus_speichern(Schreibfehler& fehler) const
{
    Schlossdatei::schreiben(m_paths, TuerModusRec::Dateiname, TuerModusRec::Laenge, schloesser(m_g),
                            [this](int k) { return Tuermodus_satz(k); }, fehler);
}

QByteArray Gastzuordnung::Tuermodus_satz(int k) const
{
    namespace T = TuerModusRec;
    QByteArray s(T::Laenge, ' ');
    const QString modus = Leerzeichen::beide(m_g.text(k, Tuermodus));
    if (!modus.isEmpty())
        Field::setBytes(s, T::Mode, T::Mode_Breite, modus == m_texte[ModusA] ? T::ModusA : T::ModusB);
    Seriennummer::felderSchreiben(s, T::SN1, Seriennummer::teile(m_g.text(k, SerienNr)));
    Field::setText(s, T::Stamp, T::Stamp_Breite, Leerzeichen::beide(m_g.text(k, Tuerstempel)));
    return s;
}
