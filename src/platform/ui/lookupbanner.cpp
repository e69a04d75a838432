/*
 * Builds a fixed-height band with a left-to-right gradient and the title label at its bottom
 * right, and attaches a BandTitle that keeps the band's accessible name equal to the label's text.
 */
#include "platform/ui/lookupbanner.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>

namespace ui {

namespace {

// The band reads out its title, whose text a screen may set or change after the band is made.
class BandTitle : public QObject
{
public:
    BandTitle(QWidget *band, QLabel *title) : QObject(band), m_band(band), m_title(title)
    {
        title->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Paint and Show are where a later text change shows up, so the name is re-read then; the
        // event is never consumed.
        if (watched == m_title && (event->type() == QEvent::Paint || event->type() == QEvent::Show))
            follow();
        return false;
    }

private:
    void follow()
    {
        // Compared first, so a repaint sets the name only when the text has changed.
        if (m_band->accessibleName() != m_title->text())
            m_band->setAccessibleName(m_title->text());
    }

    QWidget *m_band;
    QLabel *m_title;
};

} // namespace

QWidget *lookupBanner(QLabel *title, const QFont &font, QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setObjectName(QStringLiteral("Image1"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#Image1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                       "stop:0 #1f3b5c, stop:0.6 #6f93bd, stop:1 #e8eef6); }"));
    band->setFixedHeight(62);
    // The label moves into the band, so it is destroyed with it.
    title->setParent(band);
    title->setFont(font);
    title->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(8, 4, 12, 6);
    layout->addWidget(title);
    new BandTitle(band, title);
    return band;
}

} // namespace ui
