#pragma once
// The user interface of the headless code, made of Qt dialogs over the main
// window: message boxes, input boxes, file and folder dialogs, the two status
// panels, the caption, the tree rebuild, and letting events run during long
// work.
//
// Letting events run: pending events are processed (so the window repaints
// and the status line shows), while an application-wide filter eats every
// user command that would arrive meanwhile (mouse buttons, wheel, keys,
// shortcuts, context menus, drops, window closing), so nothing can change the
// library in the middle of a read or a write; timers and posted calls that
// start work go through ApresCommande, which holds them until the command
// has returned. The Esc key sets the abort flag
// of the long operation when it is pressed in the main window (it is eaten only
// during such work).

#include "core/userinterface.h"

#include <QObject>

class TALLEMO_FRM;

class QMessageBox;
class QWidget;

class InterfaceQt : public QObject, public ui::UserInterface {
    Q_OBJECT
public:
    explicit InterfaceQt(TALLEMO_FRM* fenetre);
    ~InterfaceQt() override;

    ui::Answer messageBox(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title) override;
    bool inputBox(const QString& prompt, const QString& title, QString& value) override;
    QString openFileName(const ui::FileRequest& request) override;
    QStringList openFileNames(const ui::FileRequest& request) override;
    QString saveFileName(const ui::FileRequest& request) override;
    QString folderName(const QString& title, const QString& directory) override;
    void setStatus(int panel, const QString& text) override;
    void letEventsRun() override;
    void setCaption(const QString& caption) override;
    QString caption() const override;
    void requestTreeRebuild() override;

    // "Label|*.a;*.b|All|*.*" -> "Label (*.a *.b);;All (*)". A filter already
    // in Qt form (no "|") is returned as it is.
    static QString filtreQt(const QString& filtre);
    // A message box over `parent` (none: a window of its own), its buttons
    // in the interface language; the answer the user gave.
    static ui::Answer Boite(QWidget* parent, const QString& text, ui::Buttons buttons, ui::Icon icon,
                            const QString& title);
    // Gives a message box's standard buttons their texts in the interface
    // language (OK, Annuler, Oui, Non ... in French).
    static void nommerBoutons(QMessageBox& box);
    // Installs Qt's translation of its own dialogs for the language.
    static void traduireQt(int langId);
    // The window the dialogs belong to: the active window of the program, the
    // main window when none is.
    QWidget* parentDesDialogues() const;
    // True while events run inside a long operation.
    static bool occupe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString repertoireDepart(const ui::FileRequest& r) const;
    // Whether an event's receiver is the main window or one of its controls.
    bool dansFenetrePrincipale(QObject* o) const;
    // The object belongs to a window the program works in (the main window,
    // the profile editor, ...), not to a dialog or a message box.
    static bool dansFenetreDeTravail(QObject* o);
    TALLEMO_FRM* fenetre_;
    ui::UserInterface* precedente_ = nullptr;
};
