#include "guest/F42.h"

#include "common/CellEditor.h"
#include "common/Clock.h"
#include "common/Dateipruefung.h"
#include "common/Dialogs.h"
#include "common/Eingabefilter.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Leerzeichen.h"
#include "common/Speicherfehler.h"
#include "common/Twips.h"
#include "common/Zeitfeld.h"
#include "common/ZusatzTexte.h"
#include "guest/Gastoffsetdatei.h"
#include "guest/Gastzeitdatei.h"
#include "timeprog/Zeitfenster.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <optional>

namespace {

const QString StartVorgabe = QStringLiteral("09:30");
const QString EndeVorgabe = QStringLiteral("15:00");

} // namespace

F42::F42(Kontext& kontext)
    : Gastfenster(kontext, QStringLiteral("F42")), m_fgk42(new GridView(this)), m_fgk42b(new GridView(this)),
      m_tabelle(m_fgk42->gridModel(), m_fgk42b->gridModel(), kontext.texte)
{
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
    m_text1->setGeometry(Twips::toPx(2640), Twips::toPx(390), Twips::toPx(1170), Twips::toPx(405));
    m_text2 = new QLineEdit(frame1);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setGeometry(Twips::toPx(2640), Twips::toPx(930), Twips::toPx(1170), Twips::toPx(405));
    label(frame1, QStringLiteral("Label4"), QStringLiteral("hh:mm"), 3960, 450, 780, 300);
    label(frame1, QStringLiteral("Label5"), QStringLiteral("hh:mm"), 3960, 990, 780, 300);
    m_start = new Zeitfeld(m_text1);
    m_ende = new Zeitfeld(m_text2);
    m_text1->show();
    m_text2->show();
    connect(m_start, &Zeitfeld::weiter, this, [this] { m_text2->setFocus(); });
    connect(m_ende, &Zeitfeld::weiter, this, [this] { m_fgk42->setFocus(); });
    connect(m_ende, &Zeitfeld::doppelklick, this, [this] { m_fgk42->setFocus(); });
    for (Zeitfeld* z : {m_start, m_ende})
        connect(z, &Zeitfeld::geaendert, this, [this] { m_geaendert = true; });

    // The guest mode.
    QGroupBox* frame2 = rahmen(this, QStringLiteral("Frame2"), m_k.text(223));
    frame2->setGeometry(Twips::rect(5520, 840, 4815, 1545));
    label(frame2, QStringLiteral("Label6"), m_k.text(224) + doppelpunkt, 120, 450, 1800, 300);
    m_combo1 = new QComboBox(frame2);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setGeometry(Twips::toPx(2040), Twips::toPx(390), Twips::toPx(2520), Twips::toPx(405));
    m_combo1->addItems({m_k.text(225), m_k.text(226)});
    m_combo1->setCurrentIndex(0);
    connect(m_combo1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_laedt)
            m_geaendert = true;
    });

    // The offsets and the time slots.
    QFont titel = font();
    titel.setBold(true);
    QLabel* label1 = label(this, QStringLiteral("Label1"), m_k.text(212), 360, 2760, 6000, 330);
    label1->setFont(titel);
    m_fgk42->setObjectName(QStringLiteral("FGK42"));
    m_fgk42b->setObjectName(QStringLiteral("FGK42B"));
    m_tabelle.gridsEinrichten();
    m_fgk42->setGeometryTwips(360, 3120, 5950 + 45, 5 * 350 + 45);
    QLabel* label7 = label(this, QStringLiteral("Label7"), m_k.text(39), 7080, 2760, 6000, 330);
    label7->setFont(titel);
    m_fgk42b->setGeometryTwips(7080, 3120, 6500 + 45, 9 * 350 + 45);

    connect(m_fgk42, &GridView::cellDoubleClicked, this, [this] { FGK42_DblClick(); });
    connect(m_fgk42, &GridView::keyChar, this, &F42::FGK42_KeyPress);
    connect(m_fgk42, &GridView::cellPressed, this,
            [this](int, int, Qt::MouseButton b, const QPoint& p) { FGK42_MouseDown(b, p); });
    connect(m_fgk42b, &GridView::cellClicked, this, [this] { FGK42B_Click(); });

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("M_FGK42"));
    QAction* loeschen = m_popup->addAction(m_k.text(127));
    loeschen->setObjectName(QStringLiteral("F42Loeschen"));
    connect(loeschen, &QAction::triggered, this, &F42::F42Loeschen_Click);
}

void F42::editorenAnlegen()
{
    const QFont schrift = m_fgk42->font();

    m_text4 = new QLineEdit(this);
    m_text4->setObjectName(QStringLiteral("Text4"));
    m_text4->setFont(schrift);
    // An offset's name is single-byte text of at most 20 characters, whatever way it gets in.
    Eingabefilter::einrichten(*m_text4, GastOffset::Name_Breite, Eingabefilter::cp1252Zeichen);
    m_namenEditor = new CellEditor(m_text4);
    m_namenEditor->setKeyHandler([this](int& code) { Text4_KeyPress(code); });
    connect(m_namenEditor, &CellEditor::doubleClicked, this, &F42::Text4_DblClick);

    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_zeitEditor = new Zeitfeld(m_text3);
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
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
    m_laedt = true;
    m_namenEditor->close();
    m_zeitEditor->editor().close();
    m_bezugEditor->close();
    m_fgk42->setEnabled(true);
    m_taste = 0;
    if (!m_tabelle.Gast_Offset_Laden(m_k.paths))
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") +
                                                 Gastoffsetdatei::pfad(m_k.paths));
    OffsetSetup_Laden();
    // The time-slot file as the time-switch windows check it.
    Dateipruefung::melden(m_k, {{Zeitfenster::pfad(m_k.paths), Zeitfenster::Laenge, Zeitfenster::Anzahl}});
    m_tabelle.Zeitfenster_Laden(m_k.paths);
    if (const auto hotel = m_tabelle.Gasttimer_Auswahl_Laden(m_k.paths))
        m_combo1->setCurrentIndex(*hotel ? 0 : 1);
    m_laedt = false;
    m_geaendert = false;
}

void F42::OffsetSetup_Laden()
{
    QString start = StartVorgabe;
    QString ende = EndeVorgabe;
    if (const auto zeit = Gastzeitdatei::laden(m_k.paths)) {
        if (Zeitfeld::istZeit(Leerzeichen::beide(zeit->Start)))
            start = Leerzeichen::beide(zeit->Start);
        if (Zeitfeld::istZeit(Leerzeichen::beide(zeit->Ende)))
            ende = Leerzeichen::beide(zeit->Ende);
    }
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
    return Gastzeitdatei::speichern(m_k.paths, start(), ende(), m_k.clock.today(), fehler);
}

// --- saving ---

bool F42::speichern()
{
    // Open editors went into their cells before (Editorfenster).
    struct Fehler {
        QString pfad;
        QString grund;
    };
    std::optional<Fehler> erster;
    auto melden = [&](bool ok, const QString& pfad, const QString& grund) {
        if (!ok && !erster)
            erster = Fehler{pfad, grund};
    };
    QString grund;
    const bool zeitenGeschrieben = OffsetSetup_Speichern(&grund);
    melden(zeitenGeschrieben, Gastzeitdatei::pfad(m_k.paths), grund);
    if (zeitenGeschrieben) {
        // The guest card reads the references against the times now written.
        m_tabelle.bezuegeNachfuehren(m_gespeicherterStart, m_gespeichertesEnde, start(), ende());
        m_gespeicherterStart = start();
        m_gespeichertesEnde = ende();
    }
    melden(m_tabelle.Gast_Offset_Speichern(m_k.paths, &grund), Gastoffsetdatei::pfad(m_k.paths), grund);
    melden(m_tabelle.Gasttimer_Auswahl_Speichern(m_k.paths, m_combo1->currentIndex() == 0, m_k.clock.today(), &grund),
           Gasttimerauswahl::pfad(m_k.paths), grund);
    if (erster) {
        Speicherfehler_Melden(m_k, erster->pfad, erster->grund);
        return false;
    }
    m_geaendert = false;
    return true;
}
