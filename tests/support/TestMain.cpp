#include "support/Warten.h"

#include "support/Maschinenlast.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A test that ended the program leaves the next test's event loops as a new start would find them.
class NachJedemTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ereignisschleifeZuruecksetzen(); }
};

} // namespace

// Every test binary runs on the offscreen platform unless told otherwise.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Maschinenlast last; // only when the environment asks for it
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NachJedemTest);
    return RUN_ALL_TESTS();
}
