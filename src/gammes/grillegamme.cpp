// The gamme grid model and the drawing of a gamme into it.

#include "gammes/grillegamme.h"

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "gammes/gestgammes.h"

#include <cmath>

namespace GestGammes {

namespace {

// Holds the editor's grid as a list of rows and converts a gamme to that grid and back.
// Dessiner_Grille builds phase and operation rows from the records, the editor changes cells, and
// Phases_De_Grille rebuilds the records from them; Remplir_Entete and Entete_Vers_Gamme do the
// same for the header boxes. Each drawn row keeps a copy of its source values, so an untouched
// cell gives back the exact number instead of its rounded text. That works only while drawing and
// reading use the same format for a column. Row and column checks end in a VB "subscript out of
// range" error.
[[noreturn]] void horsGrille()
{
    vb::Raise(vb::SubscriptOutOfRange);
}

// Needed because indexing a QList outside its bounds is undefined; the check turns a bad column
// into an error that can be caught.
void verifierColonne(int c)
{
    if (c < 0 || c >= NbColonnes)
        horsGrille();
}

QString texteVc(float v)
{
    return vb::Format(v, QStringLiteral("0.0"));
}

QString texteFz(float v)
{
    return vb::Format(v, QStringLiteral("0.000"));
}

// The number of a cell: the value it was drawn from while the cell still
// shows it, else the cell's leading number.
float nombre(const QString& cellule, float avant, QString (*format)(float))
{
    // A Vc of 123.456 is shown as "123.5". While the cell still reads "123.5" the result is
    // 123.456; once edited to "124" it is 124.
    if (cellule == format(avant))
        return avant;
    return vb::CSng(vb::Val(cellule));
}

LigneGrille ligneVide()
{
    return LigneGrille();
}

} // namespace

QString Texte_Vc(float v)
{
    return texteVc(v);
}

QString Texte_Fz(float v)
{
    return texteFz(v);
}

QString Texte_Decimal(float valeur)
{
    // NaN and infinity print without the "e" that the parsing below looks for. Negative zero also
    // ends here and so never shows as "-0".
    if (valeur == 0 || !std::isfinite(valeur))
        return QStringLiteral("0");
    // Seven significant digits, then written out without an exponent.
    const QString e = QString::number(double(valeur), 'e', 6); // "-1.234560e+02"
    const bool negatif = e.startsWith(QLatin1Char('-'));
    const int pe = int(e.indexOf(QLatin1Char('e')));
    QString chiffres = e.mid(negatif ? 1 : 0, pe - (negatif ? 1 : 0));
    chiffres.remove(QLatin1Char('.'));
    // 123.456 prints as "1.234560e+02": the digits are 1234560 and the exponent is 2.
    const int exposant = e.mid(pe + 1).toInt();
    // Trailing zeros go, but one digit is kept so that the text is never empty.
    while (chiffres.size() > 1 && chiffres.endsWith(QLatin1Char('0')))
        chiffres.chop(1);
    QString t;
    if (exposant >= 0) {
        // Exponent 2 means three digits before the point: "123456" becomes "123.456", while 100,
        // reduced to the digit "1", is padded back to "100".
        const int entiers = exposant + 1;
        if (chiffres.size() <= entiers) {
            t = chiffres + QString(entiers - chiffres.size(), QLatin1Char('0'));
        } else {
            t = chiffres.left(entiers) + QLatin1Char('.') + chiffres.mid(entiers);
        }
    } else {
        // For 0.00001 the exponent is -5, so four zeros come between "0." and the digit 1.
        t = QStringLiteral("0.") + QString(-exposant - 1, QLatin1Char('0')) + chiffres;
    }
    return negatif ? QLatin1Char('-') + t : t;
}

// ---- The grid ------------------------------------------------------------------------------

GrilleGamme::GrilleGamme()
{
    Titres();
}

const LigneGrille& GrilleGamme::ligne(int r) const
{
    if (r < 0 || r >= rowCount())
        horsGrille();
    return lignes_[r];
}

// The reference points into the row list, so it must not be kept across an insertion, a removal or
// a call to Titres.
LigneGrille& GrilleGamme::ligne(int r)
{
    if (r < 0 || r >= rowCount())
        horsGrille();
    return lignes_[r];
}

QString GrilleGamme::texte(int r, int c) const
{
    verifierColonne(c);
    return ligne(r).Cellules[c];
}

void GrilleGamme::setTexte(int r, int c, const QString& t)
{
    verifierColonne(c);
    ligne(r).Cellules[c] = t;
}

qint32 GrilleGamme::fond(int r, int c) const
{
    verifierColonne(c);
    return ligne(r).Fonds[c];
}

void GrilleGamme::setFond(int r, int c, qint32 couleur)
{
    verifierColonne(c);
    ligne(r).Fonds[c] = couleur;
}

// Nothing is painted when c1 is greater than c2. A bad column raises an error when it is reached,
// after the columns before it have been painted.
void GrilleGamme::peindre(int r, int c1, int c2, qint32 couleur)
{
    for (int c = c1; c <= c2; ++c)
        setFond(r, c, couleur);
}

// Sets up what the other methods count on: titles in row 0 and an empty row at the end. All
// previous rows are lost.
void GrilleGamme::Titres()
{
    lignes_.clear();
    LigneGrille titre;
    titre.Type = TypeLigne::Titre;
    titre.Cellules = Titres_Colonnes();
    lignes_.append(titre);
    lignes_.append(ligneVide());
}

void GrilleGamme::inserer(int r, const LigneGrille& l)
{
    // Refusing rowCount() keeps the empty row last, and refusing 0 keeps the titles first. Just
    // after Titres there are two rows, so 1 is the one valid position.
    if (r < 1 || r >= rowCount())
        horsGrille();
    lignes_.insert(r, l);
}

void GrilleGamme::supprimer(int r)
{
    // The title row and the last row cannot be removed, so the grid never has fewer than those
    // two.
    if (r < 1 || r >= rowCount() - 1)
        horsGrille();
    lignes_.removeAt(r);
}

void GrilleGamme::ajouterLigneVide()
{
    lignes_.append(ligneVide());
}

OperationGamme GrilleGamme::operation(int r) const
{
    const LigneGrille& l = ligne(r);
    // Starts from the stored copy so that fields without a column, such as MatiereOp and GroupeOp,
    // come through unchanged. The cells then overwrite the rest.
    OperationGamme op = l.Operation;
    const QStringList& c = l.Cellules;
    if (c[ColId] != QString::number(op.Id))
        op.Id = qint16(vb::CInt(vb::Val(c[ColId])));
    op.Name = c[ColName];
    op.Strategy = c[ColStrategy];
    op.CamFunction = c[ColCamFunction];
    op.Tool = c[ColTool];
    op.Geometry = c[ColGeometry];
    // The format passed here has to be the one Cellules_Operation used for the column. With
    // another one the texts would differ and the number would be read back from its rounded form.
    op.Diameter = nombre(c[ColDiameter], op.Diameter, Texte_Decimal);
    op.CornerRadius = nombre(c[ColCornerRadius], op.CornerRadius, Texte_Decimal);
    op.Teeth = nombre(c[ColTeeth], op.Teeth, Texte_Decimal);
    op.Serial = c[ColSerial];
    op.Tol = nombre(c[ColTol], op.Tol, Texte_Decimal);
    op.Thickness = nombre(c[ColThickness], op.Thickness, Texte_Decimal);
    op.Ap = nombre(c[ColAp], op.Ap, Texte_Decimal);
    op.Ae = nombre(c[ColAe], op.Ae, Texte_Decimal);
    op.Vc = nombre(c[ColVc], op.Vc, texteVc);
    op.fz = nombre(c[ColFz], op.fz, texteFz);
    op.N = nombre(c[ColN], op.N, Texte_Decimal);
    op.Vf = nombre(c[ColVf], op.Vf, Texte_Decimal);
    op.Vp = nombre(c[ColVp], op.Vp, Texte_Decimal);
    op.OutputLength = nombre(c[ColOutputLength], op.OutputLength, Texte_Decimal);
    op.CutLength = nombre(c[ColCutLength], op.CutLength, Texte_Decimal);
    op.Lubrification = c[ColLubrification];
    op.Comment = c[ColComment];
    op.Layer = c[ColLayer];
    // The colour is kept as the background of its column, whose text is empty, so it is read from
    // Fonds and not from the cell.
    op.Color = l.Fonds[ColColor];
    op.Boundary = c[ColBoundary];
    op.BoundaryType = c[ColBoundaryType];
    return op;
}

Phase GrilleGamme::phase(int r) const
{
    const LigneGrille& l = ligne(r);
    Phase ph;
    // The cell holds a label, a blank and the number, so the number is what follows the last
    // blank. With nothing there, the phase gets Id 1.
    const QString id = Fonction::Texte_Apres_Dernier(l.Cellules[ColId], QStringLiteral(" ")).trimmed();
    ph.Id = id.isEmpty() ? qint16(1) : qint16(vb::CInt(vb::Val(id)));
    const QString nom = l.Cellules[ColName];
    // An unedited cell is recognised first because splitting could go wrong: name "A" with machine
    // "B:C" is shown as "A : B:C", and cutting at the last ":" would give "A : B" and "C".
    if (nom == l.PhaseLigne.Name + QStringLiteral(" : ") + l.PhaseLigne.Machine) {
        ph.Name = l.PhaseLigne.Name;
        ph.Machine = l.PhaseLigne.Machine;
    } else if (nom.contains(QLatin1Char(':'))) {
        // The phase editor keeps the machine after the last ":".
        ph.Name = Fonction::Texte_Avant_Dernier(nom, QStringLiteral(":")).trimmed();
        ph.Machine = Fonction::Texte_Apres_Dernier(nom, QStringLiteral(":")).trimmed();
    } else {
        ph.Name = nom.trimmed();
    }
    return ph;
}

// ---- Rows of a gamme -----------------------------------------------------------------------

QStringList Titres_Colonnes()
{
    QStringList t;
    for (int i = 0; i < NbColonnes; ++i)
        t << Ressource::Lire_Texte(14110 + i);
    return t;
}

QStringList Cellules_Operation(OperationGamme& op)
{
    // The caller's operation is changed too, so the CamFunction that is shown is also the one it
    // keeps. Without a matching strategy it stays empty.
    if (op.CamFunction.isEmpty())
        op.CamFunction = Reference_Operation(op.Strategy);
    QStringList c;
    c.reserve(NbColonnes);
    // The order must follow the Colonne enum, since operation() reads the cells back by those
    // numbers. The empty text near the end holds the place of ColColor.
    c << QString::number(op.Id) << op.Name << op.Strategy << op.CamFunction << op.Tool << op.Geometry
      << Texte_Decimal(op.Diameter) << Texte_Decimal(op.CornerRadius) << Texte_Decimal(op.Teeth) << op.Serial
      << Texte_Decimal(op.Tol) << Texte_Decimal(op.Thickness) << Texte_Decimal(op.Ap) << Texte_Decimal(op.Ae)
      << texteVc(op.Vc) << texteFz(op.fz) << Texte_Decimal(op.N) << Texte_Decimal(op.Vf) << Texte_Decimal(op.Vp)
      << Texte_Decimal(op.OutputLength) << Texte_Decimal(op.CutLength) << op.Lubrification << op.Comment << op.Layer
      << QString() << op.Boundary << op.BoundaryType;
    return c;
}

QString Texte_Ligne_Operation(OperationGamme& op)
{
    return Cellules_Operation(op).join(QLatin1Char('\t'));
}

LigneGrille Ligne_Operation(OperationGamme& op)
{
    LigneGrille l;
    l.Type = TypeLigne::Operation;
    // The cells are built before the operation is copied, because building them may fill
    // CamFunction and the copy has to contain it.
    l.Cellules = Cellules_Operation(op);
    l.Operation = op;
    l.Fonds[ColColor] = op.Color;
    return l;
}

LigneGrille Ligne_Phase(Phase& ph, int position)
{
    // The default name is written to the caller's phase, so it is no longer tied to the position
    // if the phase moves later.
    if (ph.Name.isEmpty())
        ph.Name = Ressource::Lire_Texte(14200) + QLatin1Char(' ') + QString::number(position);
    LigneGrille l;
    l.Type = TypeLigne::Phase;
    l.Cellules[ColId] = Ressource::Lire_Texte(14200) + QLatin1Char(' ') + QString::number(ph.Id);
    l.Cellules[ColName] = ph.Name + QStringLiteral(" : ") + ph.Machine;
    // These copies let phase() recognise an unedited name cell. The phase's operations are left
    // out, as they have rows of their own.
    l.PhaseLigne.Id = ph.Id;
    l.PhaseLigne.Name = ph.Name;
    l.PhaseLigne.Machine = ph.Machine;
    return l;
}

void Dessiner_Grille(GrilleGamme& grille, Gamme& gamme, const QString& matiereInitiale)
{
    EtatGammes& e = etat();
    grille.Titres();
    int rang = 0;
    int operations = 0;
    // The running material carries over from one phase to the next, whereas the running group
    // restarts at each phase with its machine.
    QString m = matiereInitiale;
    for (int p = 1; p <= gamme.NbPhase; ++p) {
        Phase& ph = gamme.Phases[p];
        // rang is the row just filled. Inserting at the next position pushes the empty last row
        // down by one, so the position stays valid.
        grille.inserer(++rang, Ligne_Phase(ph, p));
        e.MachineCourante = ph.Machine;
        QString g = ph.Machine;
        for (int o = 1; o <= ph.NbOperation; ++o) {
            OperationGamme& op = ph.Operations[o];
            grille.inserer(++rang, Ligne_Operation(op));
            ++operations;
            // The colour column keeps the operation's own colour: it is what
            // the file stores, and a mark painted over it would be saved.
            if (!op.MatiereOp.isEmpty() && op.MatiereOp != m)
                grille.peindre(rang, ColName, ColLayer, Jaune);
            // Painted after the yellow mark over the same columns, so a row that differs in both
            // material and group ends up red.
            if (!op.GroupeOp.isEmpty() && op.GroupeOp != g)
                grille.peindre(rang, ColName, ColLayer, Rouge);
            // The comparison is with the operation just before: starting from material A, the
            // sequence A, B, B paints the second row and not the third.
            g = op.GroupeOp;
            m = op.MatiereOp;
        }
    }
    // The last phase and the total number of operations over all phases become current.
    // MachineCourante was set in the loop, so a gamme without phases leaves it as it was.
    e.PhaseCourante = gamme.NbPhase;
    e.OperationCourante = qint16(operations);
}

void Phases_De_Grille(const GrilleGamme& grille, Gamme& gamme)
{
    gamme.NbPhase = 0;
    gamme.Phases.clear();
    // Starts after the titles and stops before the empty last row. The other fields of the gamme
    // are left to Entete_Vers_Gamme.
    for (int r = 1; r < grille.rowCount() - 1; ++r) {
        switch (grille.type(r)) {
        case TypeLigne::Phase:
            gamme.Phases.append(grille.phase(r));
            gamme.NbPhase = qint16(gamme.Phases.count());
            break;
        case TypeLigne::Operation: {
            // An operation needs a phase to belong to, so a default one is created when none has
            // been met yet. A phase row further down then becomes phase 2.
            if (gamme.NbPhase == 0) {
                gamme.Phases.append(Phase());
                gamme.NbPhase = 1;
            }
            // Phases count from 1, so NbPhase is also the index of the latest one, to which the
            // operations below its row belong.
            Phase& ph = gamme.Phases[gamme.NbPhase];
            ph.Operations.append(grille.operation(r));
            ph.NbOperation = qint16(ph.Operations.count());
            break;
        }
        default:
            break;
        }
    }
}

// ---- Header --------------------------------------------------------------------------------

QString Chemin_Image_Piece(const QString& image)
{
    if (Fonction::Fichier_Existe(image))
        return image;
    QString dossier = settings().Chemin_Fichier_Image_Piece;
    // With no folder set there is nothing to join, and adding a separator would make the name a
    // path from the root.
    if (!dossier.isEmpty()) {
        if (!dossier.endsWith(QLatin1Char('/')) && !dossier.endsWith(QLatin1Char('\\')))
            dossier += QLatin1Char('/');
        if (Fonction::Fichier_Existe(dossier + image))
            return dossier + image;
    }
    return image;
}

void Remplir_Entete(EnteteGamme& e, const Gamme& g)
{
    e.Part = g.Part;
    e.Customer = g.Customer;
    e.JobId = g.JobId;
    e.Typologie = g.Typologie;
    if (!g.Material.isEmpty()) {
        e.Material = g.Material;
        // The dictionary is consulted before the gamme's own state and hardness are applied below,
        // so it supplies defaults that the gamme can override. A material it does not know changes
        // neither box.
        const BaseMatiere& base = DataBaseMat();
        for (int i = 1; i <= base.NbMatiereUsinee; ++i) {
            const MatiereUsinee& mu = base.MatieresUsinees[i];
            if (mu.Nom == g.Material) {
                e.MaterialState = mu.Etat;
                e.Hardness = mu.Durete;
                break;
            }
        }
    }
    if (!g.MaterialState.isEmpty())
        e.MaterialState = g.MaterialState;
    if (!g.Hardness.isEmpty())
        e.Hardness = g.Hardness;
    auto taille = [](QString& boite, float v) {
        // A size of 0 or below leaves the box text as it is, so a caller reusing the boxes for
        // another gamme has to clear them first.
        if (v > 0)
            boite = Texte_Decimal(v);
    };
    taille(e.BlockX, g.BlockX);
    taille(e.BlockY, g.BlockY);
    taille(e.BlockZ, g.BlockZ);
    taille(e.MaxiDepth, g.MaxiDepth);
    taille(e.MinimalRadius, g.MinimalRadius);
    if (!g.Programmer.isEmpty())
        e.Programmer = g.Programmer;
    if (!g.Comment.isEmpty())
        e.Comment = g.Comment;
    if (g.CreationDate.isValid())
        e.CreationDate = Texte_Date_Gamme(g.CreationDate);
    if (g.ModificationDate.isValid())
        e.ModificationDate = Texte_Date_Gamme(g.ModificationDate);
    if (!g.Image.isEmpty())
        e.Image = Chemin_Image_Piece(g.Image);
    e.CADPart = g.CADPart;
    e.BlockPart = g.BlockPart;
    e.CAMProject = g.CAMProject;
    e.Template = g.Template;
}

// Unlike Remplir_Entete, this copies empty boxes as well, so clearing a box clears the field in
// the gamme.
void Entete_Vers_Gamme(const EnteteGamme& e, Gamme& g)
{
    g.Part = e.Part;
    g.Customer = e.Customer;
    g.JobId = e.JobId;
    g.Typologie = e.Typologie;
    g.Material = e.Material;
    g.MaterialState = e.MaterialState;
    g.Hardness = e.Hardness;
    // Val reads the leading number: "12.5 mm" gives 12.5 and an empty box gives 0, which
    // Remplir_Entete treats as no size.
    g.BlockX = vb::CSng(vb::Val(e.BlockX));
    g.BlockY = vb::CSng(vb::Val(e.BlockY));
    g.BlockZ = vb::CSng(vb::Val(e.BlockZ));
    g.MaxiDepth = vb::CSng(vb::Val(e.MaxiDepth));
    g.MinimalRadius = vb::CSng(vb::Val(e.MinimalRadius));
    g.Programmer = e.Programmer;
    // A blank box becomes an invalid date, which Remplir_Entete skips when the header is shown
    // again.
    g.CreationDate = e.CreationDate.trimmed().isEmpty() ? QDate() : Lire_Date_Gamme(e.CreationDate);
    g.ModificationDate = e.ModificationDate.trimmed().isEmpty() ? QDate() : Lire_Date_Gamme(e.ModificationDate);
    g.Comment = e.Comment;
    // The box may hold the path completed by Chemin_Image_Piece, and that longer path is then what
    // the gamme keeps.
    g.Image = e.Image;
    g.CADPart = e.CADPart;
    g.BlockPart = e.BlockPart;
    g.CAMProject = e.CAMProject;
    g.Template = e.Template;
}

} // namespace GestGammes
