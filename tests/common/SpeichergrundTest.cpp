// A save's reason as the operator reads it: the program's own reasons in the screen language.
#include "common/Satzbereich.h"
#include "common/Speicherfehler.h"
#include "common/Speichergrund.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

TEST(Speichergrund, ASaveRefusedForAFileThatCannotBeReadSaysSoInTheScreenLanguage)
{
    TestUmgebung u;
    for (int n = 1; n < Sprachtexte::Anzahl; ++n)
        u.k->texte.text[size_t(n)] = QStringLiteral("T%1").arg(n);
    ASSERT_TRUE(u.unlesbar("DAT/X.DAT"));
    const QString pfad = u.dir() + "/DAT/X.DAT";
    QString grund;
    ASSERT_FALSE(Satzbereich::schreiben(pfad, 4, 1, {"abcd"}, &grund));

    // Told with the language file's line 319, whichever language it is.
    Speicherfehler_Melden(*u.k, pfad, grund);
    ASSERT_EQ(u.dialogs.shown.size(), 1);
    EXPECT_EQ(u.dialogs.shown[0].text, "T283\r\n" + pfad + "\r\nT319");
    u.k->texte.text[319] = QString::fromUtf8("Ce fichier existe mais ne peut pas être lu.");
    EXPECT_EQ(Speichergrund::text(u.k->texte, grund), QString::fromUtf8("Ce fichier existe mais ne peut pas être lu."));
    // A language file without the line: the built-in wording, never the mark.
    u.k->texte.text[319].clear();
    EXPECT_EQ(Speichergrund::text(u.k->texte, grund), "the file cannot be read, so it was left as it is");

    // A reason given with more text after it keeps that text; a system message stays as it is.
    u.k->texte.text[319] = "T319";
    EXPECT_EQ(Speichergrund::text(u.k->texte, grund + "\r\nT327"), "T319\r\nT327");
    EXPECT_EQ(Speichergrund::text(u.k->texte, "write: No space left on device"), "write: No space left on device");
    EXPECT_EQ(Speichergrund::text(u.k->texte, QString()), QString());
}
