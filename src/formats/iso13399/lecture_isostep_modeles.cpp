// The decoders of geometric models and of their placement relative to each
// other: the model files, their coordinate spaces, the transformations and
// the points and directions that make them.

#include "core/fonction_texte.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"

namespace LECTURE_ISOSTEP {

namespace {

const std::vector<TypeAccepte<EXTERNAL_MODEL>>& Types_Modele()
{
    static const std::vector<TypeAccepte<EXTERNAL_MODEL>> types = {
        {"EXTERNAL_GEOMETRIC_MODEL", Decode_EXTERNAL_GEOMETRIC_MODEL},
        {"EXTERNAL_PICTURE", Decode_EXTERNAL_PICTURE},
    };
    return types;
}

// EXTERNAL_GEOMETRIC_MODEL and EXTERNAL_PICTURE differ only in the type of
// their coordinate space.
Attributs<EXTERNAL_MODEL> Attributs_Modele(const char* espace, Decodeur<CARTESIAN_COORDINATE_SPACE> decodeur)
{
    return {
        Texte(0, &EXTERNAL_MODEL::text_0),
        Suivi(1, &EXTERNAL_MODEL::Is_defined_as, "Is_defined_as", false, {{"DIGITAL_FILE", Decode_DIGITAL_FILE}}),
        Suivi(2, &EXTERNAL_MODEL::Is_defined_in, "Is_defined_in", false, {{espace, decodeur}}),
        Texte(3, &EXTERNAL_MODEL::text_3),
    };
}

// The two units of a coordinate space, the elements of the list that is its
// one attribute.
Attributs<CARTESIAN_COORDINATE_SPACE> Attributs_Espace()
{
    return {
        {Tout, [](const Decodage& d, CARTESIAN_COORDINATE_SPACE& r, const QString&) {
             const QStringList elements = Decouper(Texte_Entre_Parentheses(d.arguments()));
             const std::vector<TypeAccepte<QString>> unite = {{"UNIT", Unite}};
             Suivre(d, Element(elements, 0), QStringLiteral("Is_defined_as"), false, unite, r.Is_defined_as);
             Suivre(d, Element(elements, 1), QStringLiteral("Is_defined_in"), false, unite, r.Is_defined_in);
         }},
    };
}

// A direction followed into one column of the axes.
Attribut<TRANSFORMATION> Colonne(int piece, int colonne, const char* attribut)
{
    const QString nom = QString::fromLatin1(attribut);
    return {piece, [=](const Decodage& d, TRANSFORMATION& r, const QString& p) {
                Point3D v;
                if (!Suivre<Point3D>(d, p, nom, false, {{"DIRECTION", Decode_DIRECTION}}, v))
                    return;
                r.axes[static_cast<size_t>(colonne)] = v.X;
                r.axes[static_cast<size_t>(3 + colonne)] = v.Y;
                r.axes[static_cast<size_t>(6 + colonne)] = v.Z;
            }};
}

Attributs<TRANSFORMATION> Attributs_Transformation(bool espace)
{
    Attributs<TRANSFORMATION> a = {
        Colonne(0, 0, "DIRECTION_X"),
        Colonne(1, 1, "DIRECTION_Y"),
        Suivi(2, &TRANSFORMATION::origin, "ORIGINE", false, {{"CARTESIAN_POINT", Decode_CARTESIAN_POINT}}),
    };
    if (espace)
        a.push_back(Colonne(3, 2, "DIRECTION_Z"));
    return a;
}

// How many points the decoders of this read have left out: a transformation
// compares it before and after reading its own points.
int& Points_Refuses()
{
    static int n = 0;
    return n;
}

// A coordinate left out: noted in the read's report (there is none outside
// a read) with the file line of the point's instance and the instance itself,
// once however many references lead to the point.
void Refuser_Coordonnee(const Decodage& d, Fonction::Nombre_Lu lu, const QString& texte)
{
    ++Points_Refuses();
    ModuleGeneral::NombresLecture* nombres = Nombres_Lecture();
    if (!nombres)
        return;
    const int i = d.instances().Recherche_Texte(d.texte());
    if (i != 0 && !d.instances().Premiere_Mention(i))
        return;
    // An empty place in the list is no coordinate either.
    if (lu.etat == Fonction::Nombre_Lu::Vide)
        lu.etat = Fonction::Nombre_Lu::Pas_Nombre;
    const int ligne = i != 0 ? d.instances()[i].Ligne : 0;
    const QString champ =
        i != 0 ? QLatin1Char('#') + QString::number(d.instances()[i].Numero) + QLatin1Char(' ') + d.type() : d.type();
    nombres->refuser(lu, ligne, champ, texte);
}

// Three numbers in the parentheses of the argument text, whatever stands
// before them (a name); any other count leaves the point at 0, 0, 0. Each is
// a STEP real read whole ("1.", "-2.5E-3", "1.E+2"); one that is not wholly a
// number ("12mm", "1.#INF", "NaN"), or that a Single cannot hold, leaves the
// whole point out: no coordinate is made up in its place.
const Attributs<Point3D>& Attributs_Point()
{
    static const Attributs<Point3D> attributs = {
        {Tout, [](const Decodage& d, Point3D& r, const QString&) {
             const QStringList e = Decouper(Texte_Entre_Parentheses(d.arguments()));
             if (e.size() != 3)
                 return;
             double xyz[3] = {};
             for (int i = 0; i < 3; ++i) {
                 const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(e[i]);
                 if (!lu.ok()) {
                     Refuser_Coordonnee(d, lu, e[i]);
                     return;
                 }
                 xyz[i] = lu.valeur;
             }
             r.X = xyz[0];
             r.Y = xyz[1];
             r.Z = xyz[2];
         }},
    };
    return attributs;
}

// A transformation one of whose points or directions was left out is left
// out whole: axes and origin made partly of zeros would place the model
// somewhere the file never said.
TRANSFORMATION Transformation(const Instances& t, const QString& type, const QString& texte,
                              const Attributs<TRANSFORMATION>& attributs)
{
    const int avant = Points_Refuses();
    const TRANSFORMATION r = Decoder(t, type, texte, attributs);
    if (Points_Refuses() == avant)
        return r;
    const int i = t.Recherche_Texte(texte);
    if (i != 0 && t.Premiere_Mention(i))
        Journal(Ressource::MyLoadResString(21693).arg(t[i].Numero).arg(type).arg(t[i].Ligne));
    return TRANSFORMATION{};
}

} // namespace

GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION(
    const Instances& t, const QString& texte)
{
    using R = GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION;
    static const Attributs<R> attributs = {
        TexteOuMLS(0, &R::description, "description"),
        Suivi(1, &R::model_placement, "model_placement", false,
              {{"TRANSFORMATION_3D", Decode_TRANSFORMATION_3D}, {"TRANSFORMATION_2D", Decode_TRANSFORMATION_2D}}),
        Suivi(2, &R::related, "related", false, Types_Modele()),
        Suivi(3, &R::relating, "relating", false, Types_Modele()),
        Texte(4, &R::text_4),
    };
    return Decoder(t, QStringLiteral("GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION"), texte, attributs);
}

EXTERNAL_MODEL Decode_EXTERNAL_GEOMETRIC_MODEL(const Instances& t, const QString& texte)
{
    static const Attributs<EXTERNAL_MODEL> attributs =
        Attributs_Modele("CARTESIAN_COORDINATE_SPACE_3D", Decode_CARTESIAN_COORDINATE_SPACE_3D);
    return Decoder(t, QStringLiteral("EXTERNAL_GEOMETRIC_MODEL"), texte, attributs);
}

EXTERNAL_MODEL Decode_EXTERNAL_PICTURE(const Instances& t, const QString& texte)
{
    static const Attributs<EXTERNAL_MODEL> attributs =
        Attributs_Modele("CARTESIAN_COORDINATE_SPACE_2D", Decode_CARTESIAN_COORDINATE_SPACE_2D);
    return Decoder(t, QStringLiteral("EXTERNAL_PICTURE"), texte, attributs);
}

CARTESIAN_COORDINATE_SPACE Decode_CARTESIAN_COORDINATE_SPACE_3D(const Instances& t, const QString& texte)
{
    static const Attributs<CARTESIAN_COORDINATE_SPACE> attributs = Attributs_Espace();
    return Decoder(t, QStringLiteral("CARTESIAN_COORDINATE_SPACE_3D"), texte, attributs);
}

CARTESIAN_COORDINATE_SPACE Decode_CARTESIAN_COORDINATE_SPACE_2D(const Instances& t, const QString& texte)
{
    static const Attributs<CARTESIAN_COORDINATE_SPACE> attributs = Attributs_Espace();
    return Decoder(t, QStringLiteral("CARTESIAN_COORDINATE_SPACE_2D"), texte, attributs);
}

TRANSFORMATION Decode_TRANSFORMATION_3D(const Instances& t, const QString& texte)
{
    static const Attributs<TRANSFORMATION> attributs = Attributs_Transformation(true);
    return Transformation(t, QStringLiteral("TRANSFORMATION_3D"), texte, attributs);
}

TRANSFORMATION Decode_TRANSFORMATION_2D(const Instances& t, const QString& texte)
{
    static const Attributs<TRANSFORMATION> attributs = Attributs_Transformation(false);
    return Transformation(t, QStringLiteral("TRANSFORMATION_2D"), texte, attributs);
}

Point3D Decode_DIRECTION(const Instances& t, const QString& texte)
{
    return Decoder(t, QStringLiteral("DIRECTION"), texte, Attributs_Point());
}

Point3D Decode_CARTESIAN_POINT(const Instances& t, const QString& texte)
{
    return Decoder(t, QStringLiteral("CARTESIAN_POINT"), texte, Attributs_Point());
}

} // namespace LECTURE_ISOSTEP
