#pragma once
// Library analysis reports, written as HTML pages: which cutters and
// assemblies carry each tool (pocket) number, and the keys under which the
// cutting-data sets are filed (work group, application, machined material,
// tool material).
//
// Pages are Windows-1252 with CR LF line ends. Names and folder keys are
// HTML-escaped and picture paths written as file URLs, so that no element
// name can break the page. Results: 0 written, 4 when the file cannot be
// written.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace Module_Analyse {

struct ElementNumero {
    QString Ident;
    QString Dossier; // library folder key
    QString Image;   // picture path, empty when there is none
};

struct EntreeNumero {
    int NbOutil = 0;
    QList<ElementNumero> Outils;
    int NbAssemblage = 0;
    QList<ElementNumero> Assemblages;
};

struct AnalyseNumeros {
    int MaxNumero = 0;
    int NbOutils = 0;
    int NbAssemblages = 0;
    QList<EntreeNumero> Numeros; // entry k - 1 is number k
};

struct CleParametre {
    QString WorkGroup;
    QString TypeOfApplication;
    QString WorkMat;
    QString ToolMat;
};

// Level 1 work groups, 2 applications, 3 machined materials; a level-3 node
// lists its tool materials in Matieres.
struct NoeudParametre {
    int Nb = 0;
    QString Valeur;
    QList<NoeudParametre> Enfants;
    QStringList Matieres;
};

struct StructureParametres {
    QStringList Groupes;
    QStringList Applications;
    QStringList MatieresUsinees;
    QStringList MatieresOutil;
    int Nb = 0;
    QList<NoeudParametre> Noeuds;
};

AnalyseNumeros& TableNumeros();
QList<CleParametre>& ClesParametres();
StructureParametres& Structure();

// Makes the picture of the selected element (the view painted, fitted and
// painted again) into the JPEG file given; false when no picture was made.
using ImageElement = std::function<bool(const QString& jpg)>;
// Installs the picture maker (an empty one removes it); returns the previous.
// Without one every element goes without picture.
ImageElement Installe_Image_Element(ImageElement fonction);

// The picture folder of a report path: the path up to its last "." then
// "_Image", every character outside ASCII replaced by "_".
QString Dossier_Image(const QString& path);

// Assignment report: every numbered listed cutter and assembly, selected in
// turn and pictured, then the page. The selection stays on the last element.
int Analyse_Affectation_Numeros(const QString& path);
// kind 0 cutter, 1 assembly; number 0 adds nothing.
void Ajoute_Element_Numero(int genre, int numero, const QString& ident, const QString& dossier,
                           const QString& image);
int Ecriture_HTML_Affectation(const QString& path);

// Collects the keys of every cutting-data set (library cutters, then
// assemblies) and builds the lists and the tree. Always 0.
int Analyse_Structure_Parametres();
int Ecriture_HTML_Structure(const QString& path);

} // namespace Module_Analyse
