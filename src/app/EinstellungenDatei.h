#pragma once

#include "common/FileStore.h"

#include <QString>
#include <QStringList>

class AppPaths;
class SerialLink;
struct Einstellungen;

// The two settings files in DAT: "EST7CSB29A.I_1" (language, a kept value, port name, radio
// channel) and "CHEUSB25C.I_2" (automatic port detection and five kept fields).
namespace EinstellungenDatei {

inline const QString ProgrammDatei = QStringLiteral("EST7CSB29A.I_1");
inline const QString PortDatei = QStringLiteral("CHEUSB25C.I_2");

// The address of the support web page that the about box shows and opens. The installer may
// name another one in the first line of "ZEV_Support.txt" beside the program (the program never
// writes that file); only an http or https address with a host is taken, else the default.
inline const QString SupportDatei = QStringLiteral("ZEV_Support.txt");
inline const QString StandardSupportAdresse = QStringLiteral("https://www.velmoran.example/support");
QString Support_Adresse(const AppPaths& paths);

// Reads both files into `e` (steps 1 and 2 of the loader). A missing first file gives the
// defaults and leaves the second one unread; a line missing from a short file gets the value a
// missing file gives it. A file that exists but cannot be read gives what a missing one gives;
// its path is returned, so that the caller can say so and keep it from being overwritten.
QStringList Einstellungen_Laden(const AppPaths& paths, Einstellungen& e);

// Applies the port settings to the port, each step on its own; a step the port refuses is skipped.
void Port_Einstellen(SerialLink& port, const Einstellungen& e);

// Both files as a save writes them, the first one first.
QList<FileStore::Datei> Dateien(const AppPaths& paths, const Einstellungen& e);

// Writes both files whole, each on its own. False when one cannot be written, with the reason in *error and that
// file's path in *datei (the first one's when neither can be written); a file that cannot be
// written keeps its old content.
bool Einstellungen_Speichern(const AppPaths& paths, const Einstellungen& e, QString* error = nullptr,
                             QString* datei = nullptr);

} // namespace EinstellungenDatei
