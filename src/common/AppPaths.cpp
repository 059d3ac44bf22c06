#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

AppPaths AppPaths::fromEnvironment()
{
    const QString env = qEnvironmentVariable("ZEV_APP_DIR");
    const QString exe = QCoreApplication::applicationDirPath();
    return AppPaths(env.isEmpty() ? exe : env, exe);
}

AppPaths::AppPaths(const QString& programFolder, const QString& executableFolder)
{
    QString p = QDir::fromNativeSeparators(programFolder);
    if (p.isEmpty())
        p = QStringLiteral(".");
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    m_appPfad = p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
    const QString exe = QDir::cleanPath(QDir::fromNativeSeparators(executableFolder));
    if (!executableFolder.isEmpty() && exe != QDir::cleanPath(m_appPfad))
        m_exeOrdner = exe;
}

QString AppPaths::lookUp(const QString& folder, const QString& name)
{
    const QString direct = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(direct))
        return direct;
    const QDir dir(folder);
    if (dir.exists()) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& e : entries) {
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return folder + QLatin1Char('/') + e;
        }
    }
    return direct;
}

QString AppPaths::datFile(const QString& name) const
{
    return lookUp(lookUp(m_appPfad.chopped(1), QStringLiteral("DAT")), name);
}

QString AppPaths::histFile(const QString& name) const
{
    return lookUp(lookUp(m_appPfad.chopped(1), QStringLiteral("HIST")), name);
}

QString AppPaths::programFile(const QString& name) const
{
    return lookUp(m_appPfad.chopped(1), name);
}

QString AppPaths::installedFile(const QString& name) const
{
    for (const QString& ordner : installFolders()) {
        const QString pfad = lookUp(ordner, name);
        if (QFileInfo(pfad).isFile())
            return pfad;
    }
    return programFile(name);
}

QStringList AppPaths::installFolders() const
{
    QStringList ordner{m_appPfad.chopped(1)};
    if (!m_exeOrdner.isEmpty())
        ordner << m_exeOrdner;
    return ordner;
}

bool AppPaths::createFolders() const
{
    const QString root = m_appPfad.chopped(1);
    if (!QFileInfo(m_appPfad).isDir() && !QDir().mkpath(m_appPfad))
        return false;
    for (const char* sub : {"DAT", "HIST"}) {
        const QString path = lookUp(root, QString::fromLatin1(sub));
        if (QFileInfo(path).isDir())
            continue;
        // The data and history files are the user's own (PINs, keys, who went where): the folders
        // are made for their owner alone. A link in their place (even a dangling one) is not
        // followed.
        if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
            return false;
    }
    return true;
}
