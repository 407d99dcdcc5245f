/*
 * Paints its fill over its whole area inside a one-pixel frame; each setter stores its colour and
 * schedules a repaint.
 */
#include "ui/ColourSwatch.h"

#include <QPainter>

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {}

void ColourSwatch::setFillColor(const QColor& colour) {
    fill_ = colour;
    update();
}

void ColourSwatch::setBorderColor(const QColor& colour) {
    border_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), fill_);
    g.setPen(border_);
    // The rectangle is shrunk by one so the right and bottom lines fall inside the widget.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
}
