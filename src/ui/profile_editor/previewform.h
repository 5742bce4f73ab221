#pragma once
// The print preview of the profile editor: the drawing rendered into an
// image with a margin of 15 drawing units, shown in a fixed window.

#include "ui/profile_editor/surfacedessin.h"

#include <QDialog>
#include <QImage>

class QLabel;

class PreviewForm : public QDialog {
    Q_OBJECT
public:
    explicit PreviewForm(QWidget* parent = nullptr);

    QLabel* PreviewPicture = nullptr;
    QImage image;                 // the picture as drawn
    RenduDessin::Echelle echelle; // its user scale

    // The caption (the Load handler).
    void Form_Load();
    // Shows the image, the window sized to it.
    void montrer();
};
