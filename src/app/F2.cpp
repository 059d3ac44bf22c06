#include "app/F2.h"

#include "app/Bilder.h"
#include "app/FensterRegister.h"
#include "common/Dialogs.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/Shell.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "link/adapter/AdapterLampe.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace {

// What the main window does around the opening of a window: stop the adapter poll, hand its
// position on in FensterLinks, FensterOben, and hide itself once the window is open.
struct Oeffnen {
    const char* schluessel;
    bool pollAnhalten;
    bool positionMerken;
    bool verbergen;
};
const Oeffnen OeffnenTabelle[] = {
    {"Neu", true, true, false},          // radio channel window
    {"x1504", true, true, false},        // user window (covers the main window)
    {"lock4", true, true, true},         // lock table
    {"PROG", true, true, true},          // transfer lock list
    {"GastCard", true, true, true},      // guest card window
    {"EYE", true, false, true},          // history viewer: open only when a file was chosen
    {"F2_Einzel", false, true, true},    // single holidays (the poll goes on)
    {"F2_Perm", false, true, true},      // permanent holidays (the poll goes on)
    {"F2_PersonB", false, true, true},   // person time switch (its key stopped the poll)
    {"F2_SchlossB", true, true, true},   // lock time switch
    {"F2_Gasttimer", true, true, true},  // guest timer
    {"F2_Schnittstelle", true, true, false}, // port and station window
    {"F2_Sprache", false, true, false},  // language chooser (disables the main window)
    {"F2_Version", false, true, false},  // about box
};

// The toolbar: twelve keys, each followed by a separator but the last.
struct Taste {
    const char* schluessel;
    const char* bild;       // name in the image list; nullptr = none
    const char* festTooltip; // fixed tooltip of the keys without a picture
};
const Taste Tasten[] = {
    {"Neu", "Fkan1", nullptr},
    {"Öffnen", nullptr, "Schlosseinstellungen laden"},
    {"Speichern", nullptr, "Schlosseinstellungen speichern"},
    {"INFO", nullptr, "Info"},
    {"x1504", "x1504", nullptr},
    {"Schaltuhr", "x619", nullptr},
    {"636I259", "x620", nullptr},
    {"lock4", "x1587", nullptr},
    {"PROG", "xPR19", nullptr},
    {"GastCard", "RfidCard", nullptr},
    {"EYE", "xHST1", nullptr},
    {"Ende", "xStop", nullptr},
};

// Captions and tooltips from the text table, in the order the language loader sets them.
// `nurSprache`: set by the language loader only, not by the load step.
struct Beschriftung {
    const char* element;
    int text;
    bool tooltip;
    bool nurSprache;
};
const Beschriftung Beschriftungen[] = {
    {"F2_Datei", 116, false, false},     {"F2_Sprache", 125, false, false}, {"F2_Schnittstelle", 21, false, false},
    {"F2_Ende", 24, false, false},       {"F2_Einzel", 3, false, false},    {"F2_Perm", 4, false, false},
    {"F2_Gasttimer", 209, false, true},  {"F2_Help", 135, false, false},    {"F2_Version", 136, false, false},
    {"Neu", 26, true, false},            {"x1504", 27, true, false},        {"Schaltuhr", 28, true, false},
    {"636I259", 29, true, false},        {"lock4", 30, true, false},        {"PROG", 31, true, false},
    {"GastCard", 213, true, false},      {"EYE", 32, true, false},          {"Ende", 33, true, false},
    {"F2_PersonB", 177, false, true},    {"F2_SchlossB", 178, false, true},
};

const QColor LampeRot(255, 0, 0);
const QColor LampeGelb(255, 255, 0);

} // namespace

F2::F2(Kontext& kontext, FensterRegister& fenster, const AdapterLampe& lampe, QWidget* parent)
    : QMainWindow(parent), m_k(kontext), m_fenster(fenster), m_lampe(lampe)
{
    setObjectName(QStringLiteral("F2"));
    setWindowTitle(Titel::Programm);
    menusAnlegen();
    toolbarAnlegen();

    auto* flaeche = new QWidget(this);
    setCentralWidget(flaeche);
    // Places as on the whole client area, which begins with the toolbar.
    const int oben = m_toolbar->sizeHint().height();
    auto* bild = new QLabel(flaeche);
    bild->setObjectName(QStringLiteral("Image2"));
    bild->setGeometry(24, qMax(0, 48 - oben), 999, 666);
    bild->setPixmap(Bilder::hauptbild(999, 620));
    bild->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_lampeLabel = new QLabel(flaeche);
    m_lampeLabel->setObjectName(QStringLiteral("Label1"));
    m_lampeLabel->setGeometry(8, 688 - oben, 17, 17);
    m_lampeLabel->setAutoFillBackground(true);
    m_lampeLabel->setFrameShape(QFrame::Box);

    auto* adapter = new QLabel(QStringLiteral("USB Wireless Adapter"), flaeche);
    adapter->setObjectName(QStringLiteral("Label2"));
    adapter->setGeometry(40, 688 - oben, 201, 25);
    adapter->setAutoFillBackground(true);
    QPalette weiss = adapter->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    adapter->setPalette(weiss);

    lampeZeigen();
    connect(&m_lampe, &AdapterLampe::geaendert, this, &F2::lampeZeigen);
    freigeben();
    connect(&m_fenster, &FensterRegister::geaendert, this, &F2::freigeben);
}

void F2::menusAnlegen()
{
    auto eintrag = [this](QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QString::fromUtf8(name));
        m_aktionen.insert(a->objectName(), a);
        connect(a, &QAction::triggered, this, [this, n = a->objectName()] { Toolbar1_ButtonClick(n); });
    };

    QMenu* datei = menuBar()->addMenu(QString());
    datei->setObjectName(QStringLiteral("F2_Datei"));
    m_aktionen.insert(datei->objectName(), datei->menuAction());
    eintrag(datei, "F2_Schnittstelle");
    eintrag(datei, "F2_Sprache");
    eintrag(datei, "F2_Ende");

    QMenu* hilfe = menuBar()->addMenu(QStringLiteral("?"));
    hilfe->setObjectName(QStringLiteral("F2_Hilfe"));
    eintrag(hilfe, "F2_Help");
    eintrag(hilfe, "F2_Version");

    // The two popups the toolbar shows at the mouse.
    m_kalend = new QMenu(this);
    m_kalend->setObjectName(QStringLiteral("F2_Kalend"));
    eintrag(m_kalend, "F2_Einzel");
    eintrag(m_kalend, "F2_Perm");

    m_schaltuhr = new QMenu(this);
    m_schaltuhr->setObjectName(QStringLiteral("F2_Schaltuhr"));
    eintrag(m_schaltuhr, "F2_PersonB");
    eintrag(m_schaltuhr, "F2_SchlossB");
    eintrag(m_schaltuhr, "F2_Gasttimer");
    // The key "Schaltuhr" stops the poll before its popup shows. A popup closed without a choice
    // gives the poll back; the check runs after the menu's own trigger, which follows its hiding.
    connect(m_schaltuhr, &QMenu::triggered, this, [this] { m_schaltuhrGewaehlt = true; });
    connect(m_schaltuhr, &QMenu::aboutToHide, this, [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (!m_schaltuhrGewaehlt)
                emit pollFortsetzen();
        }, Qt::QueuedConnection);
    });
}

void F2::toolbarAnlegen()
{
    m_toolbar = addToolBar(QString());
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->toggleViewAction()->setEnabled(false);
    bool erste = true;
    for (const Taste& t : Tasten) {
        if (!erste)
            m_toolbar->addSeparator();
        erste = false;
        QAction* a = m_toolbar->addAction(t.bild ? Bilder::toolbarBild(QString::fromUtf8(t.bild)) : QIcon(), QString());
        a->setObjectName(QString::fromUtf8(t.schluessel));
        if (t.festTooltip)
            a->setToolTip(QString::fromUtf8(t.festTooltip));
        m_aktionen.insert(a->objectName(), a);
        connect(a, &QAction::triggered, this, [this, n = a->objectName()] { Toolbar1_ButtonClick(n); });
    }
    // The three keys without a picture have no action: shown disabled, so that none of them
    // looks like a key that would do something ("INFO" as it always was once the settings are
    // loaded, "Öffnen" and "Speichern" likewise).
    for (const char* ohneAktion : {"Öffnen", "Speichern", "INFO"})
        aktion(QString::fromUtf8(ohneAktion))->setEnabled(false);
}

void F2::Form_Load()
{
    if (m_k.fenster.gesetzt()) {
        move(m_k.fenster.punkt());
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - 1024) / 2, s.top() + (s.height() - 768) / 2);
    }
    resize(1024, 768);
    setWindowTitle(Titel::Programm);
    beschriften(false);
}

void F2::Sprache_Beschriften()
{
    beschriften(true);
}

void F2::beschriften(bool alle)
{
    for (const Beschriftung& b : Beschriftungen) {
        if (b.nurSprache && !alle)
            continue;
        QAction* a = aktion(QString::fromUtf8(b.element));
        if (b.tooltip)
            a->setToolTip(m_k.text(b.text));
        else
            a->setText(Woertlich::beschriftung(m_k.text(b.text)));
    }
}

void F2::freigeben()
{
    bool kalender = false;
    bool schaltuhr = false;
    for (const Oeffnen& o : OeffnenTabelle) {
        const QString name = QString::fromUtf8(o.schluessel);
        const bool da = m_fenster.hatOeffner(name);
        aktion(name)->setEnabled(da);
        if (name == QLatin1String("F2_Einzel") || name == QLatin1String("F2_Perm"))
            kalender = kalender || da;
        if (name == QLatin1String("F2_PersonB") || name == QLatin1String("F2_SchlossB") || name == QLatin1String("F2_Gasttimer"))
            schaltuhr = schaltuhr || da;
    }
    // A popup key is usable once one of its items opens a window.
    aktion(QStringLiteral("636I259"))->setEnabled(kalender);
    aktion(QStringLiteral("Schaltuhr"))->setEnabled(schaltuhr);
}

void F2::lampeZeigen()
{
    QPalette p = m_lampeLabel->palette();
    p.setColor(QPalette::Window, m_lampe.gelb() ? LampeGelb : LampeRot);
    m_lampeLabel->setPalette(p);
}

void F2::positionMerken()
{
    m_k.fenster.setzen(pos());
}

void F2::Toolbar1_ButtonClick(const QString& schluessel)
{
    for (const Oeffnen& o : OeffnenTabelle) {
        if (schluessel != QString::fromUtf8(o.schluessel))
            continue;
        if (!m_fenster.hatOeffner(schluessel))
            return;
        if (o.pollAnhalten)
            emit pollAnhalten();
        if (o.positionMerken)
            positionMerken();
        if (m_fenster.oeffnen(schluessel) && o.verbergen)
            hide();
        return;
    }

    if (schluessel == QLatin1String("Schaltuhr")) {
        emit pollAnhalten();
        positionMerken();
        m_schaltuhrGewaehlt = false;
        m_schaltuhr->popup(QCursor::pos());
    } else if (schluessel == QLatin1String("636I259")) {
        m_kalend->popup(QCursor::pos());
    } else if (schluessel == QLatin1String("Ende")) {
        emit pollAnhalten();
        emit endeAngefordert();
    } else if (schluessel == QLatin1String("F2_Ende")) {
        emit endeAngefordert();
    } else if (schluessel == QLatin1String("F2_Help")) {
        hilfeOeffnen();
    }
    // "Öffnen", "Speichern", "INFO" (shown disabled) and any other key do nothing.
}

void F2::Zurueck(bool positionUebernehmen, bool pollStarten)
{
    if (positionUebernehmen && m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    show();
    setEnabled(true);
    if (pollStarten)
        emit pollFortsetzen();
}

QString F2::hilfeDatei(const QByteArray& sprachname)
{
    if (sprachname == "English")
        return QStringLiteral("ZEV_System_en.pdf");
    if (sprachname == "Francais")
        return QStringLiteral("ZEV_System_fr.pdf");
    if (sprachname == "Nederlands")
        return QStringLiteral("ZEV_System_nl.pdf");
    return QStringLiteral("ZEV_System_de.pdf");
}

void F2::hilfeOeffnen()
{
    const QString name = hilfeDatei(m_k.einstellungen.Sprachname);
    const QString pfad = m_k.paths.installedFile(name);
    const QString zeile = QStringLiteral("\r\n");
    if (Hilfsroutinen::Datei_Existiert(pfad)) {
        if (!m_k.shell.openDocument(pfad))
            m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::HilfeNichtGeoeffnet) + zeile + pfad);
        return;
    }
    // Not there: every place it was looked for, so the operator knows where to put it.
    QStringList orte;
    for (const QString& ordner : m_k.paths.installFolders())
        orte << AppPaths::lookUp(ordner, name);
    orte.removeDuplicates();
    m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::HilfeNichtGefunden) + zeile + orte.join(zeile));
}

void F2::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program; the application saves and quits.
    event->ignore();
    emit endeAngefordert();
}
