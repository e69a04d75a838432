/*
 * Maps a stored shape number to a cursor by indexing a 16-entry table, with the custom number
 * handled separately.
 */
#include "controls/mousepointer.h"

#include <array>

namespace mousepointer {

std::optional<QCursor> cursorFor(int shape, const QPixmap &mouseIcon)
{
    static constexpr std::array<Qt::CursorShape, 16> Shapes = {
        Qt::ArrowCursor,     Qt::ArrowCursor,     Qt::CrossCursor,    Qt::IBeamCursor,
        Qt::ArrowCursor,     Qt::SizeAllCursor,   Qt::SizeBDiagCursor, Qt::SizeVerCursor,
        Qt::SizeFDiagCursor, Qt::SizeHorCursor,   Qt::UpArrowCursor,  Qt::WaitCursor,
        Qt::ForbiddenCursor, Qt::BusyCursor,      Qt::WhatsThisCursor, Qt::SizeAllCursor};
    // Checked first because 99 lies outside the table. Without a picture it yields no cursor.
    if (shape == Custom)
        return mouseIcon.isNull() ? std::nullopt : std::optional<QCursor>(QCursor(mouseIcon));
    // This rejects 0, negative numbers, 16 through 98, and anything above 99.
    if (shape <= Default || shape >= int(Shapes.size()))
        return std::nullopt;
    return QCursor(Shapes[size_t(shape)]);
}

} // namespace mousepointer
