/*
 * Converts the settings' stored bytes to and from the values the program uses: the language name
 * through Windows-1252, the fixed-width auto-port flag, the radio channel read as a number and
 * written as " n ", and the port name built from its number.
 */
#include "common/Einstellungen.h"

#include "common/CodePage.h"

QString Einstellungen::sprache() const
{
    return CodePage::fromCp1252(Sprachname);
}

void Einstellungen::setSprache(const QString& name)
{
    Sprachname = CodePage::toCp1252(name);
}

bool Einstellungen::automatischerPort() const
{
    return AutoPortFlag.trimmed() == "SET";
}

void Einstellungen::setAutoPortFlag(const QByteArray& value)
{
    QByteArray v = value.left(10);
    // A shorter value is padded with blanks: "SET" becomes "SET" plus seven blanks, so the field
    // always holds 10 bytes.
    v.append(QByteArray(10 - v.size(), ' '));
    AutoPortFlag = v;
}

int Einstellungen::funkkanalZahl() const
{
    if (Funkkanal.trimmed().isEmpty())
        return 1;
    const long long v = zahlWert(Funkkanal);
    return v < 0 || v > 255 ? 0 : int(v);
}

void Einstellungen::setFunkkanalZahl(int channel)
{
    Funkkanal = " " + QByteArray::number(channel) + " ";
}

void Einstellungen::setPort(int portNr)
{
    PortNr = portNr;
    PortName = "USB-Port" + QByteArray::number(portNr);
}

long long zahlWert(const QByteArray& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long v = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        // Digits past thirteen are read but not added, so a long run cannot overflow:
        // "12345678901234567" gives 1234567890123.
        if (v < 1'000'000'000'000LL)
            v = v * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -v : v;
}
