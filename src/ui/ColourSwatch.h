#pragma once

#include <QColor>
#include <QWidget>

// A small framed colour square: a fill colour and a one-pixel border.
class ColourSwatch : public QWidget {
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    QColor FillColor() const { return fill_; }
    void setFillColor(const QColor& colour);
    QColor BorderColor() const { return border_; }
    void setBorderColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_{Qt::white};
    QColor border_{101, 101, 101};
};
