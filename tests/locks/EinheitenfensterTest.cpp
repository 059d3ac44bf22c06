// The unit windows driven offscreen through the lock table's owner, with the radio's part played
// by the test (the scan table filled, the scan's end reported as the radio link reports it): the
// lock's serial learned by radio and taken in the unit selection, the attached-unit window with
// its editors, the keypad's code change, the unit selection for it, its save and its cancel.
#include "common/Wait.h"
#include "locks/AE_Datei.h"
#include "locks/F19.h"
#include "locks/F20.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossverwaltung.h"
#include "support/Gitterbedienung.h"
#include "support/Warten.h"

#include "Schlossfenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using A = AE_Einstellung;
using Z = Zusatzeinheiten;

const QString Einheitendatei = QStringLiteral("DAT/T6WRSSISN.TSD");
const QString Kanaldatei = QStringLiteral("DAT/RFCHANDIF12.RFX");

// The lock table with its unit windows; the admin-code window and the code change recorded.
struct Einheitenfenster {
    explicit Einheitenfenster(bool mitCodewechsel = false)
    {
        Wait::setTimeScale(0.01);
        w.f11 = [this](std::function<void()> z) {
            ++f11;
            zurueck = std::move(z);
        };
        if (mitCodewechsel)
            w.f17 = [this](const QString& art, const QString& name, const QString& adresse, std::function<void()> z) {
                ++f17;
                codeEinheit = {art, name, adresse};
                codeZurueck = std::move(z);
            };
        u.k->einstellungen.Funkkanal = "1";
    }
    ~Einheitenfenster()
    {
        v.reset();
        Wait::setTimeScale(1.0);
    }
    void oeffnen()
    {
        v = std::make_unique<Schlossverwaltung>(w.umgebung());
        v->oeffnen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v->offen()));
    }
    F12& f12() { return *v->offen(); }
    GridModel& g12() { return f12().grid().gridModel(); }
    // Row k of the scan table (channel k + 1).
    void gehoert(int k, std::array<quint8, 4> adresse, qint8 signal, quint8 typ, quint8 zustand)
    {
        scanZeile(w.einheiten, k, adresse, signal, typ, zustand);
    }
    // The scan's end as the radio link reports it: the lock table hidden, the unit selection shown.
    F19& scanEnde()
    {
        v->verbergen();
        v->auswahlZeigen();
        return *v->auswahl();
    }
    // The attached units of lock `zeile`, from the serial popup.
    F20& einheiten(int zeile)
    {
        g12().setCurrent(zeile, SchlossGitter::SerienNr);
        f12().findChild<QAction*>("SNA_Function")->trigger();
        return *v->einheiten();
    }
    // Lock 1 with a serial, its record of the kind "3" holding the unit "Leser" (00.2C.12.34,
    // channel 4), and its attached units opened.
    F20& leserOeffnen()
    {
        QByteArray satz = QByteArray("3090005 1 2 1130");
        satz += QByteArray("Leser").leftJustified(30, ' ') + "00 2C 12 34 2" + "4 ";
        u.schreiben(Einheitendatei, satz.leftJustified(A::Laenge, '\0'));
        oeffnen();
        g12().setText(1, SchlossGitter::SerienNr, "0C.10.00.20");
        F20& f = einheiten(1);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }
    static QPushButton* knopf(QWidget& f, const char* name) { return f.findChild<QPushButton*>(name); }
    static void liste(QWidget& f, const char* name, int eintrag)
    {
        auto* c = f.findChild<QComboBox*>(name);
        c->setCurrentIndex(eintrag);
        emit c->activated(eintrag);
    }
    static void ende() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The four serial parts typed into the boxes Text3 to Text6.
    static void serieTippen(QWidget& f, const char* const (&teile)[4])
    {
        for (int i = 0; i < 4; ++i)
            QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 3)), teile[i]);
    }

    TestUmgebung u;
    Schlossfenster w{u};
    std::unique_ptr<Schlossverwaltung> v;
    int f11 = 0;
    int f17 = 0;
    std::function<void()> zurueck;
    std::function<void()> codeZurueck;
    QStringList codeEinheit; // the keypad the code-change window names: kind, name, address
};

// The last items of the opening-time lists (hours, minutes, seconds): number and unit word.
QStringList dauerEnden(const QWidget& f)
{
    QStringList l;
    for (const char* name : {"Combo2", "Combo3", "Combo4"}) {
        const auto* c = f.findChild<QComboBox*>(name);
        l << c->itemText(c->count() - 1);
    }
    return l;
}

} // namespace

// "Learn the serial by radio": the radio asked first, the read set up, the table disabled until
// the unit selection; the selection lists the channels with their levels and bars, the strongest
// unit chosen; a unit with an opening time is not taken with none; OK writes the lock's unit and
// channel records at once and the serial, kind and EMI cell into the lock's row.
TEST(Einheitenfenster, ASerialLearnedByRadioIsTakenInTheUnitSelection)
{
    Einheitenfenster t;
    t.u.schreiben(Einheitendatei, QByteArray(3 * A::Laenge, 'x') + QByteArray(A::Laenge, 'y'));
    t.u.schreiben(Kanaldatei, QByteArray(3 * 15, ' ') + "3  7  3  0  1  ");
    t.oeffnen();
    QAction* lernen = t.f12().findChild<QAction*>("SNA_save");
    ASSERT_TRUE(lernen->isEnabled());

    // Another job has the radio: told so, nothing set up.
    ASSERT_TRUE(t.w.belegung.belegen(Funkbelegung::Auftrag::Tuertransfer));
    t.g12().setCurrent(4, SchlossGitter::SerienNr);
    lernen->trigger();
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T273"});
    EXPECT_EQ(t.f11, 0);
    EXPECT_EQ(t.w.auftrag.SN_Lese_Modus, 0);
    EXPECT_TRUE(t.f12().isEnabled());
    t.w.belegung.freigeben(Funkbelegung::Auftrag::Tuertransfer);
    t.u.dialogs.shown.clear();

    lernen->trigger();
    ASSERT_EQ(t.f11, 1);
    EXPECT_EQ(t.w.auftrag.SN_Lese_Modus, 1);
    EXPECT_FALSE(t.f12().isEnabled());

    t.gehoert(1, {0x0C, 0x10, 0x00, 0x20}, 40, 42, EinheitTabelle::MitAdresse); // channel 2, level 104
    t.gehoert(4, {0, 0, 0, 0}, 10, 1, EinheitTabelle::OhneAdresse);            // channel 5: refused
    t.gehoert(6, {0x01, 0x20, 0x00, 0x10}, -100, 1, EinheitTabelle::MitAdresse); // below the scale
    F19& f = t.scanEnde();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(t.f12().isVisible());
    GridModel& g = f.grid().gridModel();
    EXPECT_EQ(g.text(0, 1), "T10");
    EXPECT_EQ(g.text(1, 0), "T35-1");
    EXPECT_EQ(g.text(1, 1), "-");
    EXPECT_EQ(g.text(2, 1), "0C.10.00.20");
    EXPECT_EQ(g.text(2, 2), "STE Steuerung");
    EXPECT_EQ(g.cellBackColor(2, 3), QColor(0, 255, 0));
    EXPECT_EQ(g.text(2, 4), "104");
    EXPECT_EQ(g.cellBackColor(2, 5), QColor(192, 0, 0));
    EXPECT_EQ(g.cellBackColor(2, 5 + 25), QColor(128, 255, 128));
    EXPECT_FALSE(g.cellBackColor(2, 5 + 26).isValid());
    EXPECT_EQ(g.text(5, 1), "00.00.00.00");
    EXPECT_EQ(g.cellBackColor(5, 3), QColor(255, 0, 0));
    EXPECT_EQ(g.text(7, 4), "0"); // clamped
    EXPECT_EQ(g.cellBackColor(7, 5), QColor(192, 0, 0));
    auto* label1 = f.findChild<QLabel*>("Label1");
    EXPECT_EQ(label1->text(), "STE Steuerung - 0C.10.00.20");
    EXPECT_EQ(f.findChild<QComboBox*>("Combo4")->currentIndex(), 2);
    EXPECT_TRUE(f.findChild<QComboBox*>("Combo4")->isEnabled());
    EXPECT_EQ(dauerEnden(f), QStringList({"17 T351", "59 T352", "59 T353"}));

    // The refused unit's address is unknown: it is not taken.
    zelleDoppelklicken(f.grid(), 5, 1);
    EXPECT_EQ(label1->text(), "STE Steuerung - 0C.10.00.20");

    // An opening time of 0:00:00 without "no opening duration": refused, nothing written.
    Einheitenfenster::liste(f, "Combo4", 0);
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T163\n\rT168"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(t.u.lesen(Einheitendatei).size(), 4 * A::Laenge);
    f.findChild<QCheckBox*>("Check1")->click();
    EXPECT_FALSE(f.findChild<QComboBox*>("Combo4")->isEnabled());
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
    Einheitenfenster::ende();
    EXPECT_EQ(t.v->auswahl(), nullptr);
    EXPECT_TRUE(t.f12().isVisible());
    EXPECT_TRUE(t.f12().isEnabled());

    // The lock's row, its unit record (the attached units gone) and its channel record.
    EXPECT_EQ(t.g12().text(4, SchlossGitter::SerienNr), "0C.10.00.20");
    EXPECT_EQ(t.g12().text(4, SchlossGitter::Einheit), "STE");
    EXPECT_EQ(t.g12().cellPicture(4, SchlossGitter::Emi), SchlossGitter::Image11);
    QByteArray satz = QByteArray("319104") + "0 0 0 " + "0000";
    for (int e = 0; e < 5; ++e)
        satz += QByteArray(30, '\0') + QByteArray(12, ' ') + QByteArray(3, '\0');
    const QByteArray tsd = t.u.lesen(Einheitendatei);
    EXPECT_EQ(satzAus(tsd, A::Laenge, 4), satz);
    EXPECT_EQ(satzAus(tsd, A::Laenge, 3), QByteArray(A::Laenge, 'x'));
    EXPECT_EQ(satzAus(t.u.lesen(Kanaldatei), 15, 4), "2  7  1  1  1  ");
}

// Cancel empties the scan table and writes nothing; a scan without a unit's address offers
// nothing to take; a read that could not start, or ended without a selection, gives the table
// back.
TEST(Einheitenfenster, WithoutAUnitToTakeOnlyCancelIsLeft)
{
    Einheitenfenster t;
    t.oeffnen();
    t.g12().setCurrent(2, SchlossGitter::SerienNr);
    t.f12().findChild<QAction*>("SNA_save")->trigger();
    ASSERT_TRUE(t.zurueck);
    t.zurueck(); // the admin-code window's cancel
    EXPECT_TRUE(t.f12().isEnabled());
    t.f12().findChild<QAction*>("SNA_save")->trigger();
    t.v->ohneAuswahl(); // the adapter was pulled out meanwhile
    EXPECT_TRUE(t.f12().isEnabled());

    t.f12().findChild<QAction*>("SNA_save")->trigger();
    t.gehoert(3, {0, 0, 0, 0}, 10, 1, EinheitTabelle::OhneAdresse);
    t.gehoert(5, {0x0C, 0, 0, 1}, -64, 1, EinheitTabelle::MitAdresse); // level 0: not preselected
    t.w.einheiten.Einheit_Tabelle[12][EinheitTabelle::Zustand] = 2;
    t.w.auftrag.Kanal_Index = 12;
    F19& f = t.scanEnde();
    QPushButton* ok = Einheitenfenster::knopf(f, "Command2");
    EXPECT_FALSE(ok->isEnabled());
    zelleDoppelklicken(f.grid(), 4, 1);
    EXPECT_FALSE(ok->isEnabled());
    zelleDoppelklicken(f.grid(), 6, 1); // chosen by hand
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(f.findChild<QCheckBox*>("Check1")->isEnabled());

    QTest::mouseClick(Einheitenfenster::knopf(f, "Command1"), Qt::LeftButton);
    Einheitenfenster::ende();
    EXPECT_EQ(t.v->auswahl(), nullptr);
    EXPECT_TRUE(t.f12().isVisible());
    EXPECT_TRUE(t.f12().isEnabled());
    EXPECT_EQ(t.w.auftrag.Kanal_Index, 0);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(t.w.einheiten.Einheit_Tabelle[size_t(k)][EinheitTabelle::Zustand], 0);
    EXPECT_EQ(t.w.einheiten.Einheit_Tabelle[12][EinheitTabelle::Zustand], 2);
    EXPECT_EQ(t.g12().text(2, SchlossGitter::SerienNr), "");
    EXPECT_FALSE(QFile::exists(t.u.dir() + "/" + Einheitendatei));
    EXPECT_FALSE(QFile::exists(t.u.dir() + "/" + Kanaldatei));
}

// The attached-unit window: the record shown, a name and a keypad's serial typed (the keypad's
// code change offered half a second later), a unit taken from the unit selection into the row
// its search was started on, an editor left open kept by the save, the record written and the
// lock's unit column set.
TEST(Einheitenfenster, TheAttachedUnitsAreEditedFoundAndSaved)
{
    Einheitenfenster t(true);
    QByteArray satz = QByteArray("3090005 1 2 1130");
    satz += QByteArray("Leser").leftJustified(30, ' ') + "00 2C 12 34 2" + "4 ";
    t.u.schreiben(Einheitendatei, QByteArray(2 * A::Laenge, '\0') + satz.leftJustified(A::Laenge, '\0'));
    t.oeffnen();
    t.g12().setText(3, SchlossGitter::SerienNr, "0C.10.00.20");
    F20& f = t.einheiten(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(t.f12().isEnabled());
    EXPECT_EQ(t.w.zustand.AE_SatzNr, 3);
    EXPECT_EQ(f.windowTitle(), "ZEV 8173 SOFTWARE SYSTEM - T161");
    // Header and popups in the screen language, no key names: search (the keypad, text 157
    // without "TA ", the serial read by radio), the typed serial, the admin code, delete.
    EXPECT_EQ(f.grid().gridModel().text(0, Z::Nr), "T37");
    EXPECT_EQ(f.findChild<QMenu*>("SN_AutoSave")->title(), "T142");
    const std::pair<const char*, const char*> eintraege[] = {{"F20_Keypad", "Tastatur"}, {"F20_Readunit", "T149"},
                                                             {"SN_Msave", "T150"},       {"SN_Codechange", "T85"},
                                                             {"F20_deleate", "T127"}};
    for (const auto& [name, text] : eintraege)
        EXPECT_EQ(f.findChild<QAction*>(name)->text(), text) << name;
    EXPECT_EQ(f.findChild<QComboBox*>("Combo1")->currentIndex(), 1);
    EXPECT_EQ(f.findChild<QComboBox*>("Combo2")->currentIndex(), 5);
    EXPECT_EQ(f.findChild<QComboBox*>("Combo4")->currentIndex(), 2);
    EXPECT_EQ(dauerEnden(f), QStringList({"17 T351", "59 T352", "59 T353"}));
    EXPECT_FALSE(f.findChild<QWidget*>("Frame1")->isEnabled());
    GridModel& g = f.grid().gridModel();
    EXPECT_EQ(g.text(1, Z::Name), QString("Leser").leftJustified(30, ' '));
    EXPECT_EQ(g.text(1, Z::SerienNr), "00 .2C .12 .34 ");

    // A name typed into row 2: the stored name keeps its trailing blanks, so this one differs.
    g.setCurrent(2, Z::Name);
    auto* text1 = f.findChild<QLineEdit*>("Text1");
    QTest::keyClick(&f.grid(), 'L');
    QTest::keyClicks(text1, "eser");
    QTest::keyClick(text1, Qt::Key_Return);
    EXPECT_FALSE(text1->isVisible());
    EXPECT_EQ(g.text(2, Z::Name), "Leser");
    EXPECT_EQ(g.currentCol(), Z::SerienNr);

    // A keypad's serial typed into its boxes: type "1", and the code change offered.
    t.u.dialogs.shown.clear();
    QTest::keyClick(&f.grid(), '0');
    Einheitenfenster::serieTippen(f, {"1", "60", "00", "05"});
    QTest::keyClick(f.findChild<QLineEdit*>("Text6"), Qt::Key_Return);
    EXPECT_EQ(g.text(2, Z::SerienNr), "01.60.00.05");
    EXPECT_EQ(g.text(2, Z::Typ), "1");
    ASSERT_TRUE(warten([&] { return t.f17 == 1; }));
    EXPECT_EQ(t.u.dialogs.shown.last().title, "T35");
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T202"});
    EXPECT_EQ(t.w.rahmen.Zieladresse, (std::array<quint8, 4>{1, 0x60, 0, 5}));
    EXPECT_EQ(t.w.auftrag.Sende_Kanal, 1); // no channel known yet
    EXPECT_EQ(t.w.auftrag.AufrufFenster, "F20");
    EXPECT_FALSE(f.isEnabled()); // until the code-change window gives it back
    t.codeZurueck();
    EXPECT_TRUE(f.isEnabled());

    // A unit found by a keypad search started on row 4: the unit selection takes the place of
    // the window, and its OK puts the keypad into row 4 with its channel.
    t.w.zustand.AE_Zeile = 4;
    t.gehoert(8, {0x01, 0x60, 0x00, 0x09}, 0, 6, EinheitTabelle::MitAdresse);
    F19& auswahl = *(t.v->auswahlZeigen(), t.v->auswahl());
    EXPECT_TRUE(auswahl.fuerEinheiten());
    EXPECT_FALSE(f.isEnabled());
    g.setCurrent(1, Z::Name); // the operator moved on meanwhile
    QTest::mouseClick(Einheitenfenster::knopf(auswahl, "Command2"), Qt::LeftButton);
    Einheitenfenster::ende();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_TRUE(t.f12().isVisible());
    EXPECT_FALSE(t.f12().isEnabled());
    EXPECT_EQ(g.text(4, Z::SerienNr), "01.60.00.09");
    EXPECT_EQ(g.text(4, Z::Typ), "1");
    EXPECT_EQ(g.text(4, Z::Kanal), "9");
    ASSERT_TRUE(warten([&] { return t.f17 == 2; }));
    EXPECT_EQ(t.w.rahmen.Zieladresse, (std::array<quint8, 4>{1, 0x60, 0, 9}));
    EXPECT_EQ(t.w.auftrag.Sende_Kanal, 9);
    t.codeZurueck();

    // A serial of neither range: "Wrong Modul" with what to do, and only the type of the search's row.
    t.u.dialogs.shown.clear();
    t.gehoert(8, {0x0C, 0x00, 0x00, 0x09}, 0, 6, EinheitTabelle::MitAdresse);
    t.v->auswahlZeigen();
    QTest::mouseClick(Einheitenfenster::knopf(*t.v->auswahl(), "Command2"), Qt::LeftButton);
    Einheitenfenster::ende();
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T349\r\nT147"});
    EXPECT_EQ(t.u.dialogs.shown[0].title, "INFO");
    EXPECT_EQ(g.text(4, Z::Typ), "0");
    EXPECT_EQ(g.text(4, Z::SerienNr), "01.60.00.09");
    EXPECT_EQ(g.text(1, Z::Typ), "2");

    // A name another unit has is refused, also when the save puts the open editor away; a name
    // left in its editor goes with the save. Kind "3" with 0:00:00 is refused first.
    g.setCurrent(5, Z::Name);
    QTest::keyClick(&f.grid(), 'L');
    QTest::keyClicks(text1, "eser");
    t.u.dialogs.shown.clear();
    QTest::keyClick(text1, Qt::Key_Return);
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
    EXPECT_EQ(t.u.dialogs.texts(), (QStringList{"T62", "T62"}));
    EXPECT_TRUE(text1->isVisible());
    text1->setText("Tor");
    for (const char* liste : {"Combo2", "Combo3", "Combo4"})
        Einheitenfenster::liste(f, liste, 0);
    t.u.dialogs.shown.clear();
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T163\n\rT168"});
    EXPECT_EQ(g.text(5, Z::Name), "Tor");
    Einheitenfenster::liste(f, "Combo3", 30);
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
    Einheitenfenster::ende();
    EXPECT_EQ(t.v->einheiten(), nullptr);
    EXPECT_TRUE(t.f12().isEnabled());
    EXPECT_EQ(t.g12().text(3, SchlossGitter::Einheit), "STE");
    EXPECT_EQ(t.w.auftrag.AufrufFenster, "");

    const A s(satzAus(t.u.lesen(Einheitendatei), A::Laenge, 3));
    EXPECT_EQ(s.satz().left(16), QByteArray("30000 ") + "0 30" + "0 " + "0000"); // no option, no level
    auto einheit = [&](int e) {
        return s.einheitWert(e, A::E_Name).trimmed() + "|" + s.einheitWert(e, A::SN1) + s.einheitWert(e, A::SN2)
               + s.einheitWert(e, A::SN3) + s.einheitWert(e, A::SN4) + "|" + s.einheitWert(e, A::Typ) + "|"
               + s.einheitWert(e, A::Kanal);
    };
    EXPECT_EQ(einheit(0), "Leser|00 2C 12 34 |2|4 ");
    EXPECT_EQ(einheit(1), "Leser|01 60 00 05 |1|  ");
    EXPECT_EQ(einheit(2), "|            | |  ");
    EXPECT_EQ(einheit(3), "|01 60 00 09 |0|9 ");
    EXPECT_EQ(einheit(4), "Tor|            | |  ");
}

// A right click opens the popup of the cell under the pointer, whatever cell was current, and that
// cell becomes the current one: the items act on the unit clicked. The code change names it.
TEST(Einheitenfenster, ThePopupsActOnTheUnitClicked)
{
    Einheitenfenster t(true);
    QByteArray saetze;
    for (const auto& [name, sn] : {std::pair{"Eins", "0B"}, {"Zwei", "0C"}, {"Drei", "0D"}})
        saetze += QByteArray(name).leftJustified(30, ' ') + "01 60 00 " + sn + " 1" + "3 ";
    t.u.schreiben(Einheitendatei, (QByteArray("2090005 1 2 1130") + saetze).leftJustified(A::Laenge, '\0'));
    t.oeffnen();
    F20& f = t.einheiten(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    GridModel& g = f.grid().gridModel();
    auto* popup = f.findChild<QMenu*>("FGK20PopUP");
    auto* loeschen = f.findChild<QMenu*>("F20_Loe");

    // Serial popup on row 3 while row 1's name is current: "SN_Code" changes row 3's keypad.
    g.setCurrent(1, Z::Name);
    mausAufZelle(f.grid(), 3, Z::SerienNr, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(loeschen->isVisible());
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_EQ(g.currentCol(), Z::SerienNr);
    popup->close();
    f.findChild<QAction*>("SN_Codechange")->trigger();
    EXPECT_EQ(t.f17, 1);
    EXPECT_EQ(t.w.rahmen.Zieladresse, (std::array<quint8, 4>{1, 0x60, 0, 0x0D}));
    EXPECT_EQ(t.codeEinheit, (QStringList{"Tastatur", QString("Drei").leftJustified(30, ' '), "01 .60 .00 .0D "}));
    t.codeZurueck();

    // Name popup on row 2 while row 3's serial is current: "Eintrag loeschen" empties row 2 only.
    mausAufZelle(f.grid(), 2, Z::Name, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(loeschen->isVisible());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(g.currentRow(), 2);
    loeschen->close();
    f.findChild<QAction*>("F20_deleate")->trigger();
    EXPECT_EQ(g.text(2, Z::Name), "");
    EXPECT_EQ(g.text(3, Z::Name), QString("Drei").leftJustified(30, ' '));

    // "SN_Manuell" from row 1's serial cell opens the boxes for row 1.
    g.setCurrent(3, Z::Name);
    mausAufZelle(f.grid(), 1, Z::SerienNr, QEvent::MouseButtonPress, Qt::RightButton);
    popup->close();
    f.findChild<QAction*>("SN_Msave")->trigger();
    Einheitenfenster::serieTippen(f, {"00", "2C", "12", "34"});
    QTest::keyClick(f.findChild<QLineEdit*>("Text6"), Qt::Key_Return);
    EXPECT_EQ(g.text(1, Z::SerienNr), "00.2C.12.34");
    EXPECT_EQ(g.text(3, Z::SerienNr), "01 .60 .00 .0D ");

    // No popup over the row numbers or the header.
    mausAufZelle(f.grid(), 2, Z::Nr, QEvent::MouseButtonPress, Qt::RightButton);
    mausAufZelle(f.grid(), 0, Z::SerienNr, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_FALSE(popup->isVisible() || loeschen->isVisible());
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command1"), Qt::LeftButton);
    Einheitenfenster::ende();
}

// Serial boxes left with a serial typed, by a click elsewhere in the grid or by Save, take it in
// as Enter does: the operator sees its type, "Wrong Modul" or the keypad's offer; that Save does
// not write yet, the next one does. Boxes left empty keep the cell's serial.
TEST(Einheitenfenster, ASerialLeftInItsBoxesIsTakenIn)
{
    struct Fall {
        const char* weg;
        const char* teile[4];
        QString zelle;
        QString typ;
        QStringList meldungen;
    };
    const Fall faelle[] = {
        {"Klick", {"01", "60", "00", "05"}, "01.60.00.05", "1", {"T202"}},
        {"Command2", {"01", "60", "00", "05"}, "01.60.00.05", "1", {"T202"}},
        {"Klick", {"0C", "00", "00", "09"}, "", "0", {"T349\r\nT147"}},
        {"Command2", {"0C", "00", "00", "09"}, "", "0", {"T349\r\nT147"}},
        {"Klick", {"", "", "", ""}, "00 .2C .12 .34 ", "2", {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(fall.weg, fall.zelle).toStdString());
        Einheitenfenster t(true);
        F20& f = t.leserOeffnen();
        GridModel& g = f.grid().gridModel();
        g.setCurrent(1, Z::SerienNr);
        f.FGK20_DblClick();
        Einheitenfenster::serieTippen(f, fall.teile);
        const QByteArray vorher = t.u.lesen(Einheitendatei);
        if (QByteArray(fall.weg) == "Klick")
            zelleKlicken(f.grid(), 2, Z::Name);
        else
            QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
        EXPECT_FALSE(f.findChild<QLineEdit*>("Text3")->isVisible());
        EXPECT_EQ(g.text(1, Z::SerienNr), fall.zelle);
        EXPECT_EQ(g.text(1, Z::Typ), fall.typ);
        if (fall.typ == "1") {
            EXPECT_TRUE(warten([&] { return t.f17 == 1; }));
        }
        EXPECT_EQ(t.u.dialogs.texts(), fall.meldungen);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(t.u.lesen(Einheitendatei), vorher);
        if (t.codeZurueck)
            t.codeZurueck();
        QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
        Einheitenfenster::ende();
        EXPECT_EQ(t.v->einheiten(), nullptr);
        const A s(satzAus(t.u.lesen(Einheitendatei), A::Laenge, 1));
        EXPECT_EQ(s.einheitWert(0, A::Typ), fall.typ.toLatin1());
    }
}

// A serial read from the lock table or from a lock's units while a batch holds the radio is refused
// as every radio job is: the operator is told, and the batch is asked to show itself (its window
// may have been closed) - the only way to its Stop.
TEST(Einheitenfenster, ASerialReadRefusedWhileABatchRunsBringsTheBatchForward)
{
    for (bool ausEinheiten : {false, true}) {
        SCOPED_TRACE(ausEinheiten ? "unit window" : "lock table");
        Einheitenfenster t;
        t.oeffnen();
        t.g12().setText(2, SchlossGitter::SerienNr, "0C.10.00.20");
        F20* f = ausEinheiten ? &t.einheiten(2) : nullptr;
        ASSERT_TRUE(t.w.belegung.belegen(Funkbelegung::Auftrag::Stapel));
        int verweigert = 0;
        QObject::connect(&t.w.belegung, &Funkbelegung::verweigert, [&] { ++verweigert; });
        if (f) {
            f->grid().gridModel().setCurrent(3, Z::SerienNr);
            f->findChild<QAction*>("F20_Readunit")->trigger();
        } else {
            t.g12().setCurrent(2, SchlossGitter::SerienNr);
            t.f12().findChild<QAction*>("SNA_save")->trigger();
        }
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T273"});
        EXPECT_EQ(verweigert, 1);
        EXPECT_EQ(t.w.auftrag.SN_Lese_Modus, 0);
        EXPECT_EQ(t.f11, 0);
        t.w.belegung.freigeben(Funkbelegung::Auftrag::Stapel);
    }
}

// Cancel drops every change the operator agrees to drop; a save that cannot write the record is
// reported and the window stays with its changes; the serial read from the window disables it until it comes back.
TEST(Einheitenfenster, CancelAFailedSaveAndTheSerialRead)
{
    Einheitenfenster t;
    t.oeffnen();
    t.g12().setText(2, SchlossGitter::SerienNr, "0C.10.00.20");
    F20& f = t.einheiten(2);
    EXPECT_FALSE(f.findChild<QAction*>("SN_Codechange")->isEnabled()); // no code change window
    EXPECT_FALSE(f.findChild<QAction*>("F20_Keypad")->isEnabled());    // no radio link
    GridModel& g = f.grid().gridModel();

    // "Read_Unit" on row 3: set up for this window, disabled until the read comes back.
    g.setCurrent(3, Z::SerienNr);
    t.w.rahmen.Adressmodus = 1;
    mausAufZelle(f.grid(), 3, Z::SerienNr, QEvent::MouseButtonPress, Qt::RightButton);
    f.findChild<QMenu*>("FGK20PopUP")->close();
    f.findChild<QAction*>("F20_Readunit")->trigger();
    EXPECT_EQ(t.f11, 1);
    EXPECT_EQ(t.w.zustand.AE_Zeile, 3);
    EXPECT_EQ(t.w.auftrag.AufrufFenster, "F20");
    EXPECT_EQ(t.w.auftrag.SN_Lese_Modus, 1);
    EXPECT_EQ(t.w.rahmen.Adressmodus, 0);
    EXPECT_FALSE(f.isEnabled());
    t.zurueck();
    EXPECT_TRUE(f.isEnabled());

    g.setCurrent(1, Z::Name);
    QTest::keyClick(&f.grid(), 'T');
    QTest::keyClicks(f.findChild<QLineEdit*>("Text1"), "or");
    QTest::keyClick(f.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    // The record file cannot be written (a folder stands in its place).
    ASSERT_TRUE(QDir(t.u.dir()).mkpath(Einheitendatei));
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command2"), Qt::LeftButton);
    ASSERT_EQ(t.u.dialogs.shown.size(), 1);
    EXPECT_TRUE(t.u.dialogs.shown[0].text.startsWith("T283\r\n"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(g.text(1, Z::Name), "Tor");
    EXPECT_EQ(t.g12().text(2, SchlossGitter::Einheit), " - ");

    // Cancel asks, as the name was not saved; No drops it.
    t.w.rahmen.Adressmodus = 1;
    t.u.dialogs.answerNext(Dialogs::Answer::No);
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command1"), Qt::LeftButton);
    EXPECT_EQ(t.u.dialogs.texts().mid(1), QStringList{"T60"});
    Einheitenfenster::ende();
    EXPECT_EQ(t.v->einheiten(), nullptr);
    EXPECT_TRUE(t.f12().isEnabled());
    EXPECT_EQ(t.g12().text(2, SchlossGitter::Einheit), " - ");
    EXPECT_EQ(t.w.auftrag.AufrufFenster, "");
    EXPECT_EQ(t.w.rahmen.Adressmodus, 0);

    // Left while a job of the window still has the radio (a keypad moving to the system channel
    // after its code change): the job keeps its mark and clears it itself.
    F20& wieder = t.einheiten(2);
    t.w.auftrag.AufrufFenster = "F22";
    ASSERT_TRUE(t.w.belegung.belegen(Funkbelegung::Auftrag::Tuertransfer));
    QTest::mouseClick(Einheitenfenster::knopf(wieder, "Command1"), Qt::LeftButton);
    Einheitenfenster::ende();
    EXPECT_EQ(t.v->einheiten(), nullptr);
    EXPECT_EQ(t.w.auftrag.AufrufFenster, "F22");
}

// "Löschen" in the lock table and "Eintrag loeschen" in the attached-unit window ask before the
// rows go, naming them, with No as Enter's answer: No keeps the rows as they were, Yes resets the
// locks and empties the unit. Past ten rows the question counts the rest.
TEST(Einheitenfenster, RemovingLocksAndUnitsAsksFirst)
{
    for (const Dialogs::Answer antwort : {Dialogs::Answer::No, Dialogs::Answer::Yes}) {
        const bool ja = antwort == Dialogs::Answer::Yes;
        SCOPED_TRACE(ja ? "Yes" : "No");
        Einheitenfenster t;
        t.u.schreiben("DAT/C64UX12H3D.EZG", aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "XXXXX") +
                                                            tuer("Hof", "", "0B 4A 00 02 ", "XXXXX"),
                                                        45));
        QByteArray saetze;
        for (const auto& [name, sn] : {std::pair{"Eins", "0B"}, {"Zwei", "0C"}})
            saetze += QByteArray(name).leftJustified(30, ' ') + "01 60 00 " + sn + " 1" + "3 ";
        t.u.schreiben(Einheitendatei, (QByteArray("2090005 1 2 1130") + saetze).leftJustified(A::Laenge, '\0'));
        t.oeffnen();
        FakeDialogs& d = t.u.dialogs;

        // The lock table: locks 1 and 2 selected.
        GridModel& g12 = t.g12();
        g12.setCurrent(1, SchlossGitter::Name);
        g12.setSelectionEnd(2, SchlossGitter::Name);
        d.shown.clear();
        d.answerNext(antwort);
        t.f12().findChild<QAction*>("F12_delete")->trigger();
        ASSERT_EQ(d.shown.size(), 1);
        EXPECT_EQ(d.shown[0].text, "T313\r\n\r\n1: Nordtor\r\n2: Hof");
        EXPECT_EQ(d.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
        EXPECT_EQ(d.shown[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(d.shown[0].defaultAnswer, Dialogs::Answer::No);
        EXPECT_EQ(g12.text(1, SchlossGitter::Name), ja ? "" : "Nordtor");
        EXPECT_EQ(g12.text(2, SchlossGitter::SerienNr), ja ? "" : "0B .4A .00 .02 ");
        EXPECT_EQ(t.f12().geaendert(), ja);

        // The attached units of lock 1 (its record is written only by a save): the popup on unit
        // 2's name.
        F20& f = t.einheiten(1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        GridModel& g = f.grid().gridModel();
        ASSERT_EQ(g.text(2, Z::Name), QString("Zwei").leftJustified(30, ' '));
        mausAufZelle(f.grid(), 2, Z::Name, QEvent::MouseButtonPress, Qt::RightButton);
        f.findChild<QMenu*>("F20_Loe")->close();
        d.shown.clear();
        d.answerNext(antwort);
        f.findChild<QAction*>("F20_deleate")->trigger();
        ASSERT_EQ(d.shown.size(), 1);
        EXPECT_EQ(d.shown[0].text, "T314\r\n\r\n2: Zwei");
        EXPECT_EQ(d.shown[0].defaultAnswer, Dialogs::Answer::No);
        EXPECT_EQ(g.text(2, Z::Name), ja ? "" : QString("Zwei").leftJustified(30, ' '));
        EXPECT_EQ(g.text(2, Z::SerienNr), ja ? "" : "01 .60 .00 .0C ");
        EXPECT_EQ(g.text(1, Z::Name), QString("Eins").leftJustified(30, ' '));
        Einheitenfenster::knopf(f, "Command1")->click();
        Einheitenfenster::ende();
    }

    // Twelve locks: ten named, then the count; No resets none of them.
    Einheitenfenster t;
    t.oeffnen();
    GridModel& g12 = t.g12();
    g12.setText(12, SchlossGitter::Name, "Zwoelf");
    g12.setCurrent(1, SchlossGitter::Name);
    g12.setSelectionEnd(12, SchlossGitter::Name);
    t.u.dialogs.answerNext(Dialogs::Answer::No);
    t.f12().findChild<QAction*>("F12_delete")->trigger();
    EXPECT_EQ(t.u.dialogs.shown.last().text, "T313\r\n\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n...\r\nT315 12");
    EXPECT_EQ(g12.text(12, SchlossGitter::Name), "Zwoelf");
}

// Cancel and the close box ask (text 60, titled text 161, Yes, No and Cancel) when a save would
// write a record other than the file holds: names and serials typed, also those still in their
// editors, and units found by radio. No drops them, Cancel stays, Yes saves. What only opened an
// editor, or was undone by hand, asks nothing.
TEST(Einheitenfenster, LeavingWithoutSavingAsksWhenTheRecordWouldChange)
{
    struct Fall {
        const char* was;
        std::function<void(Einheitenfenster&, F20&)> tun;
        bool frage;
    };
    const auto nameTippen = [](F20& f, int zeile, const char* name, bool enter) {
        f.grid().gridModel().setCurrent(zeile, Z::Name);
        f.FGK20_DblClick();
        auto* text1 = f.findChild<QLineEdit*>("Text1");
        text1->clear();
        QTest::keyClicks(text1, name);
        if (enter)
            QTest::keyClick(text1, Qt::Key_Return);
    };
    const auto serieOeffnen = [](F20& f, int zeile) {
        f.grid().gridModel().setCurrent(zeile, Z::SerienNr);
        f.FGK20_DblClick();
    };
    const Fall faelle[] = {
        {"nothing", [](Einheitenfenster&, F20&) {}, false},
        {"a click on a name, Enter, Enter",
         [](Einheitenfenster&, F20& f) {
             zelleKlicken(f.grid(), 1, Z::Name);
             QTest::keyClick(&f.grid(), Qt::Key_Return);
             QTest::keyClick(f.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
         },
         false},
        {"a double-click on a serial, then Esc",
         [](Einheitenfenster&, F20& f) {
             zelleDoppelklicken(f.grid(), 1, Z::SerienNr);
             QTest::keyClick(f.findChild<QLineEdit*>("Text3"), Qt::Key_Escape);
         },
         false},
        {"serial boxes opened and left empty", [=](Einheitenfenster&, F20& f) { serieOeffnen(f, 2); }, false},
        {"a name typed and typed back",
         [=](Einheitenfenster&, F20& f) {
             nameTippen(f, 2, "Tor", true);
             nameTippen(f, 2, "", true);
         },
         false},
        {"a name typed", [=](Einheitenfenster&, F20& f) { nameTippen(f, 2, "Tor", true); }, true},
        {"a name left in its editor", [=](Einheitenfenster&, F20& f) { nameTippen(f, 2, "Tor", false); }, true},
        {"a serial typed",
         [=](Einheitenfenster&, F20& f) {
             serieOeffnen(f, 2);
             Einheitenfenster::serieTippen(f, {"00", "2C", "12", "35"});
             QTest::keyClick(f.findChild<QLineEdit*>("Text6"), Qt::Key_Return);
         },
         true},
        {"a serial left in its boxes",
         [=](Einheitenfenster&, F20& f) {
             serieOeffnen(f, 2);
             Einheitenfenster::serieTippen(f, {"00", "2C", "12", "35"});
         },
         true},
        {"a keypad found by radio",
         [](Einheitenfenster& t, F20&) {
             t.w.auftrag.AufrufFenster = "F20";
             t.w.zustand.AE_Zeile = 2;
             t.gehoert(8, {0x01, 0x60, 0x00, 0x09}, 0, 6, EinheitTabelle::MitAdresse);
             t.v->auswahlZeigen();
             QTest::mouseClick(Einheitenfenster::knopf(*t.v->auswahl(), "Command2"), Qt::LeftButton);
             Einheitenfenster::ende();
         },
         true},
    };
    using Antwort = Dialogs::Answer;
    for (const char* weg : {"Command1", "close"})
        for (const Fall& fall : faelle)
            for (Antwort antwort : fall.frage ? QList<Antwort>{Antwort::No, Antwort::Cancel, Antwort::Yes}
                                              : QList<Antwort>{Antwort::Yes}) {
                SCOPED_TRACE(QStringLiteral("%1 / %2 / %3").arg(weg, fall.was).arg(int(antwort)).toStdString());
                Einheitenfenster t;
                F20& f = t.leserOeffnen();
                fall.tun(t, f);
                ASSERT_TRUE(f.isEnabled());
                const QByteArray vorher = t.u.lesen(Einheitendatei);
                t.u.dialogs.shown.clear();
                t.u.dialogs.answerNext(antwort);
                if (QByteArray(weg) == "close")
                    f.close();
                else
                    QTest::mouseClick(Einheitenfenster::knopf(f, "Command1"), Qt::LeftButton);
                if (!fall.frage) {
                    EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
                } else {
                    ASSERT_EQ(t.u.dialogs.shown.size(), 1);
                    EXPECT_EQ(t.u.dialogs.shown[0].text, "T60");
                    EXPECT_EQ(t.u.dialogs.shown[0].title, "T161");
                    EXPECT_EQ(t.u.dialogs.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
                }
                const bool bleibt = fall.frage && antwort == Antwort::Cancel;
                EXPECT_EQ(f.isVisible(), bleibt);
                if (bleibt) {
                    EXPECT_TRUE(f.geaendert());
                }
                Einheitenfenster::ende();
                EXPECT_EQ(t.v->einheiten() == nullptr, !bleibt);
                EXPECT_EQ(t.u.lesen(Einheitendatei) == vorher, !fall.frage || antwort != Antwort::Yes);
                if (fall.frage && antwort == Antwort::Yes) {
                    EXPECT_EQ(t.g12().text(1, SchlossGitter::Einheit), "STE");
                }
            }
}

// A keypad typed into the boxes and left there: Cancel takes it in, and its code change waits
// while the save question is open; when the operator stays, it is offered.
TEST(Einheitenfenster, AKeypadsCodeChangeWaitsForTheSaveQuestion)
{
    Einheitenfenster t(true);
    t.oeffnen();
    t.g12().setText(1, SchlossGitter::SerienNr, "0C.10.00.20");
    F20& f = t.einheiten(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.grid().gridModel().setCurrent(2, Z::SerienNr);
    f.FGK20_DblClick();
    Einheitenfenster::serieTippen(f, {"01", "60", "00", "05"});
    t.u.dialogs.answerNext(Dialogs::Answer::Cancel);
    t.u.dialogs.answerNext(Dialogs::Answer::No); // the code change
    QTest::mouseClick(Einheitenfenster::knopf(f, "Command1"), Qt::LeftButton);
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T60"});
    ASSERT_TRUE(warten([&] { return t.u.dialogs.shown.size() == 2; }));
    EXPECT_EQ(t.u.dialogs.texts(), (QStringList{"T60", "T202"}));
    EXPECT_TRUE(f.isVisible());
}
