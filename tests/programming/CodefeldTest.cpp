// The admin-code box: it shows the entry's asterisks and nothing else, whatever reaches its text.
#include "programming/Codefeld.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(Codefeld, ShowsOnlyTheEntrysAsterisksWhateverReachesIt)
{
    QWidget fenster;
    auto* box = new Codefeld(&fenster);
    std::vector<int> tasten;
    box->setTastenHandler([&](int code) { tasten.push_back(code); });
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    box->setFocus();
    box->anzeigen(3);
    QApplication::clipboard()->setText(QStringLiteral("4711"));
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("4711"), QClipboard::Selection);

    struct Weg {
        const char* name;
        std::function<void()> aendern;
    };
    const Weg wege[] = {
        // The line editor's own paste of a middle click (the desktop's selection) and of Paste.
        {"middle click", [&] { QTest::mouseClick(box, Qt::MiddleButton); }},
        {"insert", [&] { box->insert(QStringLiteral("4711")); }},
        {"paste", [&] { box->paste(); }},
        {"backspace", [&] { box->end(false); box->backspace(); }},
        {"cut", [&] { box->selectAll(); box->cut(); }},
        {"clear", [&] { box->clear(); }},
        {"undo", [&] { box->undo(); }},
    };
    for (const Weg& w : wege) {
        w.aendern();
        EXPECT_EQ(box->text(), "***") << w.name;
    }
    EXPECT_TRUE(tasten.empty());

    // Keys go to the handler; the box shows what the window says.
    QTest::keyClick(box, '5');
    ASSERT_EQ(tasten, std::vector<int>{'5'});
    box->anzeigen(4);
    EXPECT_EQ(box->text(), "****");
    box->anzeigen(0);
    EXPECT_EQ(box->text(), "");
}
