/*
 * Draws the assembly search view and handles its mouse and key input. A paint empties the name
 * table, places the cutter and the component columns by successive translations, and records each
 * component under the index of its table entry, which is how a picked number leads back to a
 * candidate. View state lives in one static object, while the scale, iso flag and mouse position
 * are shared with the main view. Each drawing also stores the extents it measured; the next paint
 * centres on them and Ajuste_Zoom_Assemblage scales by them, so a drawing has to come before a
 * meaningful fit.
 */
#include "geometry/view/openglassemblage.h"

#include "core/fonction_texte.h"
#include "core/settings.h"
#include "core/vb.h"
#include "geometry/view/opengl.h"
#include "model/assemblagedetection.h"
#include "model/library.h"

#include <algorithm>
#include <cmath>

namespace OpenGlAssemblage {

namespace {

EtatVueAssemblage& etatStatique()
{
    static EtatVueAssemblage e;
    return e;
}

std::vector<PieceNommee>& table()
{
    static std::vector<PieceNommee> t;
    return t;
}

// True while Dessine_Vue_Assemblages runs: the drawings it calls add to the
// table it started instead of starting their own.
bool dansLaVue = false;

// Entries 0 (nothing) and 1 (the cutter) must be pushed first and in this order: a name is its
// index in the table, and NomOutil is fixed at 1.
void viderTable()
{
    std::vector<PieceNommee>& t = table();
    t.clear();
    t.push_back(PieceNommee{});
    PieceNommee outil;
    outil.genre = PieceNommee::Outil;
    t.push_back(outil);
}

// The new entry's index is its name, so the first component after viderTable gets 2.
int nouveauNom(const PieceNommee& p)
{
    table().push_back(p);
    return static_cast<int>(table().size()) - 1;
}

void nommer(OpenGL::Dessin& d, int nom)
{
    // A back end that does not also implement Nommage is drawn to without names.
    if (auto* n = dynamic_cast<Nommage*>(&d))
        n->nommer(nom);
}

// Names the piece drawn while it lives, also when its drawing stops on an error.
class PieceEnCours {
public:
    PieceEnCours(OpenGL::Dessin& d, int nom) : d_(d) { nommer(d_, nom); }
    // Ending a piece sets the name to 0, not to an earlier one, so two of these must not be nested
    // on the same back end.
    ~PieceEnCours() { nommer(d_, 0); }
    PieceEnCours(const PieceEnCours&) = delete;
    PieceEnCours& operator=(const PieceEnCours&) = delete;

private:
    OpenGL::Dessin& d_;
};

Couleur couleurPorteOutil()
{
    return Fonction::Couleur_OLE_Vers_RGB(settings().Couleur_Porte_Outil);
}

QString messageErreur(const char* routine, int number, const QString& description)
{
    return QStringLiteral("ERROR SubRoutine %1 in Module OpenGlAssemblage  %2-%3")
        .arg(QLatin1String(routine))
        .arg(number)
        .arg(description);
}

// One drawing step inside a pushed matrix: a failure is noted for the status
// line and the paint goes on.
template <class F>
void etape(OpenGL::Dessin& d, const char* routine, F&& f)
{
    try {
        // Declared inside the try so that the matrix is restored before a handler runs, and the
        // next step starts from the same origin even after a failure.
        OpenGL::MatriceSauvee m(d);
        f();
    } catch (const vb::RuntimeError& e) {
        OpenGL::Note_Anomalie(messageErreur(routine, e.number(), e.description()));
    } catch (const std::exception& e) {
        OpenGL::Note_Anomalie(messageErreur(routine, vb::InvalidCall, QString::fromLocal8Bit(e.what())));
    }
}

// Turning, polishing, laser cladding and probing tools are drawn from meshes.
void dessineOutil(OpenGL::Dessin& d, Cutter& c, bool centre)
{
    if (c.TypeTool > 1 && c.TypeTool != 4)
        OpenGL::Dessine_Outil_Tournage(d, c, centre);
    else
        OpenGL::Dessine_Outil(d, c, centre);
}

// The cutter under the name 1, the origin unchanged afterwards.
void dessineOutilNomme(OpenGL::Dessin& d, Cutter& c)
{
    etape(d, "Dessine_Outil", [&] {
        PieceEnCours p(d, NomOutil);
        dessineOutil(d, c, false);
    });
    // Set outside the drawing step, so the tool tip appears even when drawing the cutter failed.
    if (etatStatique().NomSelectionne == NomOutil)
        etatStatique().InfoBulle = c.Ident;
}

// The height a component takes in its column: its length, or the top of its
// profile when that is higher.
double hauteurComposant(const Holder& h)
{
    double haut = h.Length;
    // The last profile point is taken as the top: with Length 50 and a last Y of 62 the component
    // takes 62.
    if (h.NbProfil > 0 && h.Profil.valid(h.NbProfil))
        haut = std::max(haut, double(h.Profil[h.NbProfil].Y));
    return haut;
}

// A piece wider than the spacing widens it.
void elargit(double& S, const VBArray<ProfilPoint>& profil, int nb)
{
    const int n = std::min(nb, profil.count());
    for (int j = 1; j <= n; ++j)
        if (2.0 * profil[j].X > S)
            S = 2.05 * profil[j].X;
}

// One component of a column at the current origin; the origin is unchanged.
void dessineComposant(OpenGL::Dessin& d, const Holder& h, const float (&rgb)[3])
{
    etape(d, "Dessine_Composant", [&] { OpenGL::Dessine_Composant(d, h, rgb[0], rgb[1], rgb[2], false); });
}

} // namespace

EtatVueAssemblage& etat() { return etatStatique(); }

void reset()
{
    etatStatique() = EtatVueAssemblage{};
    // Even the two fixed entries go, so until the next drawing Piece(NomOutil) gives an empty
    // piece.
    table().clear();
}

const std::vector<PieceNommee>& TableNoms() { return table(); }

PieceNommee Piece(int nom)
{
    // A name kept from an earlier, longer table can lie past the end; it gives an empty piece
    // instead of an invalid access.
    if (nom <= 0 || nom >= static_cast<int>(table().size()))
        return {};
    return table()[size_t(nom)];
}

int Nom_Composant_Candidat(int candidat, int position)
{
    const std::vector<PieceNommee>& t = table();
    for (size_t n = 0; n < t.size(); ++n)
        if (t[n].genre == PieceNommee::ComposantCandidat && t[n].candidat == candidat && t[n].position == position)
            return static_cast<int>(n);
    // 0 cannot be mistaken for a match, since entry 0 never has the genre ComposantCandidat.
    return 0;
}

int Candidat_Du_Nom(int nom)
{
    const PieceNommee p = Piece(nom);
    return p.genre == PieceNommee::ComposantCandidat ? p.candidat : 0;
}

int Nom_Voisin(int nom, int sens)
{
    const std::vector<PieceNommee>& t = table();
    const int n = static_cast<int>(t.size());
    if (n <= 2)
        return 0;
    const int pas = sens >= 0 ? 1 : -1;
    // Without a valid start name, the search begins just outside the table: forward from 0,
    // backward from n, so that the last entry is tried first.
    int k = nom > 0 && nom < n ? nom : (pas > 0 ? 0 : n);
    // n steps visit every entry once, the starting one last, so a lone component is its own
    // neighbour. With n = 5 and nom = 4, going forward passes 0 and 1, which are not components,
    // and returns 2.
    for (int essai = 0; essai < n; ++essai) {
        k += pas;
        if (k >= n)
            k = 0;
        if (k < 0)
            k = n - 1;
        if (t[size_t(k)].genre == PieceNommee::ComposantCandidat ||
            t[size_t(k)].genre == PieceNommee::ComposantAssemblage)
            return k;
    }
    return 0;
}

// ---------------------------------------------------------------------------

void Dessine_Vue_Assemblages(OpenGL::Dessin& d)
{
    EtatVueAssemblage& e = etatStatique();
    e.InfoBulle.clear();
    viderTable();
    dansLaVue = true;
    // Clears the flag on every way out, so a later direct call to one of the drawings starts its
    // own table again.
    struct Fin {
        ~Fin() { dansLaVue = false; }
    } fin;

    d.camera(QVector3D(10, 0, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
    d.scale(OpenGL::vue().Echelle);
    d.rotate(90, 1, 0, 0);
    OpenGL::MatriceSauvee m(d);

    ToolListe& lib = Librairie();
    // The three selections are tested independently, so several can be drawn in one paint, each
    // from the same saved origin.
    if (lib.Sel_Assm > 0 && lib.Tools.valid(lib.Sel_Assm)) {
        const int n = lib.Sel_Assm;
        etape(d, "Dessine_Assemblage_Eclate", [&] { Dessine_Assemblage_Eclate(d, lib.Tools[n], n); });
    }
    if (lib.Sel_Comp > 0 && lib.Holders.valid(lib.Sel_Comp)) {
        etape(d, "Dessine_Composant", [&] {
            const Couleur c = couleurPorteOutil();
            OpenGL::Dessine_Composant(d, lib.Holders[lib.Sel_Comp], c.R, c.G, c.B, true);
        });
    }
    if (lib.Sel_Tool > 0 && lib.Cutters.valid(lib.Sel_Tool)) {
        if (AssemblageDetection::AssemblagesDetectes().NbAssemblage > 0)
            etape(d, "Dessine_Assemblages_Detectes", [&] { Dessine_Assemblages_Detectes(d); });
        else
            etape(d, "Dessine_Outil", [&] { dessineOutil(d, lib.Cutters[lib.Sel_Tool], true); });
    }
}

void Dessine_Assemblages_Detectes(OpenGL::Dessin& d)
{
    if (!dansLaVue)
        viderTable();
    EtatVueAssemblage& e = etatStatique();
    ToolListe& lib = Librairie();
    const AssemblageDetection::ListeAssemblagesDetectes& liste = AssemblageDetection::AssemblagesDetectes();
    const int n = std::min(liste.NbAssemblage, liste.Assemblage.count());

    double S = e.EcartAssemblages;
    double H = e.HauteurAssemblages;

    // The pan comes before the iso rotations, so it keeps its screen directions when the view is
    // turned.
    d.translate(0, e.DecalageVueY, -e.DecalageVueZ);
    // With 3 candidates and S = 80, W is 320: the start at +160 puts the columns at 80, 0 and -80,
    // centred on the cutter.
    double W = S * (n + 1);
    d.translate(0, 0, -H / 2.0);
    if (OpenGL::VueIso()) {
        d.rotate(60, 0, 0, 1);
        d.rotate(-45, 1, 0, 0);
        d.rotate(20, 0, 1, 0);
    }

    // The cutter of the candidates, at the foot of the columns.
    const int indexOutil = n > 0 ? liste.Assemblage[1].CutterIndex : 0;
    if (lib.Cutters.valid(indexOutil)) {
        Cutter& c = lib.Cutters[indexOutil];
        dessineOutilNomme(d, c);
        elargit(S, c.Profil, c.NbProfil);
    }

    d.translate(0, W / 2.0, 0);
    const Couleur porteOutil = couleurPorteOutil();
    // The next drawing is centred and fitted on the tallest column, so that
    // no candidate reaches past the top of the view.
    double plusHaute = n > 0 ? 0.0 : H;
    for (int i = 1; i <= n; ++i) {
        const Tool& t = liste.Assemblage[i];
        const double longueurOutil = lib.Cutters.get(t.CutterIndex).TotalLen;
        d.translate(0, 0, longueurOutil + 30.0);
        // H sums every upward move of the column so that one translation can undo them. A cutter
        // of 100 with components of 50 and 70 gives 130, then 210, then 310.
        H = longueurOutil + 30.0;
        // This move is not undone after the column, so the offsets add up from one candidate to
        // the next.
        d.translate(0, -S, 0);
        const bool existe = liste.Existe.get(i) != 0;
        const int nb = std::min(t.NbHolder, t.HolderList.count());
        for (int k = 1; k <= nb; ++k) {
            const int index = t.HolderList[k];
            if (!lib.Holders.valid(index))
                continue; // the library changed since the search
            const Holder& h = lib.Holders[index];
            PieceNommee p;
            p.genre = PieceNommee::ComposantCandidat;
            p.candidat = i;
            p.position = k;
            // Names follow drawing order, so the selected number from the last paint finds the
            // same component only while the candidates and library are unchanged. Skipped
            // components use up no name.
            const int nom = nouveauNom(p);
            float rgb[3] = {porteOutil.R, porteOutil.G, porteOutil.B};
            // The selection is tested first, so red wins over the green of an existing assembly.
            if (nom == e.NomSelectionne) {
                std::copy(std::begin(RougeSelection), std::end(RougeSelection), rgb);
                e.InfoBulle = h.Ident;
            } else if (existe) {
                std::copy(std::begin(VertExistant), std::end(VertExistant), rgb);
            }
            {
                PieceEnCours enCours(d, nom);
                dessineComposant(d, h, rgb);
            }
            const double haut = hauteurComposant(h);
            // The column is already placed, so a wide component moves only the columns after it
            // and, through the stored spacing, the next paint.
            elargit(S, h.Profil, h.NbProfil);
            d.translate(0, 0, haut + 30.0);
            H += haut + 30.0;
        }
        d.translate(0, 0, -H);
        plusHaute = std::max(plusHaute, H);
    }
    W += S;

    // S starts from the stored value and can only grow here; a narrower spacing has to be set from
    // outside.
    e.EcartAssemblages = S;
    e.HauteurAssemblages = plusHaute;
    e.LargeurAssemblages = W;
}

void Dessine_Assemblage_Eclate(OpenGL::Dessin& d, const Tool& t, int index)
{
    if (!dansLaVue)
        viderTable();
    EtatVueAssemblage& e = etatStatique();
    ToolListe& lib = Librairie();
    // A colour of 0 means the assembly has none of its own and takes the tool holder colour from
    // the settings.
    const Couleur base = Fonction::Couleur_OLE_Vers_RGB(t.Color != 0 ? t.Color : settings().Couleur_Porte_Outil);

    // Centring uses the height stored by the last drawing; the height measured below serves the
    // next one.
    double H = e.HauteurAssemblages;
    d.translate(0, 0, -H / 2.0);
    double longueurOutil = 0;
    if (lib.Cutters.valid(t.CutterIndex)) {
        Cutter& c = lib.Cutters[t.CutterIndex];
        dessineOutilNomme(d, c);
        longueurOutil = c.TotalLen;
    }
    d.translate(0, 0, longueurOutil + 30.0);
    H = longueurOutil + 30.0;

    const int nb = std::min(t.NbHolder, t.HolderList.count());
    for (int k = 1; k <= nb; ++k) {
        const int ih = t.HolderList[k];
        if (!lib.Holders.valid(ih))
            continue;
        const Holder& h = lib.Holders[ih];
        PieceNommee p;
        p.genre = PieceNommee::ComposantAssemblage;
        p.assemblage = index;
        p.position = k;
        const int nom = nouveauNom(p);
        float rgb[3] = {base.R, base.G, base.B};
        if (nom == e.NomSelectionne) {
            std::copy(std::begin(RougeSelection), std::end(RougeSelection), rgb);
            e.InfoBulle = h.Ident;
        }
        {
            PieceEnCours enCours(d, nom);
            dessineComposant(d, h, rgb);
        }
        const double haut = hauteurComposant(h);
        // Advanced outside the drawing step, so a component that fails to draw still leaves its
        // gap in the column.
        d.translate(0, 0, haut + 30.0);
        H += haut + 30.0;
    }
    e.HauteurAssemblages = H;
}

void Ajuste_Zoom_Assemblage(int largeur, int hauteur)
{
    const EtatVueAssemblage& e = etatStatique();
    float& echelle = OpenGL::vue().Echelle;
    // Extents up to 300 leave the scale alone. A height of 600 halves it, from 0.001 to 0.0005,
    // and a second call would halve it again, as the division works on the current scale.
    const double h = e.HauteurAssemblages / 300.0;
    if (h > 1)
        echelle = float(echelle / h);
    const double w = e.LargeurAssemblages / 300.0;
    if (w > 1)
        echelle = float(echelle / w);
    if (largeur <= 0 || hauteur <= 0)
        return;
    // The camera stands 10 from the origin with a field of 1 degree: the
    // picture's height shows 2 x 10 x tan(0.5 degree) at scale 1, its width
    // that much times its aspect. The row of candidates runs up the picture
    // (its width W), the columns across it (their height H); a twentieth is
    // kept free at each edge.
    const double champ = 20.0 * std::tan(0.5 * 3.14159265358979323846 / 180.0) * 0.9;
    const double aspect = double(largeur) / double(hauteur);
    // champ is about 0.157, so a width of 400 caps the scale near 0.00039. Taking the minimum
    // means this part never zooms in.
    if (e.LargeurAssemblages > 0)
        echelle = float(std::min(double(echelle), champ / e.LargeurAssemblages));
    if (e.HauteurAssemblages > 0)
        echelle = float(std::min(double(echelle), champ * aspect / e.HauteurAssemblages));
}

// ---------------------------------------------------------------------------

bool Souris(int bouton, bool shift, float x, float y)
{
    EtatVueAssemblage& e = etatStatique();
    OpenGL::EtatVue& v = OpenGL::vue();
    const float dx = x - v.SourisX;
    const float dy = y - v.SourisY;
    // Only the direction of the move counts, not its length. Both buttons together (3) neither pan
    // nor zoom, though the position is still stored.
    if (bouton == 1 && !shift) {
        if (std::abs(dx) > std::abs(dy)) {
            e.DecalageVueZ += dx > 0 ? 60.0f : -60.0f;
        } else if (dy > 0) {
            e.DecalageVueY -= 60.0f;
        } else if (dy < 0) {
            e.DecalageVueY += 60.0f;
        }
    } else if (bouton == 2 && !shift) {
        if (dy < 0)
            v.Echelle -= 0.00002f;
        else if (dy > 0)
            v.Echelle += 0.00002f;
        // One step of 0.00002 can take a small scale below zero, which would mirror the picture.
        if (v.Echelle < 0)
            v.Echelle = 0.00001f;
    }
    if (bouton != 0) {
        v.SourisX = x;
        v.SourisY = y;
    }
    return bouton == 0 && !shift;
}

bool Touche(int code)
{
    if (code != 105) // "i" only, the upper-case "I" does nothing
        return false;
    // The key only switches the iso view on; Reinitialise_Vue switches it off.
    OpenGL::VueIso() = true;
    return true;
}

void Reinitialise_Vue()
{
    EtatVueAssemblage& e = etatStatique();
    OpenGL::EtatVue& v = OpenGL::vue();
    // The scale must be reset before the fit, which divides whatever scale it finds.
    v.Echelle = 0.001f;
    v.EchelleReference = 0.001f;
    e.DecalageVueY = 0;
    e.DecalageVueZ = 0;
    OpenGL::VueIso() = false;
    // Called without a picture size, so only the 300 mm rule applies and not the fit to the
    // picture's edges.
    Ajuste_Zoom_Assemblage();
}

} // namespace OpenGlAssemblage
