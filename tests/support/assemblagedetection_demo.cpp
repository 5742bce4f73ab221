#include "support/assemblagedetection_demo.h"

#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

#include <initializer_list>

namespace AssemblageDetection::Demo {

namespace {

Coupling connexion(const QString& type, const QString& nom, float mini = 0, float maxi = 0,
                   std::initializer_list<float> tailles = {}, float diam = 0)
{
    Coupling c;
    c.Type = type;
    c.Name = nom;
    c.MinDiam = mini;
    c.MaxDiam = maxi;
    c.Diam = diam;
    for (float t : tailles)
        c.ListDiam.append(t);
    c.NbDiam = float(c.ListDiam.count());
    return c;
}

Coupling forme(const QString& nom)
{
    return connexion(QStringLiteral("FORM"), nom);
}

int composant(const QString& nom, int classe, const Coupling& bas, const Coupling& haut, float longueur)
{
    Holder h;
    h.Ident = nom;
    h.NumTyp = classe;
    h.Type = AA_Module_Conversion::Nom_Type_Composant(classe);
    h.CpDn = bas;
    h.CpUp = haut;
    h.Length = longueur;
    h.TotalLen = longueur;
    h.Unit = QStringLiteral("MM");
    return model::library().addListedHolder(h);
}

int outil(const QString& nom, int type, const Coupling& cp, float queue, float longueur)
{
    Cutter c;
    c.Ident = nom;
    c.NumType = type;
    c.CpUp = cp;
    c.ShankDiam = queue;
    c.Diameter = queue;
    c.Length = longueur;
    c.TotalLen = longueur;
    c.SettingLen = longueur;
    c.CutEdgeLen = longueur / 2;
    c.Unit = QStringLiteral("MM");
    return model::library().addListedCutter(c);
}

// A small deterministic generator (the same library for the same seed on every machine).
class Alea {
public:
    explicit Alea(unsigned graine) : etat_(graine * 2654435761u + 12345u) {}
    unsigned suivant()
    {
        etat_ = etat_ * 1664525u + 1013904223u;
        return etat_ >> 8;
    }
    int entre(int a, int b) { return a + int(suivant() % unsigned(b - a + 1)); }

private:
    unsigned etat_;
};

} // namespace

void Bibliotheque_Essai()
{
    model::reset();
    ToolListe& lib = model::library();
    lib.Ident = QStringLiteral("ESSAI ASSEMBLAGES");
    const QString clamp = QStringLiteral("CLAMP");
    const QString enumType = QStringLiteral("ENUM");

    outil(QStringLiteral("FRAISE D12"), 1, Coupling{}, 12, 50);
    outil(QStringLiteral("FORET CLAMP"), 2, connexion(clamp, QStringLiteral("D12"), 12, 12), 12, 80);

    composant(QStringLiteral("PINCE ER32 12-20"), 3, connexion(clamp, QStringLiteral("ER32"), 12, 20),
              forme(QStringLiteral("HSK63")), 40);
    composant(QStringLiteral("DOUILLE WELDON 12"), 3, connexion(enumType, QStringLiteral("WELDON"), 0, 0, {12}),
              forme(QStringLiteral("HSK63")), 35);
    composant(QStringLiteral("RALLONGE WELDON 12"), 2, connexion(enumType, QStringLiteral("WELDON"), 0, 0, {12}),
              forme(QStringLiteral("HSK63")), 60);
    composant(QStringLiteral("RALLONGE HSK63"), 2, forme(QStringLiteral("HSK63")), forme(QStringLiteral("HSK63")),
              100.5f);
    composant(QStringLiteral("CONE SK40 HSK63"), 1, forme(QStringLiteral("HSK63")), forme(QStringLiteral("SK40")), 60);
    composant(QStringLiteral("CONE BT40 HSK63"), 1, forme(QStringLiteral("HSK63")), forme(QStringLiteral("BT40")),
              59.4f);
    composant(QStringLiteral("FRETTAGE SK40 D6-12"), 1, connexion(clamp, QStringLiteral("SHRINK"), 6, 12),
              forme(QStringLiteral("SK40")), 80);
    composant(QStringLiteral("BROCHE SK40"), 6, forme(QStringLiteral("SK40")), Coupling{}, 0);
}

void Ajouter_Frettages(int n)
{
    for (int k = 1; k <= n; ++k)
        composant(QStringLiteral("FRETTAGE ") + QString::number(k), 1,
                  connexion(QStringLiteral("CLAMP"), QStringLiteral("SHRINK"), 6, 12), forme(QStringLiteral("SK40")),
                  70);
}

void Bibliotheque_Generee(int nbOutils, int nbComposants, unsigned graine)
{
    model::reset();
    ToolListe& lib = model::library();
    lib.Ident = QStringLiteral("BIBLIOTHEQUE GENEREE");
    Alea alea(graine);
    const QString clamp = QStringLiteral("CLAMP");
    const QString combi = QStringLiteral("COMBI");
    const QString enumType = QStringLiteral("ENUM");

    // Interfaces between holders (HSK, Capto, KM ... sizes) and spindle tapers.
    const int nbInterfaces = 32;
    const auto interfaceAuHasard = [&] { return QStringLiteral("IF%1").arg(alea.entre(1, nbInterfaces), 2, 10, QLatin1Char('0')); };
    const QString broches[] = {QStringLiteral("SK40"), QStringLiteral("BT40"), QStringLiteral("SK50"),
                               QStringLiteral("BT50"), QStringLiteral("HSK63A"), QStringLiteral("HSK100A")};
    const auto brocheAuHasard = [&] { return broches[alea.entre(0, 5)]; };
    const float queues[] = {3, 4, 5, 6, 8, 10, 12, 16, 20, 25, 32};

    for (int i = 1; i <= nbOutils; ++i) {
        const float queue = queues[alea.entre(0, 10)];
        Coupling cp;
        const int sorte = alea.entre(1, 10);
        if (sorte == 1)
            cp = forme(interfaceAuHasard());
        else if (sorte == 2)
            cp = connexion(combi, interfaceAuHasard(), 0, 0, {}, queue);
        outil(QStringLiteral("OUTIL %1 D%2").arg(i).arg(double(queue)), alea.entre(1, 20), cp, queue,
              float(alea.entre(30, 150)));
    }

    for (int i = 1; i <= nbComposants; ++i) {
        const int tirage = alea.entre(1, 100);
        const float longueur = float(alea.entre(20, 160)) + (alea.entre(0, 1) ? 0.5f : 0.f);
        if (tirage <= 40) {
            // Tool holder or collet: a clamping range, or a few fixed sizes.
            Coupling bas;
            if (alea.entre(1, 5) == 1) {
                bas = connexion(enumType, QStringLiteral("WELDON"), 0, 0,
                                {queues[alea.entre(0, 10)], queues[alea.entre(0, 10)]});
            } else {
                const int d = alea.entre(2, 30);
                bas = connexion(clamp, QStringLiteral("ER"), float(d), float(d + alea.entre(1, 8)));
            }
            Coupling haut = forme(interfaceAuHasard());
            if (alea.entre(1, 10) == 1)
                haut = connexion(combi, interfaceAuHasard(), 0, 0, {}, float(alea.entre(20, 60)));
            composant(QStringLiteral("PINCE %1").arg(i), 3, bas, haut, longueur);
        } else if (tirage <= 65) {
            Coupling bas = forme(interfaceAuHasard());
            if (alea.entre(1, 6) == 1) {
                const int d = alea.entre(3, 25);
                bas = connexion(clamp, QStringLiteral("SHRINK"), float(d), float(d + alea.entre(2, 10)));
            } else if (alea.entre(1, 10) == 1) {
                const int d = alea.entre(20, 50);
                bas = connexion(combi, interfaceAuHasard(), float(d), float(d + 10), {}, float(d + 5));
            }
            composant(QStringLiteral("RALLONGE %1").arg(i), 2, bas, forme(interfaceAuHasard()), longueur);
        } else if (tirage <= 95) {
            Coupling bas = forme(interfaceAuHasard());
            if (alea.entre(1, 8) == 1) {
                const int d = alea.entre(3, 20);
                bas = connexion(clamp, QStringLiteral("SHRINK"), float(d), float(d + alea.entre(2, 12)));
            }
            composant(QStringLiteral("CONE %1").arg(i), 1, bas, forme(brocheAuHasard()), longueur);
        } else {
            composant(QStringLiteral("BROCHE %1").arg(i), 6, forme(brocheAuHasard()), Coupling{}, 0);
        }
    }
}

} // namespace AssemblageDetection::Demo
