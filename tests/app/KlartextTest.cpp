// Texts from files show as plain text: a language file whose texts hold markup shows the markup's
// characters in the windows' labels and tooltips, and in the message boxes.
#include "app/Klartext.h"
#include "common/QtDialogs.h"

#include "support/Fenster.h"
#include "support/Programmlauf.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

QByteArray markup(int zeile)
{
    return "<b>T" + QByteArray::number(zeile) + "</b><img src=\"/tmp/x.png\">";
}

// The characters a label shows.
QString gezeigt(const QLabel& l)
{
    const bool reich = l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text()));
    if (!reich)
        return l.text();
    QTextDocument d;
    d.setHtml(l.text());
    return d.toPlainText();
}

} // namespace

TEST(Klartext, MarkupInTheLanguageFileShowsAsText)
{
    Programmlauf p;
    QByteArray datei;
    for (int n = 1; n <= 400; ++n)
        datei += markup(n) + "\r\n";
    p.u.schreiben("ZEV_Deutsch.DAT", datei);
    p.starten();

    // The labels of the main window and of the lock table, shown.
    p.aktion("lock4")->trigger();
    QWidget* f12 = gezeigtesFenster("F12");
    ASSERT_TRUE(f12);
    int mitMarkup = 0;
    for (QWidget* fenster : {static_cast<QWidget*>(&p.f2()), f12})
        for (QLabel* l : fenster->findChildren<QLabel*>()) {
            if (!l->text().contains(QLatin1String("<b>")))
                continue;
            ++mitMarkup;
            EXPECT_EQ(gezeigt(*l), l->text()) << l->objectName().toStdString();
        }
    EXPECT_GT(mitMarkup, 0);

    // A toolbar key's tooltip (text 120, "Speichern") shows its characters.
    QToolButton* taste = nullptr;
    for (QToolButton* b : f12->findChildren<QToolButton*>())
        if (b->toolTip() == QString::fromLatin1(markup(120)))
            taste = b;
    ASSERT_TRUE(taste);
    const QPoint mitte = taste->rect().center();
    QHelpEvent hilfe(QEvent::ToolTip, mitte, taste->mapToGlobal(mitte));
    QApplication::sendEvent(taste, &hilfe);
    QLabel* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = qobject_cast<QLabel*>(w);
    ASSERT_TRUE(tip);
    EXPECT_EQ(gezeigt(*tip), QString::fromLatin1(markup(120)));

    // So does the tooltip of a picture column of the lock table (text 365, the first option).
    auto* grid = f12->findChild<QTableView*>(QStringLiteral("FGK12"));
    ASSERT_TRUE(grid);
    const QRect zelle(grid->columnViewportPosition(4), grid->rowViewportPosition(1), grid->columnWidth(4),
                      grid->rowHeight(1));
    QHelpEvent spalte(QEvent::ToolTip, zelle.center(), grid->viewport()->mapToGlobal(zelle.center()));
    QApplication::sendEvent(grid->viewport(), &spalte);
    tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = qobject_cast<QLabel*>(w);
    ASSERT_TRUE(tip);
    EXPECT_EQ(gezeigt(*tip), QString::fromLatin1(markup(365)));
    QToolTip::hideText();
}

TEST(Klartext, MessageBoxesShowTheirTextAsText)
{
    QtDialogs dialogs;
    QString gesehen;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->text().contains(QLatin1String("<b>")))
                gesehen = gezeigt(*l);
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    const QString text = QStringLiteral("<b>Tor</b> C:/DAT/<img src=\"x.png\">");
    dialogs.show("T", text, Dialogs::Icon::Information, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(gesehen, text);
}
