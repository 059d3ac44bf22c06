// What a line editor takes for a fixed-width single-byte field: added text filtered, then cut to
// the field's width; text already there, or set by the program, stays.
#include "common/CodePage.h"
#include "common/Eingabefilter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Characters typed one by one, as a keyboard of any layout sends them.
void tippen(QWidget& w, const QString& zeichen)
{
    for (const QChar c : zeichen) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &druck);
    }
}

} // namespace

TEST(Eingabefilter, WhatWindows1252CannotHoldIsRefusedTypedOrPastedAndAPasteIsCutAfterTheFilter)
{
    QLineEdit feld;
    Eingabefilter::einrichten(feld, 8, Eingabefilter::cp1252Zeichen);
    feld.show();

    tippen(feld, QString::fromUtf8("Bü€Ω"));
    EXPECT_EQ(feld.text(), QString::fromUtf8("Bü€"));
    // Filtered first, then cut: the five characters that fit come from the whole paste.
    QApplication::clipboard()->setText(QString::fromUtf8("ΩΩr\to漢字 Sü😀d-Ost"));
    QTest::keySequence(&feld, QKeySequence::Paste);
    EXPECT_EQ(feld.text(), QString::fromUtf8("Bü€ro Sü"));
    EXPECT_EQ(feld.cursorPosition(), 8);
    tippen(feld, "x");
    EXPECT_EQ(feld.text(), QString::fromUtf8("Bü€ro Sü"));
    // Pasted into the middle: what fits of it, the end of the text kept.
    feld.setText("ab");
    feld.setCursorPosition(1);
    QApplication::clipboard()->setText(QString::fromUtf8("1Ω2345678"));
    QTest::keySequence(&feld, QKeySequence::Paste);
    EXPECT_EQ(feld.text(), "a123456b");
    EXPECT_EQ(feld.cursorPosition(), 7);
    EXPECT_EQ(CodePage::fromCp1252(CodePage::toCp1252(feld.text())), feld.text());
}

TEST(Eingabefilter, TextAlreadyThereIsNotFilteredAgain)
{
    // A name read from a file with a character typing refuses: adding one character keeps it.
    QLineEdit feld;
    Eingabefilter::einrichten(feld, 16, Eingabefilter::namenZeichen);
    feld.show();
    feld.setText("Meier-Ost");
    feld.end(false);
    tippen(feld, "2;");
    EXPECT_EQ(feld.text(), "Meier-Ost2");
    QApplication::clipboard()->setText("B-c\td");
    QTest::keySequence(&feld, QKeySequence::Paste);
    EXPECT_EQ(feld.text(), "Meier-Ost2Bcd");
}
