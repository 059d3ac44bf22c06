// The language file as the program reads it when it starts or switches the language. Input:
// the language name (as line 1 of the settings file gives it) #ZEV# the file, which lies beside
// the program as ZEV_Deutsch.DAT.
//
// Promised: a name that is not the file's (without regard to case) or could leave the program
// folder reads nothing and keeps every text; a file that is read gives text n = line n for the
// lines it has (up to 300) and keeps the texts past its end; the day names are taken from the
// texts, and so are the two holiday-kind names while texts 3 and 4 are set and differ (otherwise
// the German names stand in, so that the calendars can still tell the two kinds apart).
#include "Programmordner.h"

#include "app/SprachDatei.h"
#include "common/CodePage.h"
#include "common/FileStore.h"
#include "common/Sprachtexte.h"

using namespace Fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> t = teile(data, size);
    if (t.size() < 2)
        return 0;
    Programmordner& p = Programmordner::frisch();
    p.schreiben(QStringLiteral("ZEV_Deutsch.DAT"), t[1]);

    Sprachtexte texte = p.k().texte;
    const Sprachtexte vorher = texte;
    const bool gelesen = SprachDatei::laden(p.paths(), t[0], texte);

    const QByteArray name = t[0];
    const bool unserName = CodePage::fromCp1252(name).compare(QLatin1String("Deutsch"), Qt::CaseInsensitive) == 0;
    pruefen(gelesen == unserName, "exactly the file's own name reads it");
    pruefen(!gelesen || SprachDatei::gueltigerName(name), "a name that could leave the folder reads nothing");
    const QList<QByteArray> zeilen = FileStore::splitLines(t[1]);
    for (int n = 1; n < Sprachtexte::Anzahl; ++n) {
        const bool ausDatei = gelesen && n <= zeilen.size();
        pruefen(texte[n] == (ausDatei ? CodePage::fromCp1252(zeilen[n - 1]) : vorher[n]),
                "text n is line n of the file, or stays");
    }
    pruefen(texte.WochentagText[0] == texte[2] && texte.WochentagText[10] == texte[104],
            "the day names come from the texts");
    const bool artenGesetzt = !texte[3].isEmpty() && !texte[4].isEmpty() && texte[3] != texte[4];
    pruefen(artenGesetzt ? texte.FeiertagTyp[0] == texte[3] && texte.FeiertagTyp[1] == texte[4]
                         : texte.FeiertagTyp[0] == QLatin1String("Einzelfeiertage") &&
                               texte.FeiertagTyp[1] == QLatin1String("Perm. Feiertage"),
            "the holiday-kind names come from texts 3 and 4, or are the German ones");
    pruefen(texte.FeiertagTyp[0] != texte.FeiertagTyp[1], "the two holiday kinds have different names");
    return 0;
}
