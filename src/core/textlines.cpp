#include "core/textlines.h"
#include "core/refus_nombre.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/parallele.h"
#include "core/ressource.h"
#include "core/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstring>
#include <functional>
#include <optional>
#include <mutex>
#include <future>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textlines {

namespace {

// Where the line starting at i ends: its first LF or CR, or n. Lines are
// short: sixteen bytes compared at once against both beat a library search
// for each.
qsizetype finDeLigne(const char* d, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i bloc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const int trouves =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bloc, lf), _mm_cmpeq_epi8(bloc, cr)));
        if (trouves != 0)
            return i + std::countr_zero(unsigned(trouves));
    }
#endif
    while (i < n && d[i] != '\n' && d[i] != '\r')
        ++i;
    return i;
}

} // namespace

bool LineReader::next(QByteArrayView& line)
{
    if (pos_ >= data_.size())
        return false;
    const char* d = data_.constData();
    const qsizetype n = data_.size();
    qsizetype i = finDeLigne(d, pos_, n);
    line = QByteArrayView(d + pos_, i - pos_);
    if (i < n) {
        if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
            i += 2;
        else
            i += 1;
    }
    pos_ = i;
    ++line_;
    return true;
}

bool LineReader::next(QByteArray& line)
{
    QByteArrayView v;
    if (!next(v))
        return false;
    line = v.toByteArray();
    return true;
}

LineEnds countLineEnds(QByteArrayView data)
{
    // Eight bytes at a time: a byte equal to the one sought becomes 0x80 in
    // `trouves`, every other byte 0 (no carry crosses bytes: each byte's low
    // seven bits are added apart).
    constexpr quint64 Bas = 0x7F7F7F7F7F7F7F7FULL;
    constexpr quint64 Lf = 0x0A0A0A0A0A0A0A0AULL;
    constexpr quint64 Cr = 0x0D0D0D0D0D0D0D0DULL;
    auto trouves = [](quint64 mot, quint64 motif) {
        const quint64 x = mot ^ motif;
        return ~(((x & Bas) + Bas) | x | Bas);
    };
    // Each byte of the two sums counts its own column (at most 255 words
    // before the sums are added up).
    auto total = [](quint64 sommes) {
        // Bytes added in pairs into four 16-bit columns (at most 510 each),
        // then the four columns (at most 2040) in the product's top 16 bits.
        const quint64 paires = (sommes & 0x00FF00FF00FF00FFULL) + ((sommes >> 8) & 0x00FF00FF00FF00FFULL);
        return qint64((paires * 0x0001000100010001ULL) >> 48);
    };
    LineEnds r;
    const char* d = data.data();
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i + 8 <= n) {
        quint64 sommesLf = 0;
        quint64 sommesCr = 0;
        for (int k = 0; k < 255 && i + 8 <= n; ++k, i += 8) {
            quint64 mot;
            std::memcpy(&mot, d + i, 8);
            sommesLf += trouves(mot, Lf) >> 7;
            sommesCr += trouves(mot, Cr) >> 7;
        }
        r.lf += total(sommesLf);
        r.cr += total(sommesCr);
    }
    for (; i < n; ++i) {
        r.lf += d[i] == '\n';
        r.cr += d[i] == '\r';
    }
    return r;
}

QList<QByteArray> splitLines(const QByteArray& data)
{
    QList<QByteArray> out;
    LineReader r(data);
    QByteArray l;
    while (r.next(l))
        out.append(l);
    return out;
}

bool isRegularFile(const QString& path, QString* error)
{
    const QFileInfo fi(path);
    QString why;
    if (path.isEmpty() || !fi.exists())
        why = QStringLiteral("fichier introuvable");
    else if (fi.isDir())
        why = QStringLiteral("c'est un dossier, pas un fichier");
    else if (!fi.isFile())
        why = QStringLiteral("ce n'est pas un fichier ordinaire (tube, périphérique ou socket)");
    if (why.isEmpty())
        return true;
    if (error)
        *error = path + QStringLiteral(" : ") + why;
    return false;
}

namespace {

// Bytes [0, taille) of an open file read in a few pieces side by side: in a
// program just started, each page of a big buffer is first touched by the
// copy, which costs more than the copy itself, and the pieces share that
// cost out. False when a piece came short or failed (the file shrank, or a
// read error): the caller then reads it in one piece and tells what happened.
bool lireEnMorceaux(int fd, qint64 taille, QByteArray& data)
{
    QByteArray tampon(qsizetype(taille), Qt::Uninitialized);
    char* const d = tampon.data();
    constexpr int Morceaux = 4;
    std::atomic<bool> complet{true};
    auto lire = [&](int k) {
        qint64 debut = taille * k / Morceaux;
        const qint64 fin = taille * (k + 1) / Morceaux;
        while (debut < fin && complet) {
            const ssize_t n = ::pread(fd, d + debut, size_t(fin - debut), off_t(debut));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                complet = false;
                return;
            }
            debut += n;
        }
    };
    std::vector<std::function<void()>> morceaux;
    for (int k = 0; k < Morceaux; ++k)
        morceaux.push_back([&lire, k] { lire(k); });
    parallele::executer(morceaux);
    if (!complet)
        return false;
    data = std::move(tampon);
    return true;
}

// The whole file as readFile gives it, without looking for a read ahead.
bool lireFichier(const QString& path, QByteArray& data, QString* error)
{
    if (!isRegularFile(path, error))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    // The size at opening bounds the read: a file that grows while it is
    // read is taken as it was.
    const qint64 taille = f.size();
    if (taille >= (qint64(8) << 20) && f.handle() >= 0 && lireEnMorceaux(f.handle(), taille, data))
        return true;
    data = f.read(taille);
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = path + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    return true;
}

// The file as it was when a read of it began: its size, its last changes
// (data and status) and its inode.
struct Empreinte {
    qint64 taille = -1;
    qint64 modifie = -1;
    qint64 change = -1;
    quint64 noeud = 0;
    bool operator==(const Empreinte&) const = default;
};

Empreinte empreinte(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, quint64(st.st_ino)};
}

// The one file read ahead, until a read of it takes it.
struct Avance {
    std::mutex verrou;
    QString chemin;
    Empreinte avant;
    std::future<std::optional<QByteArray>> octets;
};

Avance& avance()
{
    static Avance a;
    return a;
}

} // namespace

void readAhead(const QString& path)
{
    Avance& a = avance();
    const std::lock_guard<std::mutex> garde(a.verrou);
    if (a.octets.valid())
        return;
    a.chemin = QFileInfo(path).absoluteFilePath();
    a.avant = empreinte(a.chemin);
    if (a.avant.taille < 0)
        return;
    try {
        a.octets = std::async(std::launch::async, [chemin = a.chemin]() -> std::optional<QByteArray> {
            QByteArray data;
            if (!lireFichier(chemin, data, nullptr))
                return std::nullopt;
            return data;
        });
    } catch (const std::exception&) {
        // No thread: the file is read when it is asked for.
    }
}

bool readFile(const QString& path, QByteArray& data, QString* error)
{
    {
        Avance& a = avance();
        const std::lock_guard<std::mutex> garde(a.verrou);
        if (a.octets.valid() && QFileInfo(path).absoluteFilePath() == a.chemin) {
            std::optional<QByteArray> lu = a.octets.get();
            // Taken only when the file is still the one read: the same
            // fingerprint before and after.
            if (lu && a.avant == empreinte(a.chemin) && lu->size() == a.avant.taille) {
                data = std::move(*lu);
                return true;
            }
        }
    }
    return lireFichier(path, data, error);
}

bool readFileLines(const QString& path, QList<QByteArray>& lines)
{
    QByteArray data;
    if (!readFile(path, data))
        return false;
    lines = splitLines(data);
    return true;
}

namespace {
bool ecrireFichier(const QString& path, const std::function<bool(QIODevice&)>& body, const QByteArray* donnes,
                   QString* error);
// The reason of a failure that gives none.
constexpr const char* EchecSansRaison = "write failed";
} // namespace

bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return ecrireFichier(
        path, [&bytes](QIODevice& d) { return d.write(bytes) == bytes.size(); }, &bytes, error);
}

namespace {

thread_local QString nombreRefuse;
thread_local QString echecEcriture;
// The files put in place while an export's writer runs: their count and the
// first of them (a folder export may write thousands).
thread_local bool enregistrerEcrits = false;
thread_local int nombreEcrits = 0;
thread_local QStringList premiersEcrits;
// The file a temporary copy under save stands for (SavingFor).
thread_local QString cibleCopie;
thread_local bool copieEnCours = false;
// The count of number texts spelled for values that were not finite when
// the current command began (its takeRefusedNumber()): only the ones made
// since are looked for in what it saves.
thread_local unsigned long long nonFinisAvant = 0;

// Where the run-time's spelling of a number that is not finite ("1.#INF",
// "-1.#INF", "-1.#IND") starts in `octets`, or -1.
qsizetype nonFini(QByteArrayView octets)
{
    for (qsizetype i = octets.indexOf(QByteArrayView("1.#IN")); i >= 0;
         i = octets.indexOf(QByteArrayView("1.#IN"), i + 1)) {
        if (i + 5 < octets.size() && (octets[i + 5] == 'F' || octets[i + 5] == 'D'))
            return i;
    }
    return -1;
}

// The line feeds of `octets`. Every byte every writer saves is counted here,
// so sixteen bytes are compared at once: each byte's column adds up its own
// feeds (at most 255 blocks before the columns are summed), then the plain
// loop takes the last bytes, and all of them without SSE2.
qint64 sautsDeLigne(QByteArrayView octets)
{
    const char* d = octets.data();
    const qsizetype n = octets.size();
    qint64 total = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i colonnes = zero;
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
            const __m128i bloc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            colonnes = _mm_sub_epi8(colonnes, _mm_cmpeq_epi8(bloc, lf));
        }
        const __m128i sommes = _mm_sad_epu8(colonnes, zero);
        total += _mm_cvtsi128_si32(sommes) + _mm_cvtsi128_si32(_mm_srli_si128(sommes, 8));
    }
#endif
    for (; i < n; ++i)
        total += d[i] == '\n';
    return total;
}

// Why a file took fewer bytes than it was given: its own error when it has
// one, else what the file system shows (no room left), else the short write
// itself with its count.
QString raisonSysteme(const QIODevice& fichier, const QString& path, qint64 manquants)
{
    const auto* f = qobject_cast<const QFileDevice*>(&fichier);
    // Qt's text of an error without a cause says nothing.
    if (f && f->error() != QFileDevice::NoError && !f->errorString().isEmpty() &&
        f->errorString() != QLatin1String("Unknown error") &&
        f->errorString() != QCoreApplication::translate("QIODevice", "Unknown error"))
        return f->errorString();
    struct statvfs fs {};
    const QByteArray dossier = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::statvfs(dossier.constData(), &fs) == 0 && qint64(fs.f_bavail) * qint64(fs.f_frsize) < manquants)
        return QString::fromLocal8Bit(std::strerror(ENOSPC));
    return Ressource::MyLoadResString(22401).arg(manquants);
}

// Stands between a writer and the file it saves: every byte goes through
// to the file, and once the thread has spelled a number that was not finite
// the bytes are looked through first. The line that holds such a spelling
// is refused (no byte of it reaches the file) and named with its number.
class GardeNonFinis : public QIODevice {
public:
    // `cible`: the file written through, or null to keep the bytes in
    // memory (octets()), as a save under a batch does. In memory the lines
    // written are counted only when a line is looked through, and most saves
    // never look at one.
    GardeNonFinis(QIODevice* cible, const QString& path) : cible_(cible), comptees_(cible != nullptr), path_(path)
    {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    QByteArray& octets() { return octets_; }
    bool isSequential() const override { return true; }
    // The message of the refused line, "" when none was.
    const QString& refus() const { return refus_; }
    // Why the file did not take the bytes written to it, in the system's
    // words; "" when it took them all.
    const QString& raison() const { return raison_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (!refus_.isEmpty())
            return -1;
        const QByteArrayView bloc(data, len);
        if (vb::Textes_Non_Finis() != nonFinisAvant && !verifier(bloc))
            return -1;
        if (!cible_) {
            octets_.append(data, len);
        } else if (!ecrireTout(data, len)) {
            setErrorString(raison_);
            return -1;
        }
        if (comptees_)
            avancer(bloc);
        return len;
    }

private:
    // Writes the whole block to the file. A write cut short by a full disk
    // comes back from Qt as a short count without an error: the rest is
    // written again, and the file then says why it takes nothing more.
    bool ecrireTout(const char* data, qint64 len)
    {
        qint64 fait = 0;
        while (fait < len) {
            const qint64 n = cible_->write(data + fait, len - fait);
            if (n <= 0)
                break;
            fait += n;
        }
        if (fait == len)
            return true;
        raison_ = raisonSysteme(*cible_, path_, len - fait);
        return false;
    }

    // False (the refusal noted) when the line being written, or a later
    // one of the block, holds a spelling of a value that is not finite.
    bool verifier(QByteArrayView bloc)
    {
        if (!comptees_) {
            // What was written so far, counted once; the writes after it
            // are counted as they come.
            avancer(octets_);
            comptees_ = true;
        }
        QByteArray zone = debutLigne_;
        zone.append(bloc);
        const qsizetype at = nonFini(zone);
        if (at < 0)
            return true;
        const qsizetype debut = zone.lastIndexOf('\n', at) + 1;
        qsizetype fin = zone.indexOf('\n', at);
        if (fin < 0)
            fin = zone.size();
        const QByteArray texte = zone.mid(debut, fin - debut).trimmed();
        const qint64 ligne = lignes_ + zone.left(debut).count('\n') + 1;
        refus_ = Ressource::MyLoadResString(21700).arg(path_, QString::number(ligne), QString::fromLatin1(texte));
        setErrorString(refus_);
        ModuleGeneral::Message_Statut(refus_);
        nombreRefuse = refus_;
        return false;
    }
    // Counts the lines written and keeps the start of the one not ended yet
    // (its last bytes only, enough for a spelling cut between two writes).
    void avancer(QByteArrayView bloc)
    {
        lignes_ += sautsDeLigne(bloc);
        const qsizetype dernier = bloc.lastIndexOf('\n');
        if (dernier >= 0)
            debutLigne_ = bloc.sliced(dernier + 1).toByteArray();
        else
            debutLigne_.append(bloc);
        if (debutLigne_.size() > 4096)
            debutLigne_ = debutLigne_.right(4096);
    }

    QIODevice* cible_;
    QString raison_;
    QByteArray octets_;
    // The lines of every byte written are counted in lignes_ and debutLigne_.
    bool comptees_;
    QString path_;
    QString refus_;
    qint64 lignes_ = 0;
    QByteArray debutLigne_;
};

} // namespace

namespace {

thread_local SyncBatch* lotCourant = nullptr;

// The mode a new file gets from the process's mask.
mode_t modeNouveauFichier()
{
    static const mode_t m = [] {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        return mode_t(0666 & ~masque);
    }();
    return m;
}

// The temporary file of a save under a batch: removed unless it became the
// target (also when the body throws).
struct Provisoire {
    QByteArray nom;
    bool garde = false;
    ~Provisoire()
    {
        if (!nom.isEmpty() && !garde)
            ::unlink(nom.constData());
    }
};

// The checked save under a batch: a temporary file beside the target and the
// same checks of every write, then a rename without waiting for the disk
// (the batch waits once at its end). The file keeps the target's mode, or
// takes a new file's. A multi-file export saves thousands of files this way,
// so each costs the few system calls it needs: one look at the target, the
// exclusive creation, the mode, the writes, the close and the rename.
// `existant`: what the target is (not a link), or null when there is none.
// The temporary file's name beside `nom` (a path in the system's bytes),
// ending with `suite`: the file name is cut (between two characters of
// UTF-8) so that a name at the file system's limit of 255 bytes can still
// be saved through it.
QByteArray nomProvisoire(const QByteArray& nom, const QByteArray& suite)
{
    const qsizetype debut = nom.lastIndexOf('/') + 1;
    qsizetype fin = nom.size();
    if (fin - debut + suite.size() > 255) {
        fin = debut + 255 - suite.size();
        while (fin > debut && (uchar(nom[fin]) & 0xC0) == 0x80)
            --fin;
    }
    return nom.left(fin) + suite;
}

bool sansAttendre(SyncBatch& lot, const QString& path, const QByteArray& nom, const QString& dossier,
                  const struct stat* existant, const std::function<bool(QIODevice&)>& body, const QByteArray* donnes,
                  QString* error, QString& refus)
{
    auto echec = [error](const QString& why) {
        if (error)
            *error = why.isEmpty() ? QString::fromLatin1(EchecSansRaison) : why;
        return false;
    };
    auto echecSysteme = [&echec] { return echec(QString::fromLocal8Bit(std::strerror(errno))); };
    // A new file is made with a new file's mode at once; a file replaced
    // keeps its own, given to the temporary file before anything is in it.
    const bool remplace = existant != nullptr;
    if (remplace && S_ISDIR(existant->st_mode))
        return echec(QStringLiteral("%1 is a folder").arg(path));
    const mode_t mode = remplace ? mode_t(existant->st_mode & 07777) : modeNouveauFichier();
    // The body writes into memory through the guard, and the bytes go to the
    // file in one call: no file object is made around the descriptor. Bytes
    // given whole (`donnes`, the body's one write) go as they are while no
    // number that was not finite was spelled: the guard would only pass
    // them through.
    const QByteArray* octetsFichier = donnes;
    std::optional<GardeNonFinis> contenu;
    if (!donnes || vb::Textes_Non_Finis() != nonFinisAvant) {
        contenu.emplace(nullptr, path);
        const bool fait = body(*contenu);
        refus = contenu->refus();
        if (!fait || !refus.isEmpty())
            return echec(refus.isEmpty() ? QString() : contenu->errorString());
        octetsFichier = &contenu->octets();
    }
    Provisoire provisoire;
    int fd = -1;
    for (int essai = 0; fd < 0; ++essai) {
        const QByteArray essaye = nomProvisoire(
            nom, '.' + QByteArray::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36));
        fd = ::open(essaye.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, remplace ? 0600 : 0666);
        if (fd >= 0)
            provisoire.nom = essaye;
        else if (errno != EEXIST || essai >= 100)
            return echecSysteme();
    }
    auto fermerEnEchec = [&] {
        const int e = errno;
        ::close(fd);
        errno = e;
        return echecSysteme();
    };
    if (remplace && ::fchmod(fd, mode) != 0)
        return fermerEnEchec();
    const QByteArray& octets = *octetsFichier;
    for (qsizetype fait = 0; fait < octets.size();) {
        const ssize_t n = ::write(fd, octets.constData() + fait, size_t(octets.size() - fait));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return fermerEnEchec();
        }
        fait += n;
    }
    if (::close(fd) != 0)
        return echecSysteme();
    if (::rename(provisoire.nom.constData(), nom.constData()) != 0)
        return echecSysteme();
    provisoire.garde = true;
    lot.noteFolder(dossier);
    return true;
}

} // namespace

SyncBatch::SyncBatch() : previous_(lotCourant) { lotCourant = this; }

SyncBatch::~SyncBatch() { finish(); }

SyncBatch* SyncBatch::current() { return lotCourant; }

void SyncBatch::noteFolder(const QString& folder) { folders_.insert(folder); }

bool SyncBatch::finish(QString* error)
{
    if (!open_)
        return true;
    open_ = false;
    if (lotCourant == this)
        lotCourant = previous_;
    // One sync of each file system written to: the data of every file, the
    // renames and the folders made reach the disk together.
    QList<dev_t> faits;
    QString raison;
    for (const QString& d : std::as_const(folders_)) {
        const int fd = ::open(QFile::encodeName(d).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            raison = QString::fromLocal8Bit(std::strerror(errno));
            continue;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0 && faits.contains(st.st_dev)) {
            ::close(fd);
            continue;
        }
        if (::syncfs(fd) != 0)
            raison = QString::fromLocal8Bit(std::strerror(errno));
        else
            faits.append(st.st_dev);
        ::close(fd);
    }
    folders_.clear();
    if (!raison.isEmpty() && error)
        *error = raison;
    return raison.isEmpty();
}

namespace {

// The save itself: a temporary file (or, under a batch, memory) that
// replaces the target only when every write succeeded; the body writes
// through the guard, whose refusal goes to `refus`.
bool ecrireEnPlace(const QString& path, const std::function<bool(QIODevice&)>& body, const QByteArray* donnes,
                   QString* error, QString& refus)
{
    auto echec = [error](const QString& why) {
        if (error)
            *error = why.isEmpty() ? QString::fromLatin1(EchecSansRaison) : why;
        return false;
    };
    if (path.isEmpty())
        return echec(QStringLiteral("no file name"));
    if (SyncBatch* lot = SyncBatch::current()) {
        // A link is replaced by the saved file's own way, which writes
        // through it to the file it names.
        // The folder is the absolute path's up to its last "/", as
        // QFileInfo::absolutePath gives it: one path worked out per file.
        const QString absolu = QFileInfo(path).absoluteFilePath();
        const qsizetype barre = absolu.lastIndexOf(QLatin1Char('/'));
        const QString dossier = barre <= 0 ? QStringLiteral("/") : absolu.left(barre);
        const QByteArray nom = QFile::encodeName(absolu);
        struct stat cible {};
        if (::lstat(nom.constData(), &cible) != 0)
            return sansAttendre(*lot, path, nom, dossier, nullptr, body, donnes, error, refus);
        if (!S_ISLNK(cible.st_mode))
            return sansAttendre(*lot, path, nom, dossier, &cible, body, donnes, error, refus);
    }
    // Not committed, the temporary file is removed by the destructor (also
    // when the body throws).
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return echec(f.errorString());
    bool fait = false;
    QString systeme;
    {
        GardeNonFinis garde(&f, path);
        try {
            fait = body(garde);
        } catch (...) {
            // A writer that throws on a write the file refused (a full disk)
            // still leaves the reason, for the caller to name before the
            // exception goes on.
            refus = garde.refus();
            const QString why = !garde.raison().isEmpty()                 ? garde.raison()
                                : f.error() != QFileDevice::NoError ? raisonSysteme(f, path, 1)
                                                                    : QString();
            if (error && !why.isEmpty())
                *error = why;
            f.cancelWriting();
            throw;
        }
        refus = garde.refus();
        systeme = garde.raison();
    }
    if (!fait || !refus.isEmpty() || f.error() != QFileDevice::NoError) {
        // A body that gave up with the file in order has no reason of the
        // system (the file's text would be "Unknown error").
        const QString why = !systeme.isEmpty()                       ? systeme
                            : f.error() != QFileDevice::NoError ? raisonSysteme(f, path, 1)
                                                                : QString();
        f.cancelWriting();
        return echec(why);
    }
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        const QString why = raisonSysteme(f, path, std::max<qint64>(1, f.bytesToWrite()));
        f.cancelWriting();
        return echec(why);
    }
    if (!f.commit())
        return echec(raisonSysteme(f, path, 1));
    return true;
}

} // namespace

namespace {

// A failure of the system named with its file for the box of the command
// that wrote; a body that gave up without one has said why itself.
void noterEchec(const QString& path, const QString& raison)
{
    if (raison.isEmpty() || raison == QLatin1String(EchecSansRaison))
        return;
    // A name of a megabyte is quoted, never laid out whole in a box.
    echecEcriture = Ressource::MyLoadResString(22010).arg(
        Fonction::Chemin_Cite(QDir::toNativeSeparators(copieEnCours ? cibleCopie : path)), raisonEnClair(raison));
}

// The checked save of `body`'s writes, or of `donnes` when the body writes
// just these bytes.
bool ecrireFichier(const QString& path, const std::function<bool(QIODevice&)>& body, const QByteArray* donnes,
                   QString* error)
{
    // Whatever the writer, its bytes pass the one check of values that are
    // not finite here, where every whole-file save ends.
    QString refus;
    QString raison;
    bool ecrit = false;
    try {
        ecrit = ecrireEnPlace(path, body, donnes, &raison, refus);
    } catch (...) {
        // Whatever layer raised it, a write the system refused is named.
        if (refus.isEmpty())
            noterEchec(path, raison);
        throw;
    }
    if (!refus.isEmpty()) {
        if (error)
            *error = refus;
        return false;
    }
    if (!ecrit && error)
        *error = raison;
    // A failure of the system (a full or read-only disk, a folder the user
    // may not write in) is named with the file, for the box of the command
    // that wrote; a body that gave up has said why itself.
    if (!ecrit)
        noterEchec(path, raison);
    else if (!copieEnCours)
        noteFileWritten(path);
    return ecrit;
}

} // namespace

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& body, QString* error)
{
    return ecrireFichier(path, body, nullptr, error);
}

bool LineWriter::save(const QString& path, QString* error) const { return saveFileAtomically(path, buffer_, error); }

void noteRefusedNumber(const QString& message) { nombreRefuse = message; }

QString takeRefusedNumber()
{
    nonFinisAvant = vb::Textes_Non_Finis();
    echecEcriture.clear();
    return std::exchange(nombreRefuse, QString());
}

QString takeWriteFailure() { return std::exchange(echecEcriture, QString()); }

void noteFileWritten(const QString& path)
{
    if (enregistrerEcrits && nombreEcrits++ < FirstFilesWrittenMax)
        premiersEcrits << path;
}

SavingFor::SavingFor(const QString& target) : previous_(cibleCopie), had_(copieEnCours)
{
    cibleCopie = target;
    copieEnCours = true;
}

SavingFor::~SavingFor()
{
    cibleCopie = previous_;
    copieEnCours = had_;
}

void startRecordingFilesWritten()
{
    forgetFilesWritten();
    enregistrerEcrits = true;
}

void stopRecordingFilesWritten() { enregistrerEcrits = false; }

void forgetFilesWritten()
{
    nombreEcrits = 0;
    premiersEcrits.clear();
}

int filesWrittenCount() { return nombreEcrits; }

QStringList firstFilesWritten() { return premiersEcrits; }

QString raisonEnClair(const QString& raison)
{
    // The system's words (and Qt's, which repeat them) are those of the C
    // library's language; the usual causes are said in the interface's.
    static const std::pair<int, int> causes[] = {
        {ENOSPC, 22011}, {EDQUOT, 22012}, {EROFS, 22013}, {EACCES, 22014}, {EPERM, 22014},
        {ENOENT, 22015}, {ENOTDIR, 22016}, {EIO, 22017},  {EFBIG, 22018},  {EISDIR, 22019},
    };
    // Qt says a few causes in its own words (English, or its translation).
    static const std::pair<int, const char*> motsQt[] = {
        {ENOENT, "No such file or directory"}, {EACCES, "Permission denied"}, {ENOSPC, "No space left on device"}};
    for (const auto& [code, texte] : causes) {
        QStringList formes{QString::fromLocal8Bit(std::strerror(code))};
        for (const auto& [codeQt, mots] : motsQt)
            if (codeQt == code)
                formes << QString::fromLatin1(mots) << QCoreApplication::translate("QIODevice", mots);
        for (const QString& forme : std::as_const(formes)) {
            if (forme.isEmpty() || !raison.contains(forme, Qt::CaseInsensitive))
                continue;
            const QString t = Ressource::MyLoadResString(texte);
            if (!t.isEmpty())
                return t;
        }
    }
    return raison;
}

} // namespace textlines
