// The two settings files as the program reads them at its start and writes them at its end, and
// the installer's support address beside the program. Input: EST7CSB29A.I_1 #ZEV# CHEUSB25C.I_2
// #ZEV# ZEV_Support.txt (a missing part: the file is missing).
//
// Promised: both files are written as four and six lines; the first three lines of the first file
// come back byte for byte, the fourth too or as the default channel "1"; a line of the second file
// that has its field's width comes back byte for byte; the port number lies in 1..16; the support
// address is the built-in one or an http or https address; reading and writing the written files
// once more changes no byte.
#include "Programmordner.h"

#include "app/EinstellungenDatei.h"
#include "common/Einstellungen.h"
#include "common/FileStore.h"

#include <QUrl>

using namespace Fuzz;

namespace {

const QString Erste = QStringLiteral("DAT/") + EinstellungenDatei::ProgrammDatei;
const QString Zweite = QStringLiteral("DAT/") + EinstellungenDatei::PortDatei;

void ladenUndSpeichern(Programmordner& p)
{
    Einstellungen e;
    EinstellungenDatei::Einstellungen_Laden(p.paths(), e);
    pruefen(e.PortNr >= 1 && e.PortNr <= 16, "the port number lies in 1..16");
    pruefen(EinstellungenDatei::Einstellungen_Speichern(p.paths(), e), "the settings are saved");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    p.datSchreiben({EinstellungenDatei::ProgrammDatei, EinstellungenDatei::PortDatei}, t);
    if (t.size() > 2)
        p.schreiben(EinstellungenDatei::SupportDatei, t[2]);

    const QString adresse = EinstellungenDatei::Support_Adresse(p.paths());
    const QString schema = QUrl(adresse).scheme();
    pruefen(adresse == EinstellungenDatei::StandardSupportAdresse || schema == QLatin1String("http") ||
                schema == QLatin1String("https"),
            "the support address is the built-in one or an http(s) address");

    ladenUndSpeichern(p);
    const QByteArray erste = p.lesen(Erste).value_or(QByteArray());
    const QByteArray zweite = p.lesen(Zweite).value_or(QByteArray());
    const QList<QByteArray> geschrieben = FileStore::splitLines(erste);
    pruefen(geschrieben.size() == 4 && FileStore::joinLines(geschrieben) == erste, "the first file is four lines");
    if (!t.isEmpty()) {
        const QList<QByteArray> gelesen = FileStore::splitLines(t[0]);
        for (int i = 0; i < 3 && i < gelesen.size(); ++i)
            pruefen(geschrieben[i] == gelesen[i], "lines 1 to 3 of the first file come back byte for byte");
        if (gelesen.size() > 3)
            pruefen(geschrieben[3] == gelesen[3] || geschrieben[3] == "1", "line 4 comes back or as the default");
    }

    const QList<QByteArray> port = FileStore::splitLines(zweite);
    pruefen(port.size() == 6 && FileStore::joinLines(port) == zweite, "the second file is six lines");
    for (int i = 0; i < 6; ++i)
        pruefen(port[i].size() == (i == 0 ? 10 : 5), "each line of the second file has its field's width");
    if (t.size() > 1) {
        const QList<QByteArray> gelesen = FileStore::splitLines(t[1]);
        for (int i = 0; i < 6 && i < gelesen.size(); ++i)
            if (gelesen[i].size() == port[i].size())
                pruefen(port[i] == gelesen[i], "a line of its field's width comes back byte for byte");
    }

    ladenUndSpeichern(p);
    pruefen(p.lesen(Erste) == erste && p.lesen(Zweite) == zweite, "a second load and save changes no byte");
    return 0;
}
