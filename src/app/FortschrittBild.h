#pragma once

#include <QString>
#include <QWidget>

// The picture of the wait box: a bar from the left edge in the highlight colour and a text just
// right of its end. It keeps what it shows until it is set again.
class FortschrittBild : public QWidget {
    Q_OBJECT
public:
    explicit FortschrittBild(QWidget* parent = nullptr);

    // A bar over `prozent` of the width (none for 0) with `text` after it.
    void setzen(int prozent, const QString& text);
    void leeren() { setzen(0, QString()); }

    int prozent() const { return m_prozent; }
    const QString& text() const { return m_text; }
    // Width of the bar in pixels (0 without a bar).
    int balkenBreite() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_prozent = 0;
    QString m_text;
};
