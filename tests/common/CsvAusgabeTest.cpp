#include "common/CsvAusgabe.h"
#include "support/Fakes.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(CsvAusgabe, LinesAreAppendedToTheChosenFileOrTheExportSaysError)
{
    TestUmgebung u;
    u.k->texte.text[167] = QStringLiteral("Auswahl");
    EXPECT_EQ(CsvAusgabe::zeile({"a", "Zürich", ""}), QByteArray("a;Z\xFCrich;;\r"));
    EXPECT_EQ(CsvAusgabe::zeile({"x"}, "\r\n"), "x;\r\n");

    const QString pfad = u.dir() + "/liste.csv";
    u.fileChooser.nextSave = pfad;
    ASSERT_TRUE(CsvAusgabe::anhaengen(*u.k, "1;\r"));
    ASSERT_TRUE(CsvAusgabe::anhaengen(*u.k, "2;\r"));
    EXPECT_EQ(u.lesen("liste.csv"), "1;\r2;\r");
    EXPECT_EQ(u.fileChooser.filters.last(), "Auswahl(*.CSV)");
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"CSV Print OK!", "CSV Print OK!"}));
    EXPECT_EQ(u.dialogs.shown.last().title, "INFO");

    // Cancelled, or a folder chosen: nothing written, "ERROR".
    u.fileChooser.nextSave.clear();
    EXPECT_FALSE(CsvAusgabe::anhaengen(*u.k, "3;\r"));
    QDir(u.dir()).mkdir("ordner.csv");
    u.fileChooser.nextSave = u.dir() + "/ordner.csv";
    EXPECT_FALSE(CsvAusgabe::anhaengen(*u.k, "3;\r"));
    EXPECT_EQ(u.dialogs.texts().mid(2), (QStringList{"CSV Print ERROR!", "CSV Print ERROR!"}));
    EXPECT_EQ(u.lesen("liste.csv"), "1;\r2;\r");

    // With a language file the two messages are its texts 355 and 356; above, without one (or
    // with one that ends before them), the built-in wordings.
    u.k->texte.text[355] = QStringLiteral("CSV export OK!");
    u.k->texte.text[356] = QStringLiteral("CSV export ERROR!");
    u.fileChooser.nextSave = pfad;
    EXPECT_TRUE(CsvAusgabe::anhaengen(*u.k, "4;\r"));
    u.fileChooser.nextSave.clear();
    EXPECT_FALSE(CsvAusgabe::anhaengen(*u.k, "5;\r"));
    EXPECT_EQ(u.dialogs.texts().mid(4), (QStringList{"CSV export OK!", "CSV export ERROR!"}));
}
