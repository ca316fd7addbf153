#pragma once
#include "ravelle/dialogs/DialogForm.h"

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"

class QComboBox;
class QLineEdit;
class QSlider;

namespace ravelle::dialogs {

class PictureToolbar;

// A free text shape: its text, font face, size (10 to 2000) and alignment
// mode (1 left, 2 centre, 3 right). The faces come from the font-list
// control when the window is made.
class frmEditTextShape : public DialogForm {
public:
    frmEditTextShape();
    static const com::DispatchTable& dispatchTable();

    void Constructor(const std::string& language, const std::string& newfontface, int32_t newfontsize,
                     const std::string& newtxt, int32_t newMode);
    std::string MyFontFace() const;
    int32_t MyFontSize() const;
    std::string MyText() const;
    int32_t MyMode() const { return mode_; }

private:
    void fillFontList();
    void addFontName(const QString& name);
    void selectFace(const std::string& face);

    QComboBox* fonts_;
    QLineEdit* text_;
    QSlider* size_;
    PictureToolbar* alignment_;
    com::ComPtr<com::IDispatch> fontList_;
    int32_t mode_ = 0;
    // A face that is not in the list stays the answer until the user picks
    // one of the list, so that editing only the text keeps the font.
    std::string keptFace_;
    // The text as given; a text of several lines cannot be shown whole in
    // the one-line box and comes back unchanged unless the user edits it.
    std::string givenText_;
    bool textEdited_ = false;
};

} // namespace ravelle::dialogs
