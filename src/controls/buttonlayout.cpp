/*
 * Computes the button's rectangles into the public g_ fields. resize() sets only the focus
 * rectangle. calculate() derives the outer and inner areas and then takes one of three paths: it
 * centres the caption alone, places picture and caption as one block, or centres the picture
 * alone.
 */
#include "controls/buttonlayout.h"

namespace {

// A rectangle of the given size with its top-left corner at left, top.
ButtonRect sized(int left, int top, QSize size)
{
    return {left, top, left + size.width(), top + size.height()};
}

} // namespace

void ButtonLayout::resize(QSize client)
{
    // For an 80 x 30 client the focus rectangle runs from 3,3 to 77,27.
    g_FocusRect = {3, 3, client.width() - 3, client.height() - 3};
}

void ButtonLayout::calculate(const Input &input, const CaptionMeasure &measure)
{
    // For a 75 x 23 client the outer rectangle is 0,0 to 74,22. The inner rectangle is 4,4 to
    // 71,19, which is 67 x 15.
    g_OuterRect = {0, 0, input.client.width() - 1, input.client.height() - 1};
    g_InnerRect = {g_OuterRect.left + 4, g_OuterRect.top + 4, g_OuterRect.right - 3, g_OuterRect.bottom - 3};
    const int iw = g_InnerRect.width();
    const int ih = g_InnerRect.height();
    const QSize picture = input.picture;

    // Without a picture the caption is only centred and its size is not used further. With a
    // picture and no caption, the caption rectangle keeps its old value.
    if (!input.hasPicture) {
        g_CaptionRect = g_InnerRect;
        MeasureCaption(measure);
    } else if (input.hasCaption) {
        g_CaptionRect = g_InnerRect;
        placeBlock(input, MeasureCaption(measure));
    } else {
        g_PictureRect = sized(g_InnerRect.left + (iw - picture.width()) / 2,
                              g_InnerRect.top + (ih - picture.height()) / 2, picture);
    }
}

QSize ButtonLayout::MeasureCaption(const CaptionMeasure &measure)
{
    // The caption wraps at the inner width. If the measured text is wider than that, the centring
    // offset goes negative.
    const QSize caption = measure(g_InnerRect.width());
    g_CaptionRect = sized(g_InnerRect.left + (g_InnerRect.width() - caption.width()) / 2,
                          g_InnerRect.top + (g_InnerRect.height() - caption.height()) / 2, caption);
    return caption;
}

// Picture and caption as one block, Gap pixels apart, centred in the inner area. C++
// division truncates toward zero, so a block larger than the area starts before its edge.
void ButtonLayout::placeBlock(const Input &input, QSize caption)
{
    const ButtonRect &in = g_InnerRect;
    const int iw = in.width();
    const int ih = in.height();
    const int pw = input.picture.width();
    const int ph = input.picture.height();
    const int cw = caption.width();
    const int ch = caption.height();
    switch (input.picturePosition) {
    case PictureAbove:
        // Here the vertical offset centres picture, Gap and caption together, and the caption then
        // hangs Gap below the picture.
        g_PictureRect = sized(in.left + (iw - pw) / 2, in.top + (ih - (ph + Gap + ch)) / 2, input.picture);
        g_CaptionRect = sized(in.left + (iw - cw) / 2, g_PictureRect.bottom + Gap, caption);
        break;
    case PictureLeft:
        // Example with inner 4..71 (67 wide), a 16-pixel picture and a 40-pixel caption: the block
        // is 60 wide, so the picture spans 7..23 and the caption spans 27..67.
        g_PictureRect = sized(in.left + (iw - (cw + Gap + pw)) / 2, in.top + (ih - ph) / 2, input.picture);
        g_CaptionRect = sized(g_PictureRect.right + Gap, in.top + (ih - ch) / 2, caption);
        break;
    case PictureRight:
        g_CaptionRect = sized(in.left + (iw - (cw + Gap + pw)) / 2, in.top + (ih - ch) / 2, caption);
        g_PictureRect = sized(g_CaptionRect.right + Gap, in.top + (ih - ph) / 2, input.picture);
        break;
    case PictureBelow:
        g_CaptionRect = sized(in.left + (iw - cw) / 2, in.top + (ih - (ch + Gap + ph)) / 2, caption);
        g_PictureRect = sized(in.left + (iw - pw) / 2, g_CaptionRect.bottom + Gap, input.picture);
        break;
    default:
        break;
    }
}
