// The four language files shipped in lang/: their bytes, their lines, the texts the program uses
// (the register lang/README.md plus the program's own lines in common/ZusatzTexte.h), the fixed
// wordings and the rules the wordings keep, and the copies the build puts beside the program.
#include "app/SprachDatei.h"
#include "common/CodePage.h"
#include "common/Speichergrund.h"
#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"
#include "programming/Programmierung.h"

#include "support/Fakes.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringConverter>

#include <gtest/gtest.h>

#include <map>

namespace {

const QStringList kSprachen = {"Deutsch", "English", "Francais", "Nederlands"};
constexpr int kZeilen = 400;

QByteArray lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString quelle(const QString& rel) { return QStringLiteral(ZEV_SOURCE_DIR "/") + rel; }

QByteArray datei(const QString& sprache) { return lesen(quelle("lang/ZEV_" + sprache + ".DAT")); }

// Lines ended by CR LF (the bytes after the last CR LF, if any, are a last line of their own).
QList<QByteArray> zeilen(const QByteArray& bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray& l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

// The texts of one file, index = text number (index 0 unused; a missing line is empty).
QStringList texte(const QString& sprache)
{
    QStringList t(kZeilen + 1);
    const QList<QByteArray> z = zeilen(datei(sprache));
    for (int i = 0; i < z.size() && i < kZeilen; ++i)
        t[i + 1] = CodePage::fromCp1252(z[i]);
    return t;
}

QSet<int> nummern(const QString& text, const QString& pattern)
{
    QSet<int> out;
    QRegularExpression re(pattern, QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(text); it.hasNext();)
        out.insert(it.next().captured(1).toInt());
    return out;
}

// The rows of the register table in lang/README.md.
QSet<int> registerNummern() { return nummern(QString::fromUtf8(lesen(quelle("lang/README.md"))), R"(^\| (\d+) \|)"); }

// The lines the program adds of its own.
QSet<int> zusatzNummern()
{
    return nummern(QString::fromUtf8(lesen(quelle("src/common/ZusatzTexte.h"))), R"(constexpr int \w+ = (\d+);)");
}

} // namespace

TEST(LanguageFiles, BytesAreWindows1252LinesEndInCrLfAndEveryFileHas400Lines)
{
    const QByteArray undefiniert("\x81\x8D\x8F\x90\x9D");
    for (const QString& s : kSprachen) {
        SCOPED_TRACE(s.toStdString());
        const QByteArray b = datei(s);
        ASSERT_FALSE(b.isEmpty());
        EXPECT_TRUE(b.endsWith("\r\n"));
        for (qsizetype i = 0; i < b.size(); ++i) {
            const auto c = static_cast<unsigned char>(b[i]);
            if (c == '\r')
                EXPECT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << "bare CR at byte " << i;
            else if (c == '\n')
                EXPECT_TRUE(i > 0 && b[i - 1] == '\r') << "bare LF at byte " << i;
            else
                EXPECT_TRUE(c >= 0x20 && c != 0x7F && !undefiniert.contains(char(c))) << "byte " << int(c) << " at " << i;
        }
        EXPECT_EQ(CodePage::toCp1252(CodePage::fromCp1252(b)), b);

        const QList<QByteArray> z = zeilen(b);
        EXPECT_EQ(z.size(), kZeilen);
        for (int i = 0; i < z.size(); ++i) {
            // A line with bytes above 127 that reads as UTF-8 was saved in the wrong encoding.
            const bool ascii = std::all_of(z[i].begin(), z[i].end(), [](char c) { return (c & 0x80) == 0; });
            if (!ascii) {
                QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QString gelesen = utf8(z[i]);
                EXPECT_TRUE(utf8.hasError()) << "line " << i + 1 << " is UTF-8: " << gelesen.toStdString();
            }
        }
    }
}

TEST(LanguageFiles, EveryTextTheProgramUsesIsFilledInEveryLanguage)
{
    const QSet<int> reg = registerNummern();
    const QSet<int> zusatz = zusatzNummern();
    // The table and the header were read (a broken parse must not leave nothing to check).
    for (int n : {2, 121, 282})
        ASSERT_TRUE(reg.contains(n)) << n;
    ASSERT_TRUE(zusatz.contains(283));
    for (int n : zusatz)
        EXPECT_TRUE(reg.contains(n)) << "line " << n << " of the program's own has no row in lang/README.md";

    for (const QString& s : kSprachen) {
        const QStringList t = texte(s);
        for (int n : reg + zusatz) {
            ASSERT_TRUE(n >= 2 && n <= kZeilen) << n;
            EXPECT_FALSE(t[n].trimmed().isEmpty() || t[n] == "-") << s.toStdString() << " text " << n << " is not filled";
        }
    }
}

TEST(LanguageFiles, FixedWordingsAndTheRulesTheProgramRelies)
{
    const std::map<int, QString> deutsch = {
        {3, "Einzelfeiertage"}, {4, "Perm. Feiertage"}, {45, "anlernen"}, {46, "löschen"}, {47, "Ausschneiden"},
        {48, "Einfügen"}, {95, "Montag"}, {96, "Dienstag"}, {97, "Mittwoch"}, {98, "Donnerstag"}, {99, "Freitag"},
        {100, "Samstag"}, {101, "Sonntag"}, {102, "Montag - Freitag"}, {103, "Samstag - Sonntag"},
        {104, "Montag - Sonntag"}, {127, "Löschen"}, {142, "Suchen"}, {143, "E-Key synchronisieren"},
        {209, "Gasttimer"}, {275, "Finger anlernen"}, {276, "Finger löschen"}, {277, "Prem. Finger"},
        {278, "Stand. Finger"}, {346, "ZEV Programmierung"}, {347, "DOWN- UPLOAD"}, {348, "Battery :"},
        {349, "Wrong Modul"}, {350, "Comport nicht vorhanden"}, {351, "Std."}, {352, "min."}, {353, "sec."},
        {354, "Num."}, {355, "CSV Print OK!"}, {356, "CSV Print ERROR!"}, {362, "MS_Gerätemanager"}};
    const QStringList deu = texte("Deutsch");
    for (const auto& [n, w] : deutsch)
        EXPECT_EQ(deu[n], w) << "text " << n;

    const QSet<int> reg = registerNummern();
    for (const QString& s : kSprachen) {
        SCOPED_TRACE(s.toStdString());
        const QStringList t = texte(s);
        EXPECT_EQ(t.mid(121, 4), kSprachen);
        EXPECT_EQ(t[2], "OFF");

        QSet<QString> tage;
        for (int n = 95; n <= 104; ++n) {
            EXPECT_FALSE(t[n].contains("off", Qt::CaseInsensitive)) << n;
            tage.insert(t[n]);
        }
        EXPECT_EQ(tage.size(), 10);
        EXPECT_NE(t[3], t[4]);
        EXPECT_EQ(QSet<QString>({t[13], t[14], t[112], t[113], t[114]}).size(), 5);
        QSet<QString> medien = {"E-Key", "Fingerscan", "Transponder", "Guest card"};
        for (int n : {15, 16, 17, 18, 19, 20, 196})
            medien.insert(t[n]);
        EXPECT_EQ(medien.size(), 11);

        EXPECT_TRUE(t[157].startsWith("TA "));
        EXPECT_TRUE(t[159].startsWith("STE"));
        EXPECT_FALSE(t[158].startsWith("TA ") || t[158].startsWith("STE"));
        EXPECT_NE(t[218], t[219]);
        EXPECT_TRUE(t[168].contains(t[164])) << "the warning names the check box by its caption";

        // No used text carries surrounding blanks, except 253, which the user name follows.
        for (int n : reg) {
            if (n != 253) {
                EXPECT_EQ(t[n], t[n].trimmed()) << "text " << n;
            }
        }
        EXPECT_TRUE(t[253].endsWith(": "));
    }
}

TEST(LanguageFiles, TextsInNarrowPlacesStayShort)
{
    const std::map<int, int> laenge = {{37, 4}, {55, 6}, {56, 6}, {81, 12}, {215, 6}, {216, 6}, {36, 75}};
    for (const QString& s : kSprachen) {
        SCOPED_TRACE(s.toStdString());
        const QStringList t = texte(s);
        for (const auto& [n, max] : laenge)
            EXPECT_LE(t[n].size(), max) << "text " << n << ": " << t[n].toStdString();
        EXPECT_LE((t[66] + "  /  " + t[70]).size(), 40);
        EXPECT_LE((t[35] + "-12").size(), 10);
    }
}

TEST(LanguageFiles, TheChoosersNamesOpenTheShippedFilesAndASwitchReplacesEveryText)
{
    TestUmgebung u;
    for (const QString& s : kSprachen)
        u.schreiben("ZEV_" + s + ".DAT", datei(s));

    // The first start reads German; each name the chooser offers then opens its own file, and
    // every text of the table comes from that file.
    Sprachtexte t;
    ASSERT_TRUE(SprachDatei::laden(u.k->paths, "Deutsch", t));
    for (int k = 121; k <= 124; ++k) {
        const QString name = t[k];
        ASSERT_TRUE(SprachDatei::laden(u.k->paths, CodePage::toCp1252(name), t)) << name.toStdString();
        const QStringList erwartet = texte(name);
        for (int n = 1; n <= kZeilen; ++n)
            ASSERT_EQ(t[n], erwartet[n]) << name.toStdString() << " text " << n;
        EXPECT_EQ(t.WochentagText[0], "OFF");
        EXPECT_EQ(t.WochentagText[10], erwartet[104]);
        EXPECT_EQ(t.FeiertagTyp[1], erwartet[4]);
    }
}

TEST(LanguageFiles, TheBuildPutsThemBesideTheProgram)
{
    for (const QString& s : kSprachen) {
        const QByteArray kopie = lesen(QStringLiteral(ZEV_PROGRAM_DIR "/ZEV_") + s + ".DAT");
        EXPECT_FALSE(kopie.isEmpty()) << s.toStdString();
        EXPECT_EQ(kopie, datei(s)) << s.toStdString();
    }
}

// The reasons a refused save of several files gives say what the operator can do at the moment
// they are shown: the thing at the record's name can be removed while the program runs, and a save
// that cannot be settled now (told while the program runs, or at its end) is settled by the next
// save or the next start; where that save is whole and only its record is left, the reason says
// that it is complete, and that the next save or start removes the record. The program's built-in
// wording, for a language file without the lines, is the English file's.
TEST(LanguageFiles, TheReasonsOfARefusedSaveSayWhatCanBeDoneThen)
{
    struct Worte {
        QString sprache, laeuftWeiter, start, ganz;
    };
    const Worte worte[] = {{"Deutsch", "weiterlaufen", "Start des Programms", "vollständig"},
                           {"English", "go on running", "start of the program", "complete"},
                           {"Francais", "continuer de fonctionner", "démarrage du programme", "complet"},
                           {"Nederlands", "blijven draaien", "start van het programma", "volledig"}};
    for (const Worte& w : worte) {
        SCOPED_TRACE(w.sprache.toStdString());
        const QStringList t = texte(w.sprache);
        EXPECT_TRUE(t[ZusatzTexte::ProtokollFremd].contains(w.laeuftWeiter)) << t[ZusatzTexte::ProtokollFremd].toStdString();
        EXPECT_TRUE(t[ZusatzTexte::SammelOffen].contains(w.start)) << t[ZusatzTexte::SammelOffen].toStdString();
        EXPECT_TRUE(t[ZusatzTexte::SammelRest].contains(w.start)) << t[ZusatzTexte::SammelRest].toStdString();
        EXPECT_TRUE(t[ZusatzTexte::SammelRest].contains(w.ganz)) << t[ZusatzTexte::SammelRest].toStdString();
        EXPECT_FALSE(t[ZusatzTexte::SammelOffen].contains(w.ganz)) << t[ZusatzTexte::SammelOffen].toStdString();
    }
    const Sprachtexte ohne;
    const QStringList englisch = texte("English");
    EXPECT_EQ(Speichergrund::text(ohne, Speichergrund::protokollFremd("P", "W")),
              englisch[ZusatzTexte::ProtokollFremd] + "\r\nP: W");
    EXPECT_EQ(Speichergrund::text(ohne, Speichergrund::sammelOffen({"A"}, "G")),
              englisch[ZusatzTexte::SammelOffen] + "\r\nA\r\nG");
    EXPECT_EQ(Speichergrund::text(ohne, Speichergrund::sammelRest({"A", "B"}, "G")),
              englisch[ZusatzTexte::SammelRest] + "\r\nA\r\nB\r\nG");
}

// The end's questions while radio work runs say what Yes does: the lock under way is cancelled
// (its end command, in the file's words for "end command") and left with what it has received,
// and the program ends; for the batch, that no further lock is started. The program's built-in
// wording, for a language file without the lines, is the English file's.
TEST(LanguageFiles, TheEndsQuestionsSayThatYesCancelsTheLockUnderWay)
{
    struct Worte {
        QString sprache, ende, empfangen, keinWeiteres;
    };
    const Worte worte[] = {{"Deutsch", "Endebefehl", "empfangen", "kein weiteres Schloss"},
                           {"English", "end command", "received", "no further lock"},
                           {"Francais", "commande de fin", "reçu", "aucune autre serrure"},
                           {"Nederlands", "eindcommando", "ontvangen", "geen volgend slot"}};
    for (const Worte& w : worte) {
        SCOPED_TRACE(w.sprache.toStdString());
        const QStringList t = texte(w.sprache);
        for (int n : {ZusatzTexte::UebertragungBeendenEnde, ZusatzTexte::StapelBeendenEnde}) {
            EXPECT_TRUE(t[n].contains(w.ende)) << t[n].toStdString();
            EXPECT_TRUE(t[n].contains(w.empfangen)) << t[n].toStdString();
        }
        EXPECT_TRUE(t[ZusatzTexte::StapelBeendenEnde].contains(w.keinWeiteres));
    }
    const Sprachtexte ohne;
    const QStringList englisch = texte("English");
    EXPECT_EQ(Programmierung::endeFrage(ohne, false), englisch[ZusatzTexte::UebertragungBeendenEnde]);
    EXPECT_EQ(Programmierung::endeFrage(ohne, true), englisch[ZusatzTexte::StapelBeendenEnde]);
}
