#include "common/CsvAusgabe.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(CsvAusgabe, AnExistingFileIsReplacedOrAddedToAsTheOperatorSaysOrTheExportSaysError)
{
    TestUmgebung u;
    u.k->texte.text[167] = QStringLiteral("Auswahl");
    EXPECT_EQ(CsvAusgabe::zeile({"a", "Zürich", ""}), QByteArray("a;Z\xFCrich;;\r"));
    EXPECT_EQ(CsvAusgabe::zeile({"x"}, "\r\n"), "x;\r\n");

    u.k->texte.text[338] = QStringLiteral("Ersetzen?");
    const QString pfad = u.dir() + "/liste.csv";
    u.fileChooser.nextSave = pfad;
    ASSERT_TRUE(CsvAusgabe::anhaengen(*u.k, "1;\r"));
    EXPECT_EQ(u.fileChooser.filters.last(), "Auswahl(*.CSV)");
    EXPECT_EQ(u.dialogs.texts(), QStringList{"CSV Print OK!"});
    EXPECT_EQ(u.dialogs.shown.last().title, "INFO");
    // The file exists: the question, and No (which Enter answers) adds to it.
    u.dialogs.answerNext(Dialogs::Answer::No);
    ASSERT_TRUE(CsvAusgabe::anhaengen(*u.k, "2;\r"));
    EXPECT_EQ(u.lesen("liste.csv"), "1;\r2;\r");
    ASSERT_EQ(u.dialogs.shown.size(), 3);
    EXPECT_EQ(u.dialogs.shown[1].text, "Ersetzen?\r\n" + QDir::toNativeSeparators(pfad));
    EXPECT_EQ(u.dialogs.shown[1].title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(u.dialogs.shown[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(u.dialogs.shown[1].defaultAnswer, Dialogs::Answer::No);
    // Yes replaces it: one export, its lines as they were.
    u.dialogs.answerNext(Dialogs::Answer::Yes);
    ASSERT_TRUE(CsvAusgabe::anhaengen(*u.k, "3;\r"));
    EXPECT_EQ(u.lesen("liste.csv"), "3;\r");
    EXPECT_EQ(u.dialogs.texts().mid(3), (QStringList{"Ersetzen?\r\n" + QDir::toNativeSeparators(pfad), "CSV Print OK!"}));
    u.dialogs.shown.clear();

    // The question left by Esc or its close box: neither replaced nor added to, "ERROR" as for a
    // cancelled dialog.
    u.dialogs.answerNext(Dialogs::Answer::Dismissed);
    EXPECT_FALSE(CsvAusgabe::anhaengen(*u.k, "4;\r"));
    EXPECT_EQ(u.lesen("liste.csv"), "3;\r");
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"Ersetzen?\r\n" + QDir::toNativeSeparators(pfad), "CSV Print ERROR!"}));
    u.dialogs.shown.clear();

    // Cancelled, or a folder chosen: nothing written, "ERROR".
    u.fileChooser.nextSave.clear();
    EXPECT_FALSE(CsvAusgabe::anhaengen(*u.k, "3;\r"));
    QDir(u.dir()).mkdir("ordner.csv");
    u.fileChooser.nextSave = u.dir() + "/ordner.csv";
    EXPECT_FALSE(CsvAusgabe::anhaengen(*u.k, "3;\r"));
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"CSV Print ERROR!", "CSV Print ERROR!"}));
    EXPECT_EQ(u.lesen("liste.csv"), "3;\r");

    // With a language file the two messages are its texts 355 and 356; above, without one (or
    // with one that ends before them), the built-in wordings.
    u.k->texte.text[355] = QStringLiteral("CSV export OK!");
    u.k->texte.text[356] = QStringLiteral("CSV export ERROR!");
    u.dialogs.shown.clear();
    u.fileChooser.nextSave = pfad;
    u.dialogs.answerNext(Dialogs::Answer::No);
    EXPECT_TRUE(CsvAusgabe::anhaengen(*u.k, "4;\r"));
    u.fileChooser.nextSave.clear();
    EXPECT_FALSE(CsvAusgabe::anhaengen(*u.k, "5;\r"));
    EXPECT_EQ(u.dialogs.texts().mid(1), (QStringList{"CSV export OK!", "CSV export ERROR!"}));
}

TEST(CsvAusgabe, ANameTypedWithoutAnExtensionGetsTheFileTypes)
{
    TestUmgebung u;
    struct Fall {
        const char* getippt;
        const char* geschrieben;
    };
    const Fall faelle[] = {
        {"bericht", "bericht.CSV"},        // no extension: the file type's
        {"bericht.csv", "bericht.csv"},    // the operator's own, in his spelling
        {"bericht.txt", "bericht.txt"},    // another one the operator chose
        {"stand.2024", "stand.2024"},      // a "." anywhere is an extension typed
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        u.fileChooser.nextSave = u.dir() + "/" + f.getippt;
        ASSERT_TRUE(CsvAusgabe::anhaengen(*u.k, "1;\r"));
        EXPECT_EQ(u.lesen(f.geschrieben), "1;\r");
    }
    EXPECT_FALSE(QFileInfo::exists(u.dir() + "/bericht"));

    // The question about an existing file names the file the export goes to.
    u.dialogs.shown.clear();
    u.fileChooser.nextSave = u.dir() + "/bericht";
    u.dialogs.answerNext(Dialogs::Answer::No);
    ASSERT_TRUE(CsvAusgabe::anhaengen(*u.k, "2;\r"));
    ASSERT_EQ(u.dialogs.shown.size(), 2);
    EXPECT_TRUE(u.dialogs.shown[0].text.endsWith(QDir::toNativeSeparators(u.dir() + "/bericht.CSV")));
    EXPECT_EQ(u.lesen("bericht.CSV"), "1;\r2;\r");
}
