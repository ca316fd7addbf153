/*
 * Builds the palette's window: a page navigator made of a label, two arrow buttons and a page
 * number box at fixed places near the top right, plus a 100 ms timer whose interval is set here
 * but which is not started here. A compositor widget handed to placeCompositor becomes the lowest
 * child and is stretched over the whole window. resizeEvent keeps it stretched, while the
 * navigator keeps its coordinates. ArrowButton draws its triangle on top of the normal button
 * painting.
 */
#include "ravelle/palette/UCFormChoiceWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

namespace ravelle {
namespace {

constexpr int kTimerPeriodMs = 100;

// Uses a pixel size rather than a point size, so the text height does not follow screen DPI and
// stays inside the 13 and 19 pixel high controls.
QFont navigatorFont() {
    QFont font("Liberation Sans");
    font.setPixelSize(11);
    return font;
}

} // namespace

ArrowButton::ArrowButton(bool pointsLeft, QWidget* parent) : QPushButton(parent), pointsLeft_(pointsLeft) {}

void ArrowButton::paintEvent(QPaintEvent* event) {
    // The base class paints the button face first, so the triangle lands on top of it.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Mid));
    const QPointF centre = QRectF(rect()).center();
    const double half = 3.5;
    // For a left arrow, tip is -3.5: the point sits 3.5 left of the centre, and the base corners
    // sit 3.5 right at heights of -4 and 4, giving a triangle 7 wide and 8 high.
    const double tip = pointsLeft_ ? -half : half;
    painter.drawPolygon(
        QPolygonF({centre + QPointF(tip, 0), centre + QPointF(-tip, -half - 0.5), centre + QPointF(-tip, half + 0.5)}));
}

UCFormChoiceWindow::UCFormChoiceWindow() {
    setObjectName("UCFormChoice");
    resize(463, 240);
    labPageNr = new QLabel("PageNr:", this);
    labPageNr->setObjectName("labPageNr");
    labPageNr->setGeometry(288, 8, 39, 13);
    btnPageDown = new ArrowButton(true, this);
    btnPageDown->setObjectName("btnPageDown");
    btnPageDown->setGeometry(336, 8, 17, 19);
    txtPageNr = new QLineEdit("1", this);
    txtPageNr->setObjectName("txtPageNr");
    txtPageNr->setGeometry(360, 8, 49, 19);
    btnPageUp = new ArrowButton(false, this);
    btnPageUp->setObjectName("btnPageUp");
    btnPageUp->setGeometry(416, 8, 17, 19);
    for (QWidget* control : std::initializer_list<QWidget*>{labPageNr, btnPageDown, txtPageNr, btnPageUp})
        control->setFont(navigatorFont());
    // With no margins, the page number has the full 49 pixel width of the box.
    txtPageNr->setTextMargins(0, 0, 0, 0);
    // The box first, then the buttons.
    setTabOrder(txtPageNr, btnPageDown);
    // Tab goes from the box to the down button and then to the up button.
    setTabOrder(btnPageDown, btnPageUp);

    // Parented to the window, so the timer is destroyed with it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kTimerPeriodMs);
}

void UCFormChoiceWindow::placeCompositor(QWidget* compositor) {
    compositor_ = compositor;
    compositor->setParent(this);
    compositor->setGeometry(0, 0, width(), height());
    // Lowering keeps the compositor beneath the navigator, so the navigator stays visible and
    // clickable.
    compositor->lower();
    compositor->show();
}

void UCFormChoiceWindow::setNavigatorVisible(bool visible) {
    for (QWidget* control : std::initializer_list<QWidget*>{labPageNr, btnPageDown, txtPageNr, btnPageUp})
        control->setVisible(visible);
}

void UCFormChoiceWindow::repaintNavigator() {
    // The label is not repainted.
    for (QWidget* control : std::initializer_list<QWidget*>{btnPageDown, txtPageNr, btnPageUp}) control->update();
}

void UCFormChoiceWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // compositor_ is a QPointer, so it reads null once the compositor is destroyed; the navigator
    // is not moved.
    if (compositor_) compositor_->setGeometry(0, 0, width(), height());
}

} // namespace ravelle
