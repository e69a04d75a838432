#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colour values as the button stores them: 0x00BBGGRR for a plain colour, or a value with
// the top bit set that names one of the desktop's system colours by its number in the low
// byte. System colours are taken from the widget's palette, so a palette change shows.
namespace systemcolor {

constexpr quint32 SystemFlag = 0x80000000u;
constexpr quint32 ButtonFace = 0x8000000Fu;
constexpr quint32 ButtonShadow = 0x80000010u;
constexpr quint32 ButtonText = 0x80000012u;
constexpr quint32 Highlight3D = 0x80000014u;
constexpr quint32 DarkShadow3D = 0x80000015u;
constexpr quint32 Light3D = 0x80000016u;

constexpr bool isSystem(quint32 value) { return (value & SystemFlag) != 0; }

// The palette group and role that stand for a system colour number (15 button face, ...).
struct PaletteSlot
{
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::Button;
};
PaletteSlot paletteSlot(int systemNumber);

// The colour a stored value shows in the given palette. An unknown system colour number
// shows black.
QColor resolve(quint32 value, const QPalette &palette);

// A plain colour as a stored value (0x00BBGGRR).
quint32 fromColor(const QColor &color);

// Reads a stored colour from a variant holding a signed or unsigned number.
quint32 fromVariant(const QVariant &value);

} // namespace systemcolor
