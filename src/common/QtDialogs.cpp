#include "common/QtDialogs.h"

#include "common/Sprachtexte.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

Dialogs::Answer QtDialogs::show(const QString& title, const QString& text, Icon icon, Buttons buttons,
                                Answer defaultAnswer)
{
    QMessageBox box(QApplication::activeWindow());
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
        }
        return QMessageBox::Ok;
    };
    if (set.testFlag(toButton(defaultAnswer)))
        box.setDefaultButton(toButton(defaultAnswer));
    const int r = box.exec();
    switch (r) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Closing the box by its close button: the escape answer of the set.
    if (r != QMessageBox::Ok && buttons == Buttons::YesNo)
        return Answer::No;
    if (r != QMessageBox::Ok && buttons != Buttons::Ok)
        return Answer::Cancel;
    return Answer::Ok;
}
