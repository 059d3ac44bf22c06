#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal delivered on the event loop, so that the program
// ends through its own "Ende" (settings saved, port closed). SIGXFSZ is ignored from then on for
// the whole program, also when the rest of the set-up fails: a write past a file-size limit
// (ulimit -f, a quota) then fails with EFBIG and is told like a full disk, instead of ending the
// program on the spot.
class EndSignals : public QObject {
    Q_OBJECT
public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

signals:
    void endRequested(int signalNumber);

private:
    static void handler(int sig);
    QSocketNotifier* m_notifier = nullptr;
    static int s_fds[2];
};
