/*
 * Stores exchange-file instances by number and cuts their text into entity name, argument list and
 * typed values. Instances keeps the rows in table_, while premier_ and mentionnees_ hold indexes
 * into it, so the three must stay in step. The free functions keep no state and work on the text
 * they are given. Failures come back as an empty string, 0, -1 or false rather than as an error.
 */
#include "formats/iso13399/lecture_isostep.h"

#include <limits>

namespace LECTURE_ISOSTEP {

void Instances::Ajouter(qint64 numero, const QString& texte, int ligne)
{
    const int i = table_.append(Instance{numero, texte, ligne});
    // When a number occurs twice, the first instance keeps it; the later one stays in the table
    // but Recherche_Id cannot reach it.
    if (!premier_.contains(numero))
        premier_.insert(numero, i);
}

QString Instances::Recherche_Id(qint64 id) const
{
    const auto it = premier_.constFind(id);
    return it == premier_.constEnd() ? QString() : table_[it.value()].Texte;
}

// A linear scan for an exact match; indexes start at 1, which leaves 0 free to mean not found.
int Instances::Recherche_Texte(const QString& texte) const
{
    for (int i = 1; i <= table_.count(); ++i) {
        if (table_[i].Texte == texte)
            return i;
    }
    return 0;
}

bool Instances::Premiere_Mention(int i) const
{
    if (mentionnees_.contains(i))
        return false;
    mentionnees_.insert(i);
    return true;
}

void Instances::Vider()
{
    table_.clear();
    premier_.clear();
    garde_ = Garde{};
    mentionnees_.clear();
}

QString Nom_Entite(const QString& texte)
{
    return Vue_Nom_Entite(texte).toString();
}

// The result points into the caller's characters, so that text must outlive it.
QStringView Vue_Nom_Entite(QStringView texte)
{
    const qsizetype p = texte.indexOf(QLatin1Char('('));
    return (p < 0 ? texte : texte.left(p)).trimmed();
}

QString Texte_Entre_Parentheses(const QString& texte)
{
    // Pairing the last ")" with the first "(" keeps nested lists whole: "A('x',(#1,#2))" gives
    // "'x',(#1,#2)".
    const qsizetype fin = texte.lastIndexOf(QLatin1Char(')'));
    if (fin < 0)
        return QString();
    const QStringView avant = QStringView(texte).left(fin);
    const qsizetype debut = avant.indexOf(QLatin1Char('('));
    return (debut < 0 ? avant : avant.mid(debut + 1)).trimmed().toString();
}

qint64 Nombre_En_Tete(QStringView texte)
{
    qint64 n = 0;
    for (const QChar c : texte) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int chiffre = c.unicode() - '0';
        // Tested before multiplying, so n never overflows; a number too large gives 0, the same as
        // no digits.
        if (n > (std::numeric_limits<qint64>::max() - chiffre) / 10)
            return 0;
        n = n * 10 + chiffre;
    }
    return n;
}

qint64 Numero_Reference(const QString& texte)
{
    const QStringView t = QStringView(texte).trimmed();
    if (!t.startsWith(QLatin1Char('#')))
        return 0;
    return Nombre_En_Tete(t.mid(1));
}

QString Valeur_Texte(const QString& texte)
{
    const QStringView t = QStringView(texte).trimmed();
    if (t == QLatin1String("'/NULL'") || t == QLatin1String("$") || t == QLatin1String("'/IGNORE'"))
        return QString();
    const qsizetype premier = t.indexOf(QLatin1Char('\''));
    if (premier < 0)
        return QString();
    const qsizetype dernier = t.lastIndexOf(QLatin1Char('\''));
    // A lone apostrophe has no partner, so the text before it is taken.
    QString v = premier == dernier ? t.left(premier).toString() : t.mid(premier + 1, dernier - premier - 1).toString();
    // An apostrophe inside a text is written twice in the file.
    v.replace(QLatin1String("''"), QLatin1String("'"));
    return v;
}

bool Valeur_Logique(const QString& texte)
{
    return QStringView(texte).trimmed() == QLatin1String(".T.");
}

QString Remove_Comment_Step(const QString& texte)
{
    // One pass that gives what cutting the first comment again and again
    // gives: the text kept so far holds no "/*", except that its last "/"
    // and the next "*" join into one once a comment between them is gone.
    QString garde;
    qsizetype i = 0;
    for (;;) {
        if (garde.endsWith(QLatin1Char('/')) && i < texte.size() && texte[i] == QLatin1Char('*')) {
            const qsizetype fin = texte.indexOf(QLatin1String("*/"), i + 1);
            if (fin < 0)
                break;
            garde.chop(1);
            i = fin + 2;
            continue;
        }
        const qsizetype debut = texte.indexOf(QLatin1String("/*"), i);
        if (debut < 0)
            break;
        const qsizetype fin = texte.indexOf(QLatin1String("*/"), debut + 2);
        // An unclosed comment is not removed: the rest is appended as it stands.
        if (fin < 0)
            break;
        garde += QStringView(texte).mid(i, debut - i);
        i = fin + 2;
    }
    garde += QStringView(texte).mid(i);
    return garde;
}

QStringList Decouper(QStringView arguments)
{
    QStringList pieces;
    if (arguments.isEmpty())
        return pieces;
    qsizetype debut = 0;
    Virgules(arguments, [&](qsizetype i) {
        pieces.append(arguments.mid(debut, i - debut).toString());
        debut = i + 1;
    });
    // The tail after the last comma is always added, even when empty, so a text without commas
    // gives one piece.
    pieces.append(arguments.mid(debut).toString());
    return pieces;
}

qsizetype Derniere_Virgule(QStringView arguments)
{
    // Stays -1 when no comma is reported.
    qsizetype derniere = -1;
    Virgules(arguments, [&](qsizetype i) { derniere = i; });
    return derniere;
}

} // namespace LECTURE_ISOSTEP
