#pragma once
// The about box: title, version, the language in use, a picture and the
// disclaimer of warranty.

#include <QDialog>

class QLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Fills the texts from the current language (the Load handler).
    void Form_Load();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblLangue = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Warranty = nullptr;
};
