#pragma once
// FeatureCAM tool cribs: the tab-separated text export (.tdb), read through
// the generic CSV column mapping with a definition file of its own, and the
// XML export, walked tag by tag. Both append cutters and holder components
// to the loaded library; neither builds assemblies.

#include <QList>
#include <QString>

#include "formats/tables/lecture_csv_generique.h"

struct Cutter;
struct Holder;

namespace LECTURE_FEATURECAM {

// 0 the end of the file was reached, 4 a fault stopped it (a missing file
// included; noted with its line; the elements read stay).
int Lecture_FeatureCAM_TDB(const QString& chemin);
// The definition file of the .tdb export: the setting
// Fichier_Config_FeatureCAM, or cnf/Import_FeatureCAM.ini.
QString Fichier_Definition_FeatureCAM();
// A header line (titles separated by tabs) to a column map over the tool
// (component) definitions; a line without a tab leaves the map as it was.
void Colonnes_Outil(const QString& entete, QList<LECTURE_CSV_GENERIQUE::DefinitionCSV>& colonnes);
void Colonnes_Porte_Outil(const QString& entete, QList<LECTURE_CSV_GENERIQUE::DefinitionCSV>& colonnes);

} // namespace LECTURE_FEATURECAM

namespace LECTURE_FEATURECAM_XML {

// 0 the file was walked to its end, 4 a fault stopped it (a missing file
// included).
int Lecture_FeatureCAM_XML(const QString& chemin);
// The lengths of a cutter multiplied by the unit factor (0 read as 1), then
// the total length and the shank diameter filled in when 0.
void Echelle_Outil(Cutter& c, double& facteur);
// The tool type keyword of an object type; "" (with a status line) unknown.
QString Type_Outil_FeatureCAM(const QString& type);

// The dimensions a holder object gives, for its profile.
struct ValeursPorteOutil {
    int forme = 0;
    double diametrePointe = 0, longueurPointe = 0, diametreEtage = 0;
    double diametreCollet = 0, longueurCollet = 0, longueurCorps = 0;
    bool coneDepuisPointe = false;
};
// Scales the holder and its collected values, names its clamp, builds its
// profile (8 or 7 points, or none) and its upper coupling.
void Profil_Porte_Outil(Holder& h, ValeursPorteOutil v, double facteur);

} // namespace LECTURE_FEATURECAM_XML
