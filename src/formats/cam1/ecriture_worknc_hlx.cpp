#include "formats/cam1/ecriture_worknc_hlx.h"

#include "core/commun_xml.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/ecriture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_import.h"

#include "model/contour_sans_arcs.h"
#include "model/library.h"

#include <QSet>
#include <cmath>
#include <vector>

namespace ECRITURE_WORKNC {

namespace {

const QString IdHolder = QStringLiteral("00000000-0000-0000-0000-000000000000");

QString idComposant(int position) { return QStringLiteral("00000000-0000-0000-0000-00000000000") + QString::number(position); }

QString t(const QString& texte) { return Texte_Element_CTX(texte); }

class Sortie {
public:
    void ligne(int indent, const QString& texte) { Commun_XML::Ecrire_Ligne_UTF8(w_, QString(indent, QLatin1Char(' ')) + texte); }
    void point(int indent, float x, float y)
    {
        ligne(indent, QStringLiteral("<Point x=\"%1\" y=\"%2\" />").arg(vb::CStr(x), vb::CStr(y)));
    }
    QByteArray octets() const { return w_.bytes(); }

private:
    textlines::LineWriter w_;
};

bool aProfil(const Holder& h) { return h.Profil.count() > 0; }
bool estCentre(const ProfilPoint& p) { return model::Centre_Arc(p); }
bool marqueCone(const ProfilPoint& p) { return p.Mark == QLatin1String("C"); }

// The first of points 1 to n - 1 that fits, 0 when none does.
template <typename Critere>
int premier(const VBArray<ProfilPoint>& p, Critere critere)
{
    for (int i = 1; i <= p.count() - 1; ++i)
        if (critere(p[i]))
            return i;
    return 0;
}

// The component's own outline: from the first point's height (0 when it lies
// below -0.1 or above 0) up to the gauge length, without the coupling cone
// and the arc centres. Without a profile, the two coupling radii.
void profilComposant(Sortie& s, const Holder& h)
{
    const float L = h.Length;
    if (!aProfil(h)) {
        s.point(16, h.CpDn.Diam / 2, 0);
        s.point(16, h.CpUp.Diam / 2, L);
        return;
    }
    // An outline that starts above the component's origin (an insert seat
    // standing off its base, a part drawn from its collar) stays where it
    // stands: moved down to 0, the component would come back shorter by
    // that height, and the stack of the assembly with it.
    float b = h.Profil[1].Y;
    if (b < -0.1f || b > 0)
        b = 0;
    float x = 0, y = 0;
    bool ecrit = false;
    for (const ProfilPoint& p : h.Profil) {
        const float d = p.Y - b;
        if (d >= 0 && d <= L - b && p.Mark.isEmpty() && !estCentre(p)) {
            s.point(16, p.X, d);
            x = p.X;
            y = d;
            ecrit = true;
        }
    }
    // An outline drawn short of the gauge length (up to the flange, the
    // gauge at the spindle face) is closed on the axis up to it: the reader
    // takes the component's length from the outline's last point.
    if (ecrit && L - b > y + 1e-4f) {
        if (std::fabs(x) > 1e-4f)
            s.point(16, 0, y);
        s.point(16, 0, L - b);
    }
}

// The spindle-side connector's outline: its cone (points marked "C"), from
// the point before the cone, heights taken from that point. Nothing when the
// component has no profile; an empty outline when it has no cone.
void contourCoteBroche(Sortie& s, const Holder& h)
{
    if (!aProfil(h))
        return;
    const VBArray<ProfilPoint>& p = h.Profil;
    const int n = p.count();
    s.ligne(12, QStringLiteral("<Profile>"));
    const int debut = premier(p, marqueCone);
    if (debut > 0) {
        // A cone from the first point starts at the origin.
        const ProfilPoint avant = debut > 1 ? p[debut - 1] : ProfilPoint{};
        s.point(16, avant.X, 0);
        for (int j = debut; j <= n - 1; ++j)
            if (marqueCone(p[j]) && !estCentre(p[j]))
                s.point(16, p[j].X, p[j].Y - avant.Y);
    }
    s.ligne(12, QStringLiteral("</Profile>"));
}

// The tool-side connector's outline: the part of the profile below 0, from
// the first point at or above 0 back down to the second point. Only for a
// profile that starts below 0.
void contourCoteOutil(Sortie& s, const Holder& h)
{
    if (!aProfil(h) || !(h.Profil[1].Y < 0))
        return;
    const VBArray<ProfilPoint>& p = h.Profil;
    s.ligne(12, QStringLiteral("<Profile>"));
    const int debut = premier(p, [](const ProfilPoint& q) { return q.Y >= 0 && !estCentre(q); });
    for (int j = debut; j >= 2; --j)
        if (!estCentre(p[j]))
            s.point(16, p[j].X, p[j].Y);
    s.ligne(12, QStringLiteral("</Profile>"));
}

enum class Cote { Broche, Outil };

void connecteur(Sortie& s, const LECTURE_WORKNC::CorrespondanceWNC& c, const Holder& h, Cote cote)
{
    s.ligne(8, QStringLiteral("<Connector group=\"%1\" type=\"%2\">").arg(t(c.Couplage.Group), t(c.NomWNC)));
    s.ligne(12, QStringLiteral("<Attributes>"));
    s.ligne(16, QStringLiteral("<Attribute name=\"Name\">%1</Attribute>").arg(t(c.NomWNC)));
    s.ligne(12, QStringLiteral("</Attributes>"));
    if (cote == Cote::Broche)
        contourCoteBroche(s, h);
    else
        contourCoteOutil(s, h);
    s.ligne(8, QStringLiteral("</Connector>"));
}

void debut(Sortie& s, const QString& nom, const QString& remarque, int nbComposants)
{
    s.ligne(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    s.ligne(0, QStringLiteral("<HolderInfo version=\"1.3.0\">"));
    s.ligne(4, QStringLiteral("<Holders>"));
    s.ligne(8, QStringLiteral("<Holder id=\"%1\" name=\"%2\">").arg(IdHolder, t(nom)));
    s.ligne(12, QStringLiteral("<Attributes>"));
    s.ligne(16, QStringLiteral("<Attribute name=\"Comment\">%1</Attribute>").arg(t(remarque)));
    s.ligne(12, QStringLiteral("</Attributes>"));
    s.ligne(12, QStringLiteral("<Components>"));
    for (int k = 1; k <= nbComposants; ++k)
        s.ligne(16, QStringLiteral("<Component idref=\"%1\" />").arg(idComposant(k)));
    s.ligne(12, QStringLiteral("</Components>"));
    s.ligne(9, QStringLiteral("</Holder>"));
    s.ligne(4, QStringLiteral("</Holders>"));
    s.ligne(4, QStringLiteral("<Components>"));
}

// type: the attribute text between id and bottomConnector ("" for none).
void composant(Sortie& s, const Holder& h, int position, const QString& type)
{
    const QString haut = Correspondance_Sortie(h.CpUp).NomWNC;
    const QString bas = Correspondance_Sortie(h.CpDn).NomWNC;
    s.ligne(8, QStringLiteral("<Component topConnector=\"%1\" id=\"%2\"%3 bottomConnector=\"%4\">")
                   .arg(t(haut), idComposant(position), type, t(bas)));
    s.ligne(13, QStringLiteral("<Attributes>"));
    s.ligne(17, QStringLiteral("<Attribute name=\"Name\">%1</Attribute>").arg(t(h.Ident)));
    s.ligne(13, QStringLiteral("</Attributes>"));
    s.ligne(13, QStringLiteral("<Profile>"));
    profilComposant(s, h);
    s.ligne(13, QStringLiteral("</Profile>"));
    s.ligne(8, QStringLiteral("</Component>"));
}

void chargerConnecteurs() { LECTURE_WORKNC::Lecture_Import_WNC(LECTURE_WORKNC::Chemin_Import_WNC()); }

bool ecrire(const QString& chemin, const QByteArray& octets) { return textlines::saveFileAtomically(chemin, octets); }

// The component with its arcs as points: an outline of this file is a list
// of points, and an arc left as its chord would make the holder thinner
// than it is in the collision check.
Holder sansArcs(const Holder& h)
{
    Holder r = h;
    r.Profil = model::Contour_Sans_Arcs(h.Profil);
    r.NbProfil = r.Profil.count();
    // A coupling without name comes back as the generic coupling the
    // outline gives: written so, a second export of what was read writes
    // the connectors of the first. Without outline the couplings' diameters
    // draw the component, and stay.
    const VBArray<ProfilPoint>& p = r.Profil;
    const int n = p.count();
    if (n > 0 && r.CpDn.Name.isEmpty())
        r.CpDn = LECTURE_WORKNC::Couplage_Bas_Contour(p);
    if (n > 0 && r.CpUp.Name.isEmpty())
        r.CpUp = LECTURE_WORKNC::Couplage_Haut_Contour(p, r.Remark);
    return r;
}

} // namespace

QByteArray Texte_HLX_Composant(const Holder& lu)
{
    const Holder h = sansArcs(lu);
    Sortie s;
    debut(s, h.Ident, h.Remark, 1);
    composant(s, h, 1, QString());
    s.ligne(4, QStringLiteral("</Components>"));
    s.ligne(4, QStringLiteral("<Connectors>"));
    connecteur(s, Correspondance_Sortie(h.CpUp), h, Cote::Broche);
    connecteur(s, Correspondance_Sortie(h.CpDn), h, Cote::Outil);
    s.ligne(4, QStringLiteral("</Connectors>"));
    s.ligne(0, QStringLiteral("</HolderInfo>"));
    return s.octets();
}

QByteArray Texte_HLX_Assemblage(const ToolListe& lib, const Tool& a)
{
    std::vector<Holder> composants;
    for (int k = 1; k <= a.HolderList.count(); ++k)
        if (lib.Holders.valid(a.HolderList[k]))
            composants.push_back(sansArcs(lib.Holders[a.HolderList[k]]));
    QList<const Holder*> pile;
    for (const Holder& h : composants)
        pile << &h;
    const QString nom = pile.size() == 1 && settings().ExportStructHLDBase ? pile.front()->Ident : a.Ident;
    // The import gives every assembly its tool file's name up to its first
    // dot as remark: that is no comment of the holder library.
    const qsizetype point = a.Ident.indexOf(QLatin1Char('.'));
    const QString remarque = a.Remark == (point < 0 ? a.Ident : a.Ident.left(point)) ? QString() : a.Remark;
    Sortie s;
    debut(s, nom, remarque, int(pile.size()));
    for (int k = 0; k < pile.size(); ++k) {
        const int classe = pile[k]->NumTyp;
        const QString type = classe == 2 || classe == 3 ? QStringLiteral(" type=\"extension\"")
                             : classe == 6           ? QStringLiteral(" type=\"spindle\"")
                                                     : QString();
        composant(s, *pile[k], k + 1, type);
    }
    s.ligne(4, QStringLiteral("</Components>"));
    s.ligne(4, QStringLiteral("<Connectors>"));
    QSet<QString> ecrits;
    for (const Holder* h : pile) {
        const LECTURE_WORKNC::CorrespondanceWNC haut = Correspondance_Sortie(h->CpUp);
        if (!ecrits.contains(haut.NomWNC)) {
            ecrits.insert(haut.NomWNC);
            connecteur(s, haut, *h, Cote::Broche);
        }
        const LECTURE_WORKNC::CorrespondanceWNC bas = Correspondance_Sortie(h->CpDn);
        if (!ecrits.contains(bas.NomWNC)) {
            ecrits.insert(bas.NomWNC);
            connecteur(s, bas, *h, Cote::Outil);
        }
    }
    s.ligne(4, QStringLiteral("</Connectors>"));
    s.ligne(0, QStringLiteral("</HolderInfo>"));
    return s.octets();
}

bool Ecriture_HLX_Composant(const QString& chemin, const Holder& composant)
{
    chargerConnecteurs();
    return ecrire(chemin, Texte_HLX_Composant(composant));
}

bool Ecriture_HLX_Assemblage(const QString& chemin, const Tool& assemblage)
{
    chargerConnecteurs();
    return ecrire(chemin, Texte_HLX_Assemblage(Librairie(), assemblage));
}

} // namespace ECRITURE_WORKNC
