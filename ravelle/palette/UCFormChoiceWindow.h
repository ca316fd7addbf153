#pragma once
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTimer;

namespace ravelle {

// A command button with a drawn triangle pointing left or right.
class ArrowButton final : public QPushButton {
public:
    ArrowButton(bool pointsLeft, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool pointsLeft_;
};

// The palette's window: the compositor's window filling it and the page
// navigator at fixed positions above it. The navigator stays where it is
// when the palette is resized. Timer1 ticks every 100 ms.
class UCFormChoiceWindow final : public QWidget {
public:
    UCFormChoiceWindow();

    // Takes the compositor's window as its lowest child, sized to fill it.
    void placeCompositor(QWidget* compositor);
    void setNavigatorVisible(bool visible);
    // Repaints the navigator's windowed controls.
    void repaintNavigator();

    QLabel* labPageNr;
    ArrowButton* btnPageDown;
    QLineEdit* txtPageNr;
    ArrowButton* btnPageUp;
    QTimer* Timer1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> compositor_;
};

} // namespace ravelle
