#pragma once
// The cutting-data list window: the sets of one cutter or assembly, one row
// per set (for an assembly, its own sets, a bold separator row, then its
// cutter's). A click (or moving the current row with the keyboard) opens the
// set in the milling or the deep-drilling editor.

#include <QWidget>

#include "cutting/module_edition_parametres.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class ParamFraisage : public QWidget {
    Q_OBJECT
public:
    explicit ParamFraisage(QWidget* parent = nullptr);
    ~ParamFraisage() override;

    // The one window, created at first use; nullptr when not created.
    static ParamFraisage* instance();
    static ParamFraisage* instanceExistante();

    // Shows the sets of an element (the main window's selection by default).
    void Afficher(const Module_Edition_Parametres::Element& e);
    void Afficher_Selection();
    // Fills the rows again for the element shown.
    void Remplir();
    const Module_Edition_Parametres::Element& element() const { return element_; }

    // Captions in the interface language, naming the element shown.
    void Traduire();
    // A click on a row (nullptr: on the empty list).
    void lvRecNames_Click(QTreeWidgetItem* item);

    QLabel* lblRecNames = nullptr;
    QTreeWidget* lvRecNames = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    Module_Edition_Parametres::Element element_;
    bool remplissage_ = false;
    QTreeWidgetItem* ouvertParDeplacement_ = nullptr;
};
