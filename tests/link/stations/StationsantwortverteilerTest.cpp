#include "link/stations/Stationsantwortverteiler.h"
#include "link/stations/Stationsantwortziel.h"

#include <gtest/gtest.h>

namespace {

struct Empfaenger : Stationsantworten {
    void Stationsantwort(const Puffer&) override { ++genommen; }
    int genommen = 0;
};

} // namespace

// Each station answer reaches the one part it belongs to; a lock's answer or a status report is
// no station answer and reaches none (the door transfer takes those), but the report that the
// station could not read a radio key (105 with status 102) reaches the user administration too.
TEST(Stationsantwortverteiler, HandsEachStationAnswerToItsPart)
{
    struct Fall {
        quint8 code, status;
        Stationsantwortziel ziel;
    };
    using Z = Stationsantwortziel;
    const Fall faelle[] = {
        {108, 0, Z::Stationen}, {109, 0, Z::Stationen}, {129, 0, Z::Ausweise}, {161, 0, Z::Ausweise},
        {162, 0, Z::Ausweise},  {163, 0, Z::Ausweise},  {111, 220, Z::Ausweise}, {111, 209, Z::Karten},
        {111, 1, Z::Karten},    {114, 0, Z::Karten},    {115, 0, Z::Karten},    {4, 0, Z::Keines},
        {18, 0, Z::Keines},     {105, 0, Z::Keines},    {105, 102, Z::Ausweise}, {0, 0, Z::Keines},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.code));
        SCOPED_TRACE(int(f.status));
        EXPECT_EQ(stationsantwortziel(f.code, f.status), f.ziel);
        EXPECT_EQ(istStationsantwort(f.code), f.ziel != Z::Keines && f.code != 105);

        Empfaenger stationen, ausweise, karten;
        Stationsantwortverteiler v;
        v.stationen = &stationen;
        v.ausweise = &ausweise;
        v.karten = &karten;
        Puffer antwort{};
        antwort[2] = f.code;
        antwort[3] = f.status;
        v.Stationsantwort(antwort);
        EXPECT_EQ(stationen.genommen, f.ziel == Z::Stationen ? 1 : 0);
        EXPECT_EQ(ausweise.genommen, f.ziel == Z::Ausweise ? 1 : 0);
        EXPECT_EQ(karten.genommen, f.ziel == Z::Karten ? 1 : 0);

        Stationsantwortverteiler ohne; // no part yet: the answer is dropped
        ohne.Stationsantwort(antwort);
    }
}
