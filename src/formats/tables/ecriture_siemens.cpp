#include "formats/tables/ecriture_siemens.h"

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "core/version.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/texte_cn.h"
#include "model/library.h"
#include "model/mesures_poche.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace ECRITURE_Siemens {

namespace {

// Tool type code -> Siemens tool type.
struct TypeSiemens {
    int code;
    int siemens;
};
constexpr TypeSiemens TypesSiemens[] = {
    {1, 110}, {2, 120},  {3, 155},  {6, 111},  {7, 200},  {8, 121},  {9, 240},  {10, 250}, {11, 210},
    {12, 711}, {16, 710}, {21, 231}, {22, 140}, {23, 100}, {31, 100}, {24, 205}, {26, 157}, {27, 700},
};

// The measuring cycle's a and c by type code (factors of R, R2, R - R_TIP
// and LCUTS); types without a line measure the length only, at 0.
struct CoefficientsMesure {
    int type;
    bool rayon;                       // the radius is measured too
    double (*a)(const Tset&);
    double (*c)(const Tset&);
};
double zero(const Tset&) { return 0; }
const CoefficientsMesure Mesures[] = {
    {1, true, zero, [](const Tset& p) { return double(p.R) * 1.05; }},
    {2, true, [](const Tset& p) { return double(p.R2) * 0.95; }, [](const Tset& p) { return double(p.R2) * 1.05; }},
    {14, true, [](const Tset& p) { return double(p.R2) * 0.95; }, [](const Tset& p) { return double(p.LCUTS) * 0.5; }},
    {20, false, [](const Tset& p) { return (double(p.R) - double(p.R_TIP)) * 0.95; }, zero},
    {23, true, [](const Tset& p) { return (double(p.R) - double(p.R_TIP)) * 0.95; }, zero},
    {31, false, [](const Tset& p) { return double(p.R) * 0.95; }, zero},
};

QString deux(double v) { return vb::Format(v, QStringLiteral("0.00")); }

// A name as the program may hold it; a changed name is said on the status line.
QString texteCN(const QString& s)
{
    bool change = false;
    const QString r = TexteCN::Nettoie_Texte_CN(s, &change);
    if (change)
        ModuleGeneral::Message_Statut(QStringLiteral("Nom modifié pour le programme CN : ") + s +
                                      QStringLiteral(" -> ") + r);
    return r;
}

QStringList entete(const char* titre)
{
    const ToolListe& l = model::library();
    return {QString::fromLatin1(titre),
            QStringLiteral("; GENERE PAR TALLEMO ") + VersionProgramme(),
            QStringLiteral("; Version 1.0 du 07/06/2015"),
            QStringLiteral("; NB_Tset : ") + QString::number(l.NB_Tset),
            QStringLiteral("; Tset_AdressMode : ") + QString::number(l.Tset_AddressMode),
            QString()};
}

int ecrire(const QString& chemin, const QStringList& lignes)
{
    QByteArray octets;
    for (const QString& l : lignes) {
        octets += Cp1252::encode(l);
        octets += "\r\n";
    }
    QString erreur;
    if (!textlines::saveFileAtomically(chemin, octets, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur écriture programme Siemens ") + chemin +
                                      (erreur.isEmpty() ? QString() : QStringLiteral(" : ") + erreur));
        return 4;
    }
    return 0;
}

} // namespace

QString Nombre_CN(double valeur)
{
    if (!std::isfinite(valeur))
        return QStringLiteral("0");
    // Single-precision fields: seven significant digits say all they hold.
    const int entiers = int(std::floor(std::log10(std::max(std::fabs(valeur), 1.0))));
    QString s = QString::number(valeur, 'f', std::max(0, 6 - entiers));
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

int Type_Siemens(int code)
{
    for (const TypeSiemens& t : TypesSiemens)
        if (t.code == code)
            return t.siemens;
    ModuleGeneral::Message_Statut(QStringLiteral("Type relecture Siemens inconnue : ") + QString::number(code));
    return 120;
}

QStringList Entete_Programme_Outils()
{
    QStringList l = entete("; PROGRAMME AUTOMATIQUE DE MISE A JOUR DES OUTILS ");
    l << QStringLiteral("DEF STRING[255] TOOL_NAME=\"\"") << QStringLiteral("DEF STRING[255] LABEL_RETOUR=\"TOOL1\"")
      << QString();
    return l;
}

const QStringList& Routine_DEF_OUTIL()
{
    static const QStringList lignes = [] {
        QStringList l{QStringLiteral("$TC_TP1[R100]=1 ;OUTIL FRERE"), QStringLiteral("$TC_TP2[R100]=TOOL_NAME ; NOM")};
        for (int i = 3; i <= 7; ++i)
            l << QStringLiteral("$TC_TP%1[R100]=1").arg(i);
        l << QStringLiteral("$TC_TP8[R100]=195") << QStringLiteral("$TC_TP9[R100]=0")
          << QStringLiteral("$TC_TP10[R100]=0") << QStringLiteral("$TC_TP11[R100]=0")
          << QStringLiteral("$TC_TP_PROTA[R100]=\"\"") << QStringLiteral("$TC_TP_MAX_VELO[R100]=0.000")
          << QStringLiteral("$TC_TP_MAX_ACC[R100]=0.000") << QStringLiteral("$TC_DP1[R100,1]=R102  ;TYPE OUTIL")
          << QStringLiteral("$TC_DP2[R100,1]=9.000") << QStringLiteral("$TC_DP3[R100,1]=R103 ;LONGUEUR")
          << QStringLiteral("$TC_DP4[R100,1]=0.000") << QStringLiteral("$TC_DP5[R100,1]=0.000")
          << QStringLiteral("$TC_DP6[R100,1]=R104  ; RAYON") << QStringLiteral("$TC_DP7[R100,1]=R105  ; RCOIN");
        for (int i = 8; i <= 23; ++i)
            l << QStringLiteral("$TC_DP%1[R100,1]=0.000").arg(i);
        l << QStringLiteral("$TC_DP24[R100,1]=R106 ; ANGLE BOUT") << QStringLiteral("$TC_DP25[R100,1]=1280.000")
          << QStringLiteral("$TC_DPH[R100,1]=0") << QStringLiteral("$TC_DPV[R100,1]=0");
        for (const char* v : {"DPV3", "DPV4", "DPV5", "DPVN3", "DPVN4", "DPVN5"})
            l << QStringLiteral("$TC_%1[R100,1]=0.000").arg(QLatin1String(v));
        l << QStringLiteral("$TC_DPNT[R100,1]=R107 ; NB DENTS");
        for (int i : {1, 2, 3, 4, 5, 6, 11, 13, 15})
            l << QStringLiteral("$TC_MOP%1[R100,1]=0.000").arg(i);
        l << QStringLiteral("$TC_MPP6[1,R101]=R100  ; EMPLACEMENT MAGASIN");
        return l;
    }();
    return lignes;
}

void Write_TSET_Config(QStringList& lignes, int poche)
{
    const ToolListe& lib = model::library();
    // The file's copy of the pocket: the type and number it is written with
    // are worked out for the file, the library's pocket stays as it is.
    // A pocket linked to its assembly (a magazine read from a TSet file)
    // holds no length or radius of its own: the block takes its occupant's,
    // as the PowerMill magazine macro does.
    Tset p = model::Poche_Mesuree(lib, lib.Tsets[poche]);
    model::Noter_Longueur_Poche(lib, lib.Tsets[poche], poche);
    if (p.Number == 0)
        p.Number = poche;
    if (p.NumTyp == 0) {
        int type = 0;
        if (p.Correspondance == 1 && lib.Cutters.valid(p.Adresse))
            type = lib.Cutters[p.Adresse].NumType;
        else if (p.Correspondance == 2 && lib.Tools.valid(p.Adresse))
            type = lib.Tools[p.Adresse].NumType;
        if (type != 0) {
            p.NumTyp = type;
        } else {
            ModuleGeneral::Message_Statut(
                QStringLiteral(" Erreur dans Write_TSET_Config pas de type défini pour outil ") + p.Name);
        }
    }
    const QString n = QString::number(p.Number);
    const bool pointe = p.NumTyp == 22;
    lignes << QString() << QStringLiteral("MSG(\" ECRITURE OUTIL :") + texteCN(p.Name) + QStringLiteral("\")")
           << QStringLiteral("LABEL_RETOUR=\"TOOL") + n + QLatin1Char('"')
           << QStringLiteral("R100=") + n + QStringLiteral(" ; ENREGISTREMENT")
           << QStringLiteral("R101=") + n + QStringLiteral(" ; EMPLACEMENT MAGASIN")
           << QStringLiteral("R102=") + QString::number(Type_Siemens(p.NumTyp)) + QStringLiteral(" ; TYPE OUTIL")
           << QStringLiteral("R103=") + Nombre_CN(p.L) + QStringLiteral(" ; L")
           << QStringLiteral("R104=") + Nombre_CN(p.R) + QStringLiteral(" ; R")
           << QStringLiteral("R105=") + Nombre_CN(pointe ? p.R_TIP : p.R2) +
                  (pointe ? QStringLiteral(" ; R_TIP") : QStringLiteral(" ; R2"))
           << QStringLiteral("R106=") + Nombre_CN(p.Angle) + QStringLiteral(" ; ANGLE")
           << QStringLiteral("R107=") + Nombre_CN(p.CUT) + QStringLiteral(" ; N")
           << QStringLiteral("TOOL_NAME=\"") + texteCN(p.Ident.isEmpty() ? p.Name : p.Ident) + QLatin1Char('"')
           << QStringLiteral("GOTOF DEF_OUTIL") << QStringLiteral("TOOL") + n + QLatin1Char(':');
}

int Ecriture_Programme_Outils_Siemens(const QString& chemin)
{
    try {
        const ToolListe& lib = model::library();
        model::Poches_Sans_Longueur().clear();
        Poches_Doublons().clear();
        QStringList lignes = Entete_Programme_Outils();
        // Each block creates the tool of its number: a second pocket of a
        // number already written would overwrite the first tool's data.
        QSet<int> numeros;
        int blocs = 0;
        for (int i = 1; i <= lib.NB_Tset; ++i) {
            const Tset& p = lib.Tsets[i];
            // A pocket linked to nothing still holds a tool when a controller
            // table gave it its own length or radius.
            if (p.Property == QLatin1String("E") || (p.Correspondance == 0 && !(p.L > 0) && !(p.R > 0)))
                continue;
            if ((p.Property == QLatin1String("S") || p.Property == QLatin1String("SM")) &&
                settings().CnExportStandard != 0)
                continue;
            const int numero = ECRITURE_HEIDENHAIN::Numero_Outil(p, i);
            if (numeros.contains(numero)) {
                const QString nom = p.Ident.isEmpty() ? p.Name : p.Ident;
                Poches_Doublons() << nom + QStringLiteral(" (T ") + QString::number(numero) + QLatin1Char(')');
                continue;
            }
            numeros.insert(numero);
            Write_TSET_Config(lignes, i);
            ++blocs;
        }
        // No tool to create: the box says so and no program is written.
        if (blocs == 0)
            return 1;
        lignes << QString() << QStringLiteral("GOTOF FIN") << QStringLiteral("DEF_OUTIL:") << Routine_DEF_OUTIL()
               << QStringLiteral("MSG(\"MISE A JOUR OUTIL :\" << TOOL_NAME)") << QStringLiteral("GOTOB LABEL_RETOUR")
               << QStringLiteral("FIN:") << QStringLiteral("MSG(\"FIN DE MISE  A JOUR\")") << QStringLiteral("M30");
        return ecrire(chemin, lignes);
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine Ecriture_Programme_Outils_Siemens ") +
                                      QString::number(e.number()) + QLatin1Char('-') + e.description());
        return 4;
    }
}

QStringList& Poches_Doublons()
{
    static QStringList l;
    return l;
}

QStringList Entete_Programme_Mesure() { return entete("; PROGRAMME AUTOMATIQUE DE MESURE DES OUTILS "); }

void Bloc_Mesure_Siemens(QStringList& lignes, const Tset& p, const QString& appel)
{
    const CoefficientsMesure* m = nullptr;
    for (const CoefficientsMesure& k : Mesures)
        if (k.type == p.NumTyp)
            m = &k;
    const double a = m ? m->a(p) : 0;
    const double b = 0.1 * double(p.SettingLen);
    lignes << appel << QStringLiteral("M6") << QStringLiteral("D1")
           << QStringLiteral("CYCLE971(2,0,1,103,,") + deux(a) + QStringLiteral(",5,2,,0.5,") + deux(b) +
                  QStringLiteral(",2,100,200,,,,,0,,1,)")
           << QStringLiteral("IF _OVI[9]>0 GOTOF ERREUR")
           << QStringLiteral("MSG(\"MESURE OUTIL \"<<_OVI[8]<<\" LG=\"<<_OVR[8]) ;LG");
    if (m && m->rayon) {
        const double c = m->c(p);
        const double d = 0.1 * double(p.R);
        lignes << QStringLiteral("CYCLE971(2,0,1,1,,") + deux(c) + QStringLiteral(",5,2,,0.5,") + deux(d) +
                      QStringLiteral(",2,100,200,,,,,0,,1,)")
               << QStringLiteral("MSG(\"MESURE OUTIL \"<<_OVI[8]<<\"  R=\"<<_OVR[10]) ;R")
               << QStringLiteral("IF _OVI[9]>0 GOTOF ERREUR");
    }
}

QStringList Fin_Programme_Mesure()
{
    return {QStringLiteral("MSG(\"FIN DE MESURE \") ; MESSAGE ERREUR"), QStringLiteral("GOTOF FIN"),
            QStringLiteral("ERREUR:"),
            QStringLiteral("MSG(\"ERREUR MESURE SUR OUTIL : \"<<_OVI[8]<<\" ERREUR=\"<<_OVI[9]) ; MESSAGE ERREUR"),
            QStringLiteral("FIN:"), QStringLiteral("M30")};
}

int Ecriture_Programme_Mesure_Siemens(const QString& chemin)
{
    try {
        const ToolListe& lib = model::library();
        QStringList lignes = Entete_Programme_Mesure();
        TexteCN::Effacer_Poches_Sans_Appel();
        for (int i = 1; i <= lib.NB_Tset; ++i) {
            const Tset& p = lib.Tsets[i];
            if (!TexteCN::Poche_A_Mesurer(p.Property) || (p.Correspondance != 1 && p.Correspondance != 2))
                continue;
            QString appel;
            switch (lib.Tset_AddressMode) {
            case 0:
                // A pocket without a number is left out and named: called by
                // its position, it would measure (and correct) whatever tool
                // holds that number.
                if (p.Number == 0) {
                    TexteCN::Noter_Poche_Sans_Numero(i, p.Name.isEmpty() ? p.Ident : p.Name);
                    continue;
                }
                appel = QStringLiteral("T") + QString::number(p.Number);
                break;
            case 1:
            case 2:
            case 3: {
                const QString& nom = lib.Tset_AddressMode == 1 ? p.Name
                                     : lib.Tset_AddressMode == 2 ? p.Ident
                                                                 : p.FullPath;
                if (!nom.isEmpty())
                    appel = QStringLiteral("T=\"") + texteCN(nom) + QLatin1Char('"');
                // Called by a name or an ident it does not have, the pocket
                // is left out and named as one without a number is.
                else if (lib.Tset_AddressMode != 3)
                    TexteCN::Noter_Poche_Sans_Appel(lib.Tset_AddressMode == 1 ? TexteCN::SansAppel::Nom
                                                                              : TexteCN::SansAppel::Ident,
                                                    i, TexteCN::Nom_Poche(lib, p));
                break;
            }
            default:
                break;
            }
            if (appel.isEmpty())
                continue;
            lignes << QStringLiteral(";") + texteCN(p.Name);
            Bloc_Mesure_Siemens(lignes, p, appel);
        }
        lignes << Fin_Programme_Mesure();
        return ecrire(chemin, lignes);
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("ERROR SubRoutine Ecriture_Programme_Mesure_Siemens ") +
                                      QString::number(e.number()) + QLatin1Char('-') + e.description());
        return 4;
    }
}

} // namespace ECRITURE_Siemens
