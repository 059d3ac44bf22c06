#include "app/F6.h"

#include "app/Bilder.h"
#include "app/EinstellungenDatei.h"
#include "common/Werkzeugleiste.h"
#include "common/CellEditor.h"
#include "common/CodePage.h"
#include "common/Dateipruefung.h"
#include "common/Dialogs.h"
#include "common/Eingabefilter.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Shell.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "common/Speicherfehler.h"
#include "common/Speicherfrage.h"
#include "common/Vordergrund.h"
#include "link/adapter/Portwahl.h"
#include "link/port/Funkbelegung.h"
#include "link/port/PortZustand.h"
#include "link/stations/StationRec.h"
#include "link/stations/Stationen.h"
#include "link/stations/Stationszustand.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

constexpr int Zeilen = 22; // the header row and the 21 rows of the station table
constexpr int Spalten = 5;
constexpr int GescannteZeilen = 17;
constexpr int NameMax = 19; // characters the operator may type into the name editor
const QColor KopfGrau(224, 224, 224);
const QColor NameGeaendert(255, 255, 128);
// The folder of the plugged-in serial adapters: the system's own view of the port devices.
const QString GeraeteOrdner = QStringLiteral("/dev/serial/by-id");

// Tells, once a handler that waited for the stations has ended, that the window takes input again.
struct FreiMelden {
    F6& fenster;
    ~FreiMelden() { emit fenster.frei(); }
};

QString text(const QByteArray& feld)
{
    return CodePage::fromCp1252(feld);
}

// A name as the duplicate test compares it: blanks around it do not count (the list file and
// the station table pad names with blanks, and a station drops a leading blank).
QString vergleichsname(const QString& name)
{
    return name.trimmed();
}

} // namespace

F6::F6(Kontext& kontext, Stationen& stationen, const Stationszustand& tabelle, const PortZustand& ports,
       Portwahl& schnittstelle, Speichern einstellungenSpeichern)
    : QWidget(nullptr, Qt::Window),
      m_k(kontext),
      m_stationen(stationen),
      m_tabelle(tabelle),
      m_ports(ports),
      m_schnittstelle(schnittstelle),
      m_einstellungenSpeichern(std::move(einstellungenSpeichern))
{
    setObjectName(QStringLiteral("F6"));

    m_toolbar = Werkzeugleiste::anlegen(*this, 781, {QStringLiteral("Speichern"), QStringLiteral("Zurück")},
                                        [this](const QString& taste) { Toolbar1_ButtonClick(taste); });

    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("Check1"));
    m_check->setGeometry(16, 44, 420, 24);
    connect(m_check, &QCheckBox::clicked, this, [this] {
        if (m_beschaeftigt)
            m_check->setChecked(!m_check->isChecked()); // a scan waits: the click is not taken
        else
            Check1_Click();
    });

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setGeometry(16, 84, 418, 28);

    m_bild = new QLabel(this);
    m_bild->setObjectName(QStringLiteral("Image3"));
    m_bild->setGeometry(16, 76, 32, 32);
    m_bild->setPixmap(Bilder::funkstationBild(32));
    m_ueberschrift = new QLabel(this);
    m_ueberschrift->setObjectName(QStringLiteral("Label3"));
    m_ueberschrift->setGeometry(56, 80, 640, 24);
    QFont fett = m_ueberschrift->font();
    fett.setBold(true);
    m_ueberschrift->setFont(fett);

    m_grid = new GridView(this);
    m_grid->setObjectName(QStringLiteral("FGK6"));
    GridModel& m = m_grid->gridModel();
    m.setSize(Zeilen, Spalten);
    m.setFixedRows(1);
    m.setFixedCols(0);
    const int breiten[Spalten] = {53, 167, 267, 133, 53};
    for (int c = 0; c < Spalten; ++c)
        m.setColWidth(c, Twips::fromPx(breiten[c]));
    for (int c = 0; c <= 3; ++c)
        m.setColAlignment(c, Qt::AlignCenter);
    m.setFixedBackColor(KopfGrau);
    m.setPictureImage(BildFehlt, Bilder::stationBild(false, 16));
    m.setPictureImage(BildDa, Bilder::stationBild(true, 16));
    m_grid->setGeometryTwips(Twips::fromPx(16), Twips::fromPx(116), Twips::fromPx(700), 19 * m.defaultRowHeight());
    connect(m_grid, &GridView::cellDoubleClicked, this, [this](int zeile, int spalte) {
        if (!m_beschaeftigt)
            editorOeffnen(zeile, spalte, 0);
    });
    connect(m_grid, &GridView::keyChar, this, [this](int code) {
        if (!m_beschaeftigt && code != 9)
            editorOeffnen(m_grid->gridModel().currentRow(), m_grid->gridModel().currentCol(), code);
    });
    connect(m_grid, &GridView::cellClicked, this, [this] {
        if (!m_beschaeftigt)
            gridKlick();
    });

    m_suchen = new QPushButton(this);
    m_suchen->setObjectName(QStringLiteral("Command1"));
    m_suchen->setGeometry(16, 116 + Twips::toPx(19 * m.defaultRowHeight()) + 16, 200, 30);
    connect(m_suchen, &QPushButton::clicked, this, [this] {
        if (!m_beschaeftigt)
            Command1_Click(true);
    });

    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    // Only what the station's name field holds: a paste is filtered, then cut to its 20 characters.
    Eingabefilter::einrichten(*m_text3, StationRec::NameBreite, Eingabefilter::cp1252Zeichen);
    m_editor = new CellEditor(m_text3);
    m_editor->setKeyHandler([this](int& code) { editorTaste(code); });
    connect(m_editor, &CellEditor::doubleClicked, this, [this] {
        if (!m_beschaeftigt)
            editorUebernehmen();
    });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("F6_PMENUE"));
    QAction* geraete = m_popup->addAction(QString()); // "MS_Gerätemanager", captioned at every opening
    geraete->setObjectName(QStringLiteral("F6_MSGM"));
    connect(geraete, &QAction::triggered, this, [this] { m_k.shell.openFolder(GeraeteOrdner); });
}

void F6::Form_Load()
{
    m_editor->close();
    m_text3->clear();
    m_editZeile = m_editSpalte = 0;
    m_alterName.clear();
    m_portText.clear();
    m_gesendet.clear();

    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(m_k.text(21));
    m_ueberschrift->setText(m_k.text(22));
    Werkzeugleiste::beschriften(*m_toolbar, m_k);
    m_check->setText(Woertlich::beschriftung(m_k.text(155)));
    m_suchen->setText(Woertlich::beschriftung(m_k.text(184)));
    m_popup->actions().constFirst()->setText(Woertlich::beschriftung(
        m_k.texte.oder(ZusatzTexte::AdapterOrdnerEintrag, QStringLiteral("MS_Gerätemanager"))));

    gridLeeren();

    m_combo->clear();
    for (int n = 1; n <= 16; ++n)
        m_combo->addItem(QStringLiteral("Prolific USB-to-Serial Comm Port ( COM%1 )").arg(n));
    const int portNr = m_k.einstellungen.PortNr;
    m_combo->setCurrentIndex(portNr >= 1 && portNr <= 16 ? portNr - 1 : 0);
    m_schnittstelle.Port_Vorbereiten();

    // Ticking the box here is a click on it: in automatic mode the adapters are detected and the
    // stations scanned while the window loads.
    const bool automatisch = m_k.einstellungen.automatischerPort();
    m_check->setChecked(automatisch);
    if (automatisch)
        Check1_Click(false);
    Dateipruefung::melden(m_k, {{Adapterliste::pfad(m_k.paths), StationRec::Laenge, Adapterliste::Eintraege}});
    const std::optional<Adapterliste::Liste> datei = Adapterliste::laden(m_k.paths);
    Adapterliste_Laden(datei);
    // What is stored: the settings as the window shows them, and the list as the file filled the
    // grid (a missing or unreadable file as empty records: stations that only a scan shows are
    // not stored yet).
    m_stand.festhalten(speicherabbild(datei ? liste() : Adapterliste::Liste{}));
}

void F6::F6_FormLaden()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    m_text3->clear();
    m_editor->close();
    m_check->setChecked(m_k.einstellungen.automatischerPort());
    layoutSetzen(m_check->isChecked());
}

void F6::layoutSetzen(bool automatisch)
{
    m_grid->setVisible(automatisch);
    m_grid->setEnabled(automatisch);
    m_ueberschrift->setVisible(automatisch);
    m_bild->setVisible(automatisch);
    m_suchen->setVisible(automatisch);
    m_suchen->setEnabled(automatisch);
    m_combo->setVisible(!automatisch);
    m_combo->setEnabled(!automatisch);
    if (automatisch)
        setFixedSize(781, 641);
    else
        setFixedSize(450, 157);
}

void F6::Check1_Click(bool melden)
{
    if (!m_check->isChecked()) {
        layoutSetzen(false);
    } else {
        layoutSetzen(true);
        m_schnittstelle.Ports_Suchen();
        Command1_Click(melden);
    }
    update();
}

void F6::gridLeeren()
{
    GridModel& m = m_grid->gridModel();
    m.setRedraw(false);
    for (int r = 0; r < Zeilen; ++r)
        for (int c = 0; c < Spalten; ++c) {
            m.setText(r, c, QString());
            m.setCellPicture(r, c, 0);
            m.clearCellBackColor(r, c);
        }
    const int kopf[Spalten] = {37, 185, 186, 187, 188};
    for (int c = 0; c < Spalten; ++c)
        m.setText(0, c, m_k.text(kopf[c]));
    m.setRedraw(true);
}

void F6::Command1_Click(bool melden)
{
    const FreiMelden frei{*this};
    const QScopedValueRollback<bool> beschaeftigt(m_beschaeftigt, true); // no input while it waits
    gridLeeren();
    const Stationen::Suche suche = m_stationen.Stationen_Suchen();
    if (suche == Stationen::Suche::Belegt) {
        funkBelegt();
        return;
    }

    // The rows show what the scan found; a scan that asked nothing (no adapter detected, the
    // port not chosen by hand) shows none, not the rows an earlier scan left in the table.
    bool gefunden = false;
    if (suche != Stationen::Suche::NichtsGefragt) {
        GridModel& m = m_grid->gridModel();
        m.setRedraw(false);
        for (int r = 1; r <= GescannteZeilen; ++r) {
            const StationRec& e = m_tabelle.StationTab[size_t(r - 1)];
            m.setText(r, 1, text(e.Serial));
            m.setText(r, 2, text(e.Name));
            if (m.text(r, 1).trimmed().isEmpty())
                continue;
            m.setText(r, 0, QString::number(r));
            m.setText(r, 3, text(e.Port));
            m.setCellPicture(r, 4, BildDa);
            gefunden = true;
        }
        m.setRedraw(true);
    }

    // A search the operator started that found no station says so; one that came while another
    // scan waits knows nothing of its outcome and stays quiet.
    if (melden && suche != Stationen::Suche::Wartet && !gefunden)
        m_k.dialogs.info(Titel::Programm, m_k.text(ZusatzTexte::KeineStation));
}

void F6::Adapterliste_Laden(const std::optional<Adapterliste::Liste>& liste)
{
    if (!liste)
        return;
    GridModel& m = m_grid->gridModel();
    m.setRedraw(false);
    for (int k = 1; k <= Adapterliste::Eintraege; ++k) {
        const Adapterliste::Eintrag& e = (*liste)[size_t(k - 1)];
        m.setText(k, 1, text(e.Serial));
        m.setText(k, 2, text(e.Name));
        m.setText(k, 3, text(e.Port));
        if (Stationen::Feldtext(e.Serial).isEmpty())
            continue;
        const Stationen::Anwesenheit a = m_stationen.Anwesenheit_Pruefen(e.Serial, CodePage::toCp1252(m.text(k, 2)));
        m.setCellPicture(k, 4, a.anwesend ? BildDa : BildFehlt);
        if (a.nameAnders)
            m.setCellBackColor(k, 2, NameGeaendert);
    }
    m.setRedraw(true);
}

Adapterliste::Liste F6::liste() const
{
    const GridModel& m = m_grid->gridModel();
    Adapterliste::Liste l;
    for (int k = 1; k <= Adapterliste::Eintraege; ++k) {
        Adapterliste::Eintrag& e = l[size_t(k - 1)];
        e.Serial = CodePage::toCp1252(m.text(k, 1));
        e.Name = CodePage::toCp1252(m.text(k, 2));
        e.Port = CodePage::toCp1252(m.text(k, 3));
    }
    return l;
}

Speicherstand::Abbild F6::speicherabbild(const Adapterliste::Liste& liste) const
{
    Speicherstand::Abbild a;
    const bool automatisch = m_check->isChecked();
    a.setzen(m_k.paths.datFile(EinstellungenDatei::ProgrammDatei),
             automatisch ? QByteArray("auto") : QByteArray::number(qMax(0, m_combo->currentIndex())));
    QByteArray saetze;
    for (const Adapterliste::Eintrag& e : liste)
        saetze += Adapterliste::satz(e);
    a.setzen(Adapterliste::pfad(m_k.paths), saetze);
    return a;
}

void F6::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (m_beschaeftigt || !editorSchliessen())
        return;
    if (schluessel == QLatin1String("Speichern"))
        speichern();
    else if (schluessel == QStringLiteral("Zurück"))
        zurueckKehren();
}

bool F6::editorSchliessen()
{
    if (!m_editor->isOpen())
        return true;
    // A name left as it was is no rename: the edit ends without asking the station.
    if (m_text3->text() == m_alterName)
        editorAbbrechen();
    else
        editorUebernehmen();
    return !m_editor->isOpen();
}

bool F6::speichern()
{
    const bool automatisch = m_check->isChecked();
    const Portwahl::Stand vorher = m_schnittstelle.stand();
    if (!m_schnittstelle.Port_Uebernehmen(automatisch, qMax(0, m_combo->currentIndex()))) {
        // What the operator can do: end the program that holds the port, or plug the adapter in.
        const int hinweis = m_schnittstelle.portBelegt() ? ZusatzTexte::PortBelegt : ZusatzTexte::PortFehltHinweis;
        m_k.dialogs.show(Titel::Programm,
                         m_k.texte.oder(ZusatzTexte::PortFehlt, QStringLiteral("Comport nicht vorhanden")) +
                             QStringLiteral("\r\n") + m_k.text(hinweis),
                         Dialogs::Icon::None, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
        return false;
    }
    // The grid's rows in either mode: a station renamed by radio reaches the list file with this
    // save also where the list is hidden. A file not written keeps "Zurück" asking, and nothing of
    // the list is lost.
    const Adapterliste::Liste stationen = liste();
    const Speicherstand::Abbild abbild = speicherabbild(stationen);
    QStringList nichtGeschrieben;
    // The settings on the disk are the ones the program goes on with: a save that fails takes the
    // port part back before the operator is told, so that an end while that message is open
    // stores the settings the files hold.
    if (m_einstellungenSpeichern([this, vorher] { m_schnittstelle.zuruecknehmen(vorher); })) {
        if (automatisch) {
            const int portNr = m_k.einstellungen.PortNr;
            if (portNr >= 1 && portNr <= 16)
                m_combo->setCurrentIndex(portNr - 1);
            update();
        }
    } else {
        nichtGeschrieben << m_k.paths.datFile(EinstellungenDatei::ProgrammDatei);
    }
    QString fehler;
    if (!Adapterliste::speichern(m_k.paths, stationen, &fehler)) {
        nichtGeschrieben << Adapterliste::pfad(m_k.paths);
        Speicherfehler_Melden(m_k, Adapterliste::pfad(m_k.paths), fehler);
    }
    m_stand.festhalten(abbild, nichtGeschrieben);
    return nichtGeschrieben.isEmpty();
}

bool F6::endeFragen()
{
    if (!editorSchliessen())
        return false;
    return !ungespeichert() || Speicherfrage::verlassen(m_k, m_k.text(23), [this] { return speichern(); });
}

void F6::zurueckKehren()
{
    // Its questions stand over it, not over the main window it opened over, which may still be
    // the active one.
    Vordergrund::holen(*this);
    if (!endeFragen())
        return; // not saved, or the question dismissed: the window stays open
    m_editor->close();
    hide();
    emit zurueck();
}

void F6::closeEvent(QCloseEvent* event)
{
    if (!isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    if (!m_beschaeftigt && editorSchliessen())
        zurueckKehren();
}

void F6::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && !m_beschaeftigt)
        m_popup->popup(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

void F6::editorOeffnen(int zeile, int spalte, int taste)
{
    m_editZeile = zeile;
    m_editSpalte = spalte;
    GridModel& m = m_grid->gridModel();
    if (zeile < 1 || spalte != 2 || m.text(zeile, 2).trimmed().isEmpty())
        return;
    // Enter opens the editor with the name; a character starts a new name with it.
    if (taste != 0 && taste != 13 && (taste < 32 || !Eingabefilter::cp1252Zeichen(QChar(taste))))
        return;
    m_alterName = m.text(zeile, 2);
    m_portText = m.text(zeile, 3).trimmed();
    m_text3->setText(taste >= 32 ? QString(QChar(taste)) : m_alterName);
    // The cell keeps its name under the editor: what a save or a scan reads while it is open.
    m_editor->placeOverCell(*m_grid, zeile, 2);
    m_editor->open();
    m_text3->selectAll();
}

void F6::editorTaste(int& code)
{
    if (m_beschaeftigt) {
        code = 0;
        return;
    }
    if (code == 13 || code == 9) {
        code = 0;
        editorUebernehmen();
    } else if (code == 27) {
        code = 0;
        editorAbbrechen();
    } else if (code >= 32 && (m_text3->text().size() - m_text3->selectedText().size() >= NameMax ||
                              !Eingabefilter::cp1252Zeichen(QChar(code)))) {
        code = 0;
    }
}

void F6::editorAbbrechen()
{
    m_grid->gridModel().setText(m_editZeile, m_editSpalte, m_alterName);
    m_text3->clear();
    m_editor->close();
}

void F6::gridKlick()
{
    if (!m_editor->isOpen())
        return;
    m_grid->gridModel().setText(m_editZeile, m_editSpalte, m_text3->text());
    m_text3->clear();
    m_editor->close();
}

void F6::editorUebernehmen()
{
    if (!m_editor->isOpen())
        return;
    GridModel& m = m_grid->gridModel();
    const QString neu = m_text3->text();
    if (!neu.isEmpty()) {
        for (int r = 1; r < Zeilen; ++r)
            if (r != m_editZeile && vergleichsname(m.text(r, 2)) == vergleichsname(neu)) {
                m_k.dialogs.info(Titel::Info, m_k.text(75));
                return;
            }
    }
    m_gesendet = neu;
    m_editor->close();
    m.setText(m_editZeile, 2, neu.trimmed());
    m_grid->setEnabled(true);
    m_grid->setFocus();
    m.setCurrent(m_editZeile, 4);
    if (m.cellPicture(m_editZeile, 4) == BildDa)
        umbenennen();
    else
        m_k.dialogs.info(Titel::Info, m_k.text(191));
}

void F6::umbenennen()
{
    const FreiMelden frei{*this};
    Stationen::Umbenennung ergebnis = Stationen::Umbenennung::KeinPort;
    if (!m_portText.isEmpty()) {
        const QScopedValueRollback<bool> beschaeftigt(m_beschaeftigt, true); // no input while it waits
        ergebnis = m_stationen.Befehl_Station_Name(m_portText, CodePage::toCp1252(m_gesendet));
    }
    if (ergebnis == Stationen::Umbenennung::Bestaetigt) {
        m_k.dialogs.info(Titel::Programm, m_k.text(189));
    } else if (ergebnis == Stationen::Umbenennung::Belegt) {
        funkBelegt();
        umbenennungFehlgeschlagen();
    } else {
        umbenennungFehlgeschlagen();
    }
}

void F6::funkBelegt()
{
    if (Funkbelegung* b = m_stationen.belegung())
        b->verweigern(m_k);
    else
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::FunkBelegt));
}

void F6::umbenennungFehlgeschlagen()
{
    m_k.dialogs.info(Titel::Programm, m_k.text(190));
    m_grid->gridModel().setText(m_editZeile, 2, m_alterName);
    m_text3->clear();
    m_editor->close();
}
