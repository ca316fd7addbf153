#pragma once
#include <QScrollBar>

class QKeyEvent;
class QPaintEvent;

namespace ravelle::dialogs {

// A dialog's scroll bar that takes the keyboard focus and whose keys move
// as its arrows do: Left and Page Up go back (towards the minimum), Right
// and Page Down forward. A plain Qt scroll bar turns Left and Right round.
class DialogScrollBar : public QScrollBar {
public:
    explicit DialogScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ravelle::dialogs
