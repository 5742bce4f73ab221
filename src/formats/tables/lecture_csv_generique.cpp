// The generic CSV definition file: loading it into the process-wide tables
// (writing the default of every key it lacks) and the look-ups over them.

#include "formats/tables/lecture_csv_generique.h"

#include "core/basregistry.h"
#include "core/inifile.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/settings.h"
#include "core/vb.h"
#include "core/version.h"
#include "formats/tables/lecture_csv_generique_defauts.h"

#include <QDateTime>
#include <QFileInfo>

namespace LECTURE_CSV_GENERIQUE {

namespace {

// The program's own section, named after its executable.
const QString SectionProgramme = QStringLiteral("tallemo");

Tables& donnees()
{
    static Tables t;
    return t;
}

QString& marque()
{
    static QString m;
    return m;
}

// The three parts of a value: before the first ";" (all of it without one),
// the number that follows the first ";" (of the whole value without one), and
// the text after the last ";" (empty without one).
struct Parties {
    QString premier;
    double nombre = 0;
    QString dernier;
};

Parties decouper(const QString& valeur)
{
    Parties p;
    const qsizetype premier = valeur.indexOf(QLatin1Char(';'));
    if (premier < 0) {
        p.premier = valeur;
        p.nombre = Nombre_CSV(valeur);
        return p;
    }
    p.premier = valeur.left(premier);
    const qsizetype suivant = valeur.indexOf(QLatin1Char(';'), premier + 1);
    p.nombre = Nombre_CSV(QStringView(valeur).mid(premier + 1, suivant < 0 ? -1 : suivant - premier - 1));
    p.dernier = valeur.mid(valeur.lastIndexOf(QLatin1Char(';')) + 1);
    return p;
}

// A number of the file that does not fit its field reads as 0, with a note:
// the file is the user's, and one bad entry must not stop the exchange.
template <typename T, typename F>
T convertir(double v, F conversion, const QString& section, const QString& cle)
{
    try {
        return conversion(v);
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("Définition CSV [%1] %2 : %3").arg(section, cle, e.description()));
        return T{};
    }
}

int entier(double v, const QString& section, const QString& cle)
{
    return convertir<int>(v, [](double x) { return vb::CInt(x); }, section, cle);
}

float simple(double v, const QString& section, const QString& cle)
{
    return convertir<float>(v, [](double x) { return vb::CSng(x); }, section, cle);
}

DefinitionCSV definition(const QString& section, const QString& cle, const QString& valeur)
{
    const Parties p = decouper(valeur);
    return {cle, p.premier, simple(p.nombre, section, cle), p.dernier};
}

ValeurCSV valeurTable(const QString& section, const QString& mot, const QString& valeur)
{
    const Parties p = decouper(valeur);
    return {mot, p.premier, entier(p.nombre, section, mot), p.dernier};
}

// The value of a key, or (missing or empty) its default written and used.
QString lireOuEcrire(const QString& path, const QString& section, const QString& cle, const QString& defaut)
{
    const QString lu = basRegistry::ReadIniString(section, cle, path);
    if (!lu.isEmpty())
        return lu;
    QString ecrit = defaut;
    basRegistry::WriteIniString(section, cle, ecrit, path);
    return defaut;
}

template <typename T, typename P>
T premier(const QList<T>& table, P egal)
{
    for (const T& e : table)
        if (egal(e))
            return e;
    return T{};
}

QList<DefinitionCSV> lireDefinitions(const QString& path, const char* section,
                                     std::span<const Defauts::DefinitionDefaut> defauts)
{
    QList<DefinitionCSV> t;
    t.reserve(qsizetype(defauts.size()));
    const QString s = QString::fromLatin1(section);
    for (const Defauts::DefinitionDefaut& d : defauts)
        t.append(Lire_Definition(path, s, {QString::fromUtf8(d.cle), {}, 0, QString::fromUtf8(d.description)}));
    return t;
}

} // namespace

Tables& tables()
{
    return donnees();
}

const QList<ValeurCSV>& table(Table t)
{
    return donnees().Valeurs[static_cast<size_t>(t)];
}

double Nombre_CSV(QStringView texte)
{
    // Val would also read "&H" and "&O" prefixes; a definition file's
    // numbers are decimal only.
    for (const QChar c : texte) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('&'))
            return 0;
        break;
    }
    return vb::Val(texte);
}

DefinitionCSV Lire_Definition(const QString& path, const QString& section, const DefinitionCSV& defaut)
{
    const QString valeur =
        lireOuEcrire(path, section, defaut.Cle, defaut.Cle + QStringLiteral(";1;") + defaut.Description);
    return definition(section, defaut.Cle, valeur);
}

ValeurCSV Lire_Valeur(const QString& path, const QString& section, const ValeurCSV& defaut)
{
    const QString valeur = lireOuEcrire(path, section, defaut.Mot,
                                        defaut.Mot + QLatin1Char(';') + QString::number(defaut.Code) +
                                            QLatin1Char(';') + defaut.Description);
    return valeurTable(section, defaut.Mot, valeur);
}

void Charger_Definition_CSV(const QString& path)
{
    Tables t;
    {
        // One write of the file for every default it lacks.
        inifile::Batch lot;

        const QString version = VersionProgramme();
        if (basRegistry::ReadIniString(SectionProgramme, QStringLiteral("Version"), path) != version) {
            QString v = version;
            basRegistry::WriteIniString(SectionProgramme, QStringLiteral("Version"), v, path);
            QString date = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            basRegistry::WriteIniString(SectionProgramme, QStringLiteral("Date"), date, path);
        }

        const QString traduction = QStringLiteral("TRADUCTION");
        // A negative count is no list at all.
        const int nombre = qMax(0, entier(Nombre_CSV(basRegistry::ReadIniString(traduction, QStringLiteral("Nombre"), path)),
                                          traduction, QStringLiteral("Nombre")));
        t.Traductions.reserve(nombre);
        for (int i = 1; i <= nombre; ++i) {
            const QString v = basRegistry::ReadIniString(traduction, QStringLiteral("Traduction") + QString::number(i), path);
            const qsizetype premier = v.indexOf(QLatin1Char(';'));
            const qsizetype dernier = v.lastIndexOf(QLatin1Char(';'));
            t.Traductions.append({premier < 0 ? v : v.left(premier), dernier < 0 ? QString() : v.mid(dernier + 1)});
        }

        const auto& sections = Defauts::valeurs();
        for (size_t s = 0; s < sections.size(); ++s) {
            const QString nom = QString::fromLatin1(sections[s].section);
            QList<ValeurCSV>& table = t.Valeurs[s];
            table.reserve(qsizetype(sections[s].entrees.size()));
            for (const Defauts::ValeurDefaut& d : sections[s].entrees)
                table.append(Lire_Valeur(path, nom, {QString::fromUtf8(d.mot), {}, d.code, QString::fromUtf8(d.description)}));
        }

        t.Outil = lireDefinitions(path, "TOOL_DEFINITION", Defauts::outil());
        t.Outil += lireDefinitions(path, "ASSM_DEFINITION", Defauts::assemblage());
        t.Composant = lireDefinitions(path, "HOLDER_DEFINITION", Defauts::composant());
        // A failed write is not reported: the defaults are in use all the same.
        lot.commit();
    }
    donnees() = std::move(t);
    const QFileInfo fi(path);
    const QString canonique = fi.canonicalFilePath();
    marque() = canonique.isEmpty() ? fi.absoluteFilePath() : canonique;
}

QString Definition_Chargee()
{
    return marque();
}

bool Assurer_Definition_CSV(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonique = fi.canonicalFilePath();
    if (!marque().isEmpty() && marque() == (canonique.isEmpty() ? fi.absoluteFilePath() : canonique))
        return false;
    Charger_Definition_CSV(path);
    return true;
}

QString Fichier_Definition_CSV()
{
    const QString s = settings().Fichier_Config_CSV;
    return s.trimmed().isEmpty() ? places::cnfPath(QStringLiteral("Import_CSV.ini")) : s;
}

DefinitionCSV Definition_Outil(const QString& texte)
{
    return premier(donnees().Outil, [&](const DefinitionCSV& d) { return d.Colonne == texte; });
}

DefinitionCSV Definition_Holder(const QString& texte)
{
    return premier(donnees().Composant, [&](const DefinitionCSV& d) { return d.Colonne == texte; });
}

ValeurCSV Valeur_Par_Texte(const QString& texte, Table t)
{
    const auto& tab = table(t);
    for (const ValeurCSV& v : tab)
        if (v.Texte == texte)
            return v;
    if (!texte.isEmpty())
        ModuleGeneral::Message_Statut(QStringLiteral("TypeQuenOutil non trouvé :") + texte);
    return {};
}

ValeurCSV Valeur_Par_Mot(const QString& mot, Table t)
{
    for (const ValeurCSV& v : table(t))
        if (v.Mot == mot)
            return v;
    if (!mot.isEmpty())
        ModuleGeneral::Message_Statut(QStringLiteral("Type CSV non trouvé :") + mot);
    return {};
}

ValeurCSV Valeur_Par_Code(int code, Table t)
{
    for (const ValeurCSV& v : table(t))
        if (v.Code == code)
            return v;
    if (code > 0)
        ModuleGeneral::Message_Statut(QStringLiteral("Type INT CSV non trouvé :") + QString::number(code));
    return {};
}

void reset()
{
    donnees() = Tables{};
    marque().clear();
}

} // namespace LECTURE_CSV_GENERIQUE
