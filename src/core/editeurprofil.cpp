/*
 * Keeps, in function-local statics created on first use, the hooks installed by the editor window
 * and the values handed to it, and runs the opening sequence on them. Ouvrir carries out an
 * opening: it prepares the import, stores what is being edited, notes its identity, shows the
 * window and only then passes the drawing to a loader. Hooks may be empty, so they are tested
 * before being called.
 */
#include "core/editeurprofil.h"

#include "core/places.h"

#include <QFile>

namespace EditeurProfil {

Services& services()
{
    static Services s;
    return s;
}

Valeurs& valeurs()
{
    static Valeurs v;
    return v;
}

// The identity reader and the WorkNC root folder are emptied too, so a test that needs them must
// set them again.
void reset()
{
    services() = Services();
    valeurs() = Valeurs();
    identiteElement() = LireIdentite();
    DossierRacineWnc().clear();
}

QString Chemin_Tempo_TXF() { return places::programPath(QStringLiteral("tallemo_tempo.txf")); }

bool Disponible() { return services().Afficher && services().Charger_dxf; }

void Preparer_Import()
{
    Valeurs& v = valeurs();
    v.ProfilImport = true;
    v.FichierTempoTXF = Chemin_Tempo_TXF();
    if (QFile::exists(v.FichierTempoTXF))
        QFile::remove(v.FichierTempoTXF);
}

void Ouvrir_Dessin(const QString& chemin)
{
    if (!Disponible())
        return;
    Ouverture o;
    o.Dessin = chemin;
    Ouvrir(o);
}

LireIdentite& identiteElement()
{
    static LireIdentite f;
    return f;
}

void Noter_Identites()
{
    Valeurs& v = valeurs();
    auto noter = [](int genre, int index) {
        // Index 0 or a missing reader yields a default Identite, which overwrites the one noted
        // for an earlier opening.
        if (index == 0 || !identiteElement())
            return Valeurs::Identite();
        return identiteElement()(genre, index);
    };
    v.IdentiteComposant = noter(1, v.IdComposantEdite);
    v.IdentiteOutil = noter(2, v.IdOutilEdite);
    v.IdentiteOutilContour = noter(2, v.IdOutilContourEdite);
}

void Charger_Par_Extension(const QString& chemin, bool listesPoints)
{
    const Services& s = services();
    const int point = chemin.lastIndexOf(QLatin1Char('.'));
    // "piece.v2.GEO" gives "geo"; a path without a dot gives an empty extension and so goes to the
    // DXF loader.
    const QString ext = point < 0 ? QString() : chemin.mid(point + 1).toLower();
    auto appeler = [&chemin](const std::function<void(const QString&)>& f) {
        if (f)
            f(chemin);
    };
    if (ext == QLatin1String("geo"))
        appeler(s.Charger_GEO);
    else if (ext == QLatin1String("svg"))
        appeler(s.Charger_SVG);
    else if (listesPoints && (ext == QLatin1String("hld") || ext == QLatin1String("wkz") || ext == QLatin1String("rgh")))
        appeler(s.Charger_HLD);
    else
        appeler(s.Charger_dxf);
}

bool Ouvrir(const Ouverture& o)
{
    const Services& s = services();
    // Only Afficher is required here, since an opening may come without a drawing.
    if (!s.Afficher)
        return false;
    Preparer_Import();
    Valeurs& v = valeurs();
    v.IdComposantEdite = o.IdComposantEdite;
    v.IdOutilEdite = o.IdOutilEdite;
    v.IdOutilContourEdite = o.IdOutilContourEdite;
    v.IndexEntreeEnCours = o.IndexNoeudLot;
    v.ImportTDMEnCours = o.ModeTDM;
    // Must follow the three index assignments above, which it reads.
    Noter_Identites();
    if (!o.Dessin.isEmpty() && !o.SupprimerDessin)
        v.FichierDXF = o.Dessin;
    s.Afficher();
    if (o.Dessin.isEmpty())
        return true;
    Charger_Par_Extension(o.Dessin, o.ListesPoints);
    if (s.GetSnap)
        s.GetSnap();
    // Deleted only after the loader has returned, because the loader is given the path and not the
    // content.
    if (o.SupprimerDessin && QFile::exists(o.Dessin))
        QFile::remove(o.Dessin);
    return true;
}

} // namespace EditeurProfil

QString& DossierRacineWnc()
{
    static QString d;
    return d;
}
