/*
 * Tests for AppPaths: the program folder it is given always ends in exactly one slash and can come
 * from ZEV_APP_DIR. Data files are looked up without regard to case, and a new name keeps its
 * given spelling. Folder creation reuses a folder that already exists under another case and
 * reports failure.
 */
#include "common/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppPaths, OneTrailingSlash)
{
    EXPECT_EQ(AppPaths("/opt/zev").appPfad(), "/opt/zev/");
    EXPECT_EQ(AppPaths("/opt/zev/").appPfad(), "/opt/zev/");
    // Several trailing slashes collapse to one, and the root stays "/", so "DAT" is joined without
    // a doubled slash.
    EXPECT_EQ(AppPaths("/opt/zev//").appPfad(), "/opt/zev/");
    EXPECT_EQ(AppPaths("/").appPfad(), "/");
    EXPECT_EQ(AppPaths("/").datDir(), "/DAT");
}

TEST(AppPaths, EnvironmentNamesTheProgramFolder)
{
    qputenv("ZEV_APP_DIR", "/srv/locks");
    EXPECT_EQ(AppPaths::fromEnvironment().appPfad(), "/srv/locks/");
    // Unset again so the variable does not leak into later tests in the same process.
    qunsetenv("ZEV_APP_DIR");
}

TEST(AppPaths, FilesAreFoundWithoutRegardToCase)
{
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("dat");
    QFile f(tmp.filePath("dat/c64ux12h3d.ezg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const AppPaths p(tmp.path());
    EXPECT_EQ(p.datFile("C64UX12H3D.EZG"), tmp.path() + "/dat/c64ux12h3d.ezg");
    // A new file gets the spelling the program uses, in the folder as it exists.
    EXPECT_EQ(p.datFile("NEW.DAT"), tmp.path() + "/dat/NEW.DAT");
    // The existing "dat" counts as the data folder, so only HIST is added and no second "DAT"
    // appears beside it.
    EXPECT_TRUE(p.createFolders());
    EXPECT_TRUE(QDir(tmp.filePath("HIST")).exists());
    QStringList folders = QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    folders.sort();
    EXPECT_EQ(folders, (QStringList{"HIST", "dat"}));
}

TEST(AppPaths, FoldersThatCannotBeMadeAreReported)
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath("DAT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // a file where the folder should be
    f.close();
    // Creation fails because a plain file holds the folder's name.
    EXPECT_FALSE(AppPaths(tmp.path()).createFolders());
}
