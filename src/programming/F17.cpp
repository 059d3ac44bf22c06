/*
 * Builds and runs the admin-code change window: a line naming the target unit, and three code
 * boxes whose keys build three entries that OK passes to Admincodewechsel. While a change runs,
 * the boxes and OK are disabled and a waiting line is shown. The change's angemeldet signal clears
 * and hides the window and passes the signal on. Its beendet signal re-enables a visible window
 * for another try. Cancel, Esc and the desktop's close stop the change and hide the window, and
 * F17_FormLoad fills the target line and captions and clears the entries.
 */
#include "programming/F17.h"

#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "programming/Codefeld.h"
#include "programming/Admincodewechsel.h"
#include "programming/Programmierumgebung.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Key codes of Enter and Escape as the code boxes report them.
constexpr int Enter = 13;
constexpr int Esc = 27;
// Index of the third code box, the only one in which Enter can start the change.
constexpr int Wiederholung = 2;
constexpr int Zeile = 480; // twips from one line of the window to the next
const QColor Grau(0xB3, 0xB3, 0xB3);

} // namespace

F17::F17(Programmierumgebung& umgebung, Admincodewechsel& wechsel)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_u(umgebung), m_wechsel(wechsel)
{
    setObjectName(QStringLiteral("F17"));
    // The unit whose code is changed on the first line, the three codes below it.
    constexpr int Oben = 720;
    // The codes and buttons take 2880 twips; Oben adds room for the two-line target label above
    // them.
    setFixedSize(Twips::toPx(5760), Twips::toPx(2880 + Oben));
    grauFaerben(this, Grau);

    m_ziel = new QLabel(this);
    m_ziel->setObjectName(QStringLiteral("Label5"));
    m_ziel->setGeometry(Twips::rect(360, 180, 5160, 660));
    weissFett(m_ziel);
    // Plain text, so a unit name is shown literally and never read as markup.
    m_ziel->setTextFormat(Qt::PlainText);

    for (int i = 0; i < 3; ++i) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // Rows step by Zeile from Oben + 240, so the tops are at 960, 1440 and 1920 twips.
        l->setGeometry(Twips::rect(360, Oben + 240 + Zeile * i, 3195, 375));
        weissFett(l);
        m_labels[size_t(i)] = l;

        Codefeld* f = new Codefeld(this);
        f->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        f->setGeometry(Twips::rect(3720, Oben + 240 + Zeile * i, 1575, 285));
        // Each box passes its own index with the key, so one handler serves all three.
        f->setTastenHandler([this, i](int code) { Text_KeyPress(i, code); });
        m_felder[size_t(i)] = f;
    }
    setTabOrder(m_felder[0], m_felder[1]);
    setTabOrder(m_felder[1], m_felder[2]);

    m_label4 = new QLabel(this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setGeometry(Twips::rect(360, Oben + 1680, 4935, 375));
    weissFett(m_label4);
    // Shown only while a change is waiting.
    m_label4->hide();

    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(Twips::rect(360, Oben + 2220, 1815, 375));
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(Twips::rect(3480, Oben + 2220, 1815, 375));
    connect(m_command1, &QPushButton::clicked, this, &F17::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &F17::Command2_Click);

    connect(&m_wechsel, &Admincodewechsel::angemeldet, this, [this] {
        leeren();
        wartenZeigen(false);
        hide();
        emit angemeldet();
    });
    // A change that failed leaves the window for another try (or Cancel).
    connect(&m_wechsel, &Admincodewechsel::beendet, this, [this] {
        // After a cancel the window is hidden and stays hidden.
        if (isVisible())
            wartenZeigen(false);
    });
}

bool F17::wartet() const
{
    // True only while the window is shown and a change is still running.
    return isVisible() && m_wechsel.laeuft();
}

void F17::F17_FormLoad(const QString& art, const QString& name, const QString& adresse)
{
    Kontext& k = m_u.k;
    if (k.fenster.gesetzt())
        move(k.fenster.punkt() + QPoint(Twips::toPx(9400), Twips::toPx(8200)));
    setWindowTitle(k.text(85));
    // The kind and name, the address below them as the operator knows it (without the blanks a
    // stored serial carries). A line too long for the window ends in "...", its tooltip whole.
    const QString a = QString(adresse).remove(QLatin1Char(' '));
    const QString n = name.trimmed();
    const QStringList zeilen = n.isEmpty() ? QStringList{art + QStringLiteral(" : ") + a}
                                           : QStringList{art + QStringLiteral(" : ") + n, a};
    const QFontMetrics fm(m_ziel->font());
    QStringList gezeigt;
    for (const QString& z : zeilen)
        gezeigt << fm.elidedText(z, Qt::ElideRight, m_ziel->width());
    m_ziel->setText(gezeigt.join(QLatin1Char('\n')));
    // The tooltip carries the full lines only when some line was shortened.
    m_ziel->setToolTip(gezeigt == zeilen ? QString() : zeilen.join(QLatin1Char('\n')));
    m_labels[0]->setText(k.text(132));
    m_labels[1]->setText(k.text(133));
    m_labels[2]->setText(k.text(134));
    m_label4->setText(k.text(ZusatzTexte::CodewechselWartet));
    m_command1->setText(Woertlich::beschriftung(k.text(84)));
    m_command2->setText(Woertlich::beschriftung(k.text(83)));
    leeren();
    wartenZeigen(false);
    m_felder[0]->setFocus(Qt::OtherFocusReason);
    m_felder[0]->setCursorPosition(0);
}

void F17::leeren()
{
    for (int i = 0; i < 3; ++i) {
        m_eingaben[size_t(i)].leeren();
        m_felder[size_t(i)]->anzeigen(0);
    }
}

void F17::wartenZeigen(bool warten)
{
    for (Codefeld* f : m_felder)
        f->setEnabled(!warten);
    m_command1->setEnabled(!warten);
    m_label4->setVisible(warten);
}

void F17::Text_KeyPress(int box, int code)
{
    Codeeingabe& e = eingabe(box);
    if (code == Enter) {
        // Enter in the first two boxes does nothing; in the third it starts the change only once
        // that entry is complete.
        if (box == Wiederholung && e.vollstaendig())
            Command1_Click();
        return;
    }
    if (code == Esc) {
        Command2_Click();
        return;
    }
    e.taste(code);
    m_felder[size_t(box)]->anzeigen(e.anzahl());
}

void F17::Command1_Click()
{
    // A second OK while a change runs is ignored.
    if (m_wechsel.laeuft())
        return;
    // A result other than Wartet leaves the boxes and OK enabled.
    if (m_wechsel.starten(m_eingaben[0], m_eingaben[1], m_eingaben[2]) == Admincodewechsel::Folge::Wartet)
        wartenZeigen(m_wechsel.laeuft()); // the change may have ended already (its message shown)
}

void F17::Command2_Click()
{
    // The running change is stopped first; then the entries and the waiting state are reset, so
    // the next opening starts empty.
    m_wechsel.abbrechen();
    leeren();
    wartenZeigen(false);
    hide();
    emit abgebrochen();
}

void F17::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void F17::closeEvent(QCloseEvent* event)
{
    // Ignored so the window is only hidden and kept for the next change.
    event->ignore();
    Command2_Click();
}
