#pragma once

#include <QWidget>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

// Keeps the direct children of a container at their design distance from the edges they
// are anchored to while the container resizes. A child anchored to two opposite edges
// stretches; anchored to neither of a pair it stays where it was placed on that axis.
class Anchors : public QObject {
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // designSize is the container's size for which the children's geometries are given.
    Anchors(QWidget* container, QSize designSize);

    // Places a child at its design geometry and anchors it; answers the child.
    template <typename W>
    W* place(W* child, const QRect& geometry, int edges) {
        add(child, geometry, edges);
        return child;
    }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QPointer<QWidget> child;
        QRect design;
        int edges;
    };

    void add(QWidget* child, const QRect& geometry, int edges);
    void follow(QWidget* child, const QRect& design, int edges) const;

    QWidget* container_;
    QSize designSize_;
    QList<Anchored> children_;
};

// Chains the focus through the given widgets in the order of their tab indexes; the
// first of them has the focus when the window opens.
void applyTabOrder(QList<std::pair<int, QWidget*>> widgets);
