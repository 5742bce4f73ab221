#include "ui/main/arbrecles.h"

#include "ui/main/icones.h"

#include <QByteArray>
#include <QHeaderView>
#include <algorithm>
#include <functional>
#include <limits>
#include <new>
#include <utility>

ArbreCles::ArbreCles(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
}

void ArbreCles::vider()
{
    index_.clear();
    // Nodes still out of the view are the tree's too.
    qDeleteAll(std::exchange(enAttente_, {}));
    clear();
}

void ArbreCles::reserver(qsizetype n)
{
    // A node with its texts, icon, key and index entry takes some 700 bytes:
    // the memory of 1 KiB a node is asked for once, and given back at once
    // (never written but for its closing byte, so that where memory is
    // granted freely it costs nothing). Asked through Qt's allocation: a
    // call into its library, which a compiler cannot leave out, and which
    // throws std::bad_alloc when malloc gives nothing, also in the sanitizer
    // build told to give null (where a failing operator new ends the
    // process whatever it is told).
    constexpr qsizetype ParNoeud = 1024;
    n = std::max<qsizetype>(n, 0);
    if (n > std::numeric_limits<qsizetype>::max() / ParNoeud)
        throw std::bad_alloc();
    {
        const QByteArray essai(n * ParNoeud, Qt::Uninitialized);
        Q_UNUSED(essai);
    }
    index_.reserve(n);
}

QTreeWidgetItem* ArbreCles::creer(const QString& parent, const QString& cle, const QString& texte,
                                  const QString& image)
{
    QTreeWidgetItem* p = nullptr;
    if (!parent.isEmpty()) {
        p = index_.value(parent, nullptr);
        if (!p)
            throw ErreurCle(("no node for the parent key " + parent).toStdString());
    }
    // The node gets its values before it is placed: a node in the view
    // tells the model of each value set.
    auto* item = new QTreeWidgetItem();
    item->setText(0, texte);
    item->setData(0, RoleCle, cle);
    if (image != derniereImage_) {
        derniereImage_ = image;
        derniereIcone_ = image.isEmpty() ? QIcon() : Icones::icone(image);
    }
    item->setData(0, RoleImage, image);
    item->setIcon(0, derniereIcone_);
    if (p)
        p->addChild(item);
    else if (horsVue_)
        enAttente_.append(item);
    else
        addTopLevelItem(item);
    // The index keeps the first node of a key.
    QTreeWidgetItem*& place = index_[cle];
    if (!place)
        place = item;
    return item;
}

ArbreCles::Construction::Construction(ArbreCles& arbre) : arbre_(arbre), avant_(arbre.horsVue_)
{
    arbre_.horsVue_ = true;
}

ArbreCles::Construction::~Construction()
{
    arbre_.horsVue_ = avant_;
    if (avant_ || arbre_.enAttente_.isEmpty())
        return;
    const QList<QTreeWidgetItem*> sommets = std::exchange(arbre_.enAttente_, {});
    arbre_.addTopLevelItems(sommets);
}

QTreeWidgetItem* ArbreCles::ajouter(const QString& parent, const QString& cle, const QString& texte,
                                    const QString& image)
{
    if (index_.contains(cle))
        throw ErreurCle(("key already in the tree: " + cle).toStdString());
    return creer(parent, cle, texte, image);
}

QTreeWidgetItem* ArbreCles::ajouterDouble(const QString& parent, const QString& cle, const QString& texte,
                                          const QString& image)
{
    return creer(parent, cle, texte, image);
}

QTreeWidgetItem* ArbreCles::noeud(const QString& cle) const
{
    return index_.value(cle, nullptr);
}

bool ArbreCles::retirer(const QString& cle)
{
    QTreeWidgetItem* n = index_.value(cle, nullptr);
    if (!n)
        return false;
    std::function<void(QTreeWidgetItem*)> oublier = [&](QTreeWidgetItem* i) {
        const QString k = ArbreCles::cle(i);
        if (index_.value(k, nullptr) == i)
            index_.remove(k);
        for (int c = 0; c < i->childCount(); ++c)
            oublier(i->child(c));
    };
    oublier(n);
    enAttente_.removeOne(n);
    delete n;
    return true;
}

QString ArbreCles::cle(const QTreeWidgetItem* item)
{
    return item ? item->data(0, RoleCle).toString() : QString();
}

QString ArbreCles::image(const QTreeWidgetItem* item)
{
    return item ? item->data(0, RoleImage).toString() : QString();
}

void ArbreCles::definirImage(QTreeWidgetItem* item, const QString& image)
{
    if (!item)
        return;
    item->setData(0, RoleImage, image);
    item->setIcon(0, image.isEmpty() ? QIcon() : Icones::icone(image));
}

QString ArbreCles::cleSelection() const
{
    return cle(currentItem());
}

QStringList ArbreCles::cles() const
{
    QStringList out;
    std::function<void(QTreeWidgetItem*)> visiter = [&](QTreeWidgetItem* it) {
        out << cle(it);
        for (int i = 0; i < it->childCount(); ++i)
            visiter(it->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        visiter(topLevelItem(i));
    return out;
}
