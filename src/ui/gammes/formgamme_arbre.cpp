// The gamme tree of the gamme window: its pictures, its filling from the
// current gamme and a click on one of its nodes.

#include "ui/gammes/formgamme.h"

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/vb.h"
#include "gammes/gestgammes.h"
#include "model/fonction_recherche.h"
#include "ui/main/arbrecles.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace GestGammes;

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

// The pictures 1 to 9 of the gamme tree: 1 the part, 2 a phase, 3 an
// operation, 6 a tool, 8 the conditions, 9 a value; 4, 5, 7 are kept for the
// numbering.
QIcon iconeArbre(int n)
{
    // Each picture is painted once and then reused for the life of the process, so a refill of a
    // large tree costs no drawing. QPixmap needs the running application, so the first call must
    // come after it exists.
    static QHash<int, QIcon> cache;
    if (cache.contains(n))
        return cache.value(n);
    QImage im(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill the space around the drawing would
    // show noise.
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    switch (n) {
    case 1: // a block with a pocket
        p.setBrush(QColor(150, 150, 160));
        p.setPen(QColor(60, 60, 70));
        p.drawRect(1, 5, 14, 9);
        p.setBrush(QColor(220, 220, 230));
        p.drawRect(5, 5, 6, 4);
        break;
    case 2: // a machine: table and spindle
        p.setPen(QColor(40, 70, 140));
        p.setBrush(QColor(90, 130, 210));
        p.drawRect(1, 11, 14, 3);
        p.drawRect(6, 1, 4, 6);
        p.drawLine(8, 7, 8, 10);
        break;
    case 3:
    case 4:
    case 5: // a tool path
        p.setPen(QPen(QColor(200, 60, 40), 2));
        p.drawPolyline(QPolygon({QPoint(2, 3), QPoint(13, 3), QPoint(13, 8), QPoint(2, 8), QPoint(2, 13),
                                 QPoint(13, 13)}));
        break;
    case 6:
    case 7: // a cutter
        p.setPen(QColor(60, 60, 60));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(5, 1, 6, 6);
        p.setBrush(QColor(230, 170, 40));
        p.drawRect(6, 7, 4, 8);
        break;
    case 8: // the conditions: a gauge
        p.setPen(QPen(QColor(40, 130, 60), 2));
        // Qt counts arc angles in sixteenths of a degree from three o'clock, counter-clockwise:
        // 180 * 16 is the upper half circle. Its box has its centre at (8, 9), where the needle
        // starts.
        p.drawArc(2, 3, 12, 12, 0, 180 * 16);
        p.drawLine(8, 9, 12, 5);
        break;
    default: // a value
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 120, 200));
        p.drawEllipse(5, 5, 6, 6);
        break;
    }
    // The painter has to let go of the image before it is converted to a pixmap.
    p.end();
    const QIcon icone(QPixmap::fromImage(im));
    cache.insert(n, icone);
    return icone;
}

} // namespace

// ---- Tree ----------------------------------------------------------------------------------

void FormGamme::Remplir_Arbre_Gamme()
{
    try {
        TreeViewGammes->setUpdatesEnabled(false);
        // Clearing and filling must not reach the slots of the tree. Signals and repainting are
        // switched back on after the catch, so a failed filling restores them too.
        TreeViewGammes->blockSignals(true);
        TreeViewGammes->vider();
        // Nodes find their parent by key, so a parent has to be added before its children. The
        // image number is also stored on the node, since an icon alone cannot tell what kind of
        // node it is.
        auto ajouter = [this](const QString& parent, const QString& cle, const QString& texte, int image) {
            QTreeWidgetItem* it = TreeViewGammes->ajouterDouble(parent, cle, texte);
            ArbreCles::definirImage(it, QString::number(image));
            it->setIcon(0, iconeArbre(image));
            return it;
        };
        ajouter(QString(), QStringLiteral("R"), TxtPiece->text(), 1);
        QString phase;
        const QString phaseTexte = T(14200);
        // Row 0 holds the titles and the last row is left out: with rowCount() at 5, rows 1 to 3
        // are read.
        for (int r = 1; r < grille_.rowCount() - 1; ++r) {
            const QString c0 = grille_.texte(r, ColId);
            const QString tete = Fonction::Texte_Avant_Premier(c0, QStringLiteral(" ")).trimmed();
            // A phase row is known by its first word, compared with the text in the current
            // language. Without the test for an empty text, a blank row would pass as a phase if
            // that text were missing.
            if (!phaseTexte.isEmpty() && tete == phaseTexte) {
                // The complete first cell serves as the key of the phase; the operations that
                // follow hang below it until the next phase row.
                phase = c0;
                QTreeWidgetItem* it = ajouter(QStringLiteral("R"), c0,
                                              c0 + QStringLiteral(" (") + grille_.texte(r, ColName) + QLatin1Char(')'), 2);
                TreeViewGammes->scrollToItem(it);
                if (it->parent())
                    it->parent()->setExpanded(true);
            } else if (vb::IsNumeric(tete)) {
                const QString n = tete;
                // All keys of an operation start with this word and the number, and
                // TreeViewGammes_NodeClick cuts them at their spaces. The word from text 14202
                // must therefore hold no space itself.
                const QString k = T(14202) + QLatin1Char(' ') + n;
                // The tool's key ends with the assembly name, which is what a click on the node
                // looks up.
                const QString t = k + QLatin1Char(' ') + grille_.texte(r, ColTool);
                const QString c = k + QLatin1Char(' ') + T(14201);
                // An operation placed before the first phase goes straight under the root.
                const QString parent = phase.isEmpty() ? QStringLiteral("R") : phase;
                QTreeWidgetItem* it = ajouter(parent, k, n + QLatin1Char('-') + grille_.texte(r, ColName), 3);
                if (it->parent())
                    it->parent()->setExpanded(true);
                auto cel = [&](int col) { return grille_.texte(r, col); };
                ajouter(k, t, cel(ColTool), 6);
                ajouter(t, k + QStringLiteral(" Outil_Diam"), T(14116) + QStringLiteral(" = ") + cel(6) + QStringLiteral(" mm"), 9);
                ajouter(t, k + QStringLiteral(" Outil_Rcoin"), T(14117) + QStringLiteral(" = ") + cel(7), 9);
                ajouter(t, k + QStringLiteral(" Outil_NbDent"), T(14118) + QStringLiteral(" = ") + cel(8), 9);
                ajouter(t, k + QStringLiteral(" Outil_Lgsortie"),
                        T(14129) + QStringLiteral(" : ") + cel(19) + QStringLiteral(" mm"), 9);
                ajouter(k, c, T(14201), 8);
                ajouter(c, k + QStringLiteral(" Vc"), T(14124) + QStringLiteral(" = ") + cel(14) + QStringLiteral(" m/min"), 9);
                ajouter(c, k + QStringLiteral("_fz"), T(14125) + QStringLiteral(" = ") + cel(15) + QStringLiteral(" mm/dt"), 9);
                ajouter(c, k + QStringLiteral("_N"), T(14126) + QStringLiteral(" =  ") + cel(16) + QStringLiteral(" tr/min"), 9);
                ajouter(c, k + QStringLiteral("_Vf"), T(14127) + QStringLiteral(" = ") + cel(17) + QStringLiteral(" mm/dt"), 9);
                ajouter(c, k + QStringLiteral("_Vp"), T(14128) + QStringLiteral(" = ") + cel(18) + QStringLiteral(" mm/dt"), 9);
                ajouter(c, k + QStringLiteral("_Ap"), T(14122) + QStringLiteral(" = ") + cel(12) + QStringLiteral(" mm"), 9);
                ajouter(c, k + QStringLiteral("_Ae"), T(14123) + QStringLiteral(" = ") + cel(13) + QStringLiteral(" mm"), 9);
            }
        }
    } catch (const std::exception&) {
        // The nodes added before the error stay in the tree.
        signalerErreur(QStringLiteral("Erreur mise à jour de l'arbre"));
    }
    TreeViewGammes->blockSignals(false);
    TreeViewGammes->setUpdatesEnabled(true);
}

int FormGamme::Ligne_De_Cle(const QString& cle) const
{
    // The namespace must be written out: inside the class the bare name finds this method, which
    // takes one argument, and hides the function.
    return GestGammes::Ligne_De_Cle(grille_, cle);
}

void FormGamme::TreeViewGammes_NodeClick(QTreeWidgetItem* item)
{
    try {
        if (!item)
            return;
        const QString cle = ArbreCles::cle(item);
        // Drops the word in front of the number. With the key "Op 10 FR12 R1", reste is "10 FR12
        // R1", avant is "10" and apres is "FR12 R1". A key without a space, such as the root's
        // "R", is kept whole.
        const QString reste = cle.contains(QLatin1Char(' ')) ? Fonction::Texte_Apres_Premier(cle, QStringLiteral(" "))
                                                             : cle;
        const QString avant = Fonction::Texte_Avant_Premier(reste, QStringLiteral(" "));
        const QString apres = reste.contains(QLatin1Char(' ')) ? Fonction::Texte_Apres_Premier(reste, QStringLiteral(" "))
                                                               : reste;
        const double v = vb::Val(avant);
        // The number is held to the range of a 16-bit integer; outside it the selection becomes 0,
        // and a fraction is cut off.
        OperationSelectionnee = (v >= -32768 && v <= 32767) ? int(v) : 0;
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(apres, dossier);
        // Nodes that name no assembly, such as most value nodes, set the operation number but
        // leave the 3D view on the assembly shown before.
        if (a > 0)
            selectionnerAssemblage(a);
    } catch (const std::exception&) {
        signalerErreur(QStringLiteral("Erreur TreeViewGammes_NodeClick module FormGamme"));
    }
}
