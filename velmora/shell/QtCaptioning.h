#pragma once
#include "velmora/services/CaptionTables.h"

class QObject;

// Captions windows, controls and menu entries through the language object:
// each is found in the caption tables by its objectName and, for an entry of
// a control array, its index.
namespace vl {

// A Qt object as a control that the caption tables can caption: a menu
// entry's text, a menu's title, a window's title, a button's, label's or
// check box's text.
class QtCaptionedControl : public CaptionedControl {
public:
    explicit QtCaptionedControl(QObject* object) : object_(object) {}
    std::string Name() const override;
    std::optional<int> Index() const override;
    void SetCaption(const std::string& caption) override;

private:
    QObject* object_;
};

// Captions `object` in the current language.
void captionInCurrentLanguage(QObject* object);

} // namespace vl
