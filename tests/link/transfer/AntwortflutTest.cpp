// A station or adapter that keeps sending valid answer frames nobody asked for (faulty hardware),
// through the real serial port code over a pseudo-terminal, the frame receiver and the
// dispatcher: every frame is handled, and the program keeps no memory for the flood.
#include "Flutumgebung.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 FlutBytes = 2 * 1024 * 1024;
// What a flood may hold at the most while it runs, and keep once it is over: the port's queue
// and a box, nothing that grows with the flood.
constexpr qint64 Zuwachs = 1024 * 1024;
constexpr qint64 Rest = 256 * 1024;

} // namespace

// Answers that fit nothing the program asked for are each logged or dropped, every one of them,
// and a flood of them keeps no memory.
TEST(Antwortflut, UnaskedAnswersAreHandledWithinBoundedMemory)
{
    for (const Flutart& art : unverlangteAntworten()) {
        SCOPED_TRACE(art.name);
        Flutumgebung f;
        ASSERT_TRUE(f.port.isOpen());
        f.fluten(art.rahmen, 2000); // what the first frames make once (the log's category) is not counted
        s_funklog = 0;
        const auto e = f.fluten(art.rahmen, FlutBytes / art.rahmen.size());
        EXPECT_EQ(e.gesendet, FlutBytes / art.rahmen.size());
        EXPECT_EQ(e.angekommen, e.gesendet) << "frames lost on the way";
        EXPECT_EQ(s_funklog, art.geloggt ? e.gesendet : 0) << "lines of the radio log";
        EXPECT_LE(e.zuwachsHoechstens, Zuwachs) << "heap bytes held while the flood ran";
        EXPECT_LE(e.zuwachsDanach, Rest) << "heap bytes kept after the flood";
        EXPECT_EQ(e.boxenHoechstens, 0);
        EXPECT_TRUE(f.port.isOpen());
    }
}

// A station that repeats a status report whose message waits for the operator has it shown once:
// its box stands while the repeats are logged, instead of each repeat opening a box over the last
// one until the program has no stack left. The flood keeps no memory, and a report after the
// operator's OK is shown again.
TEST(Antwortflut, ARepeatedStatusReportStandsInOneBox)
{
    for (const Flutart& art : wartendeStatusmeldungen()) {
        SCOPED_TRACE(art.name);
        Flutumgebung f;
        ASSERT_TRUE(f.port.isOpen());
        f.fluten(art.rahmen, 20); // what the first box makes once is not counted
        const qsizetype vorher = f.u.dialogs.shown.size();
        s_funklog = 0;
        const auto e = f.fluten(art.rahmen, FlutBytes / art.rahmen.size());
        EXPECT_EQ(e.boxenHoechstens, 1);
        EXPECT_EQ(f.u.dialogs.shown.size() - vorher, 1) << "boxes shown for the flood";
        EXPECT_EQ(e.angekommen, e.gesendet) << "frames lost on the way";
        EXPECT_EQ(s_funklog, e.gesendet - 1) << "repeats logged";
        EXPECT_LE(e.zuwachsHoechstens, Zuwachs) << "heap bytes held while the flood ran";
        EXPECT_LE(e.zuwachsDanach, Rest) << "heap bytes kept after the flood";
        if (e.gesendet != FlutBytes / art.rahmen.size()) {
            ADD_FAILURE() << "the flood was stopped after " << e.gesendet << " frames";
            continue;
        }

        // Once the operator has answered it, the next report is shown again.
        f.fluten(art.rahmen, 1);
        EXPECT_EQ(f.u.dialogs.shown.size() - vorher, 2);
        EXPECT_TRUE(f.port.isOpen());
    }
}
