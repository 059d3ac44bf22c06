#pragma once

#include <csignal>

#include <sys/resource.h>

// A disk that takes only `bytes` bytes of a file: a file size limit for this process, with its
// signal ignored so that a write beyond it fails (EFBIG) as one on a full disk fails (ENOSPC).
// Both are restored when it goes.
struct VolleDisk {
    explicit VolleDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &alt);
        altesSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit eng = alt;
        eng.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &eng) == 0;
    }
    ~VolleDisk()
    {
        setrlimit(RLIMIT_FSIZE, &alt);
        std::signal(SIGXFSZ, altesSignal);
    }
    VolleDisk(const VolleDisk&) = delete;
    VolleDisk& operator=(const VolleDisk&) = delete;

    struct rlimit alt {};
    void (*altesSignal)(int) = nullptr;
    bool ok = false;
};
