#include "common/Eingabefilter.h"

#include "common/CodePage.h"
#include "common/Hilfsroutinen.h"

#include <QLineEdit>
#include <QObject>

namespace Eingabefilter {

namespace {

// Remembers the editor's text between edits, so that an edit can be told apart from what was
// there: the part between the unchanged beginning and the unchanged end is what was added.
class Waechter : public QObject {
public:
    Waechter(QLineEdit& feld, int laenge, Zulassen zulassen)
        : QObject(&feld), m_feld(feld), m_laenge(laenge), m_zulassen(std::move(zulassen)), m_vorher(feld.text())
    {
        feld.setMaxLength(32767);
        // The editor's text itself, not the signal's: a change made while an edit is handled is
        // announced afterwards with the text from before it.
        connect(&feld, &QLineEdit::textChanged, this, [this] { m_vorher = m_feld.text(); });
        connect(&feld, &QLineEdit::textEdited, this, [this](const QString& t) { bearbeitet(t); });
    }

private:
    void bearbeitet(const QString& neu)
    {
        const QString& alt = m_vorher;
        const qsizetype n = std::min(alt.size(), neu.size());
        qsizetype vorn = 0;
        while (vorn < n && alt[vorn] == neu[vorn])
            ++vorn;
        qsizetype hinten = 0;
        while (hinten < n - vorn && alt[alt.size() - 1 - hinten] == neu[neu.size() - 1 - hinten])
            ++hinten;
        const QString dazu = neu.mid(vorn, neu.size() - vorn - hinten);
        QString behalten;
        for (const QChar c : dazu)
            if (m_zulassen(c))
                behalten += c;
        const qsizetype platz = m_laenge - (neu.size() - dazu.size());
        if (behalten.size() > platz)
            behalten.truncate(std::max<qsizetype>(platz, 0));
        if (behalten == dazu)
            return;
        const QString ergebnis = neu.left(vorn) + behalten + neu.right(hinten);
        m_feld.setText(ergebnis);
        m_feld.setCursorPosition(int(vorn + behalten.size()));
        m_vorher = ergebnis;
    }

    QLineEdit& m_feld;
    int m_laenge;
    Zulassen m_zulassen;
    QString m_vorher;
};

} // namespace

void einrichten(QLineEdit& feld, int laenge, Zulassen zulassen)
{
    new Waechter(feld, laenge, std::move(zulassen));
}

bool cp1252Zeichen(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 32 || (u >= 127 && u < 160))
        return false;
    return CodePage::inCp1252(c);
}

bool namenZeichen(QChar c)
{
    int code = c.unicode() < 256 ? c.unicode() : 0;
    return code != 8 && code != 127 && Hilfsroutinen::Namen_Filter(code) != 0;
}

} // namespace Eingabefilter
