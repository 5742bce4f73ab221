#pragma once
// Labels and check boxes that keep their whole caption inside the place the
// frame gives them. The frames are laid out in fixed places; a caption that a
// language or a wider desktop font makes too long is drawn smaller (and, for
// a label, narrower) instead of being cut, whoever set the caption.

#include <QCheckBox>
#include <QLabel>

namespace panneaux {

// The factor (at most 1) by which a text of width `besoin` must shrink to fit
// `place`; 1 when it fits or when there is nothing to fit.
double facteurAjustement(double besoin, double place);

class EtiquetteAjustee : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class CaseAjustee : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void paintEvent(QPaintEvent* e) override;
};

} // namespace panneaux
