#pragma once

#include <QTableView>

// One of the three views that GridView lays over its own edges to keep the fixed rows, the fixed
// columns and their corner in view. It shows the same model through the same delegate; it never
// scrolls by itself: GridView moves its header offsets in step with the scrolling part, and
// handles its mouse events. Part of GridView.
class GridOverlay : public QTableView {
    Q_OBJECT
public:
    explicit GridOverlay(QWidget* parent);

    void scrollTo(const QModelIndex&, ScrollHint) override {}

    // Shows the contents moved by these header offsets (pixels), as the scrolling part is.
    void followOffsets(int horizontal, int vertical);

protected:
    void scrollContentsBy(int, int) override {}
    // GridView repaints what changed in every part.
    void dataChanged(const QModelIndex&, const QModelIndex&, const QList<int>&) override {}
    // The item view resets its header offsets from its own (idle) scroll bars here.
    void updateGeometries() override;

private:
    int m_horizontal = 0;
    int m_vertical = 0;
};
