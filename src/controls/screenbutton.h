#pragma once

#include <QString>

#include "platform/ui/screenparts.h"

class QWidget;
class SorvelButton;

namespace screenparts {

// No picture beside the caption.
inline constexpr int noPicture = -1;

// A screen's button in its family's style (screenparts::cashBankButton() and the others),
// named and captioned; `standardPixmap` (a QStyle::StandardPixmap), where given, puts the
// style's small picture of it beside the caption.
SorvelButton *button(const ButtonStyle &style, const QString &name, const QString &caption, QWidget *parent,
                     int standardPixmap = noPicture);
// The "Cetak Laporan" button (btnCETAKLAPORAN) across the bottom of a report screen.
SorvelButton *printButton(QWidget *parent);

} // namespace screenparts
