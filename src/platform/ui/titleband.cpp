/*
 * Builds the grey title label of a working screen, its colours and padding set by a stylesheet and
 * its font Times New Roman bold italic.
 */
#include "platform/ui/titleband.h"

#include <QFont>
#include <QLabel>

namespace ui {

QLabel *titleBand(const QString &title, QWidget *parent)
{
    auto *band = new QLabel(title, parent);
    band->setObjectName(QStringLiteral("titleBand"));
    band->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    band->setAutoFillBackground(true);
    band->setStyleSheet(QStringLiteral("background: grey; color: white; padding: 6px 12px;"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    font.setItalic(true);
    // 1.8 times the label's default size: a 9-point default gives 16.2 points.
    font.setPointSizeF(band->font().pointSizeF() * 1.8);
    band->setFont(font);
    return band;
}

} // namespace ui
