#include "common/SingleInstance.h"
#include "common/Wait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the lifetime of the object (unset when `wert` is null).
struct Umgebung {
    Umgebung(const char* name, const QString& wert) : m_name(name), m_alt(qgetenv(name)), m_hatte(qEnvironmentVariableIsSet(name))
    {
        if (wert.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(wert));
    }
    ~Umgebung()
    {
        if (m_hatte)
            qputenv(m_name, m_alt);
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    QByteArray m_alt;
    bool m_hatte;
};

using E = SingleInstance::Ergebnis;

} // namespace

TEST(SingleInstance, SecondStartInTheSameFolderRaisesTheFirst)
{
    QTemporaryDir a, b, links;
    SingleInstance first(a.path());
    ASSERT_EQ(first.acquire(), E::Erhalten);
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });

    SingleInstance other(b.path());
    EXPECT_EQ(other.acquire(), E::Erhalten); // another folder is another program

    const QStringList before = QDir(a.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    SingleInstance second(a.path());
    EXPECT_EQ(second.acquire(), E::LaeuftSchon);
    Wait::onTimeBase(10, [&](int ms) { return raised > 0 || ms > 5000; });
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(QDir(a.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    // The same folder through a link, or with a trailing "/", is the same program.
    const QString link = links.filePath("verweis");
    ASSERT_TRUE(QFile::link(a.path(), link));
    for (const QString& pfad : {link, link + "/", a.path() + "/./"}) {
        SingleInstance third(pfad);
        EXPECT_EQ(third.acquire(), E::LaeuftSchon) << pfad.toStdString();
    }
}

TEST(SingleInstance, TheLockLiesInTheUsersRuntimeFolder)
{
    QTemporaryDir tmp, programm;
    const QString laufzeit = tmp.filePath("laufzeit");
    ASSERT_TRUE(QDir().mkdir(laufzeit));
    ASSERT_EQ(::chmod(QFile::encodeName(laufzeit).constData(), 0700), 0);
    const QString temp = tmp.filePath("temp");
    ASSERT_TRUE(QDir().mkdir(temp));
    Umgebung tmpdir("TMPDIR", temp);
    const QString privat = temp + "/zev8173-" + QString::number(::geteuid());

    {
        // $XDG_RUNTIME_DIR when it is this user's alone; nothing in the temporary folder.
        Umgebung xdg("XDG_RUNTIME_DIR", laufzeit);
        SingleInstance s(programm.path());
        ASSERT_EQ(s.acquire(), E::Erhalten);
        EXPECT_FALSE(QDir(laufzeit).entryList({"zev8173-*.lock"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }
    for (const QString& xdgWert : {QString(), tmp.filePath("fehlt")}) {
        // Without one (or with one that is no folder of this user): a folder of this user alone
        // below the temporary folder.
        Umgebung xdg("XDG_RUNTIME_DIR", xdgWert);
        SingleInstance s(programm.path());
        ASSERT_EQ(s.acquire(), E::Erhalten) << s.fehler().toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(privat).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_FALSE(QDir(privat).entryList({"zev8173-*.lock"}, QDir::Files | QDir::Hidden).isEmpty());
    }
    {
        // That folder open to others (someone else made it, or changed it): no lock is taken there,
        // and the reason names it.
        Umgebung xdg("XDG_RUNTIME_DIR", QString());
        ASSERT_EQ(::chmod(QFile::encodeName(privat).constData(), 0777), 0);
        SingleInstance s(programm.path());
        EXPECT_EQ(s.acquire(), E::Fehler);
        EXPECT_TRUE(s.fehler().contains(privat)) << s.fehler().toStdString();
    }
}
