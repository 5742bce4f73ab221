#pragma once
// The splash window shown while the program starts: the program's title and
// version on a green ground beside a drawn logo. Any key closes it.

#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* lblVersion = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* imgLogo = nullptr;
    // What is being loaded and how far it is.
    QLabel* lblChargement = nullptr;

    // Sets the version ("Version " major.minor.revision) and the title.
    void Form_Load();
    // Shows "text" (and " n %" when pourcent >= 0) and repaints at once,
    // without taking any input.
    void Afficher_Chargement(const QString& texte, int pourcent = -1);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
