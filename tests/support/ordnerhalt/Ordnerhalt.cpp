// Loaded into a started program (LD_PRELOAD), it holds the program's mkdir of one folder until a
// test lets it go on: the moment between the look whether a folder exists and its making, in
// which another start of the program may make it. The environment names the folder
// (ZEV_HALT_ORDNER, the path as the program passes it), the file made when the call is held
// (ZEV_HALT_GEMELDET) and the file whose appearance lets it go on (ZEV_HALT_WEITER). Every other
// mkdir passes untouched. The call goes on by itself after a minute, so a test that fails cannot
// leave the program held for ever.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

using MkdirFn = int (*)(const char*, mode_t);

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

} // namespace

extern "C" int mkdir(const char* pfad, mode_t modus)
{
    static const auto echt = reinterpret_cast<MkdirFn>(::dlsym(RTLD_NEXT, "mkdir"));
    const char* halt = std::getenv("ZEV_HALT_ORDNER");
    const char* gemeldet = std::getenv("ZEV_HALT_GEMELDET");
    const char* weiter = std::getenv("ZEV_HALT_WEITER");
    if (halt && gemeldet && weiter && std::strcmp(pfad, halt) == 0) {
        const int fd = ::open(gemeldet, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        wartenAuf(weiter);
    }
    if (!echt) {
        errno = ENOSYS;
        return -1;
    }
    return echt(pfad, modus);
}
