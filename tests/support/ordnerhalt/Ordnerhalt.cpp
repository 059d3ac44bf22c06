// Loaded into a started program (LD_PRELOAD), it holds the program at one moment of its start or
// its end until a test lets it go on. The environment names the moment: ZEV_HALT_ORDNER, the mkdir
// of one folder (the path as the program passes it), the moment between the look whether a folder
// exists and its making, in which another start of the program may make it; ZEV_HALT_SPERRE (a
// file's path), right after it took an exclusive flock on that file, before it listens for a
// second start; ZEV_HALT_UMBENENNEN (a file's path as the program passes it), right before a
// saved file is renamed onto that path, as a slow save holds it; ZEV_HALT_UMBENANNT (likewise),
// right after a file took its name at that path; ZEV_HALT_ENTFERNEN (a path),
// right before that file is removed; or ZEV_HALT_ANGELEGT (the start of a path), right after a
// file whose path starts so was made by open, before a byte is written to it. It names too the
// file made when
// the program is held (ZEV_HALT_GEMELDET) and the file whose appearance lets it go on
// (ZEV_HALT_WEITER). Every other call passes untouched. The program goes on by itself after a
// minute, so a test that fails cannot leave it held for ever.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

using MkdirFn = int (*)(const char*, mode_t);
using FlockFn = int (*)(int, int);
using RenameFn = int (*)(const char*, const char*);
using UnlinkFn = int (*)(const char*);
using OpenFn = int (*)(const char*, int, ...);

bool gibt(const char* pfad)
{
    struct stat st {};
    return ::lstat(pfad, &st) == 0;
}

long sekundenJetzt()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return long(t.tv_sec);
}

// Waits, asleep, until `datei` exists, a minute at most.
void wartenAuf(const char* datei)
{
    const std::string pfad(datei);
    const std::string ordner = pfad.substr(0, pfad.find_last_of('/'));
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd >= 0)
        (void)::inotify_add_watch(fd, ordner.c_str(), IN_CREATE | IN_MOVED_TO);
    const long ende = sekundenJetzt() + 60;
    while (!gibt(datei) && sekundenJetzt() < ende) {
        if (fd < 0) {
            ::sleep(1);
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) > 0) {
            char puffer[4096];
            (void)!::read(fd, puffer, sizeof puffer);
        }
    }
    if (fd >= 0)
        ::close(fd);
}

// Held: says so in ZEV_HALT_GEMELDET and waits for ZEV_HALT_WEITER.
void halten()
{
    const char* gemeldet = std::getenv("ZEV_HALT_GEMELDET");
    const char* weiter = std::getenv("ZEV_HALT_WEITER");
    if (!gemeldet || !weiter)
        return;
    const int fd = ::open(gemeldet, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    wartenAuf(weiter);
}

// Held when `pfad` is the path the environment variable `name` names.
void haltenBei(const char* name, const char* pfad)
{
    const char* halt = std::getenv(name);
    if (halt && std::strcmp(pfad, halt) == 0)
        halten();
}

} // namespace

extern "C" int mkdir(const char* pfad, mode_t modus)
{
    static const auto echt = reinterpret_cast<MkdirFn>(::dlsym(RTLD_NEXT, "mkdir"));
    haltenBei("ZEV_HALT_ORDNER", pfad);
    if (!echt) {
        errno = ENOSYS;
        return -1;
    }
    return echt(pfad, modus);
}

extern "C" int flock(int fd, int art)
{
    static const auto echt = reinterpret_cast<FlockFn>(::dlsym(RTLD_NEXT, "flock"));
    if (!echt) {
        errno = ENOSYS;
        return -1;
    }
    const int ergebnis = echt(fd, art);
    const char* halt = std::getenv("ZEV_HALT_SPERRE");
    if (ergebnis == 0 && (art & LOCK_EX) && halt) {
        char pfad[4096];
        const std::string fdPfad = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t n = ::readlink(fdPfad.c_str(), pfad, sizeof pfad - 1);
        if (n > 0 && std::string(pfad, size_t(n)) == halt)
            halten();
    }
    return ergebnis;
}

extern "C" int rename(const char* alt, const char* neu)
{
    static const auto echt = reinterpret_cast<RenameFn>(::dlsym(RTLD_NEXT, "rename"));
    haltenBei("ZEV_HALT_UMBENENNEN", neu);
    if (!echt) {
        errno = ENOSYS;
        return -1;
    }
    const int ergebnis = echt(alt, neu);
    if (ergebnis == 0) {
        const int fehler = errno;
        haltenBei("ZEV_HALT_UMBENANNT", neu);
        errno = fehler;
    }
    return ergebnis;
}

extern "C" int unlink(const char* pfad)
{
    static const auto echt = reinterpret_cast<UnlinkFn>(::dlsym(RTLD_NEXT, "unlink"));
    haltenBei("ZEV_HALT_ENTFERNEN", pfad);
    if (!echt) {
        errno = ENOSYS;
        return -1;
    }
    return echt(pfad);
}

extern "C" int open(const char* pfad, int art, ...)
{
    static const auto echt = reinterpret_cast<OpenFn>(::dlsym(RTLD_NEXT, "open"));
    mode_t modus = 0;
    if (art & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, art);
        modus = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (!echt) {
        errno = ENOSYS;
        return -1;
    }
    const int fd = echt(pfad, art, modus);
    const char* halt = std::getenv("ZEV_HALT_ANGELEGT");
    if (fd >= 0 && (art & O_CREAT) && halt && std::strncmp(pfad, halt, std::strlen(halt)) == 0)
        halten();
    return fd;
}
