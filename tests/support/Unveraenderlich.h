#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// A file or folder that nothing can change while it is marked (the file system's immutable mark,
// as an administrator sets it with chattr +i): no rename onto it or in it, no removal, no new
// entry. Only a privileged process on a file system that has the mark can set it; ok tells
// whether it is set. The mark goes with the object.
class Unveraenderlich {
public:
    explicit Unveraenderlich(const QString& pfad) : m_pfad(QFile::encodeName(pfad)) { ok = setzen(true); }
    ~Unveraenderlich() { aufheben(); }
    Unveraenderlich(const Unveraenderlich&) = delete;
    Unveraenderlich& operator=(const Unveraenderlich&) = delete;

    void aufheben()
    {
        if (ok)
            ok = !setzen(false);
    }
    bool ok = false;

private:
    bool setzen(bool an)
    {
        const int fd = ::open(m_pfad.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        int marken = 0;
        bool gesetzt = ::ioctl(fd, FS_IOC_GETFLAGS, &marken) == 0;
        if (gesetzt) {
            marken = an ? (marken | FS_IMMUTABLE_FL) : (marken & ~FS_IMMUTABLE_FL);
            gesetzt = ::ioctl(fd, FS_IOC_SETFLAGS, &marken) == 0;
        }
        ::close(fd);
        return gesetzt;
    }
    QByteArray m_pfad;
};
