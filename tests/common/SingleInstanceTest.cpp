#include "common/SingleInstance.h"
#include "common/Wait.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SingleInstance, SecondStartInTheSameFolderRaisesTheFirst)
{
    QTemporaryDir a, b;
    SingleInstance first(a.path());
    ASSERT_TRUE(first.acquire());
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });

    SingleInstance other(b.path());
    EXPECT_TRUE(other.acquire()); // another folder is another program

    const QStringList before = QDir(a.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    SingleInstance second(a.path());
    EXPECT_FALSE(second.acquire());
    Wait::onTimeBase(10, [&](int ms) { return raised > 0 || ms > 5000; });
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(QDir(a.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}
