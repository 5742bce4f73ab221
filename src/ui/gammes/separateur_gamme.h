#pragma once
// The two splitter bars of the gamme editor. A bar follows the pointer while
// the left button is held, but only to places inside its limits (in twips,
// from the window's edges): a drag beyond them leaves the bar where it is.
// The bar is darkened while it is held.

#include <QSplitter>
#include <QSplitterHandle>

class PoigneeGamme : public QSplitterHandle {
    Q_OBJECT
public:
    PoigneeGamme(Qt::Orientation o, QSplitter* parent, int minimum, int marge);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int minimum_; // twips from the window's left (top) edge
    int marge_;   // twips from the window's right (bottom) edge
    int decalage_ = -1; // pointer position in the bar while held, -1 when released
};

class SeparateurGamme : public QSplitter {
    Q_OBJECT
public:
    // Limits in twips: the bar stays at least `minimum` from the window's
    // left (top) edge and `marge` from its right (bottom) edge.
    SeparateurGamme(Qt::Orientation o, int minimum, int marge, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;

private:
    int minimum_;
    int marge_;
};
