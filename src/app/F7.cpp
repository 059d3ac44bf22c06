/*
 * Runs the history viewer: a grey window with three toolbar keys, a caption, the grid, whose
 * layout and rows Historienraster m_raster keeps in the grid view's model, and a read-only box for
 * search hits. Historie_Oeffnen hides the main window F2 and loads a chosen file. The search key
 * disables the viewer for the F8 dialog, made once and kept, which calls back suchen and
 * sucheBeendet. The window position passes through m_k.fenster between viewer, dialog and main
 * window.
 */
#include "app/F7.h"

#include "app/Bilder.h"
#include "app/F2.h"
#include "app/F8.h"
#include "common/Dialogs.h"
#include "common/FileChooser.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/ZusatzTexte.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>

namespace {

const QColor Hintergrund(0x7F, 0x7F, 0x7F);

// The toolbar keys: key, picture, tooltip text.
struct Taste {
    const char* schluessel;
    const char* bild;
    int tooltip;
};
// The array order is the toolbar order; each key string becomes its action's object name, which
// dispatches clicks and finds tooltips again.
const Taste Tasten[] = {
    {"Öffnen", "Open", 16},
    {"Suchen", "Find", 107},
    {"S89QJT35", "S89QJT35", 119},
};

} // namespace

// m_raster binds to m_fgv's model here, which works because m_fgv is declared, and so initialised,
// before m_raster.
F7::F7(Kontext& kontext, F2& hauptfenster)
    : QWidget(nullptr, Qt::Window), m_k(kontext), m_f2(hauptfenster), m_fgv(new GridView(this)),
      m_raster(m_fgv->gridModel(), kontext.texte)
{
    setObjectName(QStringLiteral("F7"));
    setAutoFillBackground(true);
    QPalette grau = palette();
    grau.setColor(QPalette::Window, Hintergrund);
    setPalette(grau);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setGeometry(0, 0, 1024, 28);
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bool erste = true;
    for (const Taste& t : Tasten) {
        if (!erste)
            m_toolbar->addSeparator();
        erste = false;
        QAction* a = m_toolbar->addAction(Bilder::toolbarBild(QString::fromUtf8(t.bild)), QString());
        a->setObjectName(QString::fromUtf8(t.schluessel));
        connect(a, &QAction::triggered, this, [this, n = a->objectName()] { Toolbar1_ButtonClick(n); });
    }

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(9, 38, 370, 22);

    // The grid: 27 rows high plus 10 pixels.
    m_fgv->setObjectName(QStringLiteral("FGV"));
    m_raster.aufbauen();
    const GridModel& m = m_fgv->gridModel();
    m_fgv->setGeometryTwips(0, Twips::fromPx(66), Twips::fromPx(810), 27 * m.defaultRowHeight() + Twips::fromPx(10));

    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(0, 672, 809, 65);
    m_text1->setReadOnly(true);
    m_text1->setLineWrapMode(QPlainTextEdit::NoWrap);

    beschriften();
}

F7::~F7() = default;

void F7::beschriften()
{
    m_label1->setText(m_k.text(58));
    for (const Taste& t : Tasten)
        m_toolbar->findChild<QAction*>(QString::fromUtf8(t.schluessel))->setToolTip(m_k.text(t.tooltip));
    m_raster.beschriften();
}

bool F7::Historie_Oeffnen()
{
    // The main window's position is stored first, so that F7_FormLaden places the viewer where the
    // main window stood.
    m_k.fenster.setzen(m_f2.pos());
    const QString datei = m_k.fileChooser.openFile(m_k.text(32), m_k.paths.histDir(),
                                                   QStringLiteral("Vorgangsdateien (*.HST)"));
    if (datei.isEmpty()) { // cancelled: the window that asked stays as it was
        rasterZeigen();
        // isVisible tells the caller which case it was: true when the viewer itself asked, false
        // when the main window did.
        return isVisible();
    }
    m_f2.hide();
    F7_FormLaden();
    show();
    // The hits of a search belong to the file searched: another file starts without them. Nothing
    // of the file before stays either: a file that cannot be read shows what could be read of it
    // (no rows when it cannot be opened at all) and is named.
    m_text1->clear();
    bool gelesen = false;
    if (Hilfsroutinen::Datei_Existiert(datei))
        gelesen = m_raster.laden(datei);
    else
        m_raster.leeren();
    rasterZeigen();
    // Only a path that still exists is named, so a missing file just leaves empty rows; true is
    // returned either way, as the viewer is open.
    if (!gelesen && QFileInfo::exists(datei))
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") + datei);
    return true;
}

void F7::F7_FormLaden()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    resize(1024, 768);
    setWindowTitle(Titel::Programm);
    beschriften();
    rasterZeigen();
}

void F7::rasterZeigen()
{
    m_fgv->setEnabled(true);
    m_fgv->show();
    m_fgv->viewport()->update();
}

void F7::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (schluessel == QStringLiteral("Öffnen")) {
        Historie_Oeffnen();
    } else if (schluessel == QLatin1String("Suchen")) {
        // Before the dialog opens, the shading and any earlier yellow go, the current cell returns
        // to row 1, and the position is stored for F8::Form_Load; the viewer stays disabled until
        // sucheBeendet.
        m_raster.farbenLoeschen();
        m_fgv->gridModel().setCurrent(1, 1);
        m_text1->clear();
        m_k.fenster.setzen(pos());
        setEnabled(false);
        if (!m_f8)
            m_f8 = std::make_unique<F8>(m_k, *this);
        m_f8->Form_Load();
        m_f8->show();
        m_f8->raise();
        m_f8->activateWindow();
    } else if (schluessel == QLatin1String("S89QJT35")) {
        // close() then runs closeEvent, which calls Zurueck a second time, with the arguments
        // (true, false).
        m_f2.Zurueck(false, true);
        m_f2.activateWindow();
        close();
    }
}

void F7::suchen(int spalte, const QString& text)
{
    const Historienraster::Treffer t = m_raster.suchen(spalte, text);
    m_text1->setPlainText(t.liste);
    // sucheBeendet enables the viewer before setFocus, which a disabled widget refuses. Example: a
    // first hit in row 2020 scrolls to row 2024 (2031 capped), then back to 2020; with no hit row
    // 0 becomes current.
    sucheBeendet();
    m_fgv->setFocus();
    GridModel& m = m_fgv->gridModel();
    if (t.erste > 0) {
        // The first hit with the rows after it in view.
        m_fgv->showCell(qMin(t.erste + 11, Historienraster::Zeilen), spalte);
        m_fgv->showCell(t.erste, spalte);
    }
    m.setCurrent(t.erste, spalte);
}

void F7::sucheBeendet()
{
    show();
    setEnabled(true);
    activateWindow();
}

void F7::closeEvent(QCloseEvent* event)
{
    m_k.fenster.setzen(pos());
    if (m_f8)
        m_f8->hide();
    // Enabled again in case the viewer closes while a search holds it disabled.
    setEnabled(true);
    m_f2.Zurueck(true, false);
    event->accept();
}
