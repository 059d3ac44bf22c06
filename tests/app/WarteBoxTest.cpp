// The wait box of the channel jobs.
#include "app/F18.h"
#include "app/FortschrittBild.h"

#include "support/Fakes.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// Owns the test environment and the F18 under test, and counts every emission of F18::abgebrochen
// so the cancel test can check that one click gives exactly one report.
struct Box {
    Box()
    {
        // Text 35 is the channel prefix of the picture's caption, 83 the cancel key's caption and
        // 146 the label's text, as the checks below show; they are set before F18 is built.
        u.k->texte.text[35] = "Kanal";
        u.k->texte.text[83] = "Abbrechen";
        u.k->texte.text[146] = "Bitte warten";
        QObject::connect(&f18, &F18::abgebrochen, [this] { ++abbrueche; });
    }
    // Both lookups go by object name, so renaming "Picture1" or "Command1" in F18 breaks every
    // test here.
    FortschrittBild& bild() { return *f18.findChild<FortschrittBild*>("Picture1"); }
    QPushButton& abbrechen() { return *f18.findChild<QPushButton*>("Command1"); }

    TestUmgebung u;
    F18 f18{*u.k};
    int abbrueche = 0;
};
} // namespace

TEST(WarteBox, TheBarAndTheChannelText)
{
    struct Fall {
        int wert, tief, hoch;
        int prozent;
        QString text;
    };
    // Per the table, the bar's percent is (wert - tief) times the whole-number factor 100 / (hoch
    // - tief): 172 in 100..200 gives 72 x 1 = 72, and 25 in 0..50 gives 25 x 2 = 50.
    const Fall faelle[] = {
        {100, 100, 200, 0, ""},        {106, 100, 200, 6, "Kanal-1"},  {130, 100, 200, 30, "Kanal-5"},
        {172, 100, 200, 72, "Kanal-12"}, {178, 100, 200, 78, ""},        {196, 100, 200, 96, ""},
        {200, 100, 200, 100, ""},      {150, 0, 300, 0, ""}, // the factor 100 / 300 is cut to 0
        {25, 0, 50, 50, "Kanal-8.33333333333333"},
    };
    Box b;
    for (const Fall& f : faelle) {
        // The picture is first set to a value no case expects, so an empty expected text proves
        // that the call cleared the caption rather than leaving it unchanged.
        b.bild().setzen(55, "alt");
        b.f18.Fortschritt_F18(int16_t(f.wert), int16_t(f.tief), int16_t(f.hoch));
        EXPECT_EQ(b.bild().prozent(), f.prozent) << f.wert;
        EXPECT_EQ(b.bild().text(), f.text) << f.wert;
    }

    // A value outside the range, or no range, draws nothing and keeps the picture.
    for (const auto& [wert, tief, hoch] : {std::tuple{99, 100, 200}, {201, 100, 200}, {150, 150, 150}, {150, 160, 150}}) {
        b.bild().setzen(42, "Kanal-7");
        b.f18.Fortschritt_F18(int16_t(wert), int16_t(tief), int16_t(hoch));
        EXPECT_EQ(b.bild().prozent(), 42) << wert << " " << tief << " " << hoch;
        EXPECT_EQ(b.bild().text(), "Kanal-7");
    }
}

TEST(WarteBox, TheBarIsDrawnInTheHighlightColour)
{
    Box b;
    b.f18.Fortschritt_F18(172, 100, 200);
    ASSERT_EQ(b.bild().width(), 505);
    EXPECT_EQ(b.bild().balkenBreite(), 364); // (505 - 2) / 100 x 72 = 362.16, and the box reaches one further
    const QImage bild = b.bild().grab().toImage();
    const QColor markiert = b.bild().palette().color(QPalette::Highlight);
    // Column 0 through column 363 of the bar's height are highlighted, and column 364 onward is
    // not, which pins the bar's right edge exactly.
    EXPECT_EQ(bild.pixelColor(0, 0), markiert);
    EXPECT_EQ(bild.pixelColor(363, 24), markiert);
    EXPECT_NE(bild.pixelColor(364, 24), markiert);
    EXPECT_NE(bild.pixelColor(504, 24), markiert);

    // At the bottom of the range the percent is 0, so not even the first column is highlighted.
    b.f18.Fortschritt_F18(100, 100, 200);
    const QImage leer = b.bild().grab().toImage();
    EXPECT_NE(leer.pixelColor(0, 0), markiert);
}

TEST(WarteBox, LoadShowHideAndCancel)
{
    Box b;
    b.u.k->fenster.setzen(QPoint(30, 40));

    // A first report loads the box without showing it.
    b.f18.Fortschritt_F18(106, 100, 200);
    EXPECT_TRUE(b.f18.geladen());
    EXPECT_FALSE(b.f18.isVisible());
    EXPECT_EQ(b.f18.pos(), QPoint(30, 40));
    EXPECT_EQ(b.f18.windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(b.f18.findChild<QLabel*>("Label1")->text(), "Bitte warten");
    EXPECT_EQ(b.abbrechen().text(), "Abbrechen");
    EXPECT_EQ(b.f18.palette().color(QPalette::Window), QColor(127, 127, 127));
    EXPECT_EQ(b.f18.size(), QSize(506, 75));

    // The key is disabled first to prove that anzeigen enables it again.
    b.abbrechen().setEnabled(false);
    b.f18.anzeigen(true);
    EXPECT_TRUE(b.f18.isVisible());
    EXPECT_TRUE(b.f18.isEnabled());
    EXPECT_TRUE(b.abbrechen().isEnabled());
    EXPECT_EQ(b.bild().text(), "Kanal-1"); // still loaded: the picture stays
    b.f18.verbergen();
    EXPECT_FALSE(b.f18.isVisible());
    EXPECT_FALSE(b.f18.isEnabled());

    // Clicking cancel reports once, hides and disables the box, and unloads it, so the next
    // anzeigen starts from a new load.
    b.f18.anzeigen(false);
    QTest::mouseClick(&b.abbrechen(), Qt::LeftButton);
    EXPECT_EQ(b.abbrueche, 1);
    EXPECT_FALSE(b.f18.isVisible());
    EXPECT_FALSE(b.f18.isEnabled());
    EXPECT_FALSE(b.f18.geladen());

    // The next use loads it afresh where the windows stand now.
    b.u.k->fenster.setzen(QPoint(300, 200));
    b.f18.anzeigen(true);
    EXPECT_EQ(b.f18.pos(), QPoint(300, 200));
    // A fresh load resets the bar to 0 percent.
    EXPECT_EQ(b.bild().prozent(), 0);
    EXPECT_TRUE(b.f18.isEnabled());
}

TEST(WarteBox, TheCancelKeyAndTheLabelHoldTheirWholeCaptions)
{
    // The longest wordings of the installed languages and a longer one: the key grows to the
    // left, its right edge stays, and the label beside it still holds its text.
    for (const char* abbrechen : {"Abbrechen", "Annuleren", "Abbrechen des Suchlaufs"}) {
        Box b;
        b.u.k->texte.text[83] = abbrechen;
        b.u.k->texte.text[146] = "Even geduld - radiokanalen worden doorzocht";
        // Form_Load is called again after the texts change so that the layout is measured with the
        // long captions.
        b.f18.Form_Load();
        const QPushButton& taste = b.abbrechen();
        // The key keeps 8 pixels of room beyond its caption's width.
        EXPECT_LE(taste.fontMetrics().horizontalAdvance(taste.text()) + 8, taste.width()) << abbrechen;
        // The right edge stays at 496 for every caption, so a longer caption makes the key grow to
        // the left.
        EXPECT_EQ(taste.geometry().right(), 496) << abbrechen;
        const QLabel& label = *b.f18.findChild<QLabel*>("Label1");
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width()) << abbrechen;
        EXPECT_LT(label.geometry().right(), taste.geometry().left()) << abbrechen;
    }
}
