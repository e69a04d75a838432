#include "platform/ui/lookupbanner.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>

namespace ui {

QWidget *lookupBanner(QLabel *title, const QFont &font, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("Image1"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#Image1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                       "stop:0 #1f3b5c, stop:0.6 #6f93bd, stop:1 #e8eef6); }"));
    band->setFixedHeight(62);
    title->setParent(band);
    title->setFont(font);
    title->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 4, 12, 6);
    layout->addWidget(title);
    return band;
}

} // namespace ui
