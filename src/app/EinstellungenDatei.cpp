/*
 * Reads and writes the two settings files line by line through FileStore, fills an Einstellungen
 * with defaults where a file or a line is missing, sets up the serial port from the loaded port
 * number, and looks up the support address. Einstellungen_Laden has to run before Port_Einstellen,
 * because only the loader works out PortNr. Dateien builds the contents that
 * Einstellungen_Speichern writes, so a save stores the same lines the loader reads back.
 */
#include "app/EinstellungenDatei.h"

#include "common/AppPaths.h"
#include "common/Einstellungen.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "link/port/SerialLink.h"

#include <QUrl>

#include <utility>

namespace EinstellungenDatei {

namespace {

// Cuts the value to the width or pads it with blanks: "AB" at width 5 gives "AB   ", and "ABCDEFG"
// gives "ABCDE".
QByteArray fixedWidth(const QByteArray& value, int width)
{
    QByteArray v = value.left(width);
    v.append(QByteArray(width - v.size(), ' '));
    return v;
}

// Line 4 must hold a channel number 0 to 255 (as text, blanks around allowed); anything else
// counts as no channel.
bool isChannelNumber(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.size() > 3)
        return false;
    // Only digits count, so "-1" and "1a" fail. With at most three digits toInt cannot overflow,
    // and "256" fails the range test.
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return t.toInt() <= 255;
}

} // namespace

QStringList Einstellungen_Laden(const AppPaths& paths, Einstellungen& e)
{
    QStringList unlesbar;
    const QString programmPfad = paths.datFile(ProgrammDatei);
    std::optional<QList<QByteArray>> lines;
    if (Hilfsroutinen::Datei_Existiert(programmPfad)) {
        lines = FileStore::readLines(programmPfad);
        if (!lines)
            unlesbar.append(programmPfad);
    }

    // This early return leaves Funkkanal, RFK_alt and the port file's fields as the caller had
    // them.
    if (!lines) {
        e.Sprachname = "Deutsch";
        e.Zeile2 = " 1 ";
        e.PortName = "USB-PORT";
        e.PortNr = 1;
        return unlesbar;
    }

    const QList<QByteArray>& l = *lines;
    e.Sprachname = l.size() > 0 ? l[0] : QByteArray("Deutsch");
    e.Zeile2 = l.size() > 1 ? l[1] : QByteArray(" 1 ");
    e.PortName = l.size() > 2 ? l[2] : QByteArray("USB-PORT");
    e.Funkkanal = l.size() > 3 ? l[3] : QByteArray();
    if (!isChannelNumber(e.Funkkanal))
        e.Funkkanal = "1";
    // RFK_alt starts as the channel just read, so the channel window can tell whether its channel
    // file was worked out for another channel.
    e.RFK_alt = int(zahlWert(e.Funkkanal));

    const QString portPfad = paths.datFile(PortDatei);
    if (Hilfsroutinen::Datei_Existiert(portPfad)) {
        if (auto p = FileStore::readLines(portPfad)) {
            if (p->size() > 0)
                e.AutoPortFlag = fixedWidth(p->at(0), 10);
            for (int i = 0; i < 5; ++i)
                if (p->size() > i + 1)
                    e.Reserviert[size_t(i)] = fixedWidth(p->at(i + 1), 5);
        } else {
            unlesbar.append(portPfad);
        }
    }

    // The port number is what zahlWert makes of the name from its ninth character on. The default
    // "USB-PORT" has only eight characters, so it gives port 1, as does any result outside 1 to
    // 16.
    const long long nr = e.PortName.size() > 8 ? zahlWert(e.PortName.mid(8)) : 0;
    e.PortNr = nr < 1 || nr > 16 ? 1 : int(nr);
    return unlesbar;
}

void Port_Einstellen(SerialLink& port, const Einstellungen& e)
{
    port.setPortNumber(e.PortNr);
    port.setLineSettings(QStringLiteral("19200,N,8,1"));
    port.setInputLength(1);
    port.setReceiveBufferSize(100);
    port.setTransmitBufferSize(100);
}

QList<FileStore::Datei> Dateien(const AppPaths& paths, const Einstellungen& e)
{
    // On saving, short fields are padded with NUL bytes, not the blanks the loader pads with;
    // longer ones are cut to 10 and 5 characters.
    QList<QByteArray> port{e.AutoPortFlag.left(10).leftJustified(10, '\0')};
    for (const QByteArray& r : e.Reserviert)
        port.append(r.left(5).leftJustified(5, '\0'));
    return {
        {paths.datFile(ProgrammDatei), FileStore::joinLines({e.Sprachname, e.Zeile2, e.PortName, e.Funkkanal})},
        {paths.datFile(PortDatei), FileStore::joinLines(port)},
    };
}

bool Einstellungen_Speichern(const AppPaths& paths, const Einstellungen& e, QString* error, QString* datei)
{
    // Each file on its own: the second is written even when the first cannot be.
    bool ok = true;
    for (const FileStore::Datei& d : Dateien(paths, e)) {
        QString grund;
        if (FileStore::saveAll(d.pfad, d.inhalt, &grund))
            continue;
        // Only the first failure is reported; a later one just keeps ok false.
        if (ok) {
            if (error)
                *error = grund;
            if (datei)
                *datei = d.pfad;
        }
        ok = false;
    }
    return ok;
}

QString Support_Adresse(const AppPaths& paths)
{
    const QString pfad = paths.programFile(SupportDatei);
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return StandardSupportAdresse;
    const auto lines = FileStore::readLines(pfad);
    if (!lines || lines->isEmpty())
        return StandardSupportAdresse;
    // Opened by the desktop: another scheme (a file, a program) is not taken.
    const QUrl url(QString::fromLatin1(lines->first().trimmed()), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || (schema != QLatin1String("http") && schema != QLatin1String("https")) || url.host().isEmpty())
        return StandardSupportAdresse;
    // toString gives the parsed form of the address, which need not match the file's text
    // character for character.
    return url.toString();
}

} // namespace EinstellungenDatei
