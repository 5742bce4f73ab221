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

    // Sets the version ("Version " major.minor.revision) and the title.
    void Form_Load();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
