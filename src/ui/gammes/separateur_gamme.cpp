#include "ui/gammes/separateur_gamme.h"

#include "ui/main/twips.h"

#include <QMouseEvent>
#include <QPalette>

PoigneeGamme::PoigneeGamme(Qt::Orientation o, QSplitter* parent, int minimum, int marge)
    : QSplitterHandle(o, parent), minimum_(minimum), marge_(marge)
{
    setAutoFillBackground(true);
}

void PoigneeGamme::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        decalage_ = orientation() == Qt::Horizontal ? p.x() : p.y();
        QPalette pal = palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
        setPalette(pal);
    }
    QSplitterHandle::mousePressEvent(e);
}

void PoigneeGamme::mouseMoveEvent(QMouseEvent* e)
{
    if ((e->buttons() & Qt::LeftButton) && decalage_ >= 0) {
        // Where the bar's edge would go, in the window.
        const QPoint p = mapTo(window(), e->position().toPoint());
        const bool h = orientation() == Qt::Horizontal;
        const int bord = (h ? p.x() : p.y()) - decalage_;
        const int etendue = h ? window()->width() : window()->height();
        if (bord < twips::enPixels(minimum_) || bord > etendue - twips::enPixels(marge_))
            return;
    }
    QSplitterHandle::mouseMoveEvent(e);
}

void PoigneeGamme::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        decalage_ = -1;
        setPalette(QPalette());
    }
    QSplitterHandle::mouseReleaseEvent(e);
}

SeparateurGamme::SeparateurGamme(Qt::Orientation o, int minimum, int marge, QWidget* parent)
    : QSplitter(o, parent), minimum_(minimum), marge_(marge)
{
}

QSplitterHandle* SeparateurGamme::createHandle()
{
    return new PoigneeGamme(orientation(), this, minimum_, marge_);
}
