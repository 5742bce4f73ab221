#include "ui/main/affichagetxf.h"

#include "core/cp1252.h"
#include "core/places.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/twips.h"

#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QTextEdit>
#include <algorithm>

namespace {

QPointer<AffichageTXF>& partagee()
{
    static QPointer<AffichageTXF> f;
    return f;
}

} // namespace

AffichageTXF::AffichageTXF(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AffichageTXF"));
    setWindowTitle(QStringLiteral("Format TXF"));
    RichTextBoxTXF = new QTextEdit(this);
    RichTextBoxTXF->setObjectName(QStringLiteral("RichTextBoxTXF"));
    RichTextBoxTXF->setReadOnly(true);
    RichTextBoxTXF->setAcceptRichText(false);
    RichTextBoxTXF->setLineWrapMode(QTextEdit::NoWrap);
    // TXF lines are columns of keywords and values: a fixed font keeps them aligned.
    RichTextBoxTXF->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resize(twips::enPixels(9600), twips::enPixels(7200));
}

QString AffichageTXF::Chemin_Fichier() { return places::programPath(QStringLiteral("tallemo_tempo.txf")); }

void AffichageTXF::Recharger()
{
    QFile f(Chemin_Fichier());
    QString texte;
    if (f.open(QIODevice::ReadOnly))
        texte = Cp1252::decode(f.readAll());
    RichTextBoxTXF->setPlainText(texte);
}

AffichageTXF* AffichageTXF::Instance() { return partagee().data(); }

AffichageTXF* AffichageTXF::Afficher()
{
    if (!partagee()) {
        // A window of the main window's: it goes when the main window goes.
        partagee() = new AffichageTXF(TALLEMO_FRM::instance());
        partagee()->setAttribute(Qt::WA_DeleteOnClose);
    }
    AffichageTXF* f = partagee().data();
    f->Recharger();
    f->show();
    f->raise();
    return f;
}

void AffichageTXF::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int l = std::max(0, twips::depuisPixels(width()) - 100);
    const int h = std::max(0, twips::depuisPixels(height()) - 400);
    twips::placer(*RichTextBoxTXF, QRect(0, 0, l, h));
}
