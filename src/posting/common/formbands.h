#pragma once

#include <QString>

class QColor;

class QLabel;
class QWidget;

// The headings and labels of the posting screens.
namespace posting {

// The grey band across the top of a screen: its title in white Times New Roman 14.25 bold
// italic, right-aligned.
QLabel *greyBand(const QString &text, QWidget *parent);
// A title in Times New Roman 14.25 bold italic, centred, in the given colour.
QLabel *titleLabel(const QString &text, const QColor &color, QWidget *parent);
// A centred progress label in MS Sans Serif 12.
QLabel *progressLabel(const QString &objectName, const QString &text, QWidget *parent);

} // namespace posting
