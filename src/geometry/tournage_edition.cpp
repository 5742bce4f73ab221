/*
 * Applies the dialog's choices to a cutter and converts lengths between millimetres and the tool's
 * unit. Choisir records which cutter is edited, and Outil finds it again for each edit, refusing
 * it once its identity differs. Style and length L also update the field that depends on them.
 */
#include "geometry/tournage_edition.h"

#include "core/vb.h"
#include "model/aa_module_conversion_tournage.h"
#include "model/affecter_definition_plug.h"

namespace Tournage_Edition {

QString Identite(const Cutter& outil) { return outil.UID.isEmpty() ? outil.Ident : outil.UID; }

OutilEdite Choisir(const ToolListe& lib, int index)
{
    if (index <= 0 || !lib.Cutters.valid(index)) return {};
    return {index, Identite(lib.Cutters[index])};
}

Cutter* Outil(ToolListe& lib, const OutilEdite& e)
{
    if (e.index <= 0 || !lib.Cutters.valid(e.index)) return nullptr;
    Cutter& c = lib.Cutters[e.index];
    return Identite(c) == e.identite ? &c : nullptr;
}

bool EnPouces(const Cutter& outil) { return outil.Unit.toLower() == QLatin1String("in"); }

float Lire_Longueur(const Cutter& outil, const QString& texte)
{
    const double v = vb::Val(texte);
    // Storage stays in millimetres: ".5" typed for an inch tool stores 12.7.
    return float(EnPouces(outil) ? v * 25.4 : v);
}

QString Afficher_Longueur(const Cutter& outil, double mm)
{
    return vb::CStr(float(EnPouces(outil) ? mm / 25.4 : mm));
}

Insert& Premiere_Plaquette(Cutter& outil)
{
    // A count below 1 blanks the first slot even if the array still holds an insert there.
    if (outil.NbInsert < 1 || !outil.Insert.valid(1)) {
        outil.NbInsert = 1;
        outil.Insert.resize(1);
        outil.Insert[1] = Insert{};
    }
    return outil.Insert[1];
}

float Angle_Resultant(const LatheHolder& h) { return 90 - (h.LeadAngle + h.ReliefAngle); }

void Choisir_Style(Cutter& outil, const QString& style)
{
    outil.LatheHolder.Style = style;
    outil.LatheHolder.LeadAngle = AA_Module_Conversion::Angle_Style_Porte_Plaquette(style);
}

void Choisir_Longueur_L(Cutter& outil, float mm)
{
    outil.LatheHolder.L = mm;
    outil.TotalLen = mm;
}

void Choisir_Connexion(Cutter& outil, const QString& nom)
{
    // An empty name skips the lookup and assigns a blank plug.
    Affecter_Definition_Plug(outil.CpUp, nom.isEmpty() ? Plug{} : LECTURE_PLUGLIST_V33::Definition_Plug(nom));
}

} // namespace Tournage_Edition
