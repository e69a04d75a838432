/*
 * Builds a centred heading label on white, its font the label's own made bold and larger.
 */
#include "platform/ui/whiteband.h"

#include <QFont>
#include <QLabel>

namespace ui {

QLabel *whiteBand(const QString &text, QWidget *parent)
{
    auto *band = new QLabel(text, parent);
    band->setAccessibleName(text);
    band->setAlignment(Qt::AlignCenter);
    band->setStyleSheet(QStringLiteral("background: white; padding: 10px;"));
    QFont font = band->font();
    font.setBold(true);
    // 1.4 times the default size: 9 points become 12.6.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    band->setFont(font);
    return band;
}

} // namespace ui
