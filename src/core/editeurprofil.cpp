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

void reset()
{
    services() = Services();
    valeurs() = Valeurs();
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
    Preparer_Import();
    valeurs().FichierDXF = chemin;
    services().Afficher();
    services().Charger_dxf(chemin);
}

} // namespace EditeurProfil

QString& DossierRacineWnc()
{
    static QString d;
    return d;
}
