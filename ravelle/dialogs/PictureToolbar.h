#pragma once
#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

class QButtonGroup;
class QToolButton;

// A row of picture buttons of which at most one is pressed: pressing one
// releases the others, and until one is pressed none is. The buttons are
// numbered from 1 and named "<toolbar>_<number>".
namespace ravelle::dialogs {

// A picture the library carries inside itself, by its name without folder
// and extension ("Clef2").
QPixmap embeddedPixmap(std::string_view name);

class PictureToolbar : public QWidget {
public:
    struct Item {
        QPixmap picture;
        QString caption; // empty for a picture alone
    };

    PictureToolbar(QWidget* parent, const char* name, const std::vector<Item>& items, QSize buttonSize);

    int count() const { return static_cast<int>(buttons_.size()); }
    QToolButton* button(int number) const { return buttons_.at(static_cast<size_t>(number - 1)); }
    // Presses button number; false when there is no such button.
    bool press(int number);
    // The number of the pressed button, 0 when none is.
    int pressed() const;
    // Calls handler with the button's number whenever the user clicks one.
    void onClicked(std::function<void(int)> handler);

private:
    QButtonGroup* group_;
    std::vector<QToolButton*> buttons_;
};

} // namespace ravelle::dialogs
