// The end signals' set-up, in a child process of its own (the signal dispositions are the
// process's).
#include "common/EndSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

// A write past a file-size limit must fail, not end the program, also when the set-up of the end
// signals fails at its start (here: no file descriptor left for its socket pair).
TEST(EndSignals, AFileSizeLimitIsIgnoredAlsoWhenTheSetUpFailsEarly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no socket pair made before
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL); // as a desktop starts a program
            const int frei = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            ::close(frei);
            struct rlimit grenze {};
            ::getrlimit(RLIMIT_NOFILE, &grenze);
            grenze.rlim_cur = rlim_t(frei); // no new descriptor from here on
            ::setrlimit(RLIMIT_NOFILE, &grenze);
            int paar[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paar) == 0)
                std::_Exit(2); // the set-up would not fail: the test proves nothing
            EndSignals endSignals;
            struct sigaction sa {};
            ::sigaction(SIGXFSZ, nullptr, &sa);
            std::_Exit(sa.sa_handler == SIG_IGN ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
