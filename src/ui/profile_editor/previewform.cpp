/*
 * Shows a finished image in a modeless dialog whose label and window take exactly the image's
 * size; image must be filled in before montrer() is called.
 */
#include "ui/profile_editor/previewform.h"

#include "core/ressource.h"

#include <QLabel>
#include <QPixmap>

PreviewForm::PreviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    PreviewPicture = new QLabel(this);
    PreviewPicture->setObjectName(QStringLiteral("PreviewPicture"));
    PreviewPicture->move(0, 0);
    PreviewPicture->setAutoFillBackground(true);
    PreviewPicture->setStyleSheet(QStringLiteral("background: white"));
    Form_Load();
}

void PreviewForm::Form_Load()
{
    setWindowTitle(Ressource::Lire_Texte(10112));
}

void PreviewForm::montrer()
{
    // The label gets its own pixmap, so a later change to image appears only after another call.
    PreviewPicture->setPixmap(QPixmap::fromImage(image));
    PreviewPicture->resize(image.size());
    setFixedSize(image.size());
    show();
    raise();
}
