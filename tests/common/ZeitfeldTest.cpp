// The time-of-day box typed over "hh:mm": its typing rules and what it reports to its window.
#include "common/Zeitfeld.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A box with its rules, shown and focused.
struct Fenster {
    Fenster() : box(new QLineEdit(&fenster)), feld(box)
    {
        box->show(); // the box's cell editor hides it: a fixed box is shown by its window
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        box->setFocus();
    }
    QWidget fenster;
    QLineEdit* box;
    Zeitfeld feld;
};

} // namespace

TEST(Zeitfeld, DigitsAreTypedOverHoursAndMinutesAndNothingElseChangesTheTime)
{
    Fenster f;
    QLineEdit* box = f.box;
    Zeitfeld& feld = f.feld;
    QSignalSpy geaendert(&feld, &Zeitfeld::geaendert);

    // The window's own text is no change; hours above 23 are 23 at once.
    feld.setzen("50:00", 1);
    EXPECT_EQ(box->text(), "23:00");
    EXPECT_EQ(box->cursorPosition(), 3);
    feld.setzen("09:30");
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_EQ(geaendert.count(), 0);

    // 7 at the first place is 2, and 29 becomes 23 with the caret behind the colon.
    QTest::keyClick(box, '7');
    EXPECT_EQ(box->text(), "23:30");
    EXPECT_EQ(box->cursorPosition(), 3);
    // The caret skips the colon; 9 as the first minute digit is 5; a full box takes no more.
    feld.setzen("09:30");
    const std::pair<char, const char*> schritte[] = {{'1', "19:30"}, {'2', "12:30"}, {'9', "12:50"}, {'1', "12:51"}, {'4', "12:51"}};
    for (const auto& [ziffer, text] : schritte) {
        QTest::keyClick(box, ziffer);
        EXPECT_EQ(box->text(), text) << ziffer;
    }
    EXPECT_EQ(geaendert.count(), 5);

    // Letters, Backspace, Delete, pasting and cutting change nothing.
    box->setCursorPosition(0);
    QTest::keyClicks(box, "a-:");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Delete);
    QApplication::clipboard()->setText("12:34");
    QTest::keySequence(box, QKeySequence::Paste);
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Cut);
    EXPECT_EQ(box->text(), "12:51");

    // Before the colon every key is dropped.
    box->setCursorPosition(2);
    QTest::keyClick(box, '0');
    EXPECT_EQ(box->text(), "12:51");
    EXPECT_EQ(geaendert.count(), 5);
}

TEST(Zeitfeld, EnterTabEscAndADoubleClickAreTheWindows)
{
    Fenster f;
    QLineEdit* box = f.box;
    Zeitfeld& feld = f.feld;
    feld.setzen("12:00", 4);
    QSignalSpy weiter(&feld, &Zeitfeld::weiter);
    QSignalSpy abbrechen(&feld, &Zeitfeld::abbrechen);
    QSignalSpy doppelklick(&feld, &Zeitfeld::doppelklick);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(weiter.count(), 2);
    EXPECT_EQ(abbrechen.count(), 1);
    EXPECT_EQ(doppelklick.count(), 1);
    EXPECT_TRUE(box->hasFocus()); // Tab does not move on by itself
    EXPECT_EQ(box->text(), "12:00");

    for (const char* zeit : {"00:00", "23:59", "09:30"})
        EXPECT_TRUE(Zeitfeld::istZeit(zeit)) << zeit;
    for (const char* keine : {"24:00", "9:30", " 09:30", "09:60", "ab:cd", ""})
        EXPECT_FALSE(Zeitfeld::istZeit(keine)) << keine;
}

// Whatever reaches the box's text besides typing, a change that leaves no time is undone at
// once and is no change; one that leaves a time is taken like a typed one.
TEST(Zeitfeld, NoEditingPathLeavesTheBoxWithoutATime)
{
    Fenster f;
    QLineEdit* box = f.box;
    Zeitfeld& feld = f.feld;
    QSignalSpy geaendert(&feld, &Zeitfeld::geaendert);

    auto eingabemethode = [&](const QString& text, int von, int laenge) {
        QInputMethodEvent e;
        e.setCommitString(text, von, laenge);
        QApplication::sendEvent(box, &e);
    };
    struct Weg {
        const char* name;
        int caret;
        std::function<void()> aendern;
    };
    const Weg wege[] = {
        {"Ctrl+Backspace", 5, [&] { QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier); }},
        {"Ctrl+Delete", 0, [&] { QTest::keyClick(box, Qt::Key_Delete, Qt::ControlModifier); }},
        {"input method replacing all", 0, [&] { eingabemethode(QString(), 0, 5); }},
        {"input method adding", 5, [&] { eingabemethode(QStringLiteral("7"), 0, 0); }},
        {"editing function del", 0, [&] { box->del(); }},
        {"editing function insert", 3, [&] { box->insert(QStringLiteral("x")); }},
        {"cut of everything", 0, [&] { box->selectAll(); box->cut(); }},
        {"clear", 0, [&] { box->clear(); }},
    };
    for (const Weg& w : wege) {
        feld.setzen("12:51", w.caret);
        w.aendern();
        EXPECT_EQ(box->text(), "12:51") << w.name;
        EXPECT_NE(box->cursorPosition(), 2) << w.name;
        // Typing goes on from there as before.
        box->setCursorPosition(0);
        QTest::keyClick(box, '0');
        EXPECT_EQ(box->text(), "02:51") << w.name;
    }
    EXPECT_EQ(geaendert.count(), int(std::size(wege)));

    // A change that leaves a time stands.
    feld.setzen("12:51");
    box->selectAll();
    box->insert(QStringLiteral("08:15"));
    EXPECT_EQ(box->text(), "08:15");
    EXPECT_EQ(geaendert.count(), int(std::size(wege)) + 1);
}
