#pragma once

#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

// Makes a file exist but unreadable while the object lives: its mode is 000. The tests may run
// as root, whom no mode stops: then the effective user is "nobody" meanwhile, and the folders
// given stay open to it (mode 0777), so that the program can work in them as that user.
class Unlesbar {
public:
    Unlesbar(const QString& datei, const QStringList& ordner)
        : m_datei(QFile::encodeName(datei))
    {
        ::chmod(m_datei.constData(), 0);
        if (::geteuid() == 0) {
            for (const QString& o : ordner) {
                const QByteArray p = QFile::encodeName(o);
                struct stat st {};
                if (::stat(p.constData(), &st) == 0 && ::chmod(p.constData(), 0777) == 0)
                    m_ordner.emplace_back(p, st.st_mode & 07777);
            }
            m_root = ::seteuid(Nobody) == 0;
        }
    }
    ~Unlesbar()
    {
        if (m_root)
            (void)!::seteuid(0);
        ::chmod(m_datei.constData(), 0644);
        for (const auto& [p, modus] : m_ordner)
            ::chmod(p.constData(), modus);
    }
    Unlesbar(const Unlesbar&) = delete;
    Unlesbar& operator=(const Unlesbar&) = delete;

    // False when the file can still be read (the test cannot show what it wants to show).
    bool wirkt() const
    {
        const int fd = ::open(m_datei.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return true;
        ::close(fd);
        return false;
    }

private:
    static constexpr uid_t Nobody = 65534;
    QByteArray m_datei;
    std::vector<std::pair<QByteArray, mode_t>> m_ordner;
    bool m_root = false;
};
