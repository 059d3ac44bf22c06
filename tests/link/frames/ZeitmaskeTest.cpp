#include "common/PbGruppe.h"
#include "common/RecordFile.h"
#include "link/frames/Zeitmaske.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

using Maske = std::array<quint8, 3>;

QByteArray gruppe(const QByteArray& id, const QByteArray& maske)
{
    QByteArray satz(PbGruppe::Laenge, ' ');
    Field::setBytes(satz, PbGruppe::Name, PbGruppe::Name_Breite, "Gruppe " + id);
    Field::setBytes(satz, PbGruppe::Maske, PbGruppe::Maske_Breite, maske);
    Field::setBytes(satz, PbGruppe::ID, PbGruppe::ID_Breite, id);
    return satz;
}

// The records one after the other, as they are (a short last one makes a cut file).
void dateiSchreiben(const TestUmgebung& u, const QList<QByteArray>& saetze, const QString& name = "TIMGRP33T7.PBG")
{
    u.schreiben("DAT/" + name, saetze.join());
}

} // namespace

TEST(Zeitmaske, MaskBytesOfTheGroups)
{
    TestUmgebung u;
    dateiSchreiben(u, {
                          gruppe("PB_2008TimA", "XXXXX-----"),
                          gruppe("PB_2008TimB", "-----XXXXX"),
                          gruppe("PB_100", "XXXXXXXXXX"),
                          gruppe("PB_200", "X-x-X---x-"), // small x: not in the group
                          gruppe("PB_300", "X---------"),
                          gruppe("PB_300", "-X--------"), // the same identifier again: the first wins
                          QByteArray(PbGruppe::Laenge, ' '), // a deleted group
                          gruppe("PB_800", "XXXXXXXXXX"),    // record 8 is never looked at
                      });
    const Maske vorher{0xAA, 0xAA, 0xAA};
    const std::pair<QByteArray, Maske> faelle[] = {
        {"PB_2008TimA", {0x1F, 0x00, 0x00}},
        {"PB_2008TimB", {0xE0, 0x03, 0x00}},
        {"PB_100", {0xFF, 0x03, 0x00}},
        {"  PB_100 ", {0xFF, 0x03, 0x00}},
        {"PB_200", {0x11, 0x00, 0x00}},
        {"PB_300", {0x01, 0x00, 0x00}},
        {"", {0x00, 0x00, 0x00}}, // matches the blank identifier of the deleted group, which sets no slot
        {"PB_800", vorher},
        {"PB_999", vorher},
        {"pb_100", vorher}, // letter case counts
        {"-", vorher},
    };
    for (const auto& [id, erwartet] : faelle) {
        Maske m = vorher;
        Zeitmaske_Bilden(u.k->paths, id, m);
        EXPECT_EQ(m, erwartet) << id.constData();
    }
    EXPECT_EQ(Zeitgruppe_Suchen(u.k->paths, "PB_200"), "X-x-X---x-");
}

TEST(Zeitmaske, MissingShortOrForeignFileLeavesTheBytes)
{
    const Maske vorher{0xAA, 0xAA, 0xAA};
    {
        TestUmgebung u; // no file
        Maske m = vorher;
        Zeitmaske_Bilden(u.k->paths, "PB_2008TimA", m);
        EXPECT_EQ(m, vorher);
    }
    {
        // A file that ends within record 2 (the rest reads as zero bytes); a record never filled
        // matches only the empty identifier, and its mask sets no slot.
        TestUmgebung u;
        dateiSchreiben(u, {QByteArray(PbGruppe::Laenge, '\0'), gruppe("PB_2008TimB", "-----XXXXX").left(67)});
        Maske m = vorher;
        Zeitmaske_Bilden(u.k->paths, "PB_2008TimA", m);
        EXPECT_EQ(m, vorher);
        Zeitmaske_Bilden(u.k->paths, "", m);
        EXPECT_EQ(m, (Maske{0x00, 0x00, 0x00}));
        Zeitmaske_Bilden(u.k->paths, "PB_2008TimB", m);
        EXPECT_EQ(m, (Maske{0xE0, 0x03, 0x00}));
    }
    {
        // The name is matched without regard to case.
        TestUmgebung u;
        dateiSchreiben(u, {gruppe("PB_2008TimA", "XXXXX-----")}, "timgrp33t7.pbg");
        Maske m = vorher;
        Zeitmaske_Bilden(u.k->paths, "PB_2008TimA", m);
        EXPECT_EQ(m, (Maske{0x1F, 0x00, 0x00}));
    }
}
