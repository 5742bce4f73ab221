#pragma once
// The frame every entity decoder runs in, written once, so that a decoder is
// only the table of its attributes: which piece each is read from, what kind
// of value it is and which field of the record receives it.
//
// The frame, for an instance text "TYPE(a0, a1, ...);":
// - the entity name is the text before the first "(", trimmed; the argument
//   text is what stands between that "(" and the last ")";
// - a text of the decoder's type is cut into pieces (Decouper) and each
//   attribute of the table is read from its piece, in table order;
// - "$" (an unset reference handed over) gives the empty record silently;
// - any other text logs "Instruction Decode_TYPE non valide :" + the text and
//   gives the empty record;
// - a failure while reading (above all a piece beyond the last) logs
//   "Error in Subroutine : TYPE -> " + its description and gives the empty
//   record, whatever had been read before.
// References are followed through the instance table under its guard
// (Instances::Garde): past the depth or the count of decodings allowed, the
// decoder that would go further fails as above ("Out of stack space"), logged
// once for the instance decoded from outside.
// Messages go to ModuleGeneral::Message_Statut. Nothing fails outward.

#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "formats/iso13399/lecture_isostep.h"
#include "formats/iso13399/lecture_isostep_enregistrements.h"

namespace ModuleGeneral {
class NombresLecture;
}

namespace LECTURE_ISOSTEP {

// Every message of the decoders.
void Journal(const QString& message);

// One decoder call: its table, its entity type, the instance text decoded,
// its argument text and the pieces cut from it.
class Decodage {
public:
    Decodage(const Instances& instances, QString type, QString texte, QString arguments);

    const Instances& instances() const { return instances_; }
    const QString& type() const { return type_; }
    const QString& texte() const { return texte_; }
    const QString& arguments() const { return arguments_; }
    int nombre() const { return static_cast<int>(pieces_.size()); }
    // Piece i, numbered from 0; a piece beyond the last raises
    // vb::RuntimeError (subscript out of range).
    const QString& piece(int i) const;

    // "Cas non taité Decode_" + type + " " + attribut + "  :" + suite.
    void casNonTraite(const QString& attribut, const QString& suite) const;

    // The instance a piece refers to.
    struct Cible {
        qint64 id = 0;
        QString texte; // "" when no instance has the id
        QString nom;   // its entity type, "" when absent
    };
    // A piece is a reference when it holds "#" anywhere: true and the target.
    // Otherwise false, after logging casNonTraite(attribut, piece) unless the
    // piece holds "$" and dollarSignale is false (an unset attribute).
    bool reference(const QString& piece, const QString& attribut, bool dollarSignale, Cible& cible) const;
    // Whether the target's type is one of types; otherwise logs
    // casNonTraite(attribut, its type) and answers false.
    bool accepte(const Cible& cible, const QString& attribut, const QStringList& types) const;

private:
    const Instances& instances_;
    QString type_;
    QString texte_;
    QString arguments_;
    QStringList pieces_;
};

// Runs the frame around lire (which reads the attributes): true when lire ran
// to its end, false when the record must stay empty (another type, "$", a
// failure). refus, when given, is what the message of a text of another type
// shows in place of that text.
bool Cadre(const Instances& instances, const QString& type, const QString& texte,
           const std::function<void(const Decodage&)>& lire, const QString* refus = nullptr);

// One attribute of a decoder's table.
template <class R>
struct Attribut {
    int piece; // Tout: the reader takes the argument text and the pieces itself
    std::function<void(const Decodage&, R&, const QString& piece)> lire;
};
constexpr int Tout = -1;
template <class R>
using Attributs = std::vector<Attribut<R>>;

template <class R>
R Decoder(const Instances& instances, const QString& type, const QString& texte, const Attributs<R>& attributs,
          const QString* refus = nullptr)
{
    R r;
    const bool lu = Cadre(
        instances, type, texte,
        [&](const Decodage& d) {
            for (const Attribut<R>& a : attributs)
                a.lire(d, r, a.piece == Tout ? QString() : d.piece(a.piece));
        },
        refus);
    return lu ? r : R{};
}

// A decoder of one entity type (the instance text of the table in, the
// record out).
template <class T>
using Decodeur = T (*)(const Instances&, const QString&);

// The attribute readers.

// A text: Valeur_Texte of the piece.
template <class R>
Attribut<R> Texte(int piece, QString R::*champ)
{
    return {piece, [champ](const Decodage&, R& r, const QString& p) { r.*champ = Valeur_Texte(p); }};
}

// A boolean: Valeur_Logique of the piece.
template <class R>
Attribut<R> Logique(int piece, bool R::*champ)
{
    return {piece, [champ](const Decodage&, R& r, const QString& p) { r.*champ = Valeur_Logique(p); }};
}

// The text of a MULTI_LANGUAGE_STRING reference (its primary string), or,
// for a piece without "#", the piece read as a text.
QString Texte_Ou_Multi_Langue(const Decodage& d, const QString& piece, const QString& attribut);
template <class R>
Attribut<R> TexteOuMLS(int piece, QString R::*champ, const char* attribut)
{
    const QString nom = QString::fromLatin1(attribut);
    return {piece, [champ, nom](const Decodage& d, R& r, const QString& p) { r.*champ = Texte_Ou_Multi_Langue(d, p, nom); }};
}

// An instance id stored without following it; with types, only when the
// target is of one of them.
template <class R>
Attribut<R> Id(int piece, qint64 R::*champ, const char* attribut, bool dollarSignale, QStringList types = {})
{
    const QString nom = QString::fromLatin1(attribut);
    return {piece, [=](const Decodage& d, R& r, const QString& p) {
                Decodage::Cible c;
                if (!d.reference(p, nom, dollarSignale, c))
                    return;
                if (types.isEmpty() || d.accepte(c, nom, types))
                    r.*champ = c.id;
            }};
}

// A reference followed and decoded with the decoder of the type found, among
// those accepted; apres (when given) completes the stored record with the
// reference's id.
template <class T>
struct TypeAccepte {
    const char* type;
    Decodeur<T> decodeur;
};
template <class T>
bool Suivre(const Decodage& d, const QString& piece, const QString& attribut, bool dollarSignale,
            const std::vector<TypeAccepte<T>>& types, T& champ, qint64* id = nullptr)
{
    Decodage::Cible c;
    if (!d.reference(piece, attribut, dollarSignale, c))
        return false;
    for (const TypeAccepte<T>& t : types) {
        if (c.nom == QLatin1String(t.type)) {
            champ = t.decodeur(d.instances(), c.texte);
            if (id)
                *id = c.id;
            return true;
        }
    }
    d.casNonTraite(attribut, c.nom);
    return false;
}
template <class R, class T>
Attribut<R> Suivi(int piece, T R::*champ, const char* attribut, bool dollarSignale, std::vector<TypeAccepte<T>> types,
                  std::type_identity_t<void (*)(T&, qint64 id)> apres = nullptr)
{
    const QString nom = QString::fromLatin1(attribut);
    return {piece, [=](const Decodage& d, R& r, const QString& p) {
                qint64 id = 0;
                if (Suivre(d, p, nom, dollarSignale, types, r.*champ, &id) && apres)
                    apres(r.*champ, id);
            }};
}

// A reference handed to the decoder of the expected type whatever the type
// of its target (that decoder says itself when it is not its own).
template <class T>
bool Suivre_Sans_Controle(const Decodage& d, const QString& piece, const QString& attribut, bool dollarSignale,
                          Decodeur<T> decodeur, T& champ)
{
    Decodage::Cible c;
    if (!d.reference(piece, attribut, dollarSignale, c))
        return false;
    champ = decodeur(d.instances(), c.texte);
    return true;
}
template <class R, class T>
Attribut<R> SansControle(int piece, T R::*champ, const char* attribut, bool dollarSignale, Decodeur<T> decodeur)
{
    const QString nom = QString::fromLatin1(attribut);
    return {piece, [=](const Decodage& d, R& r, const QString& p) {
                Suivre_Sans_Controle(d, p, nom, dollarSignale, decodeur, r.*champ);
            }};
}

// The elements of a list piece ("(#1,#2)"): the pieces of its inner text; a
// piece without "(" is no list and gives false.
bool Liste(const QString& piece, QStringList& elements);

// Element i (from 0) of a list; beyond the last raises vb::RuntimeError
// (subscript out of range), as a piece beyond the last does.
const QString& Element(const QStringList& elements, int i);

// Each element of a list handed to decodeur whatever the type of the
// instance it names (an element that names none hands over an empty text,
// which the decoder refuses with its message), appended to liste.
template <class T>
void Liste_Sans_Controle(const Decodage& d, const QStringList& elements, Decodeur<T> decodeur, VBArray<T>& liste)
{
    for (const QString& e : elements)
        liste.append(decodeur(d.instances(), d.instances().Recherche_Id(Numero_Reference(e))));
}

// A unit decoded with an empty context (the decoders of every unit but those
// of the values).
QString Unite(const Instances& t, const QString& texte);

// The two definition types, each with its own decoder, and the completion
// that notes the reference's id in the definition followed.
const std::vector<TypeAccepte<ITEM_DEFINITION>>& Types_Definition();
void Numero_Definition(ITEM_DEFINITION& d, qint64 id);

// The number report of the exchange file being read (none outside a read):
// a value that is not wholly a number, or beyond a Single, is left out (0)
// and noted there with its property name and text.
ModuleGeneral::NombresLecture*& Nombres_Lecture();

} // namespace LECTURE_ISOSTEP
