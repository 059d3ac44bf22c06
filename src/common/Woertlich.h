#pragma once

#include <QString>
#include <QTextDocument>

// Captions of the controls that read an '&' as a keyboard mnemonic - buttons, check boxes, option
// buttons, group titles, tabs, menu entries and the keys of message boxes. A text from a file (the
// language file, a lock or unit name, an address) goes in through beschriftung, so that each of
// its characters shows as it is and none becomes a mnemonic (or takes the key that presses the
// control). Labels and grids need nothing: they show an '&' as it is. A text handed to QToolTip
// itself goes in through tooltip.
namespace Woertlich {

// `text` with every '&' doubled.
inline QString beschriftung(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A tooltip reads a text that looks like markup as markup: this form of `text` shows its
// characters as they are (`text` itself when the tooltip shows it as plain text anyway).
inline QString tooltip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace Woertlich
