#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair made by the test: the program opens the near end by its path (named by
// ZEV_COM<n> for as long as this object lives), the test holds the far end. Closing the far end
// looks to the program like an unplugged adapter.
class PseudoTerminal {
public:
    explicit PseudoTerminal(int comNr = 1);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return m_master >= 0; }
    QString geraet() const { return m_slave; }

    QByteArray lesen();                  // what has arrived at the far end (does not wait)
    bool schreiben(const QByteArray& b); // bytes from the far end
    // As many of the bytes as the pseudo-terminal takes now (it does not wait): their number.
    qint64 schreibenWasGeht(const char* daten, qint64 anzahl);
    void schliessen();

private:
    int m_comNr;
    int m_master = -1;
    int m_slaveFd = -1;
    QString m_slave;
};
