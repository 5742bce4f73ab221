#include "core/textlines.h"

#include "core/modulegeneral.h"
#include "core/parallele.h"
#include "core/ressource.h"
#include "core/vb.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeFileAtomically(
        path, [&bytes](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
}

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
bool sansAttendre(SyncBatch& lot, const QString& path, const QByteArray& nom, const struct stat* existant,
                  const std::function<bool(QIODevice&)>& body, QString* error)
{
    auto echec = [error](const QString& why) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("write failed") : why;
        return false;
    };
    auto echecSysteme = [&echec] { return echec(QString::fromLocal8Bit(std::strerror(errno))); };
    // A new file is made with a new file's mode at once; a file replaced
    // keeps its own, given to the temporary file before anything is in it.
    const bool remplace = existant != nullptr;
    if (remplace && S_ISDIR(existant->st_mode))
        return echec(QStringLiteral("%1 is a folder").arg(path));
    const mode_t mode = remplace ? mode_t(existant->st_mode & 07777) : modeNouveauFichier();
    // The body writes into memory, and the bytes go to the file in one call:
    // no file object is made around the descriptor.
    QBuffer contenu;
    contenu.open(QIODevice::WriteOnly);
    if (!body(contenu))
        return echec(contenu.errorString());
    Provisoire provisoire;
    int fd = -1;
    for (int essai = 0; fd < 0; ++essai) {
        const QByteArray essaye =
            nom + '.' + QByteArray::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFull, 36);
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
    const QByteArray& octets = contenu.data();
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
    lot.noteFolder(QFileInfo(path).absolutePath());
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

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& body, QString* error)
{
    auto echec = [error](const QString& why) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("write failed") : why;
        return false;
    };
    if (path.isEmpty())
        return echec(QStringLiteral("no file name"));
    if (SyncBatch* lot = SyncBatch::current()) {
        // A link is replaced by the saved file's own way, which writes
        // through it to the file it names.
        const QByteArray nom = QFile::encodeName(QFileInfo(path).absoluteFilePath());
        struct stat cible {};
        if (::lstat(nom.constData(), &cible) != 0)
            return sansAttendre(*lot, path, nom, nullptr, body, error);
        if (!S_ISLNK(cible.st_mode))
            return sansAttendre(*lot, path, nom, &cible, body, error);
    }
    // Not committed, the temporary file is removed by the destructor (also
    // when the body throws).
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return echec(f.errorString());
    if (!body(f) || f.error() != QFileDevice::NoError) {
        const QString why = f.errorString();
        f.cancelWriting();
        return echec(why);
    }
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        const QString why = f.errorString();
        f.cancelWriting();
        return echec(why);
    }
    if (!f.commit())
        return echec(f.errorString());
    return true;
}

namespace {

thread_local QString nombreRefuse;

// The first line of `bytes` that holds the run-time's spelling of a number
// that is not finite ("1.#INF", "-1.#INF", "-1.#IND"), with its number;
// 0 when none does.
int ligneNonFinie(const QByteArray& bytes, QByteArray& texte)
{
    qsizetype at = -1;
    for (const char* s : {"1.#INF", "1.#IND"}) {
        const qsizetype i = bytes.indexOf(s);
        if (i >= 0 && (at < 0 || i < at))
            at = i;
    }
    if (at < 0)
        return 0;
    const qsizetype debut = bytes.lastIndexOf('\n', at) + 1;
    qsizetype fin = bytes.indexOf('\n', at);
    if (fin < 0)
        fin = bytes.size();
    texte = bytes.mid(debut, fin - debut).trimmed();
    return int(bytes.left(debut).count('\n')) + 1;
}

} // namespace

bool LineWriter::save(const QString& path, QString* error) const
{
    // Looked for only once this thread has spelled such a number: the lines
    // are often made before the writer, and a name that reads "1.#INF" in a
    // run that never met such a value is the user's, written as it is.
    if (vb::Textes_Non_Finis() != 0) {
        QByteArray texte;
        if (const int ligne = ligneNonFinie(buffer_, texte)) {
            const QString m = Ressource::MyLoadResString(21700).arg(path, QString::number(ligne),
                                                                    QString::fromLatin1(texte));
            ModuleGeneral::Message_Statut(m);
            nombreRefuse = m;
            if (error)
                *error = m;
            return false;
        }
    }
    return saveFileAtomically(path, buffer_, error);
}

QString takeRefusedNumber() { return std::exchange(nombreRefuse, QString()); }

} // namespace textlines
