#pragma once
// A tree view whose nodes are named by unique text keys, as the library tree,
// the detail tree and the assembly tree are: a node is added under the node of
// a parent key, found again by its key, and carries an image key of the shared
// image list. Keys live only until the next clear: the trees are rebuilt from
// the library after every change and no key is kept across a rebuild.

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QTreeWidget>
#include <stdexcept>

class ArbreCles : public QTreeWidget {
    Q_OBJECT
public:
    // What a failed addition reports (a parent key without a node, a key
    // already in the tree).
    struct ErreurCle : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit ArbreCles(QWidget* parent = nullptr);

    // Empties the tree and its key index.
    void vider();
    // Room in the key index for n nodes (a whole library about to be added).
    // Throws std::bad_alloc, before any node is added, when the memory the
    // nodes will take is not there: past this point the tree's own index
    // (a Qt hash, whose insertion may not fail) would end the program.
    void reserver(qsizetype n);

    // While one lasts, the top-level nodes added, with everything added under
    // them, stay out of the view and join it in one step when it ends: a
    // whole library is built without the view and its model told of every
    // node and every value set. A node out of the view cannot be opened:
    // nodes are opened once the construction has ended. Nodes already in the
    // tree stay where they are.
    class Construction {
    public:
        explicit Construction(ArbreCles& arbre);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        ArbreCles& arbre_;
        bool avant_;
    };
    // Adds a node. An empty parent key adds it at the top level. Throws
    // ErreurCle when the parent has no node or the key is already there;
    // nothing is added then.
    QTreeWidgetItem* ajouter(const QString& parent, const QString& cle, const QString& texte,
                             const QString& image = QString());
    // Adds a node even when its key is already there (the index keeps the
    // first node of that key); throws only for a missing parent.
    QTreeWidgetItem* ajouterDouble(const QString& parent, const QString& cle, const QString& texte,
                                   const QString& image = QString());
    // The node of a key, or nullptr.
    QTreeWidgetItem* noeud(const QString& cle) const;
    // Removes the node of a key with the nodes under it (and their keys);
    // false when the key has no node.
    bool retirer(const QString& cle);
    bool contient(const QString& cle) const { return index_.contains(cle); }

    // The key and image key of a node.
    static QString cle(const QTreeWidgetItem* item);
    static QString image(const QTreeWidgetItem* item);
    static void definirImage(QTreeWidgetItem* item, const QString& image);
    // The key of the selected node ("" when none).
    QString cleSelection() const;

    // Every key in the order of the nodes (depth first), for tests and dumps.
    QStringList cles() const;

    static constexpr int RoleCle = Qt::UserRole + 1;
    static constexpr int RoleImage = Qt::UserRole + 2;

    // Said by the builders once the tree has been filled again from the model.
    void signalerReconstruction() { emit reconstruit(); }

signals:
    void reconstruit();

private:
    QTreeWidgetItem* creer(const QString& parent, const QString& cle, const QString& texte, const QString& image);
    QHash<QString, QTreeWidgetItem*> index_;
    // The icon of the image key last given: a library's nodes come in runs
    // of the same kind.
    QString derniereImage_;
    QIcon derniereIcone_;
    // Top-level nodes kept out of the view by a Construction.
    bool horsVue_ = false;
    QList<QTreeWidgetItem*> enAttente_;
};
