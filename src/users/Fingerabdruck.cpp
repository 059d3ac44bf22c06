/*
 * Handles the station's fingerprint enrolment answers and the finger popup's actions on the user
 * grid. Kartendaten gathers the template as text in Text3 over one or more answers. Anlernstatus
 * passes the enrolment steps to the Anlernanzeige window until state 10, when Template_Speichern
 * writes Text3 into the template file under the slot FsSlot_Suchen picks and then marks the grid
 * row. FS_loeschen and the premium and standard pair change a row's fingerprint cells in the grid
 * only. The grid and the window are optional pointers: without a grid the grid methods do nothing
 * or report a wrong row, and without the window no progress is shown.
 */
#include "users/Fingerabdruck.h"

#include "common/Clock.h"
#include "common/CodePage.h"
#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/Satzbereich.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/ZusatzTexte.h"
#include "link/stations/Stationszustand.h"
#include "users/Anlernanzeige.h"
#include "users/Behaltenes.h"
#include "users/Benutzerdatei.h"
#include "users/Benutzersatz.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerzustand.h"
#include "users/FsTemplatedatei.h"
#include "common/Leerzeichen.h"

#include <QDateTime>
#include <QTimeZone>

using namespace Benutzerspalten;

namespace {

const QString SlotText = QStringLiteral("Slot_Nr:");

} // namespace

int Fingerabdruck::slotNummer(const QString& bezeichnung)
{
    // The designation is trimmed at both ends first, so blanks around "Slot_Nr:" do not hide the
    // slot.
    const QString t = Leerzeichen::beide(bezeichnung);
    if (!t.startsWith(SlotText))
        return 0;
    int n = 0;
    // The three characters after "Slot_Nr:" and its blank are read digit by digit, stopping at the
    // first non-digit: "Slot_Nr: 007" gives 0, 0, 7 and so 7, while "Slot_Nr: 12x" gives 12.
    for (const QChar c : Leerzeichen::links(t.mid(9, 3))) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

Fingerabdruck::Fingerabdruck(Kontext& k, Benutzerzustand& zustand, Stationszustand& stationen)
    : m_k(k), m_z(zustand), m_s(stationen)
{
}

void Fingerabdruck::Kartendaten(const Puffer& rx)
{
    // A byte 3 of 1 starts a new template; any other value appends to the text the earlier answers
    // collected.
    if (rx[3] == 1)
        m_z.Text3.clear();
    // The count is the frame's word, but only the bytes the frame holds (5..LEN+1) are taken.
    const int n = qMin(int(rx[4]), rx[1] - 3);
    for (int i = 0; i < n; ++i)
        m_z.Text3 += QString::number(rx[size_t(5 + i)]) + QStringLiteral(" : ");
}

void Fingerabdruck::Anlernstatus(const Puffer& rx, int zeile)
{
    struct Schritt {
        quint8 zustand;
        int fortschritt;
        const char* text;
    };
    // Each step sets the progress bar. State 12 resets it to 0 without a step text, and states 13
    // to 39 each add 300 and show the next swipe prompt. State 10 (done) sets it to 1500.
    static constexpr Schritt Schritte[] = {
        {12, 0, nullptr}, {13, 300, "Swipe finger - 2x"}, {14, 600, "Swipe finger - 3x"},
        {38, 900, "Swipe finger - 4x"}, {39, 1200, "Swipe finger - 5x"}};
    // The hint states show a warning in the window and leave the progress where it was, so the
    // operator repeats the swipe.
    static const std::pair<quint8, QString> Hinweise[] = {
        {28, QStringLiteral("Zu Schnell! Bitte vorgang wiederholen.")},
        {29, QString::fromUtf8("Finger zu schräg angeordnet ! Bitte vorgang wiederholen.")},
        {30, QStringLiteral("Zu Kurz! Bitte vorgang wiederholen.")},
        {36, QStringLiteral("Bitte Finger mittig Positionieren! Bitte vorgang wiederholen.")}};

    const quint8 zustand = rx[13];
    if (zustand == 10) {
        // The template is stored before the window is told of success, so a failed store still
        // shows the OK.
        Template_Speichern(zeile);
        if (m_anzeige) {
            m_anzeige->fortschritt(1500);
            m_anzeige->erfolg();
            m_anzeige->schritt(QStringLiteral("Enroll Finger : OK"));
        }
        return;
    }
    for (const Schritt& s : Schritte) {
        if (s.zustand != zustand)
            continue;
        if (m_anzeige) {
            m_anzeige->fortschritt(s.fortschritt);
            if (s.text)
                m_anzeige->schritt(QString::fromLatin1(s.text));
        }
        return;
    }
    for (const auto& [z, hinweis] : Hinweise) {
        if (z == zustand) {
            if (m_anzeige)
                m_anzeige->hinweis(hinweis);
            return;
        }
    }
    // A state found in neither table only sets AntwortFlag. The window is not changed.
    m_s.AntwortFlag = 1;
}

void Fingerabdruck::Template_Speichern(int r)
{
    if (!m_raster || !istBenutzerzeile(r)) {
        melden(FalscheZeile);
        return;
    }
    // A template the record's field would cut is not stored: cut, it is no template any more.
    if (CodePage::toCp1252(Leerzeichen::links(m_z.Text3)).size() > FsTemplatedatei::Template.breite) {
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::TemplateZuLang));
        return;
    }
    // Seconds since 01.01.2000 00:00:00 on the wall clock (a summer-time hour does not count).
    const QDateTime jetzt = m_k.clock.now();
    const QDateTime anfang(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The clock's date and time are read again as if they were UTC, so a summer-time shift adds no
    // hour. For example, 02.01.2000 00:00:10 on the clock gives 86410.
    const QByteArray id = QByteArray::number(anfang.secsTo(QDateTime(jetzt.date(), jetzt.time(), QTimeZone::utc())));
    // The slot is searched only after the length check, so a template that is too long never
    // claims a slot.
    const int slot = FsSlot_Suchen();
    if (slot == 0) {
        melden(FalscherSlot);
        return;
    }
    QString fehler;
    // The grid is changed only after the file write succeeds, so a failed write leaves the row
    // untouched.
    if (!FsTemplatedatei::schreiben(m_k.paths, slot, FsTemplatedatei::satz(r, id, m_z.Text3), &fehler)) {
        Speicherfehler_Melden(m_k, FsTemplatedatei::pfad(m_k.paths), fehler);
        return;
    }
    GridModel& m = *m_raster;
    m.setText(r, FsId, QString::fromLatin1(id));
    m.setCurrent(r, Finger);
    m.setCellPicture(r, Finger, BildFinger);
    // The slot is padded to three digits, so slot 7 becomes "Slot_Nr: 007". slotNummer reads that
    // back as 7, and later FsSlot_Suchen calls then see the slot as taken.
    m.setText(r, Bezeichnung, QStringLiteral("Slot_Nr: ") + QStringLiteral("%1").arg(slot, 3, 10, QLatin1Char('0')));
}

int Fingerabdruck::FsSlot_Suchen()
{
    if (!m_raster)
        return 0;
    // Indexes 1 to 999 can be marked. Slot numbers outside that range are ignored in both passes.
    std::array<bool, 1000> belegt{};
    // The saved user file first: a finger deleted in the table, or a table emptied by "Neu",
    // keeps its template until the table is saved, and the locks may still be given it.
    const auto gespeichert = Satzbereich::lesen(Benutzerdatei::pfad(m_k.paths), Benutzersatz::Laenge, 1, Benutzersatz::Slots);
    if (!gespeichert)
        return 0; // which slots are taken cannot be known: none is given
    for (const QByteArray& satz : *gespeichert) {
        const int n = slotNummer(CodePage::fromCp1252(Benutzersatz::lesen(satz, Benutzersatz::Bezeichnung)));
        if (n > 0 && n < 1000)
            belegt[size_t(n)] = true;
    }
    // A second table, imRaster, tracks the grid's slots alone, so a duplicate is reported only
    // between grid rows and not against the saved file. The search still goes on after the report.
    std::array<bool, 1000> imRaster{};
    for (int r = ErsteZeile; r <= LetzteZeile; ++r) {
        const int n = slotNummer(m_raster->text(r, Bezeichnung));
        if (n <= 0 || n >= 1000)
            continue;
        if (imRaster[size_t(n)])
            melden(SlotDoppelt);
        imRaster[size_t(n)] = true;
        belegt[size_t(n)] = true;
    }
    // Example: if the saved file holds slots 1 and 2 and the grid holds slot 3, the result is 4.
    // If all of 1 to 250 are taken, the result is 0.
    for (int n = 1; n <= FsTemplatedatei::Slots; ++n)
        if (!belegt[size_t(n)])
            return n;
    return 0;
}

void Fingerabdruck::FS_loeschen()
{
    // The row comes from BenutzerZeile[1], which the grid's mouse press sets on the finger column
    // and resets on every other press.
    const int r = m_z.BenutzerZeile[1];
    if (!m_raster || !istBenutzerzeile(r))
        return;
    const QString frage = QStringLiteral("Fingerscan ") + m_k.text(46) + QStringLiteral(" ?\r\n") + m_k.text(281) +
                          QStringLiteral("\r\n") + m_k.text(282);
    // The default answer is No, so pressing Enter without choosing keeps the fingerprint.
    if (m_k.dialogs.show(m_k.text(23), frage, Dialogs::Icon::None, Dialogs::Buttons::YesNo, Dialogs::Answer::No) !=
        Dialogs::Answer::Yes)
        return;
    GridModel& m = *m_raster;
    // Redraw is off while the cells change and comes back on at the end.
    m.setRedraw(false);
    // Clearing the designation frees the slot in the grid. The saved user file still holds it
    // until the table is saved, and FsSlot_Suchen checks that file too.
    m.setText(r, Bezeichnung, QString());
    m.setText(r, FsId, QString());
    m.setCellPicture(r, Finger, BildLeer);
    for (int c = ErstesSchloss; c <= LetztesSchloss; ++c)
        if (Leerzeichen::beide(m.text(r, c)) == QLatin1String("F"))
            m.setText(r, c, QStringLiteral(" "));
    Behaltenes::Fingermarken_Vergessen(m, r); // no "F" of a lock without a name either
    m.setCurrent(r, Finger);
    m.setRedraw(true);
}

void Fingerabdruck::F5_FSpremium()
{
    fingerArt(true);
}

void Fingerabdruck::F5_FSstandard()
{
    fingerArt(false);
}

void Fingerabdruck::fingerArt(bool premium)
{
    if (!m_raster)
        return;
    GridModel& m = *m_raster;
    const int r = m.currentRow();
    // A row without a trimmed FsId has no fingerprint and is left alone.
    const QString id = Leerzeichen::beide(m.text(r, FsId));
    if (!istBenutzerzeile(r) || id.isEmpty())
        return;
    const QString praefix = QStringLiteral("PR");
    // The prefix is added or removed only once, so calling premium twice on "12345" gives
    // "PR12345" both times. The picture is set either way.
    if (premium && !id.startsWith(praefix))
        m.setText(r, FsId, praefix + id);
    else if (!premium && id.startsWith(praefix))
        m.setText(r, FsId, id.mid(2));
    m.setCellPicture(r, Finger, premium ? BildPremium : BildFinger);
}

void Fingerabdruck::melden(const QString& text)
{
    m_k.dialogs.show(Titel::Programm, text, Dialogs::Icon::None, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
}
