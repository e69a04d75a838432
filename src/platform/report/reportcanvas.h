#pragma once

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

// What a report page is drawn on: black one-line texts in the report font and straight
// lines. Coordinates are in the device's dots from the sheet's top left corner.
class ReportCanvas
{
public:
    virtual ~ReportCanvas() = default;

    virtual qreal dpi() const = 0;
    virtual void setFont(const QFont &font) = 0;
    virtual void setPenWidth(qreal width) = 0;
    virtual void drawLine(const QLineF &line) = 0;
    // A one-line text in `box`, vertically centred, whole (never cut nor clipped).
    virtual void drawText(const QRectF &box, Qt::Alignment align, const QString &text) = 0;
    // A one-line text in `box`, vertically centred, cut with an ellipsis when it does not fit.
    virtual void drawElidedText(const QRectF &box, Qt::Alignment align, const QString &text) = 0;
    // A text from a point on its baseline.
    virtual void drawText(const QPointF &baseline, const QString &text) = 0;

    // Metrics of the current font, in dots.
    virtual qreal ascent() = 0;
    virtual qreal descent() = 0;
    virtual qreal advance(const QString &text) = 0;
    // The text cut with an ellipsis so that it fits `width`.
    virtual QString elided(const QString &text, qreal width) = 0;

    // Where a text starts that leaves `room` of its box's width, at its alignment.
    static qreal alignedLeft(qreal left, qreal room, Qt::Alignment align)
    {
        return left + (align & Qt::AlignRight ? room : align & Qt::AlignHCenter ? room / 2 : 0);
    }
    // The baseline of a text centred in `box` between its ascent and descent.
    static qreal centredBaseline(const QRectF &box, qreal ascent, qreal descent)
    {
        return box.top() + (box.height() - ascent - descent) / 2 + ascent;
    }
};
