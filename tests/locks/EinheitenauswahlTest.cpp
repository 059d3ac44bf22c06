// The unit selection without widgets: rows from the scan table, levels and their bars, the kind
// of a unit by its type code, the preselection, the opening time and the record it writes.
#include "link/transfer/EinheitTabelle.h"
#include "locks/Einheitart.h"
#include "locks/Einheitenauswahl.h"

#include "Schlosstestdaten.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

using A = AE_Einstellung;

const auto eintragen = scanZeile;

// The bar of a level as 32 letters: d dark red, r red, o orange, y light yellow, g light green,
// . unpainted.
QString balken(int pegel)
{
    QString zellen(32, QLatin1Char('.'));
    for (const auto& l : Einheitenauswahl::Pegel_Balken(pegel)) {
        const QColor f = l.farbe;
        const QChar c = f == QColor(192, 0, 0)     ? 'd'
                        : f == QColor(255, 0, 0)   ? 'r'
                        : f == QColor(255, 128, 0) ? 'o'
                        : f == QColor(255, 255, 128) ? 'y'
                                                   : 'g';
        for (int i = l.von; i <= l.bis; ++i)
            zellen[i] = c;
    }
    return zellen;
}

} // namespace

TEST(Einheitenauswahl, LevelsAndTheirBars)
{
    const std::pair<int, int> pegel[] = {{-64, 0}, {0, 64}, {127, 191}, {-65, 0}, {-128, 0}};
    for (const auto& [signal, level] : pegel)
        EXPECT_EQ(Einheitenauswahl::Pegel(qint8(signal)), level) << signal; // below the scale: 0

    const std::pair<int, const char*> faelle[] = {
        {0, "d..............................."},  {2, "d..............................."},
        {6, "ddd............................."},  {10, "ddd............................."}, // halves to even
        {14, "ddddr..........................."}, {64, "ddddrrrrroooooooo..............."},
        {65, "ddddrrrrooooooooo..............."}, {96, "ddddrrrroooooooooyyyyyyyy......."},
        {104, "ddddrrrroooooooooyyyyyyyyg......"}, {127, "ddddrrrroooooooooyyyyyyyyggggggg"},
        {128, "ddddrrrroooooooooyyyyyyyyggggggg"}, {129, "................................"},
        {191, "................................"},
    };
    for (const auto& [level, bild] : faelle)
        EXPECT_EQ(balken(level), QString::fromLatin1(bild)) << level;
}

// The kind of a unit comes from its type code: a language file whose texts begin otherwise (or a
// translation that moved the letters) does not change what is stored.
TEST(Einheitenauswahl, TheKindComesFromTheTypeCodeNotFromTheText)
{
    const struct {
        int code;
        const char* art;
        int text;
        bool dauer;
    } faelle[] = {{1, "2", 158, false},  {5, "2", 158, false}, {6, "1", 157, false}, {10, "1", 157, false},
                  {11, "2", 158, false}, {40, "2", 158, false}, {41, "3", 159, true}, {45, "3", 159, true},
                  {46, "2", 158, false}, {51, "2", 201, false}, {0, "2", 158, false}, {255, "2", 158, false}};
    for (const auto& f : faelle) {
        EXPECT_EQ(Einheitart::vonTyp(quint8(f.code)), QByteArray(f.art)) << f.code;
        EXPECT_EQ(Einheitart::typText(quint8(f.code)), f.text) << f.code;
        EXPECT_EQ(Einheitart::mitDauer(quint8(f.code)), f.dauer) << f.code;
    }
    Sprachtexte texte;
    texte.text[157] = QStringLiteral("  TA keypad");
    texte.text[158] = QStringLiteral("MOD radio module");
    texte.text[159] = QStringLiteral("STE control unit");
    EXPECT_EQ(Einheitart::kurz(texte, "1"), "TA ");
    EXPECT_EQ(Einheitart::kurz(texte, "3"), "STE");
    EXPECT_EQ(Einheitart::kurz(texte, " "), " - ");
}

TEST(Einheitenauswahl, RowsThePreselectionAndWhatCanBeChosen)
{
    EinheitTabelle t;
    eintragen(t, 1, {0x0C, 0x10, 0x00, 0x20}, -20, 41, EinheitTabelle::MitAdresse); // channel 2, level 44
    eintragen(t, 4, {0, 0, 0, 0}, 10, 1, EinheitTabelle::OhneAdresse);             // refused: no address
    eintragen(t, 6, {0x01, 0x60, 0x00, 0x05}, 20, 6, EinheitTabelle::MitAdresse);  // channel 7, level 84
    eintragen(t, 8, {0x00, 0x20, 0x00, 0x7A}, 20, 1, EinheitTabelle::MitAdresse);  // equal level, later
    eintragen(t, 9, {0x0B, 0x4A, 0x00, 0x01}, -64, 51, EinheitTabelle::MitAdresse); // level 0
    eintragen(t, 12, {1, 2, 3, 4}, 60, 1, EinheitTabelle::MitAdresse);              // row 12: not shown
    Einheitenauswahl w;
    w.laden(t);

    EXPECT_EQ(w.zeile(2).adresstext(), "0C.10.00.20");
    EXPECT_EQ(w.zeile(2).pegel, 44);
    EXPECT_EQ(w.zeile(5).adresstext(), "00.00.00.00");
    EXPECT_FALSE(w.zeile(1).gehoert());
    EXPECT_EQ(w.zeile(7).wert(), 0x01600005u);
    EXPECT_EQ(w.vorauswahl(), 7); // the strongest, the lower channel on equal levels

    // Nothing heard, or the unit's address unknown: nothing to take, the choice stays.
    ASSERT_TRUE(w.waehlen(w.vorauswahl()));
    for (int i : {0, 1, 5, 13})
        EXPECT_FALSE(w.waehlen(i)) << i;
    EXPECT_EQ(w.gewaehlt(), 7);
    // A complete answer of level 0 is not preselected but can be chosen.
    EXPECT_TRUE(w.waehlen(10));
    EXPECT_EQ(w.satz().wert(A::Pegel), "0  ");

    // Without a complete answer above level 0 nothing is preselected.
    EinheitTabelle leer;
    eintragen(leer, 3, {0, 0, 0, 0}, 10, 1, EinheitTabelle::OhneAdresse);
    eintragen(leer, 4, {0x0C, 0, 0, 1}, -64, 1, EinheitTabelle::MitAdresse);
    w.laden(leer);
    EXPECT_EQ(w.vorauswahl(), 0);
    EXPECT_EQ(w.gewaehlt(), 0);
}

// The record written for the lock: a fresh record with the kind, the duration box, "9", the
// level, the duration, "0", "000" and blank serial parts of the five units; NUL elsewhere.
TEST(Einheitenauswahl, TheOpeningTimeAndTheRecordForTheLock)
{
    EinheitTabelle t;
    eintragen(t, 2, {0x0C, 0x10, 0x00, 0x20}, 40, 42, EinheitTabelle::MitAdresse); // level 104, duration
    eintragen(t, 5, {0x01, 0x20, 0x00, 0x10}, 0, 1, EinheitTabelle::MitAdresse);
    Einheitenauswahl w;
    w.laden(t);

    // Nothing touched: 2 seconds for a unit with an opening duration.
    ASSERT_TRUE(w.waehlen(3));
    EXPECT_FALSE(w.dauerFehlt());
    QByteArray erwartet(A::Laenge, '\0');
    erwartet.replace(0, 16, QByteArray("399104") + "0 " + "0 " + "2 " + "0" + "000");
    for (int e = 0; e < 5; ++e)
        erwartet.replace(16 + 45 * e + 30, 12, QByteArray(12, ' '));
    EXPECT_EQ(w.satz().satz(), erwartet);

    // 0:00:00 is refused until "no opening duration" is ticked.
    w.setSekunden(0);
    EXPECT_TRUE(w.dauerFehlt());
    w.setOhneDauer(true);
    EXPECT_FALSE(w.dauerFehlt());
    EXPECT_EQ(w.satz().wert(A::Dauer_Aus), "1");
    w.setOhneDauer(false);
    EXPECT_EQ(w.sekunden(), 2);
    w.setStunden(17);
    w.setMinuten(59);
    EXPECT_EQ(w.satz().satz().mid(6, 6), "17592 ");

    // A unit without one: its kind "2"; the time and box chosen before stay in the record.
    ASSERT_TRUE(w.waehlen(6));
    EXPECT_FALSE(w.mitDauer());
    EXPECT_EQ(w.satz().satz().left(12), QByteArray("20964 17592 "));
    EXPECT_FALSE(w.dauerFehlt());

    // A unit never given a box: "9".
    w.laden(t);
    ASSERT_TRUE(w.waehlen(6));
    EXPECT_EQ(w.satz().satz().left(12), QByteArray("29964 0 0 0 "));
}
