#pragma once

#include <QCursor>
#include <QPixmap>
#include <optional>

// Pointer-shape numbers a control stores for its MousePointer property: 0 the default shape,
// 1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE,
// 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and hourglass,
// 14 arrow and question mark, 15 size all, 99 the control's own pointer picture.
namespace mousepointer {

constexpr int Default = 0;
constexpr int Custom = 99;

// The cursor for a shape number; nullopt for the default shape, an unknown number, or the
// custom shape without a picture.
std::optional<QCursor> cursorFor(int shape, const QPixmap &mouseIcon);

} // namespace mousepointer
