/*
 * Reads and writes the dictionary as a text of comma-separated lines grouped under bracketed
 * headers, and searches it by name or translation. On reading, the bytes are cut into lines,
 * decoded from Windows-1252 and handed to a Lecteur, which fills DataBaseMat(). On writing,
 * Texte_Base_Matiere() goes through the same sections with the inverse escapes, so both sides must
 * change together. The lists are walked from position 1, which leaves 0 free to mean "not found".
 * BaseMatiereChargee() holds the loaded state: a load clears the dictionary, so it must precede
 * additions in memory.
 */
#include "cutting/module_gestion_parametres.h"

#include <QFile>
#include <QStringList>

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include <QFileInfo>
#include "core/userinterface.h"
#include "core/vb.h"

namespace Module_Gestion_Parametres {

namespace {

const QString kGroupes = QStringLiteral("[Groupe Matiere]");
const QString kOperations = QStringLiteral("[Operation]");
const QString kUtilisations = QStringLiteral("[Utilisation]");
const QString kMatieresOutil = QStringLiteral("[Matiere Outil]");
const QString kMatieresUsinees = QStringLiteral("[Matiere Usine]");
const QString kSuite = QStringLiteral(" +-");

const QString kVirgule = QStringLiteral("%2C");
const QString kSautLigne = QStringLiteral("%10%13");

enum class Section { Aucune, Groupes, Operations, Utilisations, MatieresOutil, MatieresUsinees };

Section sectionOf(const QString& line)
{
    if (line == kGroupes)
        return Section::Groupes;
    if (line == kOperations)
        return Section::Operations;
    if (line == kUtilisations)
        return Section::Utilisations;
    if (line == kMatieresOutil)
        return Section::MatieresOutil;
    if (line == kMatieresUsinees)
        return Section::MatieresUsinees;
    return Section::Aucune;
}

// A line that cannot be read: the line is skipped, the reading goes on.
struct LigneInvalide {
    QString raison;
};

// --- Escapes -------------------------------------------------------------
// Every field is written with its commas as "%2C" so that no value can break
// the line apart. Descriptions keep their line breaks as "%10%13"; in the
// other fields a line break could only split the line and becomes a blank.

QString escapeField(const QString& value)
{
    QString s = value;
    s.replace(QLatin1Char(','), kVirgule);
    // The pair goes before the single characters, so that "a\r\nb" becomes "a b" with one blank
    // instead of two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString escapeDescription(const QString& value)
{
    QString s = value;
    s.replace(QLatin1Char(','), kVirgule);
    // Replaced first so that one CR LF gives one token; left to the two replacements below, it
    // would give two and read back as an extra empty line.
    s.replace(QLatin1String("\r\n"), kSautLigne);
    // A break typed as a lone LF or CR is stored as the CR LF it reads back as.
    s.replace(QLatin1Char('\r'), kSautLigne);
    s.replace(QLatin1Char('\n'), kSautLigne);
    return s;
}

// Works on one field after the line has been split. Decoding the whole line first would turn "%2C"
// back into a comma and shift the fields after it.
QString decodeField(const QString& value)
{
    QString s = value;
    s.replace(kVirgule, QLatin1String(","));
    return s;
}

QString decodeDescription(const QString& value)
{
    QString s = decodeField(value);
    s.replace(kSautLigne, QLatin1String("\r\n"));
    return s;
}

// Spaces removed at both ends (the aliases).
QString trimSpaces(const QString& value)
{
    qsizetype b = 0;
    qsizetype e = value.size();
    while (b < e && value.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && value.at(e - 1) == QLatin1Char(' '))
        --e;
    return value.mid(b, e - b);
}

QString field(const QStringList& fields, int i)
{
    // A field past the end of the line reads as empty text, so callers can take short lines
    // without counting fields first. Only the upper bound is tested: i must not be negative.
    return i < fields.size() ? fields.at(i) : QString();
}

// --- Numbers -------------------------------------------------------------

int readInt16(const QString& text, const char* what)
{
    // A conversion error is rethrown as LigneInvalide with the field's label and its raw text, so
    // the report names the value that stopped the line.
    try {
        return vb::CInt(vb::Val(text));
    } catch (const vb::RuntimeError&) {
        throw LigneInvalide{QStringLiteral("%1 hors limites : %2").arg(QString::fromUtf8(what), text)};
    }
}

float readSingle(const QString& text, const char* what)
{
    try {
        return vb::CSng(vb::Val(text));
    } catch (const vb::RuntimeError&) {
        throw LigneInvalide{QStringLiteral("%1 hors limites : %2").arg(QString::fromUtf8(what), text)};
    }
}

QString writeSingle(float value)
{
    return vb::CStr(value);
}

// --- Reading -------------------------------------------------------------

struct Lecteur {
    BaseMatiere& base;
    int matiereCourante = 0; // position of the machined material points attach to
    bool matiereRejetee = false; // the last main line was skipped: so are its points

    void groupe(const QStringList& f)
    {
        const QString nomGroupe = decodeField(field(f, 0));
        EntreeBase c;
        c.Nom = decodeField(field(f, 1));
        c.Traduction = decodeField(field(f, 2));
        c.Description = decodeDescription(field(f, 3));
        auto& groupes = base.Groupes;
        // Only the last group is compared, case included, so the lines of a group must follow one
        // another. Names A, A, B, A give three groups: A with two entries, B with one, and a
        // second A with one.
        if (groupes.Nb == 0 || groupes.at(groupes.Nb).Nom != nomGroupe) {
            GroupeMatiere g;
            g.Nom = nomGroupe;
            g.add(c);
            groupes.add(g);
        } else {
            groupes.at(groupes.Nb).add(c);
        }
    }

    void operation(const QStringList& f)
    {
        OperationMatiere op;
        op.Nom = decodeField(field(f, 0));
        // The second field decides between the two layouts: exactly "0" or "1" is the flag,
        // anything else is already the translation. "Op,1,Trad,Desc,3" gives Ebauche 1 and
        // TypeOperation 3, while "Op,Trad,Desc" gives 0 for both.
        const QString drapeau = field(f, 1);
        if (drapeau == QLatin1String("0") || drapeau == QLatin1String("1")) {
            op.Ebauche = drapeau == QLatin1String("1") ? 1 : 0;
            op.Traduction = decodeField(field(f, 2));
            op.Description = decodeDescription(field(f, 3));
            // A line that stops before the type gets 0. A type out of range throws here, before
            // the operation is added, so the whole line is dropped.
            op.TypeOperation = f.size() > 4 ? readInt16(f.at(4), "type d'opération") : 0;
        } else {
            // The older layout: name, translation, description.
            op.Ebauche = 0;
            op.TypeOperation = 0;
            op.Traduction = decodeField(field(f, 1));
            op.Description = decodeDescription(field(f, 2));
        }
        base.Operations.add(op);
    }

    void utilisation(const QStringList& f)
    {
        EntreeBase e;
        e.Nom = decodeField(field(f, 0));
        e.Traduction = decodeField(field(f, 1));
        e.Description = decodeDescription(field(f, 2));
        base.Utilisations.add(e);
    }

    void matiereOutil(const QStringList& f)
    {
        MatiereOutil m;
        m.Nom = decodeField(field(f, 0));
        m.Traduction = decodeField(field(f, 1));
        m.Description = decodeDescription(field(f, 2));
        base.addMatiereOutil(m);
    }

    void points(const QStringList& f)
    {
        if (matiereCourante < 1 || matiereCourante > base.NbMatiereUsinee) {
            if (matiereRejetee)
                return; // already reported with its material
            throw LigneInvalide{QStringLiteral("conditions sans matière usinée")};
        }
        // Field 0 is the mark, so u counts the values, three for each point. With u = 3 or 4, n is
        // 1 and a lone fourth value is ignored; with u = 5, n is 2 and field() supplies the
        // missing Fz as empty text; with u = 0 nothing is read.
        const int u = int(f.size()) - 1;
        const int n = (u + 1) / 3; // u / 3 to the nearest whole number
        // The points wait here until the whole line is read: a bad number in the last one throws
        // before the material has received the first.
        QList<PointVcFz> lus;
        for (int i = 0; i < n; ++i) {
            const int k = 1 + 3 * i;
            PointVcFz p;
            p.MatiereOutil = decodeField(field(f, k));
            if (p.MatiereOutil.isEmpty())
                p.MatiereOutil = QStringLiteral("?");
            p.Vc = readSingle(field(f, k + 1), "Vc");
            p.Fz = readSingle(field(f, k + 2), "Fz");
            lus.append(p);
        }
        MatiereUsinee& m = base.matiereUsinee(matiereCourante);
        for (const auto& p : lus)
            m.addPoint(p);
    }

    void matiereUsinee(const QStringList& f)
    {
        // A failed line leaves no current material, so that the conditions
        // below it are not given to the material above.
        matiereCourante = 0;
        // Set back only where the method ends normally. A throw in between leaves this state, by
        // which points() knows to drop the conditions that follow without reporting them.
        matiereRejetee = true;
        if (f.size() < 14)
            throw LigneInvalide{QStringLiteral("%1 champs au lieu de 14").arg(f.size())};
        MatiereUsinee m;
        m.Nom = decodeField(f.at(0));
        m.IdGroupe = readInt16(f.at(1), "groupe");
        m.IdSousGroupe = readInt16(f.at(2), "classification");
        m.Etat = decodeField(f.at(3));
        m.Durete = decodeField(f.at(4));
        m.MatiereFAO = readInt16(f.at(5), "matière FAO");
        m.FKc1 = readSingle(f.at(6), "Kc1");
        m.FKc2 = readSingle(f.at(7), "Kc2");
        m.FKc3 = readSingle(f.at(8), "Kc3");
        QStringList alias{trimSpaces(decodeField(f.at(9)))};
        m.Description = decodeDescription(f.at(10));
        m.DIN = decodeField(f.at(11));
        m.AFNOR = decodeField(f.at(12));
        m.Europeenne = decodeField(f.at(13));
        if (f.size() > 14) {
            // The count includes the alias of field 9, so n = 3 means two more, in fields 15 and
            // 16, and at least 17 fields. A line written with a single alias has an empty field
            // 14, left by its final comma. A count of 0 or less adds nothing.
            const int n = readInt16(f.at(14), "nombre d'alias");
            if (n > 0) {
                if (f.size() < 14 + n)
                    throw LigneInvalide{QStringLiteral("%1 alias annoncés, %2 présents")
                                            .arg(n).arg(f.size() - 14)};
                for (int i = 2; i <= n; ++i)
                    alias.append(trimSpaces(decodeField(f.at(13 + i))));
            }
        }

        // A material named twice, case included, stays one entry. The repeated line only brings
        // its aliases; its other values are dropped, and the conditions below it go to the first
        // entry.
        for (int i = 1; i <= base.NbMatiereUsinee; ++i) {
            MatiereUsinee& deja = base.matiereUsinee(i);
            if (deja.Nom == m.Nom) {
                for (const auto& a : alias)
                    deja.addTraduction(a);
                matiereCourante = i;
                matiereRejetee = false;
                return;
            }
        }
        for (const auto& a : alias)
            m.addTraduction(a);
        matiereCourante = base.addMatiereUsinee(m);
        matiereRejetee = false;
    }

    void entree(Section section, const QString& line)
    {
        // Text before the first header, or between an empty line and the next header, belongs to
        // no section and is passed over without a report.
        if (section == Section::Aucune)
            return;
        const QStringList f = line.split(QLatin1Char(','));
        switch (section) {
        case Section::Groupes: groupe(f); break;
        case Section::Operations: operation(f); break;
        case Section::Utilisations: utilisation(f); break;
        case Section::MatieresOutil: matiereOutil(f); break;
        case Section::MatieresUsinees:
            if (line.startsWith(kSuite))
                points(f);
            else
                matiereUsinee(f);
            break;
        case Section::Aucune: break;
        }
    }
};

// A skipped line goes to the status line (and the log when it is kept).
void signaler(ModuleGeneral::LignesIgnorees& ignorees, const QString& path, int ligne, const QString& raison)
{
    ignorees.noter(ligne, QStringLiteral("%1 : ligne %2 ignorée (%3)").arg(path, QString::number(ligne), raison));
}

} // namespace

QString Chemin_Base_Matiere()
{
    const QString p = settings().Fichier_Matiere;
    if (!p.isEmpty())
        return p;
    return places::cnfPath(QStringLiteral("database.mat"));
}

void Lecture_Base_Matiere(const QString& path)
{
    BaseMatiere& base = DataBaseMat();
    base.clear();
    // Set before the file is opened, so an empty path or a failed read also counts as loaded.
    // Charger_Base_Matiere_Si_Besoin() then leaves the dictionary alone instead of clearing
    // entries added since.
    BaseMatiereChargee() = -1;

    QByteArray data;
    QString erreur;
    if (path.isEmpty())
        return;
    if (!textlines::readFile(path, data, &erreur)) {
        // A missing dictionary is the usual first start; anything else is told.
        if (QFileInfo::exists(path))
            ModuleGeneral::Message_Statut(erreur);
        return;
    }

    Lecteur lecteur{base};
    Section section = Section::Aucune;
    textlines::LineReader reader(data);
    QByteArray raw;
    ModuleGeneral::LignesIgnorees ignorees;
    while (reader.next(raw)) {
        const QString line = Cp1252::decode(raw);
        if (line.isEmpty())
            section = Section::Aucune;
        try {
            lecteur.entree(section, line);
        } catch (const LigneInvalide& e) {
            signaler(ignorees, path, reader.lineNumber(), e.raison);
        } catch (const vb::RuntimeError& e) {
            signaler(ignorees, path, reader.lineNumber(), e.description());
        }
        // Done after the entry is handled, so a header counts from the next line on. Every other
        // line gives Aucune here and leaves the open section as it is.
        const Section ouverte = sectionOf(line);
        if (ouverte != Section::Aucune)
            section = ouverte;
    }
    ignorees.conclure(path);
}

void Charger_Base_Matiere_Si_Besoin()
{
    if (BaseMatiereChargee() == 0)
        Lecture_Base_Matiere(Chemin_Base_Matiere());
}

QStringList Noms_Matieres_FAO()
{
    Charger_Base_Matiere_Si_Besoin();
    const BaseMatiere& base = DataBaseMat();
    QStringList noms;
    for (int i = 1; i <= base.NbMatiereUsinee; ++i)
        if (base.MatieresUsinees[i].MatiereFAO != 0)
            noms << base.MatieresUsinees[i].Nom;
    return noms;
}

QByteArray Texte_Base_Matiere(BaseMatiere& base)
{
    textlines::LineWriter w;
    auto put = [&w](const QStringList& fields) { w.line(Cp1252::encode(fields.join(QLatin1Char(',')))); };
    auto putText = [&w](const QString& text) { w.line(Cp1252::encode(text)); };

    putText(kGroupes);
    // A group has no line of its own: its name is repeated on each of its entries, which stay
    // together as groupe() needs them, and a group without entries leaves no trace in the text.
    for (int g = 1; g <= base.Groupes.Nb; ++g) {
        const GroupeMatiere& groupe = base.Groupes.at(g);
        for (int c = 1; c <= groupe.Nb && c < groupe.Classification.size(); ++c) {
            const EntreeBase& e = groupe.Classification.at(c);
            put({escapeField(groupe.Nom), escapeField(e.Nom), escapeField(e.Traduction),
                 escapeDescription(e.Description)});
        }
    }
    // The empty line is needed. The reader hands the next header to the section still open before
    // it recognises it; with the section closed by this line, the header is not taken for an
    // entry.
    putText(QString());

    putText(kOperations);
    for (int i = 1; i <= base.Operations.Nb; ++i) {
        const OperationMatiere& op = base.Operations.at(i);
        put({escapeField(op.Nom), QString::number(op.Ebauche), escapeField(op.Traduction),
             escapeDescription(op.Description), QString::number(op.TypeOperation)});
    }
    putText(QString());

    putText(kUtilisations);
    for (int i = 1; i <= base.Utilisations.Nb; ++i) {
        const EntreeBase& e = base.Utilisations.at(i);
        put({escapeField(e.Nom), escapeField(e.Traduction), escapeDescription(e.Description)});
    }
    putText(QString());

    putText(kMatieresOutil);
    for (int i = 1; i <= base.NbMatiereOutil; ++i) {
        const MatiereOutil& m = base.matiereOutil(i);
        put({escapeField(m.Nom), escapeField(m.Traduction), escapeDescription(m.Description)});
    }
    putText(QString());

    putText(kMatieresUsinees);
    for (int i = 1; i <= base.NbMatiereUsinee; ++i) {
        MatiereUsinee& m = base.matiereUsinee(i);
        if (m.NbTraduction < 1)
            m.addTraduction(QString());
        auto alias = [&m](int k) { return k < m.Traduction.size() ? m.Traduction.at(k) : QString(); };
        QStringList f{escapeField(m.Nom),
                      QString::number(m.IdGroupe),
                      QString::number(m.IdSousGroupe),
                      escapeField(m.Etat),
                      escapeField(m.Durete),
                      QString::number(m.MatiereFAO),
                      writeSingle(m.FKc1),
                      writeSingle(m.FKc2),
                      writeSingle(m.FKc3),
                      escapeField(alias(1)),
                      escapeDescription(m.Description),
                      escapeField(m.DIN),
                      escapeField(m.AFNOR),
                      escapeField(m.Europeenne)};
        // The count is written only from two aliases on. Aliases a, b, c give a in field 9, 3 in
        // field 14, b and c in fields 15 and 16; the final empty field makes 18, above the 17 the
        // reader asks for.
        if (m.NbTraduction > 1) {
            f << QString::number(m.NbTraduction);
            for (int k = 2; k <= m.NbTraduction; ++k)
                f << escapeField(alias(k));
        }
        f << QString(); // every main line ends with ","
        put(f);
        for (int p = 1; p <= m.NbPoint && p < m.Point.size(); ++p) {
            const PointVcFz& pt = m.Point.at(p);
            put({kSuite, escapeField(pt.MatiereOutil), writeSingle(pt.Vc), writeSingle(pt.Fz)});
        }
    }
    putText(QString());
    return w.bytes();
}

bool Ecriture_Base_Matiere(const QString& path)
{
    // Only a dictionary that was never loaded in this run is read first:
    // what the user changed in memory is what gets written.
    if (BaseMatiereChargee() == 0)
        Lecture_Base_Matiere(path);

    // The writer gives alias-less materials one empty alias; do that on the
    // real dictionary only once the file is safely written.
    BaseMatiere copie = DataBaseMat();
    const QByteArray bytes = Texte_Base_Matiere(copie);
    QString erreur;
    if (!textlines::saveFileAtomically(path, bytes, &erreur)) {
        ui::msgBox(QStringLiteral("Impossible d'écrire %1\n%2").arg(path, erreur), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("TALLEMO V2.00"));
        return false;
    }
    // After a failed write this is not reached and memory stays as it was. The assignment replaces
    // the whole content, so references to entries taken before a save must be fetched again.
    DataBaseMat() = copie;
    ui::msgBox(Ressource::MyLoadResString(1156), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("TALLEMO V2.00"));
    return true;
}

// --- Look-ups ------------------------------------------------------------

namespace {

bool sameNoCase(const QString& a, const QString& b)
{
    // Both sides go through Unicode upper case, so "hss" equals "HSS" and accented letters match
    // their capitals.
    return a.toUpper() == b.toUpper();
}

// The first of the entries 1 .. nb whose name (nomDe(i)) is `nom`, regardless
// of case unless `exact`; 0 when none.
template <typename NomDe>
int indexParNom(int nb, NomDe nomDe, const QString& nom, bool exact = false)
{
    for (int i = 1; i <= nb; ++i)
        if (exact ? nomDe(i) == nom : sameNoCase(nomDe(i), nom))
            return i;
    return 0;
}

} // namespace

int Index_Utilisation(const QString& nom)
{
    const auto& l = DataBaseMat().Utilisations;
    return indexParNom(l.Nb, [&](int i) { return l.at(i).Nom; }, nom);
}

int Index_Operation(const QString& nom)
{
    const auto& l = DataBaseMat().Operations;
    return indexParNom(l.Nb, [&](int i) { return l.at(i).Nom; }, nom);
}

int Index_Matiere_Outil(const QString& nom)
{
    BaseMatiere& b = DataBaseMat();
    return indexParNom(b.NbMatiereOutil, [&](int i) { return b.matiereOutil(i).Nom; }, nom);
}

int Index_Matiere_Usinee(const QString& nom)
{
    BaseMatiere& b = DataBaseMat();
    return indexParNom(b.NbMatiereUsinee, [&](int i) { return b.matiereUsinee(i).Nom; }, nom);
}

int Index_Matiere_Outil_Exact(const QString& nom)
{
    BaseMatiere& b = DataBaseMat();
    return indexParNom(b.NbMatiereOutil, [&](int i) { return b.matiereOutil(i).Nom; }, nom, true);
}

int Numero_Operation_Sans_Casse(const QString& nom)
{
    const int i = Index_Operation(nom);
    // A result of 0 does not tell a missing operation from one whose own type is 0, as lines in
    // the older layout give.
    return i > 0 ? DataBaseMat().Operations.at(i).TypeOperation : 0;
}

int Usage_Operation(const QString& nom)
{
    const auto& l = DataBaseMat().Operations;
    for (int i = 1; i <= l.Nb; ++i) {
        const OperationMatiere& op = l.at(i);
        // Case counts here, unlike in Index_Operation(), and the first exact match decides. The
        // flag and the result run opposite ways: Ebauche 1 gives 0, Ebauche 0 gives 1.
        if (op.Nom == nom) {
            if (op.Ebauche == 1)
                return 0;
            if (op.Ebauche == 0)
                return 1;
            return -1;
        }
    }
    return -1;
}

QString Matiere_Outil_Depuis_Traduction(const QString& texte)
{
    BaseMatiere& b = DataBaseMat();
    for (int i = 1; i <= b.NbMatiereOutil; ++i) {
        const MatiereOutil& m = b.matiereOutil(i);
        // Without the test for emptiness, an empty text would match the first entry that has no
        // translation. The name is returned even when it equals the text.
        if (!m.Traduction.isEmpty() && sameNoCase(m.Traduction, texte))
            return m.Nom;
    }
    return QString();
}

namespace {

template <class List>
QString nameFromTranslation(const List& l, const QString& texte)
{
    for (int i = 1; i <= l.Nb; ++i) {
        const auto& e = l.at(i);
        // The first match ends the search, even when it yields nothing because its name is already
        // the text. That last comparison minds case: for the name "Drill" with translation
        // "DRILL", the text "drill" returns "Drill" and the text "Drill" returns "".
        if (!e.Traduction.isEmpty() && sameNoCase(e.Traduction, texte))
            return e.Nom == texte ? QString() : e.Nom;
    }
    return QString();
}

} // namespace

QString Operation_Depuis_Traduction(const QString& texte)
{
    return nameFromTranslation(DataBaseMat().Operations, texte);
}

QString Utilisation_Depuis_Traduction(const QString& texte)
{
    return nameFromTranslation(DataBaseMat().Utilisations, texte);
}

QString Matiere_Usinee_Depuis_Traduction(const QString& texte)
{
    BaseMatiere& b = DataBaseMat();
    for (int i = 1; i <= b.NbMatiereUsinee; ++i) {
        const MatiereUsinee& m = b.matiereUsinee(i);
        // Aliases are tried material by material, so one shared by two materials gives the
        // earlier. The second bound guards against a count beyond the list.
        for (int k = 1; k <= m.NbTraduction && k < m.Traduction.size(); ++k) {
            const QString& a = m.Traduction.at(k);
            if (!a.isEmpty() && sameNoCase(a, texte))
                return m.Nom;
        }
    }
    return QString();
}

} // namespace Module_Gestion_Parametres
