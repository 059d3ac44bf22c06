#include "locks/F20.h"

#include "common/Dialogs.h"
#include "common/Eingabefilter.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/Twips.h"
#include "common/Wait.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmenzustand.h"
#include "link/port/Funkbelegung.h"
#include "link/stations/Stationszustand.h"
#include "link/transfer/Einheitensuche.h"
#include "locks/AE_Datei.h"
#include "locks/Dauerliste.h"
#include "locks/Einheitart.h"
#include "locks/Schlossumgebung.h"
#include "locks/Schlosszustand.h"
#include "locks/Namensfeld.h"
#include "locks/Serienboxen.h"
#include "locks/Seriennummer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QColor Blau(0, 0, 255);

QRect twips(int l, int t, int b, int h)
{
    return QRect(Twips::toPx(l), Twips::toPx(t), Twips::toPx(b), Twips::toPx(h));
}

QComboBox* liste(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(eintraege);
    c->setMaxVisibleItems(12);
    return c;
}

// The frame's caption in blue; its controls keep the window's colours.
void blauerRahmen(QGroupBox* g)
{
    g->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(Blau.name()));
}

} // namespace

F20::F20(Schlossumgebung& umgebung)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_u(umgebung), m_k(umgebung.k),
      m_fgk20(new GridView(this)), m_einheiten(m_fgk20->gridModel())
{
    setObjectName(QStringLiteral("F20"));
    setWindowTitle(Titel::Programm + QStringLiteral(" - ") + m_k.text(161));
    setFixedSize(Twips::toPx(8880), Twips::toPx(6720));
    setAutoFillBackground(true);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());

    steuerelementeAnlegen();
    popupsAnlegen();
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &F20::Timer1_Timer);
    dialogZeigen();
}

F20::~F20() = default;

void F20::steuerelementeAnlegen()
{
    const Kontext& k = m_k;
    m_label1 = new QLabel(k.text(165), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twips(240, 240, 2520, 330));
    m_combo1 = liste(this, "Combo1", {k.text(158).trimmed(), k.text(159).trimmed()});
    m_combo1->setGeometry(twips(2880, 210, 3600, 360));
    connect(m_combo1, &QComboBox::activated, this, &F20::Combo1_Click);

    m_frame2 = new QGroupBox(Woertlich::beschriftung(k.text(237)), this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(twips(240, 780, 8400, 1500));
    blauerRahmen(m_frame2);
    m_label2 = new QLabel(k.text(166), m_frame2);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(twips(240, 420, 2520, 330));
    m_combo2 = liste(m_frame2, "Combo2", Dauerliste::eintraege(k.texte, Dauerliste::Teil::Stunden));
    m_combo3 = liste(m_frame2, "Combo3", Dauerliste::eintraege(k.texte, Dauerliste::Teil::Minuten));
    m_combo4 = liste(m_frame2, "Combo4", Dauerliste::eintraege(k.texte, Dauerliste::Teil::Sekunden));
    QComboBox* dauer[] = {m_combo2, m_combo3, m_combo4};
    for (int i = 0; i < 3; ++i) {
        dauer[i]->setGeometry(twips(2880 + i * 1680, 390, 1560, 360));
        connect(dauer[i], &QComboBox::activated, this, [this, i](int eintrag) {
            int* wert[] = {&m_dialog.stunden, &m_dialog.minuten, &m_dialog.sekunden};
            *wert[i] = eintrag;
        });
    }
    m_check1 = new QCheckBox(Woertlich::beschriftung(k.text(164)), m_frame2);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twips(240, 960, 7900, 360));
    connect(m_check1, &QCheckBox::clicked, this, &F20::Check1_Click);

    m_frame1 = new QGroupBox(Woertlich::beschriftung(k.text(238)), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twips(240, 2400, 8400, 900));
    blauerRahmen(m_frame1);
    m_check2 = new QCheckBox(Woertlich::beschriftung(k.text(239)), m_frame1);
    m_check2->setObjectName(QStringLiteral("Check2"));
    m_check2->setGeometry(twips(240, 420, 7900, 360));
    connect(m_check2, &QCheckBox::clicked, this, &F20::Check2_Click);
    // The level list and its label stay hidden: the level is the one the record brings.
    m_combo5 = liste(m_frame1, "Combo5", {"1", "2", "3", "4", "5"});
    m_combo5->hide();
    m_label3 = new QLabel(k.text(240), m_frame1);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->hide();

    m_fgk20->setObjectName(QStringLiteral("FGK20"));
    m_einheiten.einrichten(k.texte);
    m_fgk20->gridModel().setDefaultRowHeight(330);
    m_fgk20->setGeometryTwips(240, 3420, 8400, 6 * 330 + 90);
    connect(m_fgk20, &GridView::cellDoubleClicked, this, [this] { FGK20_DblClick(); });
    connect(m_fgk20, &GridView::keyChar, this, &F20::FGK20_KeyPress);
    connect(m_fgk20, &GridView::cellPressed, this,
            [this](int zeile, int spalte, Qt::MouseButton b, const QPoint& pos) { FGK20_MouseDown(zeile, spalte, b, pos); });
    // A click elsewhere in the grid puts an open editor away first.
    connect(m_fgk20, &GridView::cellClicked, this, [this] { Editoren_schliessen(); });

    m_prg = new QProgressBar(this);
    m_prg->setObjectName(QStringLiteral("F20Prg01"));
    m_prg->setGeometry(twips(240, 5580, 8400, 240));
    m_prg->setRange(0, 12);
    m_prg->setTextVisible(false);
    m_prg->hide();

    m_command2 = new QPushButton(Woertlich::beschriftung(k.text(120)), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twips(240, 6000, 1815, 450));
    connect(m_command2, &QPushButton::clicked, this, &F20::Command2_Click);
    m_command1 = new QPushButton(Woertlich::beschriftung(k.text(83)), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twips(6825, 6000, 1815, 450));
    connect(m_command1, &QPushButton::clicked, this, &F20::Command1_Click);

    m_namen = new Namensfeld(this, Zusatzeinheiten::NameLaenge, k,
                             [this](const QString& name) { return m_einheiten.nameVergeben(name); });
    connect(m_namen, &Namensfeld::uebernehmen, this, &F20::Text1_DblClick);
    // A unit's name is single-byte text of at most 30 characters, whatever way it gets in.
    Eingabefilter::einrichten(*m_namen->feld(), Zusatzeinheiten::NameLaenge, Eingabefilter::cp1252Zeichen);
    m_boxen = new Serienboxen(this, QColor(0xC0, 0xFF, 0xC0));
    connect(m_boxen, &Serienboxen::uebernehmen, this, &F20::SN_uebernehmen);
    connect(m_boxen, &Serienboxen::abbrechen, this, &F20::SN_abbrechen);
}

void F20::popupsAnlegen()
{
    auto eintrag = [this](QMenu* menu, const char* name, void (F20::*handler)()) {
        QAction* a = menu->addAction(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("FGK20PopUP"));
    QMenu* auto_ = m_popup->addMenu(QStringLiteral("SN_AutoSave"));
    auto_->setObjectName(QStringLiteral("SN_AutoSave"));
    // The radio ways are usable where the program has them: the keypad search on the radio link,
    // the serial read and the code change through their windows.
    eintrag(auto_, "Keypad", &F20::F20_Keypad_Click)->setObjectName(QStringLiteral("F20_Keypad"));
    eintrag(auto_, "Read_Unit", &F20::F20_Readunit_Click)->setObjectName(QStringLiteral("F20_Readunit"));
    eintrag(m_popup, "SN_Manuell", &F20::SN_Msave_Click)->setObjectName(QStringLiteral("SN_Msave"));
    eintrag(m_popup, "SN_Code", &F20::SN_Codechange_Click)->setObjectName(QStringLiteral("SN_Codechange"));
    findChild<QAction*>(QStringLiteral("F20_Keypad"))->setEnabled(m_u.suche != nullptr);
    findChild<QAction*>(QStringLiteral("F20_Readunit"))->setEnabled(bool(m_u.F11_Laden));
    findChild<QAction*>(QStringLiteral("SN_Codechange"))->setEnabled(bool(m_u.F17_Laden));

    m_loeschen = new QMenu(this);
    m_loeschen->setObjectName(QStringLiteral("F20_Loe"));
    eintrag(m_loeschen, "Eintrag loeschen", &F20::F20_deleate_Click)->setObjectName(QStringLiteral("F20_deleate"));
}

QString F20::tastatur() const
{
    // Text 157 without its leading "TA ", capitalised.
    QString t = m_k.text(157).trimmed().mid(3).trimmed();
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}

void F20::popupsBeschriften()
{
    // The items in the screen language, by the texts of the same ways in the lock table and
    // the user window: search, the keypad, the serial read by radio, the typed serial, the admin
    // code (the change window's caption), delete.
    findChild<QMenu*>(QStringLiteral("SN_AutoSave"))->setTitle(Woertlich::beschriftung(m_k.text(142)));
    const std::pair<const char*, QString> eintraege[] = {{"F20_Keypad", tastatur()},     {"F20_Readunit", m_k.text(149)},
                                                         {"SN_Msave", m_k.text(150)},    {"SN_Codechange", m_k.text(85)},
                                                         {"F20_deleate", m_k.text(127)}};
    for (const auto& [name, text] : eintraege)
        findChild<QAction*>(QString::fromLatin1(name))->setText(Woertlich::beschriftung(text));
}

// --- the record ---

void F20::F20_FormLaden()
{
    m_check1->setText(Woertlich::beschriftung(m_k.text(164)));
    popupsBeschriften();
    const auto satz = AE_Datei::lesen(m_k.paths, m_u.zustand.AE_SatzNr);
    if (!satz) {
        // Shown with the defaults; the save will not overwrite the file it could not read.
        m_k.dialogs.warning(Titel::Programm,
                            m_k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") + AE_Datei::pfad(m_k.paths));
        m_dialog = {};
    } else {
        m_dialog = m_einheiten.laden(*satz);
    }
    dialogZeigen();
    m_stand.festhalten(speicherabbild());
}

Speicherstand::Abbild F20::speicherabbild() const
{
    Speicherstand::Abbild a;
    a.setzen(AE_Datei::pfad(m_k.paths), m_einheiten.satz(m_dialog).satz());
    return a;
}

bool F20::geaendert() const
{
    return m_stand.geaendert(speicherabbild());
}

void F20::dialogZeigen()
{
    m_combo1->setCurrentIndex(m_dialog.modus);
    m_combo2->setCurrentIndex(m_dialog.stunden);
    m_combo3->setCurrentIndex(m_dialog.minuten);
    m_combo4->setCurrentIndex(m_dialog.sekunden);
    m_check1->setChecked(m_dialog.ohneDauer);
    m_check2->setChecked(m_dialog.option);
    m_combo5->setCurrentIndex(m_dialog.stufenItem);
    gruppenSchalten();
}

void F20::gruppenSchalten()
{
    // Kind "3" edits the opening duration, kind "2" the level setting.
    const bool dauer = m_dialog.modus == 1;
    for (QComboBox* c : {m_combo2, m_combo3, m_combo4})
        c->setEnabled(dauer && !m_dialog.ohneDauer);
    m_check1->setEnabled(dauer);
    m_label2->setEnabled(dauer);
    m_frame1->setEnabled(!dauer);
}

void F20::Combo1_Click(int index)
{
    m_dialog.modus = index == 1 ? 1 : 0;
    gruppenSchalten();
}

void F20::Check1_Click()
{
    m_dialog.ohneDauer = m_check1->isChecked();
    if (!m_dialog.ohneDauer) {
        m_dialog.sekunden = 2;
        m_combo4->setCurrentIndex(2);
    }
    gruppenSchalten();
}

void F20::Check2_Click()
{
    m_dialog.option = m_check2->isChecked();
}

void F20::Command2_Click()
{
    if (m_geschlossen)
        return;
    // A serial still in its boxes is taken in first, and the operator sees what it is before
    // the next click saves.
    const bool serieOffen = m_boxen->getippt();
    if (!Editoren_schliessen() || serieOffen)
        return;
    speichern();
}

bool F20::speichern()
{
    m_u.rahmen.Adressmodus = 0;
    if (Zusatzeinheiten::dauerFehlt(m_dialog)) {
        m_k.dialogs.warning(Titel::Programm, m_k.text(163) + QStringLiteral("\n\r") + m_k.text(168));
        return false;
    }
    QString fehler;
    if (!AE_Datei::schreiben(m_k.paths, m_u.zustand.AE_SatzNr, m_einheiten.satz(m_dialog), &fehler)) {
        // Not written: the window stays with its changes.
        Speicherfehler_Melden(m_k, AE_Datei::pfad(m_k.paths), fehler);
        return false;
    }
    m_stand.festhalten(speicherabbild());
    emit gespeichert(Zusatzeinheiten::art(m_dialog));
    schliessen();
    return true;
}

F20::Frage F20::speicherFrage()
{
    // Names and serials still in their editors go into their cells first (a name another unit
    // holds keeps its editor open, and the window with it), so that the question knows them.
    if (!Editoren_schliessen())
        return Frage::Bleibt;
    if (!geaendert())
        return Frage::Verwerfen;
    // A keypad's code change waits while the operator answers, and goes on when he stays.
    const bool codeFrage = m_timer1.isActive();
    m_timer1.stop();
    const Dialogs::Answer antwort = m_k.dialogs.show(m_k.text(161), m_k.text(60), Dialogs::Icon::Question,
                                                     Dialogs::Buttons::YesNoCancel, Dialogs::Answer::Yes);
    const bool gespeichert = antwort == Dialogs::Answer::Yes && speichern();
    // A window that stays open (also after No at the program's end, when the end does not come)
    // still offers the code change; one that closes stops it.
    if (codeFrage && !m_geschlossen)
        m_timer1.start();
    if (antwort == Dialogs::Answer::No)
        return Frage::Verwerfen;
    return gespeichert ? Frage::Gespeichert : Frage::Bleibt; // Cancel, or a save that failed
}

bool F20::endeFragen()
{
    return m_geschlossen || speicherFrage() != Frage::Bleibt;
}

void F20::Command1_Click()
{
    if (m_geschlossen)
        return;
    if (speicherFrage() != Frage::Verwerfen)
        return; // saved and closed, or staying
    m_u.rahmen.Adressmodus = 0;
    schliessen();
}

void F20::schliessen()
{
    m_geschlossen = true;
    m_timer1.stop();
    // A keypad search that still runs ends with the window.
    if (m_u.suche)
        m_u.suche->Tastaturen_Beenden();
    m_u.auftrag.Scan_Modus = 0;
    // A job of this window that still has the radio (a keypad moving to the system channel after
    // its code change) keeps its mark: it clears it when it ends.
    if (m_u.belegung.frei())
        m_u.auftrag.AufrufFenster.clear();
    m_k.fenster.setzen(pos());
    hide();
    emit geschlossen();
}

void F20::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (isEnabled())
        Command1_Click();
}

// --- radio ---

void F20::F20_Keypad_Click()
{
    if (!m_u.suche)
        return;
    m_u.zustand.AE_Zeile = quint16(m_menueZeile);
    m_u.suche->Tastaturen_Suchen(m_u.stationen.ProgPort);
}

void F20::F20_Readunit_Click()
{
    if (!m_u.F11_Laden || !m_u.seriennummerLesenVorbereiten())
        return;
    Funkauftrag& a = m_u.auftrag;
    m_u.rahmen.Adressmodus = 0;
    a.AufrufFenster = "F20";
    a.Scan_Modus = 0;
    m_u.zustand.AE_Zeile = quint16(m_menueZeile);
    // Disabled while the read runs: it ends in the unit selection, which comes back here.
    setEnabled(false);
    m_u.F11_Laden([f = QPointer<F20>(this)] {
        if (f) {
            f->setEnabled(true);
            f->show();
            f->raise();
        }
    });
}

void F20::scanFortschritt(int wert)
{
    m_prg->setValue(wert);
    m_prg->show();
    show();
}

void F20::scanFortschrittAus()
{
    m_prg->hide();
    m_prg->setValue(0);
}

void F20::einheitUmgezogen(const std::array<uint8_t, 4>& adresse, int kanal, bool gespeichert)
{
    m_einheiten.kanalSetzen(adresse, kanal);
    if (!gespeichert)
        return;
    // The file took the new channel as the row did: the record as stored moves with it.
    const QString pfad = AE_Datei::pfad(m_k.paths);
    AE_Einstellung satz(m_stand.gespeichert().inhalt(pfad));
    if (AE_Datei::Einheit_Kanal_Setzen(satz, adresse, kanal))
        m_stand.festhalten(pfad, satz.satz());
}

void F20::einheitGefunden(int zeile, const QString& sn, quint32 wert, int kanal)
{
    const QByteArray typ = m_einheiten.gefunden(zeile, sn, wert, kanal);
    if (typ == "0")
        falscheEinheitMelden();
    else if (typ == "1")
        keypadAnbieten(zeile);
}

// --- a keypad's admin code ---

void F20::keypadAnbieten(int zeile)
{
    if (!m_u.F17_Laden)
        return; // no code change window: nothing to offer
    m_keypadZeile = zeile;
    m_timer1.setInterval(Wait::ms(500));
    m_timer1.start();
}

void F20::Timer1_Timer()
{
    m_timer1.stop();
    m_u.auftrag.AufrufFenster = "F20";
    if (m_k.dialogs.askYesNo(m_k.text(35), m_k.text(202)))
        codeAendern(m_keypadZeile);
}

void F20::SN_Codechange_Click()
{
    // A serial cell that is empty or begins with a dot (leading blanks aside) holds no keypad.
    const QString sn = m_fgk20->gridModel().text(m_menueZeile, Zusatzeinheiten::SerienNr);
    qsizetype i = 0;
    while (i < sn.size() && sn[i] == QLatin1Char(' '))
        ++i;
    if (i == sn.size() || sn[i] == QLatin1Char('.'))
        return;
    codeAendern(m_menueZeile);
}

void F20::codeAendern(int zeile)
{
    // The keypad's address needs four hexadecimal parts: a serial with an empty part names no
    // keypad, and nothing is changed.
    const GridModel& g = m_fgk20->gridModel();
    const auto adresse = Seriennummer::adresse(g.text(zeile, Zusatzeinheiten::SerienNr));
    if (!adresse || !m_u.F17_Laden)
        return;
    // The radio is asked first: a job that has it keeps its own target and channel.
    if (!m_u.belegung.frei()) {
        m_u.belegung.verweigern(m_k);
        return;
    }
    Funkauftrag& a = m_u.auftrag;
    a.AufrufFenster = "F20";
    m_u.rahmen.Zieladresse = *adresse;
    const int kanal = g.text(zeile, Zusatzeinheiten::Kanal).trimmed().toInt();
    a.Sende_Kanal = quint8(kanal >= 1 && kanal <= 12 ? kanal : 1);
    // Disabled while the code-change window is open; it gives this window back when it closes.
    setEnabled(false);
    m_u.F17_Laden(tastatur(), g.text(zeile, Zusatzeinheiten::Name), g.text(zeile, Zusatzeinheiten::SerienNr),
                  [f = QPointer<F20>(this)] {
        if (f) {
            f->setEnabled(true);
            f->show();
            f->raise();
        }
    });
}
