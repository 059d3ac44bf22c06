#include "locks/F12.h"

#include "common/CellEditor.h"
#include "common/CsvAusgabe.h"
#include "common/Dateipruefung.h"
#include "common/Dialogs.h"
#include "common/Eingabefilter.h"
#include "common/GridHighlight.h"
#include "common/GridView.h"
#include "common/Hilfsroutinen.h"
#include "common/Clock.h"
#include "common/Kontext.h"
#include "common/Loeschfrage.h"
#include "common/Speicherfehler.h"
#include "common/Speicherfrage.h"
#include "common/Twips.h"
#include "common/Werkzeugleiste.h"
#include "common/ZusatzTexte.h"
#include "link/stations/Stationszustand.h"
#include "locks/Einheitart.h"
#include "locks/Namensfeld.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossbilder.h"
#include "locks/Schlosszustand.h"
#include "locks/Serienboxen.h"
#include "locks/Seriennummer.h"
#include "common/Woertlich.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

using namespace SchlossGitter;

namespace {

const QColor Grau(0x7F, 0x7F, 0x7F);
const QColor Blau(0, 0, 255);

} // namespace

F12::F12(Schlossumgebung& umgebung)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_u(umgebung), m_k(umgebung.k),
      m_fgk12(new GridView(this)),
      m_tabelle(m_fgk12->gridModel(), m_k.paths, m_k.texte, umgebung.zeitgruppen, umgebung.stationen, umgebung.ports)
{
    setObjectName(QStringLiteral("F12"));
    setWindowTitle(Titel::Programm);
    setFixedSize(Twips::toPx(15360), Twips::toPx(11520));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Grau);
    setPalette(p);

    m_toolbar = Werkzeugleiste::anlegen(*this, width(),
                                        {QStringLiteral("Neu"), QStringLiteral("Initial"), QStringLiteral("CSV-Print"),
                                         QStringLiteral("Speichern"), QStringLiteral("Zurück")},
                                        [this](const QString& taste) { Toolbar1_ButtonClick(taste); }, true);
    Werkzeugleiste::beschriften(*m_toolbar, m_k);

    m_label1 = new QLabel(m_k.text(49), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(Twips::toPx(120), Twips::toPx(540), Twips::toPx(9000), Twips::toPx(360));
    QFont titel = m_label1->font();
    titel.setPointSize(12);
    titel.setBold(true);
    m_label1->setFont(titel);
    QPalette weiss = m_label1->palette();
    weiss.setColor(QPalette::WindowText, Qt::white);
    m_label1->setPalette(weiss);

    m_fgk12->setObjectName(QStringLiteral("FGK12"));
    Schlossbilder::anmelden(m_fgk12->gridModel());
    m_tabelle.einrichten();
    m_fgk12->setGeometryTwips(120, 960, 15100, 28 * m_fgk12->gridModel().defaultRowHeight());
    connect(m_fgk12, &GridView::cellClicked, this, [this] { FGK12_Click(); });
    connect(m_fgk12, &GridView::cellDoubleClicked, this, [this] { FGK12_DblClick(); });
    connect(m_fgk12, &GridView::keyChar, this, &F12::FGK12_KeyPress);
    connect(m_fgk12, &GridView::cellPressed, this, [this](int, int, Qt::MouseButton b, const QPoint& pos) {
        m_mausPos = pos;
        FGK12_MouseDown(b, pos);
    });
    connect(m_fgk12, &GridView::scrolled, this, &F12::FGK12_Scroll);

    // The row highlight (Timer1 paints, Timer2 samples the pointer), off at every opening.
    m_markierung = new GridHighlight(m_fgk12->gridModel(), GridHighlight::Form::Row, this);
    connect(m_fgk12, &GridView::pointerMoved, m_markierung, &GridHighlight::pointerMoved);

    editorenAnlegen();
    popupsAnlegen();
    Sprache_Beschriften();
}

F12::~F12() = default;

void F12::editorenAnlegen()
{
    const QFont schrift = m_fgk12->font();
    m_namen = new Namensfeld(this, 19, m_k, [this](const QString& name) { return m_tabelle.nameVergeben(name); });
    m_text1 = m_namen->feld();
    m_text1->setFont(schrift);
    m_namen->setTastenfilter([](int& code) { Hilfsroutinen::Namen_Filter(code); });
    connect(m_namen, &Namensfeld::uebernehmen, this, &F12::Text1_DblClick);
    // Whatever way text gets in (typed, pasted, dropped), the name keeps only what the name
    // filter passes, at most 19 characters: the name later names the lock's history files.
    Eingabefilter::einrichten(*m_text1, 19, Eingabefilter::namenZeichen);

    m_boxen = new Serienboxen(this, QColor(255, 255, 192));
    for (int i = 0; i < 4; ++i)
        m_boxen->box(i)->setFont(schrift);
    connect(m_boxen, &Serienboxen::uebernehmen, this, &F12::SN_uebernehmen);
    connect(m_boxen, &Serienboxen::abbrechen, this, &F12::SN_abbrechen);

    const char* namen[] = {nullptr, "List1", "List2", "List3", "List4", "List5"};
    for (int n = 1; n <= 5; ++n) {
        auto* liste = new QListWidget(this);
        liste->setObjectName(QString::fromLatin1(namen[n]));
        if (n <= 3) {
            liste->setFont(schrift);
            if (n != 2) {
                QPalette blau = liste->palette();
                blau.setColor(QPalette::Text, Blau);
                liste->setPalette(blau);
            }
        }
        m_list[size_t(n)] = liste;
        auto* editor = new CellEditor(liste);
        editor->setKeyHandler([this, n](int& code) {
            if (code == 13 || (n == 3 && code == 9)) {
                code = 0;
                switch (n) {
                case 1: List1_DblClick(); break;
                case 2: List2_DblClick(); break;
                case 3: List3_DblClick(); break;
                case 4: List4_DblClick(); break;
                default: List5_DblClick(); break;
                }
            }
        });
        // Esc, or a click elsewhere in the window, closes a list without a choice.
        editor->setCancelable(true);
        connect(editor, &CellEditor::cancelled, this, &F12::gitterZurueck);
        m_listEditor[size_t(n)] = editor;
    }
    connect(m_listEditor[1], &CellEditor::doubleClicked, this, &F12::List1_DblClick);
    connect(m_listEditor[2], &CellEditor::doubleClicked, this, &F12::List2_DblClick);
    connect(m_listEditor[3], &CellEditor::doubleClicked, this, &F12::List3_DblClick);
    connect(m_listEditor[4], &CellEditor::doubleClicked, this, &F12::List4_DblClick);
    connect(m_listEditor[5], &CellEditor::doubleClicked, this, &F12::List5_DblClick);

    listeFuellen(m_list[1], Schlosstabelle::List1_Eintraege());
    m_list[1]->setCurrentRow(2);
}

void F12::popupsAnlegen()
{
    auto eintrag = [this](QMenu* menu, const char* name, void (F12::*handler)()) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    m_f12del = new QMenu(this);
    m_f12del->setObjectName(QStringLiteral("F12_del"));
    eintrag(m_f12del, "F12_delete", &F12::F12_delete_Click);
    eintrag(m_f12del, "F12_COURon", &F12::F12_COURon_Click)->setText(QStringLiteral("Courser ON"));
    eintrag(m_f12del, "F12_COURoff", &F12::F12_COURoff_Click)->setText(QStringLiteral("Courser OFF"));

    m_fgk12an = new QMenu(this);
    m_fgk12an->setObjectName(QStringLiteral("FGK12_AN"));
    // Learning the serial by radio starts in the admin-code window, and the attached units have a
    // window of their own: each item is usable once its window is there.
    eintrag(m_fgk12an, "SNA_save", &F12::SNA_save_Click)->setEnabled(bool(m_u.F11_Laden));
    eintrag(m_fgk12an, "SNA_Input", &F12::SNA_Input_Click);
    eintrag(m_fgk12an, "SNA_Function", &F12::SNA_Function_Click)->setEnabled(bool(m_u.F20_Laden));
}

void F12::Sprache_Beschriften()
{
    const std::pair<const char*, int> eintraege[] = {{"F12_delete", 127}, {"SNA_save", 149}, {"SNA_Input", 150}, {"SNA_Function", 161}};
    for (const auto& [name, text] : eintraege)
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(name)))
            a->setText(Woertlich::beschriftung(m_k.text(text)));
}

void F12::listeFuellen(QListWidget* liste, const QStringList& eintraege)
{
    liste->clear();
    liste->addItems(eintraege);
}

void F12::F12_FormLaden()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
    m_startTaste = 0;
    m_markierung->stop();
    Dateipruefung::melden(m_k, Schlosstabelle::dateiformate(m_k.paths));
    m_tabelle.laden(m_u.stationen.Stationen_Anzahl);
    einheitSpalteAnpassen();
    listeFuellen(m_list[3], m_tabelle.List3_Eintraege());
    m_list[3]->setCurrentRow(0);
    m_list[2]->clear();
    for (const Stationszuordnung::Wahl& w : m_tabelle.List2_Eintraege())
        m_list[2]->addItem(w.text);
    listeFuellen(m_list[4], m_tabelle.List4_Eintraege());
    listeFuellen(m_list[5], m_tabelle.List5_Eintraege());
    m_stand.festhalten(m_tabelle.speicherabbild());
}

void F12::einheitSpalteAnpassen()
{
    // The kinds are shown in bold 12 point (Schlosslistendateien::AE_Typ_laden); three capitals
    // such as "MOD" are wider than the column as it is set up.
    QFont schrift = m_fgk12->font();
    schrift.setPointSize(12);
    schrift.setBold(true);
    const QFontMetrics fm(schrift);
    int breite = 0;
    for (const char* art : {"1", "2", "3", ""})
        breite = std::max(breite, fm.horizontalAdvance(Einheitart::kurz(m_k.texte, art).trimmed()));
    GridModel& g = m_fgk12->gridModel();
    g.setColWidth(Einheit, std::max(g.colWidth(Einheit), Twips::fromPx(breite + 8)));
}

// --- toolbar ---

void F12::Toolbar1_ButtonClick(const QString& schluessel)
{
    // An open name or serial editor goes into its cell first, so nothing typed is lost.
    if (!Editoren_schliessen())
        return;
    if (schluessel == QLatin1String("Neu")) {
        // Resetting the whole table is not what Enter does.
        if (!m_k.dialogs.askYesNo(Titel::Programm, m_k.text(232), Dialogs::Answer::No))
            return;
        m_tabelle.Neu();
    } else if (schluessel == QLatin1String("Initial")) {
        if (!m_k.dialogs.askYesNo(m_k.text(89), m_k.text(228)))
            return;
        m_tabelle.gast().Initial(m_k.clock.today());
        m_k.dialogs.info(m_k.text(89), m_k.text(229));
    } else if (schluessel == QLatin1String("CSV-Print")) {
        CsvAusgabe::anhaengen(m_k, m_tabelle.csv());
    } else if (schluessel == QLatin1String("Speichern")) {
        speichern();
    } else if (schluessel == QStringLiteral("Zurück")) {
        zurueck();
    }
}

bool F12::geaendert() const
{
    return m_stand.geaendert(m_tabelle.speicherabbild());
}

bool F12::speichern()
{
    const Schreibfehler fehler = m_tabelle.speichern();
    // The files written hold what the grid holds; those not written keep what they held.
    QStringList nichtGeschrieben;
    for (const Schreibfehler::Datei& d : fehler.dateien)
        nichtGeschrieben << d.pfad;
    m_stand.festhalten(m_tabelle.speicherabbild(), nichtGeschrieben);
    if (!fehler.leer()) {
        melden(fehler);
        return false;
    }
    return true;
}

void F12::melden(const Schreibfehler& fehler)
{
    if (fehler.leer())
        return;
    QStringList pfade;
    for (const Schreibfehler::Datei& d : fehler.dateien)
        pfade << d.pfad;
    Speicherfehler_Melden(m_k, pfade.join(QStringLiteral("\r\n")), fehler.dateien.first().grund);
}

bool F12::endeFragen()
{
    if (m_geschlossen)
        return true;
    // Whichever way the window is left (its key or the desktop's close), an open name or serial
    // editor goes into its cell first, so that a save stores what the operator typed.
    if (!Editoren_schliessen())
        return false;
    return !geaendert() || Speicherfrage::verlassen(m_k, m_k.text(89), [this] { return speichern(); });
}

void F12::zurueck()
{
    if (m_geschlossen)
        return;
    if (!endeFragen())
        return; // an editor refused, not saved, or the question dismissed: the window stays
    m_geschlossen = true;
    m_markierung->stop();
    m_k.fenster.setzen(pos());
    hide();
    emit geschlossen();
}

void F12::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isEnabled())
        zurueck();
}

// --- popups ---

void F12::F12_delete_Click()
{
    const GridModel& g = m_fgk12->gridModel();
    const GridModel::Span zeilen = g.selectedRows();
    // The locks lose name, serial number, options and units: only on a Yes.
    QList<Loeschfrage::Zeile> schloesser;
    for (int r = std::max(zeilen.first, 1); r <= std::min(zeilen.last, SchlossGitter::schloesser(g)); ++r)
        schloesser.append({g.text(r, SchlossGitter::Nummer), g.text(r, SchlossGitter::Name)});
    if (schloesser.isEmpty() || !Loeschfrage::bestaetigt(m_k, ZusatzTexte::SchloesserZuruecksetzen, schloesser))
        return;
    // Only the grid changes: leaving asks to save the reset, and without the save the files stay.
    m_tabelle.Loeschen(zeilen.first, zeilen.last);
}

void F12::F12_COURon_Click()
{
    m_markierung->start(800);
}

void F12::F12_COURoff_Click()
{
    m_markierung->stop();
    m_markierung->remove();
}

void F12::SNA_save_Click()
{
    // The radio is asked first: a job that has it keeps its own state.
    if (!m_u.F11_Laden || !m_u.seriennummerLesenVorbereiten())
        return;
    m_u.zustand.SNA_Zeile = quint16(m_fgk12->gridModel().currentRow());
    // Disabled until the unit selection, or the admin-code window's cancel, gives it back: the
    // table stays as it is for the unit that the read brings.
    setEnabled(false);
    m_u.F11_Laden([f = QPointer<F12>(this)] {
        if (f)
            f->freigeben();
    });
}

void F12::freigeben()
{
    setEnabled(true);
    m_fgk12->setEnabled(true);
    show();
    raise();
    activateWindow();
}

void F12::einheitUebernehmen(int zeile, const QString& sn, const QByteArray& art, quint32 wert)
{
    m_tabelle.einheitEintragen(zeile, sn, art, wert);
}

void F12::einheitartSetzen(int zeile, const QByteArray& art)
{
    m_tabelle.einheitartEintragen(zeile, art);
}

void F12::SNA_Input_Click()
{
    m_startTaste = 0;
    FGK12_DblClick();
}

void F12::SNA_Function_Click()
{
    if (!m_u.F20_Laden)
        return;
    const int zeile = m_fgk12->gridModel().currentRow();
    m_u.zustand.SNA_Zeile = quint16(zeile);
    setEnabled(false);
    m_u.zustand.AE_SatzNr = quint16(zeile);
    m_u.F20_Laden();
}
