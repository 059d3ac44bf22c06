/*
 * The user window. The constructor builds the toolbar, two labels, the grid FGK4 with its pictures
 * and columns, the cell editors and the popup menus. F5_FormLaden runs on each creation: it
 * captions everything, reports unreadable files, loads lock names, groups, users and key colours,
 * and records a snapshot of what a save would write. Every toolbar key first ends an open editor
 * through Editoren_Uebernehmen and stops if that refuses. Benutzer_Speichern writes the file and
 * records a new snapshot, and geaendert compares against that snapshot. zurueck asks about saving
 * when needed, hides the window and emits geschlossen; closing from the title bar takes the same
 * path.
 */
#include "users/F5.h"

#include "common/CellEditor.h"
#include "common/CsvAusgabe.h"
#include "common/Dateipruefung.h"
#include "common/Dialogs.h"
#include "common/Grenzen.h"
#include "common/Eingabefilter.h"
#include "common/GridHighlight.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Leerzeichen.h"
#include "common/Speicherfehler.h"
#include "common/Speicherfrage.h"
#include "common/Twips.h"
#include "common/Werkzeugleiste.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "link/stations/KanalDiffDatei.h"
#include "link/stations/KanalDiffRec.h"
#include "locks/Tuereinstellung.h"
#include "users/Benutzerbearbeitung.h"
#include "users/Benutzerdatei.h"
#include "users/Benutzerliste.h"
#include "users/Benutzerraster.h"
#include "users/Benutzersatz.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzersuche.h"
#include "users/Benutzerzustand.h"
#include "users/Fingerabdruck.h"
#include "users/Fingerbilder.h"
#include "users/Schluesselanlernen.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolBar>

using namespace Benutzerspalten;

namespace {

const QColor Hintergrund(127, 127, 127);
const QColor Blau(0, 0, 255);

// Captions of the popup items from the text table.
const std::pair<const char*, int> Popuptexte[] = {
    {"F5_Löschen", 127},       {"key_anlernen", 45}, {"Key_loeschen", 46},  {"key_ausschneiden", 47},
    {"key_einfuegen", 48},     {"key_suchen", 142},  {"key_synchron", 143}, {"FS_anerlen", 275},
    {"FS_loeschen", 276},      {"F5_FSpremium", 277}, {"F5_FSstandard", 278}};

// Makes a white-text label placed in twips; a bold label uses 12 points, any other 9.
QLabel* label(QWidget* eltern, const char* name, int left, int top, int width, int height, bool fett)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(Twips::toPx(left), Twips::toPx(top), Twips::toPx(width), Twips::toPx(height));
    QFont f = l->font();
    f.setBold(fett);
    f.setPointSize(fett ? 12 : 9);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

} // namespace

F5::F5(Kontext& k, Benutzerzustand& zustand, Zeitgruppen& gruppen, const Schlossnamen& schlossnamen,
       Schluesselanlernen& schluessel, Fingerabdruck& finger)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_k(k), m_z(zustand),
      m_gruppen(gruppen), m_schlossnamen(schlossnamen), m_schluessel(schluessel), m_finger(finger)
{
    setObjectName(QStringLiteral("F5"));
    setWindowTitle(Titel::Programm);
    // Fixed size in twips; each child below is also placed in twips, so the layout scales together
    // through Twips::toPx.
    setFixedSize(Twips::toPx(15360), Twips::toPx(11520));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Hintergrund);
    setPalette(p);

    // The toolbar comes first because it is laid out across the window's width, which setFixedSize
    // has just set.
    toolbarAnlegen();
    m_label1 = label(this, "Label1", 240, 480, 7000, 360, true);
    m_label2 = label(this, "Label2", 7400, 520, 7600, 300, false);

    m_fgk4 = new GridView(this);
    m_fgk4->setObjectName(QStringLiteral("FGK4"));
    GridModel& m = m_fgk4->gridModel();
    // The four pictures are registered with the model before Benutzerraster::einrichten sets up
    // the columns.
    for (int bild : {int(BildNO), int(BildFinger), int(BildLeer), int(BildPremium)})
        m.setPictureImage(bild, Fingerbilder::bild(bild));
    Benutzerraster::einrichten(m, m_k.texte);
    m_fgk4->setFixedGridLines(false);
    // The grid is 44 rows of 240 twips high.
    m_fgk4->setGeometryTwips(30, 930, 15280, 44 * 240);

    // The press carries the button and the position, which FGK4_MouseDown needs to choose and
    // place a popup.
    connect(m_fgk4, &GridView::cellPressed, this,
            [this](int, int, Qt::MouseButton b, const QPoint& p) { FGK4_MouseDown(b, p); });
    connect(m_fgk4, &GridView::cellClicked, this, [this] { FGK4_Click(); });
    connect(m_fgk4, &GridView::cellDoubleClicked, this, [this] { FGK4_DblClick(); });
    connect(m_fgk4, &GridView::keyChar, this, &F5::FGK4_KeyPress);
    connect(m_fgk4, &GridView::keyDown, this, [this](int key) { FGK4_KeyDown(key); });
    connect(m_fgk4, &GridView::scrolled, this, &F5::FGK4_Scroll);

    // The pointer cross (Timer1 paints, Timer2 samples).
    m_kreuz = new GridHighlight(m, GridHighlight::Form::Cross, this);
    // Pointer motion feeds the cross highlight. F5_FormLaden and Ansicht_Auffrischen start it, and
    // zurueck stops it.
    connect(m_fgk4, &GridView::pointerMoved, m_kreuz, &GridHighlight::pointerMoved);

    editorenAnlegen();
    popupsAnlegen();
}

F5::~F5() = default;

GridModel& F5::raster() const
{
    return m_fgk4->gridModel();
}

QMenu* F5::menue(const QString& name) const
{
    return findChild<QMenu*>(name);
}

void F5::toolbarAnlegen()
{
    m_toolbar = Werkzeugleiste::anlegen(*this, width(),
                                        {QStringLiteral("Neu"), QStringLiteral("CSV-Print"), QStringLiteral("Speichern"),
                                         QStringLiteral("Suchen"), QStringLiteral("Aufsteigend sortieren"), QStringLiteral("Zurück")},
                                        [this](const QString& taste) { Toolbar1_ButtonClick(taste); }, true);
}

void F5::editorenAnlegen()
{
    const QFont schrift = m_fgk4->font();
    auto textfeld = [&](const char* name, int laenge) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setFont(schrift);
        // Maximum lengths: 16 for the name, 8 for the code, 16 for the designation.
        t->setMaxLength(laenge);
        return t;
    };
    m_text1 = textfeld("Text1", 16);
    m_text2 = textfeld("Text2", 8);
    m_text2->setAlignment(Qt::AlignCenter);
    m_text7 = textfeld("Text7", 16);
    // Pasted text keeps only what the keys' filters let pass, then what fits the file's field: the
    // screen shows what is stored.
    Eingabefilter::einrichten(*m_text1, Benutzersatz::Name.breite, Eingabefilter::namenZeichen);
    Eingabefilter::einrichten(*m_text7, Benutzersatz::Bezeichnung.breite, Eingabefilter::cp1252Zeichen);
    // Each edit of the code field is filtered again. Characters outside ASCII become 0 and are
    // dropped, as are control characters and 127; the rest must also pass F5_ASCII_FILTER. The
    // text is set back only when something was removed, and setText does not emit textEdited, so
    // this handler does not call itself.
    connect(m_text2, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString f;
        for (const QChar c : t) {
            int code = c.unicode() < 128 ? c.unicode() : 0;
            if (code >= 32 && code != 127 && Benutzerbearbeitung::F5_ASCII_FILTER(code))
                f += QChar(code);
        }
        if (f != t)
            m_text2->setText(f);
    });

    m_namenEditor = new CellEditor(m_text1);
    // The key handler gets the character by reference, so the Text1_KeyPress handler can change it
    // before the field sees it.
    m_namenEditor->setKeyHandler([this](int& c) { Text1_KeyPress(c); });
    connect(m_namenEditor, &CellEditor::doubleClicked, this, &F5::Text1_DblClick);
    m_codeEditor = new CellEditor(m_text2);
    m_codeEditor->setKeyHandler([this](int& c) { Text2_KeyPress(c); });
    connect(m_codeEditor, &CellEditor::doubleClicked, this, &F5::Text2_DblClick);
    m_bezeichnungEditor = new CellEditor(m_text7);
    m_bezeichnungEditor->setKeyHandler([this](int& c) { Text7_KeyPress(c); });
    connect(m_bezeichnungEditor, &CellEditor::doubleClicked, this, &F5::Text7_DblClick);

    auto liste = [&](const char* name) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(schrift);
        QPalette p = l->palette();
        p.setColor(QPalette::Text, Blau);
        l->setPalette(p);
        return l;
    };
    m_list1 = liste("List1");
    m_list2 = liste("List2");
    // The status choices are fixed and the first is preselected; F5_FormLaden selects it again on
    // every load.
    m_list2->addItems({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1/2"), QStringLiteral("1/3"),
                       QStringLiteral("ADMI"), QStringLiteral("FS+")});
    m_list2->setCurrentRow(0);
    m_gruppenEditor = new CellEditor(m_list1);
    m_gruppenEditor->setKeyHandler([this](int& c) { Liste_KeyPress(m_list1, c); });
    connect(m_gruppenEditor, &CellEditor::doubleClicked, this, [this] { Liste_DblClick(m_list1); });
    m_statusEditor = new CellEditor(m_list2);
    m_statusEditor->setKeyHandler([this](int& c) { Liste_KeyPress(m_list2, c); });
    connect(m_statusEditor, &CellEditor::doubleClicked, this, [this] { Liste_DblClick(m_list2); });
}

void F5::popupsAnlegen()
{
    // The action's object name is what Beschriften looks up to set its caption; the actions start
    // with empty text until then.
    auto eintrag = [this](QMenu* menue, const char* name, const QString& text, auto handler) {
        QAction* a = menue->addAction(text);
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // The menu and its menu action share one name: Beschriften captions the action through
    // findChild<QAction*>, then copies that text into the menu's title.
    auto untermenue = [](QMenu* menue, const char* name) {
        QMenu* u = menue->addMenu(QString());
        u->setObjectName(QString::fromUtf8(name));
        u->menuAction()->setObjectName(QString::fromUtf8(name));
        return u;
    };

    m_mFgk4 = new QMenu(this);
    m_mFgk4->setObjectName(QStringLiteral("M_FGK4"));
    eintrag(m_mFgk4, "F5_Löschen", QString(), [this] { F5_Loeschen_Click(); });

    m_eKey = new QMenu(this);
    m_eKey->setObjectName(QStringLiteral("F5_E_Key"));
    QMenu* anlernen = untermenue(m_eKey, "key_anlernen");
    eintrag(anlernen, "Save_Ekey", QStringLiteral("E-Key/Switch"), [this] { m_schluessel.Save_Ekey(); });
    eintrag(anlernen, "Save_RFID", QStringLiteral("Transponder"), [this] { m_schluessel.Save_RFID(); });
    eintrag(m_eKey, "Key_loeschen", QString(), [this] { m_schluessel.Key_loeschen(); });
    eintrag(m_eKey, "key_ausschneiden", QString(), [this] { m_schluessel.key_ausschneiden(); });
    eintrag(m_eKey, "key_einfuegen", QString(), [this] { m_schluessel.key_einfuegen(); });
    m_eKey->addSeparator()->setObjectName(QStringLiteral("t"));
    QMenu* suchen = untermenue(m_eKey, "key_suchen");
    eintrag(suchen, "Search_Ekey", QStringLiteral("E-Key/Swtich"), [this] { m_schluessel.Search_Ekey(); });
    eintrag(suchen, "Search_RFID", QStringLiteral("Transponder"), [this] { m_schluessel.Search_RFID(); });
    eintrag(m_eKey, "key_synchron", QString(), [this] { m_schluessel.key_synchron(); });

    m_fingerscan = new QMenu(this);
    m_fingerscan->setObjectName(QStringLiteral("F5_Fingerscan"));
    // Fingerprint teach-in is not run here: the owner decides, disables this window and opens the
    // enrolment window.
    eintrag(m_fingerscan, "FS_anerlen", QString(), [this] { emit fingerAnlernen(); });
    eintrag(m_fingerscan, "FS_loeschen", QString(), [this] { m_finger.FS_loeschen(); });
    eintrag(m_fingerscan, "F5_FSpremium", QString(), [this] { m_finger.F5_FSpremium(); });
    eintrag(m_fingerscan, "F5_FSstandard", QString(), [this] { m_finger.F5_FSstandard(); });
    // The grid is enabled again whenever the fingerprint popup closes, whether an item was chosen
    // or not.
    connect(m_fingerscan, &QMenu::aboutToHide, this, [this] { m_fgk4->setEnabled(true); });
}

// Also called by the owner when the language changes. A name with no matching action or submenu is
// skipped.
void F5::Beschriften()
{
    for (const auto& [name, text] : Popuptexte)
        if (QAction* a = findChild<QAction*>(QString::fromUtf8(name)))
            a->setText(Woertlich::beschriftung(m_k.text(text)));
    // The submenus show their caption through their own action.
    for (const char* name : {"key_anlernen", "key_suchen"})
        if (QMenu* u = findChild<QMenu*>(QString::fromUtf8(name)))
            u->setTitle(u->menuAction()->text());
}

void F5::F5_FormLaden()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
    // Editing starts at the first user row in the name column.
    m_startTaste = 0;
    m_editZeile = ErsteZeile;
    m_editSpalte = Name;

    m_label1->setText(m_k.text(27));
    m_label2->setText(m_k.text(44));
    Werkzeugleiste::beschriften(*m_toolbar, m_k);
    Beschriften();

    // A lock list or group file that cannot be read is told here too: the window then shows no
    // lock names (no marks) or no groups, and keeps the users' stored marks and groups unseen.
    const QStringList gemeldet = Dateipruefung::melden(
        m_k, {{Benutzerdatei::pfad(m_k.paths), Benutzersatz::Laenge, Benutzersatz::Slots},
              {m_k.paths.datFile(QString::fromLatin1(Tuereinstellung::Dateiname)), Tuereinstellung::Laenge, Grenzen::MaxSchlossAnz - 1},
              {m_k.paths.datFile(QString::fromLatin1(PbGruppe::Dateiname)), PbGruppe::Laenge, Zeitgruppen::Eintraege},
              {KanalDiffDatei::pfad(m_k.paths), KanalDiffRec::Laenge}});

    GridModel& m = raster();
    // Redraw stays off while the grid is filled, and is switched on only around the warning so the
    // grid can paint behind the dialog.
    m.setRedraw(false);
    Benutzerraster::kopfBeschriften(m, m_k.texte);
    // Key texts left over from a previous window are cleared.
    m_z.Text3.clear();
    m_z.Text4.clear();
    // Status 1 together with Mark_Name 1 lets a scroll freeze the name column from now on.
    m_z.Benutzerfenster_Status = 1;
    Benutzerraster::Schlossnamen_Laden(m, m_schlossnamen);
    m_z.Mark_Name = 1;
    m_kreuz->start();
    Benutzerraster::PbGruppen_Laden(m_k.paths, m_gruppen.PbGruppen);
    if (!Benutzerdatei::Benutzer_Laden(m_k.paths, m, m_gruppen.PbGruppen) &&
        !gemeldet.contains(Benutzerdatei::pfad(m_k.paths))) {
        m.setRedraw(true);
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") +
                                                 Benutzerdatei::pfad(m_k.paths));
        m.setRedraw(false);
    }
    Benutzerraster::EKey_Farben_Setzen(m, m_k.paths);
    QFont acht = m_fgk4->font();
    acht.setPointSize(8);
    // The name row is made as high as one line of 8-point text, in twips, plus one.
    Benutzerraster::Namenszeile_Anpassen(m, Twips::fromPx(QFontMetrics(acht).lineSpacing()) + 1);
    kopfzeileAnpassen();
    m.setRedraw(true);

    m_list1->hide();
    m_list1->clear();
    // Each item shows its name without the field's trailing blanks and gives the cell the whole
    // 40-character field, by which the save finds the group.
    for (const QString& eintrag : Benutzerraster::Gruppenliste(m_gruppen.PbGruppen)) {
        auto* item = new QListWidgetItem(Leerzeichen::rechts(eintrag), m_list1);
        item->setData(Qt::UserRole, eintrag);
    }
    m_list1->setCurrentRow(0);
    m_list2->setCurrentRow(0);
    // The snapshot is taken last, after everything is loaded, so geaendert() is false until the
    // operator changes something.
    m_stand.festhalten(speicherabbild());
}

void F5::kopfzeileAnpassen()
{
    // The headers of columns 0 to 7 in the current language: a header wider than its column
    // wraps, and the row is made as high as the wrapped header needs, so none is cut.
    GridModel& m = raster();
    const QFontMetrics fm(m_fgk4->font());
    // The row never becomes lower than the default height. For example, with a 20-pixel default
    // and a header that wraps to a 30-pixel box, hoehe becomes 34; with a 10-pixel box it stays
    // 20.
    int hoehe = Twips::toPx(m.defaultRowHeight());
    for (int c = Slot; c <= Finger; ++c) {
        // Four pixels of each column's width are held back so wrapped text does not touch the cell
        // edges.
        const QRect platz(0, 0, Twips::toPx(m.colWidth(c)) - 4, 1000);
        hoehe = std::max(hoehe, fm.boundingRect(platz, Qt::AlignCenter | Qt::TextWordWrap, m.text(Kopfzeile, c)).height() + 4);
    }
    m.setRowHeight(Kopfzeile, Twips::fromPx(hoehe));
}

void F5::Ansicht_Auffrischen()
{
    // Used after a search: the name column may freeze again, the cross runs, and the key colours
    // are recomputed from the files.
    m_z.Mark_Name = 1;
    m_kreuz->start();
    Benutzerraster::EKey_Farben_Setzen(raster(), m_k.paths);
}

void F5::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (schluessel == QLatin1String("Neu")) {
        // An open editor ends first, as for every key: its text never lands in the emptied table.
        if (!Editoren_Uebernehmen())
            return;
        // Emptying all 250 users is not what Enter does.
        if (m_k.dialogs.askYesNo(Titel::Programm, m_k.text(232), Dialogs::Answer::No))
            Benutzerbearbeitung::Neu(raster());
    } else if (schluessel == QLatin1String("CSV-Print")) {
        if (!Editoren_Uebernehmen())
            return;
        CsvAusgabe::anhaengen(m_k, Benutzerliste::csv(raster()), 105);
    } else if (schluessel == QLatin1String("Speichern")) {
        if (Editoren_Uebernehmen())
            Benutzer_Speichern();
    } else if (schluessel == QLatin1String("Suchen")) {
        if (!Editoren_Uebernehmen())
            return;
        // The search colours of the last search are cleared before a new one can set its own.
        Benutzersuche::Suchfarben_Zuruecksetzen(raster());
        Markierung_Entfernen();
        // Mark_Name 0 keeps a scroll from freezing the name column while the search runs.
        m_z.Mark_Name = 0;
        // The stored position is where F16_Formload places the search window.
        m_k.fenster.setzen(pos());
        // Stays disabled until F16's fertig reaches fensterZeigen in the owner.
        setEnabled(false);
        emit suchenOeffnen();
    } else if (schluessel == QLatin1String("Aufsteigend sortieren")) {
        if (Editoren_Uebernehmen())
            Benutzerbearbeitung::Benutzer_Sortieren(raster());
    } else if (schluessel == QStringLiteral("Zurück")) {
        zurueck();
    }
}

bool F5::Benutzer_Speichern()
{
    // A nonzero slot from Luecke_Suchen stops the save with its message, and nothing is written.
    if (const int slot = Benutzerdatei::Luecke_Suchen(raster())) {
        m_k.dialogs.show(Titel::Programm, Benutzerdatei::Lueckentext(raster(), slot, m_k.texte), Dialogs::Icon::Warning,
                         Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
        return false;
    }
    QString fehler;
    if (!Benutzerdatei::schreiben(m_k.paths, raster(), m_gruppen.PbGruppen, &fehler)) {
        // After a failed write the snapshot is left as it was, so the window still counts as
        // changed and the leave question comes again.
        Speicherfehler_Melden(m_k, Benutzerdatei::pfad(m_k.paths), fehler);
        return false;
    }
    m_stand.festhalten(speicherabbild());
    return true;
}

Speicherstand::Abbild F5::speicherabbild() const
{
    Speicherstand::Abbild a;
    // The snapshot holds the records exactly as a save would write them, keyed by the file path.
    // An edit undone by hand therefore counts as unchanged.
    a.setzen(Benutzerdatei::pfad(m_k.paths), Benutzerdatei::saetze(raster(), m_gruppen.PbGruppen).join());
    return a;
}

bool F5::geaendert() const
{
    return m_stand.geaendert(speicherabbild());
}

bool F5::endeFragen()
{
    // Once the window was left, nothing more is asked.
    if (m_geschlossen)
        return true;
    if (!Editoren_Uebernehmen())
        return false;
    // With no change the window may close without a question; otherwise Speicherfrage decides and
    // may run Benutzer_Speichern, whose false result keeps the window open.
    return !geaendert() || Speicherfrage::verlassen(m_k, m_k.text(105), [this] { return Benutzer_Speichern(); });
}

void F5::zurueck()
{
    if (m_geschlossen || !endeFragen())
        return; // an editor refused, not saved, or the question dismissed: the window stays
    // Set before hiding, so a later close request from the title bar returns at once.
    m_geschlossen = true;
    m_kreuz->stop();
    m_z.Benutzerfenster_Status = 0;
    m_k.fenster.setzen(pos());
    hide();
    // The owner releases the window on this signal and deletes it later; nothing in this object
    // may be used after it.
    emit geschlossen();
}

void F5::closeEvent(QCloseEvent* event)
{
    // Qt's own close never happens: zurueck decides whether the window is left, and leaving only
    // hides it.
    event->ignore();
    zurueck();
}
