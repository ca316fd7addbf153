/*
 * Offers the four clef choices as a row of picture buttons named Toolbar1_1 to Toolbar1_4, buttons
 * 1 to 4 standing for ClefNr 0 to 3. Constructor presses the button of the given clef and sets the
 * captions in the chosen language, and ClefNr reads the choice back through the dispatch table.
 */
#include "ravelle/dialogs/frmClefChange.h"

#include "ravelle/dialogs/DialogObject.h"
#include "ravelle/dialogs/PictureToolbar.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace ravelle::dialogs {

frmClefChange::frmClefChange() : DialogForm("frmClefChange", 262, 150) {
    setWindowTitle("Change Clef");
    makeLabel(this, "Label1", "Choose Clef:", QRect(12, 8, 200, 20));
    const char* const captions[] = {"no key", "key G", "key F", "key C"};
    std::vector<PictureToolbar::Item> items;
    // Pictures Clef0 to Clef3 match the captions in order.
    for (int nr = 0; nr < 4; ++nr) items.push_back({embeddedPixmap("Clef" + std::to_string(nr)), captions[nr]});
    toolbar_ = new PictureToolbar(this, "Toolbar1", items, QSize(58, 72));
    toolbar_->move(12, 32);
    placeOkCancel(41, 116);
}

void frmClefChange::Constructor(const std::string& language, int32_t ClefNr) {
    // Example: ClefNr 2 presses button 3, the F clef.
    if (ClefNr >= 0 && ClefNr < toolbar_->count()) toolbar_->press(ClefNr + 1);
    const Language lang = languageOf(language);
    caption(lang, this, "Change Clef", "Verander Clef");
    caption(lang, findChild<QLabel*>("Label1"), "Choose Clef:", "Kies Clef:");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
    caption(lang, toolbar_->button(1), "no key", "geen");
    caption(lang, toolbar_->button(2), "key G", "G");
    caption(lang, toolbar_->button(3), "key F", "F");
    caption(lang, toolbar_->button(4), "key C", "C");
}

int32_t frmClefChange::ClefNr() const {
    const int pressed = toolbar_->pressed();
    // With no button pressed the answer is 0, the same as choosing no clef.
    return pressed == 0 ? 0 : pressed - 1;
}

const com::DispatchTable& frmClefChange::dispatchTable() {
    using F = frmClefChange;
    static const auto table =
        protocolMembers<F>()
            .method(kDispidConstructor, "Constructor",
                    [](F& f, const std::string& language, int32_t clef) { f.Constructor(language, clef); })
            .get(kFirstOwnDispid, "ClefNr", [](F& f) { return f.ClefNr(); })
            .build();
    // Built once on first use; ClefNr takes the first own number.
    return table;
}

} // namespace ravelle::dialogs
