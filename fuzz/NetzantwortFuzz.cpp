// The replies of a network gateway as the reply dispatcher evaluates them during a lock's history
// reading: each reply as the long-frame receiver leaves it in RxBuf (the input's bytes, zero bytes
// after them), one after the other, after the history start went out; a reply the transfer does
// not take (antwortNehmen: it answers no request, or repeats a block) is dropped as the receiver
// drops it. Input: the replies,
// separated by #ZEV#. The port takes every frame and every wait ends at once, so the frames the
// dispatcher sends next end at once and the next reply is evaluated.
//
// Promised: the history file holds the head line once and then whole event lines (four
// TAB-separated fields) and extra lines, every line ended by CR LF, no more events than the
// history replies' data bytes make records; the history viewer reads back exactly these lines.
#include "Netzwerkteile.h"
#include "Programmordner.h"

#include "app/Historienraster.h"
#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "link/frames/BlockCipher.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/network/Netzwerktransfer.h"
#include "link/network/Netzwerkzustand.h"
#include "link/frames/Rahmenzustand.h"

#include <QDir>

#include <algorithm>

using namespace Fuzz;

namespace {

// The record bytes a history reply carries: from 32 up to its length field (at most to 1400),
// without the checksum byte after every 128 of them.
int datenBytes(const Puffer& antwort)
{
    if (antwort[2] != 0x90 || (antwort[27] != 12 && antwort[27] != 13))
        return 0;
    const int ende = std::min(antwort[4] * 256 + antwort[5], PufferLaenge - 1);
    int n = 0;
    for (int i = 32; i < ende; ++i)
        n += (i - 32) % 129 != 128;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    Wait::abortAll();
    Netzwerkteile w(p.k());
    AufnahmePort port;
    AesBlockCipher cipher;
    const BlockCipher::Key key{};
    Netzwerktransfer t(p.k(), w.z, w.n, w.d, w.a, w.h, w.historie, port, cipher, key);
    w.a.Schlossname = QStringLiteral("Tuer 1");
    w.a.Einheit_SNA = QStringLiteral("03.E0.00.01");
    w.h.Hist_ErsterBlock = 1;
    w.h.Hist_BlockNr = 1;
    t.NetzwHistorie_Anfordern(Netzwerkrahmen::NetzwTyp_HistStart); // the replies answer it

    int bytes = 0;
    for (const QByteArray& antwort : teile(data, size)) {
        w.z.RxBuf.fill(0);
        std::copy_n(antwort.constData(), std::min<qsizetype>(antwort.size(), PufferLaenge), w.z.RxBuf.begin());
        if (!t.antwortNehmen(w.z.RxBuf))
            continue; // it answers no request: the receiver drops it
        bytes += datenBytes(w.z.RxBuf);
        t.NetzwAntwort_Auswerten();
    }

    const QStringList dateien = QDir(p.paths().histDir()).entryList(QDir::Files);
    pruefen(dateien.size() <= 1, "one reading writes one file");
    if (dateien.isEmpty()) {
        pruefen(bytes < Historienlesung::SatzLaenge, "a whole record is written");
        return 0;
    }
    const QByteArray datei = p.lesen(QStringLiteral("HIST/") + dateien.first()).value_or(QByteArray());
    pruefen(datei.endsWith("\r\n"), "the file ends with a whole line");
    QList<QByteArray> zeilen = datei.split('\n');
    zeilen.removeLast();
    int ereignisse = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        pruefen(zeilen[i].endsWith('\r') && zeilen[i].count('\r') == 1, "every line ends with CR LF, and only there");
        zeilen[i].chop(1);
        if (i == 0) {
            pruefen(zeilen[i] == "Tuer 1  /  SNA : 03.E0.00.01", "the head line names the lock");
            continue;
        }
        const QList<QByteArray> felder = zeilen[i].split('\t');
        pruefen(felder.size() == 4, "a line has four fields");
        if (felder[0].isEmpty()) {
            pruefen(felder[1].isEmpty() && felder[2].isEmpty(), "an extra line holds only its text");
        } else {
            pruefen(felder[0].size() == 16 && felder[2].contains(':'), "an event line holds name and time");
            ++ereignisse;
        }
    }
    pruefen(qsizetype(ereignisse) * Historienlesung::SatzLaenge <= bytes, "no more events than records received");

    GridModel m;
    Historienraster raster(m, p.k().texte);
    raster.aufbauen();
    pruefen(raster.laden(p.paths().histFile(dateien.first())), "the viewer reads the file");
    for (int r = 1; r <= std::min<int>(Historienraster::Zeilen, int(zeilen.size())); ++r) {
        const QList<QByteArray> felder = zeilen[r - 1].split('\t');
        for (int c = 1; c <= 4; ++c)
            pruefen(m.text(r, c) == CodePage::fromCp1252(felder.value(c - 1)), "the viewer reads back the lines written");
    }
    return 0;
}
