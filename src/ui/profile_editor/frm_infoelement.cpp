/*
 * Fills a small modeless window with one row per entry that FillElementInfo returns for the
 * current drawings, and keeps the tree as large as the window.
 */
#include "ui/profile_editor/frm_infoelement.h"

#include "core/ressource.h"
#include "profile_editor/moddrafting.h"

#include <QTreeWidget>

Frm_InfoElement::Frm_InfoElement(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_InfoElement"));
    // A tool window: no task-bar button, no minimise or maximise button.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    TreeViewInfoElement = new QTreeWidget(this);
    TreeViewInfoElement->setObjectName(QStringLiteral("TreeViewInfoElement"));
    TreeViewInfoElement->setHeaderHidden(true);
    TreeViewInfoElement->setRootIsDecorated(false);
    resize(260, 220);
}

// The tree is emptied first, so a further call replaces the rows instead of doubling them. The key
// is kept under Qt::UserRole, out of sight.
void Frm_InfoElement::Form_Load()
{
    setWindowTitle(Ressource::Lire_Texte(10111));
    TreeViewInfoElement->clear();
    for (const auto& [cle, texte] : modDrafting::FillElementInfo(modDrafting::Drawings())) {
        auto* n = new QTreeWidgetItem(TreeViewInfoElement);
        n->setText(0, texte);
        n->setData(0, Qt::UserRole, cle);
    }
}

void Frm_InfoElement::resizeEvent(QResizeEvent* e)
{
    // No layout manages the tree; without this it would keep its old size.
    QDialog::resizeEvent(e);
    TreeViewInfoElement->setGeometry(0, 0, width(), height());
}
