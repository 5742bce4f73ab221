#include "libfiles/ecriture_powermill.h"

#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"
#include "model/mesures_poche.h"

#include <QStringList>
#include <algorithm>

namespace ECRITURE_PowerMill {

using ECRITURE_XML::Sortie;

namespace {

QString regle() { return QStringLiteral("// ") + QString(85, QLatin1Char('-')); }

void blocPoche(Sortie& f, const ToolListe& lib, const Tset& t)
{
    const QString nom = Texte_Macro(t.Name);
    const QString edit = QStringLiteral("   EDIT NCPROGRAM $PName ITEM $Count COMPONENT $MillePos ");
    f.ligne(QStringLiteral("// Tool : '") + nom + QLatin1Char('\''));
    f.ligne(QStringLiteral("IF ($TName == '") + nom + QStringLiteral("') {"));
    f.ligne(QStringLiteral("   PRINT =  'Trouve :' + $TName + ' / ' + $Count + ' / ' + $MillePos"));
    f.ligne(edit + QStringLiteral("TOOLNUMBER '") + QString::number(t.Number) + QLatin1Char('\''));
    f.ligne(edit + QStringLiteral("LENGTH '") + vb::CStr(model::Longueur_Poche(lib, t)) + QLatin1Char('\''));
    f.ligne(QStringLiteral("   // EDIT NCPROGRAM $PName ITEM $Count COMPONENT $MillePos TOOLNAME ") + Texte_Macro(t.Ident));
    f.ligne(QStringLiteral("   $Result=$Result+1"));
    f.ligne(QStringLiteral("}"));
    f.ligne(QString());
}

} // namespace

QString Texte_Macro(const QString& texte)
{
    QString t = AA_Module_Conversion::Remplace_Apostrophe(texte);
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    if (t != texte)
        ModuleGeneral::Message_Statut(QStringLiteral("Macro PowerMill : nom écrit sans apostrophe ni saut de ligne : ") + t);
    return t;
}

void Entete_Macro_Magasin(Sortie& f)
{
    const QString r = regle();
    const QStringList lignes{
        r,
        QStringLiteral("// Macro généré automatiquement par Tallemo V2.11"),
        r,
        QStringLiteral("// "),
        QStringLiteral("// Objet de la macro :"),
        QStringLiteral("//           mise à jour numéro d'outil et jauge depuis export Tallemo macro PowerMill"),
        r,
        QStringLiteral("//  Options d'export :"),
        QStringLiteral("//----------------------"),
        QStringLiteral("//      -  Modifier l'ID Outil                             [ ]"),
        r,
        QStringLiteral("// Version de la macro : 2.0 du 09/06/2015"),
        r,
        QStringLiteral("FUNCTION Main( )"),
        QStringLiteral("{"),
        QStringLiteral("STRING $NC_Name=''"),
        QStringLiteral("INT $Counter = 0"),
        QStringLiteral("INT $Result = 0"),
        QStringLiteral("INT $Counter_Result = 0"),
        QStringLiteral(" //"),
        QStringLiteral(" STRING LIST $Multiple_NcProg = {}"),
        QStringLiteral(" $Multiple_NcProg = INPUT ENTITY MULTIPLE NCPROGRAM \"Merci de sélectionner les programmes CN à traiter.\""),
        QStringLiteral(" //"),
        QStringLiteral(" // Create the NC program list to edit"),
        QStringLiteral(" FOREACH item IN $Multiple_NcProg {"),
        QStringLiteral("     //"),
        QStringLiteral("     $Counter = 0"),
        QStringLiteral("     $Result = 0"),
        QStringLiteral("     $NC_Name=$item"),
        QStringLiteral("     FOREACH ent IN components(entity('ncprogram',$NC_Name)) {"),
        QStringLiteral("         // PRINT = string(ent.Name) + ' / ' + string(ent.ToolNumber.Value) + ' / ' + string(ent.ToolName.Value)"),
        QStringLiteral("         CALL assign_tool($NC_Name,ent.ToolName.Value,$counter,$Counter_Result)"),
        QStringLiteral("         // Activate new counter"),
        QStringLiteral("         $Counter = $Counter + 1"),
        QStringLiteral("         $Result = $Result + $Counter_Result"),
        QStringLiteral("     }"),
        QStringLiteral("     NCTOOLPATH APPLY"),
        QStringLiteral(" MESSAGE INFO  'Mise a jour magasin :' + $NC_Name + ' -> ' + $Counter + ' / ' + $Result"),
        QStringLiteral(" }"),
        QStringLiteral("}    "),
        QStringLiteral(" "),
        r,
        r,
        QStringLiteral("// Function to edit the tool list"),
        QStringLiteral("// -------------------------------"),
        QStringLiteral("// STRING $PName : NC Programme name"),
        QStringLiteral("// STRING $TName : Tool Name"),
        QStringLiteral("// INT    $Count : toolpath Indice"),
        QStringLiteral("// OUTPUT INT $Result : Number of modification "),
        r,
        QStringLiteral("FUNCTION assign_tool("),
        QStringLiteral(" STRING $PName"),
        QStringLiteral(" STRING $TName"),
        QStringLiteral(" INT $Count"),
        QStringLiteral(" OUTPUT INT $Result"),
        QStringLiteral(")"),
        QStringLiteral("{"),
        QStringLiteral("INT $MillePos=0"),
        QString(),
        QStringLiteral("$Result=0"),
        QStringLiteral("$MillePos=$Count*1000"),
        QString(),
    };
    for (const QString& l : lignes)
        f.ligne(l);
}

int Ecriture_Macro_Magasin(const QString& path)
{
    const ToolListe& lib = Librairie();
    return ECRITURE_XML::Ecrire_Fichier(path, [&lib](Sortie& f) {
        Entete_Macro_Magasin(f);
        const int n = std::min(lib.NB_Tset, lib.Tsets.count());
        model::Poches_Sans_Longueur().clear();
        for (int i = 1; i <= n; ++i)
            if (!lib.Tsets[i].Name.isEmpty()) {
                // A gauge of 0 would have PowerMill simulate a tool that is
                // not in the spindle: the box names such pockets.
                model::Noter_Longueur_Poche(lib, lib.Tsets[i], i);
                blocPoche(f, lib, lib.Tsets[i]);
            }
        f.ligne(QStringLiteral("}"));
    });
}

} // namespace ECRITURE_PowerMill
