#include "formats/iso13399/lecture_iso13399.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"

#include <QSet>

#include <algorithm>

namespace LECTURE_ISO13399 {

using namespace LECTURE_ISOSTEP;

namespace {

const QString SchemaAP242 = QStringLiteral("AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM");

void Noter(const QString& message)
{
    ModuleGeneral::Message_Statut(message);
}

// Entity types the decoding pass knows and passes over: they are reached
// through references, or read by pass 4, or kept by no table of the read.
const QSet<QString>& Types_Passes()
{
    static const QSet<QString> types = {
        QStringLiteral("ITEM_DEFINITION_RELATIONSHIP"), QStringLiteral("ITEM_CHARACTERISTIC_ASSOCIATION"),
        QStringLiteral("WORKPIECE_FEATURE"), QStringLiteral("ALIAS_IDENTIFICATION"), QStringLiteral("NUMERICAL_VALUE"),
        QStringLiteral("STRING_VALUE"), QStringLiteral("UNIT"), QStringLiteral("CLASSIFICATION_ASSOCIATION"),
        QStringLiteral("PROPERTY_RELATIONSHIP"), QStringLiteral("PROPERTY_VALUE_ASSOCIATION"),
        QStringLiteral("PROPERTY_VALUE_REPRESENTATION"), QStringLiteral("PROPERTY_VALUE_REPRESENTATION_RELATIONSHIP"),
        QStringLiteral("PROPERTY"), QStringLiteral("GENERAL_CLASSIFICATION"), QStringLiteral("PLIB_PROPERTY_REFERENCE"),
        QStringLiteral("PLIB_CLASS_REFERENCE"), QStringLiteral("CARTESIAN_POINT"), QStringLiteral("DIRECTION"),
        QStringLiteral("TRANSFORMATION_3D"), QStringLiteral("TRANSFORMATION_2D"),
        QStringLiteral("CARTESIAN_COORDINATE_SPACE_3D"), QStringLiteral("CARTESIAN_COORDINATE_SPACE_2D"),
        QStringLiteral("ASSEMBLY_ASSOCIATION"), QStringLiteral("PERSON_ORGANIZATION_ASSIGNMENT"),
        QStringLiteral("DOCUMENT_ASSIGNMENT"), QStringLiteral("DIGITAL_FILE"),
        QStringLiteral("EXTERNAL_FILE_ID_AND_LOCATION"), QStringLiteral("EXTERNAL_PICTURE"),
        QStringLiteral("DOCUMENT_LOCATION_PROPERTY"), QStringLiteral("DOCUMENT_VERSION"),
        QStringLiteral("DOCUMENT_VERSION_RELATIONSHIP"), QStringLiteral("DOCUMENT"),
        QStringLiteral("DOCUMENT_FORMAT_PROPERTY"), QStringLiteral("DOCUMENT_CONTENT_PROPERTY"),
        QStringLiteral("DOCUMENT_CREATION_PROPERTY"), QStringLiteral("EFFECTIVITY_ASSIGNMENT"),
        QStringLiteral("EFFECTIVITY"), QStringLiteral("EFFECTIVITY_RELATIONSHIP"), QStringLiteral("DATE_TIME"),
        QStringLiteral("MULTI_LANGUAGE_STRING"), QStringLiteral("STRING_WITH_LANGUAGE"), QStringLiteral("LANGUAGE"),
        QStringLiteral("APPLICATION_CONTEXT"), QStringLiteral("PERSON"), QStringLiteral("PERSON_IN_ORGANIZATION"),
        QStringLiteral("EXTERNAL_LIBRARY_REFERENCE"), QStringLiteral("ITEM_VERSION_RELATIONSHIP"),
        QStringLiteral("MATING_DEFINITION"), QStringLiteral("MATING_ASSOCIATION"),
        QStringLiteral("MATED_ITEM_RELATIONSHIP"), QStringLiteral("PHYSICAL_ITEM"),
        QStringLiteral("PHYSICAL_ITEM_VERSION"), QStringLiteral("PHYSICAL_ITEM_DEFINITION"),
        QStringLiteral("PHYSICAL_ITEM_STRUCTURE_ASSOCIATION"), QStringLiteral("REALIZED_ITEM_ASSOCIATION"),
        QStringLiteral("STATE"), QStringLiteral("PHYSICAL_ITEM_STATE_ASSOCIATION"),
        QStringLiteral("PHYSICAL_ITEM_LOCATION_ASSOCIATION"), QStringLiteral("LOCATION"), QStringLiteral("DURATION"),
        QStringLiteral("GRADE"), QStringLiteral("COATING"), QStringLiteral("SUBSTRATE"),
        QStringLiteral("CUTTING_CONDITION"), QStringLiteral("MATERIAL_DESIGNATION"), QStringLiteral("VALUE_RANGE"),
        QStringLiteral("VALUE_LIMIT"), QStringLiteral("VALUE_LIST"), QStringLiteral("PLUS_MINUS_BOUNDS"),
        QStringLiteral("VALUE_LIMITATION"), QStringLiteral("LIMITS_AND_FITS"), QStringLiteral("FITTING_BOUNDS"),
    };
    return types;
}

// Pass 1: what each decoded entity type adds to the tables.
using Action = void (*)(Lecture&, const Instance&);

// A record kept in its table with the instance's own id noted in it.
template <class R, R (*decodeur)(const Instances&, const QString&), qint64 R::*numero, VBArray<R> Lecture::*table>
void Garder(Lecture& l, const Instance& e)
{
    R r = decodeur(l.instances, e.Texte);
    r.*numero = e.Numero;
    (l.*table).append(r);
}

// A record decoded for its messages only.
template <class R, R (*decodeur)(const Instances&, const QString&)>
void Messages(Lecture& l, const Instance& e)
{
    decodeur(l.instances, e.Texte);
}

const QHash<QString, Action>& Actions_Decodage()
{
    using GMRWT = GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION;
    static const QHash<QString, Action> actions = {
        {QStringLiteral("ITEM"),
         [](Lecture& l, const Instance& e) {
             Item_Lu i;
             i.Numero = e.Numero;
             i.item = Decode_ITEM(l.instances, e.Texte);
             l.Ajouter_Item(i);
         }},
        {QStringLiteral("SPECIFIC_ITEM_CLASSIFICATION"),
         [](Lecture& l, const Instance& e) {
             l.classifications.append(Decode_SPECIFIC_ITEM_CLASSIFICATION(l.instances, e.Texte));
         }},
        {QStringLiteral("ITEM_DEFINITION"),
         Garder<ITEM_DEFINITION, Decode_ITEM_DEFINITION, &ITEM_DEFINITION::definition_id, &Lecture::definitions>},
        {QStringLiteral("ASSEMBLY_DEFINITION"),
         Garder<ITEM_DEFINITION, Decode_ASSEMBLY_DEFINITION, &ITEM_DEFINITION::definition_id, &Lecture::definitions>},
        {QStringLiteral("ITEM_INSTANCE"),
         [](Lecture& l, const Instance& e) { l.item_instances.append(Decode_ITEM_INSTANCE(l.instances, e.Texte)); }},
        {QStringLiteral("ITEM_VERSION"),
         [](Lecture& l, const Instance& e) { l.versions.append(Decode_ITEM_VERSION(l.instances, e.Texte)); }},
        {QStringLiteral("ORGANIZATION"),
         [](Lecture& l, const Instance& e) {
             l.organisations.append(Organisation_Lue{e.Numero, Decode_ORGANIZATION(l.instances, e.Texte)});
         }},
        {QStringLiteral("DIGITAL_DOCUMENT"),
         Garder<DIGITAL_DOCUMENT, Decode_DIGITAL_DOCUMENT, &DIGITAL_DOCUMENT::document_id, &Lecture::documents>},
        {QStringLiteral("GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION"),
         Garder<GMRWT, Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION, &GMRWT::relationship_id,
                &Lecture::placements>},
        {QStringLiteral("EXTERNAL_GEOMETRIC_MODEL"), Messages<EXTERNAL_MODEL, Decode_EXTERNAL_GEOMETRIC_MODEL>},
        {QStringLiteral("CLASSIFICATION_ASSOCIATION_RELATIONSHIP"),
         Messages<CLASSIFICATION_ASSOCIATION_RELATIONSHIP, Decode_CLASSIFICATION_ASSOCIATION_RELATIONSHIP>},
    };
    return actions;
}

void Passe_Decodage(Lecture& l)
{
    const QHash<QString, Action>& actions = Actions_Decodage();
    for (int i = 1; i <= l.instances.Nombre(); ++i) {
        const Instance& e = l.instances[i];
        // The type looked up in place: the instance's text outlives the key.
        const QStringView vue = Vue_Nom_Entite(e.Texte);
        const QString nom = QString::fromRawData(vue.data(), vue.size());
        if (const Action a = actions.value(nom, nullptr))
            a(l, e);
        else if (!nom.isEmpty() && !Types_Passes().contains(nom))
            Noter(QStringLiteral("Code inconnue lecture DATA STEP ISO13399 : ") + nom);
    }
}

void Passe_Liens(Lecture& l, const Variante& v)
{
    for (const SPECIFIC_ITEM_CLASSIFICATION& c : l.classifications) {
        for (const qint64 id : c.associated_item) {
            if (const int k = l.Recherche_Item(id))
                l.items[k].item.classifications.append(c);
        }
    }
    for (const ITEM_DEFINITION& d : l.definitions) {
        if (const int k = l.Recherche_Item(d.associated_item_version.associated_item))
            l.Lier_Definition(k, d);
        else
            Noter(v.definitionSansItem + d.id);
    }
    for (const ITEM_VERSION& version : l.versions) {
        if (const int k = l.Recherche_Item(version.associated_item))
            l.items[k].item.versions.append(version);
        else
            Noter(v.versionSansItem + version.id);
    }
    for (const ITEM_INSTANCE& instance : l.item_instances) {
        const qint64 id = instance.definition.definition_id;
        if (const int k = l.Recherche_Item_Definition(id))
            l.items[k].item.instances.append(instance);
        else
            Noter(QStringLiteral("Lecture_fichier_STP13399 ITEM_INSTANCE non trouvé : ") + QString::number(id));
    }
}

// Pass 4: the property values, in file order with the entities decoded on
// the way for their messages only.
void Passe_Valeurs(Lecture& l)
{
    // Every instance's type is compared here: as views, with no copy.
    struct Message {
        QLatin1String nom;
        Action action;
    };
    static const Message messages[] = {
        {QLatin1String("CLASSIFICATION_ASSOCIATION"),
         Messages<CLASSIFICATION_ASSOCIATION, Decode_CLASSIFICATION_ASSOCIATION>},
        {QLatin1String("DOCUMENT_ASSIGNMENT"), Messages<DOCUMENT_ASSIGNMENT, Decode_DOCUMENT_ASSIGNMENT>},
        {QLatin1String("EXTERNAL_GEOMETRIC_MODEL"), Messages<EXTERNAL_MODEL, Decode_EXTERNAL_GEOMETRIC_MODEL>},
        {QLatin1String("ASSEMBLY_ASSOCIATION"), Messages<ASSEMBLY_ASSOCIATION, Decode_ASSEMBLY_ASSOCIATION>},
    };
    const auto& valeur = import().valeurPropriete;
    for (int i = 1; i <= l.instances.Nombre(); ++i) {
        const Instance& e = l.instances[i];
        const QStringView nom = Vue_Nom_Entite(e.Texte);
        if (nom == QLatin1String("PROPERTY_VALUE_ASSOCIATION")) {
            if (valeur)
                valeur(l, e.Texte);
            continue;
        }
        for (const Message& m : messages) {
            if (nom == m.nom) {
                m.action(l, e);
                break;
            }
        }
    }
}

enum class Etat { Entre, Entete, Donnees, Fin };

// What a header record asks of the read.
enum class Suite { Continuer, RelaisAP242 };

Suite Enregistrement_Entete(const QString& enregistrement, const Variante& v, const QString& chemin)
{
    const QString r = Remove_Comment_Step(enregistrement);
    const QString nom = Fonction::Texte_Avant_Premier(r, QStringLiteral("(")).trimmed();
    if (nom == QLatin1String("FILE_DESCRIPTION") || nom == QLatin1String("FILE_NAME"))
        return Suite::Continuer;
    if (nom != QLatin1String("FILE_SCHEMA")) {
        Noter(v.enteteInconnu + nom);
        return Suite::Continuer;
    }
    const QString schema = Fonction::Texte_Avant_Dernier(Fonction::Texte_Apres_Premier(r, QStringLiteral("'")),
                                                         QStringLiteral("'"));
    if (v.relaisAP242 && schema == SchemaAP242)
        return Suite::RelaisAP242;
    if (schema != v.schema)
        ui::msgBox(Ressource::Lire_Texte(21308) + schema + QStringLiteral("\r\n") + chemin);
    return Suite::Continuer;
}

void Enregistrement_Donnees(const QString& enregistrement, int ligne, Lecture& l)
{
    const QString avant = Fonction::Texte_Avant_Premier(enregistrement, QStringLiteral("="));
    l.instances.Ajouter(Nombre_En_Tete(QStringView(avant).mid(1)),
                        Fonction::Texte_Apres_Premier(enregistrement, QStringLiteral("=")).trimmed(), ligne);
}

} // namespace

const Variante& Variante_ISO13399()
{
    static const Variante v{QStringLiteral("CUTTING_TOOL_SCHEMA_ARM"), true,
                            QStringLiteral("Code inconnue lecture HEADER STEP ISO13399 : "),
                            QStringLiteral("Lecture_fichier_STP13399 ITEM definition associated_definition non trouvé : "),
                            QStringLiteral("Lecture_fichier_STP13399 ITEM definition Associated_version non trouvé : ")};
    return v;
}

const Variante& Variante_AP242()
{
    static const Variante v{SchemaAP242, false, QStringLiteral("Code inconnue lecture HEADER STEP AP242 : "),
                            QStringLiteral("Lecture_fichier_stp13399 ITEM definition associated_definition non trouvé : "),
                            QStringLiteral("Lecture_fichier_stp13399 ITEM definition Associated_version non trouvé : ")};
    return v;
}

int Lecture::Recherche_Item(qint64 id) const
{
    return itemParId_.value(id, 0);
}

int Lecture::Recherche_Item_Definition(qint64 id) const
{
    return itemParDefinition_.value(id, 0);
}

void Lecture::Initialise_Tables()
{
    instances.Vider();
    variante = &Variante_ISO13399();
    items.clear();
    definitions.clear();
    versions.clear();
    item_instances.clear();
    classifications.clear();
    organisations.clear();
    documents.clear();
    placements.clear();
    itemParId_.clear();
    itemParDefinition_.clear();
}

int Lecture::Ajouter_Item(const Item_Lu& item)
{
    const int k = items.append(item);
    if (!itemParId_.contains(item.Numero))
        itemParId_.insert(item.Numero, k);
    return k;
}

void Lecture::Lier_Definition(int k, const ITEM_DEFINITION& definition)
{
    items[k].item.definitions.append(definition);
    // The first item in order answers, whatever order the links came in.
    const int deja = itemParDefinition_.value(definition.definition_id, 0);
    if (deja == 0 || k < deja)
        itemParDefinition_.insert(definition.definition_id, k);
}

Import& import()
{
    static Import passes;
    return passes;
}

int Lire_Instances(const QString& chemin, const Variante& variante, Lecture& lecture)
{
    lecture.Initialise_Tables();
    lecture.variante = &variante;
    lecture.ligneCoupee = 0;
    QByteArray octets;
    QString pourquoi;
    if (chemin.isEmpty() || !textlines::readFile(chemin, octets, &pourquoi)) {
        Noter(Ressource::Lire_Texte(1108) + QLatin1Char(' ') + chemin +
                (pourquoi.isEmpty() ? QString() : QStringLiteral(" : ") + pourquoi));
        if (!chemin.isEmpty())
            CompteRendu::Signaler(chemin, pourquoi.isEmpty() ? Ressource::Lire_Texte(1108) : pourquoi);
        return Echec;
    }
    textlines::LineReader lignes(octets);
    QByteArray brute;
    QString premiere = lignes.next(brute) ? Cp1252::decode(brute) : QString();
    AA_Module_Conversion::Nettoie_Ligne(premiere);
    if (premiere != QLatin1String("ISO-10303-21;")) {
        const QString refus = Ressource::Lire_Texte(21303);
        ui::msgBox(refus + QStringLiteral("\r\n") + chemin);
        CompteRendu::Signaler(chemin, refus, true);
        return Refuse;
    }

    Etat etat = Etat::Entre;
    Etat etatEnregistrement = Etat::Entre;
    QString enregistrement;
    bool ouvert = false;
    int debut = 0;
    while (lignes.next(brute)) {
        if (brute.isEmpty())
            continue;
        const QString ligne = Cp1252::decode(brute);
        if (!ouvert) {
            if (etat == Etat::Entre) {
                if (ligne == QLatin1String("HEADER;"))
                    etat = Etat::Entete;
                else if (ligne == QLatin1String("DATA;"))
                    etat = Etat::Donnees;
                else if (ligne == QLatin1String("END-ISO-10303-21;"))
                    etat = Etat::Fin;
                continue;
            }
            if (etat == Etat::Fin)
                continue;
            if (ligne == QLatin1String("ENDSEC;")) {
                etat = Etat::Entre;
                continue;
            }
            enregistrement.clear();
            etatEnregistrement = etat;
            debut = lignes.lineNumber();
            ouvert = true;
        }
        enregistrement += ligne;
        if (!ligne.endsWith(QLatin1Char(';')))
            continue;
        ouvert = false;
        if (etatEnregistrement == Etat::Donnees) {
            Enregistrement_Donnees(enregistrement, debut, lecture);
        } else if (Enregistrement_Entete(enregistrement, variante, chemin) == Suite::RelaisAP242) {
            return Lire_Instances(chemin, Variante_AP242(), lecture);
        }
    }
    // A record still open at the end: the file is cut in it.
    if (ouvert) {
        Noter(Ressource::Lire_Texte(20120).arg(debut));
        CompteRendu::Couper(chemin, std::max(1, lignes.lineNumber()));
        lecture.Initialise_Tables();
        return Echec;
    }
    // "ENDSEC;" then "END-ISO-10303-21;" close every file: one that stops
    // before them stops short of instances its items may refer to.
    if (etat != Etat::Fin) {
        lecture.ligneCoupee = std::max(1, lignes.lineNumber());
        CompteRendu::Couper(chemin, lecture.ligneCoupee);
    }
    return Lu;
}

int Lire(const QString& chemin, const Variante& variante, Lecture& lecture)
{
    const CompteRendu::Avant avant = CompteRendu::Noter();
    const QStringList laissesAvant = CompteRendu::Laisses();
    const int r = Lire_Instances(chemin, variante, lecture);
    if (r != Lu || lecture.ligneCoupee > 0)
        return r;
    // The values decoded are read whole; those left out end in one box.
    ModuleGeneral::NombresLecture nombres(chemin);
    struct EnPlace {
        ModuleGeneral::NombresLecture* avant;
        ~EnPlace() { LECTURE_ISOSTEP::Nombres_Lecture() = avant; }
    } enPlace{LECTURE_ISOSTEP::Nombres_Lecture()};
    LECTURE_ISOSTEP::Nombres_Lecture() = &nombres;
    try {
        Passe_Decodage(lecture);
        Passe_Liens(lecture, *lecture.variante);
        if (import().elements)
            import().elements(lecture);
        Passe_Valeurs(lecture);
        if (import().fin)
            import().fin(lecture);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        Noter(QStringLiteral("Error in Subroutine : Lecture_ISO13399 -> ") + QString::fromUtf8(e.what()));
        lecture.Initialise_Tables();
        nombres.conclure(false);
        CompteRendu::Conclure(avant, chemin, QString::fromUtf8(e.what()));
        return Echec;
    }
    nombres.conclure();
    // A valid file without one tool item gave nothing; one whose items are
    // all of kinds the library does not take says which.
    const QStringList laisses = CompteRendu::Laisses();
    CompteRendu::Conclure(avant, chemin,
                          laisses == laissesAvant ? QString()
                                            : Ressource::Lire_Texte(22614) + QLatin1Char(' ') +
                                                  laisses.join(QStringLiteral(", ")));
    return Lu;
}

int Lecture_ISO13399(const QString& chemin)
{
    Lecture lecture;
    return Lire(chemin, Variante_ISO13399(), lecture);
}

} // namespace LECTURE_ISO13399

namespace LECTURE_ISO_STEP242 {

int Lecture_ISO_STEP242(const QString& chemin)
{
    LECTURE_ISO13399::Lecture lecture;
    return LECTURE_ISO13399::Lire(chemin, LECTURE_ISO13399::Variante_AP242(), lecture);
}

} // namespace LECTURE_ISO_STEP242
