#include "libfiles/ecriture_xml_librairie.h"

#include "core/calculuuid.h"
#include "core/commun_xml.h"
#include "core/cp1252.h"
#include "core/ecriture_xml.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/refus_nombre.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/cutparam.h"
#include "model/cutter_dimensions.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace ECRITURE_XML {

// ---- Output -------------------------------------------------------------------

Sortie::Sortie(QIODevice* device) : device_(device), nonFinis_(vb::Textes_Non_Finis()) { buffer_.reserve(1 << 16); }

namespace {
// Why the last whole-file write was refused ("" when it was not for a value).
QString& refusEcriture()
{
    static QString m;
    return m;
}
// The line a value that is not finite stopped, and its text (0 when none).
struct LigneNonFinie {
    qint64 numero = 0;
    QString texte;
};
LigneNonFinie& ligneNonFinie()
{
    static LigneNonFinie l;
    return l;
}
} // namespace

Sortie::~Sortie()
{
    try {
        flush();
    } catch (...) {
        // The caller that wanted to know has called flush() itself.
    }
}

namespace {
// The element being written (its tag and name), for the message of a line
// refused; the one before comes back when the element is written.
QString& elementEnCours()
{
    thread_local QString e;
    return e;
}
struct ElementEcrit {
    explicit ElementEcrit(QString nom) : avant(std::exchange(elementEnCours(), std::move(nom))) {}
    ~ElementEcrit() { elementEnCours() = std::move(avant); }
    ElementEcrit(const ElementEcrit&) = delete;
    ElementEcrit& operator=(const ElementEcrit&) = delete;
    QString avant;
};

// Refuses a line holding a control character, named by its code, its
// element and field (the file is not written: it has no line to name) and
// shown with a "?" in its place.
[[noreturn]] void refuserControle(const QString& texte, char16_t c, const QString& element)
{
    QString vu = texte.trimmed();
    for (QChar& x : vu)
        if (x.unicode() < 0x20)
            x = QLatin1Char('?');
    // The field is the line's first tag.
    QString champ = vu;
    if (const qsizetype ouvre = champ.indexOf(QLatin1Char('<')); ouvre >= 0) {
        champ = champ.mid(ouvre + 1);
        qsizetype fin = champ.startsWith(QLatin1Char('/')) ? 1 : 0;
        while (fin < champ.size() && champ[fin] != QLatin1Char(' ') && champ[fin] != QLatin1Char('>') &&
               champ[fin] != QLatin1Char('/'))
            ++fin;
        champ.truncate(fin);
    }
    QString nom = element.isEmpty() ? QStringLiteral("General") : element;
    for (QChar& x : nom)
        if (x.unicode() < 0x20)
            x = QLatin1Char('?');
    refusEcriture() = Ressource::MyLoadResString(22030).arg(
        QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(), nom, champ, vu);
    throw ErreurEcriture("control character");
}
} // namespace

void Sortie::ligne(const QString& texte)
{
    ++lignes_;
    // A value that is not finite would be written in the run-time's spelling
    // ("1.#INF"), which every reader takes as 1: the file is not written.
    if (vb::Textes_Non_Finis() != nonFinis_) {
        nonFinis_ = vb::Textes_Non_Finis();
        refusEcriture() = Ressource::MyLoadResString(21652).arg(QString::number(lignes_), texte.trimmed());
        ligneNonFinie() = {lignes_, texte.trimmed()};
        throw ErreurEcriture("value not finite");
    }
    // Encoded straight into the buffer: one byte per character, "?" for a
    // character outside Windows-1252 (as Cp1252::encode does).
    const qsizetype debut = buffer_.size();
    buffer_.resize(debut + texte.size() + 2);
    char* d = buffer_.data() + debut;
    qsizetype n = 0;
    const QChar* s = texte.constData();
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < 0x80) {
            // A NUL or another control character (a peer's name that held
            // one) has no place in a text file: every reader would take the
            // file for a cut one. The file is not written, and the line is
            // named. Tabs and line breaks are text (the library's own texts
            // hold their breaks as entities).
            if (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
                refuserControle(texte, c, elementEnCours());
            d[n++] = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && s[i + 1].isLowSurrogate())
            ++i;
        const int b = Cp1252::fromUnicode(c);
        d[n++] = b < 0 ? '?' : char(b);
    }
    d[n++] = '\r';
    d[n++] = '\n';
    buffer_.resize(debut + n);
    total_ += n;
    if (buffer_.size() >= (1 << 16))
        flush();
}

int Ecrire_Fichier(const QString& path, const std::function<void(Sortie&)>& corps, bool numeroErreur)
{
    if (path.isEmpty())
        return 4;
    refusEcriture().clear();
    ligneNonFinie() = {};
    // The user is told why the file stays as it was; the box of the command
    // that wrote names the file too.
    const auto dire = [&path] {
        if (refusEcriture().isEmpty())
            return;
        ModuleGeneral::Message_Statut(refusEcriture());
        if (ligneNonFinie().numero > 0)
            textlines::noteRefusedNumber(Ressource::MyLoadResString(21700).arg(
                path, QString::number(ligneNonFinie().numero), ligneNonFinie().texte));
        ui::msgBox(refusEcriture(), ui::Buttons::Ok, ui::Icon::Exclamation);
    };
    try {
        const bool ecrit = textlines::writeFileAtomically(path, [&corps](QIODevice& d) {
            Sortie f(&d);
            corps(f);
            f.flush();
            return true;
        });
        return ecrit ? 0 : 4;
    } catch (const vb::RuntimeError& e) {
        return numeroErreur && e.number() != 0 ? e.number() : 4;
    } catch (const std::exception&) {
        dire();
        return 4;
    }
}

void Sortie::flush()
{
    if (buffer_.isEmpty())
        return;
    const QByteArray data = std::exchange(buffer_, QByteArray());
    buffer_.reserve(1 << 16);
    if (!device_ || device_->write(data) != data.size())
        throw ErreurEcriture("write failed");
}

// ---- Picture folder -------------------------------------------------------------

namespace {
QString& imageElementStore()
{
    static QString s;
    return s;
}
// The picture names of the output under way (none outside one).
Fonction::Noms_Fichiers*& nomsImages()
{
    static Fonction::Noms_Fichiers* n = nullptr;
    return n;
}
} // namespace

const QString& ImageElement() { return imageElementStore(); }

ImageElementScope::ImageElementScope(const QString& dossier)
    : previous_(imageElementStore()), previousNoms_(nomsImages())
{
    imageElementStore() = dossier;
    nomsImages() = &noms_;
}

ImageElementScope::~ImageElementScope()
{
    imageElementStore() = previous_;
    nomsImages() = previousNoms_;
}

QString Nom_Image(const QString& nom, bool diametreEnD)
{
    QString r = nom;
    if (diametreEnD)
        r.replace(QChar(0x00D8), QLatin1Char('D'));
    for (QChar& c : r)
        if (c.unicode() >= 128)
            c = QLatin1Char('_');
    return r;
}

QString Reference_Image(const QString& dossier, const QString& ident, bool assemblage, bool relatif)
{
    QString r;
    if (relatif) {
        const qsizetype cut = std::max(dossier.lastIndexOf(QLatin1Char('\\')), dossier.lastIndexOf(QLatin1Char('/')));
        r = dossier.mid(cut + 1);
    } else {
        r = dossier;
    }
    // Only the picture's own name is cleaned: the folder is the one the
    // output made, and its parent folders are the user's. A separator in an
    // element's name stays inside the picture folder.
    QString nom = Fonction::Nom_Fichier_Portable(Nom_Image(ident, assemblage), 4);
    while (nom.contains(QLatin1String("  ")))
        nom.replace(QLatin1String("  "), QLatin1String(" "));
    if (nomsImages())
        nom = nomsImages()->nom_(QString(), (assemblage ? QStringLiteral("A") : QStringLiteral("C")) + QChar(0) + ident,
                                 nom);
    if (!r.isEmpty() && !r.endsWith(QLatin1Char('/')))
        r += QLatin1Char('/');
    return r + nom + QLatin1String(".jpg");
}

QString Reference_Image(const QString& ident, bool assemblage)
{
    return Reference_Image(ImageElement(), ident, assemblage, settings().ExportFireFox);
}

// ---- The stamp --------------------------------------------------------------------

namespace {

std::function<Horodatage()>& horlogeFixe()
{
    static std::function<Horodatage()> f;
    return f;
}

} // namespace

HorodatageFixe::HorodatageFixe(Horodatage h) : previous_(horlogeFixe())
{
    horlogeFixe() = [h] { return h; };
}

HorodatageFixe::~HorodatageFixe() { horlogeFixe() = previous_; }

Horodatage Horodatage_Courant()
{
    if (horlogeFixe())
        return horlogeFixe()();
    const QDateTime maintenant = QDateTime::currentDateTime();
    return {0, maintenant.date().toString(QStringLiteral("dd/MM/yyyy")),
            maintenant.time().toString(QStringLiteral("HH:mm:ss"))};
}

// ---- Value forms ------------------------------------------------------------------------

namespace {

const QString IN = QStringLiteral("IN");

using Commun_XML::TrimBlancs; // blanks only, at both ends

// An element name from a literal.
inline QString B(const char* tag) { return QString::fromLatin1(tag); }

QString ligneBalise(const QString& balise, const QString& valeur, int indent)
{
    return ECRITURE_XML::Balise_Texte(balise, valeur, indent);
}

// A line break left in a value would cut its line in two: the reader would
// lose the rest of the value and could take what follows for elements (a
// name "x" CR LF "</Holder>" would close the block). It is written as a
// character entity, which the reader turns back into the break.
QString sansSautDeLigne(QString v)
{
    if (v.contains(QLatin1Char('\r')) || v.contains(QLatin1Char('\n'))) {
        v.replace(QLatin1Char('\r'), QLatin1String("&#xD;"));
        v.replace(QLatin1Char('\n'), QLatin1String("&#xA;"));
    }
    return v;
}

// Text, escaped.
QString texte(const QString& balise, const QString& t, int indent)
{
    return ligneBalise(balise, sansSautDeLigne(Encode_Texte(t)), indent);
}

// A remark or comment: every line break becomes backslash and "n".
QString sautsDeLigne(QString t)
{
    t.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    t.replace(QLatin1Char('\r'), QLatin1String("\\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return t;
}

QString remarque(const QString& balise, const QString& t, int indent)
{
    return Balise_Texte_Encode(balise, sautsDeLigne(t), indent);
}

QString entier(const QString& balise, int v, int indent) { return Balise_Long(balise, v, indent); }

QString simple(const QString& balise, float v, int indent) { return ligneBalise(balise, vb::CStr(v), indent); }

// A single-precision length divided by the factor, written as a single.
float echelle(double v, double facteur) { return float(v / facteur); }

QString longueur(const QString& balise, float v, double facteur, int indent)
{
    return ligneBalise(balise, vb::CStr(echelle(v, facteur)), indent);
}

bool pointNul(const Point3D& p) { return p.X == 0 && p.Y == 0 && p.Z == 0; }

// floor(x * 100000 + 0.5) / 100000 of the single x, in double precision.
double arrondi5(float x) { return Fonction::Arrondi_Decimales(x, 5); }

// OLE date (days since 30/12/1899) -> "dd/MM/yyyy" and, with a time of day, " HH:mm:ss".
QString texteDate(double jours)
{
    double entiers = std::floor(jours);
    qint64 secondes = qint64(std::llround((jours - entiers) * 86400.0));
    if (secondes >= 86400) { // rounds up to midnight: the next day
        entiers += 1;
        secondes -= 86400;
    }
    const QDate d = QDate(1899, 12, 30).addDays(qint64(entiers));
    QString t = d.toString(QStringLiteral("dd/MM/yyyy"));
    if (secondes > 0)
        t += QLatin1Char(' ') + QTime(0, 0).addSecs(int(secondes)).toString(QStringLiteral("HH:mm:ss"));
    return t;
}

// Indentations of the file.
constexpr int I_BLOC = 2;
constexpr int I_GENERAL = 5;
constexpr int I_ELEMENT = 6;
constexpr int I_NIDS = 8;
constexpr int I_TSET = 10;
constexpr int I_PROFIL_COMPOSANT = 11;
constexpr int I_PARAM = 12;
constexpr int I_INSERT = 14;
constexpr int I_FACET = 16;

// A new unique id for an element without one, when the setting asks for it.
void donnerUID(QString& uid)
{
    if (!uid.isEmpty() || !settings().GestionUID)
        return;
    QString u = CalculUUID::Nouveau_UUID();
    u.remove(QLatin1Char('"'));
    uid = u;
}

// The Image element of an element, when a documentation output is written.
void ecrireImage(Sortie& f, const QString& ident, bool assemblage, int indent)
{
    if (ImageElement().isEmpty())
        return;
    const QString ref = Reference_Image(ident, assemblage);
    if (!ref.isEmpty())
        f.ligne(texte(B("Image"), ref, indent));
}

QString codeBarre(const QString& ident)
{
    QString t = ident;
    t.remove(QLatin1Char(' '));
    return Code128(t);
}

// Profile points of a cutter (indent 8) or a component (indent 11).
void ecrireProfil(Sortie& f, const char* balise, const VBArray<ProfilPoint>& pts, int nb, const QString& unit,
                  int indent)
{
    const int n = std::min(nb, pts.count());
    if (n <= 0)
        return;
    f.ligne(QString(I_ELEMENT, QLatin1Char(' ')) + QLatin1Char('<') + QLatin1String(balise) + QLatin1Char('>'));
    int i = 1;
    while (i <= n) {
        const ProfilPoint& p = pts[i];
        const bool centre = p.Kind != QLatin1String("C") && p.Kind != QLatin1String("NC");
        if (centre && i < n) {
            const ProfilPoint& e = pts[i + 1];
            QString v = Texte_Couple_Single(e.X, e.Y, unit) + QLatin1Char(',') + Texte_Point_Profil(p, unit);
            if (!p.ArcDir.isEmpty()) {
                // The centre's token is always present before the direction.
                const bool token = p.Kind == QLatin1String("NM") || !p.Mark.isEmpty();
                if (!token)
                    v += QLatin1Char(',');
                v += QLatin1Char(',') + p.ArcDir;
            }
            f.ligne(Balise_Texte_Brut(B("C"), v, indent));
            i += 2;
        } else {
            f.ligne(Balise_Texte_Brut(B("L"), Texte_Point_Profil(p, unit), indent));
            i += 1;
        }
    }
    f.ligne(QString(I_ELEMENT, QLatin1Char(' ')) + QLatin1String("</") + QLatin1String(balise) + QLatin1Char('>'));
}

int nbFacettes(const Solid& s)
{
    const int n = std::min<qsizetype>(s.NbFacet, std::min<qsizetype>(s.Normal.size(), s.Vertex.size() / 3));
    return std::max(n, 0);
}

// The dimension elements of a cutter's type: those of the type its keyword
// resolves to (an alias writes what its type writes), and every dimension
// that holds a value for a keyword the vocabulary does not know, so that
// nothing read is dropped by a save.
void ecrireDimensions(Sortie& f, const Cutter& c, double facteur)
{
    const auto& elements = model::dimensionElements(c);
    for (const model::DimElement& e : elements) {
        if (!model::isWritten(c, e))
            continue;
        const QString nom = QString::fromLatin1(e.name);
        switch (e.kind) {
        case model::DimKind::Length:
            f.ligne(longueur(nom, c.*(e.single), facteur, I_ELEMENT));
            break;
        case model::DimKind::Angle:
            f.ligne(simple(nom, c.*(e.single), I_ELEMENT));
            break;
        case model::DimKind::Integer:
            f.ligne(entier(nom, c.*(e.integer), I_ELEMENT));
            break;
        case model::DimKind::Text:
            f.ligne(Balise_Texte_Brut(nom, c.*(e.text), I_ELEMENT));
            break;
        case model::DimKind::BarrelAngles:
            f.ligne(Balise_Point3D_Arrondi(nom, c.UsageBarrelAngle, 1.0, I_ELEMENT));
            break;
        case model::DimKind::Steps: {
            const int n = std::min(c.StepNR, c.StepDescr.count());
            for (int i = 1; i <= n; ++i) {
                const StepDescr& s = c.StepDescr[i];
                const QString v = vb::CStr(float(i)) + QLatin1Char(',') + vb::CStr(s.StepDiam) + QLatin1Char(',') +
                                  vb::CStr(s.StepLen) + QLatin1Char(',') + vb::CStr(s.StepAng) + QLatin1Char(',') +
                                  vb::CStr(s.StepRad);
                f.ligne(ligneBalise(nom, v, I_ELEMENT));
            }
            break;
        }
        }
    }
    // A plunge angle is held by any cutter a CAM ramps in (NX gives thread
    // mills and drills one): a type whose own elements leave it out still
    // keeps one that is not a straight plunge (0 or 90).
    const bool plongee = std::any_of(elements.begin(), elements.end(), [](const model::DimElement& e) {
        return e.single == &Cutter::PlungeAng;
    });
    if (!plongee && c.PlungeAng != 0 && c.PlungeAng != 90)
        f.ligne(simple(QStringLiteral("PlungeAng"), c.PlungeAng, I_ELEMENT));
}

// Index in Cutters of a listed cutter (not an assembly's own) with this IDN, 0 when none.
int outilReferenceParIDN(const QString& idn)
{
    if (idn.isEmpty())
        return 0;
    const ToolListe& lib = Librairie();
    for (int i = lib.Cutters.count(); i >= 1; --i)
        if (lib.Cutters[i].AssemblyOnly == 0 && lib.Cutters[i].IDN == idn)
            return i;
    return 0;
}

int composantReferenceParIDN(const QString& idn)
{
    if (idn.isEmpty())
        return 0;
    const ToolListe& lib = Librairie();
    for (int i = lib.Holders.count(); i >= 1; --i)
        if (lib.Holders[i].AssemblyOnly == 0 && lib.Holders[i].IDN == idn)
            return i;
    return 0;
}

} // namespace

double Facteur_Unite(const QString& unit) { return unit == IN ? 25.4 : 1.0; }

QString Balise_Texte_Brut(const QString& balise, const QString& t, int indent)
{
    if (!t.contains(QLatin1Char('<')) && !t.contains(QLatin1Char('>')) && !t.contains(QLatin1Char('\r')) &&
        !t.contains(QLatin1Char('\n')))
        return ECRITURE_XML::Balise_Texte(balise, t, indent);
    QString v = t;
    v.replace(QLatin1Char('<'), QLatin1String("&#x3C;"));
    v.replace(QLatin1Char('>'), QLatin1String("&#x3E;"));
    return ECRITURE_XML::Balise_Texte(balise, sansSautDeLigne(v), indent);
}

// An inch coordinate of an outline: four decimals, as the file has always
// held them, or as many more as it takes to read back the same value (four
// decimals of an inch move a point by up to 0.0013 mm: a step of a holder
// drawn in millimetres would come back tilted, its shoulder moved).
static QString Texte_Pouce_Profil(float v)
{
    const double p = double(v) / 25.4;
    QString t = vb::Format(p, QStringLiteral("####0.0000"));
    for (int d = 5; d <= 9 && vb::CSng(vb::Val(t) * 25.4) != v; ++d)
        t = vb::Format(p, QStringLiteral("####0.") + QString(d, QLatin1Char('0')));
    return t;
}

QString Texte_Point_Profil(const ProfilPoint& p, const QString& unit)
{
    QString t;
    if (unit == IN)
        t = Texte_Pouce_Profil(p.X) + QLatin1Char(',') + Texte_Pouce_Profil(p.Y);
    else
        t = vb::CStr(p.X) + QLatin1Char(',') + vb::CStr(p.Y);
    if (p.Kind == QLatin1String("NC") || p.Kind == QLatin1String("NM"))
        t += QLatin1Char(',') + p.Kind;
    else if (!p.Mark.isEmpty())
        t += QLatin1Char(',') + p.Mark;
    return t;
}

QString Texte_Couple_Single(float a, float b, const QString& unit)
{
    if (unit == IN)
        return vb::CStr(double(a) / 25.4) + QLatin1Char(',') + vb::CStr(double(b) / 25.4);
    return vb::CStr(a) + QLatin1Char(',') + vb::CStr(b);
}

QString Texte_Couple_Double(double a, double b, const QString& unit)
{
    if (unit == IN)
        return vb::CStr(a / 25.4) + QLatin1Char(',') + vb::CStr(b / 25.4);
    return vb::CStr(a) + QLatin1Char(',') + vb::CStr(b);
}

QString Balise_Point3D(const QString& balise, const Point3D& p, double facteur, int indent)
{
    const QString v = vb::CStr(p.X / facteur) + QLatin1Char(',') + vb::CStr(p.Y / facteur) + QLatin1Char(',') +
                      vb::CStr(p.Z / facteur);
    return ligneBalise(balise, v, indent);
}

QString Balise_Point3D_Arrondi(const QString& balise, const Point3D& p, double facteur, int indent)
{
    const QString v = vb::CStr(arrondi5(float(p.X / facteur))) + QLatin1Char(',') +
                      vb::CStr(arrondi5(float(p.Y / facteur))) + QLatin1Char(',') +
                      vb::CStr(arrondi5(float(p.Z / facteur)));
    return ligneBalise(balise, v, indent);
}

QString Balise_Liste_Single(const QString& balise, const float* valeurs, int borneHaute, int indent)
{
    double somme = 0;
    QString v;
    for (int i = 1; i <= borneHaute; ++i) {
        somme += valeurs[i];
        if (i > 1)
            v += QLatin1Char(',');
        v += vb::CStr(valeurs[i]);
    }
    if (somme == 0)
        return QString();
    return ligneBalise(balise, v, indent);
}

QString Texte_Point_Contour(const ProfilPoint& p, const QString& unit)
{
    QString t = p.Kind + QLatin1Char(',');
    if (unit == IN)
        t += Texte_Pouce_Profil(p.X) + QLatin1Char(',') + Texte_Pouce_Profil(p.Y);
    else
        t += vb::CStr(p.X) + QLatin1Char(',') + vb::CStr(p.Y);
    t += QLatin1Char(',') + p.Mark;
    if (p.Kind == QLatin1String("M"))
        t += QLatin1Char(',') + p.ArcDir;
    return t;
}

// ---- Element writers ----------------------------------------------------------------------

void Ecrire_Entete(Sortie& f, const QString& xsl, bool comptes)
{
    f.ligne(QStringLiteral("<?xml-stylesheet type=\"text/xsl\"?>"));
    f.ligne(QStringLiteral("<!-- externe XSL -->"));
    f.ligne(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") + xsl + QStringLiteral("\" ?>"));
    f.ligne(QStringLiteral("<ToolListe>"));
    ToolListe& lib = Librairie();
    if (horlogeFixe()) {
        const Horodatage h = horlogeFixe()();
        lib.Version = h.Version;
        lib.Date = h.Date;
        lib.Time = h.Time;
    } else {
        AA_Module_Conversion::Horodate_Librairie();
    }
    f.ligne(QStringLiteral("  <General>"));
    f.ligne(Balise_Texte_Brut(B("Ident"), lib.Ident, I_GENERAL));
    f.ligne(simple(B("Version"), lib.Version, I_GENERAL));
    f.ligne(ligneBalise(B("Date"), lib.Date, I_GENERAL));
    f.ligne(ligneBalise(B("Time"), lib.Time, I_GENERAL));
    if (comptes) {
        f.ligne(entier(B("NB_Tool"), lib.NB_Tool, I_GENERAL));
        f.ligne(entier(B("NB_Comp"), lib.NB_Comp, I_GENERAL));
        f.ligne(entier(B("NB_Assm"), lib.NB_Assm, I_GENERAL));
        f.ligne(entier(B("NB_Tool_Ind"), lib.NB_Tool_Ind, I_GENERAL));
        f.ligne(entier(B("NB_Comp_Ind"), lib.NB_Comp_Ind, I_GENERAL));
        f.ligne(entier(B("NB_Folder"), model::NbDossier(), I_GENERAL));
    }
    f.ligne(QStringLiteral("  </General>"));
}

void Fermer_ToolListe(Sortie& f) { f.ligne(QStringLiteral("</ToolListe>")); }

// A coupling without a type but with a value (a diameter, a name, a range)
// is written with an empty type, which the reader takes back: a peer file
// that gives a connection's diameter and not its kind keeps it through a
// save. Only a coupling that holds nothing is left out.
bool couplageAEcrire(const Coupling& c)
{
    return !c.Type.isEmpty() || !c.Name.isEmpty() || c.Diam != 0 || c.MinDiam > 0 || c.MaxDiam > 0 ||
           c.MinLen > 0 || c.MaxLen > 0 || c.NbDiam != 0 || !c.Group.isEmpty() || !c.Remark.isEmpty();
}

void Ecrire_Coupling(Sortie& f, const Coupling& c, bool haut, double facteur)
{
    if (!couplageAEcrire(c))
        return;
    const QString p = haut ? QStringLiteral("CpUp") : QStringLiteral("CpDn");
    f.ligne(Balise_Texte_Brut(p + B("Type"), c.Type, I_ELEMENT));
    f.ligne(texte(p + B("Name"), c.Name, I_ELEMENT));
    f.ligne(longueur(p + B("Diam"), c.Diam, facteur, I_ELEMENT));
    if (c.MinDiam > 0)
        f.ligne(longueur(p + B("MinDiam"), c.MinDiam, facteur, I_ELEMENT));
    if (c.MaxDiam > 0)
        f.ligne(longueur(p + B("MaxDiam"), c.MaxDiam, facteur, I_ELEMENT));
    if (c.MinLen > 0)
        f.ligne(longueur(p + B("MinLen"), c.MinLen, facteur, I_ELEMENT));
    if (c.MaxLen > 0)
        f.ligne(longueur(p + B("MaxLen"), c.MaxLen, facteur, I_ELEMENT));
    if (c.NbDiam != 0) {
        f.ligne(simple(p + B("NbDiam"), c.NbDiam, I_ELEMENT));
        const int n = std::min(int(std::floor(c.NbDiam)), c.ListDiam.count());
        QString liste;
        for (int i = 1; i <= n; ++i) {
            if (i > 1)
                liste += QLatin1Char(',');
            liste += vb::Format(c.ListDiam[i], QStringLiteral("0.0000"));
        }
        f.ligne(texte(p + B("ListDiam"), liste, I_ELEMENT));
    }
    if (!c.Group.isEmpty())
        f.ligne(Balise_Texte_Brut(p + B("Group"), c.Group, I_ELEMENT));
    if (!c.Remark.isEmpty())
        f.ligne(texte(p + B("Remark"), c.Remark, I_ELEMENT));
}

void Ecrire_Limites_Serrage(Sortie& f, int considerUp, float minUp, float maxUp, int considerDown, float minDown,
                            float maxDown, double facteur)
{
    if (considerUp > 0) {
        f.ligne(entier(B("ConsiderClampUp"), considerUp, I_ELEMENT));
        f.ligne(longueur(B("MinClampUp"), minUp, facteur, I_ELEMENT));
        f.ligne(longueur(B("MaxClampUp"), maxUp, facteur, I_ELEMENT));
    }
    if (considerDown > 0) {
        f.ligne(entier(B("ConsiderClampDown"), considerDown, I_ELEMENT));
        f.ligne(longueur(B("MinClampDown"), minDown, facteur, I_ELEMENT));
        f.ligne(longueur(B("MaxClampDown"), maxDown, facteur, I_ELEMENT));
    }
}

void Ecrire_ColChk(Sortie& f, int type, float spindle, float holder, float extension, float overlap,
                   double facteur)
{
    f.ligne(entier(B("ColChk_Type"), type, I_ELEMENT));
    f.ligne(longueur(B("ColChk_Spindle"), spindle, facteur, I_ELEMENT));
    f.ligne(longueur(B("ColChk_Holder"), holder, facteur, I_ELEMENT));
    f.ligne(longueur(B("ColChk_Extension"), extension, facteur, I_ELEMENT));
    f.ligne(longueur(B("ColChk_Overlap"), overlap, facteur, I_ELEMENT));
}

void Ecrire_Solid(Sortie& f, const Solid& s, double facteur)
{
    const int n = nbFacettes(s);
    f.ligne(QStringLiteral("        <Solid>"));
    f.ligne(entier(B("NbTriangle"), n - 1, I_INSERT));
    for (int i = 0; i < n; ++i) {
        f.ligne(QStringLiteral("            <Facet>"));
        f.ligne(Balise_Point3D_Arrondi(B("Normal"), s.Normal[size_t(i)], facteur, I_FACET));
        f.ligne(Balise_Point3D_Arrondi(B("P1"), s.Vertex[size_t(3 * i)], facteur, I_FACET));
        f.ligne(Balise_Point3D_Arrondi(B("P2"), s.Vertex[size_t(3 * i + 1)], facteur, I_FACET));
        f.ligne(Balise_Point3D_Arrondi(B("P3"), s.Vertex[size_t(3 * i + 2)], facteur, I_FACET));
        f.ligne(QStringLiteral("            </Facet>"));
    }
    f.ligne(QStringLiteral("        </Solid>"));
}

void Ecrire_Param(Sortie& f, const CutParam& p, double facteur, bool deCutter)
{
    // The order, the condition, the trimming and the unit scaling of each
    // element are those of the set's file table. A cutter's set read without
    // TypeOfUse is taken as finishing (1), so a cutter's roughing set (0) is
    // written with its TypeOfUse, or it would come back as finishing.
    using namespace CutParamFile;
    const int I = I_PARAM;
    f.ligne(QStringLiteral("        <Param>"));
    for (const Field& champ : fileOrder()) {
        const bool usage = champ.integer == &CutParam::TypeOfUse;
        if (!isWritten(p, champ) && !(deCutter && usage))
            continue;
        const QString nom = B(champ.name);
        switch (champ.kind) {
        case Kind::Text:
            f.ligne(champ.lineBreaks ? remarque(nom, text(p, champ), I) : texte(nom, text(p, champ), I));
            break;
        case Kind::Date:
            f.ligne(texte(nom, texteDate(number(p, champ)), I));
            break;
        case Kind::Single:
        case Kind::Integer:
        case Kind::Long:
            if (champ.scaled)
                f.ligne(ligneBalise(nom, vb::CStr(echelle(number(p, champ), facteur)), I));
            else if (champ.kind == Kind::Single)
                f.ligne(simple(nom, float(number(p, champ)), I));
            else
                f.ligne(entier(nom, int(number(p, champ)), I));
            break;
        }
    }
    f.ligne(QStringLiteral("        </Param>"));
}

void Ecrire_Insert(Sortie& f, const Insert& ins, double facteur)
{
    const int I = I_INSERT;
    auto brutSiDonne = [&](const char* nom, const QString& v) {
        const QString t = TrimBlancs(v);
        if (!t.isEmpty())
            f.ligne(Balise_Texte_Brut(B(nom), t, I));
    };
    auto longueurSiPositive = [&](const char* nom, float v) {
        if (v > 0)
            f.ligne(longueur(B(nom), v, facteur, I));
    };
    f.ligne(QStringLiteral("        <Insert>"));
    f.ligne(texte(B("ID"), TrimBlancs(ins.ID), I));
    f.ligne(Balise_Texte_Brut(B("Type"), TrimBlancs(ins.Type), I));
    if (ins.Color > 0)
        f.ligne(entier(B("Color"), ins.Color, I));
    brutSiDonne("Tolerance", ins.Tolerance);
    brutSiDonne("SectionType", ins.SectionType);
    longueurSiPositive("Thickness", ins.Thickness);
    f.ligne(simple(B("SideAngle"), ins.SideAngle, I));
    f.ligne(Balise_Texte_Brut(B("SideAngleSymbole"), ins.SideAngleSymbole, I));
    if (ins.Angle != 0)
        f.ligne(simple(B("Angle"), ins.Angle, I));
    longueurSiPositive("EdgeLength", ins.EdgeLength);
    longueurSiPositive("Height", ins.Height);
    longueurSiPositive("Width", ins.Width);
    longueurSiPositive("ICDiameter", ins.ICDiameter);
    longueurSiPositive("CornerRadius", ins.CornerRadius);
    brutSiDonne("EdgeType", ins.EdgeType);
    if (ins.ChamferAngle != 0)
        f.ligne(longueur(B("ChamferAngle"), ins.ChamferAngle, facteur, I));
    longueurSiPositive("ChamferLength", ins.ChamferLength);
    brutSiDonne("CuttingDirection", ins.CuttingDirection);
    const QString comment = TrimBlancs(ins.Comment);
    if (!comment.isEmpty())
        f.ligne(texte(B("Comment"), comment, I));
    if (ins.NbBit > 0)
        f.ligne(entier(B("NbBit"), ins.NbBit, I));
    brutSiDonne("ThreadProfil", ins.ThreadProfil);
    brutSiDonne("Usage", ins.Usage);
    f.ligne(QStringLiteral("        </Insert>"));
}

void Ecrire_LatheHolder(Sortie& f, const LatheHolder& h, double facteur)
{
    const int I = I_INSERT;
    f.ligne(QStringLiteral("        <LatheHolder>"));
    f.ligne(texte(B("ID"), TrimBlancs(h.ID), I));
    f.ligne(entier(B("Type"), h.Type, I));
    f.ligne(Balise_Texte_Brut(B("Style"), TrimBlancs(h.Style), I));
    if (h.LeadAngle != 0)
        f.ligne(simple(B("LeadAngle"), h.LeadAngle, I));
    if (h.ReliefAngle != 0)
        f.ligne(simple(B("ReliefAngle"), h.ReliefAngle, I));
    f.ligne(Balise_Texte_Brut(B("Hand"), TrimBlancs(h.Hand), I));
    if (h.A > 0)
        f.ligne(longueur(B("A"), h.A, facteur, I));
    if (h.B > 0)
        f.ligne(longueur(B("B"), h.B, facteur, I));
    if (h.L > 0)
        f.ligne(longueur(B("L"), h.L, facteur, I));
    if (h.D != 0)
        f.ligne(longueur(B("D"), h.D, facteur, I));
    if (h.E != 0)
        f.ligne(longueur(B("E"), h.E, facteur, I));
    if (h.F != 0)
        f.ligne(longueur(B("F"), h.F, facteur, I));
    f.ligne(simple(B("SideAngle"), h.SideAngle, I));
    if (!h.SideAngleSymbole.isEmpty())
        f.ligne(Balise_Texte_Brut(B("SideAngleSymbole"), h.SideAngleSymbole, I));
    f.ligne(Balise_Texte_Brut(B("ClampStyle"), TrimBlancs(h.ClampStyle), I));
    if (h.ShankDiameter > 0)
        f.ligne(longueur(B("ShankDiameter"), h.ShankDiameter, facteur, I));
    f.ligne(entier(B("BarType"), h.BarType, I));
    const QString comment = TrimBlancs(h.Comment);
    if (!comment.isEmpty())
        f.ligne(texte(B("Comment"), comment, I));
    f.ligne(QStringLiteral("        </LatheHolder>"));
}

// The empty record (an assembly without a cutter): nothing to write but the
// block's two lines. A cutter without a type that holds anything else is
// written whole, so that a save never empties it.
namespace {
bool outilVide(const Cutter& c)
{
    return c.NumType == 0 && c.Type.isEmpty() && c.Ident.isEmpty() && c.IDN.isEmpty() && c.Remark.isEmpty() &&
           c.Diameter == 0 && c.Length == 0 && c.NbCutPara == 0 && c.NbProfil == 0 && c.NbProfilFF == 0;
}
} // namespace

void Ecrire_Outil(Sortie& f, Cutter& c, bool code128)
{
    const ElementEcrit element(QStringLiteral("Cutter \"%1\"").arg(c.Ident));
    f.ligne(QStringLiteral("  <Cutter>"));
    if (outilVide(c)) {
        f.ligne(QStringLiteral("  </Cutter>"));
        return;
    }
    const int I = I_ELEMENT;
    const double facteur = Facteur_Unite(c.Unit);
    // A cutter without a type has no keyword: an empty one would read back
    // as the special cutter.
    if (c.NumType != 0 || !c.Type.isEmpty())
        f.ligne(Balise_Texte_Brut(B("Type"), c.Type.toLower(), I));
    if (c.SubType > 0)
        f.ligne(entier(B("SubType"), c.SubType, I));
    f.ligne(texte(B("TypeExplicit"), AA_Module_Conversion::Texte_Type_Outil(c.NumType), I));
    if (c.TypeTool > 0)
        f.ligne(entier(B("TypeTool"), c.TypeTool, I));
    f.ligne(texte(B("Ident"), c.Ident, I));
    if (!c.IDN.isEmpty())
        f.ligne(texte(B("IDN"), c.IDN, I));
    donnerUID(c.UID);
    if (!c.UID.isEmpty())
        f.ligne(texte(B("UID"), c.UID, I));
    if (c.Cooling != 0)
        f.ligne(entier(B("Cooling"), c.Cooling, I));
    if (code128)
        f.ligne(texte(B("Code128"), codeBarre(c.Ident), I));
    if (!c.Remark.isEmpty())
        f.ligne(remarque(B("Remark"), c.Remark, I));
    if (!c.Error_Msg.isEmpty())
        f.ligne(remarque(B("Error_Msg"), c.Error_Msg, I));
    if (c.Number != 0)
        f.ligne(entier(B("Number"), c.Number, I));
    if (!c.ToolMagazine.isEmpty())
        f.ligne(texte(B("ToolMagazine"), c.ToolMagazine, I));
    if (!c.Fabricant.isEmpty())
        f.ligne(texte(B("Fabricant"), c.Fabricant, I));
    if (c.Weight > 0)
        f.ligne(simple(B("Weight"), c.Weight, I));
    if (c.MaxSpindleSpeed > 0)
        f.ligne(simple(B("MaxSpindleSpeed"), c.MaxSpindleSpeed, I));
    if (c.MinSpindleSpeed > 0)
        f.ligne(simple(B("MinSpindleSpeed"), c.MinSpindleSpeed, I));
    if (!c.Price.isEmpty())
        f.ligne(texte(B("Price"), c.Price, I));
    if (!c.REF_Fabricant.isEmpty())
        f.ligne(texte(B("REF_Fabricant"), c.REF_Fabricant, I));
    if (!c.OrigineFolder.isEmpty())
        f.ligne(texte(B("OrigineFolder"), c.OrigineFolder, I));
    if (!c.OriginalFile.isEmpty())
        f.ligne(texte(B("OriginalFile"), c.OriginalFile, I));
    if (c.ToolLife > 0)
        f.ligne(entier(B("ToolLife"), c.ToolLife, I));
    if (c.NoticeLife > 0)
        f.ligne(entier(B("NoticeLife"), c.NoticeLife, I));
    if (c.Color != 0)
        f.ligne(entier(B("Color"), c.Color, I));
    ecrireImage(f, c.Ident, false, I);
    f.ligne(Balise_Texte_Brut(B("Unit"), c.Unit, I));
    f.ligne(longueur(B("Length"), c.Length, facteur, I));
    f.ligne(longueur(B("Diameter"), c.Diameter, facteur, I));
    if (c.ShankDiam != 0)
        f.ligne(longueur(B("ShankDiam"), c.ShankDiam, facteur, I));
    f.ligne(longueur(B("CutEdgeLen"), c.CutEdgeLen, facteur, I));
    f.ligne(longueur(B("UseableLen"), c.UseableLen, facteur, I));
    f.ligne(longueur(B("TotalLen"), c.TotalLen, facteur, I));
    if (c.SettingLen != 0)
        f.ligne(longueur(B("SettingLen"), c.SettingLen, facteur, I));
    f.ligne(entier(B("EdgeNr"), c.EdgeNr, I));
    if (c.TypeTool == 0 || c.TypeTool == 1) {
        const QString l = Balise_Liste_Single(B("CutRef"), c.CutRef.data(), int(c.CutRef.size()) - 1, I);
        if (!l.isEmpty())
            f.ligne(l);
    }
    if (!c.RotDir.isEmpty())
        f.ligne(Balise_Texte_Brut(B("RotDir"), c.RotDir, I));
    if (c.Series > 0)
        f.ligne(entier(B("Series"), c.Series, I));
    if (c.EdgeType > 0)
        f.ligne(entier(B("EdgeType"), c.EdgeType, I));
    if (c.Rough > 0)
        f.ligne(entier(B("Rough"), c.Rough, I));
    if (c.CenterCut != 0)
        f.ligne(entier(B("CenterCut"), c.CenterCut, I));
    const int nbInsert = std::min(c.NbInsert, c.Insert.count());
    if (nbInsert > 0) {
        f.ligne(entier(B("NbInsert"), nbInsert, I));
        for (int i = 1; i <= nbInsert; ++i)
            Ecrire_Insert(f, c.Insert[i], facteur);
    }
    if (c.HelixAngle > 0)
        f.ligne(simple(B("HelixAngle"), c.HelixAngle, I));
    if (c.RadialRakeAngle > 0)
        f.ligne(simple(B("RadialRakeAngle"), c.RadialRakeAngle, I));
    if (!pointNul(c.PtDec))
        f.ligne(Balise_Point3D_Arrondi(B("PtDec"), c.PtDec, facteur, I));
    if (c.TypeTool == 2)
        Ecrire_LatheHolder(f, c.LatheHolder, facteur);
    Ecrire_Coupling(f, c.CpUp, true, facteur);
    Ecrire_Limites_Serrage(f, c.ConsiderClampUp, c.MinClampUp, c.MaxClampUp, c.ConsiderClampDown, c.MinClampDown,
                           c.MaxClampDown, facteur);
    ecrireDimensions(f, c, facteur);
    const int nbParam = std::min(c.NbCutPara, c.Param.count());
    if (nbParam != 0) {
        f.ligne(entier(B("NbCutPara"), nbParam, I));
        for (int i = 1; i <= nbParam; ++i)
            Ecrire_Param(f, c.Param[i], facteur, true);
    }
    ecrireProfil(f, "ProfilFF", c.ProfilFF, c.NbProfilFF, c.Unit, I_NIDS);
    ecrireProfil(f, "Profil", c.Profil, c.NbProfil, c.Unit, I_NIDS);
    if (std::min(c.NbProfil, c.Profil.count()) <= 0 && nbFacettes(c.Solid) >= 1)
        Ecrire_Solid(f, c.Solid, facteur);
    f.ligne(QStringLiteral("  </Cutter>"));
}

void Ecrire_Composant(Sortie& f, Holder& h, bool code128)
{
    const int I = I_ELEMENT;
    const double facteur = Facteur_Unite(h.Unit);
    const ElementEcrit element(QStringLiteral("Holder \"%1\"").arg(h.Ident));
    f.ligne(QStringLiteral("  <Holder>"));
    f.ligne(entier(B("NumTyp"), h.NumTyp, I));
    f.ligne(texte(B("Type"), h.Type, I));
    f.ligne(texte(B("Ident"), h.Ident, I));
    if (!h.IDN.isEmpty())
        f.ligne(texte(B("IDN"), h.IDN, I));
    donnerUID(h.UID);
    if (!h.UID.isEmpty())
        f.ligne(texte(B("UID"), h.UID, I));
    if (code128)
        f.ligne(texte(B("Code128"), codeBarre(h.Ident), I));
    if (h.Cooling != 0)
        f.ligne(entier(B("Cooling"), h.Cooling, I));
    if (!h.Remark.isEmpty())
        f.ligne(remarque(B("Remark"), h.Remark, I));
    if (!h.Error_Msg.isEmpty())
        f.ligne(remarque(B("Error_Msg"), h.Error_Msg, I));
    if (!h.Fabricant.isEmpty())
        f.ligne(texte(B("Fabricant"), h.Fabricant, I));
    if (!h.REF_Fabricant.isEmpty())
        f.ligne(texte(B("REF_Fabricant"), h.REF_Fabricant, I));
    if (!h.Price.isEmpty())
        f.ligne(texte(B("Price"), h.Price, I));
    if (h.Weight > 0)
        f.ligne(simple(B("Weight"), h.Weight, I));
    if (h.MinSpindleSpeed > 0)
        f.ligne(simple(B("MinSpindleSpeed"), h.MinSpindleSpeed, I));
    if (h.MaxSpindleSpeed > 0)
        f.ligne(simple(B("MaxSpindleSpeed"), h.MaxSpindleSpeed, I));
    if (h.CutFactor[0] > 0 || h.CutFactor[1] > 0)
        f.ligne(texte(B("CutFactor"), Texte_Couple_Double(h.CutFactor[0], h.CutFactor[1], QString()), I));
    if (!h.OrigineFolder.isEmpty())
        f.ligne(texte(B("OrigineFolder"), h.OrigineFolder, I));
    if (!h.OriginalFile.isEmpty())
        f.ligne(texte(B("OriginalFile"), h.OriginalFile, I));
    if (h.Color != 0)
        f.ligne(entier(B("Color"), h.Color, I));
    ecrireImage(f, h.Ident, false, I);
    f.ligne(Balise_Texte_Brut(B("Unit"), h.Unit, I));
    f.ligne(longueur(B("Length"), h.Length, facteur, I));
    // The reader takes Length as the overall length too: an overall length
    // beyond the gauge length (a holder's cone above its gauge plane) is
    // written after it, so that it reads back.
    if (h.TotalLen > h.Length)
        f.ligne(longueur(B("TotalLen"), h.TotalLen, facteur, I));
    ecrireProfil(f, "Profil", h.Profil, h.NbProfil, h.Unit, I_PROFIL_COMPOSANT);
    if (std::min(h.NbProfil, h.Profil.count()) <= 0 && nbFacettes(h.Solid) >= 1)
        Ecrire_Solid(f, h.Solid, facteur);
    Ecrire_Limites_Serrage(f, h.ConsiderClampUp, h.MinClampUp, h.MaxClampUp, h.ConsiderClampDown, h.MinClampDown,
                           h.MaxClampDown, facteur);
    Ecrire_Coupling(f, h.CpUp, true, facteur);
    Ecrire_Coupling(f, h.CpDn, false, facteur);
    f.ligne(QStringLiteral("  </Holder>"));
}

void Ecrire_Assemblage(Sortie& f, Tool& t, bool reference, bool code128)
{
    const ElementEcrit element(QStringLiteral("Tool \"%1\"").arg(t.Ident));
    ToolListe& lib = Librairie();
    const int I = I_NIDS;
    if (t.Unit.isEmpty())
        t.Unit = QStringLiteral("MM");
    const double facteur = Facteur_Unite(t.Unit);
    f.ligne(QStringLiteral(" <Tool>"));
    f.ligne(texte(B("Ident"), t.Ident, I));
    f.ligne(texte(B("NumType"), QString::number(t.NumType), I));
    if (!t.Remark.isEmpty())
        f.ligne(remarque(B("Remark"), t.Remark, I));
    if (!t.Error_Msg.isEmpty())
        f.ligne(remarque(B("Error_Msg"), t.Error_Msg, I));
    if (t.Cooling != 0)
        f.ligne(entier(B("Cooling"), t.Cooling, I));
    if (t.Weight > 0)
        f.ligne(simple(B("Weight"), t.Weight, I));
    if (!t.IDN.isEmpty())
        f.ligne(texte(B("IDN"), t.IDN, I_ELEMENT));
    donnerUID(t.UID);
    if (!t.UID.isEmpty())
        f.ligne(texte(B("UID"), t.UID, I_ELEMENT));
    if (t.Number != 0)
        f.ligne(texte(B("Number"), QString::number(t.Number), I));
    if (!t.OrigineFolder.isEmpty())
        f.ligne(texte(B("OrigineFolder"), t.OrigineFolder, I));
    if (!t.OriginalFile.isEmpty())
        f.ligne(texte(B("OriginalFile"), t.OriginalFile, I));
    if (!t.ToolMagazine.isEmpty())
        f.ligne(texte(B("ToolMagazine"), t.ToolMagazine, I));
    f.ligne(texte(B("Unit"), t.Unit, I));
    ecrireImage(f, t.Ident, true, I);
    if (code128)
        f.ligne(texte(B("Code128"), codeBarre(t.Ident), I));
    if (t.ToolLife > 0)
        f.ligne(entier(B("ToolLife"), t.ToolLife, I));
    if (t.NoticeLife > 0)
        f.ligne(entier(B("NoticeLife"), t.NoticeLife, I));
    if (t.CutFactor[0] > 0 || t.CutFactor[1] > 0)
        f.ligne(texte(B("CutFactor"), Texte_Couple_Double(t.CutFactor[0], t.CutFactor[1], QString()), I_ELEMENT));
    f.ligne(longueur(B("Length"), t.Length, facteur, I));
    if (t.UseableLen > 0)
        f.ligne(longueur(B("UseableLen"), t.UseableLen, facteur, I));
    f.ligne(longueur(B("LengthToolHolder"), t.LengthToolHolder, facteur, I));
    if (t.LengthOutPut > 0)
        f.ligne(longueur(B("LengthOutPut"), t.LengthOutPut, facteur, I));
    if (!pointNul(t.Origin))
        f.ligne(Balise_Point3D(B("Origin"), t.Origin, facteur, I));
    if (!pointNul(t.Vector))
        f.ligne(Balise_Point3D(B("Vector"), t.Vector, facteur, I));
    if (t.ColChk_Type > 0)
        Ecrire_ColChk(f, t.ColChk_Type, t.ColChk_Spindle, t.ColChk_Holder, t.ColChk_Extension, t.ColChk_Overlap,
                      facteur);
    if (t.SettingLen != 0)
        f.ligne(longueur(B("SettingLen"), float(t.SettingLen), facteur, I));
    const int nbParam = std::min(t.NbCutPara, t.Param.count());
    if (nbParam != 0) {
        f.ligne(entier(B("NbCutPara"), nbParam, I));
        for (int i = 1; i <= nbParam; ++i)
            Ecrire_Param(f, t.Param[i], facteur);
    }

    Cutter& outil = lib.Cutters[t.CutterIndex];
    if (reference && outilReferenceParIDN(outil.IDN) != 0) {
        f.ligne(QStringLiteral("        <Cutter>"));
        f.ligne(texte(B("Cutter_Ref"), outil.IDN, I_ELEMENT));
        f.ligne(QStringLiteral("        </Cutter>"));
    } else {
        Ecrire_Outil(f, outil, true);
    }
    const int nbHolder = std::min(t.NbHolder, t.HolderList.count());
    for (int i = 1; i <= nbHolder; ++i) {
        Holder& h = lib.Holders[t.HolderList[i]];
        if (reference && composantReferenceParIDN(h.IDN) != 0) {
            f.ligne(QStringLiteral("        <Holder>"));
            f.ligne(texte(B("Holder_Ref"), h.IDN, I_ELEMENT));
            f.ligne(QStringLiteral("        </Holder>"));
        } else {
            Ecrire_Composant(f, h, true);
        }
    }
    f.ligne(QStringLiteral(" </Tool>"));
}

void Ecrire_Tset(Sortie& f, const Tset& t)
{
    const ElementEcrit element(QStringLiteral("Tset \"%1\"").arg(t.Name));
    const int I = I_TSET;
    auto txt = [&](const char* nom, const QString& v) {
        if (!v.isEmpty())
            f.ligne(texte(B(nom), v, I));
    };
    auto nombre = [&](const char* nom, int v) {
        if (v != 0)
            f.ligne(texte(B(nom), QString::number(v), I));
    };
    auto ent = [&](const char* nom, int v) {
        if (v != 0)
            f.ligne(entier(B(nom), v, I));
    };
    auto sng = [&](const char* nom, float v) {
        if (v != 0)
            f.ligne(simple(B(nom), v, I));
    };
    f.ligne(QStringLiteral("  <Tset>"));
    txt("Property", t.Property);
    nombre("Number", t.Number);
    txt("Name", t.Name);
    txt("Ident", t.Ident);
    nombre("NumTyp", t.NumTyp);
    ent("Correspondance", t.Correspondance);
    ent("TypeAssembly", t.TypeAssembly);
    nombre("Adresse", t.Adresse);
    txt("Folder", t.Folder);
    txt("FullPath", t.FullPath);
    if (!t.Remark.isEmpty())
        f.ligne(remarque(B("Remark"), t.Remark, I));
    nombre("TwinNumber", t.TwinNumber);
    if (t.SpeedMeas != 0)
        f.ligne(texte(B("SpeedMeas"), vb::CStr(t.SpeedMeas), I));
    nombre("RadiusMeas", t.RadiusMeas);
    nombre("LengthMeas", t.LengthMeas);
    sng("SettingLen", t.SettingLen);
    sng("PLC_VAL", t.PLC_VAL);
    ent("PTYP", t.PTYP);
    sng("L", t.L);
    sng("R", t.R);
    sng("R_TIP", t.R_TIP);
    sng("R2", t.R2);
    sng("DL", t.DL);
    sng("DR", t.DR);
    sng("DR2", t.DR2);
    txt("TL", t.TL);
    txt("RT", t.RT);
    ent("TIME1", t.TIME1);
    ent("TIME2", t.TIME2);
    ent("CURTIME", t.CURTIME);
    txt("DOC", t.DOC);
    sng("CUT", t.CUT);
    sng("LTOL", t.LTOL);
    sng("RTOL", t.RTOL);
    txt("DIRECT", t.DIRECT);
    sng("L_OFFS", t.L_OFFS);
    sng("R_OFFS", t.R_OFFS);
    sng("LBREAK", t.LBREAK);
    sng("RBREAK", t.RBREAK);
    sng("LCUTS", t.LCUTS);
    sng("Angle", t.Angle);
    f.ligne(texte(B("TYP"), QString::number(t.TYP), I));
    txt("TMAT", t.TMAT);
    txt("CDT", t.CDT);
    txt("AFC", t.AFC);
    sng("CAL_OF1", t.CAL_OF1);
    sng("CAL_OF2", t.CAL_OF2);
    sng("CAL_ANG", t.CAL_ANG);
    ent("NMAX", t.NMAX);
    txt("LIFTOFF", t.LIFTOFF);
    sng("P1", t.P1);
    sng("P2", t.P2);
    sng("P3", t.P3);
    txt("KINEMATIC", t.KINEMATIC);
    sng("T_ANGLE", t.T_ANGLE);
    sng("CH_ANGLE", t.CH_ANGLE);
    ent("PITCH", t.PITCH);
    f.ligne(QStringLiteral("  </Tset>"));
}

// ---- The whole file ----------------------------------------------------------------------------

namespace {

void ecrireCorps(Sortie& f, int mode)
{
    ToolListe& lib = Librairie();
    if (mode == 1 || mode == 2) {
        const bool filtre = mode == 2;
        for (int i = 1; i <= lib.NB_Comp_Ind; ++i) {
            Holder& h = lib.Holders[lib.Comp_Ind[i]];
            if (!filtre || h.Hidden == 0)
                Ecrire_Composant(f, h, false);
        }
        for (int i = 1; i <= lib.NB_Tool_Ind; ++i) {
            Cutter& c = lib.Cutters[lib.Tool_Ind[i]];
            if (!filtre || c.Hidden == 0)
                Ecrire_Outil(f, c, false);
        }
        for (int i = 1; i <= lib.NB_Assm; ++i) {
            Tool& t = lib.Tools[i];
            if (!filtre || t.Hidden == 0)
                Ecrire_Assemblage(f, t, false, false);
        }
        return;
    }
    if (lib.Sel_Assm != 0)
        Ecrire_Assemblage(f, lib.Tools[lib.Sel_Assm], false, false);
    if (lib.Sel_Comp != 0)
        Ecrire_Composant(f, lib.Holders[lib.Sel_Comp], true);
    if (lib.Sel_Tool != 0)
        Ecrire_Outil(f, lib.Cutters[lib.Sel_Tool], false);
}

void ecrireMagasin(Sortie& f)
{
    const ToolListe& lib = Librairie();
    f.ligne(QStringLiteral("<ToolSet>"));
    f.ligne(texte(B("Tset_Name"), lib.Tset_Name, I_BLOC));
    f.ligne(texte(B("NB_Tset"), QString::number(lib.NB_Tset), I_BLOC));
    f.ligne(texte(B("Tset_AddressMode"), QString::number(lib.Tset_AddressMode), I_BLOC));
    for (int i = 1; i <= lib.NB_Tset; ++i)
        Ecrire_Tset(f, lib.Tsets[i]);
    f.ligne(QStringLiteral("</ToolSet>"));
}

// Keeps a copy of the file about to be replaced under path + ".bak",
// replacing an older copy. The outcome does not stop the save.
void copieDeSecours(const QString& path)
{
    if (!Fonction::Fichier_Existe(path))
        return;
    QByteArray ancien;
    if (textlines::readFile(path, ancien))
        textlines::saveFileAtomically(path + QStringLiteral(".bak"), ancien);
}

} // namespace

QStringList Dossiers_Non_Gardes()
{
    const ToolListe& lib = Librairie();
    // The folders the written elements carry, in their key form.
    QStringList gardes;
    const auto garder = [&gardes](const QString& dossier) {
        const QString relatif = ModuleFolder::relatif(dossier);
        if (!relatif.isEmpty())
            gardes << QStringLiteral("LIB/") + relatif;
    };
    const auto outil = [&lib, &garder](int i) { garder(lib.Cutters.valid(i) ? lib.Cutters[i].OrigineFolder : QString()); };
    const auto composant = [&lib, &garder](int i) {
        garder(lib.Holders.valid(i) ? lib.Holders[i].OrigineFolder : QString());
    };
    for (int i = 1; i <= lib.NB_Tool_Ind && i <= lib.Tool_Ind.count(); ++i)
        outil(lib.Tool_Ind[i]);
    for (int i = 1; i <= lib.NB_Comp_Ind && i <= lib.Comp_Ind.count(); ++i)
        composant(lib.Comp_Ind[i]);
    for (int a = 1; a <= lib.Tools.count(); ++a) {
        const Tool& t = lib.Tools[a];
        garder(t.OrigineFolder);
        outil(t.CutterIndex);
        for (int k = 1; k <= t.NbHolder && k <= t.HolderList.count(); ++k)
            composant(t.HolderList[k]);
    }
    QStringList perdus;
    const auto& dossiers = model::Dossiers();
    for (int i = 1; i <= model::NbDossier() && i <= dossiers.count(); ++i) {
        const QString cle = dossiers[i].Chemin;
        const QString prefixe = cle + QLatin1Char('/');
        bool garde = false;
        for (const QString& g : gardes)
            if (g == cle || g.startsWith(prefixe)) {
                garde = true;
                break;
            }
        if (!garde && !perdus.contains(cle))
            perdus << cle;
    }
    return perdus;
}

Librairie_Inchangee::Librairie_Inchangee() : copie_(Librairie()) {}

Librairie_Inchangee::~Librairie_Inchangee() { Librairie() = copie_; }

int Ecriture_Librairie_XML(const QString& path, int mode)
{
    if (path.isEmpty())
        return 4;
    std::optional<Librairie_Inchangee> export_;
    if (mode != 1)
        export_.emplace();
    if (settings().CreateBakFile)
        copieDeSecours(path);
    return Ecrire_Fichier(
        path,
        [mode](Sortie& f) {
            Ecrire_Entete(f, settings().Fichier_XSL, false);
            ecrireCorps(f, mode);
            Fermer_ToolListe(f);
            if (mode > 0 && Librairie().NB_Tset > 0)
                ecrireMagasin(f);
        },
        false);
}

} // namespace ECRITURE_XML
