#pragma once

#include <QPoint>

#include <optional>

// The screen position handed from window to window (FensterLinks, FensterOben); empty until set.
struct FensterPosition {
    std::optional<int> FensterLinks;
    std::optional<int> FensterOben;

    bool gesetzt() const { return FensterLinks && FensterOben; }
    QPoint punkt() const { return QPoint(FensterLinks.value_or(0), FensterOben.value_or(0)); }
    void setzen(const QPoint& p) { FensterLinks = p.x(); FensterOben = p.y(); }
};
