// tltool write ctx IN.xml OUT: the first stand-alone cutter of a native
// library written as a WorkNC cutter file (a tapered ENDCUTTER or
// SPHERECUTTER body gives its top length and angle, as the tool-file writer
// passes them).
// tltool write wkz IN.xml OUT: the same cutter with its first cutting set as
// a WorkNC tool file, its cutter file beside it and, for a body profile
// below WorkNC 2017, the outline in the holder folder; the settings
// (Version_WNC, Chemin_HolderWnc, Chemin_ToolLibWnc ...) come from the
// registry store, and material.ini of the tool-library folder is read first
// and completed, as the WorkNC export does.
// tltool read material-ini FILE: reads a WorkNC material list and prints its
// entries after the (empty) library.

#include "tltool.h"

#include "core/vb.h"
#include "formats/cam1/ecriture_worknc_ctx.h"
#include "formats/cam1/ecriture_worknc_wkz.h"
#include "formats/cam1/worknc_material_ini.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

const Cutter* premierOutil()
{
    const ToolListe& lib = Librairie();
    if (lib.NB_Tool_Ind < 1 || !lib.Cutters.valid(lib.Tool_Ind[1])) {
        tltool::err() << "tltool: the library has no stand-alone cutter\n";
        return nullptr;
    }
    return &lib.Cutters[lib.Tool_Ind[1]];
}

int writeCtx(const QString& out)
{
    const Cutter* c = premierOutil();
    if (!c)
        return 1;
    float hauteur = 0, haut = 0, angle = 0;
    if ((c->Type == QLatin1String("ENDCUTTER") || c->Type == QLatin1String("SPHERECUTTER")) &&
        ECRITURE_WORKNC::Parametres_Cone(*c, hauteur, haut, angle) != 1)
        haut = angle = 0;
    return ECRITURE_WORKNC::Ecrire_CTX(out, *c, QString(), haut, angle) ? 0 : 4;
}
const tltool::Writer ctx("ctx", writeCtx);

int writeWkz(const QString& out)
{
    const Cutter* c = premierOutil();
    if (!c)
        return 1;
    const QString materiaux = LECTURE_WORKNC::Chemin_Material_Ini();
    if (!materiaux.isEmpty() && QFileInfo(materiaux).isFile())
        LECTURE_WORKNC::Lire_Material_Ini(materiaux, false);
    else
        LECTURE_WORKNC::MatieresWNC().clear();
    const CutParam jeu = c->Param.count() >= 1 ? c->Param[1] : CutParam();
    return ECRITURE_WORKNC::Ecrire_WKZ(out, *c, jeu, {}, QString(), QString(), 0, QString()) ? 0 : 4;
}
const tltool::Writer wkz("wkz", writeWkz);

int readMaterialIni(const QString& file)
{
    model::reset();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WORKNC::Lire_Material_Ini(file);
    tltool::Boites_Lecture().fin();
    return r;
}

QString materiaux()
{
    QString t;
    const VBArray<LECTURE_WORKNC::MatiereWNC>& m = LECTURE_WORKNC::MatieresWNC();
    t += QStringLiteral("Materials=") + QString::number(m.count()) + QLatin1Char('\n');
    for (int i = 1; i <= m.count(); ++i) {
        const LECTURE_WORKNC::MatiereWNC& e = m[i];
        t += QStringLiteral("[%1]\n").arg(i);
        t += QStringLiteral("Section=") + e.Section + QLatin1Char('\n');
        t += QStringLiteral("Name=") + e.Name + QLatin1Char('\n');
        t += QStringLiteral("Description=") + e.Description + QLatin1Char('\n');
        t += QStringLiteral("Uuid=") + e.Uuid + QLatin1Char('\n');
        t += QStringLiteral("Color=") + vb::CStr(e.ColorR) + QLatin1Char(' ') + vb::CStr(e.ColorG) + QLatin1Char(' ') +
             vb::CStr(e.ColorB) + QLatin1Char('\n');
    }
    return t;
}
// The materials, then the box of the colours left out ("box: ...").
const tltool::Reader materialIni("material-ini", readMaterialIni,
                                 [] { return materiaux() + tltool::Boites_Lecture().texte(); });

} // namespace
