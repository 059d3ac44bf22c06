#include "common/QtDialogs.h"

#include "common/Sprachtexte.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWindow>

namespace {

// A message box that notes whether the operator left it by Esc or its close box rather than by
// one of its keys (Qt would report the key it takes for Esc, the No of a Yes/No question).
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool ohneWahl() const { return m_ohneWahl; }
    // Closed by the program, no key chosen.
    void zurueckziehen()
    {
        m_ohneWahl = true;
        done(QMessageBox::NoButton);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Cancel))
            m_ohneWahl = true;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (!clickedButton())
            m_ohneWahl = true;
        QMessageBox::closeEvent(e);
    }

private:
    bool m_ohneWahl = false;
};

} // namespace

Dialogs::Answer QtDialogs::show(const QString& title, const QString& text, Icon icon, Buttons buttons,
                                Answer defaultAnswer)
{
    QWidget* vorn = m_reihe.vorderstes();
    const QPointer<QWidget> besitzer(vorn ? vorn->window() : QApplication::activeWindow());
    // A window of its own that stands over its owner, not a child of it: the work that goes on
    // under the box may disable, hide or delete the window it was asked over (a transfer window
    // at the end of a batch row), and a child of a disabled window takes no key and no click, and
    // one of a deleted window would go with it.
    Box box(nullptr);
    if (besitzer && besitzer->windowHandle()) {
        box.winId();
        box.windowHandle()->setTransientParent(besitzer->windowHandle());
    }
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText); // texts from files, paths and names: never markup
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::Ok: set = QMessageBox::Ok; break;
    case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
    case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    if (m_texte) {
        const std::pair<QMessageBox::StandardButton, int> beschriftung[] = {
            {QMessageBox::Yes, ZusatzTexte::JaKnopf}, {QMessageBox::No, ZusatzTexte::NeinKnopf},
            {QMessageBox::Ok, 279}, {QMessageBox::Cancel, 280}};
        for (const auto& [knopf, nummer] : beschriftung)
            if (QAbstractButton* b = box.button(knopf); b && !(*m_texte)[nummer].isEmpty())
                b->setText(Woertlich::beschriftung((*m_texte)[nummer]));
    }
    auto toButton = [](Answer a) {
        switch (a) {
        case Answer::Ok: return QMessageBox::Ok;
        case Answer::Cancel: return QMessageBox::Cancel;
        case Answer::Yes: return QMessageBox::Yes;
        case Answer::No: return QMessageBox::No;
        case Answer::Dismissed: break;
        }
        return QMessageBox::NoButton;
    };
    if (set.testFlag(toButton(defaultAnswer)))
        box.setDefaultButton(toButton(defaultAnswer));
    m_offen.append(&box);
    m_vorrang.setBox(&box);
    const int r = box.exec();
    m_offen.removeAll(&box);
    // The keyboard goes back where it came from: to the box under this one, in front of every
    // window shown meanwhile, else to the window this one stood over, else to the window in front.
    // Without a window manager nobody else would take it: it would stay with the root window.
    QWidget* unter = m_offen.isEmpty() ? nullptr : m_offen.last().data();
    m_vorrang.setBox(unter);
    QWidget* zurueck = unter;
    if (!zurueck && besitzer && besitzer->isVisible() && besitzer->isEnabled())
        zurueck = besitzer;
    if (!zurueck)
        zurueck = m_reihe.vorderstes();
    if (zurueck)
        m_vorrang.zurueckgeben(*zurueck);
    if (box.ohneWahl())
        return ohneWahl(buttons);
    switch (r) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default: break;
    }
    return ohneWahl(buttons);
}

bool QtDialogs::zurueckziehen(const QString& text)
{
    for (qsizetype i = m_offen.size() - 1; i >= 0; --i) {
        auto* box = static_cast<Box*>(m_offen[i].data());
        if (box && box->isVisible() && box->text() == text) {
            box->zurueckziehen();
            return true;
        }
    }
    return false;
}
