#pragma once
// The Options window: the user settings on five pages of framed controls.
// There is no OK or Cancel: each control applies its setting when clicked,
// left, changed or through its picker, or when the window closes; closing
// takes the remaining values and writes every setting to the registry.
// Modeless and single: asking for it while it is open brings it to the front.

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>

namespace OptionsControles {
struct Controle;
}
class QGroupBox;
class QTabWidget;
class TALLEMO_FRM;

class FormOption : public QWidget {
    Q_OBJECT
public:
    explicit FormOption(QWidget* parent = nullptr);
    ~FormOption() override;

    // The open window, nullptr when none.
    static FormOption* instance();
    // Shows the window (loaded from the settings as they are now), or brings
    // the open one to the front without reloading it.
    static FormOption* Afficher(QWidget* parent = nullptr);
    // Connects and enables the main window's mnuOptions.
    static void Connecter(TALLEMO_FRM& fenetre);

    // How a colour is chosen: called with the current OLE colour (&HBBGGRR);
    // returns false when the user cancelled, else true with the colour chosen.
    // The default shows QColorDialog; tests replace it (nullptr restores it).
    using ChoixCouleur = std::function<bool(int& oleColour)>;
    static void definirChoixCouleur(ChoixCouleur choix);

    // Sets every text of the window from the current language and fills the
    // lists whose entries are texts.
    void Libelles();

    // ---- Controls ----
    QTabWidget* TabStripOptions = nullptr;
    // The frames 1..21 (nullptr outside).
    QGroupBox* FrameOption(int index) const;
    // A control, label or button of the window by its name (nullptr when none).
    QWidget* controle(const QString& nom) const;
    template <class T> T* controle(const QString& nom) const { return qobject_cast<T*>(controle(nom)); }

    // The validation of a control: what happens when the user leaves it.
    void quitter(const QString& nom);

protected:
    void closeEvent(QCloseEvent* event) override;
    // A language chosen here (or anywhere) re-words the window at once.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ajusterTaille();
    void creer();
    void charger();
    void remplir(const OptionsControles::Controle& c);
    // Copies the control's value into its setting by the common rules.
    void appliquer(const OptionsControles::Controle& c);
    void quitter(const OptionsControles::Controle& c);
    void cliquer(const OptionsControles::Controle& c);
    void choisirFichier(const OptionsControles::Controle& c);
    void choisirDossier(const OptionsControles::Controle& c);
    void choisirCouleur(const OptionsControles::Controle& c);
    void changerLangue();
    void longueurChampPowerMill();
    void dossierWorkNC(const OptionsControles::Controle& c);
    void relirePlugList();
    void relireTraduction();
    void relireMatiere();
    QString texteDe(const OptionsControles::Controle& c) const;
    void montrerTexte(const OptionsControles::Controle& c, const QString& texte);

    QHash<QString, QWidget*> controles_;
    QHash<QObject*, const OptionsControles::Controle*> parObjet_;
    QGroupBox* cadres_[22] = {};
    bool fermeture_ = false;
};
