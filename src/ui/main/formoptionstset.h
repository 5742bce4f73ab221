#pragma once
// The magazine properties window: the library magazine's size (pocket
// count), address mode and name. Shown without waiting; OK asks before it
// changes anything and leaves the window open; closing stores the address
// mode. Every change ends with a rebuild of the library tree.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FormOptionsTset : public QWidget {
    Q_OBJECT
public:
    explicit FormOptionsTset(QWidget* parent = nullptr);

    // The window, made on first use and shown without waiting; it is deleted
    // when it closes.
    static FormOptionsTset* Afficher(QWidget* parent = nullptr);
    // The window shown now (nullptr when none).
    static FormOptionsTset* Ouverte();

    QLabel* LabelSizeTset = nullptr;
    QLineEdit* TextTaille = nullptr;
    QLabel* LabelModeAdressage = nullptr;
    QComboBox* ComboModeAdressage = nullptr;
    QLabel* LabelTsetName = nullptr;
    QLineEdit* TextTsetName = nullptr;
    QPushButton* CommandValid = nullptr;

    // True when the size box holds another count than the magazine's.
    bool RedimensionDemandee = false;

    void Form_Load();
    void TextTaille_Validate();
    void TextTsetName_Validate();
    void ComboModeAdressage_Change();
    void CommandValid_Click();
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
};
