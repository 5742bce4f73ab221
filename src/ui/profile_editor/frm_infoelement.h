#pragma once
// The element information window of the profile editor: one node per kind
// of element drawing 0 holds, with its count.

#include <QDialog>

class QTreeWidget;

class Frm_InfoElement : public QDialog {
    Q_OBJECT
public:
    explicit Frm_InfoElement(QWidget* parent = nullptr);

    QTreeWidget* TreeViewInfoElement = nullptr;

    // Caption and tree from the current drawing (the Load handler).
    void Form_Load();

protected:
    void resizeEvent(QResizeEvent*) override;
};
