/*
 * Builds the guest timer window, reads its offset, guest time, time-slot and selection files, and
 * writes them back as one save. The constructor only creates the controls. F42_FormLaden fills
 * them and records what was loaded: the guest times as last stored, whether the guest time and
 * selection files were readable, and the selection's number from auswahlStand. speicherabbild
 * turns the current contents into the bytes the files would hold, so changes can be detected.
 * speichern writes the offsets first, then the guest times, then the selection, and records in
 * m_stand what reached disk.
 */
#include "guest/F42.h"

#include "common/CellEditor.h"
#include "common/Clock.h"
#include "common/CodePage.h"
#include "common/Dateipruefung.h"
#include "common/Dialogs.h"
#include "common/Eingabefilter.h"
#include "common/FileStore.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Leerzeichen.h"
#include "common/Speichergrund.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "common/Zeitfeld.h"
#include "common/ZusatzTexte.h"
#include "guest/Gastoffsetdatei.h"
#include "guest/Gasttimerauswahl.h"
#include "guest/Gastzeitdatei.h"
#include "timeprog/Zeitfenster.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <optional>

namespace {

// These defaults go into the boxes, and become the stored guest times, when the time window file
// is missing or a line holds no valid time.
const QString StartVorgabe = QStringLiteral("09:30");
const QString EndeVorgabe = QStringLiteral("15:00");

} // namespace

// m_tabelle is built from both grids' models, so m_fgk42 and m_fgk42b must stay declared before it
// in the class.
F42::F42(Kontext& kontext)
    : Gastfenster(kontext, QStringLiteral("F42")), m_fgk42(new GridView(this)), m_fgk42b(new GridView(this)),
      m_tabelle(m_fgk42->gridModel(), m_fgk42b->gridModel(), kontext.texte)
{
    // The constructor builds controls only; no file is read until F42_FormLaden.
    werkzeugleisteAnlegen();
    rahmenAnlegen();
    editorenAnlegen();
}

F42::~F42() = default;

void F42::rahmenAnlegen()
{
    const QString doppelpunkt = QStringLiteral(" :");

    // The guest time window.
    QGroupBox* frame1 = rahmen(this, QStringLiteral("Frame1"), m_k.text(210));
    frame1->setGeometry(Twips::rect(360, 840, 4815, 1545));
    label(frame1, QStringLiteral("Label2"), m_k.text(206) + doppelpunkt, 120, 450, 2400, 300);
    label(frame1, QStringLiteral("Label3"), m_k.text(207) + doppelpunkt, 120, 990, 2400, 300);
    m_text1 = new QLineEdit(frame1);
    m_text1->setObjectName(QStringLiteral("Text1"));
    // Positions are given in twips and converted to pixels, matching the Twips::rect and label
    // calls around them.
    m_text1->setGeometry(Twips::toPx(2640), Twips::toPx(390), Twips::toPx(1170), Twips::toPx(405));
    m_text2 = new QLineEdit(frame1);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setGeometry(Twips::toPx(2640), Twips::toPx(930), Twips::toPx(1170), Twips::toPx(405));
    label(frame1, QStringLiteral("Label4"), QStringLiteral("hh:mm"), 3960, 450, 780, 300);
    label(frame1, QStringLiteral("Label5"), QStringLiteral("hh:mm"), 3960, 990, 780, 300);
    // Each Zeitfeld wraps its line edit and provides the hh:mm typing and the weiter and
    // doppelklick signals used below.
    m_start = new Zeitfeld(m_text1);
    m_ende = new Zeitfeld(m_text2);
    m_text1->show();
    m_text2->show();
    // Focus moves from the start box to the end box, and from the end box to the offset grid,
    // whether by Enter, Tab or a double-click.
    connect(m_start, &Zeitfeld::weiter, this, [this] { m_text2->setFocus(); });
    connect(m_ende, &Zeitfeld::weiter, this, [this] { m_fgk42->setFocus(); });
    connect(m_ende, &Zeitfeld::doppelklick, this, [this] { m_fgk42->setFocus(); });

    // The guest mode.
    QGroupBox* frame2 = rahmen(this, QStringLiteral("Frame2"), m_k.text(223));
    frame2->setGeometry(Twips::rect(5520, 840, 4815, 1545));
    label(frame2, QStringLiteral("Label6"), m_k.text(224) + doppelpunkt, 120, 450, 1800, 300);
    m_combo1 = new QComboBox(frame2);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setGeometry(Twips::toPx(2040), Twips::toPx(390), Twips::toPx(2520), Twips::toPx(405));
    // Index 0 is taken as hotel mode and index 1 as the other mode; auswahlStand, speichern and
    // F42_FormLaden all rely on this order.
    m_combo1->addItems({m_k.text(225), m_k.text(226)});
    m_combo1->setCurrentIndex(0);

    // The offsets and the time slots.
    QFont titel = font();
    titel.setBold(true);
    QLabel* label1 = label(this, QStringLiteral("Label1"), m_k.text(212), 360, 2760, 6000, 330);
    label1->setFont(titel);
    m_fgk42->setObjectName(QStringLiteral("FGK42"));
    m_fgk42b->setObjectName(QStringLiteral("FGK42B"));
    // The table sets up both grids before they are sized and placed below.
    m_tabelle.gridsEinrichten();
    m_fgk42->setGeometryTwips(360, 3120, 5950 + 45, 5 * 350 + 45);
    QLabel* label7 = label(this, QStringLiteral("Label7"), m_k.text(39), 7080, 2760, 6000, 330);
    label7->setFont(titel);
    m_fgk42b->setGeometryTwips(7080, 3120, 6500 + 45, 9 * 350 + 45);

    connect(m_fgk42, &GridView::cellDoubleClicked, this, [this] { FGK42_DblClick(); });
    connect(m_fgk42, &GridView::keyChar, this, &F42::FGK42_KeyPress);
    // Only the button and the global position are passed on, so the popup opens where the mouse
    // is.
    connect(m_fgk42, &GridView::cellPressed, this,
            [this](int, int, Qt::MouseButton b, const QPoint& p) { FGK42_MouseDown(b, p); });
    connect(m_fgk42b, &GridView::cellClicked, this, [this] { FGK42B_Click(); });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("M_FGK42"));
    QAction* loeschen = m_popup->addAction(Woertlich::beschriftung(m_k.text(127)));
    loeschen->setObjectName(QStringLiteral("F42Loeschen"));
    connect(loeschen, &QAction::triggered, this, &F42::F42Loeschen_Click);
}

void F42::editorenAnlegen()
{
    // The editors use the grid's font so that their text matches the cell they cover.
    const QFont schrift = m_fgk42->font();

    m_text4 = new QLineEdit(this);
    m_text4->setObjectName(QStringLiteral("Text4"));
    m_text4->setFont(schrift);
    // An offset's name is single-byte text of at most 20 characters, whatever way it gets in.
    Eingabefilter::einrichten(*m_text4, GastOffset::Name_Breite, Eingabefilter::cp1252Zeichen);
    m_namenEditor = new CellEditor(m_text4);
    // The handler receives the key code by reference; setting it to 0 swallows the key after it
    // has been handled.
    m_namenEditor->setKeyHandler([this](int& code) { Text4_KeyPress(code); });
    connect(m_namenEditor, &CellEditor::doubleClicked, this, &F42::Text4_DblClick);

    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_zeitEditor = new Zeitfeld(m_text3);
    // Enter, Tab and a double-click all commit the time; Esc goes to Text3_Abbrechen, which puts
    // back the cell's old text.
    connect(m_zeitEditor, &Zeitfeld::weiter, this, &F42::Text3_DblClick);
    connect(m_zeitEditor, &Zeitfeld::doppelklick, this, &F42::Text3_DblClick);
    connect(m_zeitEditor, &Zeitfeld::abbrechen, this, &F42::Text3_Abbrechen);

    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setFont(schrift);
    m_bezugEditor = new CellEditor(m_list1);
    m_bezugEditor->setKeyHandler([this](int& code) { List1_KeyPress(code); });
    connect(m_bezugEditor, &CellEditor::doubleClicked, this, &F42::List1_DblClick);
}

void F42::F42_FormLaden()
{
    // The stored window position is used only when one has been set.
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
    // Editors left open by an earlier showing are closed, and the grid is enabled again because an
    // open name or time editor disables it.
    m_namenEditor->close();
    m_zeitEditor->editor().close();
    m_bezugEditor->close();
    m_fgk42->setEnabled(true);
    m_taste = 0;
    // Every file of the window that exists but cannot be read, in one message; an offset or
    // time-slot file whose length does not fit its records, in another.
    const QString zeiten = Gastzeitdatei::pfad(m_k.paths);
    const QString auswahl = Gasttimerauswahl::pfad(m_k.paths);
    // The offset and time-slot files are checked against their record length and count; the guest
    // time and selection files are passed with 0.
    Dateipruefung::melden(m_k, {{Gastoffsetdatei::pfad(m_k.paths), GastOffset::Laenge, GastOffset::Anzahl},
                                {zeiten, 0},
                                {auswahl, 0},
                                {Zeitfenster::pfad(m_k.paths), Zeitfenster::Laenge, Zeitfenster::Anzahl}});
    m_tabelle.Gast_Offset_Laden(m_k.paths);
    // Readability is noted before the file is loaded, so speichern later knows whether it may
    // write the file when nothing was changed.
    m_zeitenGelesen = Dateipruefung::lesbar(zeiten);
    OffsetSetup_Laden();
    if (!m_tabelle.Zeitfenster_Laden(m_k.paths))
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::GasttimerTagUnbekannt) + QStringLiteral("\r\n") +
                                                 Zeitfenster::pfad(m_k.paths));
    m_auswahlGelesen = Dateipruefung::lesbar(auswahl);
    // No value leaves the combo as it is; true selects index 0 (hotel), false selects index 1.
    if (const auto hotel = m_tabelle.Gasttimer_Auswahl_Laden(m_k.paths))
        m_combo1->setCurrentIndex(*hotel ? 0 : 1);
    // This is taken after the selection is loaded, so right after loading auswahlStand() equals
    // m_geladeneAuswahl and nothing counts as changed.
    m_geladeneAuswahl = auswahlStand();
    gelesenFesthalten();
}

void F42::OffsetSetup_Laden()
{
    QString start = StartVorgabe;
    QString ende = EndeVorgabe;
    if (const auto zeit = Gastzeitdatei::laden(m_k.paths)) {
        // Both sides are trimmed before the check. For example, "08:00 " becomes "08:00" and is
        // used, while a line that is not hh:mm keeps the default.
        if (Zeitfeld::istZeit(Leerzeichen::beide(zeit->Start)))
            start = Leerzeichen::beide(zeit->Start);
        if (Zeitfeld::istZeit(Leerzeichen::beide(zeit->Ende)))
            ende = Leerzeichen::beide(zeit->Ende);
    }
    // The boxes and the stored times get the same values, so zeitenNeu in speichern is false until
    // the operator edits a box.
    m_start->setzen(start);
    m_ende->setzen(ende);
    m_gespeicherterStart = start;
    m_gespeichertesEnde = ende;
}

QString F42::start() const
{
    return Leerzeichen::beide(m_text1->text());
}

QString F42::ende() const
{
    return Leerzeichen::beide(m_text2->text());
}

bool F42::OffsetSetup_Speichern(QString* fehler)
{
    // Today's date is passed along to head the written file.
    return Gastzeitdatei::speichern(m_k.paths, start(), ende(), m_k.clock.today(), fehler);
}

// --- saving ---

Speicherstand::Abbild F42::speicherabbild() const
{
    // The guest times and the selection without the day of saving that heads their files.
    Speicherstand::Abbild a;
    // The offset records are concatenated in table order, with references already moved from the
    // stored guest times to those now in the boxes.
    QByteArray offsets;
    for (const GastOffset::Gast_Offset& o :
         m_tabelle.nachgefuehrt(m_gespeicherterStart, m_gespeichertesEnde, start(), ende()))
        offsets += GastOffset::satzBilden(o);
    a.setzen(Gastoffsetdatei::pfad(m_k.paths), offsets);
    a.setzen(Gastzeitdatei::pfad(m_k.paths), CodePage::toCp1252(start() + QStringLiteral("\r\n") + ende()));
    a.setzen(Gasttimerauswahl::pfad(m_k.paths), QByteArray::number(auswahlStand()));
    return a;
}

int F42::auswahlStand() const
{
    // Object mode sets bit 0x100 on top of that mode's selection mask. For example, a mask of 5
    // gives 5 in hotel mode and 0x105 (261) in object mode, so switching the mode alone counts as
    // a change.
    const bool hotel = m_combo1->currentIndex() == 0;
    return m_tabelle.auswahl(hotel).maske() | (hotel ? 0 : 0x100);
}

bool F42::speichern()
{
    // Open editors went into their cells before (Editorfenster).
    //
    // The three files are one save. The guest card takes an offset only while its reference is
    // one of the stored guest times, so the offsets go first, their references already moved to
    // the new guest times, and the guest times follow only once the offsets are stored. When the
    // guest times then fail, the offset file gets back what it held. A file that could not be
    // read when the window opened is written only when the operator changed what it holds.
    struct Fehler {
        QString pfad;
        QString grund;
    };
    const Speicherstand::Abbild abbild = speicherabbild();
    QList<Fehler> fehler;
    QStringList unlesbar;
    QStringList gespeichert;
    const QString zusammen = m_k.text(ZusatzTexte::GastzeitenMitOffsets);

    // This compares the trimmed box texts with the times last stored, not with what the file holds
    // now.
    const bool zeitenNeu = start() != m_gespeicherterStart || ende() != m_gespeichertesEnde;
    // Example: if the time file was unreadable at load and the boxes are unchanged, it is not
    // written; once the operator edits a box, it is written.
    const bool zeitenSchreiben = m_zeitenGelesen || zeitenNeu;

    const QString offsetPfad = Gastoffsetdatei::pfad(m_k.paths);
    bool offsetsGeschrieben = false;
    // The offset file as it was before this save (missing: nothing to read), to put it back.
    std::optional<QByteArray> offsetsVorher;
    bool offsetsFehlten = false;
    if (!m_tabelle.offsetsGelesen()) {
        // Not written: its rows do not hold the offsets' identifiers. It keeps new guest times
        // back too, as its references cannot follow them.
        if (m_tabelle.offsetsGeaendert() || zeitenNeu)
            unlesbar << offsetPfad;
    } else {
        // Whether the file exists is noted before the read, so a rollback can tell "was missing"
        // apart from "could not be read".
        offsetsFehlten = !QFileInfo::exists(offsetPfad);
        offsetsVorher = FileStore::readAll(offsetPfad);
        // References are moved only when the guest times will be written; otherwise they must keep
        // pointing at the stored times.
        const Gastoffsetdatei::Offsets offsets =
            zeitenSchreiben ? m_tabelle.nachgefuehrt(m_gespeicherterStart, m_gespeichertesEnde, start(), ende())
                            : m_tabelle.offsets();
        QString grund;
        offsetsGeschrieben = m_tabelle.Gast_Offset_Speichern(m_k.paths, offsets, &grund);
        if (!offsetsGeschrieben)
            fehler.append({offsetPfad, grund});
    }

    const QString zeitPfad = Gastzeitdatei::pfad(m_k.paths);
    if (zeitenSchreiben) {
        QString grund;
        // New times are not written unless the offsets were, because stored offsets would
        // otherwise refer to times the file no longer holds.
        if (zeitenNeu && !offsetsGeschrieben) {
            fehler.append({zeitPfad, zusammen}); // the stored offsets refer to the stored times
        } else if (OffsetSetup_Speichern(&grund)) {
            // The table's references follow before the stored times are replaced, because
            // bezuegeNachfuehren needs both the old values and the new ones.
            m_tabelle.bezuegeNachfuehren(m_gespeicherterStart, m_gespeichertesEnde, start(), ende());
            m_gespeicherterStart = start();
            m_gespeichertesEnde = ende();
            m_zeitenGelesen = true;
            gespeichert << zeitPfad;
        } else {
            fehler.append({zeitPfad, grund});
            // The offsets written refer to guest times that are not stored: back to what the
            // file held.
            const auto zuruecksetzen = [&] {
                return offsetsVorher ? FileStore::saveAll(offsetPfad, *offsetsVorher)
                                     : offsetsFehlten && QFile::remove(offsetPfad);
            };
            // A rollback happens only when the times changed; unchanged times mean the written
            // offsets still match the stored times.
            if (zeitenNeu && offsetsGeschrieben && zuruecksetzen()) {
                offsetsGeschrieben = false;
                fehler.append({offsetPfad, zusammen});
            }
        }
    }
    // Placed first so the list of saved files follows the write order.
    if (offsetsGeschrieben)
        gespeichert.prepend(offsetPfad);

    const QString auswahlPfad = Gasttimerauswahl::pfad(m_k.paths);
    // The selection is written when its file was readable at load or when the mode or selection
    // differs from what was loaded.
    if (m_auswahlGelesen || auswahlStand() != m_geladeneAuswahl) {
        QString grund;
        if (m_tabelle.Gasttimer_Auswahl_Speichern(m_k.paths, m_combo1->currentIndex() == 0, m_k.clock.today(), &grund)) {
            m_auswahlGelesen = true;
            gespeichert << auswahlPfad;
        } else {
            fehler.append({auswahlPfad, grund});
        }
    }

    // Unreadable files and failed writes both count as not saved, so m_stand keeps treating them
    // as changed and leaving the window asks again.
    QStringList nichtGespeichert = unlesbar;
    for (const Fehler& f : fehler)
        nichtGespeichert << f.pfad;
    m_stand.festhalten(abbild, nichtGespeichert);
    if (nichtGespeichert.isEmpty())
        return true;
    // What was not saved and why, then what was.
    const QString zeile = QStringLiteral("\r\n");
    QStringList teile;
    if (!fehler.isEmpty()) {
        QString t = m_k.text(ZusatzTexte::DateiNichtGespeichert);
        for (const Fehler& f : fehler)
            t += zeile + f.pfad + (f.grund.isEmpty() ? QString() : zeile + Speichergrund::text(m_k.texte, f.grund));
        teile << t;
    }
    if (!unlesbar.isEmpty())
        teile << m_k.text(ZusatzTexte::DateiNichtGelesen) + zeile + unlesbar.join(zeile);
    if (!gespeichert.isEmpty())
        teile << m_k.text(ZusatzTexte::DateienGespeichert) + zeile + gespeichert.join(zeile);
    // All parts go into one warning, separated by a blank line.
    m_k.dialogs.warning(Titel::Programm, teile.join(zeile + zeile));
    return false;
}
