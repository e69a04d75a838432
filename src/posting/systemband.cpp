/*
 * Builds the heading band as a styled QLabel owned by the parent, which places it in its own
 * layout.
 */
#include "posting/systemband.h"

#include <QFont>
#include <QLabel>

QLabel *systemBand(const QString &heading, QWidget *parent)
{
    auto *band = new QLabel(heading, parent);
    band->setObjectName(QStringLiteral("Label1"));
    band->setStyleSheet(QStringLiteral("background: #808080; color: white; padding: 8px 12px;"));
    band->setFont(QFont(QStringLiteral("Times New Roman"), 16, QFont::Bold, true));
    return band;
}
