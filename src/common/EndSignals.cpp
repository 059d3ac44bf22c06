/*
 * Routes SIGTERM and SIGINT through a socket pair: the handler writes the signal number as one
 * byte into one end, and a notifier on the other end reads it on the event loop and emits
 * endRequested. The pair is static, made once and shared by every instance.
 */
#include "common/EndSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int EndSignals::s_fds[2] = {-1, -1};

EndSignals::EndSignals(QObject* parent) : QObject(parent)
{
    // First, whatever fails below: a write past a file-size limit fails with EFBIG.
    struct sigaction ignorieren {};
    ignorieren.sa_handler = SIG_IGN;
    sigemptyset(&ignorieren.sa_mask);
    sigaction(SIGXFSZ, &ignorieren, nullptr);

    if (s_fds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_fds) != 0) {
        s_fds[0] = s_fds[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char sig = 0;
        if (::read(s_fds[1], &sig, 1) == 1)
            emit endRequested(int(sig));
    });
    struct sigaction sa {};
    sa.sa_handler = &EndSignals::handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

EndSignals::~EndSignals()
{
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
}

void EndSignals::handler(int sig)
{
    const unsigned char c = static_cast<unsigned char>(sig);
    // The handler does only one write(), which may be called from a signal handler; without a
    // socket pair the signal is lost.
    if (s_fds[0] >= 0)
        [[maybe_unused]] auto r = ::write(s_fds[0], &c, 1);
}
