#include "model/compte_rendu_lecture.h"

#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "model/library.h"

#include <QDir>
#include <QFile>

namespace CompteRendu {

namespace {

// The cause told for a read that ran out of memory.
constexpr int TexteMemoireEpuisee = 22787;

struct Etat {
    bool signale = false;
    bool dejaDit = false;
    QString fichier;
    QString cause;
    QStringList laisses;
    QList<int> nombres;
    bool coupe = false;
    QString fichierCoupe;
    int ligneCoupe = 0;
    QString causeNotee;
    QStringList nomsChanges;
    int nombreNomsChanges = 0;
};
Etat& etat()
{
    static Etat e;
    return e;
}

// A file holds nothing when it has no byte other than blanks and line ends
// (a byte-order mark alone included).
bool fichierVide(const QString& fichier)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    while (!f.atEnd()) {
        const QByteArray bloc = f.read(1 << 16);
        if (bloc.isEmpty())
            break;
        for (const char c : bloc) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (u != ' ' && u != '\t' && u != '\r' && u != '\n' && u != 0xEF && u != 0xBB && u != 0xBF && u != 0)
                return false;
        }
    }
    return true;
}

} // namespace

Avant Noter()
{
    const ToolListe& lib = Librairie();
    Avant a;
    a.comptes = model::Noter_Comptes();
    a.tsets = lib.NB_Tset;
    a.ident = lib.Ident;
    a.date = lib.Date;
    a.heure = lib.Time;
    a.version = lib.Version;
    a.selOutil = lib.Sel_Tool;
    a.selComposant = lib.Sel_Comp;
    a.selAssemblage = lib.Sel_Assm;
    a.selTset = lib.Sel_Tset;
    return a;
}

bool Rien_Ajoute(const Avant& avant)
{
    const ToolListe& lib = Librairie();
    return lib.Cutters.count() <= avant.comptes.Cutters && lib.Holders.count() <= avant.comptes.Holders &&
           lib.Tools.count() <= avant.comptes.Tools && lib.NB_Tset <= avant.tsets;
}

bool Conclure(const Avant& avant, const QString& fichier, const QString& cause)
{
    if (!Rien_Ajoute(avant)) {
        // A file read inside this one (a holder file named by a tool file)
        // that gave nothing does not make this read one that gave nothing.
        etat().signale = false;
        etat().dejaDit = false;
        return false;
    }
    Restaurer(avant);
    Signaler(fichier, cause);
    return true;
}

void Restaurer(const Avant& avant)
{
    model::Revenir_Aux_Comptes(avant.comptes);
    ToolListe& lib = Librairie();
    lib.Ident = avant.ident;
    lib.Date = avant.date;
    lib.Time = avant.heure;
    lib.Version = avant.version;
    lib.Sel_Tool = avant.selOutil;
    lib.Sel_Comp = avant.selComposant;
    lib.Sel_Assm = avant.selAssemblage;
    lib.Sel_Tset = avant.selTset;
}

QString Cause_Memoire_Epuisee() { return Ressource::MyLoadResString(TexteMemoireEpuisee); }

QString Memoire_Epuisee(const Avant& avant)
{
    Restaurer(avant);
    Effacer();
    return Cause_Memoire_Epuisee();
}

void Signaler(const QString& fichier, const QString& cause, bool dejaDit)
{
    Etat& e = etat();
    e.signale = true;
    e.dejaDit = e.dejaDit || dejaDit;
    e.fichier = fichier;
    e.cause = !cause.isEmpty()          ? cause
              : fichierVide(fichier)    ? Ressource::MyLoadResString(21301)
                                        : Ressource::MyLoadResString(21302);
}

void Laisser(const QString& quoi)
{
    Etat& e = etat();
    const int i = e.laisses.indexOf(quoi);
    if (i >= 0) {
        ++e.nombres[i];
    } else {
        e.laisses << quoi;
        e.nombres << 1;
    }
}

QStringList Laisses()
{
    const Etat& e = etat();
    QStringList l;
    for (int i = 0; i < e.laisses.size(); ++i)
        l << e.laisses[i] + QStringLiteral(" (") + QString::number(e.nombres[i]) + QLatin1Char(')');
    return l;
}

void Couper(const QString& fichier, int ligne)
{
    Etat& e = etat();
    e.coupe = true;
    e.fichierCoupe = fichier;
    e.ligneCoupe = ligne;
}
void Couper(const QString& fichier, int ligne, const model::ComptesLibrairie& entieres)
{
    model::Revenir_Aux_Comptes(entieres);
    Couper(fichier, ligne);
}

QString Message_Coupe(int outils, int composants, int assemblages)
{
    // The file and the line where it stops; what was kept, or nothing.
    constexpr int TexteGarde = 21610, TexteRien = 21611;
    const QString fichier = QDir::toNativeSeparators(FichierCoupe());
    const QString ligne = QString::number(LigneCoupe());
    if (outils > 0 || composants > 0 || assemblages > 0)
        return Ressource::MyLoadResString(TexteGarde)
            .arg(fichier, ligne, QString::number(outils), QString::number(composants), QString::number(assemblages));
    return Ressource::MyLoadResString(TexteRien).arg(fichier, ligne);
}

bool Couper_Si_Ouvert(const QString& fichier, QByteArrayView octets, const model::ComptesLibrairie& entieres,
                      qsizetype depuis)
{
    const int ligne = LECTURE_XML::Ligne_Coupee(octets, nullptr, depuis);
    if (ligne == 0)
        return false;
    Couper(fichier, ligne, entieres);
    return true;
}

bool Coupe() { return etat().coupe; }
QString FichierCoupe() { return etat().fichierCoupe; }
int LigneCoupe() { return etat().ligneCoupe; }

void Noter_Cause(const QString& cause) { etat().causeNotee = cause; }
QString CauseNotee() { return etat().causeNotee; }

void Nom_Change(const QString& lu, const QString& garde)
{
    constexpr int Gardes = 10;
    Etat& e = etat();
    const QString ligne = lu + QStringLiteral(" -> ") + garde;
    if (e.nomsChanges.contains(ligne))
        return;
    ++e.nombreNomsChanges;
    if (e.nomsChanges.size() < Gardes)
        e.nomsChanges << ligne;
}
QStringList Noms_Changes() { return etat().nomsChanges; }
int Nombre_Noms_Changes() { return etat().nombreNomsChanges; }

void Effacer() { etat() = Etat(); }
bool Signale() { return etat().signale; }
bool DejaDit() { return etat().dejaDit; }
QString Fichier() { return etat().fichier; }
QString Cause() { return etat().cause; }

QString Message() { return Ressource::MyLoadResString(21300).arg(etat().fichier, etat().cause); }

void Dire()
{
    ModuleGeneral::Message_Statut(Message());
    if (!etat().dejaDit)
        ui::msgBox(Message(), ui::Buttons::Ok, ui::Icon::None, QString());
}

} // namespace CompteRendu
