#pragma once
// The instance table of one read of an ISO 13399 exchange file (ISO 10303-21
// text) and the small services every entity decoder reads its attributes with.
//
// An instance is kept as its id (the number after "#") and its text: what
// follows the first "=" of its record, blanks removed at both ends, the final
// ";" included ("ITEM(#105,'T00001',#103);"). Several instances may carry the
// same id; a look-up always answers the first of them in file order.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "model/vbarray.h"

namespace LECTURE_ISOSTEP {

struct Instance {
    qint64 Numero = 0;
    QString Texte;
    int Ligne = 0; // the file line the record starts on; 0 when not read from a file
};

// The instances of one read, 1-based in file order, with an index of the
// first occurrence of each id so that a look-up answers in constant time what
// a search from the first entry would answer.
class Instances {
public:
    void Ajouter(qint64 numero, const QString& texte, int ligne = 0);
    int Nombre() const { return table_.count(); }
    // Entry i (1 .. Nombre()); an index outside raises vb::RuntimeError.
    const Instance& operator[](int i) const { return table_[i]; }
    // The text of the first instance of that id; "" when none has it.
    QString Recherche_Id(qint64 id) const;
    // The entry (1 .. Nombre()) of the first instance, in file order, whose
    // text is texte; 0 when none is. A decoder knows only the text it reads:
    // this names the instance in a message.
    int Recherche_Texte(const QString& texte) const;
    // True the first time entry i is asked about since the table was filled:
    // an instance reached through several references is decoded each time,
    // and its refusal is to be reported once.
    bool Premiere_Mention(int i) const;
    void Vider();

    // Guard of one decoding: references are followed at most ProfondeurMax
    // deep and at most DecodagesMax instances are decoded for one instance
    // decoded from outside, so that instances referring to themselves, to
    // each other or to many others end quickly with a logged failure.
    static constexpr int ProfondeurMax = 32;
    static constexpr int DecodagesMax = 4096;
    struct Garde {
        int profondeur = 0;
        int decodages = 0;
        bool signalee = false;
    };
    Garde& garde() const { return garde_; }

private:
    VBArray<Instance> table_;
    QHash<qint64, int> premier_;
    mutable Garde garde_;
    mutable QSet<int> mentionnees_;
};

// The text before the first "(", blanks removed at both ends (the whole
// trimmed text when it holds no "("): the entity type of an instance text.
QString Nom_Entite(const QString& texte);
// The same, as a view into the text: for passes that only compare it.
QStringView Vue_Nom_Entite(QStringView texte);
// The characters after the first "(" and before the last ")", trimmed; ""
// when the text holds no ")"; everything before the last ")" when it holds
// no "(".
QString Texte_Entre_Parentheses(const QString& texte);
// The id of a reference: after trimming, when the first character is "#",
// the leading decimal number after it ("#12)" gives 12); otherwise 0. A
// number too large for 64 bits gives 0.
qint64 Numero_Reference(const QString& texte);
// The leading decimal number of a text (digits only); 0 when none or too large.
qint64 Nombre_En_Tete(QStringView texte);
// A text attribute: "" for '/NULL', $ and '/IGNORE'; otherwise the characters
// between the first and the last apostrophe ("" without apostrophe, the
// characters before it when there is only one), each doubled apostrophe
// read as one.
QString Valeur_Texte(const QString& texte);
// A boolean attribute: true for .T. only.
bool Valeur_Logique(const QString& texte);
// The text without its comments: each "/*" that has a "*/" after it is cut
// out with everything up to that "*/"; an unclosed "/*" stays.
QString Remove_Comment_Step(const QString& texte);

// The attributes of an argument text cut into pieces at the commas that stand
// outside parentheses and apostrophes, each piece kept with its blanks; an
// empty text gives no piece. So a quoted text may hold commas and a list
// stays one piece whatever its length.
QStringList Decouper(QStringView arguments);

// Calls coupe(position) for each comma outside parentheses and apostrophes.
// Two apostrophes in a row inside a text close and reopen it, which leaves
// the state as it was: the doubled apostrophe needs no case of its own.
template <typename F>
void Virgules(QStringView texte, F&& coupe)
{
    int niveau = 0;
    bool dansTexte = false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == QLatin1Char('\'')) {
            dansTexte = !dansTexte;
        } else if (!dansTexte) {
            if (c == QLatin1Char('('))
                ++niveau;
            else if (c == QLatin1Char(')'))
                niveau = niveau > 0 ? niveau - 1 : 0;
            else if (c == QLatin1Char(',') && niveau == 0)
                coupe(i);
        }
    }
}
// The position of the last comma outside parentheses and apostrophes; -1
// when none.
qsizetype Derniere_Virgule(QStringView arguments);

} // namespace LECTURE_ISOSTEP
