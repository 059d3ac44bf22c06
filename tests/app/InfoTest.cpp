// The about box.
#include "app/EinstellungenDatei.h"
#include "app/F1.h"

#include "support/Fakes.h"
#include "support/Fenster.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(Info, AdapterVersionLine)
{
    const std::pair<int, const char*> faelle[] = {
        {0, "USB Wireless Adapter - VERSION 1.1"}, {1, "USB Wireless Adapter - VERSION 1. 1"},
        {5, "USB Wireless Adapter - VERSION 1. 5"}, {9, "USB Wireless Adapter - VERSION 1. 9"},
        {10, "USB Wireless Adapter - 2.0"},        {12, "USB Wireless Adapter - 2.2"},
        {25, "USB Wireless Adapter - 3.5"},        {255, "USB Wireless Adapter - 26.5"},
    };
    for (const auto& [v, text] : faelle)
        EXPECT_EQ(F1::Adapterversion_Text(v), text) << v;
}

// The support address opens in the browser; when no browser opens, the operator is told what to
// do instead.
TEST(Info, TheBoxShowsTheVersionsAndOpensTheSupportAddress)
{
    TestUmgebung u;
    QWidget haupt;
    haupt.setGeometry(100, 120, 1024, 768);
    F1 f1(*u.k, haupt);
    f1.Form_Load();
    // Centred over the main window, not at its menu bar.
    EXPECT_EQ(f1.frameGeometry().center(), haupt.frameGeometry().center());
    EXPECT_EQ(f1.windowTitle(), "ZEV Wireless Software Velmoran");
    EXPECT_EQ(f1.findChild<QLabel*>("Label1")->text(), "ZEV 8173 SOFTWARE SYSTEM - Version 4.2c");
    EXPECT_EQ(f1.findChild<QLabel*>("Label3")->text(), "USB Wireless Adapter - VERSION 1.1");
    auto* knopf = f1.findChild<QPushButton*>("Command1");
    EXPECT_EQ(knopf->text(), EinstellungenDatei::StandardSupportAdresse);
    f1.show();
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(u.shell.urls, QStringList{EinstellungenDatei::StandardSupportAdresse});

    // Another address named by the installer shows at the next opening, each '&' of it as it is
    // (no keyboard mnemonic), and opens whole.
    u.schreiben("zev_support.TXT", "https://hilfe.example.org/zev?x=1&y=2\r\n");
    f1.Form_Load();
    EXPECT_EQ(gezeigteBeschriftung(knopf->text()), "https://hilfe.example.org/zev?x=1&y=2");
    EXPECT_TRUE(QKeySequence::mnemonic(knopf->text()).isEmpty());
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(u.shell.urls.last(), "https://hilfe.example.org/zev?x=1&y=2");

    // No browser opens it: the operator is told so, with the address to open by hand.
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    u.shell.result = false;
    u.k->texte.text[382] = "Kein Browser.";
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_EQ(u.dialogs.shown.size(), 1);
    EXPECT_EQ(u.dialogs.shown[0].text, "Kein Browser.\r\nhttps://hilfe.example.org/zev?x=1&y=2");
    EXPECT_EQ(u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(f1.isVisible());

    // It closes with Escape and with its own key.
    QTest::keyClick(&f1, Qt::Key_Escape);
    EXPECT_FALSE(f1.isVisible());
    f1.show();
    auto* ok = f1.findChild<QPushButton*>("Command2");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(f1.isVisible());
}

TEST(Info, OnlyAWebAddressIsTakenFromTheSupportFile)
{
    const std::pair<QByteArray, QString> faelle[] = {
        {"  http://support.example.org/  \r\nrest\r\n", "http://support.example.org/"},
        {"file:///usr/bin/xterm\r\n", EinstellungenDatei::StandardSupportAdresse},
        {"javascript:alert(1)\r\n", EinstellungenDatei::StandardSupportAdresse},
        {"ftp://example.org/\r\n", EinstellungenDatei::StandardSupportAdresse},
        {"https://\r\n", EinstellungenDatei::StandardSupportAdresse},
        {"/home/zev/start.sh\r\n", EinstellungenDatei::StandardSupportAdresse},
        {"", EinstellungenDatei::StandardSupportAdresse},
        {"https://exa mple.org\r\n", EinstellungenDatei::StandardSupportAdresse},
    };
    for (const auto& [inhalt, adresse] : faelle) {
        TestUmgebung u;
        u.schreiben("ZEV_Support.txt", inhalt);
        EXPECT_EQ(EinstellungenDatei::Support_Adresse(u.k->paths), adresse) << inhalt.constData();
    }
    TestUmgebung ohne;
    EXPECT_EQ(EinstellungenDatei::Support_Adresse(ohne.k->paths), EinstellungenDatei::StandardSupportAdresse);
}
