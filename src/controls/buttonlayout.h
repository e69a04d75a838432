#pragma once

#include <QSize>
#include <functional>

#include "controls/buttonrect.h"

// Where the button puts its picture and caption. Plain arithmetic over the client size, the
// picture's size and the caption's measured size, kept apart from painting.
class ButtonLayout
{
public:
    enum PicturePosition { PictureAbove = 0, PictureLeft = 1, PictureRight = 2, PictureBelow = 3 };

    // Width and height of the caption when wrapped at the given width.
    using CaptionMeasure = std::function<QSize(int wrapWidth)>;

    struct Input
    {
        QSize client;                // W, H
        bool hasPicture = false;
        bool hasCaption = false;
        QSize picture;               // drawn size of the picture
        int picturePosition = PictureLeft;
    };

    // Gap between picture and caption, pixels.
    static constexpr int Gap = 4;

    // After the client size changed: the focus rectangle, 3 pixels inside the edge.
    void resize(QSize client);
    // Outer and inner area, caption and (with a picture) picture rectangles. Without a
    // picture, or with an unknown picture position, the picture rectangle stays as it was.
    void calculate(const Input &input, const CaptionMeasure &measure);

    ButtonRect g_InnerRect;
    ButtonRect g_PictureRect;
    ButtonRect g_CaptionRect;
    ButtonRect g_FocusRect;
    ButtonRect g_OuterRect;

private:
    // Measures the caption wrapped at the inner width and centres it in the inner area.
    QSize MeasureCaption(const CaptionMeasure &measure);
    void placeBlock(const Input &input, QSize caption);
};
