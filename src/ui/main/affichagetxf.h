#pragma once
// The TXF viewer: a read-only text window showing the TXF text of one
// element, as the view command of the tree's pop-up menu writes it to
// "tallemo_tempo.txf" in the program folder. The window reads that file at
// each view command, so a window left open always shows the element viewed
// last.

#include <QWidget>

class QTextEdit;

class AffichageTXF : public QWidget {
    Q_OBJECT
public:
    explicit AffichageTXF(QWidget* parent = nullptr);

    // The file the window reads: the program folder followed by "tallemo_tempo.txf".
    static QString Chemin_Fichier();

    // Reads the file into the box as plain text (Windows-1252); a missing
    // file leaves the box empty.
    void Recharger();

    // The window shared by every view command (made on first use, a
    // window of the main window's), reloaded and shown.
    static AffichageTXF* Afficher();
    // The shared window when it exists (nullptr otherwise).
    static AffichageTXF* Instance();

    QTextEdit* RichTextBoxTXF = nullptr;

protected:
    // The box at the top left corner, as wide as the window less 100 twips
    // and as high as the window less 400 twips.
    void resizeEvent(QResizeEvent* event) override;
};
