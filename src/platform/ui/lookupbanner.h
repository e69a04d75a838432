#pragma once

class QFont;
class QLabel;
class QWidget;

namespace ui {

// The picture band across the top of a lookup dialog, with the dialog's title label
// right-aligned on it in the given font.
QWidget *lookupBanner(QLabel *title, const QFont &font, QWidget *parent);

} // namespace ui
