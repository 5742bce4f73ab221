#pragma once
// The main window. Its contents (tree, panels, 3D view, menus) are added by
// the window's own parts as they are built.

#include <QMainWindow>

class QLabel;

class TALLEMO_FRM : public QMainWindow {
    Q_OBJECT
public:
    explicit TALLEMO_FRM(QWidget* parent = nullptr);
    ~TALLEMO_FRM() override;

    // The two status panels: 1 the file being processed, 2 the message.
    QLabel* statusPanel(int panel) const;

private:
    QLabel* panelFile_ = nullptr;
    QLabel* panelMessage_ = nullptr;
};
