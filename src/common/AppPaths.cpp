#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

AppPaths AppPaths::fromEnvironment()
{
    const QString env = qEnvironmentVariable("ZEV_APP_DIR");
    if (!env.isEmpty())
        return AppPaths(env);
    return AppPaths(QCoreApplication::applicationDirPath());
}

AppPaths::AppPaths(const QString& programFolder)
{
    QString p = QDir::fromNativeSeparators(programFolder);
    if (p.isEmpty())
        p = QStringLiteral(".");
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    m_appPfad = p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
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

bool AppPaths::createFolders() const
{
    const QString root = m_appPfad.chopped(1);
    for (const char* sub : {"DAT", "HIST"}) {
        const QString path = lookUp(root, QString::fromLatin1(sub));
        QFileInfo fi(path);
        if (fi.isDir())
            continue;
        if (!QDir().mkpath(path))
            return false;
    }
    return true;
}
